/*
 * Runs a one-page cash-sale screen that drives a fiscal printer and keeps the sale, its items, the
 * stock and the cash postings in step with the coupon on paper. Focus carries the sale forward:
 * leaving the product field opens a coupon if needed, leaving the quantity records the item,
 * entering the price with no product starts the payment, and leaving the seller closes the coupon.
 * m_controleAberto holds the key of the open sale, 0 when there is none. Rows are stored before
 * the printer is asked for an item and taken back if it refuses. Marks written around opening and
 * closing let FormShow pick up a sale cut short by a stop.
 */
#include "BemaVend1.h"

#include "ArquivosDia.h"
#include "Balcao.h"
#include "BemaVend.h"
#include "BemaVendRotinas.h"
#include "DialogosVenda.h"
#include "core/Auto0000.h"
#include "core/Registry.h"
#include "core/Validac.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace counter {

namespace telabalcao1 {

// Shown while the product field has the focus. The Enter it speaks of works through EditVlrEnter,
// which finds the product empty and starts the payment.
const QString kDicaBusca =
    QStringLiteral("Pressione F2 e Digite uma LETRA, para fazer uma procura Automática  -  "
                   "Somente ENTER = Fechamento do Cupom");
const QString kDicaVendedor =
    QStringLiteral("Pressione F2 e Digite uma LETRA, para fazer uma procura Automática  "
                   "ou  Digite o Código do Vendedor + ENTER");
// Shown by EditVlrEnter when the closing is asked for and the coupon holds no item.
const QString kSemProduto =
    QStringLiteral("Não pode ser feito o Fechamento do Cupom,Pois não foi Digitado nenhum Produto...");

// The printer model this screen knows by its own texts (mapped as the printer component maps them); any
// other text keeps the main form's choice.
bool modeloDaTela(const QString& impressora, printers::TECFModel& modelo) {
    // The comparison is exact, so "Bematech II" does not match the "Bematech" entry and "Sweda
    // S7000" matches nothing here. On false, modelo still holds what the caller put in it.
    for (const char* texto : {"Bematech", "Bematech II", "Sweda", "Schalter", "Schalter30", "Yanco"})
        if (impressora == QLatin1String(texto)) {
            modelo = printers::ModeloPorTexto(impressora, modelo);
            return true;
        }
    return false;
}

// The main form's tables this screen takes a use of while it is open.
QList<bde::Table*> tabelasDoPrincipal() {
    // FormShow takes a use of each table in this list and FormClose gives it back by walking the
    // same list, so a table used by one of them outside it would leave the uses unbalanced.
    core::TT_Inicial& f = *core::T_Inicial;
    return {f.wwtbl_parametros, f.wwtbl_mestre,   f.wwtbl_clientes, f.wwTbl_vendedor, f.wwtbl_Fpagto,
            f.wwtbl_produto,    f.wwTbl_MovCaixa, f.wwTbl_PlanoCta, f.wwTbl_SldCaixa, f.wwTbl_forn};
}

// A database or posting failure, in the engine's or the routine's own words.
void avisaFalha(const std::exception& e) {
    // what() is the fallback; the two exception types tested below carry a message of their own,
    // which replaces it.
    QString texto = QString::fromUtf8(e.what());
    if (const auto* erro = dynamic_cast<const bde::EDatabaseError*>(&e))
        texto = erro->message();
    else if (const auto* outro = dynamic_cast<const core::Exception*>(&e))
        texto = outro->message();
    vcl::MessageDlg(texto, vcl::mtError, vcl::mbOK);
}

// The closing message: the seller line right-aligned in 48 columns (narrower on two models), then the
// shop's promotional text.
QString mensagemFechamento(const QString& linhaVendedor, const QString& impressora, const QString& promocao) {
    // The last argument cuts a longer text, so the line has exactly 48 characters: "Vend.:012" has
    // 9 and gets 39 spaces before it. Dropping 1 character leaves 47 columns, dropping 8 leaves
    // 40.
    QString linha = linhaVendedor.rightJustified(48, QLatin1Char(' '), true);
    if (impressora == QLatin1String("Bematech II"))
        linha = linha.mid(1);
    else if (impressora == QLatin1String("Schalter30"))
        linha = linha.mid(8);
    // These cut the text into rows of their own; the others turn to the next row at their width, so the
    // message is laid out in their rows, in whole words.
    if (impressora == QLatin1String("Sweda") || impressora == QLatin1String("Sweda S7000") ||
        impressora == QLatin1String("Daruma"))
        return linha + QLatin1Char(' ') + promocao;
    // The seller line goes in as a row of its own; just the promotional text is split between
    // words to fit the width.
    const int largura = LarguraMensagemCupom(impressora);
    return BlocoImpressora(QStringList{linha} + QuebraEntrePalavras(promocao.trimmed(), largura), largura);
}

} // namespace telabalcao1

using namespace telabalcao1;

// Builds the tables, their links and the widgets, and ties the field events to the handlers. The
// tables and the printer port are opened later, in FormShow, so a handler that reads data depends
// on that method having run.
TVenda_balcao1::TVenda_balcao1(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("Venda_balcao1"));
    SetCaption(QStringLiteral("Frente de Caixa - 1.0"));
    SetWindowState(vcl::wsMaximized);

    wwtbl_vendas = TabelaNomeada(this, "wwtbl_vendas", "KALMIRO1", "VENDDEVO.DB");
    wwsrc_vendas = new bde::DataSource(wwtbl_vendas, this);
    wwtbl_venditem = TabelaNomeada(this, "wwtbl_venditem", "KALMIRO1", "VENDITEM.DB");
    // Master and detail on CONTROLE: the item table holds the rows of the current sale, in
    // SEQ_PRODUTO order. Moving wwtbl_vendas therefore changes the items seen here, which is why
    // the item methods first bring the cursor to the open sale.
    wwtbl_venditem->SetIndexFieldNames(QStringLiteral("CONTROLE;SEQ_PRODUTO"));
    wwtbl_venditem->SetMasterSource(wwsrc_vendas);
    wwtbl_venditem->SetMasterFields(QStringLiteral("CONTROLE"));
    wwsrc_venditem = new bde::DataSource(wwtbl_venditem, this);
    // Linked to the sale as on the full screen; a cash sale never fills them.
    for (auto [t, nome, arquivo] : {std::tuple{&wwtbl_ctasreceber, "wwtbl_ctasreceber", "CTARECEB.DB"},
                                    std::tuple{&wwtbl_parcreceb, "wwtbl_parcreceb", "PARCRECE.DB"}}) {
        *t = TabelaNomeada(this, nome, "KALMIRO1", arquivo);
        (*t)->SetIndexFieldNames(QStringLiteral("CONTROLE"));
        (*t)->SetMasterSource(wwsrc_vendas);
        (*t)->SetMasterFields(QStringLiteral("CONTROLE"));
    }
    wwtbl_precotbl = TabelaNomeada(this, "wwtbl_precotbl", "KALMIRO", "PRECOTBL.DB");
    wwtbl_tblpreco = TabelaNomeada(this, "wwtbl_tblpreco", "KALMIRO", "TBLPRECO.DB");
    Tbl_trib = TabelaNomeada(this, "Tbl_trib", "KALMIRO", "APRDTRIB.DB");
    T_Prazos = TabelaNomeada(this, "T_Prazos", "KALMIRO", "ACADPRZO.DB");
    wwtbl_MvtoProd = TabelaNomeada(this, "wwtbl_MvtoProd", "KALMIRO1", "MVTOPROD.DB");
    // The product combo and the name label follow this cursor. Edit_ProdutoExit places it on the
    // typed code, and the price and the description are then read from its row.
    wwtbl_produto = TabelaNomeada(this, "wwtbl_produto", "KALMIRO", "Acadprod.DB");
    src_produto = new bde::DataSource(wwtbl_produto, this);
    // The stock postings and checks move a cursor of their own, so the product list keeps its order.
    m_produtos = TabelaNomeada(this, "m_produtos", "KALMIRO", "Acadprod.DB");
    m_produtos->SetIndexFieldNames(QStringLiteral("CODIGO"));
    // Has no dataset until FormShow gives it the main form's parameter table.
    wwsrc_parametros = new bde::DataSource(this);

    LigaGanchosDaVenda({wwtbl_vendas, wwtbl_venditem}, {wwtbl_vendas, wwtbl_venditem, wwtbl_MvtoProd});

    // Layout: one page.
    DBText2 = new vcl::TDBText(this);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->SetDataSource(wwsrc_parametros);
    DBText2->SetDataField(QStringLiteral("RAZAO_SOCIAL"));
    caderno_balcao = new vcl::TPageControl(this);
    caderno_balcao->setObjectName(QStringLiteral("caderno_balcao"));
    QWidget* pagina = caderno_balcao->AddPage(QStringLiteral("Cupom Fiscal"));
    // The user cannot change page while the flag is up; travaPagina lowers it around its own move
    // to page 0.
    caderno_balcao->OnChanging = [this](int, bool& permite) { permite = !TrocaPaginaBloqueada; };

    Label7 = new QLabel(QStringLiteral("F"), pagina);
    Label7->setObjectName(QStringLiteral("Label7"));
    lbl_cupom = new QLabel(QStringLiteral("Cupom 000000"), pagina);
    lbl_cupom->setObjectName(QStringLiteral("lbl_cupom"));
    Edit_Produto = new vcl::TwwDBLookupCombo(pagina);
    Edit_Produto->setObjectName(QStringLiteral("Edit_Produto"));
    Edit_Produto->SetLookupTable(wwtbl_produto);
    Edit_Produto->SetLookupField(QStringLiteral("CODIGO"));
    Edit_Produto->SetSelected({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("PRECO_VEND"),
                               QStringLiteral("SALDO_ATU")});
    // A list closed without a choice leaves the typed text as it was.
    Edit_Produto->OnCloseUp = [this](bool escolhido) {
        if (escolhido) Edit_ProdutoCloseUp();
    };
    Edit_Produto->installEventFilter(this);
    DBText_produto = new vcl::TDBText(pagina);
    DBText_produto->setObjectName(QStringLiteral("DBText_produto"));
    DBText_produto->SetDataSource(src_produto);
    DBText_produto->SetDataField(QStringLiteral("NOME"));
    EditVlr = new QLineEdit(pagina);
    EditVlr->setObjectName(QStringLiteral("EditVlr"));
    Edit1 = new QLineEdit(pagina);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    wwDBGrid1 = GradeItensCupom(pagina, wwsrc_venditem);
    DBEdit_total = CampoDaTela(pagina, "DBEdit_total", wwsrc_vendas, "TOT_NOTA");
    MostraTotalDoCupom(DBEdit_total);
    DBEdit_VlrPago = CampoDaTela(pagina, "DBEdit_VlrPago", wwsrc_vendas, "VLR_PAGO");
    DBEdit_troco = CampoDaTela(pagina, "DBEdit_troco", wwsrc_vendas, "TROCO");
    // Change is worked out in DBEdit_VlrPagoExit, so it is not typed here.
    DBEdit_troco->SetReadOnly(true);
    // The choice is written to VENDEDOR of the sale, while the list of sellers comes from a table
    // of the main form, which FormShow assigns.
    wwDBLCD_vendedor = new vcl::TwwDBLookupCombo(pagina);
    wwDBLCD_vendedor->setObjectName(QStringLiteral("wwDBLCD_vendedor"));
    wwDBLCD_vendedor->SetDataSource(wwsrc_vendas);
    wwDBLCD_vendedor->SetDataField(QStringLiteral("VENDEDOR"));
    wwDBLCD_vendedor->SetLookupField(QStringLiteral("CODIGO"));
    wwDBLCD_vendedor->SetSelected({QStringLiteral("CODIGO\t6\tCódigo"), QStringLiteral("NOME\t30\tNome")});
    BBtn_cancelacupom = BotaoDaTela(pagina, "BBtn_cancelacupom", QStringLiteral("F3 Canc. Cupom"));
    BBtn_cancelaUlt = BotaoDaTela(pagina, "BBtn_cancelaUlt", QStringLiteral("F4  Canc. Itens  "));
    bbtn_sair = BotaoDaTela(pagina, "bbtn_sair", QStringLiteral("F6       SAIR       "));
    Button1 = BotaoDaTela(pagina, "Button1", QStringLiteral("&P"));
    // With no focus policy the button does not take the focus by click or Tab; pressing it just
    // sends the focus to the product field.
    Button1->setFocusPolicy(Qt::NoFocus);
    PAviso = new QFrame(this);
    PAviso->setObjectName(QStringLiteral("PAviso"));
    (new QVBoxLayout(PAviso))
        ->addWidget(new QLabel(QStringLiteral("Problemas ao Carregar as Alíquotas"), PAviso));
    PAviso->hide();
    Bar = new QStatusBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setSizeGripEnabled(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(Label7);
    topo->addWidget(lbl_cupom);
    topo->addStretch();
    topo->addWidget(BBtn_cancelacupom);
    topo->addWidget(BBtn_cancelaUlt);
    topo->addWidget(bbtn_sair);
    auto* campos = new QGridLayout;
    const std::pair<const char*, QWidget*> rotulos[] = {
        {"Produto", Edit_Produto},      {"Vlr. Unitário", EditVlr}, {"Quantidade", Edit1},
        {"Valor Pago", DBEdit_VlrPago}, {"Troco", DBEdit_troco},    {"Vendedor", wwDBLCD_vendedor},
    };
    // After the six fields coluna is 6: the button goes into column 6 and the product name spans
    // the seven columns 0 to 6.
    int coluna = 0;
    for (const auto& [texto, w] : rotulos) {
        campos->addWidget(new QLabel(QString::fromUtf8(texto), pagina), 0, coluna);
        campos->addWidget(w, 1, coluna++);
    }
    campos->addWidget(Button1, 1, coluna);
    campos->addWidget(DBText_produto, 2, 0, 1, coluna + 1);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total"), pagina));
    total->addWidget(DBEdit_total);
    auto* p = new QVBoxLayout(pagina);
    p->addLayout(topo);
    p->addLayout(campos);
    p->addWidget(wwDBGrid1, 1);
    p->addLayout(total);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(DBText2);
    tudo->addWidget(PAviso);
    tudo->addWidget(caderno_balcao, 1);
    tudo->addWidget(Bar);

    connect(BBtn_cancelacupom, &QPushButton::clicked, this, [this] { BBtn_cancelacupomClick(); });
    connect(BBtn_cancelaUlt, &QPushButton::clicked, this, [this] { BBtn_cancelaUltClick(); });
    connect(bbtn_sair, &QPushButton::clicked, this, [this] { bbtn_sairClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    OnEnter(Edit_Produto, [this] { Edit_ProdutoEnter(); });
    OnKeyDown(Edit_Produto, [this](int& k, Qt::KeyboardModifiers) { Edit_ProdutoKeyDown(k); });
    OnExit(Edit_Produto, [this] { Edit_ProdutoExit(); });
    OnEnter(EditVlr, [this] { EditVlrEnter(); });
    OnExit(EditVlr, [this] { EditVlrExit(); });
    OnEnter(Edit1, [this] { Edit1Enter(); });
    OnExit(Edit1, [this] { Edit1Exit(); });
    OnEnter(DBEdit_VlrPago, [this] { DBEdit_VlrPagoEnter(); });
    OnExit(DBEdit_VlrPago, [this] { DBEdit_VlrPagoExit(); });
    OnEnter(DBEdit_troco, [this] { DBEdit_trocoEnter(); });
    OnEnter(wwDBLCD_vendedor, [this] { wwDBLCD_vendedorEnter(); });
    OnKeyDown(wwDBLCD_vendedor, [this](int& k, Qt::KeyboardModifiers) { wwDBLCD_vendedorKeyDown(k); });
    OnExit(wwDBLCD_vendedor, [this] { wwDBLCD_vendedorExit(); });
    OnEnter(BBtn_cancelaUlt, [this] { Bar->showMessage(QStringLiteral("Cancela Itens Aleatóriamente.")); });
    OnEnter(bbtn_sair, [this] { Bar->showMessage(QStringLiteral("Sair do Cupom Fiscal.")); });
    for (QWidget* w : std::initializer_list<QWidget*>{EditVlr, Edit1, DBEdit_VlrPago})
        SetDecimalComma(w, true);
    // The order is the path of a sale: product, price, quantity, then amount paid, change and
    // seller. Changing it changes which exit handler runs next, and with it the flow of the sale.
    setTabOrder(Edit_Produto, EditVlr);
    setTabOrder(EditVlr, Edit1);
    setTabOrder(Edit1, DBEdit_VlrPago);
    setTabOrder(DBEdit_VlrPago, DBEdit_troco);
    setTabOrder(DBEdit_troco, wwDBLCD_vendedor);
}

TVenda_balcao1::~TVenda_balcao1() = default;

// ---------------------------------------------------------------- settings

bde::Table& TVenda_balcao1::param() const {
    // This is the main form's own table and not a copy, so a change of its row or state here
    // reaches the other code that uses it.
    bde::Table& p = *core::T_Inicial->wwtbl_parametros;
    if (!p.Active()) p.Open();
    return p;
}

// Reads the field at each call and keeps nothing, so a parameter changed and refreshed takes
// effect at the next use.
QString TVenda_balcao1::parametro(const char* campo) const {
    return param().FieldByName(QLatin1String(campo)).AsString();
}

// Without a row in the settings table each setting reads as off, and no field is read from an
// empty table.
bool TVenda_balcao1::ajusteLigado(const char* campo) const {
    bde::Table& a = *core::T_Inicial->T_AjusteSist;
    if (!a.Active()) a.Open();
    return !a.IsEmpty() && a.FieldByName(QLatin1String(campo)).AsBoolean();
}

// ---------------------------------------------------------------- set-up

void TVenda_balcao1::FormShow() {
    // Maximising the MDI window shows it again: that second show must not run all of this (and its
    // messages) a second time.
    if (m_mostrando) return;
    m_mostrando = true;
    // The destructor lowers the flag on each way out, an exception included; left up, it would
    // make later calls of FormShow return at once.
    struct Mostrado {
        bool& flag;
        ~Mostrado() { flag = false; }
    } mostrado{m_mostrando};
    core::TT_Inicial& f = *core::T_Inicial;
    printers::TPrgFisc& prg = *f.PrgFisc1;
    // The model and port configured now, not those of the program's start: the parameters are read again.
    if (param().State() == bde::DataSetState::Browse) param().Refresh();
    f.PegaTImpFisc();
    // Starts as the component's present model and is set back only when the parameter text is one
    // that modeloDaTela knows.
    printers::TECFModel modelo = prg.ECFModel();
    if (modeloDaTela(parametro("IMPRESSORA"), modelo)) prg.SetECFModel(modelo);
    ContaItens = 0;
    LimpaGravacoesInterrompidas();
    wwsrc_parametros->SetDataSet(f.wwtbl_parametros);
    for (bde::Table* t : tabelasDoPrincipal())
        core::AbreUso(t);
    wwDBLCD_vendedor->SetLookupTable(f.wwTbl_vendedor);
    for (bde::Table* t : {wwtbl_vendas, wwtbl_venditem, wwtbl_produto, m_produtos, Tbl_trib, wwtbl_tblpreco,
                          wwtbl_precotbl, wwtbl_MvtoProd})
        if (!t->Active()) t->Open();
    // The formats change what is shown, not the stored value. Quantities show three decimals and
    // money two.
    wwtbl_vendas->FieldByName(QStringLiteral("TOT_NOTA")).DisplayFormat = QStringLiteral("###,##0.00");
    wwtbl_vendas->FieldByName(QStringLiteral("TROCO")).DisplayFormat = QStringLiteral("###,##0.00");
    wwtbl_venditem->FieldByName(QStringLiteral("QUANTIDADE")).DisplayFormat = QStringLiteral("###,##0.000");
    wwtbl_venditem->FieldByName(QStringLiteral("VL_UNITARIO")).DisplayFormat = QStringLiteral("###,##0.00");
    wwtbl_venditem->FieldByName(QStringLiteral("VL_TOTAL")).DisplayFormat = QStringLiteral("###,##0.00");
    InformaLojaAImpressora(param(), arredondaComoALoja());
    // The port opened as the full screen opens it; an empty port keeps the one the component has.
    AbrePortaImpressora(prg, parametro("IMPRESSORA"),
                        parametro("IF_PORTA").isEmpty()
                            ? prg.NumPorta()
                            : param().FieldByName(QStringLiteral("IF_PORTA")).AsInteger());

    // Emptied first, so that rates from an earlier reading do not outlive a failed one. The second
    // check runs only if the first found nothing to warn about, and either one skips the reading.
    Aliquotas = {};
    const bool semImpressora = AvisaSemImpressoraFiscal(parametro("IMPRESSORA")) ||
                                AvisaImpressoraSemDriver(parametro("IMPRESSORA"));
    if (!semImpressora) prg.LeAliquotas(Aliquotas);
    // Executed is consulted only when the rates were asked for. While ErroAliquotas is up, the
    // product and price handlers return early, so no coupon can be opened by typing a product.
    ErroAliquotas = semImpressora || !prg.Executed();
    if (ErroAliquotas) {
        if (!semImpressora)
            vcl::MessageDlg(QStringLiteral("Problemas ao Carregar Alíquotas"), vcl::mtWarning, vcl::mbOK);
        PAviso->show();
    } else {
        PAviso->hide();
    }
    SetWindowState(vcl::wsMaximized);
    // A sale already in progress is not resumed over itself when the window is shown again. The
    // pending closing is settled first, because a coupon already closed on paper must not be taken
    // for one that still accepts items.
    if (!ErroAliquotas && m_controleAberto == 0) {
        retomaFechamentoPendente();
        retomaCupomInterrompido();
    }
    // Maximising moves the focus within the window: the product field takes it back, as the activation
    // gave it, so the first code typed or scanned lands there.
    if (!ErroAliquotas) focaProduto();
}

// Brings the screen to its idle state: "F" on the label, which turns to "A" when a coupon opens,
// the page locked, and the next product set to open a coupon.
void TVenda_balcao1::FormActivate() {
    // Coming back to the screen in the middle of a sale goes on with that sale.
    if (m_controleAberto != 0) return;
    Label7->setText(QStringLiteral("F"));
    AbrirNoProximoProduto = true;
    if (ErroAliquotas) return;
    travaPagina();
    wwtbl_vendas->Last();
    // The last sale stays selected for F3, but its items are not the next customer's: the grid shows
    // nothing until a coupon opens.
    wwDBGrid1->SetDataSource(nullptr);
    focaProduto();
}

void TVenda_balcao1::FormClose(vcl::TCloseAction& action) {
    // caFree destroys the form after it closes, so a sale still open then lives on in its stored
    // rows and its mark, which the next FormShow looks for.
    action = vcl::caFree;
    core::TT_Inicial& f = *core::T_Inicial;
    FechaPortaImpressora(*f.PrgFisc1, parametro("IMPRESSORA"), f.PrgFisc1->NumPorta());
    for (bde::Table* t : tabelasDoPrincipal())
        core::FechaUso(t);
}

void TVenda_balcao1::travaPagina() {
    TrocaPaginaBloqueada = false;
    caderno_balcao->SetActivePage(0);
    TrocaPaginaBloqueada = true;
}

// Moving the focus runs the exit handler of the field left behind. Callers that drop an item call
// limpaCampos first: with the product text empty, EditVlrExit and Edit1Exit return at once.
void TVenda_balcao1::focaProduto() {
    if (Edit_Produto->isEnabled() && Edit_Produto->isVisible()) Edit_Produto->setFocus();
}

void TVenda_balcao1::limpaCampos() {
    Edit_Produto->clear();
    EditVlr->clear();
    Edit1->clear();
    DBText_produto->hide();
}

// Switched off by BBtn_fecharClick when the payment starts, and on again by a finished closing or
// a cancelled coupon.
void TVenda_balcao1::habilitaBotoes(bool sim) {
    for (QWidget* w : std::initializer_list<QWidget*>{BBtn_cancelacupom, BBtn_cancelaUlt, bbtn_sair, Button1})
        w->setEnabled(sim);
}

// Turns a mouse press on the product field into Edit_ProdutoClick, then hands the event to the
// base class, so the clearing is done before the press is dealt with.
bool TVenda_balcao1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit_Produto && event->type() == QEvent::MouseButtonPress) Edit_ProdutoClick();
    return vcl::TForm::eventFilter(watched, event);
}

void TVenda_balcao1::bbtn_sairClick() {
    Close();
}

void TVenda_balcao1::Button1Click() {
    focaProduto();
}

// ---------------------------------------------------------------- product field

void TVenda_balcao1::Edit_ProdutoEnter() {
    // Each entry arms the one-step recording of the "Mercado" setting again. F1 disarms it for the
    // product being typed, so that its price and quantity can be changed.
    RegistroMercado = true;
    Bar->showMessage(kDicaBusca);
    DBText_produto->hide();
    Edit_Produto->setStyleSheet(QStringLiteral("background-color: aqua"));
}

void TVenda_balcao1::Edit_ProdutoClick() {
    Edit_Produto->clear();
}

// Setting key to 0 marks it as used, as in the VCL; a key with no case here keeps its value, so
// typing goes on as usual. F3 and F4 clear it before calling their handlers, because those open
// dialogs.
void TVenda_balcao1::Edit_ProdutoKeyDown(int& key) {
    switch (key) {
    case Qt::Key_F1:
        RegistroMercado = false;
        break;
    case Qt::Key_F2:
        // Edit_ProdutoCloseUp switches this off again once a product is chosen.
        Edit_Produto->SetAutoDropDown(true);
        break;
    case Qt::Key_F3:
        key = 0;
        BBtn_cancelacupomClick();
        return;
    case Qt::Key_F4:
        key = 0;
        BBtn_cancelaUltClick();
        return;
    case Qt::Key_F5:
        rodaEstoque();
        break;
    case Qt::Key_F6:
        Close();
        return;
    case Qt::Key_F7:
        abreCadastroProduto();
        break;
    default:
        return;
    }
    key = 0;
}

void TVenda_balcao1::rodaEstoque() {
    const win::StartResult r = win::startConfiguredProgram(
        QStringLiteral("Programas/Estoque"), win::mapPath(QStringLiteral("\\zga\\Estoque.bat")));
    // A program that does not start is just reported; the sale in progress is not touched.
    if (!r.ok) vcl::MessageDlg(r.message, vcl::mtWarning, vcl::mbOK);
}

void TVenda_balcao1::abreCadastroProduto() {
    core::TT_Inicial& f = *core::T_Inicial;
    // Raised before the form is created, so that the new form can find it up from its constructor
    // on. If no form comes out it is lowered here, as no product form would be there to answer to
    // it.
    f.CadastroDoCupom = true;
    if (vcl::TForm* tela = core::CreateRegisteredForm(QStringLiteral("Tcad_produto"), this))
        tela->Show();
    else
        f.CadastroDoCupom = false;
    f.PrgFisc1->AcionaGaveta(1);
}

void TVenda_balcao1::Edit_ProdutoCloseUp() {
    // The code comes from the row on which the list left the product cursor. The focus returns to
    // the field, so a product picked from the list goes through the same exit handler as one typed
    // or scanned.
    Edit_Produto->setText(wwtbl_produto->FieldByName(QStringLiteral("CODIGO")).AsString());
    Edit_Produto->SetAutoDropDown(false);
    DBText_produto->show();
    Edit_Produto->setFocus();
}

// Turns the typed text into a registered product, opening the coupon first if none is open. An
// empty text returns at once and leaves the decision to EditVlrEnter, which starts the payment or
// refuses it.
void TVenda_balcao1::Edit_ProdutoExit() {
    Edit_Produto->setStyleSheet({});
    if (ErroAliquotas || Edit_Produto->text().isEmpty()) return;
    // A coupon is opened for a product, never by leaving an empty field.
    if (AbrirNoProximoProduto) {
        AbreCupom();
        // AbreCupom returns nothing, so its result is read from m_controleAberto, for a new sale
        // and a resumed one alike. With no sale and the error value 10, the flow goes on to the
        // lookup, AbrirNoProximoProduto stays up, and RegistraItem later refuses the item.
        if (m_controleAberto != 0) {
            AbrirNoProximoProduto = false;
        } else if (core::UltimoErroECF != 10) {
            // The printer opened nothing: the screen stays idle, the next product tries again.
            limpaCampos();
            Label7->setText(QStringLiteral("F"));
            focaProduto();
            return;
        }
    }
    const QString codigo = CodigoProdutoDigitado(Edit_Produto->text(), false, ajusteLigado("8e16Digitos"),
                                                 parametro("CODF_PROD") == QLatin1String("Sequenc"));
    // Written back because RegistraItem takes the code from the field, not from this handler.
    Edit_Produto->setText(codigo);
    // Locate also moves the cursor from which EditVlrEnter takes PRECO_VEND and RegistraItem takes
    // NOME; both rely on the hit made here.
    if (!wwtbl_produto->Locate(QStringLiteral("CODIGO"), {codigo})) {
        vcl::MessageDlg(QStringLiteral("Produto não Cadastrado !!!"), vcl::mtWarning, vcl::mbOK);
        focaProduto();
        return;
    }
    DBText_produto->show();
    // Runs the price and quantity handlers in the order the focus would have called them, so one
    // scan records one unit: EditVlrEnter fills in the price, Edit1Enter writes 1,000 and
    // Edit1Exit calls RegistraItem. Once the item is recorded the product text is empty, so a
    // later real exit from the quantity field does not record it again.
    if (ajusteLigado("Mercado") && RegistroMercado) {
        EditVlrEnter();
        EditVlrExit();
        Edit1Enter();
        Edit1Exit();
    } else if (EditVlr->isEnabled()) {
        EditVlr->setFocus();
    }
}

// ---------------------------------------------------------------- price and quantity

bool TVenda_balcao1::temItens() {
    // A row without a product code does not count as an item; RegistraItem fills in such a row
    // instead of adding one.
    return m_controleAberto != 0 && !wwtbl_venditem->IsEmpty() &&
           !wwtbl_venditem->FieldByName(QStringLiteral("COD_PRODUTO")).AsString().isEmpty();
}

// Three cases meet here. With a product, its price is offered for change; with no product but
// items on the coupon, the payment starts; with neither, the closing is refused and the focus goes
// back.
void TVenda_balcao1::EditVlrEnter() {
    if (ErroAliquotas) return;
    if (!Edit_Produto->text().isEmpty()) {
        // With # before the point, a price of 0.5 is shown without a leading zero; EditVlrExit
        // rewrites the text with one.
        EditVlr->setText(rtl::FormatFloat(
            QStringLiteral("#####.00"), wwtbl_produto->FieldByName(QStringLiteral("PRECO_VEND")).AsFloat()));
        EditVlr->selectAll();
        Bar->showMessage(
            QStringLiteral("Valor Unitário do Produto, Digite Qualquer valor para alterar o mesmo."));
    } else if (temItens()) {
        BBtn_fecharClick();
    } else {
        vcl::MessageDlg(kSemProduto, vcl::mtWarning, vcl::mbOK);
        focaProduto();
    }
}

void TVenda_balcao1::EditVlrExit() {
    // With no product or no price there is nothing to check yet. RegistraItem tests the typed
    // price again before it uses it.
    if (Edit_Produto->text().isEmpty() || EditVlr->text().isEmpty()) return;
    bool ok = false;
    const double preco = rtl::StrToFloat(EditVlr->text(), &ok);
    if (!ok) {
        vcl::MessageDlg(QStringLiteral("Informe o Valor Unitário!"), vcl::mtWarning, vcl::mbOK);
        EditVlr->setFocus();
        EditVlr->selectAll();
        return;
    }
    EditVlr->setText(rtl::FormatFloat(QStringLiteral("#####0.00"), preco));
    // Edit_ProdutoExit also calls this method directly, with the focus elsewhere, so the focus is
    // moved here unless the quantity field already has it.
    if (Edit1->isEnabled() && Edit1->isVisible() && !Edit1->hasFocus()) Edit1->setFocus();
}

void TVenda_balcao1::Edit1Enter() {
    // The comma is the decimal sign, so this is one unit and not a thousand. Each entry into the
    // field puts the quantity back to one.
    Edit1->setText(QStringLiteral("1,000"));
    Edit1->selectAll();
    Bar->showMessage(QStringLiteral("Quantidade do Produto."));
}

void TVenda_balcao1::Edit1Exit() {
    if (Edit_Produto->text().isEmpty()) return;
    RegistraItem();
}

// Works the totals out from the stored items and posts them in the sale row, so it must run after
// the item change and with the sale's row current. Callers run it inside their own transaction,
// which makes the items and the totals stand or fall together.
void TVenda_balcao1::totaliza() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_vendas;
    core::TotalizaNota(*wwtbl_venditem, *f.wwtbl_parametros, *wwtbl_precotbl, *m_produtos, *f.wwTbl_vendedor,
                       v, core::RegrasTotalizaNota::cupom(), &m_ultimasVendas);
    if (v.State() != bde::DataSetState::Browse) v.Post();
}

// Checks the sale, the quantity, the stock and the price, in that order, before anything is
// stored; these refusals leave the database as it was. The item, its stock movement and the new
// totals are then committed in one transaction, and only after that is the item printed. If the
// printer does not take it, tiraItem undoes the stored part.
void TVenda_balcao1::RegistraItem() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_vendas;
    bde::Table& it = *wwtbl_venditem;
    const QString codigo = Edit_Produto->text();
    // Items go only under the sale this screen opened or resumed.
    if (m_controleAberto == 0 || !localizaVenda()) {
        vcl::MessageDlg(QStringLiteral("Não há cupom aberto."), vcl::mtWarning, vcl::mbOK);
        limpaCampos();
        focaProduto();
        return;
    }
    // A quantity of nothing is no item: refused here, before the printer would refuse it.
    if (!core::ValidaReal(Edit1->text()) || rtl::StrToFloat(Edit1->text()) <= 0) {
        vcl::MessageDlg(QStringLiteral("Quantidade Inválida. Verifique"), vcl::mtWarning, vcl::mbOK);
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    const double quantidade = rtl::StrToFloat(Edit1->text());
    // Runs only when ESTQ_NEGAT holds "Não" and the product is found. The refresh brings in the
    // balance as other stations left it. With a balance of 10 and a minimum of 4, a quantity of 11
    // is refused, 7 leaves 3 and just warns, and 6 leaves 4 and passes without a message.
    if (parametro("ESTQ_NEGAT") == QStringLiteral("Não") && m_produtos->FindKey({codigo})) {
        m_produtos->Refresh();
        const double saldo = m_produtos->FieldByName(QStringLiteral("SALDO_ATU")).AsFloat();
        if (quantidade > saldo) {
            vcl::MessageDlg(QStringLiteral("Não há Quantidade suficiente em Estoque para esta Venda"),
                            vcl::mtWarning, vcl::mbOK);
            Edit1->setFocus();
            return;
        }
        if (saldo - quantidade < m_produtos->FieldByName(QStringLiteral("EST_MINIMO")).AsFloat())
            vcl::MessageDlg(QStringLiteral("Produto Atingiu Estoque Mínimo"), vcl::mtWarning, vcl::mbOK);
    }
    double preco = 0;
    if (parametro("LOCL_PRECO") == QLatin1String("Tabela")) {
        // In this mode the price typed in the field is ignored. The price table is the one in the
        // current row of wwtbl_tblpreco, and a product missing from it is refused instead of being
        // sold at the typed price.
        const std::optional<double> valor = PrecoDaTabela(
            *wwtbl_precotbl, wwtbl_tblpreco->FieldByName(QStringLiteral("CODIGO")).AsString(), codigo);
        if (!valor) {
            vcl::MessageDlg(QStringLiteral("Produto não Cadastrado na Tabela Selecionada"), vcl::mtWarning,
                            vcl::mbOK);
            limpaCampos();
            focaProduto();
            return;
        }
        preco = *valor;
    } else {
        bool ok = false;
        preco = rtl::StrToFloat(EditVlr->text(), &ok);
        if (!ok || preco == 0) {
            vcl::MessageDlg(QStringLiteral("Informe o Valor Unitário!"), vcl::mtWarning, vcl::mbOK);
            EditVlr->setFocus();
            EditVlr->selectAll();
            return;
        }
    }

    const QString descricao = wwtbl_produto->FieldByName(QStringLiteral("NOME")).AsString();
    const QString uf = parametro("UF");
    printers::TItemCupom item;
    QString aliquota;
    // Stays 0 until a number is taken, so the catch below gives a number back only if one was
    // used.
    int seq = 0;
    try {
        if (!f.wwTbl_forn->Active()) f.wwTbl_forn->Open();
        // An exception leaves the block before the commit, so no part of the row, the stock or the
        // totals is committed without the rest.
        bde::Transaction t(*it.database());
        // If the first row has no product code it is filled in; otherwise the item is appended as
        // a new row.
        it.First();
        if (it.IsEmpty() || !it.FieldByName(QStringLiteral("COD_PRODUTO")).AsString().isEmpty())
            it.Append();
        else
            it.Edit();
        // With items up to number 2 on the coupon, ContaItens goes to 3 and this item is number 3.
        // Each path below that drops the item also takes the count back, or the numbers would run
        // ahead of the printer's.
        seq = ++ContaItens;
        PreencheItemCupom(it, v, codigo, seq, descricao, preco, quantidade);
        CalculaLinhaCupom(it, *Tbl_trib, *f.Clientes, *f.wwtbl_parametros, *f.wwTbl_forn);
        // Rounded after CalculaLinhaCupom has worked on the row and before the post, so the stored
        // line total is the rounded one.
        it.FieldByName(QStringLiteral("VL_TOTAL"))
            .SetAsFloat(ArredondaTotalItem(it.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat(),
                                           parametro("BALANCA")));
        it.Post();
        // aliquota stays empty when there is no tax row for this product and UF, or when
        // CodigoAliquotaCupom returns an empty text. Such an item cannot be printed, so the row
        // just posted is deleted in the same transaction, before any stock is moved.
        if (Tbl_trib->Locate(QStringLiteral("COD_PROD;UF"), {codigo, uf}))
            aliquota = CodigoAliquotaCupom(Tbl_trib->FieldByName(QStringLiteral("TRIBUTO")).AsString(),
                                           it.FieldByName(QStringLiteral("PERC_ICMS")).AsFloat(), Aliquotas,
                                           parametro("IMPRESSORA"));
        item = MontaItemCupom(it, codigo, descricao, aliquota, false);
        // The row, the stock and the totals are on disk before the printer is asked.
        if (!aliquota.isEmpty()) {
            LancaEstoqueDoItem(it, *wwtbl_MvtoProd, *m_produtos, false);
            totaliza();
        } else {
            it.Delete();
        }
        t.commit();
    } catch (const std::exception& e) {
        // What TotalizaNota may have noted here belongs to the work just undone, so it is dropped
        // before the next total uses it.
        m_ultimasVendas.codigos.clear();
        if (it.State() != bde::DataSetState::Browse) it.Cancel();
        if (seq) --ContaItens;
        avisaFalha(e);
        limpaCampos();
        focaProduto();
        return;
    }
    // The message waits until the transaction has ended, so the transaction is not held open while
    // the operator reads.
    if (aliquota.isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Alíquota deste Produto não Cadastrada na Impressora"), vcl::mtWarning,
                        vcl::mbOK);
        ItemCancelar = QString::number(seq);
        --ContaItens;
    } else {
        // Stays false both when the printer component rejects the data with an exception and when
        // the command is not executed; the two cases share the undo below.
        bool vendido = false;
        try {
            f.PrgFisc1->VendeItem(item, printers::fdvalor, 2);
            vendido = f.PrgFisc1->Executed();
        } catch (const printers::EInvalidEntry& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        }
        // Noted only once the printer took the item, so a stop between the commit and this point
        // leaves a stored row with no note of its printing.
        if (vendido) AnotaItemImpresso(m_controleAberto, seq);
        // An item the printer did not take is not on the coupon: its row and its stock go back, and the next
        // item takes its number, as on the printer, so that an item is cancelled by the same number on both.
        if (!vendido) {
            tiraItem(seq, false);
            --ContaItens;
        }
    }
    limpaCampos();
    focaProduto();
}

// Takes one item out of the sale, giving its stock back and working the totals out again in one
// transaction. cancelado is true for an item cancelled on paper, whose row is kept, and false for
// one that must not remain, whose row is deleted. Returns false, after a message, when the change
// was not made.
bool TVenda_balcao1::tiraItem(int numero, bool cancelado) {
    bde::Table& it = *wwtbl_venditem;
    try {
        bde::Transaction t(*it.database());
        // An item already marked "C" counts as not found, so its stock is not given back twice.
        // The exception reaches the catch below, which shows it like a database failure.
        if (!it.Locate(QStringLiteral("CONTROLE;SEQ_PRODUTO"), {m_controleAberto, numero}) ||
            it.FieldByName(QStringLiteral("EDITA")).AsString() == QLatin1String("C"))
            throw core::Exception(QStringLiteral("Item Não Encontrado!"));
        // The stock posting works from the item's row, so it comes before that row is marked or
        // deleted.
        LancaEstoqueDoItem(it, *wwtbl_MvtoProd, *m_produtos, true);
        if (cancelado) {
            // Cancelled on the printer: the row stays, marked as the printer prints it, out of the total.
            it.Edit();
            it.FieldByName(QStringLiteral("EDITA")).SetAsString(QStringLiteral("C"));
            it.Post();
        } else {
            it.Delete();
        }
        totaliza();
        t.commit();
    } catch (const std::exception& e) {
        m_ultimasVendas.codigos.clear();
        if (it.State() != bde::DataSetState::Browse) it.Cancel();
        avisaFalha(e);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- coupon opening

bool TVenda_balcao1::localizaVenda() {
    // Puts the sales cursor on the open sale. If it already stands there nothing moves, which
    // keeps an edit in progress; Locate serves for a cursor that went elsewhere.
    bde::Table& v = *wwtbl_vendas;
    if (v.State() != bde::DataSetState::Browse && !v.IsEmpty() &&
        v.FieldByName(QStringLiteral("CONTROLE")).AsInteger() == m_controleAberto)
        return true;
    if (!v.IsEmpty() && v.FieldByName(QStringLiteral("CONTROLE")).AsInteger() == m_controleAberto)
        return true;
    return v.Locate(QStringLiteral("CONTROLE"), {m_controleAberto});
}

// Opens the coupon on the printer and then writes the sale row. The caller learns the result from
// m_controleAberto: 0 means that no sale is open, another value is the key of the new or resumed
// one.
void TVenda_balcao1::AbreCupom() {
    core::TT_Inicial& f = *core::T_Inicial;
    // A sale whose closing is still pending is finished before another one starts.
    if (!SemFechamentoPendente(kMarcaPendente1, m_controleAberto,
                               [this] { return retomaFechamentoPendente(); })) {
        // Cleared so that Edit_ProdutoExit does not take an old error value for this refusal; with
        // 0 it clears the fields and goes back to idle.
        core::UltimoErroECF = 0;
        return;
    }
    Label7->setText(QStringLiteral("A"));
    if (ajusteLigado("Estoque")) TVenda_balcao::ImportaArquivosContabeis();
    m_ultimasVendas.codigos.clear();
    // The traces of the previous sale go before the printer is asked, so a failure below leaves
    // the screen with no sale and not with the last one.
    m_controleAberto = 0;
    ContaItens = 0;
    wwDBGrid1->SetDataSource(wwsrc_venditem);
    printers::TPrgFisc& prg = *f.PrgFisc1;
    // Marked before the printer opens the coupon: a stop before the header is written is found at the next
    // start by the printer's number.
    MarcaAberturaCupom(prg, kMarcaCupomAberto1);
    // Cleared here so that the value tested below can only come from this opening.
    core::UltimoErroECF = 0;
    prg.AbreCupom();
    if (!prg.Executed()) {
        // A coupon already open: the MP-2100 says so only in its status, the others through the error.
        if (core::UltimoErroECF == kInvalidoParaOEstado ||
            prg.MotivoRecusa() == printers::TPrgFisc::TextoErroEstendido(kInvalidoParaOEstado)) {
            // Both ways of reporting the open coupon end in the same value, because
            // recuperaCupomAberto does nothing without it.
            core::UltimoErroECF = kInvalidoParaOEstado;
            recuperaCupomAberto();
        } else {
            // The printer opened nothing, so the mark goes; left behind, it would send the next
            // start looking for a coupon that does not exist.
            ApagaMarca(kMarcaCupomAberto1);
            if (const QString motivo = prg.MotivoRecusa(); !motivo.isEmpty())
                vcl::MessageDlg(QStringLiteral("O cupom não foi aberto: ") + motivo, vcl::mtWarning,
                                vcl::mbOK);
        }
        return;
    }
    QString coo;
    prg.NumeroCupom(coo);
    // The coupon is open on paper but its number is unknown, so no header is written and the mark
    // made above stays for the next start.
    if (!prg.Executed()) return;
    // "123" becomes "000123"; a number longer than six digits is kept whole.
    if (gravaCabecalho(coo.trimmed().rightJustified(6, QLatin1Char('0'))))
        AvisaArredondamentoDiferente(arredondaComoALoja(), parametro("BALANCA"), m_arredondamentoAvisado);
}

// FormShow passes this answer to the printer and AbreCupom uses it for the warning, so both follow
// the one rule that BALANCA gives.
bool TVenda_balcao1::arredondaComoALoja() const {
    return BalancaArredonda(parametro("BALANCA"));
}

// Writes the sale row for a coupon already open on the printer, be it new or one whose header was
// missing after a stop. m_controleAberto is set only after the post succeeds, so a failed header
// does not leave the screen pointing at a sale that was not stored.
bool TVenda_balcao1::gravaCabecalho(const QString& numero) {
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        const int controle = TomaControleCupom(*f.wwtbl_mestre);
        lbl_cupom->setText(NumeroCupomTexto(numero));
        NovoCabecalhoCupom(*wwtbl_vendas, controle, numero, parametro("CTACX_VB"));
        wwtbl_vendas->FieldByName(QStringLiteral("CFOP")).SetAsString(parametro("IMPF_CFOP"));
        wwtbl_vendas->Post();
        m_controleAberto = controle;
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    } catch (const bde::EDatabaseError& e) {
        // The half-filled row is dropped, because a later move of the cursor would try to post it.
        if (wwtbl_vendas->State() != bde::DataSetState::Browse) wwtbl_vendas->Cancel();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    }
    // Now the mark carries the control number as well. A mark that cannot be written does not stop
    // the sale; what is lost is the chance to resume it after a stop, and the message says so.
    if (QString porque; !MarcaCupomAberto(kMarcaCupomAberto1, m_controleAberto, numero, &porque))
        vcl::MessageDlg(QStringLiteral("Não foi possível gravar ") + ArquivoMarca(kMarcaCupomAberto1) +
                            QStringLiteral(" (") + porque +
                            QStringLiteral("): se o programa parar, esta venda não será retomada."),
                        vcl::mtWarning, vcl::mbOK);
    return true;
}

void TVenda_balcao1::recuperaCupomAberto() {
    if (core::UltimoErroECF != kInvalidoParaOEstado) return;
    // Only a coupon this workstation left open is resumed; another one's coupon of the same number is not
    // ours.
    const CupomRetomado r = RetomaCupomAberto(*core::T_Inicial->PrgFisc1, *wwtbl_vendas, *wwtbl_venditem);
    lbl_cupom->setText(NumeroCupomTexto(r.numero));
    // No sale matches the coupon the printer holds. Its number has just been shown, so the
    // operator can see which one it is, but the screen stays without a sale.
    if (r.controle == 0) {
        ApagaMarca(kMarcaCupomAberto1);
        m_controleAberto = 0;
        return;
    }
    continuaCupom(r.controle, r.numero);
}

// Acts on what AchaCupomInterrompido found at the start of the screen. A coupon without a sale row
// gets a header and goes on, a sale whose coupon is still open goes on as it is, and a sale whose
// coupon is gone is taken back.
void TVenda_balcao1::retomaCupomInterrompido() {
    using Acao = CupomInterrompido::Acao;
    const CupomInterrompido r = AchaCupomInterrompido(*core::T_Inicial->PrgFisc1, kMarcaCupomAberto1,
                                                      *wwtbl_vendas, parametro("IMPRESSORA"));
    switch (r.acao) {
    case Acao::Nenhuma:
        return;
    case Acao::Danificada:
        AvisaMarcaDanificada(kMarcaCupomAberto1);
        return;
    case Acao::NovoCabecalho:
        if (!gravaCabecalho(r.nota)) return;
        continuaCupom(m_controleAberto, r.nota);
        return;
    case Acao::Continua:
        continuaCupom(r.controle, r.nota);
        return;
    case Acao::Cancela:
        // The printer went on to other documents (a reduction Z cancels an open coupon): the sale is
        // cancelled as the coupon was.
        if (const QString numero = estornaVenda(r.controle); !numero.isEmpty()) {
            // Reached only when the sale was taken back. After a failure the mark stays, so the
            // next start tries again.
            ApagaMarca(kMarcaCupomAberto1);
            SituacaoCupom = numero + QLatin1Char('C');
            if (ajusteLigado("Estoque")) geraECF();
            AvisaVendaCanceladaNaRetomada(numero);
        }
        wwtbl_vendas->Last();
        return;
    }
}

// Puts the screen in the state it would have had if the coupon had just been opened here: the sale
// current, "A" on the label, the items in the grid, and no new coupon for the next product.
void TVenda_balcao1::continuaCupom(int controle, const QString& numero) {
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty() || v.FieldByName(QStringLiteral("CONTROLE")).AsInteger() != controle)
        v.Locate(QStringLiteral("CONTROLE"), {controle});
    m_controleAberto = controle;
    lbl_cupom->setText(NumeroCupomTexto(numero));
    Label7->setText(QStringLiteral("A"));
    AbrirNoProximoProduto = false;
    wwDBGrid1->SetDataSource(wwsrc_venditem);
    MarcaCupomAberto(kMarcaCupomAberto1, controle, numero);
    // tiraItem finds the row through m_controleAberto, so this comes after that is set. It comes
    // before the count, so that an item taken off here does not use up a number.
    if (const int seq = ConfereItemInterrompido(*wwtbl_venditem, controle)) tiraItem(seq, false);
    ContaItens = 0;
    bde::Table& it = *wwtbl_venditem;
    // Takes the highest number and not the count of rows: with items 1, 2 and 4 stored, the next
    // is 5, where a count would give 4 again. Cancelled items keep their row and so keep their
    // number.
    for (it.First(); !it.Eof(); it.Next())
        ContaItens = std::max(ContaItens, it.FieldByName(QStringLiteral("SEQ_PRODUTO")).AsInteger());
}

// ---------------------------------------------------------------- pay step and closing

void TVenda_balcao1::BBtn_fecharClick() {
    // Starts the payment. The sale row is posted and then opened for editing, so the payment
    // fields begin from a stored row and can write to it at once.
    if (!localizaVenda()) return;
    habilitaBotoes(false);
    bde::Table& v = *wwtbl_vendas;
    if (v.State() != bde::DataSetState::Browse) v.Post();
    v.Edit();
    travaPagina();
    // Goes up before the focus moves, because the handlers of the payment and seller fields do
    // nothing without it.
    m_pagando = true;
    DBEdit_VlrPago->setFocus();
    // Run here as well: a focus moved from inside another field's handler does not always enter.
    DBEdit_VlrPagoEnter();
}

// Offers the exact total as the amount paid, with no change. It can run twice for one entry, by
// direct call and by focus, and gives the same values both times.
void TVenda_balcao1::DBEdit_VlrPagoEnter() {
    if (!m_pagando) return;
    bde::Table& v = *wwtbl_vendas;
    if (v.State() == bde::DataSetState::Browse) v.Edit();
    v.FieldByName(QStringLiteral("TROCO")).SetAsFloat(0);
    // The thousands points are taken out so that the text can be read back as a number: 1.234,50
    // becomes 1234,50. The field also receives the total with two decimals, as the operator sees
    // it.
    const QString total = rtl::FormatFloat(QStringLiteral("###,###,##0.00"),
                                           v.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat())
                              .remove(QLatin1Char('.'));
    v.FieldByName(QStringLiteral("VLR_PAGO")).SetAsFloat(rtl::StrToFloat(total));
    DBEdit_VlrPago->setText(total);
    DBEdit_VlrPago->selectAll();
    Bar->showMessage(QStringLiteral("Valor Total Pago pelo Cliente."));
}

// Change is the amount paid less the total: 50,00 for a sale of 37,40 gives 12,60. With nothing
// paid, TROCO keeps the 0 written on entry.
void TVenda_balcao1::DBEdit_VlrPagoExit() {
    if (!m_pagando) return;
    bde::Table& v = *wwtbl_vendas;
    const double pago = v.FieldByName(QStringLiteral("VLR_PAGO")).AsFloat();
    if (pago > 0) {
        if (v.State() == bde::DataSetState::Browse) v.Edit();
        v.FieldByName(QStringLiteral("TROCO"))
            .SetAsFloat(pago - v.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat());
    }
}

void TVenda_balcao1::DBEdit_trocoEnter() {
    Bar->showMessage(QStringLiteral("Troco dado ao Cliente."));
}

void TVenda_balcao1::wwDBLCD_vendedorEnter() {
    Bar->showMessage(kDicaVendedor);
}

void TVenda_balcao1::wwDBLCD_vendedorKeyDown(int& key) {
    if (key != Qt::Key_F2) return;
    key = 0;
    wwDBLCD_vendedor->SetAutoDropDown(true);
}

// The last step of the payment: settles the seller and closes the coupon. Outside the payment it
// returns at once, so passing through the field closes nothing. An unknown seller sends the focus
// back and the coupon stays open.
void TVenda_balcao1::wwDBLCD_vendedorExit() {
    if (!m_pagando) return;
    bde::Table& vendedores = *core::T_Inicial->wwTbl_vendedor;
    if (!vendedores.Active()) vendedores.Open();
    QString codigo = wwDBLCD_vendedor->text().trimmed();
    if (codigo.isEmpty()) {
        // With no seller given, the one with the lowest code is taken. The seller table is shared
        // with the main form, so its order is put back afterwards.
        const QString indice = vendedores.IndexFieldNames();
        vendedores.SetIndexFieldNames(QStringLiteral("CODIGO"));
        vendedores.First();
        if (!vendedores.IsEmpty()) codigo = vendedores.FieldByName(QStringLiteral("CODIGO")).AsString();
        vendedores.SetIndexFieldNames(indice);
    }
    if (codigo.isEmpty()) {
        // A shop without sellers still closes its coupons.
        LinhaVendedor = QStringLiteral("Vend.:000");
    } else {
        // "12" becomes "000012", and the coupon line prints the last three digits, "012".
        codigo = codigo.rightJustified(6, QLatin1Char('0'));
        // Lookup reads without moving the cursor, so the shared seller table stays on its row.
        if (vendedores.Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("CODIGO")).isNull()) {
            vcl::MessageDlg(QStringLiteral("Vendedor não Cadastrado !!"), vcl::mtWarning, vcl::mbOK);
            wwDBLCD_vendedor->setFocus();
            return;
        }
        bde::Table& v = *wwtbl_vendas;
        if (v.State() == bde::DataSetState::Browse) v.Edit();
        v.FieldByName(QStringLiteral("VENDEDOR")).SetAsString(codigo);
        LinhaVendedor = QStringLiteral("Vend.:") + codigo.mid(3, 3);
    }
    FechaCupom();
}

// Closes in a fixed order: sale row posted, pending mark written, coupon closed on the printer,
// mark moved on, postings made, mark removed. A failure up to the printer's answer returns with
// the sale still open and m_pagando up, so leaving the seller field again makes another attempt.
void TVenda_balcao1::FechaCupom() {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    bde::Table& v = *wwtbl_vendas;
    if (!localizaVenda()) return;
    const int controle = m_controleAberto;
    const QString numero = v.FieldByName(QStringLiteral("NRO_NOTA")).AsString();
    // The amount paid and the seller on disk before the printer: a closing finished at the next start
    // posts the cash from them. The mark lets that start find a coupon closed with its postings pending.
    try {
        if (v.State() != bde::DataSetState::Browse) v.Post();
    } catch (const std::exception& e) {
        avisaFalha(e);
        return;
    }
    // Without the mark the closing does not go on, since a stop after the printing would leave no
    // trace of the postings still due.
    if (!MarcaFechamentoNaImpressora(kMarcaPendente1, controle, numero)) return;
    prg.AcionaGaveta(1);
    SituacaoCupom = numero + QLatin1Char('N');
    // A single adjustment goes to the printer and a discount comes first: 'd' with VL_DESC when it
    // is not zero, otherwise 'a' with VLR_ACRE, which is 0 on a sale with neither.
    const double desconto = v.FieldByName(QStringLiteral("VL_DESC")).AsFloat();
    const QChar tipo = desconto != 0 ? QLatin1Char('d') : QLatin1Char('a');
    const double ajuste = desconto != 0 ? desconto : v.FieldByName(QStringLiteral("VLR_ACRE")).AsFloat();
    const double pago = v.FieldByName(QStringLiteral("VLR_PAGO")).AsFloat();
    const QString mensagem =
        mensagemFechamento(LinhaVendedor, parametro("IMPRESSORA"), parametro("MENS_PROM"));
    try {
        // The close of the model, as the full screen's cash sale closes it: the one-call close alone leaves
        // the coupon open on several models.
        const QString impressora = parametro("IMPRESSORA");
        FechaCupomDoModelo(prg, impressora,
                           {tipo,
                            mensagem,
                            rtl::Currency::fromDouble(pago),
                            rtl::Currency::fromDouble(ajuste),
                            FormaAVistaDoModelo(impressora),
                            {},
                            false});
    } catch (const printers::EInvalidEntry& e) {
        // The coupon did not close, so the mark goes here and after a command that was not
        // executed; left behind, it would speak of a closing that never took place.
        ApagaMarca(kMarcaPendente1);
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    if (!prg.Executed()) {
        ApagaMarca(kMarcaPendente1);
        return;
    }
    // A mark that cannot move to the closed phase stays in the printer's phase: the next start then asks
    // whether the coupon closed, so nothing is lost.
    PassoFechamento("fechado");
    GravaFechamentoPendente(kMarcaPendente1, controle, numero, kFaseFechado);
    // From here on the coupon is closed on paper, so no branch goes back to the open sale: whether
    // or not the postings succeed, the screen is made ready for the next customer.
    if (postaFechamento()) {
        PassoFechamento("lancado");
        if (ajusteLigado("Estoque")) GeraCupomFechadoDia(v, *wwtbl_venditem);
        PassoFechamento("diario");
        ApagaMarca(kMarcaPendente1);
    } else {
        // The mark stays: the postings and the day coupon file are done before the next sale.
        AvisaFechamentoNaoConcluido(numero);
    }
    ApagaMarca(kMarcaCupomAberto1);
    // The state goes idle before the focus moves: with m_pagando down, the exit handlers of the
    // payment fields do nothing when they are left.
    m_pagando = false;
    m_controleAberto = 0;
    ContaItens = 0;
    LinhaVendedor.clear();
    limpaCampos();
    habilitaBotoes(true);
    Label7->setText(QStringLiteral("F"));
    AbrirNoProximoProduto = true;
    travaPagina();
    focaProduto();
}

// Posts the cash of a closed sale and ties it to the sale row, in one transaction.
// retomaFechamentoPendente calls it too, so it can meet a sale whose cash is already in;
// CaixaJaLancado then skips that part. Returns true also when there was no cash to post and just
// the sale row was stored.
bool TVenda_balcao1::postaFechamento() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_vendas;
    try {
        bde::Transaction t(*v.database());
        // What stays in the till is the amount paid less the change: 50,00 less 12,60 posts 37,40.
        // A result of zero or less makes no cash movement.
        const rtl::Currency caixa =
            rtl::Currency::fromDouble(v.FieldByName(QStringLiteral("VLR_PAGO")).AsFloat() -
                                      v.FieldByName(QStringLiteral("TROCO")).AsFloat());
        if (!CaixaJaLancado(v) && param().FieldByName(QStringLiteral("CX_BALCAO")).AsBoolean() &&
            caixa > rtl::Currency()) {
            for (bde::Table* c : {f.wwTbl_MovCaixa, f.wwTbl_PlanoCta, f.wwTbl_SldCaixa})
                if (!c->Active()) c->Open();
            // The same number goes into the cash movement and into CTRL_LCTCX of the sale, so the
            // two can be matched later.
            const int lancamento = core::ProximoControle(param(), QStringLiteral("0"));
            // Read once, so that the movement and the balance fall on the same day even around
            // midnight.
            const QDate hoje = win::Clock::today();
            const QString conta = parametro("CTACX_VB");
            core::GravaMovCaixa(
                *f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, v.FieldByName(QStringLiteral("NRO_NOTA")).AsString(),
                hoje, QStringLiteral("0"), parametro("HISCX_VB"),
                v.FieldByName(QStringLiteral("NOME_CLI")).AsString(), conta, QStringLiteral("INCLUSAO"),
                caixa, hoje.month(), hoje.year(), lancamento, core::Sentido::Entrada);
            core::AtualizaSaldoCaixa(QStringLiteral("INCLUSAO"), conta, conta, hoje, hoje, caixa, caixa,
                                     *f.wwTbl_PlanoCta, param(), *f.wwTbl_SldCaixa, core::Sentido::Entrada);
            if (v.State() == bde::DataSetState::Browse) v.Edit();
            v.FieldByName(QStringLiteral("CTRL_LCTCX")).SetAsInteger(lancamento);
        }
        if (v.State() != bde::DataSetState::Browse) v.Post();
        t.commit();
        return true;
    } catch (const std::exception& e) {
        // Nothing of it stays in the row either: a later post would store half of it.
        v.Cancel();
        avisaFalha(e);
        return false;
    }
}

// Gives RetomaFechamento the two steps that FechaCupom makes after the printer has closed: the
// postings, then the day file if the "Estoque" setting is on. AbreCupom uses the answer to decide
// whether another sale may start.
bool TVenda_balcao1::retomaFechamentoPendente() {
    return RetomaFechamento(
        kMarcaPendente1, kMarcaCupomAberto1, *wwtbl_vendas, *core::T_Inicial->PrgFisc1,
        [this] { return postaFechamento(); },
        [this](const QString& nota) {
            if (!ajusteLigado("Estoque")) return;
            SituacaoCupom = nota + QLatin1Char('N');
            GeraCupomFechadoDia(*wwtbl_vendas, *wwtbl_venditem);
        });
}

// SituacaoCupom must be set before the call; in its callers it is the coupon number followed by C,
// as in "000123C".
void TVenda_balcao1::geraECF() {
    GeraCupomDia(*wwtbl_vendas, *wwtbl_venditem, SituacaoCupom);
}

// ---------------------------------------------------------------- cancellations

void TVenda_balcao1::BBtn_cancelaUltClick() {
    // Cancels an item of the open coupon by its number, not just the latest one, on the printer
    // first and then in the database.
    if (m_controleAberto == 0 || !localizaVenda()) return;
    // The answer is kept in ItemCancelar, so the next prompt offers it again.
    ItemCancelar = vcl::InputBox(QStringLiteral("Item a Cancelar."),
                                 QStringLiteral("Entre com o Item a ser Cancelado:"), ItemCancelar);
    bool ok = false;
    const int numero = ItemCancelar.trimmed().toInt(&ok);
    if (!ok || numero <= 0) {
        vcl::MessageDlg(QStringLiteral("Item Não Encontrado!"), vcl::mtWarning, vcl::mbOK);
        focaProduto();
        return;
    }
    bde::Table& it = *wwtbl_venditem;
    // Looked up before the printer is asked, so that a number with no row here is not cancelled on
    // paper alone.
    if (!it.Locate(QStringLiteral("CONTROLE;SEQ_PRODUTO"), {m_controleAberto, numero})) {
        vcl::MessageDlg(QStringLiteral("Item Não Encontrado!"), vcl::mtWarning, vcl::mbOK);
        focaProduto();
        return;
    }
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        f.PrgFisc1->CancelaItem(numero);
    } catch (const printers::EInvalidEntry& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        focaProduto();
        return;
    }
    // If the printer did not cancel, the stored item stays as it is. Otherwise the row is kept and
    // marked, so its number remains used, as on the coupon.
    if (f.PrgFisc1->Executed()) tiraItem(numero, true);
    focaProduto();
}

void TVenda_balcao1::BBtn_cancelacupomClick() {
    if (vcl::MessageDlg(QStringLiteral("Cancelar Último Cupom Fiscal Emitido ou em Emissão ?"),
                        vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes)
        return;
    core::TT_Inicial& f = *core::T_Inicial;
    // The printer goes first: if it does not cancel, the sale, its stock and its cash stay as they
    // are.
    f.PrgFisc1->CancelaCupom();
    if (!f.PrgFisc1->Executed()) return;
    // The sale to take back is this workstation's: the one in progress, else the last coupon it issued.
    bde::Table& v = *wwtbl_vendas;
    // An edit in progress, such as a payment being typed, is dropped here, because moving the
    // cursor below would try to post it.
    if (v.State() != bde::DataSetState::Browse) v.Cancel();
    int controle = m_controleAberto;
    if (controle == 0) controle = UltimoCupomDaMaquina(wwtbl_vendas->DatabaseName());
    // The coupon is already cancelled on paper, so the screen goes idle whatever the database
    // answers below; controle keeps the key for the rest of the work.
    m_controleAberto = 0;
    m_pagando = false;
    ContaItens = 0;
    limpaCampos();
    habilitaBotoes(true);
    Label7->setText(QStringLiteral("F"));
    AbrirNoProximoProduto = true;
    if (controle == 0 || !v.Locate(QStringLiteral("CONTROLE"), {controle})) {
        focaProduto();
        return;
    }
    const QString numero = estornaVenda(controle);
    if (numero.isEmpty()) {
        focaProduto();
        return;
    }
    // Comes after the sale was taken back, so a failure there leaves the mark in place.
    ApagaMarca(kMarcaCupomAberto1);
    SituacaoCupom = numero + QLatin1Char('C');
    if (ajusteLigado("Estoque")) geraECF();
    focaProduto();
}

// Takes a whole sale back in one transaction: the stock of its items, the cash posted at the
// closing and the "Canc." in OBSERV1. Returns the coupon number, or an empty text when the sale is
// not found or the change fails. A sale already taken back returns its number as well, so the
// caller goes on as after a success.
QString TVenda_balcao1::estornaVenda(int controle) {
    bde::Table& v = *wwtbl_vendas;
    if (v.FieldByName(QStringLiteral("CONTROLE")).AsInteger() != controle &&
        !v.Locate(QStringLiteral("CONTROLE"), {controle}))
        return {};
    const QString numero = v.FieldByName(QStringLiteral("NRO_NOTA")).AsString();
    // A sale already taken back is not taken back twice.
    if (v.FieldByName(QStringLiteral("OBSERV1")).AsString() == QLatin1String("Canc.")) return numero;
    try {
        bde::Transaction t(*v.database());
        bde::Table& it = *wwtbl_venditem;
        for (it.First(); !it.Eof(); it.Next()) {
            // An item cancelled before gave its stock back then.
            if (it.FieldByName(QStringLiteral("EDITA")).AsString() == QLatin1String("C")) continue;
            LancaEstoqueDoItem(it, *wwtbl_MvtoProd, *m_produtos, true);
            it.Edit();
            // EDITA is not part of the item index, so this post does not move the row while the
            // loop walks the table.
            it.FieldByName(QStringLiteral("EDITA")).SetAsString(QStringLiteral("C"));
            it.Post();
        }
        // Only a sale whose closing posted its cash has cash to take back.
        if (param().FieldByName(QStringLiteral("CX_BALCAO")).AsBoolean())
            EstornaCaixaDaVenda(ControleCaixaDaVenda(v), numero, parametro("HISCX_VB"));
        v.Edit();
        // This is the text tested at the top of the method, so it has to be committed together
        // with the stock and the cash it vouches for.
        v.FieldByName(QStringLiteral("OBSERV1")).SetAsString(QStringLiteral("Canc."));
        v.Post();
        t.commit();
    } catch (const std::exception& e) {
        if (v.State() != bde::DataSetState::Browse) v.Cancel();
        avisaFalha(e);
        return {};
    }
    return numero;
}

// Ties the name to a function that builds the screen, so other code can create it by name, as
// abreCadastroProduto does with the product form. It must run before that name is asked for.
void RegistraVendaBalcao1() {
    core::RegisterForm(QStringLiteral("TVenda_balcao1"),
                       [](QWidget* owner) { return new TVenda_balcao1(owner); });
}

} // namespace counter
