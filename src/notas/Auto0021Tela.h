#pragma once
// The pieces of the nota maintenance page that the sale and return screen and the load nota screen build
// alike: the small layout helpers, the party block of "Principal", the page "Dados Complementares", the
// navigator with its hints, the totals group, the fields' display formats and the main form's registers
// both count and refresh. Only the two screens' sources include it.
#include "platform/vcl/Form.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QBoxLayout;
class QGridLayout;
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
class TNeatoMeter;
class TT_Inicial;
} // namespace core
namespace reports {
class TRadioGroup;
}
namespace masterdata {
class TConsClientes1;
}
namespace printers {
class TPrintFast;
}

namespace notas::vendadevol {

struct ChavesDoCfop;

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
// A row of a page's grid: the label in the first column, the controls side by side in the second; the
// next row's number comes back.
int fila(QGridLayout* grade, int linha, QWidget* rotulo, std::initializer_list<QWidget*> controles);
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
QWidget* montaManutencao(QWidget* dono, bde::DataSource* fonte,
                         const std::vector<std::function<QWidget*()>>& paginas,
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
QWidget* montaFaturamento(QWidget* dono, bde::DataSource* receber, bool situacaoNoTitulo,
                          FaturamentoDaNota& c, QBoxLayout*& direita);

// The common ground of the nota screens (the sale and return screen with its editions and the reissue,
// and the load nota screen): their tables, window, list, maintenance pages and the controls both show,
// the tax switches of the nota's code, and the handlers that do the same on both.
class TelaDaNota : public vcl::TForm,
                   public DadosDaNota,
                   public JanelaDaNota,
                   public ListaDaNota,
                   public ManutencaoDaNota,
                   public FaturamentoDaNota,
                   public CamposDoParceiro,
                   public CamposComplementares {
public:
    // The process chosen on the access page.
    enum Processo { NotaFiscal = 0, ContraNota = 1, ImportacaoPedido = 2 };

    // "&Acesso": the command that starts or imports notas, the process and the meter of an import.
    QPushButton* bbtn_incluir = nullptr;
    reports::TRadioGroup* RG_Processo = nullptr;
    core::TNeatoMeter* Percexec = nullptr;
    // The text printer of the screen's printouts, made by the screen.
    printers::TPrintFast* PrintFast1 = nullptr;

    // "Principal"
    vcl::TDBEdit* DBEdit10 = nullptr; // NRO_NOTA
    vcl::TDBEdit* DBEdit11 = nullptr; // SER_NOTA
    vcl::TDBEdit* DBEdit12 = nullptr; // DT_EMISS
    // the party: CamposDoParceiro
    vcl::TwwDBLookupComboDlg* wwDBLCD_vendedor = nullptr;
    QLabel* lbl_vendedor = nullptr;
    vcl::TwwDBLookupComboDlg* wwDBLCD_cfop = nullptr;
    QLabel* lbl_cfop = nullptr;
    vcl::TwwDBLookupComboDlg* wwDBLCD_formapagto = nullptr;
    QLabel* lbl_formapagto = nullptr;
    vcl::TwwDBLookupComboDlg* wwDBLCD_CtaCx = nullptr;
    QLabel* lbl_conta = nullptr;
    vcl::TwwDBLookupCombo* TipoPagamento = nullptr;

    // "Dados Complementares": CamposComplementares

    // "Produtos": the items and the current item's fields.
    vcl::TwwDBGrid* wwDBGrid2 = nullptr;
    vcl::TDBEdit* DBEdit_quantidade = nullptr;
    vcl::TDBEdit* DBEdit_vlrunitario = nullptr;
    vcl::TDBEdit* DBEdit_percdesc = nullptr;
    vcl::TDBEdit* DBEdit_vlrdesconto = nullptr;

    // The customer lookup the screen owns, made at its first use and kept.
    QPointer<masterdata::TConsClientes1> ConsClientes;

    // The tax switches of the nota's fiscal code ("Sim"/"Não"), kept from the code accepted.
    QString CalcIcms, CalcFunr, CalcIpi;
    void guardaChaves(const ChavesDoCfop& chaves);
    // Every post of an item totals the nota again (off while a nota is numbered).
    bool TotalizaItens = true;

    // "Dados Complementares": the calendar of the exit date, the freight's account and the delivery typed
    // as one letter, and the jumps past the charges left at zero.
    void Calendar_dtsaidaClick();
    void EditFreteKeyPress(QChar& key);
    void EditFreteExit();
    void EditEntregarKeyPress(QChar& key);
    void EditEntregarExit();
    void DBEdit_freteExit();
    void DBEdit_financExit();

    // "Principal": the party chosen and checked against its register, the name it needs, and the seller.
    void wwDBLCD_clienteEnter();
    void wwDBLCD_clienteExit();
    void wwDBLCD_clienteKeyDown(int& key);
    void DBRG_CliFornEnter();
    void DBRG_CliFornClick();
    void DBEdit_nomecliExit();
    void wwDBLCD_vendedorExit();

    // "&Exclui" off the items page: after its confirmation, the nota and everything it moved go as one step
    // (its cash movement and history, its items with their stock and serial numbers, its receivables with
    // their payments), and the order it came from is pending again. True when it went.
    bool excluiNota();
    // "&Grava": the nota and what the screen stores with it (gravaNota) as one step, then what the screen
    // does once it is stored (notaGravada).
    void bbtn_gravaClick();
    // The window closed while "&Sair" is on: a nota whose total was changed and not recorded goes as "&Sair"
    // takes it (refused by the same check, the screen kept; otherwise recorded); any other closes as before.
    bool FormCloseQuery() override;
    // "&Imprime ": after the screen's checks, a nota without a number takes the next one of its series in one
    // step with its items, serial numbers and receivables; then the screen's print opens on it.
    void BBtn_ImpNFClick();

protected:
    explicit TelaDaNota(QWidget* owner);

    // The pages each screen builds: "&Acesso", and the four of "&Manutenção" in their order.
    virtual QWidget* montaAcesso() = 0;
    virtual QWidget* montaPrincipal() = 0;
    virtual QWidget* montaComplementares() = 0;
    virtual QWidget* montaProdutos() = 0;
    virtual QWidget* montaFaturamento() = 0;
    // The window over those pages, "Aj&uda" and "&Sair" above or below them; `botoes` adds the screen's own
    // buttons after "&Receita".
    void montaTela(bool botoesEmCima,
                   const std::function<void(QWidget*, std::vector<QPushButton*>&)>& botoes);

    // Where a screen's header differs from the sale screen's; its constructor sets them.
    struct OpcoesDoCabecalho {
        // F6 opens the customer lookup on the party, F3 (with `cadastroPorTecla`) the customers' register.
        bool consultaPorTecla = true;
        bool cadastroPorTecla = true;
        // A customer chosen brings its seller.
        bool vendedorDoCliente = true;
        // The party's name stays open for a contra nota's supplier.
        bool nomeDoFornecedor = false;
        // Leaving the party on the nota's own customer keeps the nota's seller (one is there): the load's
        // notas come with their order's. Otherwise a code left as it was on entering changes nothing.
        bool mesmoClientePelaNota = false;
        // A supplier's code is written only into a nota being edited.
        bool fornecedorSoNaEdicao = false;
        // An empty seller asks to cancel only while the nota is edited.
        bool vendedorSoNaEdicao = false;
        // The "Cancelar Inclusao ?" questions take "Não" on Enter.
        bool naoPorPadrao = true;
    };
    OpcoesDoCabecalho m_cabecalho;
    // The process the document was started with.
    virtual int processo() const = 0;
    // The names beside the header's codes shown again once the party changed; `fornecedor` for a supplier.
    virtual void parceiroMostrado(bool fornecedor) = 0;
    // "Cancelar Inclusao ?" questions: Yes gives up the document typed (desisteDaInclusao) and goes back to
    // the list; false when the user chose Yes.
    bool naoCancelaInclusao(const QString& pergunta, QWidget* campo);
    virtual void desisteDaInclusao() = 0;

    // Where a screen's deletion of a nota differs from the sale screen's; its constructor sets them.
    struct OpcoesDaExclusao {
        bool parcelasPagasImpedem = true;  // a receivable paid after the sale keeps the nota
        bool gravaCabecalho = true;        // what was typed into the header is stored first, not dropped
        bool estorna = true;               // the cash movement and the product history are taken back
        bool pedidoVolta = false;          // the order the nota came from is pending again ...
        bool pedidoSoDaImportacao = false; // ... only for a nota an import made (TIPO_NOTA "Importacao")
        bool pedidoDaCarga = false;        // ... found by its code and the nota's load
    };
    OpcoesDaExclusao m_exclusao;
    // Inside the deletion's step: the item the items table stands on goes, with the stock and serial numbers
    // it moved.
    virtual void apagaItem() = 0;
    // A receivable that is not the one paid at the sale, with a payment: the nota cannot go without it.
    bool temParcelaPagaDepois();
    bool m_excluindoNota = false; // the items deleted leave the totals alone

    // Inside "&Grava"'s step; true when the list is then to show the first book.
    virtual bool gravaNota() = 0;
    virtual void notaGravada(bool livro1) = 0;

    // The receivables added up against the nota's total, as leaving their grid checks them (a nota without
    // receivables passes); when they differ, the screen's refusal of the grid and false.
    bool parcelasConferemComANota();
    virtual void parcelasNaoConferem() = 0;
    // Before "&Grava" goes on: the same check on the total the nota is to be stored with (before
    // "&Imprime ", the check above on the total it is printed with). Receivables made for another total are
    // never recorded or issued without a word, whether or not their grid was entered.
    bool parcelasConferemParaGravar();
    // The nota's total brought up to what its recording stores, where the screen shows it otherwise.
    virtual void totalDaGravacao() = 0;
    // "&Sair" records the nota being worked on: refused like "&Grava" on "&Manutenção". On "&Acesso" it only
    // stores the row the list stands on again.
    bool saidaConferida();
    // "&Grava"'s steps; false when the database refused them (said, and the nota read again as stored).
    bool registraNota();
    // The header being changed, its total brought up to what recording stores (totalDaGravacao), carries a
    // total other than the one stored for it.
    bool totalAlterado();
    // Leaving from the installments grid passes the grid's own check first; false on its refusal.
    virtual bool gradeDeParcelasDeixada() { return true; }

    // "&Imprime ": the checks before anything is written (false leaves the nota as it was) and what comes
    // before the step, with the series to print in and its counter in the parameters.
    virtual bool preparaImpressao(QString& serie, QString& contador) = 0;
    // Inside the step, before the number is given: what the screen writes into the nota at its printing.
    virtual void antesDeNumerar(const QString& serie) = 0;
    // Inside the step, once the header and items carry the number: the receivables and their payments.
    virtual void numeraTitulos(const QString& numero, const QString& serie) = 0;
    // Once the step is stored.
    virtual void imprimeNumerada(int controle) = 0;
    // A nota prints in either series: otherwise the warning, the cursor on "&Imprime " and false.
    bool serieDeImpressao(const QString& serie, const QString& primeira, const QString& segunda);
    // Wires the handlers above to their controls.
    void ligaComplementares();
    // The party's label, its lookup's title and register: customers, or suppliers.
    void ligaParceiro(bool cliente);
    // Sends the focus to a control that can take it, as a move by Tab (an edit gets its text selected).
    void foca(QWidget* controle);
    void editaCabecalho();
    // TOT_ISS of the nota's service at the parameters' rate.
    void gravaIss();

    // Runs a write; a refusal of the database (or of a posting routine) is shown, the tables drop their edits
    // and read the stored rows again (a number taken in it went with it), and false comes back.
    bool tentaGravar(const std::function<void()>& trabalho);
    // The same as one transaction: the step is stored whole or not at all.
    bool passoInteiro(const std::function<void()>& passo);

    // At the nota's printing: an empty OBSERV2 takes the first tax situation of its items (`observacao`),
    // and NTQUANTID their quantities (`volumes`, in the edition that keeps volumes).
    void observacaoEVolumes(bool observacao, bool volumes);
    // The number and series given to the nota written into its items and their serial numbers.
    void numeraItens(const QString& numero, const QString& serie);

    bool m_usoAberto = false; // the main form's registers are counted as used
    bool m_fechando = false;
    QString m_parceiroAoEntrar; // the party's code when the cursor entered its field
};

} // namespace notas::vendadevol
