#pragma once
// The order screens' one base: the frame and its pages, the order's header in the main form's shared order
// table (customer, seller, payment form, standardised sets), the lines with their computation and the
// stock question, the header's discount and surcharge fields, the planned installments, saving and
// deleting. Each screen gives its own fields and rules as options and overridden steps, so a mend made here
// reaches every order screen.
#include "TelaPedido.h"
#include "platform/vcl/Form.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// Besides what TelaPedido.h declares.
class QFrame;
class QVBoxLayout;
namespace core {
class TT_Inicial;
}
namespace vcl {
struct GridColumn;
class TDBNavigator;
class TDBText;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace orders {

struct ImportacaoPadronizado;

class TFormPedido : public vcl::TForm, protected EstadoDoPedido {
    Q_OBJECT
public:
    ~TFormPedido() override;

    vcl::TPageControl* PageControl1 = nullptr;
    QPushButton* Bbtn_sair = nullptr;

    // "&Acesso".
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QPushButton* Bbtn_incluir = nullptr;
    // The list's order and search, and the number typed for a new order: on the screens that have them.
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    QLineEdit* Edit_codigo = nullptr;

    // "&Manutenção": the header.
    QFrame* Panel_dados = nullptr;
    vcl::TDBEdit* DBEdit_data = nullptr;
    // Where a screen has them: the calendar, the order's load and code, the price panel's values, the
    // emission and nota marks and the quote printout.
    QPushButton* BtnCalendario = nullptr;
    vcl::TDBEdit* DBEdit_carga = nullptr;
    vcl::TDBEdit* DBEdit_codigo = nullptr;
    QLabel* lbl_vlproduto = nullptr;
    QLabel* lbl_vltabela = nullptr;
    vcl::TDBEdit* DBEdit_emitido = nullptr;
    vcl::TDBEdit* DBEdit_gerado = nullptr;
    QPushButton* BtnOrcamento = nullptr;
    vcl::TDBEdit* cliente = nullptr;
    QPushButton* BtnF2 = nullptr;
    QLabel* lbl_cliente = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_vendedor = nullptr;
    QLabel* lbl_vendedor = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_formapagto = nullptr;
    QLabel* lbl_forma = nullptr;
    vcl::TSpinEdit* SpinPadronizados = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_padronizados = nullptr;
    QPushButton* BtnImportaProdutos = nullptr;
    // The lines.
    vcl::TwwDBLookupCombo* Edit_Produto = nullptr;
    QLineEdit* Edit_Quantidade = nullptr;
    QLineEdit* Edit_Valor = nullptr;
    vcl::TwwDBGrid* wwDBGrid_itens = nullptr;
    vcl::TDBText* DBText_total = nullptr;
    // The header's discount and surcharge.
    vcl::TDBEdit* DBEdit_descperc = nullptr;
    vcl::TDBEdit* DBEdit_descvlr = nullptr;
    vcl::TDBEdit* DBEdit_acreperc = nullptr;
    vcl::TDBEdit* DBEdit_acrevlr = nullptr;
    vcl::TDBNavigator* navegador = nullptr;
    QPushButton* Bbtn_grava = nullptr;
    QPushButton* Bbtn_exclui = nullptr;

    // "&Parcelas".
    vcl::TwwDBGrid* wwDBGrid_parcelas = nullptr;
    QPushButton* BtnGeraParcelas = nullptr;
    QPushButton* BtnGravaParcelas = nullptr;

    // The shared order table (the customer lookups write into the order behind it), lines, installments.
    bde::DataSource* wwsrc_pedd = nullptr;
    bde::Table* tbl_item = nullptr;
    bde::DataSource* wwsrc_item = nullptr;
    bde::Table* tbl_parcelas = nullptr;
    bde::DataSource* wwsrc_parcelas = nullptr;
    QTimer* Timer1 = nullptr;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;

    virtual void Bbtn_incluirClick() = 0;
    virtual void wwDBGrid1DblClick();
    void Timer1Timer();
    void clienteExit();
    virtual void AbreConsultaClientes(bool modal);
    void wwDBLCD_vendedorExit();
    bool wwDBLCD_formapagtoExit();
    void BtnImportaProdutosClick();
    void Bbtn_gravaClick();
    void Bbtn_excluiClick();
    void GeraParcelas();
    void BtnGravaParcelasClick();
    void PageControl1Change();
    // The line's product, quantity and value fields entered and left.
    virtual void Edit_ProdutoExit() = 0;
    virtual void Edit_QuantidadeEnter() = 0;
    virtual void Edit_QuantidadeExit() {}
    virtual void Edit_ValorEnter() {}
    virtual void Edit_ValorExit() {}
    // The header's discount and surcharge fields left, on the screens that figure them.
    virtual void DBEdit_descpercExit() {}
    virtual void DBEdit_descvlrExit() {}
    virtual void DBEdit_acrepercExit() {}
    virtual void DBEdit_acrevlrExit() {}

protected:
    using Inicial = core::TT_Inicial;

    // What sets one order screen apart where the steps are the same.
    struct Opcoes {
        const char* classe = "";
        QString titulo;
        DetalhesDoPedido detalhes;
        // The tables of the main form the screen opens besides the shared ones.
        QList<bde::Table * Inicial::*> tabelas;
        // The lookup the customer's F2 opens.
        QString consultaClientes = QStringLiteral("TF_ConsClientes");
        // "&Exclui"'s question; with `listaAposNao` the list comes back also when the answer is No.
        QString perguntaExclusao = QStringLiteral("Confirma exclusão do Pedido/Ordem de Serviço ?");
        bool listaAposNao = true;
        // The timer's refresh reads the standardised sets' rows too.
        bool renovaItensPadronizados = false;
        // The payment form's name is cleared before the new one shows.
        bool limpaNomeDaForma = true;
        // Installments due from the billing date, generated on the order as it is being typed (never stored
        // first); else from today, the order stored first.
        bool parcelasDaFatura = false;
        // Installments of the order's code and load; without a payment form the order has none.
        bool parcelasDaCarga = false;
        // A standardised set stops at the lines per order of the system adjustments.
        bool limiteNosPadronizados = false;
    };

    TFormPedido(QWidget* owner, Opcoes opcoes);

    // ---- building the screen (the screen's constructor calls these in this order)

    // The grid of the orders, double click opening the order.
    void criaLista(QWidget* pagina, std::vector<vcl::GridColumn> colunas);
    // The list page: `topo` over the grid of the orders; the screen may add under it.
    QVBoxLayout* montaLista(QWidget* pagina, QLayout* topo);
    // Tab (and Enter, where a screen follows it) goes through the controls in this order.
    void ordemDeTab(const QList<QWidget*>& ordem);
    // The columns of the orders list of the load screens, "Carga" after "Tipo" with `carga`.
    static std::vector<vcl::GridColumn> ColunasDaLista(bool carga);
    // Customer, seller, payment form and the standardised sets, in the header panel `p`.
    void criaCabecalho(QWidget* p);
    // The header panel of the maintenance page, with the order date's field.
    QFrame* criaPainel(QWidget* pagina);
    // A panel of values shown while the quantity is typed: each caption, then its value's label.
    struct ValorDoPainel {
        QString rotulo;
        const char* nome;
        QLabel** valor;
    };
    static QFrame* PainelDeValores(QWidget* pai, const char* nome,
                                   std::initializer_list<ValorDoPainel> valores, int espaco);
    // The header grid, first in the panel `p`: `rotulo` and `primeira` on its first row, then the controls
    // criaCabecalho made.
    QGridLayout* montaCabecalho(QWidget* p, QLabel* rotulo, QLayout* primeira);
    // The customer's, seller's and payment form's handlers; F2 drops the list of the lookups given.
    void ligaCabecalho(std::initializer_list<vcl::TwwDBLookupCombo*> listas);
    // The order's payment type (its field `campo`), chosen from the types' list.
    vcl::TwwDBLookupCombo* criaTipoDePagamento(QWidget* p, const char* nome, int caracteres,
                                               const QString& campo);
    // The calendar button of the order date: the date chosen goes into the order.
    QPushButton* criaCalendario(QWidget* p, const QString& dica, bool voltaAData);
    // The product lookup with its list's columns.
    void criaProduto(QWidget* g, std::vector<vcl::GridColumn> colunas);
    // The grid of the lines.
    void criaLinhas(QWidget* g, std::vector<vcl::GridColumn> colunas, int altura, bool soLeitura = true);
    // The product group `grupo`: the entry fields under their labels, `aoLado` (under `rotuloAoLado` when
    // given) and a stretch after them, `meio` when given, then the lines; the line's fields get their
    // handlers. Returns the column after the stretch.
    int montaEntrada(QWidget* grupo, std::initializer_list<std::pair<QString, QWidget*>> campos,
                     QWidget* rotuloAoLado, QWidget* aoLado, QLayout* meio = nullptr);
    // "Emitido:" and "Emi. Nota:": the order's one letter, in capitals.
    void criaEmitido(QWidget* pai);
    // The header's discount and surcharge fields, in `pai`; "." typed in them is the decimal comma.
    void criaAjustes(QWidget* pai);
    // The order's total in large type, `escala` times the font.
    void criaTotal(QWidget* pai, double escala);
    // The navigator, "&Grava" and "&Exclui" of the maintenance page, in the row returned.
    QHBoxLayout* criaBotoes(QWidget* pagina, const QString& dicaExclui);
    // The maintenance page: the header panel over the buttons' row.
    static void MontaManutencao(QWidget* pagina, QWidget* dados, QHBoxLayout* botoes);
    // The installments page, `meio` between the grid and the buttons.
    void criaParcelas(QWidget* pagina, const std::function<QWidget*()>& meio = {});
    // The pages' control with "&Acesso", "&Manutenção" and "&Parcelas", each built by its step below; the
    // screen then adds its own pages.
    void criaPaginas();
    // The frame around the pages: `topo` above them, "&Sair" and the timer; `outra` runs when a page after
    // the installments is chosen. Returns the row of "&Sair".
    QHBoxLayout* montaTela(QLayout* topo, std::initializer_list<vcl::TwwDBGrid*> grades,
                           const std::function<void()>& outra = {});

    // ---- the steps each screen may give its own way

    // The pages criaPaginas adds.
    virtual void iniciaAcesso(QWidget* pagina) = 0;
    virtual void iniciaManutencao(QWidget* pagina) = 0;
    virtual void iniciaParcelas(QWidget* pagina) { criaParcelas(pagina); }
    // How the list stands when it is shown: made ready before it is bound, and the screen's own lookups
    // bound.
    virtual void preparaTela(core::TT_Inicial& f, bde::Table& pedidos) = 0;
    // Before the screen lets the shared tables go; `restauraLista` gives the other screens the list back.
    virtual void antesDeFechar() {}
    virtual void restauraLista(bde::Table& pedidos);

    virtual void abrePedido();
    virtual void abreControles() {}
    virtual void habilita(bool novo);
    virtual void mostraNomes() = 0;
    virtual void navegadorClick();
    virtual void limpaEntrada() = 0;

    // What the customer's register gives the order, and what follows a registered customer (by default the
    // debt warning).
    virtual void copiaCliente(bde::Table& pedido, bde::Table& clientes) = 0;
    virtual void clienteAceito(const QString& codigo);
    virtual void vendedorAceito() {}
    virtual void formaAceita() {}

    // The reason a line is refused before it is stored ("Produto não Cadastrado", ...), or empty.
    virtual QString motivoDaLinha(bde::Table& linha) = 0;
    // Stores the line being typed and totals the order; false when nothing was stored.
    virtual bool postaLinha();
    virtual void totaliza() = 0;
    virtual void dadosDoPadronizado(ImportacaoPadronizado& dados) = 0;
    virtual bool podeIncluirDoPadronizado(bde::Table& linhas);

    // Saving: false when the order stays to be mended; `depoisDeGravar` sets the controls of a saved order.
    virtual bool gravaPedido() = 0;
    virtual void depoisDeGravar() { habilita(false); }
    virtual bool confirmaExclusao() { return true; }
    virtual void excluiPedido();
    virtual void depoisDeExcluir() {}

    // ---- shared state

    // A product code as typed: with CODF_PROD "Sequenc", left-padded with "0" to six characters.
    static QString CodigoDoProduto(QString codigo);

    void vaiPara(int pagina);
    bool linhaPendente() const;
    void descartaLinhaPendente();
    QString codigoDoPedido() const;
    // A step on the order the screen stands on: nothing without one; a database failure shows. False when
    // it did not run whole.
    bool noPedido(const std::function<void(bde::Table& pedido)>& passo);

    // The stock question of a line: with `saldo` less than `quantidade`, `pergunta` (Yes/No) asks whether to
    // cancel the item. No keeps the line, and the question comes back only when the product, the place or
    // the quantity changes, or for the next line.
    enum class Estoque { Disponivel, Cancelar, Manter };
    Estoque perguntaEstoque(const QString& produto, double saldo, double quantidade, const QString& pergunta);
    void novaLinhaDeEstoque() {
        m_estoqueMantido.clear();
        m_voltaAQuantidade = false;
    }
    // Once after No: the quantity field gets the focus back and keeps the quantity typed.
    bool voltaAQuantidade() { return std::exchange(m_voltaAQuantidade, false); }

    Opcoes m_opcoes;
    bool m_aberta = false;
    bool m_pelaTela = false;
    bool m_linhaRecusada = false;

private:
    void calculaLinha(bde::Table& linha);

    std::function<void()> m_outraPagina;
    // The product, place and quantity whose shortage the clerk already kept with No.
    QString m_estoqueMantido;
    // The order and customer last checked and accepted as the customer's field was left.
    QString m_clienteConferido;
    bool m_voltaAQuantidade = false;
};

} // namespace orders
