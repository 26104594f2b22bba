#pragma once
// CONVECF over the emulated printer (the Sweda S7000 and ST200). Return codes as emulado::retornoFI.
// The subtotal surcharge or discount and the payments come in whole cents ("550"); the other amounts as the
// regional format writes them. A block read writes over the start of the caller's buffer and ends the
// reply with a zero; the buffer keeps its size. The blocks, each field in the order given, amounts in cents:
//   ECF_RetornoAliquotas                   as BEMAFI32: "1800,1200,...", 16 rates of 4 digits
//   ECF_LerAliquotasComIndice              16 entries of 7: slot (2 digits), rate (4), kind (T or S)
//   ECF_VerificaDescricaoFormasPagamento   the payment forms' names, 16 characters each, joined by ","
//   ECF_VerificaFormasPagamento            per form: name (16), "," day total (14), ","
//   ECF_VerificaTotalizadoresNaoFiscaisEx  withdrawals, supplies, non-fiscal receipts (14 each, ",")
//   ECF_VerificaRecebimentoNaoFiscalMFD    the same three
//   ECF_VerificaRelatorioGerencialProgMFD  "01" and the report's name "RELATORIO GERAL"
//   ECF_TotaisVenda                        gross, cancellations, discounts, surcharges, net, grand total
//                                          (18 each, ",")
#include "Convecf.h"

namespace ecf {

class ImpressoraEmulada;

class EmuladoConvecf : public Convecf {
public:
    explicit EmuladoConvecf(ImpressoraEmulada& ecf) : ecf_(ecf) {}

    int ECF_AbrePortaSerial() override;
    int ECF_FechaPortaSerial() override;
    int ECF_AbreCupom(int tipo) override;
    int ECF_VendeItem(const QByteArray& codigo, const QByteArray& descricao, const QByteArray& aliquota,
                      const QByteArray& tipoQuantidade, const QByteArray& quantidade, int casasDecimais,
                      const QByteArray& valorUnitario, const QByteArray& tipoDesconto,
                      const QByteArray& desconto) override;
    int ECF_CancelaItemGenerico(const QByteArray& numeroItem) override;
    int ECF_CancelaCupom() override;
    int ECF_IniciaFechamentoCupom(const QByteArray& acrescimoDesconto,
                                  const QByteArray& tipoAcrescimoDesconto, const QByteArray& valor) override;
    int ECF_EfetuaFormaPagamentoDescricaoForma(const QByteArray& formaPagamento, const QByteArray& valor,
                                               int tipo) override;
    int ECF_TerminaFechamentoCupom(const QByteArray& mensagem) override;
    int ECF_FechaCupom(const QByteArray& formaPagamento, const QByteArray& acrescimoDesconto,
                       const QByteArray& tipoAcrescimoDesconto, const QByteArray& valorAcrescimoDesconto,
                       const QByteArray& valorPago, const QByteArray& mensagem) override;
    int ECF_RetornaCOO(QByteArray& numeroCupom) override;
    int ECF_AcionaGaveta() override;
    int ECF_Sangria(const QByteArray& valor) override;
    int ECF_Suprimento(const QByteArray& valor, const QByteArray& formaPagamento) override;
    int ECF_ReducaoZ(const QByteArray& data, const QByteArray& hora) override;
    int ECF_LeituraX() override;
    int ECF_RetornoAliquotas(QByteArray& dados) override;
    int ECF_VerificaDescricaoFormasPagamento(QByteArray& dados) override;
    int ECF_LerAliquotasComIndice(QByteArray& dados) override;
    int ECF_VerificaTotalizadoresNaoFiscaisEx(QByteArray& dados) override;
    int ECF_VerificaRelatorioGerencialProgMFD(QByteArray& dados) override;
    int ECF_VerificaFormasPagamento(QByteArray& dados) override;
    int ECF_TotaisVenda(QByteArray& dados) override;
    int ECF_VerificaRecebimentoNaoFiscalMFD(QByteArray& dados) override;

private:
    int bloco(QByteArray& dados, const QByteArray& conteudo);

    ImpressoraEmulada& ecf_;
};

} // namespace ecf
