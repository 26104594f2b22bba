/*
 * Runs a two-page window over sales notes: a list with a start panel, and a maintenance page with
 * four lower tabs for header, complementary data, items and billing. The constructor sets up
 * datasets, then controls, then handlers, and last hides what the options exclude. FormCreate
 * opens the screen's own tables, FormShow borrows the main form's shared ones and FormClose gives
 * them back. Opening a document goes through wwDBGrid1DblClick, whether by double click or by the
 * upper tab, and closing passes FormCloseQuery, which protects a nota still being included. The
 * list's filter selects the book shown.
 */
#include "Auto0021.h"

#include "Auto0021Rotinas.h"
#include "core/Auto0000.h"
#include "core/controls/CoreErrors.h"
#include "core/controls/Feedback.h"
#include "counter/Balcao.h"
#include "masterdata/Cadastro.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "reports/SelecaoRelatorio.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace notas {

// A QPointer turns null by itself once the window is destroyed, which closing leads to through
// caFree, so test it before use.
QPointer<TVenda_devol> Venda_devol;

namespace vendadevol {

QString texto(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsString();
}

double numero(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsFloat();
}

// Turns an amount into whole ten-thousandths, so that two values can be compared without binary
// fractions getting in the way: 12.3456 gives 123456 and 0.5 gives 5000.
qint64 emDezMil(double v) {
    return rtl::Round(v * 10000);
}

bool editando(const bde::Table& t) {
    return t.State() == bde::DataSetState::Edit || t.State() == bde::DataSetState::Insert;
}

// Opens the current record for editing only when it is not already being edited or inserted, so an
// insertion under way is kept. The change is left unposted; posting is up to the caller.
void grava(bde::Table& t, const char* campo, const QVariant& valor) {
    if (!editando(t)) t.Edit();
    t.FieldByName(QLatin1String(campo)).SetValue(valor);
}

void abre(bde::Table& t) {
    if (!t.Active()) t.Open();
}

// Accepts a null or closed table and does nothing. A table in edit or insert state is skipped as
// well, so a refresh cannot disturb a record being typed.
void refresca(bde::Table* t) {
    if (t && t->Active() && t->State() == bde::DataSetState::Browse) t->Refresh();
}

// Blank input comes back empty instead of being filled up to six characters, so callers can still
// tell that no code was typed.
QString codigo6(const QString& digitado) {
    const QString c = digitado.trimmed();
    return c.isEmpty() ? c : masterdata::CodigoPreenchido(c, 6);
}

// Needs the main form to exist, since it is dereferenced without a test. The settings table is
// opened on demand and left open; when it has no record the answer is false.
bool versaoTrebuco() {
    bde::Table& a = *core::T_Inicial->T_AjusteSist;
    abre(a);
    return !a.IsEmpty() && texto(a, "Versoes") == QLatin1String("Trebuco");
}

// A scope guard: keep it in a named local variable for as long as the tables are moved about. The
// pointers must be non-null and the tables must outlive it.
SemControles::SemControles(std::initializer_list<bde::Table*> tabelas) : m_tabelas(tabelas) {
    for (bde::Table* t : m_tabelas)
        t->DisableControls();
}

// Undoes the constructor in reverse order, also when an exception leaves the block, so the bound
// controls are not left frozen.
SemControles::~SemControles() {
    for (auto it = m_tabelas.rbegin(); it != m_tabelas.rend(); ++it)
        (*it)->EnableControls();
}

} // namespace vendadevol

using namespace vendadevol;

// The plain screen, with default options. The class name passed on becomes the object name of the
// window.
TVenda_devol::TVenda_devol(QWidget* owner) : TVenda_devol(owner, QStringLiteral("TVenda_devol"), Opcoes{}) {}

TVenda_devol::TVenda_devol(QWidget* owner, const QString& classe, const Opcoes& opcoes)
    : TelaDaNota(owner), m_opcoes(opcoes) {
    // The options are copied into the header and deletion settings before any set-up step runs, so
    // those steps can rely on them.
    m_cabecalho.consultaPorTecla = opcoes.consultasPorTecla;
    m_cabecalho.vendedorDoCliente = opcoes.vendedorDoCliente;
    m_exclusao.estorna = opcoes.estornaNaExclusao;
    m_exclusao.pedidoVolta = opcoes.pedidoVoltaNaExclusao;
    m_exclusao.pedidoSoDaImportacao = opcoes.pedidoSoDaImportacao;
    setObjectName(classe);
    SetCaption(opcoes.titulo);
    SetBorderStyle(vcl::bsSingle);
    SetKeyPreview(true);
    // The order matters: the page builders hand tables and data sources to their controls, the
    // handlers are attached to controls that must exist by then, and aplicaOpcoes dereferences the
    // finished widgets.
    iniciaDados();
    montaTela(false, [this](QWidget* pagina, std::vector<QPushButton*>& botoes) {
        // Created whatever the options say; aplicaOpcoes hides it when receitaECarne is off, so
        // the pointer is valid in both cases.
        BitBtn2 = counter::BotaoDaTela(pagina, "BitBtn2", QStringLiteral("&Carnê"));
        botoes.push_back(BitBtn2);
    });
    SetCancelButton(bbtn_sair);
    iniciaAcesso();
    iniciaInclusao();
    iniciaCabecalho();
    iniciaComplementares();
    iniciaItens();
    iniciaGravacao();
    aplicaOpcoes();
}

namespace {

// A control a screen does not have: hidden with the labels named for it.
void semControle(QWidget* w) {
    w->hide();
    // Labels are matched by buddy among all descendants of the parent, so a caption without a
    // buddy stays visible. Hiding instead of deleting keeps the member pointers and the tab order
    // valid.
    if (QWidget* pai = w->parentWidget())
        for (QLabel* l : pai->findChildren<QLabel*>())
            if (l->buddy() == w) l->hide();
}

} // namespace

// Collects the controls that the options leave out and hides them in one pass. With segundoLivro
// off the book buttons stay hidden later too, because FormActivate requires the same option before
// it shows them.
void TVenda_devol::aplicaOpcoes() {
    const Opcoes& o = m_opcoes;
    std::vector<QWidget*> sem;
    if (!o.segundoLivro) sem.insert(sem.end(), {Tipo, B1, B2, B3, lbl, Ind});
    if (!o.caixaMoeda) sem.push_back(wwDBLookupComboDlg1);
    if (!o.tipoPagamento) sem.insert(sem.end(), {DBEdit18, TipoPagamento});
    if (!o.editaItem) sem.push_back(BBtn_EdReg);
    if (!o.receitaECarne) sem.insert(sem.end(), {BitBtn1, BitBtn2});
    if (!o.impressaoDoPedido) sem.push_back(Button2);
    if (!o.servico) sem.insert(sem.end(), {DBEdit_vlrservico, Button1});
    if (!o.campoDoPedido) sem.push_back(DBEdit17);
    if (!o.observacao3) sem.push_back(DBEdit16);
    for (QWidget* w : sem)
        semControle(w);
    // Replaces the choice montaAcesso made while building the radio group, so the initial process
    // comes from the options.
    RG_Processo->SetItemIndex(o.processoInicial);
    DBEdit_obser->SetMaxLength(o.larguraDasObservacoes);
    DBEdit16->SetMaxLength(o.larguraDasObservacoes);
    // This replaces the whole column list set in montaProdutos: the name leads in place of the
    // code, and the REFERENCIA column is dropped.
    if (o.nomeNaConsultaDoProduto)
        Edit_Produto->SetSelected({QStringLiteral("NOME\t40\tNome"), QStringLiteral("CODIGO\t14\tCódigo"),
                                   QStringLiteral("PRECO_VEND\t10\tPreço"),
                                   QStringLiteral("SALDO_ATU\t10\tSaldo")});
}

TVenda_devol::~TVenda_devol() {
    // The bound controls go before the data sources they are bound to, and no handler of a control runs
    // while they go.
    disconnect(qApp, nullptr, this, nullptr);
    // QObject deletes the remaining children only after this body and takes no account of which
    // control is bound to which source, so the page tree is deleted by hand first.
    delete AbaSuperior;
}

// ---------------------------------------------------------------- datasets

void TVenda_devol::iniciaDados() {
    using counter::TabelaNomeada;
    iniciaTabelas(this, {}, *this);
    Cliente = TabelaNomeada(this, "Cliente", "KALMIRO", "Acadclie.DB");
    Table1 = TabelaNomeada(this, "Table1", "KALMIRO", "Ajustesist.db");
    CFOP = TabelaNomeada(this, "CFOP", "KALMIRO", "Acadcfop.DB");
    // The screen's own cursor over the products: stock postings and searches by code move it, never the
    // main form's list, which other screens show in name order.
    Produtos = TabelaNomeada(this, "Produtos", "KALMIRO", "Acadprod.DB");

    // Has no dataset until FormShow, which points it at the main form's product table and not at
    // the Produtos cursor above.
    wwsrc_produto = new bde::DataSource(this);
    wwsrc_produto->setObjectName(QStringLiteral("wwsrc_produto"));
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

// ---------------------------------------------------------------- layout

QWidget* TVenda_devol::montaAcesso() {
    auto* pagina = new QWidget(this);
    QHBoxLayout* topo = montaLista(pagina, wwsrc_venddevol, false, *this);
    wwIncrS1->setToolTip(QStringLiteral("Digite o Dado a Pesquisar"));

    // The start panel.
    auto* inicio = new QGroupBox(pagina);
    bbtn_incluir = counter::BotaoDaTela(inicio, "bbtn_incluir", QStringLiteral("&Incluir"));
    bbtn_incluir->setToolTip(QStringLiteral("Inclui Nova Nt.Fiscal"));
    RG_Processo = new reports::TRadioGroup(QStringLiteral("&Processo"), inicio);
    RG_Processo->setObjectName(QStringLiteral("RG_Processo"));
    // The positions of these items are the process numbers: the index set below and in
    // aplicaOpcoes refers to them, and the tab order takes Buttons(2) as the last one. Adding or
    // moving an item means changing those places too.
    RG_Processo->SetItems({QStringLiteral("Nota Fiscal"), QStringLiteral("Contra Nota"),
                           QStringLiteral("Importação Pedido/O.S.")});
    RG_Processo->SetItemIndex(NotaFiscal);
    MEdit_dtnota = new vcl::TMaskEdit(inicio);
    MEdit_dtnota->setObjectName(QStringLiteral("MEdit_dtnota"));
    MEdit_dtnota->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    largura(MEdit_dtnota, 10);
    Tipo = linha(inicio, "Tipo", 2);
    Tipo->setMaxLength(1);
    B1 = counter::BotaoDaTela(inicio, "B1", QStringLiteral("&1"));
    B2 = counter::BotaoDaTela(inicio, "B2", QStringLiteral("&2"));
    B3 = counter::BotaoDaTela(inicio, "B3", QStringLiteral("&T"));
    for (QPushButton* b : {B1, B2, B3}) {
        // Without a focus policy a click changes the book while the focus stays where it is, so
        // the field being typed in is not left and its exit handler does not run.
        b->setFocusPolicy(Qt::NoFocus);
        // Room for three average characters plus 16 pixels: with a 6-pixel average the button is
        // 34 wide.
        b->setFixedWidth(b->fontMetrics().averageCharWidth() * 3 + 16);
    }
    lbl = new QLabel(QStringLiteral("Geral"), inicio);
    lbl->setObjectName(QStringLiteral("lbl"));
    MEdit_serie = new vcl::TMaskEdit(inicio);
    MEdit_serie->setObjectName(QStringLiteral("MEdit_serie"));
    MEdit_serie->SetEditMask(QStringLiteral(">aaa"));
    largura(MEdit_serie, 4);
    Edit_nota = linha(inicio, "Edit_nota", 7);
    Edit_nota->setMaxLength(6);
    Edit_nota->setToolTip(QStringLiteral("Informe Nro.da Nota ou Tecle TAB"));
    // The choices of the start panel are unbound, with null for source and field, so typing here
    // does not alter the list's current document.
    Edit_Pedd = escolha(inicio, "Edit_Pedd", nullptr, nullptr, QStringLiteral("Pedidos"), {}, 7);
    Edit_Pedd->SetLookupTable(wwtbl_pedidos);
    Edit_Pedd->SetSelected({QStringLiteral("CODIGO\t7\tPedido"), QStringLiteral("TIPO\t10\tTIPO"),
                            QStringLiteral("DATA\t10\tData"), QStringLiteral("GERADO\t6\tGerado Nota ?"),
                            QStringLiteral("NOM_CLI\t30\tNome do Cliente")});
    Edit_cfop = escolha(inicio, "Edit_cfop", nullptr, nullptr, QStringLiteral("Códigos Fiscais"), {}, 7);
    Edit_cfop->SetSelected({QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("DESCRICAO\t30\tDescrição")});
    Percexec = new core::TNeatoMeter(inicio);
    Percexec->setObjectName(QStringLiteral("Percexec"));
    Percexec->SetCompleted(0);
    Percexec->setFixedHeight(18);

    auto* livro = new QHBoxLayout;
    livro->addWidget(Tipo);
    livro->addWidget(B1);
    livro->addWidget(B2);
    livro->addWidget(B3);
    livro->addWidget(lbl, 1);
    auto* campos = new QGridLayout;
    // A caption and its field share a row, and the post-increment in the second call of each pair
    // moves on to the next: "Data" takes row 0 and "Código Fiscal" row 5. A new pair must keep the
    // increment in its second call.
    int l = 0;
    campos->addWidget(rotulo(QStringLiteral("Data"), MEdit_dtnota, inicio), l, 0);
    campos->addWidget(MEdit_dtnota, l++, 1);
    campos->addWidget(rotulo(QStringLiteral("Conta"), Tipo, inicio), l, 0);
    campos->addLayout(livro, l++, 1);
    campos->addWidget(rotulo(QStringLiteral("Série"), MEdit_serie, inicio), l, 0);
    campos->addWidget(MEdit_serie, l++, 1);
    campos->addWidget(rotulo(QStringLiteral("Nota Fiscal"), Edit_nota, inicio), l, 0);
    campos->addWidget(Edit_nota, l++, 1);
    campos->addWidget(rotulo(QStringLiteral("Pedido"), Edit_Pedd, inicio), l, 0);
    campos->addWidget(Edit_Pedd, l++, 1);
    campos->addWidget(rotulo(QStringLiteral("Código Fiscal"), Edit_cfop, inicio), l, 0);
    campos->addWidget(Edit_cfop, l++, 1);
    auto* p = new QVBoxLayout(inicio);
    p->addWidget(bbtn_incluir);
    p->addWidget(RG_Processo);
    p->addLayout(campos);
    p->addWidget(Percexec);
    p->addStretch();

    // Tab order of the access page: list, order, search, then the start panel.
    arrumaAcesso(
        pagina, topo, [inicio](QHBoxLayout* corpo) { corpo->addWidget(inicio); }, *this);
    // The chain enters the radio group at its first button and leaves it from its last, so the
    // three choices stay together between the include button and the date.
    setTabOrder(wwIncrS1, bbtn_incluir);
    setTabOrder(bbtn_incluir, RG_Processo->Buttons(0));
    setTabOrder(RG_Processo->Buttons(2), MEdit_dtnota);
    setTabOrder(MEdit_dtnota, Tipo);
    setTabOrder(Tipo, MEdit_serie);
    setTabOrder(MEdit_serie, Edit_nota);
    setTabOrder(Edit_nota, Edit_Pedd);
    setTabOrder(Edit_Pedd, Edit_cfop);
    return pagina;
}

QWidget* TVenda_devol::montaPrincipal() {
    auto* pagina = new QWidget(this);
    bde::DataSource* fonte = wwsrc_venddevol;
    DBEdit10 = campo(pagina, "DBEdit10", fonte, "NRO_NOTA", 7, true);
    DBEdit11 = campo(pagina, "DBEdit11", fonte, "SER_NOTA", 4, true);
    DBEdit12 = campo(pagina, "DBEdit12", fonte, "DT_EMISS", 10, true);
    montaParceiro(pagina, fonte, wwsrc_clientes, *this);

    wwDBLCD_vendedor = escolha(pagina, "wwDBLCD_vendedor", fonte, "VENDEDOR", QStringLiteral("Vendedores"),
                               {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("NOME\t30\tNome")}, 7);
    lbl_vendedor = descricao(pagina, "lbl_vendedor", 24);
    wwDBLCD_cfop = escolha(pagina, "wwDBLCD_cfop", fonte, "CFOP", QStringLiteral("Códigos Fiscais"), {}, 7);
    wwDBLCD_cfop->SetSelected(
        {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("DESCRICAO\t30\tDescrição")});
    wwDBLCD_cfop->SetLookupField(QStringLiteral("CODIGO"));
    lbl_cfop = descricao(pagina, "lbl_cfop", 24);
    wwDBLCD_formapagto =
        escolha(pagina, "wwDBLCD_formapagto", fonte, "FPAGTO", QStringLiteral("Formas de Pagamento"),
                {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("NOME\t30\tNome")}, 7);
    lbl_formapagto = descricao(pagina, "lbl_formapagto", 24);
    wwDBLCD_CtaCx = escolha(pagina, "wwDBLCD_CtaCx", fonte, "CONTA", QStringLiteral("Plano de Contas"),
                            {QStringLiteral("CODIGO\t9\tCódigo"), QStringLiteral("NOME\t30\tNome")}, 9);
    lbl_conta = descricao(pagina, "lbl_conta", 24);
    wwDBLookupComboDlg1 =
        escolha(pagina, "wwDBLookupComboDlg1", fonte, "MOEDA", QStringLiteral("Moedas"), {}, 20);
    wwDBLookupComboDlg1->SetSelected({QStringLiteral("NOME\t30\tNome")});
    wwDBLookupComboDlg1->SetLookupField(QStringLiteral("NOME"));
    Ind = campo(pagina, "Ind", fonte, "AUXILIAR", 3, true);
    DBEdit18 = campo(pagina, "DBEdit18", fonte, "TPAGTO", 30);
    Button2 = counter::BotaoDaTela(pagina, "Button2", QStringLiteral("Pedido"));
    Button2->setFocusPolicy(Qt::NoFocus);
    DBEdit_vlrservico = campo(pagina, "DBEdit_vlrservico", fonte, "TOT_SERV", 12);
    Button1 = counter::BotaoDaTela(pagina, "Button1", QStringLiteral("&Descrição"));
    Button1->setFocusPolicy(Qt::NoFocus);

    auto* g = new QGridLayout;
    g->setVerticalSpacing(3);
    int l = 0;
    auto* nota = new QHBoxLayout;
    nota->addWidget(DBEdit10);
    nota->addWidget(DBEdit11);
    nota->addWidget(rotulo(QStringLiteral("Emissão"), nullptr, pagina));
    nota->addWidget(DBEdit12);
    nota->addWidget(DBRG_CliForn);
    nota->addStretch();
    g->addWidget(rotulo(QStringLiteral("Nota Fiscal"), nullptr, pagina), l, 0);
    g->addLayout(nota, l++, 1);
    auto* parceiro = new QHBoxLayout;
    parceiro->addWidget(wwDBLCD_cliente);
    parceiro->addWidget(DBEdit_nomecli);
    parceiro->addStretch();
    g->addWidget(lbl_cliforn, l, 0);
    g->addLayout(parceiro, l++, 1);
    g->addWidget(rotulo(QStringLiteral("Observações"), nullptr, pagina), l, 0);
    g->addWidget(DBEdit15, l++, 1);
    g->addWidget(PanelConceito, l++, 1);
    // Lays out one code field with its description and uses up one grid row, advancing the shared
    // `l`. The description may be null; the stretch keeps both controls at the left.
    auto par = [&](const QString& texto, QWidget* codigo, QWidget* nome) {
        auto* h = new QHBoxLayout;
        h->addWidget(codigo);
        if (nome) h->addWidget(nome);
        h->addStretch();
        g->addWidget(rotulo(texto, codigo, pagina), l, 0);
        g->addLayout(h, l++, 1);
    };
    par(QStringLiteral("Vendedor"), wwDBLCD_vendedor, lbl_vendedor);
    par(QStringLiteral("Cód.Fiscal"), wwDBLCD_cfop, lbl_cfop);
    par(QStringLiteral("Forma Pagto"), wwDBLCD_formapagto, lbl_formapagto);
    par(QStringLiteral("Conta Caixa"), wwDBLCD_CtaCx, lbl_conta);
    // Each input and button in this row can be hidden by an option in aplicaOpcoes. A box layout
    // closes up over hidden widgets, so the rest move together without gaps.
    auto* moeda = new QHBoxLayout;
    moeda->addWidget(wwDBLookupComboDlg1);
    moeda->addWidget(rotulo(QStringLiteral("Conta"), Ind, pagina));
    moeda->addWidget(Ind);
    moeda->addWidget(rotulo(QStringLiteral("Vlr.Serviço"), DBEdit_vlrservico, pagina));
    moeda->addWidget(DBEdit_vlrservico);
    moeda->addWidget(Button1);
    moeda->addWidget(rotulo(QStringLiteral("Tipo Pagto"), DBEdit18, pagina));
    moeda->addWidget(DBEdit18);
    moeda->addStretch();
    moeda->addWidget(Button2);
    g->addWidget(rotulo(QStringLiteral("Moeda"), wwDBLookupComboDlg1, pagina), l, 0);
    g->addLayout(moeda, l++, 1);
    g->setColumnStretch(1, 1);

    QGroupBox* t = totaisDaNota(pagina, fonte, QStringLiteral("Totais da Nota"), "Total da Nota");
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(g);
    v->addStretch();
    v->addWidget(t);

    ordemDeTab({DBRG_CliForn->Buttons(1), wwDBLCD_cliente, DBEdit_nomecli, wwDBLCD_vendedor, wwDBLCD_cfop,
                wwDBLCD_formapagto, wwDBLCD_CtaCx, wwDBLookupComboDlg1, DBEdit_vlrservico, DBEdit18});
    return pagina;
}

QWidget* TVenda_devol::montaComplementares() {
    OpcoesComplementares o;
    o.volumesAntes = m_opcoes.volumesAntes;
    // The namespace must be written out, because this member has the same name and hides the free
    // function inside the class.
    return vendadevol::montaComplementares(this, wwsrc_venddevol, o, *this);
}

QWidget* TVenda_devol::montaProdutos() {
    auto* pagina = new QWidget(this);
    bde::DataSource* itens = wwsrc_venditem;
    // Unbound, unlike the quantity and price fields below, which write straight into the current
    // item. The code shown here therefore has to be set by hand, as mostraAbaInferior does when
    // the tab opens.
    Edit_Produto = escolha(pagina, "Edit_Produto", nullptr, nullptr, QStringLiteral("Produtos"),
                           {QStringLiteral("CODIGO\t14\tCódigo"), QStringLiteral("NOME\t40\tNome"),
                            QStringLiteral("PRECO_VEND\t10\tPreço"), QStringLiteral("SALDO_ATU\t10\tSaldo"),
                            QStringLiteral("REFERENCIA\t15\tReferência")},
                           14);
    lbl_produto = descricao(pagina, "lbl_produto", 24);
    wwDBLCombo_tabelas = new vcl::TwwDBLookupCombo(pagina);
    wwDBLCombo_tabelas->setObjectName(QStringLiteral("wwDBLCombo_tabelas"));
    wwDBLCombo_tabelas->SetSelected({QStringLiteral("NOME\t30\tNome"), QStringLiteral("CODIGO\t3\tCódigo")});
    wwDBLCombo_tabelas->SetLookupField(QStringLiteral("NOME"));
    largura(wwDBLCombo_tabelas, 24);
    DBEdit_quantidade = campo(pagina, "DBEdit_quantidade", itens, "QUANTIDADE", 11);
    DBEdit_vlrunitario = campo(pagina, "DBEdit_vlrunitario", itens, "VL_UNITARIO", 11);
    DBEdit_percdesc = campo(pagina, "DBEdit_percdesc", itens, "PERC_DESC", 6);
    DBEdit_vlrdesconto = campo(pagina, "DBEdit_vlrdesconto", itens, "VL_DESC", 11);
    lbl_estoque = descricao(pagina, "lbl_estoque", 24);
    lbl_precoprod = descricao(pagina, "lbl_precoprod", 24);
    lbl_precotabela = descricao(pagina, "lbl_precotabela", 24);
    wwDBGrid2 = gradeDosItens(pagina, itens);
    wwDBGrid4 = new vcl::TwwDBGrid(pagina);
    wwDBGrid4->setObjectName(QStringLiteral("wwDBGrid4"));
    wwDBGrid4->SetReadOnly(true);
    wwDBGrid4->SetColumns({{QStringLiteral("NRO_SERIE"), QStringLiteral("Nro.de Série"), 25}});
    wwDBGrid4->SetDataSource(wwsrc_grntvenda);
    wwDBGrid4->setFocusPolicy(Qt::NoFocus);
    BBtn_EdReg = counter::BotaoDaTela(pagina, "BBtn_EdReg", QStringLiteral("E&dita Item"));

    auto* g = new QGridLayout;
    g->setVerticalSpacing(3);
    auto* produto = new QHBoxLayout;
    produto->addWidget(Edit_Produto);
    produto->addWidget(lbl_produto, 1);
    g->addWidget(rotulo(QStringLiteral("Produto"), Edit_Produto, pagina), 0, 0);
    g->addLayout(produto, 0, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Tabelas"), wwDBLCombo_tabelas, pagina), 0, 4);
    g->addWidget(wwDBLCombo_tabelas, 0, 5);
    auto* valores = new QHBoxLayout;
    valores->addWidget(rotulo(QStringLiteral("Quantidade"), DBEdit_quantidade, pagina));
    valores->addWidget(DBEdit_quantidade);
    valores->addWidget(rotulo(QStringLiteral("Vlr.Unitário"), DBEdit_vlrunitario, pagina));
    valores->addWidget(DBEdit_vlrunitario);
    valores->addWidget(rotulo(QStringLiteral("Desconto %"), DBEdit_percdesc, pagina));
    valores->addWidget(DBEdit_percdesc);
    valores->addWidget(rotulo(QStringLiteral("Vlr.Desconto"), DBEdit_vlrdesconto, pagina));
    valores->addWidget(DBEdit_vlrdesconto);
    valores->addStretch();
    valores->addWidget(BBtn_EdReg);
    g->addLayout(valores, 1, 0, 1, 6);
    auto* info = new QHBoxLayout;
    info->addWidget(lbl_estoque);
    info->addWidget(lbl_precoprod);
    info->addWidget(lbl_precotabela);
    info->addStretch();
    g->addLayout(info, 2, 0, 1, 6);
    g->setColumnStretch(1, 1);

    auto* grades = new QHBoxLayout;
    auto* itensGrupo = new QGroupBox(QStringLiteral("Itens da Nota"), pagina);
    (new QVBoxLayout(itensGrupo))->addWidget(wwDBGrid2);
    auto* garantias = new QGroupBox(QStringLiteral("Garantias do Produto"), pagina);
    (new QVBoxLayout(garantias))->addWidget(wwDBGrid4);
    largura(garantias, 26);
    grades->addWidget(itensGrupo, 1);
    grades->addWidget(garantias);

    QGroupBox* t = totais(pagina, wwsrc_venddevol, QString(),
                          {{"Descontos", "VL_DESC"},
                           {"Total IPI", "VL_IPI"},
                           {"Total ICMs", "VL_ICM"},
                           {"Total Nota", "TOT_NOTA"},
                           {"Total Produtos", "TOT_PROD"},
                           {"Comissões", "VL_COMISS"},
                           {"Funrural", "VLR_FUNR"}},
                          4);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    v->addLayout(g);
    v->addLayout(grades, 1);
    v->addWidget(t);

    ordemDeTab({Edit_Produto, wwDBLCombo_tabelas, DBEdit_quantidade, DBEdit_vlrunitario, DBEdit_percdesc,
                DBEdit_vlrdesconto, BBtn_EdReg, wwDBGrid2});
    return pagina;
}

QWidget* TVenda_devol::montaFaturamento() {
    // Filled through a reference parameter by the call below; the payment type is then added to
    // the box it returns.
    QBoxLayout* direita = nullptr;
    QWidget* pagina = vendadevol::montaFaturamento(this, wwsrc_ctasreceber, false, *this, direita);
    // The installments generated are typed over (document, due date, value, term); none is added or
    // deleted here, and leaving the grid checks them against the total.
    wwDBGrid3->AllowInsert = false;
    wwDBGrid3->AllowDelete = false;
    // A typed point becomes a comma in every column of this grid, so 12.5 entered from the numeric
    // keypad reads 12,5.
    wwDBGrid3->OnKeyPress = [](QChar& k) {
        if (k == QLatin1Char('.')) k = QLatin1Char(',');
    };
    // A paid installment (the at-sight one, whose cash movement was posted as it was generated) is not
    // typed over: its payment and the cash book keep the value they were given.
    wwDBGrid3->OnRowReadOnly = [this](const bde::RowView& linha) {
        // The value is taken from the row being asked about, not from the table's current record.
        // An empty payment converts to 0 and leaves the row open for typing.
        const bde::Field& pago = wwTbl_ctasreceber->FieldByName(QStringLiteral("VL_PAGTO"));
        return linha.values.value(pago.column()).toDouble() != 0;
    };
    // A term of 0 is the at-sight installment's, which recording takes as paid and whose cash movement
    // only the generation posts: a term typed to or from 0 would leave the cash book and the payments apart.
    wwDBGrid3->OnCheckCell = [](const bde::Field& campo, const QVariant& digitado) {
        if (campo.FieldName().compare(QLatin1String("COD_PARC"), Qt::CaseInsensitive) != 0) return QString();
        bool ok = false;
        const int prazo = digitado.toString().trimmed().toInt(&ok);
        // An empty result accepts the cell. Changing 30 to 60, or 0 to 0, passes; 0 to 30 and 30
        // to 0 are refused because exactly one side is zero. Text that is not a whole number is
        // not judged here.
        if (!ok || (prazo == 0) == (campo.AsInteger() == 0)) return QString();
        return QStringLiteral("Prazo 0 é só da parcela à vista: gere as parcelas de novo.");
    };
    TipoPagamento = tipoDePagamento(pagina, wwsrc_venddevol, 30);

    direita->addWidget(rotulo(QStringLiteral("Tipo Pagamento"), TipoPagamento, pagina));
    direita->addWidget(TipoPagamento);
    direita->addStretch();
    setTabOrder(btn_geraparc, wwDBGrid3);
    return pagina;
}

// ---------------------------------------------------------------- creation, showing, activation, closing

void TVenda_devol::FormCreate() {
    // The fiscal codes before the list: every document made current reads its code's switches.
    for (bde::Table* t : {CFOP, wwtbl_venddevol, wwTbl_venditem, wwtbl_grntvenda, wwTbl_ctasreceber,
                          wwtbl_parcreceb, wwTbl_prazos, wwtbl_pedidos, wwtbl_pedditem, wwtbl_precotbl,
                          wwtbl_trib, wwtbl_MvtoProd, Cliente, Table1, Produtos})
        abre(*t);
    // This table belongs to the main form, so it is opened only when that form exists; the tables
    // above are the screen's own.
    if (core::T_Inicial) abre(*core::T_Inicial->wwtbl_Histo);

    formataCampos(*wwtbl_venddevol, *wwTbl_venditem, *wwTbl_ctasreceber, QStringLiteral("###,##0.000"));
    wwtbl_venddevol->FieldByName(QStringLiteral("PLACA")).EditMask = QStringLiteral(">aaa-9999;1;_");

    comecaNaLista(*this, *this);
    TotalizaItens = true;
}

void TVenda_devol::FormShow() {
    core::TT_Inicial& f = *core::T_Inicial;
    // At the top of the work area, centred; never larger than the work area.
    if (QMdiSubWindow* janela = MdiWindow(); janela && janela->mdiArea()) {
        // With a free area of 1000 x 700 and a frame of 12 x 34, the form may take 988 x 666, so
        // one of 1024 x 600 is cut to 988 x 600. The final bound keeps the minimum size hint from
        // pushing it past the work area.
        const QSize livre = janela->mdiArea()->viewport()->size();
        QSize moldura = janela->size() - size();
        // Until the sub-window has a real frame, the difference can be zero or negative; 12 x 34
        // is then assumed so that the form still leaves room for a border and caption.
        if (moldura.width() <= 0 || moldura.height() <= 0) moldura = QSize(12, 34);
        const QSize cabe = (livre - moldura).boundedTo(size());
        if (cabe != size()) setFixedSize(cabe.expandedTo(minimumSizeHint()).boundedTo(livre - moldura));
        janela->adjustSize();
    }
    PlaceTopCentered();

    // These openings are counted because other screens share the tables. FormClose releases the
    // ones named by cadastrosContados, so a table added here has to be in that list too. Each one
    // is opened before a control is pointed at it.
    auto usa = [](bde::Table* t) { core::AbreUso(t); };
    usa(f.wwTbl_forn);
    usa(f.wwtbl_clientes);
    wwsrc_clientes->SetDataSet(f.wwtbl_clientes);
    ligaParceiro(true);
    usa(f.wwTbl_vendedor);
    wwDBLCD_vendedor->SetLookupTable(f.wwTbl_vendedor);
    usa(f.wwTbl_trans);
    wwDBLCD_transp->SetLookupTable(f.wwTbl_trans);
    usa(f.wwTbl_cfop);
    wwDBLCD_cfop->SetLookupTable(f.wwTbl_cfop);
    Edit_cfop->SetLookupTable(f.wwTbl_cfop);
    usa(f.wwtbl_observ);
    wwDBLCD_observ->SetLookupTable(f.wwtbl_observ);
    usa(f.wwtbl_produto);
    Edit_Produto->SetLookupTable(f.wwtbl_produto);
    wwsrc_produto->SetDataSet(f.wwtbl_produto);
    usa(f.wwtbl_Fpagto);
    wwDBLCD_formapagto->SetLookupTable(f.wwtbl_Fpagto);
    usa(f.wwtbl_tblpreco);
    wwDBLCombo_tabelas->SetLookupTable(f.wwtbl_tblpreco);
    usa(f.wwTbl_PlanoCta);
    wwDBLCD_CtaCx->SetLookupTable(f.wwTbl_PlanoCta);
    usa(f.wwTbl_MovCaixa);
    usa(f.wwTbl_SldCaixa);
    // Tells FormClose that there are uses to give back; a window closed before it was shown must
    // not release what it never took.
    m_usoAberto = true;
    // Opened without a use count, so FormClose leaves these tables open.
    abre(*f.wwtbl_parametros);
    abre(*f.wwtbl_mestre);
    abre(*f.TPagto);
    TipoPagamento->SetLookupTable(f.TPagto);
    m_mostrado = true;
    Timer1->start();
    wwDBLookupComboDlg1->SetLookupTable(f.wwTbl_Tpmoeda);
    // The list goes to its last document unless atendePedidos reports that it took charge; then
    // the cursor stays where that call left it.
    if (!m_opcoes.atendePedidos || !atendePedidos()) wwtbl_venddevol->Last();
}

void TVenda_devol::FormActivate() {
    core::TT_Inicial& f = *core::T_Inicial;
    abre(*f.wwTbl_Tpmoeda);
    // The settings table is only read if it is already open. If it is closed or empty, the second
    // book counts as switched off and its buttons are hidden.
    const bool auxiliar = m_opcoes.segundoLivro && f.T_AjusteSist->Active() && !f.T_AjusteSist->IsEmpty() &&
                          texto(*f.T_AjusteSist, "Auxiliar") == QLatin1String("Sim");
    for (QWidget* w : std::initializer_list<QWidget*>{B1, B2, B3, lbl})
        w->setVisible(auxiliar);
    // This user is kept to book 1 and gets no buttons to change it, even when the setting above
    // would have shown them.
    if (m_opcoes.segundoLivro && f.lbl_usuario->text() == QLatin1String("GERAL")) {
        for (QWidget* w : std::initializer_list<QWidget*>{B1, B2, B3, lbl})
            w->hide();
        // Only while the list is browsed: a document being typed is never closed under the user.
        if (!editando(*wwtbl_venddevol) && !editando(*wwTbl_venditem) &&
            !(wwtbl_venddevol->Filtered() && wwtbl_venddevol->Filter() == QLatin1String("Auxiliar='1'")))
            filtraLivro(QStringLiteral("1"));
    }
    // The field lives on the shared main form, so it is set at each activation and not just once
    // at creation.
    f.TelaChamadora = QStringLiteral("VENDAS");
    if (AbaSuperior->ActivePageIndex() == 0) foca(bbtn_incluir);
}

void TVenda_devol::Timer1Timer() {
    // The two flags say whether the list page is showing and whether the lower tab is the items
    // one.
    refrescaTabelas(*this, AbaSuperior->ActivePageIndex() == 0, AbaInferior->currentIndex() == 2);
}

void TVenda_devol::FormClose(vcl::TCloseAction& action) {
    m_fechando = true;
    // Stopped before the records are settled, so no periodic refresh comes between the steps
    // below.
    Timer1->stop();
    try {
        // An item left half typed is dropped (its stock given back); the header as typed is kept.
        if (editando(*wwTbl_venditem)) wwTbl_venditem->Cancel();
        if (editando(*wwtbl_venddevol)) wwtbl_venddevol->Post();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    core::TT_Inicial& f = *core::T_Inicial;
    if (m_usoAberto) {
        // Any filter left on the shared fiscal codes is removed and the table reopened before its
        // use is released, so other screens see the full list.
        bde::Table* cfop = f.wwTbl_cfop;
        cfop->Close();
        cfop->SetFiltered(false);
        cfop->SetFilter(QString());
        cfop->Open();
        for (bde::Table* t : cadastrosContados(f))
            core::FechaUso(t);
        m_usoAberto = false;
    }
    if (m_opcoes.atendePedidos) encerraPedidos();
    action = vcl::caFree;
}

bool TVenda_devol::FormCloseQuery() {
    bde::Table& v = *wwtbl_venddevol;
    // "&Sair" is disabled only while a nota is being included.
    if (bbtn_sair->isEnabledTo(this)) return TelaDaNota::FormCloseQuery();
    // A closed table, or an empty one with nothing being typed, leaves nothing to lose.
    if (!v.Active() || (!editando(v) && v.IsEmpty())) return true;
    bde::Table& itens = *wwTbl_venditem;
    // State and key are both read now, because the Cancel further down ends the insertion and may
    // change the current record.
    const bool novo = v.State() == bde::DataSetState::Insert;
    const QVariant controle = v.FieldByName(QStringLiteral("CONTROLE")).Value();
    bool temItens = editando(itens) || !itens.IsEmpty();
    // What the screen shows, and what is stored under the nota: the items, and receivables already made.
    for (const char* tabela : {"VENDITEM", "CTARECEB"}) {
        // Stops at the first proof of content. A header still being inserted is not searched for
        // in the database; only one already posted is checked there, first for items and then for
        // receivables.
        if (temItens || novo) break;
        bde::Query q;
        q.SetSQL(
            QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE CONTROLE = :c").arg(QLatin1String(tabela)));
        q.ParamByName(QStringLiteral("c")).SetAsInteger(controle.toLongLong());
        q.Open();
        temItens = q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
    }
    if (temItens) {
        vcl::MessageDlg(QStringLiteral("É necessário Gravar ou Cancelar a operação."), vcl::mtWarning,
                        vcl::mbOK);
        return false;
    }
    // A header alone is no nota: it goes with the window, as the "Cancelar Inclusao ?" questions drop it.
    return tentaGravar([&] {
        // For a header never posted, Cancel alone removes it. A posted one loses its pending
        // changes first and is then found again by its key and deleted. The outcome of tentaGravar
        // decides whether the window may close.
        const bool guardado = !novo;
        v.Cancel();
        if (guardado && v.Locate(QStringLiteral("CONTROLE"), {controle})) v.Delete();
    });
}

void TVenda_devol::bbtn_sairClick() {
    // With a document present, leaving means recording: saidaConferida can stop it, then the nota
    // is recorded, and only then does Close run, which still asks FormCloseQuery. An empty list
    // closes at once.
    if (wwtbl_venddevol->Active() && !wwtbl_venddevol->IsEmpty()) {
        if (!saidaConferida()) return;
        bbtn_gravaClick();
    }
    Close();
}

void TVenda_devol::bbtn_ajudaClick() {
    // The help file is not part of the program; the button names the screen's context only.
    setProperty("HelpContext", 7);
}

void TVenda_devol::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_F12 || !m_opcoes.consultasPorTecla) return;
    key = 0;
    // Every document of the list takes its customer's current place.
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& clientes = *core::T_Inicial->wwtbl_clientes;
    try {
        vcl::Hourglass espera;
        // Settles a record still being edited before the cursor starts to move.
        v.CheckBrowseMode();
        v.DisableControls();
        // Local guard that enables the controls again on leaving the block, also when a Post
        // throws halfway.
        struct Religa {
            bde::Table& t;
            ~Religa() { t.EnableControls(); }
        } religa{v};
        for (v.First(); !v.Eof(); v.Next()) {
            const QVariant praca =
                clientes.Lookup(QStringLiteral("CODIGO"), {texto(v, "COD_CLIENTE")}, QStringLiteral("PRACA"));
            // The second lookup asks for the key itself, to tell a customer who does not exist
            // from one whose PRACA is empty. The first is skipped like a supplier; the second has
            // the empty value copied.
            if (texto(v, "CLI_FORN") == QLatin1String("Fornec") ||
                !clientes
                     .Lookup(QStringLiteral("CODIGO"), {texto(v, "COD_CLIENTE")}, QStringLiteral("CODIGO"))
                     .isValid())
                continue;
            v.Edit();
            v.FieldByName(QStringLiteral("PRACA_CLI")).SetValue(praca);
            // Each Post runs the table's own handlers, which stamp the machine and commit, so an
            // error further on leaves the earlier documents already changed.
            v.Post();
        }
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

// ---------------------------------------------------------------- books of the second-book mode

void TVenda_devol::filtraLivro(const QString& livro) {
    bde::Table& v = *wwtbl_venddevol;
    // The table is closed while the filter changes, so no record may be in the middle of typing.
    // Book "2" gives Auxiliar='2'; an empty string switches filtering off and shows all the books.
    v.Close();
    v.SetFilter(livro.isEmpty() ? QString() : QStringLiteral("Auxiliar='%1'").arg(livro));
    v.SetFiltered(!livro.isEmpty());
    v.Open();
    wwKeyCombo1->RefreshIndexes();
}

void TVenda_devol::B1Click() {
    lbl->setText(QStringLiteral("Conta 1"));
    filtraLivro(QStringLiteral("1"));
}

void TVenda_devol::B2Click() {
    lbl->setText(QStringLiteral("Conta 2"));
    filtraLivro(QStringLiteral("2"));
}

void TVenda_devol::B3Click() {
    lbl->setText(QStringLiteral("Geral"));
    filtraLivro(QString());
}

void TVenda_devol::TipoEnter() {
    // Entering always resets the field to book 1. The selection matters because the field holds a
    // single character: without it the field would be full and a typed digit would be rejected.
    Tipo->setText(QStringLiteral("1"));
    Tipo->selectAll();
}

// ---------------------------------------------------------------- pages

void TVenda_devol::iniciaAcesso() {
    connect(bbtn_sair, &QPushButton::clicked, this, [this] {
        // It records before closing: a refused installments grid keeps the screen open, nothing recorded.
        if (gradeDeParcelasDeixada()) bbtn_sairClick();
    });
    connect(bbtn_ajuda, &QPushButton::clicked, this, [this] { bbtn_ajudaClick(); });
    connect(B1, &QPushButton::clicked, this, [this] { B1Click(); });
    connect(B2, &QPushButton::clicked, this, [this] { B2Click(); });
    connect(B3, &QPushButton::clicked, this, [this] { B3Click(); });
    aoEntrar(Tipo, [this] { TipoEnter(); });
    wwDBGrid1->OnDblClick = [this] { wwDBGrid1DblClick(); };
    // A new key changes what the typed text is matched against, so the search is run again at once
    // and the focus goes back to the search field.
    wwKeyCombo1->OnChange = [this] {
        wwIncrS1->Search();
        foca(wwIncrS1);
    };
    AbaSuperior->OnChanging = [this](int nova, bool& permite) { AbaSuperiorChanging(nova, permite); };
    connect(AbaInferior, &QTabBar::currentChanged, this, [this](int aba) {
        // The flag is up while code moves the tabs itself, so only a switch made by the user runs
        // the handler.
        if (!trocandoAba) AbaInferiorChange(aba);
    });
    navegador->OnClick = [this](vcl::TNavigateBtn) { navegadorClick(); };
    // Runs for every document made current, by list, navigator or search, so the fiscal code's
    // switches always belong to the record shown.
    wwtbl_venddevol->AfterScroll = [this](bde::Table&) { pegaChavesDoCfop(); };
    // Set on the table and not in the save routine, so every way of posting a header records the
    // machine; the commit after the post works the same way.
    wwtbl_venddevol->BeforePost = [](bde::Table& t) {
        t.FieldByName(QStringLiteral("MAQUINA")).SetAsString(core::T_Inicial->NomeMaquina());
    };
    wwtbl_venddevol->AfterPost = [](bde::Table& t) { core::T_Inicial->TblCommit(&t); };
}

bool TVenda_devol::cabecalhoAberto() const {
    return editando(*wwtbl_venddevol);
}

void TVenda_devol::postaCabecalho() {
    // Safe to call with no edit open: it then does nothing, and a post that fails raises its error
    // to the caller.
    if (editando(*wwtbl_venddevol)) wwtbl_venddevol->Post();
}

void TVenda_devol::vaiParaManutencao(int aba) {
    AbaSuperior->SetActivePage(1);
    vaiParaAba(aba);
}

void TVenda_devol::vaiParaAcesso() {
    AbaSuperior->SetActivePage(0);
    foca(wwDBGrid1);
}

void TVenda_devol::wwDBGrid1DblClick() {
    bde::Table& v = *wwtbl_venddevol;
    if (v.IsEmpty()) return;
    // Coupons cannot be opened for change. The option only decides whether the user is told;
    // without it the double click simply has no effect.
    if (texto(v, "SER_NOTA") == QLatin1String("CF")) {
        if (m_opcoes.avisaCupom) {
            vcl::MessageDlg(QStringLiteral("Cupom Fiscal não pode ser alterado !!!"), vcl::mtWarning,
                            vcl::mbOK);
            foca(wwDBGrid1);
        }
        return;
    }
    // The page comes up first, then the change state and the descriptions are set for the current
    // document, and the focus is placed last, once the target field is visible.
    vaiParaManutencao(0);
    comp_alteracao();
    preenche_labels();
    foca(wwDBLCD_cliente);
}

void TVenda_devol::AbaSuperiorChanging(int nova, bool& permite) {
    bde::Table& v = *wwtbl_venddevol;
    if (nova == 1) {
        // The user's own switch is refused, and wwDBGrid1DblClick opens the page itself through
        // vaiParaManutencao. A document is thus prepared the same way from the tab as from the
        // list.
        permite = false;
        if (!temDocumento(v)) return;
        // A coupon is refused here as the list's double click refuses it.
        if (texto(v, "SER_NOTA") == QLatin1String("CF")) return wwDBGrid1DblClick();
        bbtn_exclui->setToolTip(QStringLiteral("Exclui Contra Nota Fiscal"));
        wwDBGrid1DblClick();
        return;
    }
    // Going back to the list is asked about with the open header and the open item taken together,
    // since either one would be left half typed.
    if (nova == 0 && !podeVoltarALista(cabecalhoAberto() || editando(*wwTbl_venditem), *this))
        permite = false;
}

// Repeats after each navigator move what opening from the list prepares, then fits the partner
// fields to the kind of nota. A "Contra Nota" turns off the partner choice and name, and shows the
// rating panel only if the option asks for it.
void TVenda_devol::navegadorClick() {
    comp_alteracao();
    preenche_labels();
    const bool contraNota = texto(*wwtbl_venddevol, "TIPO_NOTA") == QLatin1String("Contra Nota");
    ligaParceiro(!contraNota);
    PanelConceito->setVisible(!contraNota || m_opcoes.conceitoNaContraNota);
    DBRG_CliForn->setEnabled(!contraNota);
    DBEdit_nomecli->setEnabled(!contraNota);
}

void TVenda_devol::AbaInferiorChange(int aba) {
    // A tab chosen by the user also puts the focus in the first field; the second argument lets
    // other callers show a page without moving it.
    mostraAbaInferior(aba, true);
}

void TVenda_devol::mostraAbaInferior(int aba, bool focaPrimeiro) {
    bde::Table& v = *wwtbl_venddevol;
    // A nota made out to a supplier has no billing page: the user is sent back to tab 0, onto the
    // partner code that decides this.
    if (aba == 3 && texto(v, "CLI_FORN") == QLatin1String("Fornec")) {
        vaiParaAba(0);
        foca(wwDBLCD_cliente);
        return;
    }
    // Disabled on "Faturamento"; elsewhere as the document's state has it (with "&Sair").
    bbtn_exclui->setEnabled(aba != 3 && bbtn_sair->isEnabled());
    // Tab 3 needs no hint of its own, because the button has just been disabled there.
    if (aba < 2) bbtn_exclui->setToolTip(QStringLiteral("Exclui Nota Fiscal"));
    if (aba == 2) {
        bbtn_exclui->setToolTip(QStringLiteral("Exclui Produto da Nota"));
        // The price table can be picked only when the parameter says that prices come from a
        // table.
        wwDBLCombo_tabelas->setEnabled(parametro("LOCL_PRECO") == QLatin1String("Tabela"));
        bde::Table& itens = *wwTbl_venditem;
        bde::Table& tabelas = *core::T_Inicial->wwtbl_tblpreco;
        if (!itens.IsEmpty()) {
            // Moving to the first item makes the product code and price table shown belong to the
            // same record. If the item's table code is not found, the first price table is shown
            // instead.
            itens.First();
            if (!tabelas.Locate(QStringLiteral("CODIGO"), {texto(itens, "TBL_PRECO")})) tabelas.First();
            Edit_Produto->setText(texto(itens, "COD_PRODUTO"));
        } else {
            tabelas.First();
            Edit_Produto->clear();
        }
        wwDBLCombo_tabelas->setText(tabelas.IsEmpty() ? QString() : texto(tabelas, "NOME"));
    }
    // The page shows with its fields set: the first one is entered as the page comes up.
    Paginas->setCurrentIndex(aba);
    // Indexed by tab number, so the order must follow the pages: header, complementary data,
    // items, billing. `aba` has to be from 0 to 3.
    QWidget* primeiro[] = {wwDBLCD_cliente, DBEdit_dtsaida, Edit_Produto, btn_geraparc};
    if (focaPrimeiro) foca(primeiro[aba]);
}

// ---------------------------------------------------------------- focus

void TVenda_devol::aoEntrar(QWidget* controle, std::function<void()> acao) {
    OnEnter(controle, std::move(acao));
}

// The form enters whichever control the focus reaches, one an Exit chose included.
void TVenda_devol::aoSair(QWidget* controle, std::function<void()> acao) {
    OnExit(controle, std::move(acao));
}

} // namespace notas
