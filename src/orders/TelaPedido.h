#pragma once
// What the order screens share of their screens: the controls they build the same way, the order's detail
// tables, the frame and the installments page, the typed amount, the error box, the steps of the header
// (customer, seller, payment form), the storing of a line and of the installments typed, the customer's
// debt warning, the shared tables they count in the main form's use counters and the registers they
// refresh every 15 seconds.
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <initializer_list>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QObject;
class QPushButton;
class QTimer;
class QWidget;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace vcl {
class TDBEdit;
class TForm;
class TSpinEdit;
class TPageControl;
class TwwDBGrid;
class TwwDBLookupCombo;
} // namespace vcl

namespace orders {

// A button that Enter does not press as the dialog's default, with its hint.
QPushButton* BotaoPedido(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {});
// The width of an edit for that many digits.
int LarguraPedido(const QWidget* w, int caracteres);
vcl::TDBEdit* CampoPedido(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* dado,
                          int caracteres);
QLineEdit* EditPedido(QWidget* pai, const char* nome, int caracteres, bool direita = true);
vcl::TwwDBLookupCombo* LookupPedido(QWidget* pai, const char* nome, int caracteres);
QLabel* RotuloPedido(const QString& texto, QWidget* pai, QWidget* amigo = nullptr);
QHBoxLayout* FilaPedido(std::initializer_list<QWidget*> ws);
// The row under the lines begins with "Desconto:" and its percent and value, then "Acréscimo:" and its,
// `espaco` after each pair.
QHBoxLayout* FilaDescontoAcrescimo(QWidget* pai, QWidget* descPerc, QWidget* descVlr, QWidget* acrePerc,
                                   QWidget* acreVlr, int espaco);
// The customer's code edit on the order, its "F2" button (never focused) and the label of its name.
void ClienteDoPedido(QWidget* pai, bde::DataSource* fonte, vcl::TDBEdit*& cliente, QPushButton*& f2,
                     QLabel*& nome);
// A register's code chosen from its list of codes and names, written into the order's `dado`; the label of
// its name, `rotulo`, goes beside it.
vcl::TwwDBLookupCombo* CodigoENome(QWidget* pai, bde::DataSource* fonte, const char* nome, const char* dado,
                                   const char* nomeRotulo, QLabel*& rotulo);
// The header grid of an order: at the left the first row the screen gives (`rotulo` and `primeira`) and
// the customer under it; at the right the seller, the payment form and, on the third row, the standardised
// sets. The second and fourth columns stretch; the screen puts what it has at the left of the third row.
struct ControlesDoCabecalho {
    vcl::TDBEdit* cliente;
    QPushButton* f2;
    QLabel* nomeCliente;
    vcl::TwwDBLookupCombo* vendedor;
    QLabel* nomeVendedor;
    vcl::TwwDBLookupCombo* forma;
    QLabel* nomeForma;
    vcl::TSpinEdit* padronizados;
    vcl::TwwDBLookupCombo* conjunto;
    QPushButton* importa;
};
QGridLayout* CabecalhoDoPedido(QWidget* pai, QLabel* rotulo, QLayout* primeira,
                               const ControlesDoCabecalho& c);
// How many standardised sets (1 to 99), the set's lookup and "Importa Produtos".
void PadronizadosDoPedido(QWidget* pai, vcl::TSpinEdit*& quantidade, vcl::TwwDBLookupCombo*& conjunto,
                          QPushButton*& importa);

// ---- the order an order screen stands on

// The main form's order table; null without a main form.
bde::Table* TabelaDosPedidos();
// The table is open on an order.
bool HaPedido(const bde::Table* pedidos);
bool EmEdicao(const bde::Table* pedidos);
// The order put in edit unless it is already (or there is none); a failure shows.
void EditaPedido(bde::Table* pedidos);

// The list's amounts shown with their masks (the service value's too, with `servico`) and the date's edit
// mask.
void FormatosDosPedidos(bde::Table& pedidos, bool servico);

// Closing an order screen that was shown: the line being typed dropped (`descarta`), what was typed into
// the order stored (dropped when it cannot be), the list unbound from `fonte`, `restaura` giving the other
// screens the shared tables as this one found them, and the shared tables released.
void FechaTelaPedido(bde::Table* pedidos, bde::DataSource* fonte, const std::function<void()>& descarta,
                     const std::function<void()>& restaura = {});

// ---- the frame of an order screen

// How a screen links the order's lines and installments to the order its list stands on.
struct DetalhesDoPedido {
    QString ordemItens; // the lines' index fields; empty: `indiceItens`, an index name
    QString indiceItens;
    QString indiceParcelas;     // the installments' index name
    QString chave;              // the order's fields the two follow: "CODIGO", or "CODIGO;CARGA" for a load's
    bool descartaAntes = false; // the line being typed is dropped before the lines are read again, not after
};
// The order list's source (`fonte`), and PEDDITEM and Parcelas as its details with their sources. When the
// list moves, `descarta` drops a line still being typed.
void LigaDetalhesDoPedido(QObject* dono, const DetalhesDoPedido& detalhes,
                          const std::function<void()>& descarta, bde::DataSource*& fonte, bde::Table*& itens,
                          bde::DataSource*& fonteItens, bde::Table*& parcelas,
                          bde::DataSource*& fonteParcelas);

// The frame around the pages: `topo` above them when given, "&Sair" (closing the screen) at the right
// under them, the 15-second timer running `renova`, the first page shown. The grids given scroll sideways,
// so their columns never make the window wider than a 1024-pixel screen. Returns the row of "&Sair".
QHBoxLayout* MontaTelaPedido(vcl::TForm& tela, vcl::TPageControl* paginas, QLayout* topo, QPushButton*& sair,
                             QTimer*& timer, const std::function<void()>& renova,
                             std::initializer_list<vcl::TwwDBGrid*> grades = {});

// The page the user chose: on the list the line being typed is dropped (`descarta`) and the focus goes to
// `incluir`; the order's page opens the order (`abre`); the installments page drops the line and goes to
// `gerarParcelas`. A page after those drops the line and runs `outra`.
void PaginaEscolhida(int pagina, const std::function<void()>& descarta, QWidget* incluir,
                     const std::function<void()>& abre, QWidget* gerarParcelas,
                     const std::function<void()>& outra = {});

// The installments page: their grid on `fonte` (a "." typed is the decimal comma), `meio` under it when
// given, then "Gerar &Parcelas" (runs `gera` and goes to the grid) and "&Grava Parcelas" (runs `grava`).
void PaginaParcelas(QWidget* pagina, bde::DataSource* fonte, vcl::TwwDBGrid*& grade, QPushButton*& gerar,
                    QPushButton*& gravar, const std::function<void()>& gera,
                    const std::function<void()>& grava, const std::function<QWidget*()>& meio = {});

// The timer's refresh: on the list page the orders and their lines, then the registers (with the sets'
// rows when asked); a row being edited here is never posted by it, and a failure waits for the next tick.
void RenovaTelaPedido(bool naLista, bde::Table* pedidos, bde::Table* itens,
                      bool comItensPadronizados = false);

// ---- the header's steps, the lines and the installments

// The keys of the product lookup over the order's lines: F2 drops its list down; while the list is up, the
// arrows move through the lines (the line being typed dropped by `descarta` first); Delete runs `exclui`.
// False for another key, which the screen handles.
bool TeclaDoProdutoNasLinhas(int& key, vcl::TwwDBLookupCombo* produto, bde::Table& itens,
                             const std::function<void()>& descarta, const std::function<void()>& exclui);

// The customer typed into the order: the walk-in customer "999999" shows the name typed; another must be
// registered (the register check's message, and the focus back in `campo`, otherwise). The order is put
// in edit with `edita`, `copia` takes into it what the screen takes from the customer's row, and the label
// shows the name. Returns the code as typed when a registered customer was taken, for the caller's debt
// check; empty otherwise.
QString LeClienteDoPedido(bde::Table& pedido, QWidget* campo, QLabel* rotulo,
                          const std::function<void()>& edita,
                          const std::function<void(bde::Table& clientes)>& copia);

// The seller typed into the order: its name in the label and true; the focus back in the lookup when it is
// not registered.
bool LeVendedorDoPedido(bde::Table& pedido, vcl::TwwDBLookupCombo* lookup, QLabel* rotulo);

// The payment form typed into the order, checked against its register (the focus back in the lookup and
// false when refused); `conferida` runs then, and the form's name goes into the label (cleared first with
// `limpa`). A database failure shows and gives false.
bool LeFormaDoPedido(bde::Table& pedido, vcl::TwwDBLookupCombo* lookup, QLabel* rotulo, bool limpa,
                     const std::function<void()>& conferida = {});

// Stores the line being typed, committed at once. A line its computation refused (`recusada`, then reset)
// is dropped with the reason; another failure shows. False when nothing was stored.
bool GravaLinhaDoPedido(bde::Table& itens, bool& recusada);

// The deletion of the order a screen stands on: the line being typed dropped (`descarta`), `exclui`
// deleting the order with its lines and installments while the lines' grid is held still, then the lines
// and installments read again and `depois`. A database failure shows.
void ExcluiPedidoDaTela(bde::Table& itens, bde::Table& parcelas, const std::function<void()>& descarta,
                        const std::function<void()>& exclui, const std::function<void()>& depois = {});

// "&Grava Parcelas": a row the grid added and nobody typed in is no installment; the rest must add up to
// the order's total and surcharge (of the load given, for an order of a load). True when they do; else the
// warning "Total das Parcelas não confere com Total do Pedido...", `naoConferem` and the focus in `grade`.
// A database failure shows and gives false.
bool ConfereParcelasDaTela(bde::Table& pedido, bde::Table& parcelas, QWidget* grade,
                           const QVariant& carga = {}, const std::function<void()>& naoConferem = {});

// An amount typed: thousands points dropped, the decimal comma read; no number is 0.
double ValorDigitado(QString texto);

// The customer's state for the IPI rate: its register's, or the order's own for a walk-in customer.
QString UfDoPedido(bde::Table& pedido);

// The database's or the routine's message in an error box.
void MostraErroPedido(const std::exception& e);

// With the switch DebitoCli on, "O Cliente está com o Débito Negativo de R$ ..." for a customer with titles
// overdue; nothing is blocked or written.
void AvisaDebitoDoCliente(const QString& cliente);

// The shared tables an order screen binds, counted in the main form's use counters when it is shown and
// released when it closes.
void AbreTabelasDosPedidos();
void FechaTabelasDosPedidos();

// What an order screen asks of the order it stands on (the main form's order table), and its boxes: a
// warning, and the database's or the routine's message as an error.
class EstadoDoPedido {
protected:
    static bde::Table* pedidos() { return TabelaDosPedidos(); }
    static bool temPedido() { return HaPedido(pedidos()); }
    static bool editando() { return EmEdicao(pedidos()); }
    static void editaPedido() { EditaPedido(pedidos()); }
    static void aviso(const QString& texto);
    static void erro(const std::exception& e) { MostraErroPedido(e); }
    // LOCL_PRECO of the parameters is "Tabela": prices come from the price tables.
    static bool precoDeTabela();
};

} // namespace orders
