/*
 * Builds and runs the screen on which an order is typed, with its header, lines and installments,
 * and leaves what differs between screens to virtual steps and the flags in `m_opcoes`. A derived
 * constructor calls the building methods; FormShow then opens the tables and binds the controls,
 * and FormClose lets them go. From the list, abrePedido puts the current order in edit and moves
 * to the maintenance page, where field exits check codes, lines are posted through calculaLinha,
 * and saving or deleting leads back to the list. The page indexes 0, 1 and 2 and the shared order
 * table behind `wwsrc_pedd` tie these steps together.
 */
#include "FormPedido.h"

#include "PedidoRotinas.h"
#include "TelaPedido.h"
#include "core/Auto0000.h"
#include "core/Registry.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/SpinEdit.h"
#include "platform/win/Clock.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orders {

// `opcoes` is moved into `m_opcoes` first, so the body reads only the member; the parameter is
// spent by then. No page is built here, because the page steps are pure virtual and a call from
// this constructor could not reach the derived class. The derived constructor calls criaPaginas
// and montaTela itself.
TFormPedido::TFormPedido(QWidget* owner, Opcoes opcoes) : vcl::TForm(owner), m_opcoes(std::move(opcoes)) {
    setObjectName(QLatin1String(m_opcoes.classe));
    SetCaption(m_opcoes.titulo);
    SetFormStyle(vcl::fsMDIChild);
    SetBorderStyle(vcl::bsSingle);
    // A line still being typed is dropped before the lines of another order are shown.
    LigaDetalhesDoPedido(
        this, m_opcoes.detalhes, [this] { descartaLinhaPendente(); }, wwsrc_pedd, tbl_item, wwsrc_item,
        tbl_parcelas, wwsrc_parcelas);
    // Hooked on the table, not on a button, so that a line posted by typing and one posted by the
    // import of a standardised set go through the same check.
    tbl_item->BeforePost = [this](bde::Table& linha) { calculaLinha(linha); };
}

TFormPedido::~TFormPedido() = default;

// ---- building

void TFormPedido::criaPaginas() {
    // The order of these three calls fixes the indexes: 0 the list, 1 the maintenance, 2 the
    // installments. vaiPara, FormActivate, Timer1Timer and GeraParcelas use the numbers directly,
    // so a page put between them would break those methods.
    PageControl1 = new vcl::TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    iniciaAcesso(PageControl1->AddPage(QStringLiteral("&Acesso")));
    iniciaManutencao(PageControl1->AddPage(QStringLiteral("&Manutenção")));
    iniciaParcelas(PageControl1->AddPage(QStringLiteral("&Parcelas")));
}

QHBoxLayout* TFormPedido::montaTela(QLayout* topo, std::initializer_list<vcl::TwwDBGrid*> grades,
                                    const std::function<void()>& outra) {
    m_outraPagina = outra;
    // Only a page chosen by the user is handled here. abrePedido changes the page itself and is
    // also one of the steps PageControl1Change hands on, so without the flag that vaiPara raises
    // it could be started again from inside itself.
    PageControl1->OnChange = [this] {
        if (!m_pelaTela) PageControl1Change();
    };
    return MontaTelaPedido(
        *this, PageControl1, topo, Bbtn_sair, Timer1, [this] { Timer1Timer(); }, grades);
}

void TFormPedido::PageControl1Change() {
    PaginaEscolhida(
        PageControl1->ActivePageIndex(), [this] { descartaLinhaPendente(); }, Bbtn_incluir,
        [this] { abrePedido(); }, BtnGeraParcelas, m_outraPagina);
}

void TFormPedido::criaLista(QWidget* pagina, std::vector<vcl::GridColumn> colunas) {
    wwDBGrid1 = new vcl::TwwDBGrid(pagina);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetColumns(std::move(colunas));
    wwDBGrid1->SetDataSource(wwsrc_pedd);
    wwDBGrid1->OnDblClick = [this] { wwDBGrid1DblClick(); };
}

QVBoxLayout* TFormPedido::montaLista(QWidget* pagina, QLayout* topo) {
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(topo);
    v->addWidget(wwDBGrid1, 1);
    return v;
}

void TFormPedido::ordemDeTab(const QList<QWidget*>& ordem) {
    // Links neighbours in pairs: for A, B, C it sets A to B, then B to C. Starting at 1 makes an
    // empty list or a single control do nothing.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

std::vector<vcl::GridColumn> TFormPedido::ColunasDaLista(bool carga) {
    std::vector<vcl::GridColumn> colunas = {
        {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 8},
        {QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
        {QStringLiteral("DATA"), QStringLiteral("Data"), 11},
        {QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 8},
        {QStringLiteral("NOM_CLI"), QStringLiteral("Nome Cliente"), 26},
        {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 15},
        {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), 8},
        {QStringLiteral("FORM_PAGTO"), QStringLiteral("Form.Pagto."), 10},
        {QStringLiteral("SERV_SOL"), QStringLiteral("Serv.Solicitado"), 14},
        {QStringLiteral("SERV_EXE"), QStringLiteral("Serv.Executado"), 14},
        {QStringLiteral("GERADO"), QStringLiteral("Gerado"), 6},
        {QStringLiteral("NRO_NOTA"), QStringLiteral("Nt.Fiscal"), 8},
        {QStringLiteral("SER_NOTA"), QStringLiteral("Série "), 5},
        {QStringLiteral("VLR_SERV"), QStringLiteral("VLR_SERV"), 10, QStringLiteral("##,###,##0.00")},
        {QStringLiteral("VLR_TOTAL"), QStringLiteral("VLR_TOTAL"), 12, QStringLiteral("##,###,##0.00")},
    };
    // Position 1 is right after "TIPO", so the load becomes the second column and the others move
    // one to the right.
    if (carga) colunas.insert(colunas.begin() + 1, {QStringLiteral("CARGA"), QStringLiteral("Carga"), 7});
    return colunas;
}

void TFormPedido::criaCabecalho(QWidget* p) {
    ClienteDoPedido(p, wwsrc_pedd, cliente, BtnF2, lbl_cliente);
    wwDBLCD_vendedor =
        CodigoENome(p, wwsrc_pedd, "wwDBLCD_vendedor", "VENDEDOR", "lbl_vendedor", lbl_vendedor);
    wwDBLCD_formapagto =
        CodigoENome(p, wwsrc_pedd, "wwDBLCD_formapagto", "FORM_PAGTO", "lbl_forma", lbl_forma);
    PadronizadosDoPedido(p, SpinPadronizados, wwDBLCD_padronizados, BtnImportaProdutos);
    connect(BtnImportaProdutos, &QPushButton::clicked, this, &TFormPedido::BtnImportaProdutosClick);
}

QFrame* TFormPedido::criaPainel(QWidget* pagina) {
    Panel_dados = new QFrame(pagina);
    Panel_dados->setObjectName(QStringLiteral("Panel_dados"));
    Panel_dados->setFrameShape(QFrame::StyledPanel);
    DBEdit_data = CampoPedido(Panel_dados, "DBEdit_data", wwsrc_pedd, "DATA", 10);
    return Panel_dados;
}

QFrame* TFormPedido::PainelDeValores(QWidget* pai, const char* nome,
                                     std::initializer_list<ValorDoPainel> valores, int espaco) {
    auto* painel = new QFrame(pai);
    painel->setObjectName(QLatin1String(nome));
    // The labels are created through the caller's pointers, so the screen's own members point at
    // them afterwards and can change the values. The panel `painel` owns them.
    for (const ValorDoPainel& v : valores) {
        *v.valor = new QLabel(painel);
        (*v.valor)->setObjectName(QLatin1String(v.nome));
    }
    auto* h = new QHBoxLayout(painel);
    h->setContentsMargins(0, 0, 0, 0);
    // The gap goes only between pairs: three values get two gaps, and none stands before the first
    // caption.
    bool primeiro = true;
    for (const ValorDoPainel& v : valores) {
        if (!primeiro) h->addSpacing(espaco);
        primeiro = false;
        h->addWidget(new QLabel(v.rotulo, painel));
        h->addWidget(*v.valor);
    }
    painel->hide();
    return painel;
}

// The header controls are handed over as the pointers they are at this moment, so criaCabecalho
// must have run before; otherwise they would still be null.
QGridLayout* TFormPedido::montaCabecalho(QWidget* p, QLabel* rotulo, QLayout* primeira) {
    QGridLayout* cab =
        CabecalhoDoPedido(p, rotulo, primeira,
                          {cliente, BtnF2, lbl_cliente, wwDBLCD_vendedor, lbl_vendedor, wwDBLCD_formapagto,
                           lbl_forma, SpinPadronizados, wwDBLCD_padronizados, BtnImportaProdutos});
    auto* dentro = new QVBoxLayout(p);
    dentro->setContentsMargins(6, 4, 6, 4);
    dentro->setSpacing(3);
    dentro->addLayout(cab);
    return cab;
}

void TFormPedido::ligaCabecalho(std::initializer_list<vcl::TwwDBLookupCombo*> listas) {
    OnEnter(cliente, [this] { editaPedido(); });
    OnExit(cliente, [this] { clienteExit(); });
    OnKeyDown(cliente, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F2) return;
        // Zeroing the key marks it as handled, so that F2 does nothing further once the lookup is
        // open.
        key = 0;
        AbreConsultaClientes(false);
    });
    connect(BtnF2, &QPushButton::clicked, this, [this] { AbreConsultaClientes(true); });
    // The list given by the caller lives only during this call. Each handler below captures its
    // own control pointer by value, so it depends neither on that list nor on this vector.
    std::vector<vcl::TwwDBLookupCombo*> comF2 = {wwDBLCD_vendedor, wwDBLCD_formapagto};
    comF2.insert(comF2.end(), listas.begin(), listas.end());
    for (vcl::TwwDBLookupCombo* c : comF2)
        OnKeyDown(c, [c](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F2) return;
            key = 0;
            c->DropDown();
        });
    OnExit(wwDBLCD_vendedor, [this] { wwDBLCD_vendedorExit(); });
    OnExit(wwDBLCD_formapagto, [this] { wwDBLCD_formapagtoExit(); });
}

QPushButton* TFormPedido::criaCalendario(QWidget* p, const QString& dica, bool voltaAData) {
    QPushButton* b = BotaoPedido(p, "BtnCalendario", QStringLiteral("..."), dica);
    // Without focus of its own, the button does not take the cursor out of the field being typed
    // when it is clicked, so that field's exit handler does not run.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(26);
    connect(b, &QPushButton::clicked, this, [this, voltaAData] {
        if (!temPedido()) return;
        bde::Field& data = pedidos()->FieldByName(QStringLiteral("DATA"));
        // A dialog closed without a date gives no value, and the order is then neither put in edit
        // nor changed. editaPedido has to come before the write because the field can be set only
        // while the record is being edited.
        if (const std::optional<QDate> d = vcl::SelectDate(this, data.AsDate())) {
            editaPedido();
            data.SetAsDate(*d);
        }
        // This happens whether or not a date was chosen.
        if (voltaAData) DBEdit_data->setFocus();
    });
    return b;
}

void TFormPedido::criaProduto(QWidget* g, std::vector<vcl::GridColumn> colunas) {
    // The lookup has no table yet; FormShow attaches the product table once the tables are open.
    Edit_Produto = LookupPedido(g, "Edit_Produto", 14);
    Edit_Produto->SetLookupField(QStringLiteral("CODIGO"));
    Edit_Produto->SetColumns(colunas);
}

void TFormPedido::criaLinhas(QWidget* g, std::vector<vcl::GridColumn> colunas, int altura, bool soLeitura) {
    wwDBGrid_itens = new vcl::TwwDBGrid(g);
    wwDBGrid_itens->setObjectName(QStringLiteral("wwDBGrid_itens"));
    if (soLeitura) wwDBGrid_itens->SetReadOnly(true);
    wwDBGrid_itens->SetColumns(std::move(colunas));
    wwDBGrid_itens->SetDataSource(wwsrc_item);
    wwDBGrid_itens->setMinimumHeight(altura);
}

// The grid of the lines and the product, quantity and value fields must exist before this call:
// the grid is placed here and the handlers are tied to the pointers as they stand.
int TFormPedido::montaEntrada(QWidget* grupo, std::initializer_list<std::pair<QString, QWidget*>> campos,
                              QWidget* rotuloAoLado, QWidget* aoLado, QLayout* meio) {
    auto* entrada = new QGridLayout;
    entrada->setHorizontalSpacing(6);
    entrada->setVerticalSpacing(1);
    // `c` counts the columns used. With three fields they take columns 0 to 2, `aoLado` goes to 3,
    // the stretch to 4, and the method returns 5.
    int c = 0;
    for (const auto& [texto, w] : campos) {
        entrada->addWidget(RotuloPedido(texto, grupo, w), 0, c);
        entrada->addWidget(w, 1, c);
        ++c;
    }
    if (rotuloAoLado) entrada->addWidget(rotuloAoLado, 0, c);
    entrada->addWidget(aoLado, 1, c);
    entrada->setColumnStretch(c + 1, 1);
    auto* vg = new QVBoxLayout(grupo);
    vg->setContentsMargins(6, 2, 6, 4);
    vg->setSpacing(2);
    vg->addLayout(entrada);
    if (meio) vg->addLayout(meio);
    vg->addWidget(wwDBGrid_itens, 1);
    OnExit(Edit_Produto, [this] { Edit_ProdutoExit(); });
    OnEnter(Edit_Quantidade, [this] { Edit_QuantidadeEnter(); });
    OnExit(Edit_Quantidade, [this] { Edit_QuantidadeExit(); });
    OnEnter(Edit_Valor, [this] { Edit_ValorEnter(); });
    OnExit(Edit_Valor, [this] { Edit_ValorExit(); });
    return c + 2;
}

void TFormPedido::criaEmitido(QWidget* pai) {
    DBEdit_emitido = CampoPedido(pai, "DBEdit_emitido", wwsrc_pedd, "EMITIDO", 2);
    DBEdit_emitido->SetCharCase(vcl::ecUpperCase);
    DBEdit_emitido->SetMaxLength(1);
}

// "123" becomes "000123", while a code of six or more characters comes back unchanged, since the
// padding never cuts. An empty code becomes "000000" under this setting, so a caller that cares
// about an empty field must test it before calling.
QString TFormPedido::CodigoDoProduto(QString codigo) {
    if (core::T_Inicial->wwtbl_parametros->FieldByName(QStringLiteral("CODF_PROD")).AsString() ==
        QLatin1String("Sequenc"))
        codigo = codigo.rightJustified(6, QLatin1Char('0'));
    return codigo;
}

vcl::TwwDBLookupCombo* TFormPedido::criaTipoDePagamento(QWidget* p, const char* nome, int caracteres,
                                                        const QString& campo) {
    vcl::TwwDBLookupCombo* c = LookupPedido(p, nome, caracteres);
    c->SetDataSource(wwsrc_pedd);
    c->SetDataField(campo);
    c->SetLookupField(QStringLiteral("Tipo"));
    c->SetColumns({{QStringLiteral("Tipo"), QStringLiteral("Tipo"), 30}});
    return c;
}

void TFormPedido::criaAjustes(QWidget* pai) {
    // The four fields differ only in name, table field and width; alignment and decimal comma are
    // set in one place. Their exit handlers have empty bodies in the base class, so a screen that
    // does not figure discounts can still show them.
    auto dinheiro = [pai, this](const char* nome, const char* dado, int caracteres) {
        vcl::TDBEdit* e = CampoPedido(pai, nome, wwsrc_pedd, dado, caracteres);
        e->setAlignment(Qt::AlignRight);
        SetDecimalComma(e, true);
        return e;
    };
    DBEdit_descperc = dinheiro("DBEdit_descperc", "PER_DESC", 6);
    DBEdit_descvlr = dinheiro("DBEdit_descvlr", "VL_DESC", 10);
    DBEdit_acreperc = dinheiro("DBEdit_acreperc", "PER_ACRE", 6);
    DBEdit_acrevlr = dinheiro("DBEdit_acrevlr", "VL_ACRE", 10);
    OnExit(DBEdit_descperc, [this] { DBEdit_descpercExit(); });
    OnExit(DBEdit_descvlr, [this] { DBEdit_descvlrExit(); });
    OnExit(DBEdit_acreperc, [this] { DBEdit_acrepercExit(); });
    OnExit(DBEdit_acrevlr, [this] { DBEdit_acrevlrExit(); });
}

void TFormPedido::criaTotal(QWidget* pai, double escala) {
    DBText_total = new vcl::TDBText(pai);
    DBText_total->setObjectName(QStringLiteral("DBText_total"));
    DBText_total->SetDataSource(wwsrc_pedd);
    DBText_total->SetDataField(QStringLiteral("VLR_TOTAL"));
    DBText_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont grande = DBText_total->font();
    // Works on the size in points, so the label's font must be sized that way: 10 points with
    // `escala` 1.5 give 15.
    grande.setPointSizeF(grande.pointSizeF() * escala);
    grande.setBold(true);
    DBText_total->setFont(grande);
}

QHBoxLayout* TFormPedido::criaBotoes(QWidget* pagina, const QString& dicaExclui) {
    navegador = new vcl::TDBNavigator(pagina);
    navegador->setObjectName(QStringLiteral("navegador"));
    navegador->SetDataSource(wwsrc_pedd);
    navegador->OnClick = [this](vcl::TNavigateBtn) { navegadorClick(); };
    Bbtn_grava = BotaoPedido(pagina, "Bbtn_grava", QStringLiteral("&Grava"),
                             QStringLiteral("Grava os Dados Digitados"));
    Bbtn_exclui = BotaoPedido(pagina, "Bbtn_exclui", QStringLiteral("&Exclui"), dicaExclui);
    connect(Bbtn_grava, &QPushButton::clicked, this, &TFormPedido::Bbtn_gravaClick);
    connect(Bbtn_exclui, &QPushButton::clicked, this, &TFormPedido::Bbtn_excluiClick);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(navegador);
    botoes->addSpacing(8);
    botoes->addWidget(Bbtn_grava);
    botoes->addWidget(Bbtn_exclui);
    return botoes;
}

void TFormPedido::MontaManutencao(QWidget* pagina, QWidget* dados, QHBoxLayout* botoes) {
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    v->addWidget(dados, 1);
    v->addLayout(botoes);
}

void TFormPedido::criaParcelas(QWidget* pagina, const std::function<QWidget*()>& meio) {
    PaginaParcelas(
        pagina, wwsrc_parcelas, wwDBGrid_parcelas, BtnGeraParcelas, BtnGravaParcelas,
        [this] { GeraParcelas(); }, [this] { BtnGravaParcelasClick(); }, meio);
}

// ---- state

void TFormPedido::vaiPara(int pagina) {
    // The flag is up just for this call, so the page handler in montaTela skips the change. What
    // that handler would do, such as dropping a line still being typed, is therefore up to the
    // caller.
    m_pelaTela = true;
    PageControl1->SetActivePage(pagina);
    m_pelaTela = false;
}

// Tells whether a line has been started or changed but not yet posted. postaLinha stores nothing
// without one, and descartaLinhaPendente cancels only when there is one.
bool TFormPedido::linhaPendente() const {
    return tbl_item->State() == bde::DataSetState::Insert || tbl_item->State() == bde::DataSetState::Edit;
}

void TFormPedido::descartaLinhaPendente() {
    if (linhaPendente()) tbl_item->Cancel();
}

QString TFormPedido::codigoDoPedido() const {
    return temPedido() ? pedidos()->FieldByName(QStringLiteral("CODIGO")).AsString() : QString();
}

// Only database errors are caught and shown; any other exception passes to the caller. What
// `passo` had done before failing is not undone here.
bool TFormPedido::noPedido(const std::function<void(bde::Table& pedido)>& passo) {
    if (!temPedido()) return false;
    try {
        passo(*pedidos());
        return true;
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return false;
    }
}

// While a new order is being typed, `novo` locks the ways of leaving it: the navigator, "&Sair"
// and "&Exclui". abrePedido and the default depoisDeGravar open them again. The casts are needed
// because the list mixes three pointer types.
void TFormPedido::habilita(bool novo) {
    for (QWidget* w : {static_cast<QWidget*>(navegador), static_cast<QWidget*>(Bbtn_sair),
                       static_cast<QWidget*>(Bbtn_exclui)})
        w->setEnabled(!novo);
}

void TFormPedido::navegadorClick() {
    mostraNomes();
}

// ---- showing and closing

void TFormPedido::FormShow() {
    PlaceTopCentered();
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        AbreTabelasDosPedidos();
        // The options hold pointers to members, resolved here against the one main form. A table
        // that is already open is left as it stands, since other screens may be using it.
        for (bde::Table* Inicial::*tabela : m_opcoes.tabelas)
            if (bde::Table* t = f.*tabela; !t->Active()) t->Open();
        // Set only after the tables are open, so that FormClose gives back nothing when the
        // opening failed before this point. It comes before preparaTela, so a failure from there
        // on still leads to the release on closing.
        m_aberta = true;
        bde::Table* t = pedidos();
        preparaTela(f, *t);
        // The list is prepared before it is bound, and a source already on this table is not bound
        // a second time.
        if (wwsrc_pedd->DataSet() != t) wwsrc_pedd->SetDataSet(t);
        tbl_item->Open();
        tbl_parcelas->Open();
        wwDBLCD_vendedor->SetLookupTable(f.wwTbl_vendedor);
        wwDBLCD_formapagto->SetLookupTable(f.wwtbl_Fpagto);
        wwDBLCD_padronizados->SetLookupTable(f.wwtbl_padronizados);
        Edit_Produto->SetLookupTable(f.wwtbl_produto);
        // Null on the screens without a choice of list order.
        if (wwKeyCombo1) wwKeyCombo1->RefreshIndexes();
        // The customer lookups write their choice into this screen's order.
        f.ChamadoPorPedido = true;
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }

    // Started even when the opening failed and was reported; FormClose stops it in both cases.
    Timer1->start();
}

void TFormPedido::FormActivate() {
    // Limited to the list page, so that coming back to this window in the middle of an order
    // leaves the cursor where it was.
    if (PageControl1->ActivePageIndex() == 0) Bbtn_incluir->setFocus();
}

void TFormPedido::FormClose(vcl::TCloseAction& action) {
    // Stopped first, so that no refresh falls on the tables while they are being released.
    Timer1->stop();
    antesDeFechar();
    // Clearing the flag before the release keeps a second close from releasing the tables again.
    // The table pointer is taken beforehand and captured by value, as the source may no longer
    // lead to it when the list is restored.
    if (m_aberta) {
        m_aberta = false;
        bde::Table* t = pedidos();
        FechaTelaPedido(
            t, wwsrc_pedd, [this] { descartaLinhaPendente(); }, [this, t] { restauraLista(*t); });
    }
    action = vcl::caFree;
}

void TFormPedido::restauraLista(bde::Table&) {}

void TFormPedido::Timer1Timer() {
    // The first argument is true only on the list page, so the helper can tell a list being looked
    // at from an order being typed.
    RenovaTelaPedido(PageControl1->ActivePageIndex() == 0, pedidos(), tbl_item,
                     m_opcoes.renovaItensPadronizados);
}

// ---- the order

void TFormPedido::wwDBGrid1DblClick() {
    abrePedido();
}

// Also reached from PageControl1Change and after the installments are accepted, so it cannot count
// on an order being there; without one it goes back to the list. Otherwise the order is put in
// edit and the page changed before the focus is set, because the date field sits on that page.
void TFormPedido::abrePedido() {
    if (!temPedido()) {
        vaiPara(0);
        Bbtn_incluir->setFocus();
        return;
    }
    abreControles();
    editaPedido();
    habilita(false);
    vaiPara(1);
    mostraNomes();
    DBEdit_data->setFocus();
}

// A customer already checked on this order is not checked again when the cursor only passes through its
// field (the discount sends it there): its boxes would come back, and a click on "&Grava" that left the
// field would be lost under them.
void TFormPedido::clienteExit() {
    if (!temPedido()) return;
    bde::Table* t = pedidos();
    // Order "000123" with customer "45" gives "000123|45". The order's code is part of it so that
    // the same customer on another order is checked again. It is a function because it is needed
    // twice: the check between the two calls may change the customer in the record.
    const auto conferido = [this, t] {
        return codigoDoPedido() + QLatin1Char('|') + t->FieldByName(QStringLiteral("CLIENTE")).AsString();
    };
    if (conferido() == m_clienteConferido) return;
    // Forgotten before the check, so that a refused code or an early return cannot leave an older
    // acceptance standing.
    m_clienteConferido.clear();
    const QString codigo = LeClienteDoPedido(
        *t, cliente, lbl_cliente, [this] { editaPedido(); },
        [this, t](bde::Table& clientes) { copiaCliente(*t, clientes); });
    if (codigo.isEmpty()) return;
    clienteAceito(codigo);
    // Refused, the cursor is back in the field and the next exit checks again.
    if (focusWidget() != cliente) m_clienteConferido = conferido();
}

void TFormPedido::clienteAceito(const QString& codigo) {
    AvisaDebitoDoCliente(codigo);
}

// From the key the lookup stays beside the screen; from the button it is modal, the customers sorted by
// name meanwhile.
void TFormPedido::AbreConsultaClientes(bool modal) {
    core::TT_Inicial& f = *core::T_Inicial;
    // The guarded pointer turns null if the form is destroyed while it is open, which makes the
    // `delete` at the end harmless. A null result here means there is no lookup to show.
    QPointer<vcl::TForm> consulta = core::CreateRegisteredForm(m_opcoes.consultaClientes, this);
    if (!consulta) return;
    if (!modal) {
        consulta->Show();
        return;
    }
    try {
        // This is the main form's customer table, shared with other code, so the range left by the
        // lookup is cancelled and the order by code put back after the modal form closes.
        f.wwtbl_clientes->SetIndexName(QStringLiteral("NOME"));
        consulta->ShowModal();
        f.wwtbl_clientes->CancelRange();
        f.wwtbl_clientes->SetIndexFieldNames(QStringLiteral("CODIGO"));
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
    delete consulta;
}

void TFormPedido::wwDBLCD_vendedorExit() {
    if (!temPedido()) return;
    if (LeVendedorDoPedido(*pedidos(), wwDBLCD_vendedor, lbl_vendedor)) vendedorAceito();
}

// True only when the payment form was accepted; without an order or with a refused code it is
// false and formaAceita does not run. The installments are generated from inside the check,
// through the step passed to it.
bool TFormPedido::wwDBLCD_formapagtoExit() {
    if (!temPedido()) return false;
    if (!LeFormaDoPedido(*pedidos(), wwDBLCD_formapagto, lbl_forma, m_opcoes.limpaNomeDaForma,
                         [this] { GeraParcelas(); }))
        return false;
    formaAceita();
    return true;
}

// ---- lines

void TFormPedido::calculaLinha(bde::Table& linha) {
    // Reset at each post, so that an earlier refusal is not taken for the present one. The
    // exception thrown below stops the post before the line is stored, and the flag lets
    // postaLinha's helper tell a refusal by the rules from a failure of the database.
    m_linhaRecusada = false;
    const QString motivo = motivoDaLinha(linha);
    if (motivo.isEmpty()) return;
    m_linhaRecusada = true;
    throw bde::EDatabaseError(motivo);
}

// The order is totalled only after the line is really stored, so a refused line leaves the total
// as it was.
bool TFormPedido::postaLinha() {
    if (!temPedido() || !linhaPendente()) return false;
    if (!GravaLinhaDoPedido(*tbl_item, m_linhaRecusada)) return false;
    totaliza();
    return true;
}

// A balance of 5 with quantity 5 leaves 0 and passes without a question; with quantity 8 it leaves
// -3 and asks. Yes forgets the remembered answer and gives `Cancelar`. No remembers the line,
// marks the quantity field to get the cursor back and gives `Manter`.
TFormPedido::Estoque TFormPedido::perguntaEstoque(const QString& produto, double saldo, double quantidade,
                                                  const QString& pergunta) {
    if (saldo - quantidade >= 0) return Estoque::Disponivel;
    // The place has no parameter of its own and counts only as far as the text of `pergunta` names
    // it. Seventeen significant digits keep two different quantities from giving the same text.
    const QString linha =
        produto + QLatin1Char('\n') + pergunta + QLatin1Char('\n') + QString::number(quantidade, 'g', 17);
    // A shortage already accepted counts as available, so the caller sees `Manter` only on the
    // pass in which the clerk answered.
    if (linha == m_estoqueMantido) return Estoque::Disponivel;
    if (vcl::MessageDlg(pergunta, vcl::mtConfirmation, vcl::mbYesNo) == vcl::mrYes) {
        m_estoqueMantido.clear();
        return Estoque::Cancelar;
    }
    m_estoqueMantido = linha;
    m_voltaAQuantidade = true;
    return Estoque::Manter;
}

void TFormPedido::BtnImportaProdutosClick() {
    if (!temPedido()) return;
    try {
        // The import puts its own lines into the same table, so a line half typed has to go first.
        descartaLinhaPendente();
        ImportacaoPadronizado dados;
        dados.conjunto = wwDBLCD_padronizados->text().trimmed();
        dados.quantidade = SpinPadronizados->Value();
        dados.uf = UfDoPedido(*pedidos());
        // Called after the common values are set, so a screen can add to them or replace them.
        dadosDoPadronizado(dados);
        ImportaPadronizado(
            *tbl_item, dados, [this](bde::Table& linhas) { return podeIncluirDoPadronizado(linhas); },
            [this](bde::Table&) { postaLinha(); });
    } catch (const bde::EDatabaseError& e) {
        // The failure may have left a line in insert; it is cancelled before the message, so that
        // the grid is not left in the middle of it.
        descartaLinhaPendente();
        erro(e);
    }
    Edit_Produto->setFocus();
}

bool TFormPedido::podeIncluirDoPadronizado(bde::Table& linhas) {
    // Zero or less means no limit. With a limit of 20, a set may add a line while there are 19 and
    // is stopped at 20; the test comes before the line is added.
    const int limite = m_opcoes.limiteNosPadronizados ? LimiteDeLinhas() : 0;
    if (limite > 0 && linhas.RecordCount() >= limite) {
        aviso(QStringLiteral("Atingiu limite de Itens por Nota Fiscal"));
        return false;
    }
    return true;
}

// ---- saving, deleting, installments

void TFormPedido::Bbtn_gravaClick() {
    if (!temPedido()) return;
    // Saving does not store a line still being typed: it is dropped, and only posted lines count.
    descartaLinhaPendente();
    try {
        if (!gravaPedido()) return;
    } catch (const bde::EDatabaseError& e) {
        // The order stays on this page to be mended.
        erro(e);
        return;
    }
    depoisDeGravar();
    // Opening the same order again then checks its customer afresh, as the register may have
    // changed meanwhile.
    m_clienteConferido.clear();
    vaiPara(0);
    Bbtn_incluir->setFocus();
}

// Three ways out: a deletion carried through goes to the list, a refusal by confirmaExclusao stays
// on the page, and the answer No follows `listaAposNao`.
void TFormPedido::Bbtn_excluiClick() {
    if (!temPedido()) return;
    if (vcl::MessageDlg(m_opcoes.perguntaExclusao, vcl::mtConfirmation, vcl::mbYesNo) == vcl::mrYes) {
        if (!confirmaExclusao()) return;
        ExcluiPedidoDaTela(
            *tbl_item, *tbl_parcelas, [this] { descartaLinhaPendente(); }, [this] { excluiPedido(); },
            [this] { depoisDeExcluir(); });
    } else if (!m_opcoes.listaAposNao) {
        return;
    }
    vaiPara(0);
    Bbtn_incluir->setFocus();
}

void TFormPedido::excluiPedido() {
    ExcluiPedido(*pedidos());
}

void TFormPedido::GeraParcelas() {
    if (!temPedido()) return;
    bde::Table* t = pedidos();
    const QString forma = t->FieldByName(QStringLiteral("FORM_PAGTO")).AsString();
    // Without a payment form there is nothing to compute. The load screens go on all the same and
    // hand over an empty list of installments below.
    if (forma.isEmpty() && !m_opcoes.parcelasDaCarga) return;
    try {
        // Has to be read before CheckBrowseMode, which ends the editing by posting or cancelling
        // the record; afterwards the answer would be lost.
        const bool estavaEditando = editando();
        if (m_opcoes.parcelasDaFatura)
            core::T_Inicial->wwtbl_Fpagto->Locate(QStringLiteral("CODIGO"), {forma});
        else
            t->CheckBrowseMode();
        const QString codigo = codigoDoPedido();
        // A null date stands for "no billing date", and the current day is passed along
        // separately.
        const QDate base =
            m_opcoes.parcelasDaFatura ? t->FieldByName(QStringLiteral("DATA_FATURA")).AsDate() : QDate();
        GravaParcelasPedido(
            codigo,
            forma.isEmpty() ? QList<ParcelaPedido>{}
                            : CalculaParcelasPedido(
                                  codigo, t->FieldByName(QStringLiteral("VLR_TOTAL")).AsFloat(),
                                  IndiceDaForma(forma), PrazosDaForma(forma), base, win::Clock::today()),
            m_opcoes.parcelasDaCarga ? t->FieldByName(QStringLiteral("CARGA")).Value() : QVariant());
        // The installments were written without going through this table, so it must read them
        // again for the grid to show them.
        tbl_parcelas->Refresh();
        // On this path the order never left its edit state, so there is nothing to resume. On the
        // load screens below, the page decides instead: editing resumes only when the maintenance
        // page is showing.
        if (m_opcoes.parcelasDaFatura) return;
        // The order goes on being typed as it was.
        if (m_opcoes.parcelasDaCarga ? PageControl1->ActivePageIndex() == 1 : estavaEditando) t->Edit();
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

// Accepted installments lead back to the order through abrePedido, which puts it in edit again.
// The step passed to the check brings up the installments page, so that the clerk can correct them
// there.
void TFormPedido::BtnGravaParcelasClick() {
    if (!temPedido()) return;
    bde::Table* t = pedidos();
    if (ConfereParcelasDaTela(*t, *tbl_parcelas, wwDBGrid_parcelas,
                              m_opcoes.parcelasDaCarga ? t->FieldByName(QStringLiteral("CARGA")).Value()
                                                       : QVariant(),
                              [this] { vaiPara(2); }))
        abrePedido();
}

} // namespace orders
