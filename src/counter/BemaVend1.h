#pragma once
// The one-page counter-sale screen: cash sales only. Product, price and quantity per item, then the amount
// paid, the change and the seller; leaving the seller closes the coupon.
#include "core/ValidacCalculos.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/LookupCombo.h"
#include "printers/Impfisc.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QFrame;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TDBText;
class TPageControl;
class TwwDBGrid;
} // namespace vcl

namespace counter {

class TVenda_balcao1 : public vcl::TForm {
public:
    explicit TVenda_balcao1(QWidget* owner = nullptr);
    ~TVenda_balcao1() override;

    // Layout.
    vcl::TDBText* DBText2 = nullptr;
    vcl::TPageControl* caderno_balcao = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* lbl_cupom = nullptr;
    vcl::TwwDBLookupCombo* Edit_Produto = nullptr;
    vcl::TDBText* DBText_produto = nullptr;
    QLineEdit* EditVlr = nullptr;
    QLineEdit* Edit1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TDBEdit* DBEdit_total = nullptr;
    vcl::TDBEdit* DBEdit_VlrPago = nullptr;
    vcl::TDBEdit* DBEdit_troco = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_vendedor = nullptr;
    QPushButton* BBtn_cancelacupom = nullptr;
    QPushButton* BBtn_cancelaUlt = nullptr;
    QPushButton* bbtn_sair = nullptr;
    QPushButton* Button1 = nullptr;
    QFrame* PAviso = nullptr;
    QStatusBar* Bar = nullptr;

    // Datasets of the screen.
    bde::Table* wwtbl_vendas = nullptr;
    bde::Table* wwtbl_venditem = nullptr;
    bde::Table* wwtbl_ctasreceber = nullptr;
    bde::Table* wwtbl_parcreceb = nullptr;
    bde::Table* wwtbl_precotbl = nullptr;
    bde::Table* wwtbl_tblpreco = nullptr;
    bde::Table* Tbl_trib = nullptr;
    bde::Table* T_Prazos = nullptr;
    bde::Table* wwtbl_MvtoProd = nullptr;
    bde::Table* wwtbl_produto = nullptr;
    bde::DataSource* wwsrc_vendas = nullptr;
    bde::DataSource* wwsrc_venditem = nullptr;
    bde::DataSource* wwsrc_parametros = nullptr;
    bde::DataSource* src_produto = nullptr;

    // Screen state.
    bool ErroAliquotas = false;
    bool AbrirNoProximoProduto = true;
    bool RegistroMercado = true;
    int ContaItens = 0;
    QString ItemCancelar;
    QString LinhaVendedor;
    QString SituacaoCupom;
    bool TrocaPaginaBloqueada = true;
    printers::TTabelaAliquotas Aliquotas{};

    // Handlers.
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Edit_ProdutoEnter();
    void Edit_ProdutoClick();
    void Edit_ProdutoKeyDown(int& key);
    void Edit_ProdutoExit();
    void Edit_ProdutoCloseUp();
    void EditVlrEnter();
    void EditVlrExit();
    void Edit1Enter();
    void Edit1Exit();
    void DBEdit_VlrPagoEnter();
    void DBEdit_VlrPagoExit();
    void DBEdit_trocoEnter();
    void wwDBLCD_vendedorEnter();
    void wwDBLCD_vendedorKeyDown(int& key);
    void wwDBLCD_vendedorExit();
    void BBtn_fecharClick();
    void BBtn_cancelacupomClick();
    void BBtn_cancelaUltClick();
    void bbtn_sairClick();
    void Button1Click();
    // The steps the handlers run.
    void AbreCupom();
    void RegistraItem();
    void FechaCupom();

    // The control number of the sale this screen opened or resumed; 0 while there is none.
    int ControleAberto() const { return m_controleAberto; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bde::Table& param() const;
    QString parametro(const char* campo) const;
    bool ajusteLigado(const char* campo) const;
    void focaProduto();
    void travaPagina();
    void limpaCampos();
    void habilitaBotoes(bool sim);
    bool temItens();
    void totaliza();
    bool localizaVenda();
    void recuperaCupomAberto();
    // The sale left open when the program stopped, found by its mark when the screen is shown.
    void retomaCupomInterrompido();
    // The header of the coupon the printer opened with number `numero`, and its mark; false after an error
    // (reported).
    bool gravaCabecalho(const QString& numero);
    // The shop values items rounded: this screen rounds each item as its scale does.
    bool arredondaComoALoja() const;
    // The screen with the sale `controle`, coupon `numero`, open and going on from its last item.
    void continuaCupom(int controle, const QString& numero);
    // The sale `controle` taken back in the tables as the printer cancelled its coupon: the stock of its
    // items, its cash, the mark "Canc.". Gives its coupon number; empty after an error (reported).
    QString estornaVenda(int controle);
    // Takes back item `numero` of the open sale: its stock and its share of the total; its row is marked
    // when the printer cancelled it, deleted when the printer never took it. False when it could not (the
    // reason is shown).
    bool tiraItem(int numero, bool cancelado);
    void geraECF();
    // The postings after the printer closed the coupon: the cash in the cash book and the header, together
    // and once (a closing finished again finds its cash there). False (reported) when refused.
    bool postaFechamento();
    // Finishes the closing a stop or a refused posting left half done; false while it cannot.
    bool retomaFechamentoPendente();
    void rodaEstoque();
    void abreCadastroProduto();

    int m_controleAberto = 0;
    bool m_pagando = false;
    // Set while FormShow runs: maximising the window inside it shows it again.
    bool m_mostrando = false;
    bool m_arredondamentoAvisado = false;
    bde::Table* m_produtos = nullptr;
    core::UltimasVendasMarcadas m_ultimasVendas;
};

// Registers the screen under its class name.
void RegistraVendaBalcao1();

} // namespace counter
