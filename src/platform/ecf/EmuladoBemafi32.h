/*
 * Puts the Bemafi32 interface over one ImpressoraEmulada, as a thin adapter whose only field is a
 * reference to that printer. Open coupon, phase and day totals therefore live in the printer, and
 * a call made here is seen by any other library object built over the same one. Texts and amounts
 * arrive as raw bytes, replies leave through the non-const arguments, and the int result is left
 * for the return code.
 */
#pragma once
// BEMAFI32 over the emulated printer: every call decoded as the library takes it, every answer in its
// return codes (see emulado::retornoFI) and its reply layouts.
#include "Bemafi32.h"

namespace ecf {

// A forward declaration is enough for a reference; code that calls the printer needs Emulador.h.
class ImpressoraEmulada;

class EmuladoBemafi32 : public Bemafi32 {
public:
    // Only binds the reference: nothing is sent to the printer, so building the object cannot fail
    // on a port or a missing answer.
    explicit EmuladoBemafi32(ImpressoraEmulada& ecf) : ecf_(ecf) {}

    int Bematech_FI_AbreCupom(const QByteArray& cpf) override;
    int Bematech_FI_VendeItem(const QByteArray& codigo, const QByteArray& descricao,
                              const QByteArray& aliquota, const QByteArray& tipoQuantidade,
                              const QByteArray& quantidade, int casasDecimais,
                              const QByteArray& valorUnitario, const QByteArray& tipoDesconto,
                              const QByteArray& desconto) override;
    int Bematech_FI_CancelaItemGenerico(const QByteArray& numeroItem) override;
    int Bematech_FI_CancelaCupom() override;
    int Bematech_FI_IniciaFechamentoCupom(const QByteArray& acrescimoDesconto,
                                          const QByteArray& tipoAcrescimoDesconto,
                                          const QByteArray& valor) override;
    int Bematech_FI_EfetuaFormaPagamento(const QByteArray& formaPagamento, const QByteArray& valor) override;
    int Bematech_FI_TerminaFechamentoCupom(const QByteArray& mensagem) override;
    // Takes in one call what the three closing calls above take between them: adjustment, payment
    // and message.
    int Bematech_FI_FechaCupom(const QByteArray& formaPagamento, const QByteArray& acrescimoDesconto,
                               const QByteArray& tipoAcrescimoDesconto,
                               const QByteArray& valorAcrescimoDesconto, const QByteArray& valorPago,
                               const QByteArray& mensagem) override;
    // The caller's buffer is an output here, since the int result is taken by the return code.
    int Bematech_FI_RetornoAliquotas(QByteArray& aliquotas) override;
    int Bematech_FI_AbreComprovanteNaoFiscalVinculado(const QByteArray& formaPagamento,
                                                      const QByteArray& valor,
                                                      const QByteArray& numeroCupom) override;
    int Bematech_FI_UsaComprovanteNaoFiscalVinculado(const QByteArray& texto) override;
    int Bematech_FI_AbreRelatorioGerencialMFD(const QByteArray& indice) override;
    int Bematech_FI_UsaRelatorioGerencialMFD(const QByteArray& texto) override;
    int Bematech_FI_FechaRelatorioGerencial() override;
    int Bematech_FI_AbreRecebimentoNaoFiscalMFD(const QByteArray& cpf, const QByteArray& nome,
                                                const QByteArray& endereco) override;
    int Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(const QByteArray& indiceTotalizador,
                                                  const QByteArray& valor) override;
    // Surcharge and discount have an argument each, where the coupon's closing has a single
    // amount. Both are byte arrays, so swapping them still compiles.
    int Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(const QByteArray& acrescimoDesconto,
                                                            const QByteArray& tipoAcrescimoDesconto,
                                                            const QByteArray& valorAcrescimo,
                                                            const QByteArray& valorDesconto) override;
    int Bematech_FI_FechaRecebimentoNaoFiscalMFD(const QByteArray& mensagem) override;
    int Bematech_FI_NumeroCupom(QByteArray& numeroCupom) override;
    int Bematech_FI_AcionaGaveta() override;
    int Bematech_FI_Sangria(const QByteArray& valor) override;
    int Bematech_FI_Suprimento(const QByteArray& valor, const QByteArray& formaPagamento) override;
    int Bematech_FI_ReducaoZ(const QByteArray& data, const QByteArray& hora) override;
    int Bematech_FI_LeituraX() override;
    // emulado::Status has no field for st3, so statusFI can supply the first three values only.
    int Bematech_FI_RetornoImpressoraMFD(int& ack, int& st1, int& st2, int& st3) override;
    int Bematech_FI_ImpressaoCarne(const QByteArray& titulo, const QByteArray& valores,
                                   const QByteArray& datas, int quantidadeParcelas, const QByteArray& texto,
                                   const QByteArray& cliente, const QByteArray& cpf,
                                   const QByteArray& numeroCupom, int vias, int assinatura) override;

private:
    // Not owned: the printer must outlive this object. BibliotecasEmuladas ensures it by declaring
    // impressora before the libraries, as members are destroyed in reverse order.
    ImpressoraEmulada& ecf_;
};

} // namespace ecf
