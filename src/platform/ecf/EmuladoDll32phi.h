#pragma once
// dll32phi over the emulated printer (Schalter). Commands answer 0 when carried out, else the printer's
// error number (the component's Schalter table). Replies that are texts begin "Erro:" and the number on a
// refusal; otherwise, character positions counted from 1. The library numbers the rate slots from 0 (the
// printer's first slot is 0), in the sale commands, ecfStatusAliquotas and ecfCargaTabAliq alike:
//   ecfStatusCupom      "STC00", COO of the document open or begun by a header 6 (6-11), time hhnnss
//                       (12-17), date dd/mm/yy (18-25), 21 blanks, grand total in cents 21 (47-67)
//   ecfStatusImp        "ST", "000" when ready (3-5)
//   ecfStatusAliquotas  "AL" and the slot's rate "00,00" (3-7); "Erro:" for an empty slot
//   ecfLeituraXSerial   "LXS", COO of the last document 6 (23-28), substitution, exemption and
//                       non-incidence 18 each (119, 137, 155), then slots 1-10 in blocks of 41 from 173:
//                       rate "00,00" and the slot's total 18
// The closing message goes in line by line with ecfImpLinha and is printed by ecfFimTrans. The header of
// ecfImpCab begins the next document: a coupon at the next command, unless dll32phi_nova opens a linked
// receipt on it.
#include "Dll32phi.h"

#include <QString>
#include <QStringList>

namespace ecf {

class ImpressoraEmulada;
struct Resultado;

class EmuladoDll32phi : public Dll32phi {
public:
    // trinta: the Schalter 30 numbers its fixed tax codes 16-18 (F, I, N); the others 12-15 (F, I, N, SR).
    // ecfVenda_Item, which only the Schalter 30 sends, always takes the Schalter 30's.
    explicit EmuladoDll32phi(ImpressoraEmulada& ecf, bool trinta = false); // not owned

    int ecfImpCab(int modo) override;
    int ecfVendaItem(const QByteArray& descricao, const QByteArray& valor, int taxa) override;
    int ecfVenda_Item(const QByteArray& codigo, const QByteArray& descricao,
                      const QByteArray& quantidadeInteira, const QByteArray& quantidadeDecimais,
                      const QByteArray& valorUnitario, int taxa) override;
    int ecfDescItem(int modo, const QByteArray& texto, const QByteArray& valor) override;
    int ecfCancItemDef(const QByteArray& numeroItem, const QByteArray& texto) override;
    int ecfCancDoc(const QByteArray& operador) override;
    int ecfSubTotal() override;
    int ecfCancAcresDescSubTotal(int acrescimo, int cancelamento, const QByteArray& texto,
                                 const QByteArray& valor) override;
    int ecfPagCancPag(int modo, const QByteArray& texto, const QByteArray& valor, int parametro1,
                      int parametro2) override;
    int ecfPagamento(int modo, const QByteArray& forma, const QByteArray& valor, int parametro) override;
    int ecfPrazoCancPrazo(int modo, const QByteArray& texto, const QByteArray& valor, int parametro1,
                          int parametro2) override;
    int ecfImpLinha(const QByteArray& linha) override;
    int ecfFimTrans(const QByteArray& operador) override;
    int ecfLineFeed(int estacao, int linhas) override;
    int ecfAbreGaveta() override;
    int ecfInicCupomNFiscal(int modo) override;
    int ecfLXGerencial(const QByteArray& operador) override;
    int ecfCargaTabAliq(int indice, const QByteArray& aliquota) override;
    int ecfAcertaData(int dia, int mes, int ano, int hora, int minuto, int segundo) override;
    int ecfReducaoZ(const QByteArray& operador) override;
    int ecfLeituraX(const QByteArray& operador) override;
    int ecfLeitMemFisc(int tipo, const QByteArray& inicio, const QByteArray& fim, int inicioNumero,
                       int fimNumero, const QByteArray& operador) override;
    QByteArray ecfStatusCupom() override;
    QByteArray ecfStatusImp() override;
    QByteArray ecfStatusAliquotas(int indice) override;
    QByteArray ecfLeituraXSerial() override;

    // The printer's error number for a refusal; 0 when carried out.
    static int codigo(const Resultado& r, bool abrindo = false);
    // The header printed and no document begun on it yet; the caller takes it (dll32phi_nova).
    bool tomaCabecalho();

private:
    // Opens the coupon a printed header began: 0, or the printer's error number.
    int abreCabecalho();
    static QString aliquota(int taxa, bool trinta);
    int pagamento(const QString& forma, const QByteArray& valor);
    static QByteArray texto(const Resultado& r, const QString& dados);

    ImpressoraEmulada& ecf_;
    bool trinta_;
    int ultimoItem_ = 0;
    bool cabecalho_ = false;
    QStringList mensagem_;
};

} // namespace ecf
