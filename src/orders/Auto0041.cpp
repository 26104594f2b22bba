/*
 * Runs the screen for sale orders and service orders: a list page to find or create one and a
 * second page to edit, save and print it. The base form supplies the common controls, and this
 * class adds what is particular to these orders. Both pages share the current record of pedidos(),
 * so creating, opening or filtering first drops a half-typed line and then moves that record.
 * Saving and printing both demand a payment type and rebuild the instalments before the order is
 * posted. m_razaoFoco steers the typing sequence, m_filtroLista holds the list's condition, and
 * ImportacaoSobMedida marks orders made during an import.
 */
#include "Auto0041.h"
#include "AutR0141.h"
#include "ImpressaoPedido.h"

#include "PedidoRotinas.h"
#include "TelaImportarSobMedida.h"
#include "TelaPedido.h"
#include "core/Auto0000.h"
#include "core/Registry.h"
#include "core/Validac.h"
#include "core/VerSenha.h"
#include "core/controls/CoreErrors.h"
#include "finance/Moldura.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/SpinEdit.h"
#include "platform/win/Clock.h"
#include "platform/win/Paths.h"
#include "printers/printfast.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders {

namespace {

// Where the types come from, for a new shop that has none of its own yet.
const QString kInformeTipoPagamento = QStringLiteral(
    "Informe o Tipo de Pagamento!\rOs tipos são cadastrados em Cadastros, Referenciais, Tipos de Pagamento.");

// The date from which a user who is not a supervisor sees the orders.
const QDate kInicioDaLista(2006, 1, 1);

// A read-only text shown modally, as the list shows an order's restriction notes.
void mostraTexto(QWidget* dono, const QString& titulo, const QString& texto) {
    // The window is built afresh for each call, and the call returns when the user closes it.
    auto* tela = new vcl::TForm(dono);
    tela->setObjectName(QStringLiteral("MemoServicos"));
    tela->SetCaption(titulo);
    tela->SetPosition(vcl::poOwnerFormCenter);
    tela->SetBorderStyle(vcl::bsDialog);
    // The restriction notes are lines separated by a carriage return.
    QString linhas = texto;
    // The pair must be replaced before the single carriage return, or each pair would become two
    // line breaks. "A\r\nB\rC" becomes three lines, A, B and C.
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* memo = new QPlainTextEdit(linhas, tela);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    auto* ok = BotaoPedido(tela, "BtnOK", QStringLiteral("OK"));
    // OK is also the cancel button, so Esc closes the window just as a click does.
    tela->SetButtonModalResult(ok, vcl::mrOk);
    tela->SetCancelButton(ok);
    auto* v = new QVBoxLayout(tela);
    v->addWidget(memo);
    v->addWidget(ok, 0, Qt::AlignRight);
    tela->resize(420, 260);
    ok->setFocus();
    // The guarded pointer turns null if the window is destroyed while it is open, for instance
    // along with its owner; the delete then does nothing.
    QPointer<vcl::TForm> guarda(tela);
    tela->ShowModal();
    delete guarda;
}

// What a new order carries besides its code: its kind, not turned into a nota, dated and billed today.
void preencheNovoPedido(bde::Table& novo, const QString& tipo) {
    // Passed to CriaPedido as the step that fills the new record. GERADO starts as "Não", which
    // puts the order under the Pendentes filter and keeps it editable, since abrePedido closes the
    // panel only for "Sim".
    novo.FieldByName(QStringLiteral("TIPO")).SetAsString(tipo);
    novo.FieldByName(QStringLiteral("GERADO")).SetAsString(QStringLiteral("Não"));
    novo.FieldByName(QStringLiteral("DATA")).SetAsDate(win::Clock::today());
    novo.FieldByName(QStringLiteral("DATA_FATURA")).SetAsDate(win::Clock::today());
}

// Notes how the focus came to each control of the screen: the typing sequence follows Enter and Tab, not a
// click on a button or a grid. The window coming back after a prompt moves nothing of the clerk's.
class RazaoDoFoco : public QObject {
public:
    // Installed on the application because focus events go to the individual controls and not to
    // the screen. The screen owns the filter, so both end together, and razao must point to
    // something that lives as long.
    RazaoDoFoco(QWidget* tela, Qt::FocusReason* razao) : QObject(tela), m_tela(tela), m_razao(razao) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The widget test has to precede the cast, as an application-wide filter also sees objects
        // that are not widgets. isAncestorOf leaves out controls of other windows, so a dialog
        // opened over the screen does not alter the noted reason.
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType() ||
            !m_tela->isAncestorOf(static_cast<QWidget*>(watched)))
            return false;
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(event)->reason();
        // Without this exception, closing a message box would overwrite a Tab with the window's
        // return, and segue would no longer move on. The event itself is passed along untouched.
        if (razao != Qt::ActiveWindowFocusReason) *m_razao = razao;
        return false;
    }

private:
    QWidget* m_tela;
    Qt::FocusReason* m_razao;
};

} // namespace

// The base receives a description of this screen: how the lines are linked to the order (PEDIDO to
// CODIGO) and which shared tables are concerned. The body then makes the controls above the pages,
// the pages themselves, and at the end the layout that holds them.
TPedd_OS::TPedd_OS(QWidget* owner)
    : TFormPedido(owner,
                  {.classe = "TPedd_OS",
                   .titulo = QStringLiteral("Pedidos e Ordem de Serviço"),
                   // A line still being typed is dropped before the lines of another order (or the
                   // same one re-read) are shown: only leaving "Desconto" stores a line.
                   .detalhes = {QStringLiteral("PEDIDO;SEQ;COD_PRODUTO"),
                                {},
                                QStringLiteral("Pedido"),
                                QStringLiteral("CODIGO"),
                                true},
                   .tabelas = {&Inicial::wwtbl_parametros, &Inicial::wwtbl_mestre, &Inicial::TPagto,
                               &Inicial::wwTbl_grpprods, &Inicial::tbl_prdtrib, &Inicial::wwtbl_padritem,
                               &Inicial::wwtbl_precotbl, &Inicial::T_AjusteSist},
                   .renovaItensPadronizados = true,
                   .limpaNomeDaForma = false,
                   .parcelasDaFatura = true}) {
    new RazaoDoFoco(this, &m_razaoFoco);

    // Above the pages.
    BtnLiberar = BotaoPedido(this, "BtnLiberar", QStringLiteral("Liberar"));
    BtnSobMedida = BotaoPedido(this, "BtnSobMedida", QStringLiteral("Sob Medida"));
    PanelNumero = new QFrame(this);
    PanelNumero->setObjectName(QStringLiteral("PanelNumero"));
    Edit_Pedido = new QLineEdit(PanelNumero);
    Edit_Pedido->setObjectName(QStringLiteral("Edit_Pedido"));
    // Six characters is the length of an order code; Edit_PedidoExit fills a shorter one up to
    // that length.
    Edit_Pedido->setMaxLength(6);
    // The field starts disabled inside a hidden panel, and Edit_PedidoExit disables it again after
    // each use, so it has to be enabled explicitly before a number can be typed.
    Edit_Pedido->setEnabled(false);
    (new QHBoxLayout(PanelNumero))->addWidget(Edit_Pedido);
    PanelNumero->hide();
    connect(BtnLiberar, &QPushButton::clicked, this, &TPedd_OS::BtnLiberarClick);
    connect(BtnSobMedida, &QPushButton::clicked, this, &TPedd_OS::BtnSobMedidaClick);
    OnExit(Edit_Pedido, [this] { Edit_PedidoExit(); });

    criaPaginas();

    auto* topo = new QHBoxLayout;
    topo->addWidget(BtnLiberar);
    topo->addWidget(BtnSobMedida);
    topo->addWidget(PanelNumero);
    topo->addStretch();
    QHBoxLayout* baixo = montaTela(topo, {});
    Bbtn_ajuda =
        BotaoPedido(this, "Bbtn_ajuda", QStringLiteral("Aj&uda"), QStringLiteral("Auxílio ao Usuário"));
    baixo->insertWidget(1, Bbtn_ajuda);
}

TPedd_OS::~TPedd_OS() = default;

// Builds the list page: the choice of kind, the search controls, the grid and the filter buttons.
// The kind chosen here is read by Bbtn_incluirClick when an order is created.
void TPedd_OS::iniciaAcesso(QWidget* pagina) {
    Processo = new QGroupBox(QStringLiteral("&Processo"), pagina);
    Processo->setObjectName(QStringLiteral("Processo"));
    ProcessoPedido = new QRadioButton(QStringLiteral("Pedido"), Processo);
    ProcessoPedido->setObjectName(QStringLiteral("ProcessoPedido"));
    ProcessoOS = new QRadioButton(QStringLiteral("Ordem de Serviço"), Processo);
    ProcessoOS->setObjectName(QStringLiteral("ProcessoOS"));
    ProcessoPedido->setChecked(true);
    auto* hp = new QHBoxLayout(Processo);
    hp->addWidget(ProcessoPedido);
    hp->addWidget(ProcessoOS);
    // Choosing a kind moves on to the include button, so Enter or Space can create the order. The
    // button is made a few lines below; the callback reads the member when clicked, by which time
    // it exists.
    for (QRadioButton* r : {ProcessoPedido, ProcessoOS})
        connect(r, &QRadioButton::clicked, this, [this] { Bbtn_incluir->setFocus(); });
    Bbtn_incluir = BotaoPedido(pagina, "Bbtn_incluir", QStringLiteral("&Incluir"),
                               QStringLiteral("Inclui Novo Pedido / Ordem de Serviço"));
    connect(Bbtn_incluir, &QPushButton::clicked, this, &TPedd_OS::Bbtn_incluirClick);

    // Has to come before the layout below, where the labels for order and search take wwKeyCombo1
    // and wwIncrS1 as their partners.
    finance::montaBusca(pagina, wwsrc_pedd, wwKeyCombo1, wwIncrS1);

    criaLista(pagina,
              {
                  {QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
                  {QStringLiteral("DATA"), QStringLiteral("Data"), 12},
                  {QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 8},
                  {QStringLiteral("NOM_CLI"), QStringLiteral("Nome Cliente"), 26},
                  {QStringLiteral("VLR_TOTAL"), QStringLiteral("Total"), 12, QStringLiteral("##,###,##0.00")},
                  {QStringLiteral("NewCidadeCli"), QStringLiteral("Cidade"), 15},
                  {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), 10},
                  {QStringLiteral("FORM_PAGTO"), QStringLiteral("Form.Pagto."), 12},
                  {QStringLiteral("GERADO"), QStringLiteral("Gerado"), 8},
                  {QStringLiteral("IMPRESSO"), QStringLiteral("Impresso"), 10},
              });
    wwDBGrid1->SetFixedCols(2);
    // Restricted orders not yet turned into a nota show in red; printed ones in teal, whatever else.
    wwDBGrid1->OnCalcRowColors = [this](const bde::RowView& linha, QColor& fundo, QColor& texto) {
        // Painting can happen while the table is closed, as between Close and Open in FiltraLista,
        // and then the row keeps its usual colours.
        bde::Table* t = pedidos();
        if (!t || !t->Active()) return;
        // The values are taken from the row being painted and not from the current record, so
        // colouring the list does not move the cursor that the rest of the screen works on.
        auto valor = [&](const char* nome) {
            return t->FieldByName(QLatin1String(nome)).DisplayTextIn(linha);
        };
        if (valor("CEP") == QLatin1String("True") && valor("GERADO") != QLatin1String("Sim")) {
            fundo = Qt::red;
            texto = Qt::white;
        }
        if (valor("IMPRESSO") == QLatin1String("Sim")) {
            fundo = QColor(0, 128, 128);
            texto = Qt::white;
        }
    };

    BtnImportados = BotaoPedido(pagina, "BtnImportados", QStringLiteral("Importados"));
    BtnPendentes = BotaoPedido(pagina, "BtnPendentes", QStringLiteral("Pendentes"));
    BtnTodos = BotaoPedido(pagina, "BtnTodos", QStringLiteral("Todos"));
    connect(BtnImportados, &QPushButton::clicked, this,
            [this] { FiltraLista(QStringLiteral("Gerado= \"Sim\"")); });
    connect(BtnPendentes, &QPushButton::clicked, this,
            [this] { FiltraLista(QStringLiteral("Gerado<>\"Sim\"")); });
    connect(BtnTodos, &QPushButton::clicked, this, [this] { FiltraLista(QString()); });

    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(Processo);
    linha1->addWidget(Bbtn_incluir, 0, Qt::AlignBottom);
    linha1->addSpacing(16);
    linha1->addWidget(RotuloPedido(QStringLiteral("&Ordem"), pagina, wwKeyCombo1));
    linha1->addWidget(wwKeyCombo1, 1);
    linha1->addWidget(RotuloPedido(QStringLiteral("&Consulta"), pagina, wwIncrS1));
    linha1->addWidget(wwIncrS1, 2);
    auto* filtros = new QHBoxLayout;
    filtros->addStretch();
    for (QPushButton* b : {BtnImportados, BtnPendentes, BtnTodos})
        filtros->addWidget(b);
    montaLista(pagina, linha1)->addLayout(filtros);
    ordemDeTab({Bbtn_incluir, wwDBGrid1, wwKeyCombo1, wwIncrS1});
}

// Builds the editing page. criaPainel must run first, since it provides the Panel_dados that
// receives the controls, and ligaCabecalhoDaTela last, since it connects handlers to controls made
// on the way.
void TPedd_OS::iniciaManutencao(QWidget* pagina) {
    criaPainel(pagina);
    QWidget* p = Panel_dados;

    DBEdit_codigo = CampoPedido(p, "DBEdit_codigo", wwsrc_pedd, "CODIGO", 7);
    // The code is assigned when the order is created and links its lines and instalments, so it
    // can be neither typed over nor reached with Tab.
    DBEdit_codigo->SetReadOnly(true);
    DBEdit_codigo->setFocusPolicy(Qt::NoFocus);
    DBEdit_fatura = CampoPedido(p, "DBEdit_fatura", wwsrc_pedd, "DATA_FATURA", 10);
    criaCabecalho(p);
    wwDBLCD_tipopagto = criaTipoDePagamento(p, "wwDBLCD_tipopagto", 22, QStringLiteral("TIPO_PAGAMENTO"));
    SpinPadronizados->setToolTip(QStringLiteral("Informe a Quantidade de Padronizados"));
    wwDBLCD_padronizados->hide();
    BtnImportaProdutos->hide();
    OnExit(wwDBLCD_padronizados, [this] { segue(Edit_Produto); });

    QGridLayout* cab = montaCabecalho(
        p, RotuloPedido(QStringLiteral("Pedido Nº"), p),
        FilaPedido({DBEdit_codigo, RotuloPedido(QStringLiteral("Data Pedido"), p, DBEdit_data), DBEdit_data,
                    RotuloPedido(QStringLiteral("Data Fatura"), p, DBEdit_fatura), DBEdit_fatura}));
    cab->addWidget(RotuloPedido(QStringLiteral("Tipo Pagto"), p, wwDBLCD_tipopagto), 2, 0);
    cab->addLayout(FilaPedido({wwDBLCD_tipopagto}), 2, 1);

    iniciaItens(Panel_dados);

    // Outside the panel.
    QHBoxLayout* botoes = criaBotoes(pagina, QStringLiteral("Exclui o Pedido / Ordem de Serviço"));
    // This second quote button stands outside Panel_dados on purpose: abrePedido disables that
    // panel for an order with GERADO "Sim", and a quote can still be printed from here.
    BtnOrcamento2 = BotaoPedido(pagina, "BtnOrcamento2", QStringLiteral("&Orçamento"));
    BtnOrcamento2->hide();
    DBEdit_gerado = CampoPedido(pagina, "DBEdit_gerado", wwsrc_pedd, "GERADO", 4);
    DBEdit_impresso = CampoPedido(pagina, "DBEdit_impresso", wwsrc_pedd, "IMPRESSO", 4);
    connect(BtnOrcamento2, &QPushButton::clicked, this, &TPedd_OS::BtnOrcamentoClick);
    botoes->addWidget(BtnOrcamento2);
    botoes->addStretch();
    botoes->addWidget(RotuloPedido(QStringLiteral("Importado:"), pagina, DBEdit_gerado));
    botoes->addWidget(DBEdit_gerado);
    botoes->addWidget(RotuloPedido(QStringLiteral("Impresso:"), pagina, DBEdit_impresso));
    botoes->addWidget(DBEdit_impresso);
    MontaManutencao(pagina, Panel_dados, botoes);

    ligaCabecalhoDaTela();
}

void TPedd_OS::ligaCabecalhoDaTela() {
    // Dates: Enter goes to the customer; entering the order date fills an empty one with today.
    for (vcl::TDBEdit* d : {DBEdit_data, DBEdit_fatura})
        OnKeyDown(d, [this](int& key, Qt::KeyboardModifiers) {
            // Both the main and the keypad Enter count. Setting key to 0 marks the key as handled,
            // so nothing else acts on it after the focus has moved.
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
            key = 0;
            cliente->setFocus();
        });
    for (vcl::TDBEdit* d : {DBEdit_data, DBEdit_fatura})
        OnEnter(d, [this] {
            // Entering either date field looks at DATA alone; an empty DATA_FATURA is left empty.
            // The record is put in edit state before the date is assigned, as a field cannot be
            // changed while browsing.
            bde::Table* t = pedidos();
            if (!t || t->IsEmpty() || !t->FieldByName(QStringLiteral("DATA")).IsNull()) return;
            editaPedido();
            t->FieldByName(QStringLiteral("DATA")).SetAsDate(win::Clock::today());
        });
    ligaCabecalho({wwDBLCD_tipopagto});
    // Leaving the payment type by keyboard goes to the print button and skips the set count and
    // product fields that follow in the Tab order.
    OnExit(wwDBLCD_tipopagto, [this] { segue(BtnPedido); });
    OnEnter(DBEdit_descperc, [this] { editaPedido(); });
    OnExit(DBEdit_servico, [this] { DBEdit_servicoExit(); });
    OnKeyDown(DBEdit_cartao, [](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F1) return;
        key = 0;
        vcl::MessageDlg(QStringLiteral("Cartão Fidelidade Inválido!"), vcl::mtWarning, vcl::mbOK);
    });
    SetDecimalComma(DBEdit_servico, true);
    connect(BtnPedido, &QPushButton::clicked, this, &TPedd_OS::BtnPedidoClick);
    connect(BtnOrcamento, &QPushButton::clicked, this, &TPedd_OS::BtnOrcamentoClick);
    // The text is read at the click, so the same button serves whichever order is current.
    connect(BtnSolicitado, &QPushButton::clicked, this, [this] {
        mostraTexto(this, QStringLiteral("Serviços Solicitados"),
                    pedidos()->FieldByName(QStringLiteral("SERV_SOL")).AsString());
    });
    connect(BtnExecutado, &QPushButton::clicked, this, [this] {
        mostraTexto(this, QStringLiteral("Serviços Executados"),
                    pedidos()->FieldByName(QStringLiteral("SERV_EXE")).AsString());
    });

    // Tab order of the header: dates, customer, seller, payment form and type, the set count, the
    // product group, the discount and surcharge, the printouts.
    const QList<QWidget*> ordem = {DBEdit_data,        DBEdit_fatura,     cliente,          wwDBLCD_vendedor,
                                   wwDBLCD_formapagto, wwDBLCD_tipopagto, SpinPadronizados, Edit_Produto,
                                   DBCombo_local,      Edit_Quantidade,   Edit_Valor,       Edit_Desconto,
                                   wwDBGrid_itens,     DBEdit_descperc,   DBEdit_descvlr,   DBEdit_acreperc,
                                   DBEdit_acrevlr,     BtnPedido,         BtnOrcamento};
    ordemDeTab(ordem);
}

// The next control of the typing sequence when the field was left with Enter or Tab. A click (into another
// field, on a button or a grid), a shortcut, and the screen's own moves of the focus (to another page, to
// the field a step asks for) keep the focus where they put it: what the clerk types after clicking a field
// goes into that field.
void TPedd_OS::segue(QWidget* alvo) {
    // With no focused control the move is made. Otherwise the focus must be on the editing page
    // and have come by Tab or Backtab: after Tab from the payment type the focus goes on to
    // BtnPedido, while after a click on Edit_Valor it stays in Edit_Valor.
    QWidget* agora = QApplication::focusWidget();
    if (agora && agora != alvo) {
        const bool teclado = m_razaoFoco == Qt::TabFocusReason || m_razaoFoco == Qt::BacktabFocusReason;
        if (!PageControl1->Pages(1)->isAncestorOf(agora) || !teclado) return;
    }
    alvo->setFocus();
}

bool TPedd_OS::erro(const std::exception& e) {
    MostraErroPedido(e);
    return false;
}

QString TPedd_OS::filtroDeData() const {
    // An empty result means no restriction, for supervisors and for a clock set before the start
    // date. The literal in the filter repeats kInicioDaLista, so the two must be changed together.
    if (win::Clock::today() < kInicioDaLista || UsuarioSupervisor()) return {};
    return QStringLiteral("DATA>='01/01/2006'");
}

// The list filter of the buttons goes with the date filter: the buttons never show the older orders to a
// user who is not a supervisor.
void TPedd_OS::aplicaFiltros() {
    // Joins the conditions that are not empty, each in parentheses so that an "or" inside one
    // cannot spill into the other. With the date filter and "Pendentes" the text is
    // (DATA>='01/01/2006') and (Gerado<>"Sim"). With neither, filtering is switched off. The
    // callers close the table first and open it afterwards.
    bde::Table* t = pedidos();
    QStringList partes;
    for (const QString& f : {filtroDeData(), m_filtroLista})
        if (!f.isEmpty()) partes << QLatin1Char('(') + f + QLatin1Char(')');
    t->SetFilter(partes.join(QStringLiteral(" and ")));
    t->SetFiltered(!partes.isEmpty());
}

void TPedd_OS::FormCreate() {
    ImportacaoSobMedida = false;
    // The import is offered only where this marker file exists; its content is not read here.
    BtnSobMedida->setVisible(QFile::exists(win::mapPath(QStringLiteral("c:\\Sistema\\SobMedida.txt"))));
    bde::Table* t = pedidos();
    if (!t) return;
    try {
        // The filter is set while the table is closed, so the first opening already respects it.
        // The orders open before their lines and instalments, which depend on the current order.
        t->Close();
        m_filtroLista.clear();
        aplicaFiltros();
        t->Open();
        tbl_item->Open();
        tbl_parcelas->Open();
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
    PageControl1->SetActivePage(0);
}

// On the last order before the list is bound: the list then reads the rows before it, never the orders the
// date filter hides at the start of the code order.
void TPedd_OS::preparaTela(core::TT_Inicial& f, bde::Table& t) {
    FormatosDosPedidos(t, true);
    t.FieldByName(QStringLiteral("DATA_FATURA")).EditMask = QStringLiteral("99/99/9999");
    t.Last();
    wwDBLCD_tipopagto->SetLookupTable(f.TPagto);
}

void TPedd_OS::FormShow() {
    TFormPedido::FormShow();
    // Decided at each showing and not in the constructor, so it follows the user who is logged in
    // at that moment.
    BtnLiberar->setVisible(UsuarioSupervisor());
}

// Creates the order at once, before anything is typed, so that lines and instalments have a code
// to belong to. On failure the message is shown and the screen stays on the list.
void TPedd_OS::Bbtn_incluirClick() {
    DBRadio_preco->setEnabled(false);
    SpinPadronizados->SetValue(1);
    bde::Table* t = pedidos();
    const QString tipo =
        ProcessoPedido->isChecked() ? QStringLiteral("Pedido") : QStringLiteral("Ordem de Serviço");
    try {
        // The pending line belongs to the order still current, so it must go before the new order
        // takes its place.
        descartaLinhaPendente();
        // An empty index name selects the primary index. It is set only when another order of the
        // list was chosen.
        if (!t->IndexName().isEmpty() || !t->IndexFieldNames().isEmpty()) t->SetIndexName(QString());
        // An empty code leaves the choice of the code to CriaPedido. The kind was read from the
        // radio buttons beforehand and reaches the record through the callback.
        CriaPedido(*t, {}, [&tipo](bde::Table& novo) { preencheNovoPedido(novo, tipo); });
        t->Edit();
    } catch (const std::exception& e) {
        erro(e);
        return;
    }
    vaiPara(1);
    criado();
    DBEdit_fatura->setFocus();
}

// A new order: its kind's controls, the header open, the printouts offered.
void TPedd_OS::criado() {
    // Called with the new order already current, because controlesDoTipo reads its TIPO. Passing
    // true locks delete, navigator and exit until the order is saved, when depoisDeGravar unlocks
    // them. The name labels are emptied, as they still show the previous order's names.
    m_criouPedido = true;
    controlesDoTipo(true);
    Panel_dados->setEnabled(true);
    BtnPedido->show();
    BtnOrcamento->show();
    BtnOrcamento2->hide();
    for (QLabel* l : {lbl_cliente, lbl_vendedor, lbl_forma})
        l->clear();
}

void TPedd_OS::Edit_PedidoExit() {
    bde::Table* t = pedidos();
    const QString texto = Edit_Pedido->text().trimmed();
    // Lowered first and raised only after a creation that succeeded, so an existing code or an
    // error leaves it false for whoever reads it.
    PedidoCriadoNoCampo = false;
    // An order made by the made-to-measure import carries the time it was made and is not printed yet.
    const bool importada = ImportacaoSobMedida;
    auto preenche = [importada](bde::Table& novo) {
        preencheNovoPedido(novo, QStringLiteral("Pedido"));
        if (!importada) return;
        novo.FieldByName(QStringLiteral("TELEFONE")).SetAsString(core::HoraAtual());
        novo.FieldByName(QStringLiteral("IMPRESSO")).SetAsString(QStringLiteral("Não"));
    };
    try {
        descartaLinhaPendente();
        bool existia = false;
        if (!texto.isEmpty()) {
            // A typed number is filled with zeros on the left and, from 2006 on, its first
            // character becomes a P: "123" gives "000123" and then "P00123". Before that date the
            // zeros stay.
            QString codigo = texto.rightJustified(6, QLatin1Char('0'));
            if (win::Clock::today() >= kInicioDaLista) codigo[0] = QLatin1Char('P');
            CriaPedido(
                *t, codigo,
                [&preenche](bde::Table& novo) {
                    preenche(novo);
                    novo.FieldByName(QStringLiteral("TELEFONE")).SetAsString(core::HoraAtual());
                    novo.FieldByName(QStringLiteral("IMPRESSO")).SetAsString(QStringLiteral("Não"));
                },
                &existia);
            // A code already in use creates nothing: the existing order becomes current and the
            // screen stays on its page.
            if (existia) t->Locate(QStringLiteral("CODIGO"), {codigo});
        } else {
            // With the field empty CriaPedido picks the code, and the field shows it. If that code
            // turns out to be taken, the next number in the parameters is behind the orders, hence
            // the warning.
            Edit_Pedido->setText(CriaPedido(*t, {}, preenche, &existia));
            if (existia) aviso(QStringLiteral("Verifique o Próximo Código dos Pedidos nos Parâmetros!"));
        }
        // Only a new order opens the editing page. The focus goes to the customer, unlike
        // Bbtn_incluirClick, which starts at the billing date.
        if (!existia) {
            vaiPara(1);
            t->Edit();
            criado();
            PedidoCriadoNoCampo = true;
            cliente->setFocus();
        }
    } catch (const std::exception& e) {
        erro(e);
    }
    Edit_Pedido->setEnabled(false);
    for (QLabel* l : {lbl_cliente, lbl_vendedor, lbl_forma})
        l->hide();
}

// A restricted order not yet turned into a nota shows its notes first. They inform and do not
// block: the order opens once the window is closed.
void TPedd_OS::wwDBGrid1DblClick() {
    bde::Table* t = pedidos();
    if (!t->IsEmpty() && t->FieldByName(QStringLiteral("CEP")).AsString() == QLatin1String("True") &&
        t->FieldByName(QStringLiteral("GERADO")).AsString() != QLatin1String("Sim"))
        mostraTexto(this, QStringLiteral("Serviços Solicitados"),
                    t->FieldByName(QStringLiteral("SERV_SOL")).AsString());
    abrePedido();
}

void TPedd_OS::abrePedido() {
    bde::Table* t = pedidos();
    // With nothing to open the user is taken back to the list, with the focus on the button that
    // creates an order.
    if (!t || !t->Active() || t->IsEmpty()) {
        vaiPara(0);
        Bbtn_incluir->setFocus();
        return;
    }
    const bool gerado = t->FieldByName(QStringLiteral("GERADO")).AsString() == QLatin1String("Sim");
    // GERADO "Sim" makes the order read-only: the panel is disabled, the two print buttons give
    // way to BtnOrcamento2, and the focus goes to Bbtn_grava, because the customer field lies in
    // the disabled panel and could not take it.
    Panel_dados->setEnabled(!gerado);
    BtnPedido->setVisible(!gerado);
    BtnOrcamento->setVisible(!gerado);
    BtnOrcamento2->setVisible(gerado);
    controlesDoTipo(false);
    editaPedido();
    vaiPara(1);
    mostraNomes();
    (gerado ? static_cast<QWidget*>(Bbtn_grava) : static_cast<QWidget*>(cliente))->setFocus();
}

// Adapts the controls to the TIPO of the current order, so the order must be current before the
// call. The service controls work for a service order and are disabled for a "Pedido". The
// parameter tells a new order, which must be saved before it can be deleted or left, from an
// existing one.
void TPedd_OS::controlesDoTipo(bool novo) {
    const bool pedido = pedidos()->FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("Pedido");
    if (pedido) {
        wwDBLCD_padronizados->setEnabled(true);
        BtnImportaProdutos->setEnabled(true);
    }
    for (QWidget* w : {static_cast<QWidget*>(BtnSolicitado), static_cast<QWidget*>(BtnExecutado),
                       static_cast<QWidget*>(DBEdit_servico)})
        w->setEnabled(!pedido);
    wwDBGrid_itens->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(Bbtn_exclui), static_cast<QWidget*>(navegador),
                       static_cast<QWidget*>(Bbtn_sair)})
        w->setEnabled(!novo);
}

void TPedd_OS::mostraNomes() {
    bde::Table* t = pedidos();
    core::TT_Inicial& f = *core::T_Inicial;
    // Three outcomes: an empty code empties the label, a code found shows its name, and a code not
    // found shows an empty label. Locate moves the cursor of the shared register, so after the
    // call it stands on that record.
    auto mostra = [](QLabel* l, bde::Table* cadastro, const QString& codigo) {
        l->clear();
        if (codigo.isEmpty()) return;
        if (cadastro && cadastro->Active() && cadastro->Locate(QStringLiteral("CODIGO"), {codigo}))
            l->setText(cadastro->FieldByName(QStringLiteral("NOME")).AsString());
        l->show();
    };
    try {
        mostra(lbl_vendedor, f.wwTbl_vendedor, t->FieldByName(QStringLiteral("VENDEDOR")).AsString());
        mostra(lbl_forma, f.wwtbl_Fpagto, t->FieldByName(QStringLiteral("FORM_PAGTO")).AsString());
        const QString codigo = t->FieldByName(QStringLiteral("CLIENTE")).AsString();
        // The customer's name comes from the order, where copiaCliente stored it, and not from the
        // register, so a later change of name does not alter what an old order shows.
        lbl_cliente->setText(t->FieldByName(QStringLiteral("NOM_CLI")).AsString());
        lbl_cliente->setVisible(!codigo.isEmpty());
        if (!codigo.isEmpty() && f.wwtbl_clientes->Active()) {
            // A range left by an earlier search could hide this customer from Locate, so it is
            // lifted first. The register then stands on the order's customer.
            f.wwtbl_clientes->CancelRange();
            f.wwtbl_clientes->Locate(QStringLiteral("CODIGO"), {codigo});
        }
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

void TPedd_OS::FiltraLista(const QString& filtro) {
    bde::Table* t = pedidos();
    try {
        descartaLinhaPendente();
        // Must be stored before aplicaFiltros, which reads it. The filter stays in force until
        // another button replaces it or FormCreate clears it.
        m_filtroLista = filtro;
        t->Close();
        aplicaFiltros();
        t->Open();
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

// The navigator has already changed the current order; what depends on its kind and codes is
// brought up to date here.
void TPedd_OS::navegadorClick() {
    controlesDoTipo(false);
    mostraNomes();
}

// Copies onto the order what it keeps of the customer on whom clientes stands. The order must
// already be in edit state.
void TPedd_OS::copiaCliente(bde::Table& t, bde::Table& clientes) {
    auto dado = [&clientes](const char* campo) {
        return clientes.FieldByName(QLatin1String(campo)).AsString();
    };
    bde::Field& preco = t.FieldByName(QStringLiteral("PRECO"));
    // Price column 1 is the default; AVALISTA replaces it only when it holds exactly 1, 2 or 3. An
    // AVALISTA of "2" gives 2, while "5" or an empty one leaves 1. For customer 001840 the column
    // is then cleared, whatever was chosen.
    preco.SetAsInteger(1);
    const QString coluna = dado("AVALISTA");
    if (coluna == QLatin1String("1") || coluna == QLatin1String("2") || coluna == QLatin1String("3"))
        preco.SetAsString(coluna);
    if (t.FieldByName(QStringLiteral("CLIENTE")).AsString() == QLatin1String("001840")) preco.Clear();
    t.FieldByName(QStringLiteral("NOM_CLI")).SetAsString(dado("NOME"));
    // Filled only while empty, so a value already on the order survives a change of customer.
    if (t.FieldByName(QStringLiteral("CGC")).AsString().isEmpty())
        t.FieldByName(QStringLiteral("CGC")).SetAsString(dado("COBR_ENDER"));
    const QString cpf = dado("CPF");
    // A leading blank counts as no CPF. IE then receives "#", and the warning appears only if CGC
    // is blank as well: a customer with a CGC and no CPF gets the "#" without a message.
    if (!cpf.isEmpty() && cpf.at(0) != QLatin1Char(' ')) {
        t.FieldByName(QStringLiteral("IE")).SetAsString(cpf);
    } else {
        t.FieldByName(QStringLiteral("IE")).SetAsString(QStringLiteral("#"));
        const QString cgc = dado("CGC");
        if (cgc.isEmpty() || cgc.at(0) == QLatin1Char(' '))
            vcl::MessageDlg(QStringLiteral("ATENÇÃO: Cliente Sem CPF/CNPJ!"), vcl::mtInformation, vcl::mbOK);
    }
}

// With DebitoCli on, the customer's debts and marks pass only by a supervisor's release.
void TPedd_OS::clienteAceito(const QString&) {
    // A settings table that is missing, closed or empty counts as DebitoCli off, and the customer
    // is accepted without the check.
    bde::Table* ajustes = core::T_Inicial->T_AjusteSist;
    if (ajustes && ajustes->Active() && !ajustes->IsEmpty() &&
        ajustes->FieldByName(QStringLiteral("DebitoCli")).AsBoolean())
        VerificaCliente();
}

void TPedd_OS::BtnF2Click() {
    AbreConsultaClientes(true);
}

void TPedd_OS::vendedorAceito() {
    // From the seller the keyboard goes straight to the product, passing over the payment form and
    // type; gravaPedido asks for the type if it is still missing.
    segue(Edit_Produto);
}

void TPedd_OS::DBEdit_servicoExit() {
    // The total is worked out before the focus moves to the save button, so it takes in the
    // service value just typed.
    totaliza();
    segue(Bbtn_grava);
}

// Returning false stops the save with the order still open for editing. The payment type is
// demanded only while GERADO is not "Sim", since in a generated order the field sits in the
// disabled panel and could not be filled.
bool TPedd_OS::gravaPedido() {
    bde::Table* t = pedidos();
    const bool gerado = t->FieldByName(QStringLiteral("GERADO")).AsString() == QLatin1String("Sim");
    if (t->FieldByName(QStringLiteral("TIPO_PAGAMENTO")).AsString().trimmed().isEmpty() && !gerado) {
        aviso(kInformeTipoPagamento);
        wwDBLCD_tipopagto->setFocus();
        return false;
    }
    DBRadio_preco->setEnabled(false);
    // The instalments follow the payment form. Without one the order is given an empty list. The
    // refresh then makes the screen's table show what was just written.
    if (!t->FieldByName(QStringLiteral("FORM_PAGTO")).AsString().isEmpty())
        GeraParcelas();
    else
        GravaParcelasPedido(t->FieldByName(QStringLiteral("CODIGO")).AsString(), {});
    tbl_parcelas->Refresh();
    editaPedido();
    // A release from another workstation holds until the order is saved again.
    if (!gerado) t->FieldByName(QStringLiteral("TPAGTO")).Clear();
    if (UsuarioSupervisor() && t->FieldByName(QStringLiteral("CEP")).AsString() == QLatin1String("Sim") &&
        vcl::MessageDlg(QStringLiteral("Pedido com Restrições. Deseja Liberar ?"), vcl::mtConfirmation,
                        vcl::mbYesNo) == vcl::mrYes)
        t->FieldByName(QStringLiteral("CEP")).Clear();
    // Post is valid only in edit or insert state, so it is guarded by the state of the record.
    if (editando()) t->Post();
    return true;
}

// As for an existing "Pedido", whatever the kind.
void TPedd_OS::depoisDeGravar() {
    wwDBLCD_padronizados->setEnabled(true);
    BtnImportaProdutos->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(BtnSolicitado), static_cast<QWidget*>(BtnExecutado),
                       static_cast<QWidget*>(DBEdit_servico)})
        w->setEnabled(false);
    // Lifts the lock that controlesDoTipo(true) put on a new order: now that it is stored, it can
    // be deleted or left, and the navigator may move on.
    for (QWidget* w : {static_cast<QWidget*>(Bbtn_exclui), static_cast<QWidget*>(navegador),
                       static_cast<QWidget*>(Bbtn_sair), static_cast<QWidget*>(wwDBGrid_itens)})
        w->setEnabled(true);
}

// The password of the user "GERAL" guards the deletion where the shop has that user.
bool TPedd_OS::confirmaExclusao() {
    // The order of the tests matters: where the user does not exist, no password is asked and the
    // deletion goes ahead.
    if (!core::UsuarioCadastrado(QStringLiteral("GERAL")) ||
        core::PedeSenhaDoUsuario(this, QStringLiteral("GERAL")))
        return true;
    aviso(QStringLiteral("Senha Inválida! Exclusão Negada!"));
    return false;
}

void TPedd_OS::BtnPedidoClick() {
    ImprimePedido(false);
}

// Serves both quote buttons, the one in the panel and BtnOrcamento2 outside it.
void TPedd_OS::BtnOrcamentoClick() {
    ImprimePedido(true);
}

// Prints the current order as an order or as a quote. Steps that can refuse come first, so a
// missing payment type, a failed write of the instalments or a blocked customer ends the call
// before IMPRESSO is touched.
void TPedd_OS::ImprimePedido(bool orcamento) {
    bde::Table* t = pedidos();
    if (!t || !t->Active() || t->IsEmpty()) return;
    descartaLinhaPendente();
    // The same condition as in gravaPedido, repeated because printing also posts the order and can
    // be asked for without saving.
    if (t->FieldByName(QStringLiteral("TIPO_PAGAMENTO")).AsString().trimmed().isEmpty() &&
        t->FieldByName(QStringLiteral("GERADO")).AsString() != QLatin1String("Sim")) {
        aviso(kInformeTipoPagamento);
        wwDBLCD_tipopagto->setFocus();
        return;
    }
    try {
        // Brings the instalments into line with the payment form and values now on the screen, as
        // saving does.
        if (!t->FieldByName(QStringLiteral("FORM_PAGTO")).AsString().isEmpty())
            GeraParcelas();
        else
            GravaParcelasPedido(t->FieldByName(QStringLiteral("CODIGO")).AsString(), {});
        tbl_parcelas->Refresh();
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return;
    }
    // ClienteBloqueado is read right after VerificaCliente, so it tells the outcome of this check.
    // An order whose customer is not registered skips it.
    if (clienteCadastrado()) {
        VerificaCliente();
        if (ClienteBloqueado) return;
    }
    try {
        // The order is posted before printing because the printouts are given only its code:
        // TRel_PeddOS runs its own query and would miss unposted changes. Edit then puts the
        // record back in edit state so the clerk can go on.
        editaPedido();
        t->FieldByName(QStringLiteral("IMPRESSO")).SetAsString(QStringLiteral("Sim"));
        t->Post();
        t->Edit();
        const QString codigo = t->FieldByName(QStringLiteral("CODIGO")).AsString();
        // "Gráfico" selects the graphic page; any other choice prints as text. Both printing
        // objects live only for their own block and are gone before the screen, their owner.
        if (ComboImpressao->currentText() == QLatin1String("Gráfico")) {
            TRel_PeddOS relatorio(this, codigo, orcamento);
            relatorio.Executa();
        } else {
            printers::TPrintFast pf(this);
            ImprimePedidoTexto(pf, codigo, orcamento);
        }
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return;
    }
    // After an order the next step is saving; after a quote the focus stays where it was.
    if (!orcamento) Bbtn_grava->setFocus();
}

void TPedd_OS::BtnSobMedidaClick() {
    // Raised while the dialog is open, so that Edit_PedidoExit marks an order created meanwhile as
    // imported, and lowered once the dialog is gone so that orders typed later are not.
    ImportacaoSobMedida = true;
    QPointer<TFImportaSobMedida> dialogo = new TFImportaSobMedida(this);
    dialogo->FormCreate();
    bool importou = false;
    // If the configuration cannot be read the dialog is not shown, and the call ends as a
    // cancelled import.
    if (dialogo->LeConfiguracao()) {
        dialogo->ShowModal();
        // The pointer is tested again because the dialog may have been destroyed while it was
        // open; that also counts as not imported.
        importou = dialogo && dialogo->Importou;
    }
    delete dialogo;
    voltaDoPrompt();
    ImportacaoSobMedida = false;
    ImportacaoCancelada = !importou;
    if (!importou) return;
    bde::Table* t = pedidos();
    try {
        editaPedido();
        // An imported order starts with the fixed customer 099999. clienteExit then handles the
        // code as if it had been typed, and the focus returns to the field so that the clerk can
        // replace it.
        t->FieldByName(QStringLiteral("CLIENTE")).SetAsString(QStringLiteral("099999"));
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return;
    }
    clienteExit();
    cliente->setFocus();
}

} // namespace orders
