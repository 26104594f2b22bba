#pragma once
// IMP32 over the emulated printer. Every function gives 0 when done; a refusal gives the printer's error
// number, a printer that does not answer -1.
// Amounts in cents as plain digits ("1250" is 12,50); quantities as written ("1,500"). The message of
// MensagemPromocional waits for FinalizaVenda. LeRegistradores "40" answers "REGISTRADOR 40=" and the COO
// of the last document finished in six digits (so characters 16-21 hold it); "18" the COO of the current
// document the same way. LeituraMemFiscal takes dates as dd/mm/yy or dd/mm/yyyy.
#include "Imp32.h"

#include <QString>

namespace ecf {

class ImpressoraEmulada;
struct Resultado;

class EmuladoImp32 : public Imp32 {
public:
    explicit EmuladoImp32(ImpressoraEmulada& ecf);
    ~EmuladoImp32() override;

    int IniciaImpressora(const QByteArray& porta) override;
    int FinalizaImpressora() override;
    int ImprimeCabecalho() override;
    int VendaItem(const QByteArray& codigo, const QByteArray& descricao, const QByteArray& quantidade,
                  const QByteArray& precoUnitario, const QByteArray& aliquota, const QByteArray& unidade,
                  const QByteArray& tipo) override;
    int DescontoItem(const QByteArray& tipo, const QByteArray& texto, const QByteArray& valor) override;
    int Pagamento(const QByteArray& formaPagamento, const QByteArray& valor) override;
    int FinalizaVenda(const QByteArray& tipo, const QByteArray& texto) override;
    int ImprimeLinhaNFiscal(const QByteArray& texto) override;
    int CancelaCupom(const QByteArray& texto) override;
    int AcrescSubTotal(const QByteArray& tipo, const QByteArray& texto, const QByteArray& valor) override;
    int IniciaXZ(const QByteArray& tipo) override;
    int FinalizaXZ(const QByteArray& tipo) override;
    int CarregaTabAliq(const QByteArray& indice, const QByteArray& aliquota) override;
    int LeituraMemFiscal(const QByteArray& tipo, const QByteArray& dataInicial, const QByteArray& dataFinal,
                         const QByteArray& reducaoInicial, const QByteArray& reducaoFinal) override;
    int MensagemPromocional(const QByteArray& tipo, const QByteArray& mensagem) override;
    int ProgramaRelogio(const QByteArray& modo, const QByteArray& data, const QByteArray& hora) override;
    int AvancoLinha(int estacao, int linhas) override;
    int IniciaCupomNFiscal() override;
    int FimCupomNFiscal() override;
    int LeRegistradores(const QByteArray& registrador, QByteArray& valor) override;

private:
    int ajuste(bool acrescimo, const QByteArray& valor);

    ImpressoraEmulada& ecf_;
    QString mensagem_;
    bool xzIniciado_ = false;
    QByteArray tipoXZ_;
};

} // namespace ecf
