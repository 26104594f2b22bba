#pragma once
// Elgin.DLL over the emulated printer. Return codes: 1 done, 0 refused or no answer (the printer's error
// number and text then come from Elgin_RetornoImpressora, which itself gives 0 when the printer does not
// answer), -2 bad parameter, -5 port, -27 status not 6,0,0,0 (out of paper).
// The Wind_ functions drive the non-fiscal ticket printer beside it: its paper is the text file
// <root>/c/Sistema/ecf/ticket.txt.
#include "Elgin.h"

#include <QString>

namespace ecf {

class ImpressoraEmulada;
struct Resultado;

class EmuladoElgin : public Elgin {
public:
    explicit EmuladoElgin(ImpressoraEmulada& ecf) : ecf_(ecf) {}

    int Elgin_RetornoImpressora(int& codigo, QByteArray& texto) override;
    int Elgin_AbreCupom(const QByteArray& cpf) override;
    int Elgin_VendeItem(const QByteArray& codigo, const QByteArray& descricao, const QByteArray& aliquota,
                        const QByteArray& tipoQuantidade, const QByteArray& quantidade, int casasDecimais,
                        const QByteArray& valorUnitario, const QByteArray& tipoDesconto,
                        const QByteArray& desconto) override;
    int Elgin_CancelaItemGenerico(const QByteArray& numeroItem) override;
    int Elgin_CancelaCupom() override;
    int Elgin_AcrescimoDescontoSubtotalMFD(const QByteArray& acrescimoDesconto,
                                           const QByteArray& tipoAcrescimoDesconto,
                                           const QByteArray& valor) override;
    int Elgin_EfetuaFormaPagamento(const QByteArray& formaPagamento, const QByteArray& valor) override;
    int Elgin_TerminaFechamentoCupom(const QByteArray& mensagem) override;
    int Elgin_RetornoAliquotas(QByteArray& aliquotas) override;
    int Elgin_AbreComprovanteNaoFiscalVinculado(const QByteArray& formaPagamento, const QByteArray& valor,
                                                const QByteArray& numeroCupom) override;
    int Elgin_UsaComprovanteNaoFiscalVinculado(const QByteArray& texto) override;
    int Elgin_FechaComprovanteNaoFiscalVinculado() override;
    int Elgin_AbreRecebimentoNaoFiscalMFD(const QByteArray& cpf, const QByteArray& nome,
                                          const QByteArray& endereco) override;
    int Elgin_EfetuaRecebimentoNaoFiscalMFD(const QByteArray& indiceTotalizador,
                                            const QByteArray& valor) override;
    int Elgin_AbreRelatorioGerencialMFD(const QByteArray& indice) override;
    int Elgin_UsaRelatorioGerencialMFD(const QByteArray& texto) override;
    int Elgin_FechaRelatorioGerencial() override;
    int Elgin_NumeroCupom(QByteArray& numeroCupom) override;
    int Elgin_AcionaGaveta() override;
    int Elgin_Sangria(const QByteArray& valor) override;
    int Elgin_Suprimento(const QByteArray& valor, const QByteArray& formaPagamento) override;
    int Elgin_ReducaoZ(const QByteArray& data, const QByteArray& hora) override;
    int Elgin_LeituraX() override;
    int Wind_EnviaComando(const QByteArray& comando, int tamanho) override;
    int Wind_EnviaBuffer(const QByteArray& texto) override;
    int Wind_ImprimeCodigoBarrasCODABAR(const QByteArray& codigo) override;

    // The ticket printer's paper.
    static QString arquivoTicket();

private:
    static int retorno(const Resultado& r);
    static int ticket(const QStringList& linhas);

    ImpressoraEmulada& ecf_;
};

} // namespace ecf
