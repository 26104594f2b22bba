/*
 * Runs the sales order screen: a list page to filter orders and start new ones, an edit page for
 * header, lines, discount and surcharge, and a loading page over the production rows.
 * Bbtn_incluirClick unlocks the number field, leaving it stores the order, and novoPedido puts
 * that row in edit state. The field exits then figure the totals from the stored lines, and
 * gravaPedido settles them, builds the instalments, posts the row and writes the production rows.
 * The order table, its filter and the ProdPed table are shared with other screens, so preparaTela
 * saves the filter and restauraLista puts it back.
 */
#include "PedVenda.h"

#include "AjusteQtde.h"
#include "ImpressaoPedido.h"
#include "PedidoRotinas.h"
#include "Producao.h"
#include "SelecionaCarga.h"
#include "TelaPedido.h"
#include "core/Auto0000.h"
#include "core/Registry.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/SpinEdit.h"
#include "platform/win/Clock.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orders {

namespace {

// The main Enter key and the one on the numeric keypad are two different Qt keys; the handlers
// below accept both through this test. They then set key to 0, the VCL way of saying that the
// press has been dealt with.
bool tecla(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The description handed to TFormPedido carries what differs in this kind of order. The tables are
// given as pointers to members of the data module, so the list can be written here without an
// instance at hand.
TFPedVenda::TFPedVenda(QWidget* owner)
    : TFormPedido(owner,
                  {.classe = "TFPedVenda",
                   .titulo = QStringLiteral("Pedidos de Venda "),
                   .detalhes = {QStringLiteral("PEDIDO;COD_PRODUTO"),
                                {},
                                QStringLiteral("Pedido"),
                                QStringLiteral("CODIGO")},
                   .tabelas = {&Inicial::wwtbl_parametros, &Inicial::wwtbl_mestre, &Inicial::tbl_prdtrib,
                               &Inicial::wwtbl_padritem, &Inicial::wwtbl_precotbl, &Inicial::T_AjusteSist,
                               &Inicial::ProdPed, &Inicial::Complemento},
                   .limiteNosPadronizados = true}) {
    // Made before the pages, because iniciaCarregamento binds its grid to this source.
    wwsrc_producao = new bde::DataSource(this);
    wwsrc_producao->setObjectName(QStringLiteral("wwsrc_producao"));

    // The order counts: AddPage needs PageControl1, and montaTela receives the grid pointers by
    // value, so all four grids have to exist by then. AbreCarregamento goes along as a callback
    // and is not run here.
    criaPaginas();
    iniciaCarregamento(PageControl1->AddPage(QStringLiteral("Carregamento")));
    montaTela(nullptr, {wwDBGrid1, wwDBGrid_itens, wwDBGrid_parcelas, wwDBGrid_producao},
              [this] { AbreCarregamento(); });
}

TFPedVenda::~TFPedVenda() {
    delete m_complementos;
}

void TFPedVenda::iniciaAcesso(QWidget* pagina) {
    criaLista(pagina, ColunasDaLista(false));

    Edit_codigo = EditPedido(pagina, "Edit_codigo", 7);
    // Six characters is also the width to which Edit_codigoExit pads a typed number with zeros, so
    // the two must change together.
    Edit_codigo->setMaxLength(6);
    // Stays disabled until Bbtn_incluirClick. Edit_codigoExit does nothing while the field is
    // disabled, so tabbing through the page creates no order.
    Edit_codigo->setEnabled(false);
    DBEdit_cargaAcesso = CampoPedido(pagina, "DBEdit_cargaAcesso", wwsrc_pedd, "CARGA", 8);
    DBEdit_cargaAcesso->setEnabled(false);
    Bbtn_incluir = BotaoPedido(pagina, "Bbtn_incluir", QStringLiteral("&Incluir"),
                               QStringLiteral("Inclui Novo Pedido / Ordem de Serviço"));
    connect(Bbtn_incluir, &QPushButton::clicked, this, &TFPedVenda::Bbtn_incluirClick);
    OnExit(Edit_codigo, [this] { Edit_codigoExit(); });
    SetDecimalComma(Edit_codigo, false);
    // Enter in the load field is what takes a newly created order from the list page to
    // abrePedido.
    OnKeyDown(DBEdit_cargaAcesso, [this](int& key, Qt::KeyboardModifiers) {
        if (!tecla(key)) return;
        key = 0;
        abrePedido();
    });

    GrupoVisualizacao = new QGroupBox(QStringLiteral("Visualização dos Pedidos:"), pagina);
    GrupoVisualizacao->setObjectName(QStringLiteral("GrupoVisualizacao"));
    auto* hv = new QHBoxLayout(GrupoVisualizacao);
    int i = 0;
    // The position in this list is the argument FiltraLista gets: 0 emitted, 1 not emitted, 2 all,
    // 3 pending. Reordering the radios means changing the switch there and the FiltraLista(1) call
    // in preparaTela.
    for (auto [radio, texto] : {std::pair{&RadioEmitidos, QStringLiteral("Emitidos")},
                                std::pair{&RadioNaoEmitidos, QStringLiteral("Não Emitidos")},
                                std::pair{&RadioTodos, QStringLiteral("Todos")},
                                std::pair{&RadioPendentes, QStringLiteral("Pendentes")}}) {
        *radio = new QRadioButton(texto, GrupoVisualizacao);
        (*radio)->setObjectName(QStringLiteral("Radio%1").arg(i));
        hv->addWidget(*radio);
        // The index is captured by value, so each button keeps its own number although i goes on
        // counting after the connect.
        connect(*radio, &QRadioButton::clicked, this, [this, i] { FiltraLista(i); });
        ++i;
    }

    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(RotuloPedido(QStringLiteral("Número"), pagina, Edit_codigo));
    linha1->addWidget(Edit_codigo);
    linha1->addSpacing(8);
    linha1->addWidget(RotuloPedido(QStringLiteral("Carga"), pagina, DBEdit_cargaAcesso));
    linha1->addWidget(DBEdit_cargaAcesso);
    linha1->addSpacing(8);
    linha1->addWidget(Bbtn_incluir);
    linha1->addSpacing(12);
    linha1->addWidget(GrupoVisualizacao);
    linha1->addStretch();
    montaLista(pagina, linha1);
    ordemDeTab({Bbtn_incluir, Edit_codigo, DBEdit_cargaAcesso, wwDBGrid1});
}

// Builds the edit page from the top down. The price table and load fields have to be created
// before iniciaItens is called, since that method puts their pointers in the tab order of the
// whole page.
void TFPedVenda::iniciaManutencao(QWidget* pagina) {
    QFrame* dados = criaPainel(pagina);
    QWidget* p = dados;

    BtnCalendario = criaCalendario(p, QStringLiteral("Aciona Calendário"), true);
    wwDBLCD_tabela = LookupPedido(p, "wwDBLCD_tabela", 6);
    wwDBLCD_tabela->setToolTip(QStringLiteral("Seleciona tabela de Preços a ser Utilizada"));
    wwDBLCD_tabela->SetLookupField(QStringLiteral("CODIGO"));
    wwDBLCD_tabela->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                                {QStringLiteral("NOME"), QStringLiteral("Nome"), 25}});
    DBEdit_carga = CampoPedido(p, "DBEdit_carga", wwsrc_pedd, "CARGA", 8);
    criaCabecalho(p);
    DBText_conceito = new vcl::TDBText(p);
    DBText_conceito->setObjectName(QStringLiteral("DBText_conceito"));
    DBText_conceito->SetDataSource(wwsrc_pedd);
    DBText_conceito->SetDataField(QStringLiteral("NewConceito"));

    QGridLayout* cab = montaCabecalho(
        p, RotuloPedido(QStringLiteral("Data"), p, DBEdit_data),
        FilaPedido({DBEdit_data, BtnCalendario, RotuloPedido(QStringLiteral("Tabela"), p, wwDBLCD_tabela),
                    wwDBLCD_tabela, RotuloPedido(QStringLiteral("Ca&rga"), p, DBEdit_carga), DBEdit_carga}));
    cab->addWidget(new QLabel(QStringLiteral("Conceito do Cliente"), p), 2, 0);
    cab->addWidget(DBText_conceito, 2, 1);
    iniciaItens(dados);

    QHBoxLayout* botoes = criaBotoes(pagina, QStringLiteral("Exclui o Pedido"));
    BtnVendas = BotaoPedido(pagina, "BtnVendas", QStringLiteral("Vendas"));
    BtnCargas = BotaoPedido(pagina, "BtnCargas", QStringLiteral("C&argas"));
    connect(BtnVendas, &QPushButton::clicked, this, &TFPedVenda::BtnVendasClick);
    connect(BtnCargas, &QPushButton::clicked, this, &TFPedVenda::BtnCargasClick);
    // Enter and a mouse click do different things on this button: Enter runs GeraParcelas and is
    // used up here, while a click opens the load selection through BtnCargasClick.
    OnKeyDown(BtnCargas, [this](int& key, Qt::KeyboardModifiers) {
        if (!tecla(key)) return;
        key = 0;
        GeraParcelas();
    });
    botoes->addWidget(BtnVendas);
    botoes->addWidget(BtnCargas);
    botoes->addStretch();
    MontaManutencao(pagina, dados, botoes);

    auto enterPara = [this](QWidget* de, QWidget* para) {
        OnKeyDown(de, [de, para](int& key, Qt::KeyboardModifiers) {
            if (!tecla(key)) return;
            // With the list dropped down, Enter belongs to the combo for picking a row. The key is
            // left uncleared and the focus stays where it is.
            if (auto* c = qobject_cast<vcl::TwwDBLookupCombo*>(de); c && c->DroppedDown()) return;
            key = 0;
            para->setFocus();
        });
    };
    // Enter walks from date to price table to load to customer, and from seller to payment form.
    // These steps are set apart from the Tab order, which ordemDeTab fixes at the end of
    // iniciaItens.
    enterPara(DBEdit_data, wwDBLCD_tabela);
    enterPara(wwDBLCD_tabela, DBEdit_carga);
    enterPara(DBEdit_carga, cliente);
    enterPara(wwDBLCD_vendedor, wwDBLCD_formapagto);
    ligaCabecalho({wwDBLCD_tabela});
    for (QWidget* w : {static_cast<QWidget*>(DBEdit_data), static_cast<QWidget*>(cliente)})
        SetArrowsMove(w, true);
}

// Builds the product entry, the grid of lines and the discount and surcharge row inside the panel
// received, then sets the tab order for the header fields and the lines together.
void TFPedVenda::iniciaItens(QWidget* painel) {
    auto* grupo = new QGroupBox(QStringLiteral("Produtos"), painel);
    grupo->setObjectName(QStringLiteral("GrupoProdutos"));
    QWidget* g = grupo;
    criaProduto(g,
                {
                    {QStringLiteral("NOME"), QStringLiteral("Nome do Produto"), 35},
                    {QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
                    {QStringLiteral("PRECO_VEND"), QStringLiteral("Preço"), 10, QStringLiteral("###,##0.00")},
                });
    Edit_Quantidade = EditPedido(g, "Edit_Quantidade", 10);
    Edit_Valor = EditPedido(g, "Edit_Valor", 12);
    lbl_total = new QLabel(g);
    lbl_total->setObjectName(QStringLiteral("lbl_total"));
    lbl_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont grande = lbl_total->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    lbl_total->setFont(grande);
    lbl_total->setMinimumWidth(LarguraPedido(lbl_total, 10));
    PanelEstoque = PainelDeValores(g, "PanelEstoque",
                                   {{QStringLiteral("Estoque Atual:"), "lbl_estoque", &lbl_estoque},
                                    {QStringLiteral("Vlr.Unit.no Produto:"), "lbl_vlproduto", &lbl_vlproduto},
                                    {QStringLiteral("Vlr.Unit.na Tabela:"), "lbl_vltabela", &lbl_vltabela}},
                                   8);

    // The column headed "Carregado" shows the field SEQ, so a search for the caption alone won't
    // lead to the field behind it.
    criaLinhas(g,
               {
                   {QStringLiteral("COD_PRODUTO"), QStringLiteral("Produto"), 9, {}, true},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 32, {}, true},
                   {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 10,
                    QStringLiteral("#,##0.000"), true},
                   {QStringLiteral("VL_UNITARIO"), QStringLiteral("Vlr.Unitário"), 11,
                    QStringLiteral("##,###,##0.00"), true},
                   {QStringLiteral("VL_TOTAL"), QStringLiteral("Vlr.Total"), 12,
                    QStringLiteral("##,###,##0.00"), true},
                   {QStringLiteral("SEQ"), QStringLiteral("Carregado"), 10, QStringLiteral("#,##0.000")},
               },
               90, false);
    BtnExcluirProduto = BotaoPedido(g, "BtnExcluirProduto", QStringLiteral("Excluir Produto"));
    connect(BtnExcluirProduto, &QPushButton::clicked, this, &TFPedVenda::BtnExcluirProdutoClick);

    const int c = montaEntrada(g,
                               {{QStringLiteral("Código:"), Edit_Produto},
                                {QStringLiteral("Quantidade:"), Edit_Quantidade},
                                {QStringLiteral("Valor Unitário:"), Edit_Valor},
                                {QStringLiteral("Valor Total:"), lbl_total}},
                               nullptr, PanelEstoque);
    // Relies on the first item of the group's layout being the entry grid. The column returned by
    // montaEntrada is where the button goes, in row 1; if another item is put before that grid,
    // the cast no longer finds it.
    qobject_cast<QGridLayout*>(grupo->layout()->itemAt(0)->layout())->addWidget(BtnExcluirProduto, 1, c);
    qobject_cast<QVBoxLayout*>(painel->layout())->addWidget(grupo, 1);

    criaAjustes(painel);
    criaEmitido(painel);
    DBText_codigo = new vcl::TDBText(painel);
    DBText_codigo->setObjectName(QStringLiteral("DBText_codigo"));
    DBText_codigo->SetDataSource(wwsrc_pedd);
    DBText_codigo->SetDataField(QStringLiteral("CODIGO"));
    DBText_tipo = new vcl::TDBText(painel);
    DBText_tipo->setObjectName(QStringLiteral("DBText_tipo"));
    DBText_tipo->SetDataSource(wwsrc_pedd);
    DBText_tipo->SetDataField(QStringLiteral("TIPO"));
    criaTotal(painel, 1.6);
    BtnOrcamento = BotaoPedido(painel, "BtnOrcamento", QStringLiteral("Orçamento"));
    connect(BtnOrcamento, &QPushButton::clicked, this, &TFPedVenda::BtnOrcamentoClick);
    StatusLinha = new QLabel(painel);
    StatusLinha->setObjectName(QStringLiteral("StatusLinha"));

    QHBoxLayout* baixo =
        FilaDescontoAcrescimo(painel, DBEdit_descperc, DBEdit_descvlr, DBEdit_acreperc, DBEdit_acrevlr, 8);
    baixo->addWidget(RotuloPedido(QStringLiteral("Emitido:"), painel, DBEdit_emitido));
    baixo->addWidget(DBEdit_emitido);
    baixo->addWidget(DBText_codigo);
    baixo->addWidget(DBText_tipo);
    baixo->addSpacing(8);
    baixo->addWidget(BtnOrcamento);
    baixo->addStretch();
    baixo->addWidget(DBText_total);
    auto* lv = qobject_cast<QVBoxLayout*>(painel->layout());
    lv->addLayout(baixo);
    lv->addWidget(StatusLinha);

    for (QLineEdit* e : {Edit_Quantidade, Edit_Valor})
        SetDecimalComma(e, true);
    // F2 opens the product list. Enter takes the product only while the list is closed, because
    // with the list open it is still choosing a row.
    OnKeyDown(Edit_Produto, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2) {
            key = 0;
            Edit_Produto->DropDown();
        } else if (tecla(key) && !Edit_Produto->DroppedDown()) {
            Edit_ProdutoEnterKey();
        }
    });
    OnKeyDown(DBEdit_emitido, [this](int& key, Qt::KeyboardModifiers) {
        if (!tecla(key)) return;
        key = 0;
        cliente->setFocus();
    });
    // Throwing from BeforeInsert cancels the insert, so this stops a line whichever control asked
    // for it. The count is taken before the new row exists: with a limit of 20, the insert passes
    // at 19 lines and is refused at 20. A limit of 0 lets any number through.
    tbl_item->BeforeInsert = [this](bde::Table&) {
        const int limite = LimiteDeLinhas();
        if (limite > 0 && tbl_item->RecordCount() >= limite)
            throw bde::EDatabaseError(QStringLiteral("Atingiu limite de Itens por Nota Fiscal"));
    };

    const QList<QWidget*> ordem = {
        DBEdit_data,        wwDBLCD_tabela,     DBEdit_carga,     cliente,
        wwDBLCD_vendedor,   wwDBLCD_formapagto, SpinPadronizados, wwDBLCD_padronizados,
        BtnImportaProdutos, Edit_Produto,       Edit_Quantidade,  Edit_Valor,
        wwDBGrid_itens,     BtnExcluirProduto,  DBEdit_descperc,  DBEdit_descvlr,
        DBEdit_acreperc,    DBEdit_acrevlr,     DBEdit_emitido,   BtnOrcamento};
    ordemDeTab(ordem);
}

// The grid gets its columns and source here but no rows: the source has no table until
// AbreCarregamento attaches ProdPed.
void TFPedVenda::iniciaCarregamento(QWidget* pagina) {
    wwDBGrid_producao = new vcl::TwwDBGrid(pagina);
    wwDBGrid_producao->setObjectName(QStringLiteral("wwDBGrid_producao"));
    // Narrow enough that "Carregado", the column typed here, shows without scrolling in the screen's size.
    wwDBGrid_producao->SetColumns({
        {QStringLiteral("CodigoProd"), QStringLiteral("Produto"), 9},
        {QStringLiteral("NewProduto"), QStringLiteral("Nome do Produto"), 24, {}, true},
        {QStringLiteral("Complemento"), QStringLiteral("Complemento"), 20},
        {QStringLiteral("Qtde"), QStringLiteral("Qtde"), 9},
        {QStringLiteral("Valor"), QStringLiteral("Valor"), 12, QStringLiteral("##,###,##0.00")},
        {QStringLiteral("Carregado"), QStringLiteral("Carregado"), 10, QStringLiteral("#,##0.000")},
    });
    wwDBGrid_producao->SetDataSource(wwsrc_producao);
    // A quantity typed in the last row visited is still unposted when the focus leaves the grid,
    // so it is posted here. Only Edit and Insert have something to post, and a refused row is
    // reported instead of letting the exception out of the focus handler.
    wwDBGrid_producao->OnExit = [this] {
        bde::Table* p = core::T_Inicial->ProdPed;
        try {
            if (p->State() == bde::DataSetState::Edit || p->State() == bde::DataSetState::Insert) p->Post();
        } catch (const bde::EDatabaseError& e) {
            erro(e);
        }
    };
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(wwDBGrid_producao, 1);
}

// ---- state

// The price table chosen, else the current row of the shared price tables.
QString TFPedVenda::tabelaDePreco() const {
    // Text made only of blanks counts as no choice, and the shared table's current row is used.
    const QString escolhida = wwDBLCD_tabela->text().trimmed();
    if (!escolhida.isEmpty()) return escolhida;
    // The tests run from left to right, so no field is read from a missing, closed or empty table.
    // In those cases the result is an empty code, which callers have to expect.
    bde::Table* t = core::T_Inicial->wwtbl_tblpreco;
    return t && t->Active() && !t->IsEmpty() ? t->FieldByName(QStringLiteral("CODIGO")).AsString()
                                             : QString();
}

// The lines per order of the system adjustments; 0 is no limit.
int TFPedVenda::limiteDeItens() const {
    // Without an open settings table, or without a row in it, there is no limit.
    bde::Table* a = core::T_Inicial->T_AjusteSist;
    if (!a || !a->Active() || a->IsEmpty()) return 0;
    // A negative setting is brought up to 0 and so means no limit as well: -5 gives 0, 12 stays
    // 12.
    return std::max(0, int(a->FieldByName(QStringLiteral("Items")).AsInteger()));
}

QString TFPedVenda::CodigoPedido() const {
    return codigoDoPedido();
}

// A pending line wins over the entry field: its COD_PRODUTO is returned even if the field shows
// something else. Only without such a line does the trimmed text count.
QString TFPedVenda::ProdutoDigitado() const {
    if (linhaPendente()) return tbl_item->FieldByName(QStringLiteral("COD_PRODUTO")).AsString();
    return Edit_Produto->text().trimmed();
}

QString TFPedVenda::CargaDigitada() const {
    return DBEdit_carga->text().trimmed();
}

double TFPedVenda::QuantidadeDigitada() const {
    return ValorDigitado(Edit_Quantidade->text());
}

// The field keeps text, not the number. A price read back through ValorUnitarioTexto therefore has
// two decimals, and any further digits of the value passed in are gone.
void TFPedVenda::SetValorUnitario(double valor) {
    Edit_Valor->setText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), valor));
}

QString TFPedVenda::ValorUnitarioTexto() const {
    return Edit_Valor->text();
}

// Fills the three name labels from the registers by the codes in the order, and shows them again
// after Edit_codigoExit has hidden them. An empty code gives an empty label without a lookup.
void TFPedVenda::mostraNomes() {
    if (!temPedido()) return;
    bde::Table* t = pedidos();
    auto nome = [](const QString& tabela, const QString& codigo) {
        return codigo.isEmpty()
                   ? QString()
                   : LeCadastro(tabela, QStringLiteral("CODIGO"), {codigo}, QStringLiteral("NOME"))
                         .toString();
    };
    const QString cli = t->FieldByName(QStringLiteral("CLIENTE")).AsString();
    // For the customer code 999999 the name comes from the order's own NOM_CLI field; for other
    // codes it is read from the customer register.
    lbl_cliente->setText(cli == QLatin1String("999999") ? t->FieldByName(QStringLiteral("NOM_CLI")).AsString()
                                                        : nome(QStringLiteral("ACADCLIE.DB"), cli));
    lbl_vendedor->setText(
        nome(QStringLiteral("ACADVEND.DB"), t->FieldByName(QStringLiteral("VENDEDOR")).AsString()));
    lbl_forma->setText(
        nome(QStringLiteral("ACADFPGT.DB"), t->FieldByName(QStringLiteral("FORM_PAGTO")).AsString()));
    for (QLabel* l : {lbl_cliente, lbl_vendedor, lbl_forma})
        l->show();
}

// ---- opening and closing

void TFPedVenda::preparaTela(core::TT_Inicial& f, bde::Table& t) {
    wwDBLCD_tabela->SetLookupTable(f.wwtbl_tblpreco);
    // Both the filter text and its on/off flag must be saved before FiltraLista overwrites them,
    // since restauraLista needs the pair.
    m_filtroAnterior = t.Filter();
    m_filtradoAntes = t.Filtered();
    FormatosDosPedidos(t, true);
    // Checking a radio from code does not emit clicked, so the filter has to be applied by the
    // explicit call that follows.
    RadioNaoEmitidos->setChecked(true);
    FiltraLista(1);
    // FiltraLista ends on the first row; this has to come after it for the screen to open on the
    // last order in the list.
    t.Last();
}

void TFPedVenda::FormActivate() {
    bde::Table* precos = core::T_Inicial->wwtbl_tblpreco;
    try {
        // Refreshed only in Browse state, so that a row being edited in the shared price table is
        // not disturbed.
        if (precos && precos->Active() && precos->State() == bde::DataSetState::Browse) precos->Refresh();
    } catch (const bde::EDatabaseError&) {
        // The next activation reads them again.
    }
    // On the other pages the focus is left alone: the button sits on the list page.
    if (PageControl1->ActivePageIndex() == 0) Bbtn_incluir->setFocus();
}

void TFPedVenda::antesDeFechar() {
    delete m_complementos;
}

void TFPedVenda::restauraLista(bde::Table& t) {
    // Detaches the loading grid from ProdPed, a shared table that outlives this screen.
    wwsrc_producao->SetDataSet(nullptr);
    try {
        // The other order screens find the list as they left it.
        t.SetFilter(m_filtroAnterior);
        t.SetFiltered(m_filtradoAntes);
    } catch (const bde::EDatabaseError&) {
        // The list stays as this screen left it.
    }
}

// Takes the radio's position as its choice and leaves the list on its first row. Errors are shown
// and not passed on, so callers cannot tell whether the filter took effect.
void TFPedVenda::FiltraLista(int escolha) {
    bde::Table* t = pedidos();
    if (!t) return;
    try {
        // A pending line and an open edit are settled first, because changing the filter moves the
        // order table to another row.
        descartaLinhaPendente();
        t->CheckBrowseMode();
        switch (escolha) {
        case 0:
            t->SetFilter(QStringLiteral("Emitido = \"S\""));
            break;
        case 1:
            t->SetFilter(QStringLiteral("Emitido <> \"S\""));
            break;
        case 3:
            t->SetFilter(QStringLiteral("Tipo = \"Pendente\""));
            break;
        default:
            t->SetFilter(QString());
            break;
        }
        t->SetFiltered(escolha != 2);
        t->First();
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

// ---- a new order

void TFPedVenda::Bbtn_incluirClick() {
    descartaLinhaPendente();
    const int limite = LimiteDeLinhas();
    if (temPedido() && limite > 0 && tbl_item->RecordCount() >= limite)
        aviso(QStringLiteral("Atingiu limite de Itens por Nota Fiscal"));
    SpinPadronizados->SetValue(1);
    // Enabling the field is what arms Edit_codigoExit; the order itself is created only when the
    // focus leaves the field.
    Edit_codigo->setEnabled(true);
    Edit_codigo->clear();
    Edit_codigo->setFocus();
}

// Turns the number field into a stored order. A blank number takes the next free code, a typed one
// is padded, and CriaPedido then stores the row and reports through existia whether the code was
// already there. A new code goes on to novoPedido; an existing one is only located in the list and
// not put in edit state.
void TFPedVenda::Edit_codigoExit() {
    // Losing the focus while disabled must not create an order. The field is disabled again on the
    // success and the failure path alike, so each click on the include button allows one attempt.
    if (!Edit_codigo->isEnabled()) return;
    QString numero = Edit_codigo->text().trimmed();
    bde::Table* t = pedidos();
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        if (numero.isEmpty()) {
            // The next code of the sequence, skipping every code in the order table, whatever the list
            // shows.
            bde::Table todos;
            todos.SetDatabaseName(QStringLiteral("KALMIRO"));
            todos.SetTableName(QStringLiteral("ACADPEDD.DB"));
            todos.Open();
            // Read again before the sequence is used, so that the next code starts from the stored
            // row and not from a copy held since the table was opened.
            f.wwtbl_mestre->Refresh();
            numero = core::ProximoCodigo(QStringLiteral("PED"), *f.wwtbl_mestre, todos, 6);
        } else {
            // Codes are stored as six characters with leading zeros: "42" becomes "000042".
            // Without the padding the same number could be stored twice under different texts.
            numero = numero.rightJustified(6, QLatin1Char('0'));
        }
        bool existia = false;
        // The callback sets the starting values of the new order: type, not yet generated, and
        // today's date.
        CriaPedido(
            *t, numero,
            [](bde::Table& novo) {
                novo.FieldByName(QStringLiteral("TIPO")).SetAsString(QStringLiteral("Pedido"));
                novo.FieldByName(QStringLiteral("GERADO")).SetAsString(QStringLiteral("Não"));
                novo.FieldByName(QStringLiteral("DATA")).SetAsDate(win::Clock::today());
            },
            &existia);
        Edit_codigo->setEnabled(false);
        for (QLabel* l : {lbl_cliente, lbl_vendedor, lbl_forma})
            l->hide();
        if (existia) {
            t->Locate(QStringLiteral("CODIGO"), {numero});
            DBEdit_cargaAcesso->setEnabled(false);
            Bbtn_incluir->setFocus();
            return;
        }
        novoPedido(numero);
    } catch (const std::exception& e) {
        // After a failure the field is locked too, so moving the focus does not repeat the
        // attempt; the user has to press the include button again.
        Edit_codigo->setEnabled(false);
        erro(e);
    }
}

// The order was stored with its code (two workstations never take one); it is typed in edit state.
void TFPedVenda::novoPedido(const QString& codigo) {
    bde::Table* t = pedidos();
    // The search is skipped if the table already stands on the new order. It has to come before
    // Edit, since moving to another row would end the edit state.
    if (t->FieldByName(QStringLiteral("CODIGO")).AsString() != codigo)
        t->Locate(QStringLiteral("CODIGO"), {codigo});
    t->Edit();
    habilita(true);
    limpaEntrada();
    DBEdit_cargaAcesso->setEnabled(true);
    DBEdit_cargaAcesso->setFocus();
}

// Any order opens for changes, also one already turned into a nota.
void TFPedVenda::abreControles() {
    // The load field on the list page is open only between creating an order and opening it; from
    // here on the load is typed in DBEdit_carga on the edit page.
    DBEdit_cargaAcesso->setEnabled(false);
}

void TFPedVenda::AbreCarregamento() {
    bde::Table* p = core::T_Inicial->ProdPed;
    try {
        if (!p->Active()) p->Open();
        p->CheckBrowseMode();
        // The filter goes off so that the range below alone decides which rows show.
        p->SetFiltered(false);
        // The index must be chosen before SetRange, whose values apply to its leading field,
        // Pedido. With the same code at both ends, order 000042 shows only its own rows, sorted by
        // complement and product.
        p->SetIndexFieldNames(QStringLiteral("Pedido;Complemento;CodigoProd"));
        p->SetRange({CodigoPedido()}, {CodigoPedido()});
        p->First();
        // Attached last, so the grid first sees the table with its range set and on the first row.
        wwsrc_producao->SetDataSet(p);
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

// ---- header

void TFPedVenda::copiaCliente(bde::Table& t, bde::Table& clientes) {
    auto dado = [&clientes](const char* campo) {
        return clientes.FieldByName(QLatin1String(campo)).AsString();
    };
    // The seller and the name are copied into the order itself. A later change in the customer
    // register therefore does not alter these two fields.
    t.FieldByName(QStringLiteral("VENDEDOR")).SetAsString(dado("VENDEDOR"));
    t.FieldByName(QStringLiteral("NOM_CLI")).SetAsString(dado("NOME"));
}

void TFPedVenda::formaAceita() {
    // Only these two controls give up the focus to the product field; if the user has gone
    // anywhere else, the focus stays there.
    if (QApplication::focusWidget() == wwDBGrid_itens || QApplication::focusWidget() == SpinPadronizados)
        Edit_Produto->setFocus();
}

// ---- the order's discount and surcharge: each figured on the lines, so leaving a field again changes
// nothing

double TFPedVenda::somaDasLinhas() const {
    // Passing the sum through Currency, which keeps four decimals, removes the residue of binary
    // addition: 0.1 + 0.2 comes out as 0.3 and not 0.30000000000000004.
    return (rtl::Currency::fromDouble(SomaLinhas(CodigoPedido()))).toDouble();
}

void TFPedVenda::DBEdit_descpercExit() {
    noPedido([this](bde::Table& t) {
        editaPedido();
        const double total = somaDasLinhas();
        // Written before the percentage is tested, so that a zero percentage leaves the plain sum
        // of the lines as the total.
        t.FieldByName(QStringLiteral("VLR_TOTAL")).SetAsFloat(total);
        const double perc = t.FieldByName(QStringLiteral("PER_DESC")).AsFloat();
        // Without a percentage the discount can be typed as a value, so that field is opened. With
        // one, the value is derived and its field locked: 10 on lines of 200 gives 20 off and a
        // total of 180.
        if (perc == 0) {
            DBEdit_descvlr->setEnabled(true);
            DBEdit_descvlr->setFocus();
            return;
        }
        const double desconto = perc * total / 100;
        t.FieldByName(QStringLiteral("VL_DESC")).SetAsFloat(desconto);
        DBEdit_descvlr->setEnabled(false);
        t.FieldByName(QStringLiteral("VLR_TOTAL")).SetAsFloat(total - desconto);
        BtnCargas->setFocus();
    });
}

void TFPedVenda::DBEdit_descvlrExit() {
    noPedido([this](bde::Table& t) {
        editaPedido();
        const double base = somaDasLinhas() + t.FieldByName(QStringLiteral("VLR_SERV")).AsFloat();
        const double desconto = t.FieldByName(QStringLiteral("VL_DESC")).AsFloat();
        // The percentage is derived only if its field is blank, so a typed one is never
        // overwritten: 30 off a base of 200 gives 15. The test on base prevents a division by zero
        // in an order without lines or service.
        if (DBEdit_descperc->text().trimmed().isEmpty() && desconto != 0 && base != 0)
            t.FieldByName(QStringLiteral("PER_DESC")).SetAsFloat(desconto * 100 / base);
        t.FieldByName(QStringLiteral("VLR_TOTAL"))
            .SetAsFloat(base - desconto + t.FieldByName(QStringLiteral("VL_ACRE")).AsFloat());
        // With no discount at all the user goes on to the surcharge; otherwise the focus jumps to
        // the load button.
        const bool vazios =
            DBEdit_descperc->text().trimmed().isEmpty() && DBEdit_descvlr->text().trimmed().isEmpty();
        (vazios ? static_cast<QWidget*>(DBEdit_acreperc) : static_cast<QWidget*>(BtnCargas))->setFocus();
    });
}

// The surcharge goes on the lines and the service less the discount.
void TFPedVenda::DBEdit_acrepercExit() {
    noPedido([this](bde::Table& t) {
        const double perc = t.FieldByName(QStringLiteral("PER_ACRE")).AsFloat();
        // Returns before editaPedido, so leaving the field at zero opens the value field without
        // changing the order.
        if (perc == 0) {
            DBEdit_acrevlr->setEnabled(true);
            DBEdit_acrevlr->setFocus();
            return;
        }
        editaPedido();
        // With lines of 200, service of 50 and a discount of 30 the base is 220; a surcharge of 10
        // percent is then 22 and the total 242.
        const double base = somaDasLinhas() + t.FieldByName(QStringLiteral("VLR_SERV")).AsFloat() -
                            t.FieldByName(QStringLiteral("VL_DESC")).AsFloat();
        const double acrescimo = base * perc * 0.01;
        t.FieldByName(QStringLiteral("VL_ACRE")).SetAsFloat(acrescimo);
        DBEdit_acrevlr->setEnabled(false);
        t.FieldByName(QStringLiteral("VLR_TOTAL")).SetAsFloat(base + acrescimo);
        BtnCargas->setFocus();
    });
}

void TFPedVenda::DBEdit_acrevlrExit() {
    noPedido([this](bde::Table& t) {
        editaPedido();
        const double base = somaDasLinhas() + t.FieldByName(QStringLiteral("VLR_SERV")).AsFloat() -
                            t.FieldByName(QStringLiteral("VL_DESC")).AsFloat();
        const double acrescimo = t.FieldByName(QStringLiteral("VL_ACRE")).AsFloat();
        // The reverse of the percentage exit, again only for a blank percentage and a base other
        // than zero: 11 on a base of 220 gives 5 percent and a total of 231.
        if (DBEdit_acreperc->text().trimmed().isEmpty() && acrescimo != 0 && base != 0)
            t.FieldByName(QStringLiteral("PER_ACRE")).SetAsFloat(acrescimo * 100 / base);
        t.FieldByName(QStringLiteral("VLR_TOTAL")).SetAsFloat(base + acrescimo);
    });
}

// ---- printouts

void TFPedVenda::BtnCargasClick() {
    // ShowModal returns only once the dialog is closed, so the focus reaches the save button after
    // the selection is over.
    TSelCarga dialogo(this);
    dialogo.ShowModal();
    Bbtn_grava->setFocus();
}

void TFPedVenda::BtnOrcamentoClick() {
    if (!temPedido()) return;
    try {
        // The printout receives just the order's code and customer, so the typed data is posted
        // first. An unfinished line is dropped, not printed.
        descartaLinhaPendente();
        if (editando()) pedidos()->Post();
        // Posting ended the edit state; this reopens the order so the user can go on typing after
        // the printout.
        editaPedido();
        ImprimePedidoDeVenda(this, CodigoPedido(),
                             pedidos()->FieldByName(QStringLiteral("CLIENTE")).AsString());
    } catch (const std::exception& e) {
        erro(e);
    }
}

// ---- saving and deleting

bool TFPedVenda::gravaPedido() {
    bde::Table* t = pedidos();
    editaPedido();
    const double total = somaDasLinhas();
    const double perc = t->FieldByName(QStringLiteral("PER_DESC")).AsFloat();
    t->FieldByName(QStringLiteral("VLR_TOTAL")).SetAsFloat(total);
    if (perc != 0) {
        // Figured anew because the lines may have changed since the discount field was left: 10
        // percent was 20 on lines of 200 and becomes 25 once a line of 50 is added.
        const double desconto = perc * total / 100;
        t->FieldByName(QStringLiteral("VL_DESC")).SetAsFloat(desconto);
        t->FieldByName(QStringLiteral("VLR_TOTAL")).SetAsFloat(total - desconto);
    }
    // Runs while the row is still in edit state and already holds the new total, ahead of the Post
    // that stores it.
    GeraParcelas();
    // The state is asked again after GeraParcelas, since Post is valid only on a row being edited
    // or inserted.
    if (editando()) t->Post();
    // Comes after the Post, so the load and the emitted flag passed on are those of the stored
    // order.
    GravaProducaoDoPedido(CodigoPedido(), t->FieldByName(QStringLiteral("CARGA")).Value(),
                          t->FieldByName(QStringLiteral("EMITIDO")).AsString());
    return true;
}

void TFPedVenda::excluiPedido() {
    ExcluiPedidoDeVenda(*pedidos());
}

void TFPedVenda::depoisDeExcluir() {
    bde::Table* p = core::T_Inicial->ProdPed;
    // Reads the production table again after a deletion so that the loading page shows no stale
    // rows. A closed table is skipped, as it cannot be refreshed and AbreCarregamento opens it
    // when needed.
    if (p->Active()) p->Refresh();
}

} // namespace orders
