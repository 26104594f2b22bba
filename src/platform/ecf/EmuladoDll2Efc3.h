#pragma once
// DLL2EFC3 over the emulated printer (Urano 1EFC and 2EFC). Every function gives 0 when done; a refusal
// gives the printer's error number, a printer that does not answer -1.
// Amounts in cents: the price may carry decimals of a cent ("1250,000" is 12,50), the other amounts are
// whole cents ("550"); quantities as written ("1,500"). Tax codes "07", "08", "09" and "10" are the F, I,
// N and SR totalizers, the others slots or codes as they come. Adjustments are amounts. Pagamento with
// code "00" pays in the first form (cash); another code takes the form by its name, or by that number when
// the name is empty.
// The message of Propaganda waits for FechaCupom. Relatorio_XZ "1" is the Z, "0" the X, printed whole;
// FinalizaRelatorio and AvancaLinhas only ask the printer. LeRegistrador "18" answers "REGISTRADOR 18="
// and the COO of the current document in six digits (characters 16-21); "40" the last one finished.
#include "Dll2Efc3.h"

#include <QString>

namespace ecf {

class ImpressoraEmulada;
struct Resultado;

class EmuladoDll2Efc3 : public Dll2Efc3 {
public:
    explicit EmuladoDll2Efc3(ImpressoraEmulada& ecf) : ecf_(ecf) {}

    int InicializaDLL(const QByteArray& porta) override;
    int ImprimeCabecalho() override;
    int VendaItem(const QByteArray& codigo, const QByteArray& descricao, const QByteArray& quantidade,
                  const QByteArray& precoUnitario, const QByteArray& aliquota, const QByteArray& unidade,
                  const QByteArray& tipo) override;
    int CancelaItem(const QByteArray& texto, const QByteArray& numeroItem) override;
    int CancelaCupom(const QByteArray& operador, int tipo) override;
    int CancelaVenda(const QByteArray& tipo) override;
    int AvancaLinhas(const QByteArray& linhas) override;
    int AcrescimoSubtotal(const QByteArray& tipo, const QByteArray& texto, const QByteArray& valor) override;
    int DescontoSubtotal(const QByteArray& tipo, const QByteArray& texto, const QByteArray& valor) override;
    int Pagamento(const QByteArray& codigoForma, const QByteArray& nomeForma, const QByteArray& valor,
                  const QByteArray& tipo) override;
    int Propaganda(const QByteArray& tipo, const QByteArray& texto) override;
    int FechaCupom(int tipo) override;
    int LeRegistrador(const QByteArray& registrador, QByteArray& valor) override;
    int AbreGaveta() override;
    int Relatorio_XZ(const QByteArray& tipo) override;
    int FinalizaRelatorio(int tipo) override;

private:
    int ajuste(bool acrescimo, const QByteArray& valor);

    ImpressoraEmulada& ecf_;
    QString mensagem_; // printed by the closing
};

} // namespace ecf
