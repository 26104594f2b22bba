#pragma once
// The pieces of the nota maintenance page that the sale and return screen and the load nota screen build
// alike: the small layout helpers, the party block of "Principal", the page "Dados Complementares", the
// navigator with its hints, the totals group, the fields' display formats and the main form's registers
// both count and refresh. Only the two screens' sources include it.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTimer;
class QWidget;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TDBNavigator;
class TDBRadioGroup;
class TForm;
class TPageControl;
class TwwDBGrid;
class TwwDBLookupCombo;
class TwwDBLookupComboDlg;
class TwwIncrementalSearch;
class TwwKeyCombo;
struct GridColumn;
} // namespace vcl

namespace core {
class TT_Inicial;
}

namespace notas::vendadevol {

QLabel* rotulo(const QString& texto, QWidget* campo, QWidget* pai);
// The looked-up name beside a code, at least `caracteres` wide.
QLabel* descricao(QWidget* pai, const char* nome, int caracteres);
void largura(QWidget* w, int caracteres);
// A register's code field with its search window: columns "FIELD\twidth\tTitle", looked up by CODIGO.
vcl::TwwDBLookupComboDlg* escolha(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* campo,
                                  const QString& titulo, const QStringList& colunas, int caracteres);
vcl::TDBEdit* campo(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* dado, int caracteres,
                    bool somenteLeitura = false);
QLineEdit* linha(QWidget* pai, const char* nome, int caracteres);
// Read-only totals in a group of label and value pairs, `colunas` pairs a row.
QGroupBox* totais(QWidget* pai, bde::DataSource* fonte, const QString& titulo,
                  std::initializer_list<std::pair<const char*, const char*>> campos, int colunas);
// The nine totals of the nota, read-only, five a row; `total` is the caption of TOT_NOTA.
QGroupBox* totaisDaNota(QWidget* pai, bde::DataSource* fonte, const QString& titulo, const char* total);
// The navigator over the notas with its four hints.
vcl::TDBNavigator* navegadorDaNota(QWidget* pai, bde::DataSource* fonte);
// Display formats and masks of the header's, items' and receivables' fields; `quantidade` is the items'
// quantity format.
void formataCampos(bde::Table& cabecalho, bde::Table& itens, bde::Table& receber, const QString& quantidade);
// The main form's registers a nota screen counts its use of, in the order it takes them.
std::array<bde::Table*, 12> cadastrosContados(const core::TT_Inicial& f);
// What the 15-second refresh re-reads of the main form's tables.
void refrescaCadastros(core::TT_Inicial& f);

// The party of the nota on "Principal": the customer/supplier choice, the code with its label, the name,
// the customer's observation and concept.
struct CamposDoParceiro {
    vcl::TDBRadioGroup* DBRG_CliForn = nullptr;
    vcl::TwwDBLookupComboDlg* wwDBLCD_cliente = nullptr;
    QLabel* lbl_cliforn = nullptr;
    vcl::TDBEdit* DBEdit_nomecli = nullptr;
    vcl::TDBEdit* DBEdit15 = nullptr; // the customer's OBS_GERAL
    QWidget* PanelConceito = nullptr;
    vcl::TDBEdit* DBEdit8 = nullptr; // the customer's COMPLEMENTO
};
// `nota` is the header, `clientes` the customer's row shown beside it.
void montaParceiro(QWidget* pagina, bde::DataSource* nota, bde::DataSource* clientes, CamposDoParceiro& c);

// "Dados Complementares".
struct CamposComplementares {
    vcl::TDBEdit* DBEdit_dtsaida = nullptr;
    QPushButton* Calendar_dtsaida = nullptr;
    vcl::TDBEdit* DBEdit_hsaida = nullptr;
    QLineEdit* EditFrete = nullptr;
    vcl::TDBRadioGroup* DBRG_fretecta = nullptr;
    vcl::TDBEdit* DBEdit_frete = nullptr;
    vcl::TDBEdit* DBEdit_financ = nullptr;
    QLineEdit* EditEntregar = nullptr;
    vcl::TDBRadioGroup* DBRG_entrega = nullptr;
    vcl::TwwDBLookupComboDlg* wwDBLCD_observ = nullptr;
    QLabel* lbl_observ = nullptr;
    vcl::TDBEdit* DBEdit_obser = nullptr; // OBSERV2
    vcl::TDBEdit* DBEdit16 = nullptr;     // OBSERV3
    vcl::TDBEdit* DBEdit7 = nullptr;      // NTQUANTID
    vcl::TDBEdit* DBEdit9 = nullptr;      // NTESPECIE
    vcl::TDBEdit* DBEdit13 = nullptr;     // NTMARCA
    vcl::TDBEdit* DBEdit17 = nullptr;     // PEDD_IMP
    vcl::TwwDBLookupComboDlg* wwDBLCD_transp = nullptr;
    QLabel* lbl_transp = nullptr;
    vcl::TDBEdit* DBEdit_placa = nullptr;
};
struct OpcoesComplementares {
    // The sale screen asks for the freight's account and the delivery beside the freight, its radio
    // buttons read "1 - Emitente"; the load screen asks for them after the volumes.
    bool escolhasJuntoAoFrete = true;
    // Species, brand and plate limited to their field widths as typed.
    bool limitaTextos = false;
    // Quantity, species and brand before the standard observation (the observations then lead to the
    // carrier).
    bool volumesAntes = false;
};
QWidget* montaComplementares(QWidget* pai, bde::DataSource* fonte, const OpcoesComplementares& opcoes,
                             CamposComplementares& c);

// The datasets of a nota screen: the sale document (header, items, serial numbers), its receivables with
// their payments, the payment terms, the orders to import with their items and installments, the price
// tables, the products' taxes and stock movements; the main form's customers beside the nota; the refresh.
struct DadosDaNota {
    bde::Table* wwtbl_venddevol = nullptr;
    bde::DataSource* wwsrc_venddevol = nullptr;
    bde::Table* wwTbl_venditem = nullptr;
    bde::DataSource* wwsrc_venditem = nullptr;
    bde::Table* wwtbl_grntvenda = nullptr;
    bde::DataSource* wwsrc_grntvenda = nullptr;
    bde::Table* wwTbl_ctasreceber = nullptr;
    bde::DataSource* wwsrc_ctasreceber = nullptr;
    bde::Table* wwtbl_parcreceb = nullptr;
    bde::DataSource* wwsrc_parcreceb = nullptr;
    bde::Table* wwTbl_prazos = nullptr;
    bde::Table* wwtbl_pedidos = nullptr;
    bde::DataSource* wwsrc_pedidos = nullptr;
    bde::Table* wwtbl_pedditem = nullptr;
    bde::Table* wwtbl_parcelas = nullptr;
    bde::Table* wwtbl_precotbl = nullptr;
    bde::Table* wwtbl_trib = nullptr;
    bde::Table* wwtbl_MvtoProd = nullptr;
    bde::DataSource* wwsrc_clientes = nullptr;
    QTimer* Timer1 = nullptr; // the 15-second refresh
};
struct OpcoesDasTabelas {
    const char* ordemDaNota = nullptr; // the list's order (none: the table's key)
    const char* ordemDosItens = "CONTROLE;COD_PRODUTO;SEQ_PRODUTO";
    // The orders' items by order alone, or by order and load (PEDIDO;CARGA, from CODIGO;CARGA).
    bool itensPorCarga = false;
};
void iniciaTabelas(QObject* dono, const OpcoesDasTabelas& opcoes, DadosDaNota& t);
// What the refresh reads again: the header and items only while the list shows, the serial numbers unless
// the items' page shows, the rest always.
void refrescaTabelas(DadosDaNota& t, bool naLista, bool nosItens);

// The window: the two pages "&Acesso" and "&Manutenção" with "Aj&uda" and "&Sair" above or below them.
struct JanelaDaNota {
    vcl::TPageControl* AbaSuperior = nullptr;
    QPushButton* bbtn_sair = nullptr;
    QPushButton* bbtn_ajuda = nullptr;
};
void montaJanela(vcl::TForm* form, const std::function<QWidget*()>& acesso,
                 const std::function<QWidget*()>& manutencao, bool botoesEmCima, JanelaDaNota& j);

// The access page's list of documents with its order and incremental search; the row above the list.
struct ListaDaNota {
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
};
// The list's columns; the load's notas show their load and leave out the place, the book and some totals.
QHBoxLayout* montaLista(QWidget* pagina, bde::DataSource* fonte, bool daCarga, ListaDaNota& l);
// The access page: the row above, the list and beside it what `lado` adds; Tab goes from the list to the
// order and the search.
void arrumaAcesso(QWidget* pagina, QHBoxLayout* topo, const std::function<void(QHBoxLayout*)>& lado,
                  ListaDaNota& l);

// The maintenance page: the tabs over the four pages, the navigator and the nota's buttons.
struct ManutencaoDaNota {
    // The tab and its page shown together, without the tab's handler.
    void vaiParaAba(int aba);
    bool trocandoAba = false; // while vaiParaAba moves the tab

    QTabBar* AbaInferior = nullptr;
    QStackedWidget* Paginas = nullptr;
    vcl::TDBNavigator* navegador = nullptr;
    QPushButton* bbtn_grava = nullptr;
    QPushButton* bbtn_exclui = nullptr;
    QPushButton* BBtn_ImpNF = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Receita"
};
// `paginas` build the four pages in their order; `botoes` adds a screen's own buttons after "&Receita".
QWidget* montaManutencao(QWidget* dono, bde::DataSource* fonte, const std::vector<std::function<QWidget*()>>& paginas,
                         const std::function<void(QWidget*, std::vector<QPushButton*>&)>& botoes,
                         ManutencaoDaNota& m);

// A screen made or reopened: the list page, the first tab, the navigator, "&Sair" and "&Exclui" enabled.
void comecaNaLista(JanelaDaNota& j, ManutencaoDaNota& m);
// "&Manutenção" needs a document: false, with the warning, on an empty list.
bool temDocumento(const bde::Table& v);
// Back to the list while a document is typed: the warning, the first tab, and false.
bool podeVoltarALista(bool digitando, ManutencaoDaNota& m);

// The items' read-only grid of "Produtos".
vcl::TwwDBGrid* gradeDosItens(QWidget* pagina, bde::DataSource* itens);
// The payment type chooser (TPAGTO, from the main form's payment types).
vcl::TwwDBLookupCombo* tipoDePagamento(QWidget* pai, bde::DataSource* nota, int caracteres);
// Tab goes through the controls in this order.
void ordemDeTab(std::initializer_list<QWidget*> controles);

// "Faturamento": the receivables' grid, the payment of the current one and "Gerar &Parcelas"; the column
// on the right is given back for what a screen adds below the button.
struct FaturamentoDaNota {
    vcl::TwwDBGrid* wwDBGrid3 = nullptr;
    QPushButton* btn_geraparc = nullptr;
};
QWidget* montaFaturamento(QWidget* dono, bde::DataSource* receber, bool situacaoNoTitulo, FaturamentoDaNota& c,
                          QBoxLayout*& direita);

} // namespace notas::vendadevol
