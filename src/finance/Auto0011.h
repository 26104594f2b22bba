#pragma once
// Purchases: the supplier's notas with their items, serial numbers and payables, and what each purchase
// posts to the stock, the product's cost and sale prices, the price tables, the average cost, the product
// history and, for a cash purchase in second-book mode, the cash book.
#include "Moldura.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TDBText;
class TMaskEdit;
class TwwDBGrid;
class TwwDBLookupCombo;
} // namespace vcl

namespace finance {

class TCompras : public TelaDeCadastro {
    Q_OBJECT
public:
    explicit TCompras(QWidget* owner);
    ~TCompras() override;

    // The note headers and, as their details, the items, the serial numbers of the current item and the
    // payables; the product being bought and the payment terms are the screen's own cursors.
    bde::Table* wwTbl_compras = nullptr;
    bde::Table* wwTbl_itens = nullptr;
    bde::Table* wwTbl_garantias = nullptr;
    bde::Table* wwTbl_pagar = nullptr;
    bde::Table* wwTbl_produto = nullptr;
    bde::DataSource* wwsrc_compras = nullptr;
    bde::DataSource* wwsrc_itens = nullptr;
    bde::DataSource* wwsrc_garantias = nullptr;
    bde::DataSource* wwsrc_pagar = nullptr;
    bde::DataSource* wwsrc_produto = nullptr;

    // Acesso.
    vcl::TMaskEdit* Edit_nota = nullptr;
    vcl::TMaskEdit* Auxiliar = nullptr;
    vcl::TMaskEdit* MEdit_serie = nullptr;
    vcl::TwwDBLookupCombo* Edit_Fornec = nullptr;
    QPushButton* B1 = nullptr;
    QPushButton* B2 = nullptr;
    QPushButton* B3 = nullptr;
    QLabel* lbl = nullptr;

    // Principal.
    QLabel* Label_fornec = nullptr;
    vcl::TDBEdit* DBEdit_dtemiss = nullptr;
    vcl::TwwDBLookupCombo* DBEdit_cfop = nullptr;
    QLabel* Label_cfop = nullptr;
    vcl::TDBEdit* DBEdit_dtentra = nullptr;
    vcl::TwwDBLookupCombo* DBEdit_obser = nullptr;
    QLabel* Label_obser = nullptr;
    vcl::TwwDBLookupCombo* DBEdit_conta = nullptr;
    QLabel* Label_conta = nullptr;
    vcl::TDBEdit* DBEdit_mesfg = nullptr;
    vcl::TDBEdit* DBEdit_anofg = nullptr;
    vcl::TDBEdit* DBEdit_icmbcalc = nullptr;
    vcl::TDBEdit* DBEdit_vlicm = nullptr;
    vcl::TDBEdit* DBEdit_icmisent = nullptr;
    vcl::TDBEdit* DBEdit_icmoutra = nullptr;
    vcl::TDBEdit* DBEdit_ipibcalc = nullptr;
    vcl::TDBEdit* DBEdit_vlipi = nullptr;
    vcl::TDBEdit* DBEdit_ipiisent = nullptr;
    vcl::TDBEdit* DBEdit_ipioutra = nullptr;
    vcl::TDBEdit* DBEdit_totnota = nullptr;
    vcl::TDBEdit* DBEdit_vlfrete = nullptr;
    QGroupBox* frete = nullptr;
    QRadioButton* frete_sim = nullptr;
    QRadioButton* frete_nao = nullptr;
    vcl::TMaskEdit* Incluso = nullptr;
    vcl::TDBEdit* Ind = nullptr;
    vcl::TwwDBLookupCombo* DBEdit_moeda = nullptr;

    // Produtos.
    vcl::TwwDBLookupCombo* Edit_Produto = nullptr;
    QLabel* Label_produto = nullptr;
    vcl::TDBEdit* DBEdit_quantidade = nullptr;
    vcl::TDBEdit* DBEdit_vlunitario = nullptr;
    vcl::TDBEdit* DBEdit_percdesc = nullptr;
    vcl::TDBEdit* DBEdit_vldesc = nullptr;
    vcl::TDBEdit* DBEdit_percacre = nullptr;
    vcl::TDBEdit* DBEdit_vlacre = nullptr;
    vcl::TDBEdit* DBEdit_sittrib = nullptr;
    vcl::TDBEdit* DBEdit_percicms = nullptr;
    vcl::TDBEdit* DBEdit_reduicms = nullptr;
    vcl::TDBEdit* DBEdit_vlicms = nullptr;
    vcl::TDBEdit* DBEdit_percipi = nullptr;
    vcl::TDBEdit* DBEdit_vlipiitem = nullptr;
    vcl::TDBEdit* DBEdit_vltotal = nullptr;
    vcl::TDBEdit* DBEdit_prccusto = nullptr;
    vcl::TDBEdit* DBEdit_prcvenda = nullptr;
    vcl::TDBEdit* DBEdit_prcvenda2 = nullptr;
    vcl::TDBEdit* DBEdit_prcvenda3 = nullptr;
    vcl::TwwDBGrid* GridItens = nullptr;
    vcl::TwwDBGrid* GridGarantias = nullptr;
    QPushButton* bbtn_edita = nullptr;

    // Faturamento.
    vcl::TwwDBLookupCombo* B_fpgt = nullptr;
    QLabel* Label_fpgt = nullptr;
    vcl::TwwDBGrid* GridPagar = nullptr;
    QPushButton* bbtn_lancar = nullptr;

    // A new note or item is being entered and not yet saved.
    bool Inclusao = false;
    QString CalcIcms;

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Timer1Timer();

    void bbtn_incluirClick();
    void Edit_notaExit();
    void Edit_FornecExit();
    void DBEdit_cfopExit();
    void Edit_ProdutoExit();
    void DBEdit_quantidadeEnter();
    void DBEdit_quantidadeExit();
    void DBEdit_prccustoEnter();
    void DBEdit_prccustoExit();
    void DBEdit_prcvendaEnter();
    void calculaitem();
    void atlz_lancamentos();
    void bbtn_editaClick();
    void bbtn_lancarClick();
    void bbtn_gravaClick();
    void bbtn_cancelaClick();
    void bbtn_excluiClick();
    // Shows the purchases of one book ("" every book).
    void livro(const QString& qual);
    // The page rules, asked before either notebook changes its page.
    void aoTrocarSuperior(int nova, bool& permite);
    void aoTrocarInferior(int nova, bool& permite);

private:
    // Layout and pages (Auto0011.cpp).
    void montaAcesso(QWidget* pagina);
    void montaPrincipal(QWidget* pagina);
    void montaProdutos(QWidget* pagina);
    void montaFaturamento(QWidget* pagina);
    void ligaCampos();
    void abreManutencao();
    void vaiParaAcesso();
    void paginaPrincipal();
    void paginaProdutos();
    void paginaFaturamento();
    void preenche_labels();

    // Header and item fields (ComprasCampos.cpp).
    bool confereCfop();
    void preencheData(vcl::TDBEdit* data);
    void mostraProduto(const QString& codigo);
    void habilitaItem(bool sim);
    void percentual(const char* percentual, const char* valor, bool comAcrescimos);
    void serieAntesDePostar();
    double quantidadeGuardada() const;

    // Postings (ComprasGravacao.cpp).
    void lancaEstoque(const QString& sinal, const QString& produto, double quantidade);
    void AtualizaPrecos();
    void CalculaCM();
    void FazHistorico(bool somenteRemove);
    void lancaCaixa();
    void retiraCaixa();
    void excluiItem(bool comEstoque);

    // Shared helpers.
    bool segundoLivro() const;
    bool ajuste(const char* campo) const;
    QString campo(const char* nome) const;
    QString doItem(const char* nome) const;
    double numero(bde::Table* t, const char* nome) const;
    void editaCompra();
    void editaItem();
    void avisa(const QString& texto);
    void erro(const QString& texto);
    void falhou(const std::exception_ptr& falha);

    bool m_naConsulta = false; // the product lookup is open over the screen
};

} // namespace finance
