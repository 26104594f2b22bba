#pragma once
// "Vendas e Devoluções - Notas/Cupons": the sale and return screen as a re-issue and completion screen. It
// lists notas and coupons and lets them be corrected (their number included), completed and printed,
// without moving stock; it adds the tax-substitution values of the items, the bank that collects the nota,
// the service value with its ISS, and a cash entry of the second book on recording. Every other handler is
// the sale screen's, which checks its reissue option where the two differ.
#include "Auto0021.h"

class QTextEdit;

namespace notas {

class TReemite : public TVenda_devol {
    Q_OBJECT
public:
    explicit TReemite(QWidget* owner = nullptr);

    // "Produtos": DBEdit18 is the item's substitution base here (the sale screen's payment-type field is
    // not shown), DBEdit19 its substitution value.
    vcl::TDBEdit* DBEdit19 = nullptr;
    // "Principal": the name of the bank chosen.
    QLabel* NewBanco = nullptr;
    QPushButton* BitBtn4 = nullptr; // "&Imprime Boleto"
    // Scratch text of the boleto instructions, never shown.
    QTextEdit* MemoObs = nullptr;
    // The boleto hand-off table.
    bde::Table* BoletosIntegracao = nullptr;

    void FormCreate() override;
    void FormShow() override;
    void wwDBLCD_cfopEnter();
    void wwDBLookupComboDlg1Exit();
    void BitBtn4Click();

protected:
    bool caixaDaGravacao() override;
    void imprimeNumerada(int controle) override;
    QWidget* depoisDoPreco() override;

private:
    static Opcoes opcoesDaReemissao();
    void montaReemissao();
    void entregaNFe(int controle);
    void imprimeEmPapel(int controle);
    void mostraBanco();
    void saiDoCampoSubst(QWidget* proximo, QWidget* campo);
};

// The screen the openers created last ("Reemite").
extern QPointer<TReemite> Reemite;

} // namespace notas
