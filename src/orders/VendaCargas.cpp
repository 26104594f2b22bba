/*
 * Builds and drives the window where a load is imported and its notas are listed, completed,
 * corrected and deleted. The constructor prepares the tables, lays out the pages, wires the events
 * and only then opens the data; FormShow takes counted uses of the shared tables in
 * core::T_Inicial and FormClose gives them back. The upper tabs separate the list from the nota,
 * and the lower tabs split the nota into its header, complementary data, items and installments.
 * m_inclusao tells a nota still being completed after import from one opened for maintenance, and
 * decides which controls are enabled. Posting or deleting an item leads to a new sum of the nota.
 */
#include "VendaCargas.h"

#include "ValidaCarga.h"

#include "core/Auto0000.h"
#include "core/controls/Feedback.h"
#include "counter/Balcao.h"
#include "notas/Auto0021Rotinas.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/PageControl.h"
#include "reports/SelecaoRelatorio.h"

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

#include <array>

namespace orders {

namespace vd = notas::vendadevol;

// The last four calls depend on their order. The pages bind controls to data sources such as
// wwsrc_venddevol, so iniciaDados comes first; liga hooks both widgets and tables, so it needs the
// two before it; FormCreate opens the tables once their handlers are in place. rotinas points at
// the load's set of routines, which is static and so outlives the window.
Tfvendascargas::Tfvendascargas(QWidget* owner) : TelaDaNota(owner), rotinas(&ValidaCarga::Rotinas()) {
    m_cabecalho.cadastroPorTecla = false;
    m_cabecalho.nomeDoFornecedor = true;
    m_cabecalho.mesmoClientePelaNota = true;
    m_cabecalho.fornecedorSoNaEdicao = true;
    m_cabecalho.vendedorSoNaEdicao = true;
    m_cabecalho.naoPorPadrao = false;
    m_exclusao.parcelasPagasImpedem = false;
    m_exclusao.gravaCabecalho = false;
    m_exclusao.pedidoVolta = true;
    m_exclusao.pedidoDaCarga = true;
    setObjectName(QStringLiteral("Tfvendascargas"));
    SetCaption(QStringLiteral("Vendas e Devoluções"));
    SetFormStyle(vcl::fsMDIChild);
    SetBorderStyle(vcl::bsSingle);
    iniciaDados();
    montaTela(true, nullptr);
    liga();
    FormCreate();
}

// An object deleted by hand leaves its Qt parent's list of children, so the window's own
// destruction does not reach the pages a second time.
Tfvendascargas::~Tfvendascargas() {
    // The bound controls go before the data sources they are bound to.
    delete AbaSuperior;
}

// ---------------------------------------------------------------- datasets

void Tfvendascargas::iniciaDados() {
    vd::OpcoesDasTabelas o;
    o.ordemDaNota = "CONTROLE";
    // CONTROLE leads the item order, which keeps the lines of one nota together; within it they
    // follow SEQ_PRODUTO, and COD_PRODUTO settles ties.
    o.ordemDosItens = "CONTROLE;SEQ_PRODUTO;COD_PRODUTO";
    o.itensPorCarga = true;
    vd::iniciaTabelas(this, o, *this);
}

// ---------------------------------------------------------------- layout

QWidget* Tfvendascargas::montaAcesso() {
    auto* pagina = new QWidget(this);
    QHBoxLayout* topo = vd::montaLista(pagina, wwsrc_venddevol, true, *this);
    // The list scrolls sideways; its columns never make the window wider than a 1024-pixel screen.
    wwDBGrid1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // With the Ignored policy the layout disregards the grid's size hint, so this minimum is the
    // width it still has to respect.
    wwDBGrid1->setMinimumWidth(320);

    auto* importar = new QGroupBox(QStringLiteral("Importar Carga"), pagina);
    Carga = vd::linha(importar, "Carga", 8);
    Carga->setAlignment(Qt::AlignRight);
    bbtn_incluir = counter::BotaoDaTela(importar, "bbtn_incluir", QStringLiteral("&Importar"));
    bbtn_incluir->setToolTip(QStringLiteral("Inclui Nova Nt.Fiscal"));
    Percexec = new core::TNeatoMeter(importar);
    Percexec->setObjectName(QStringLiteral("Percexec"));
    Percexec->SetCompleted(0);
    Percexec->setFixedHeight(18);
    auto* i = new QVBoxLayout(importar);
    auto* linhaCarga = new QHBoxLayout;
    linhaCarga->addWidget(vd::rotulo(QStringLiteral("Carga"), Carga, importar));
    linhaCarga->addWidget(Carga);
    linhaCarga->addStretch();
    i->addLayout(linhaCarga);
    i->addWidget(bbtn_incluir);
    i->addWidget(Percexec);
    RG_Processo = new reports::TRadioGroup(QStringLiteral("&Processo"), pagina);
    RG_Processo->setObjectName(QStringLiteral("RG_Processo"));
    // The order of these items matters: processo() returns the bare index, which is compared with
    // constants such as ContraNota. Inserting or moving an item means changing the constants with
    // it.
    RG_Processo->SetItems({QStringLiteral("Nota Fiscal"), QStringLiteral("Contra Nota"),
                           QStringLiteral("Importação Pedido/O.S.")});
    RG_Processo->SetItemIndex(ImportacaoPedido);
    auto* lado = new QVBoxLayout;
    lado->addWidget(importar);
    lado->addWidget(RG_Processo);
    lado->addStretch();

    vd::arrumaAcesso(
        pagina, topo, [lado](QHBoxLayout* corpo) { corpo->addLayout(lado); }, *this);
    vd::ordemDeTab({wwIncrS1, Carga, bbtn_incluir});
    return pagina;
}

QWidget* Tfvendascargas::montaPrincipal() {
    auto* pagina = new QWidget(this);
    bde::DataSource* fonte = wwsrc_venddevol;
    // Each column is written as field, width and title, parted by tabs: "CODIGO\t7\tCódigo" gives
    // the CODIGO field a column 7 wide under the title Código.
    const QStringList codigoNome = {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("NOME\t30\tNome")};
    DBEdit10 = vd::campo(pagina, "DBEdit10", fonte, "NRO_NOTA", 7, true);
    DBEdit11 = vd::campo(pagina, "DBEdit11", fonte, "SER_NOTA", 4, true);
    DBEdit12 = vd::campo(pagina, "DBEdit12", fonte, "DT_EMISS", 10, true);
    DBEdit_carga = vd::campo(pagina, "DBEdit_carga", fonte, "CARGA", 7, true);
    // The customer combo, its name field and lbl_cliforn are not assigned in this method;
    // montaParceiro receives the form for that, so it has to run before the grid below places
    // them.
    vd::montaParceiro(pagina, fonte, wwsrc_clientes, *this);
    wwDBLCD_vendedor = vd::escolha(pagina, "wwDBLCD_vendedor", fonte, "VENDEDOR",
                                   QStringLiteral("Vendedores"), codigoNome, 12);
    lbl_vendedor = vd::descricao(pagina, "lbl_vendedor", 20);
    wwDBLCD_cfop =
        vd::escolha(pagina, "wwDBLCD_cfop", fonte, "CFOP", QStringLiteral("Códigos Fiscais"),
                    {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("DESCRICAO\t30\tDescrição")}, 12);
    lbl_cfop = vd::descricao(pagina, "lbl_cfop", 20);
    wwDBLCD_formapagto = vd::escolha(pagina, "wwDBLCD_formapagto", fonte, "FPAGTO",
                                     QStringLiteral("Formas de Pagamento"), codigoNome, 12);
    lbl_formapagto = vd::descricao(pagina, "lbl_formapagto", 20);
    TipoPagamento = vd::tipoDePagamento(pagina, fonte, 24);
    DBEdit_servico = vd::campo(pagina, "DBEdit_servico", fonte, "TOT_SERV", 12);
    btn_descricao = counter::BotaoDaTela(pagina, "btn_descricao", QStringLiteral("&Descrição"));
    wwDBLCD_CtaCx = vd::escolha(pagina, "wwDBLCD_CtaCx", fonte, "CONTA", QStringLiteral("Plano de Contas"),
                                {QStringLiteral("CODIGO\t9\tCódigo"), QStringLiteral("NOME\t30\tNome")}, 14);
    lbl_conta = vd::descricao(pagina, "lbl_conta", 20);

    auto* g = new QGridLayout;
    g->setVerticalSpacing(3);
    int l = 0;
    // Adds one row to the grid and keeps the row number for the next call in l, which the lambda
    // shares by reference. The customer row takes the existing lbl_cliforn instead of a new label,
    // so the empty text passed for it is not used.
    auto fila = [&](const QString& texto, QWidget* buddy, std::initializer_list<QWidget*> ws) {
        l = vd::fila(g, l, buddy == wwDBLCD_cliente ? lbl_cliforn : vd::rotulo(texto, buddy, pagina), ws);
    };
    fila(QStringLiteral("Nota Fiscal"), nullptr,
         {DBEdit10, DBEdit11, vd::rotulo(QStringLiteral("Emissão"), nullptr, pagina), DBEdit12,
          vd::rotulo(QStringLiteral("Número da Carga"), nullptr, pagina), DBEdit_carga, DBRG_CliForn});
    fila(QString(), wwDBLCD_cliente, {wwDBLCD_cliente, DBEdit_nomecli});
    fila(QStringLiteral("Observações"), nullptr, {DBEdit15});
    // The panel goes in without a label and outside fila, so the row counter is advanced by hand;
    // otherwise the Vendedor row would land on top of it.
    g->addWidget(PanelConceito, l++, 1);
    fila(QStringLiteral("Vendedor"), wwDBLCD_vendedor, {wwDBLCD_vendedor, lbl_vendedor});
    fila(QStringLiteral("Cód.Fiscal"), wwDBLCD_cfop, {wwDBLCD_cfop, lbl_cfop});
    fila(QStringLiteral("Forma Pagto"), wwDBLCD_formapagto,
         {wwDBLCD_formapagto, lbl_formapagto, vd::rotulo(QStringLiteral("Tipo Pagto"), TipoPagamento, pagina),
          TipoPagamento});
    fila(QStringLiteral("Vlr.Serviço"), DBEdit_servico, {DBEdit_servico, btn_descricao});
    fila(QStringLiteral("Conta Caixa"), wwDBLCD_CtaCx, {wwDBLCD_CtaCx, lbl_conta});
    g->setColumnStretch(1, 1);
    QGroupBox* t = vd::totaisDaNota(pagina, fonte, QStringLiteral("Totais da Nota"), "Total da Nota");
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(g);
    v->addStretch();
    v->addWidget(t);
    vd::ordemDeTab({wwDBLCD_cliente, DBEdit_nomecli, wwDBLCD_vendedor, wwDBLCD_cfop, wwDBLCD_formapagto,
                    TipoPagamento, DBEdit_servico, btn_descricao, wwDBLCD_CtaCx});
    return pagina;
}

QWidget* Tfvendascargas::montaComplementares() {
    vd::OpcoesComplementares opcoes;
    opcoes.escolhasJuntoAoFrete = false;
    opcoes.limitaTextos = true;
    return vd::montaComplementares(this, wwsrc_venddevol, opcoes, *this);
}

QWidget* Tfvendascargas::montaProdutos() {
    auto* pagina = new QWidget(this);
    bde::DataSource* itens = wwsrc_venditem;
    wwDBGrid2 = vd::gradeDosItens(pagina, itens);
    wwDBGrid2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    wwDBGrid2->setMinimumWidth(320);
    // The item's fields show the nota as imported: what is typed into them is not kept.
    DBEdit_quantidade = vd::campo(pagina, "DBEdit_quantidade", itens, "QUANTIDADE", 11);
    DBEdit_vlrunitario = vd::campo(pagina, "DBEdit_vlrunitario", itens, "VL_UNITARIO", 11);
    DBEdit_percdesc = vd::campo(pagina, "DBEdit_percdesc", itens, "PERC_DESC", 6);
    DBEdit_vlrdesconto = vd::campo(pagina, "DBEdit_vlrdesconto", itens, "VL_DESC", 11);
    DBEdit_tabela = vd::campo(pagina, "DBEdit_tabela", itens, "TBL_PRECO", 3);
    DBEdit_produto = vd::campo(pagina, "DBEdit_produto", itens, "DESPROD", 40, true);
    for (vcl::TDBEdit* e :
         {DBEdit_quantidade, DBEdit_vlrunitario, DBEdit_percdesc, DBEdit_vlrdesconto, DBEdit_tabela})
        e->SetReadOnly(true);

    auto* valores = new QHBoxLayout;
    valores->addWidget(vd::rotulo(QStringLiteral("Quantidade"), DBEdit_quantidade, pagina));
    valores->addWidget(DBEdit_quantidade);
    valores->addWidget(vd::rotulo(QStringLiteral("Vlr.Unitário"), DBEdit_vlrunitario, pagina));
    valores->addWidget(DBEdit_vlrunitario);
    valores->addWidget(vd::rotulo(QStringLiteral("Perc. Desc."), DBEdit_percdesc, pagina));
    valores->addWidget(DBEdit_percdesc);
    valores->addWidget(vd::rotulo(QStringLiteral("Vlr.Desconto"), DBEdit_vlrdesconto, pagina));
    valores->addWidget(DBEdit_vlrdesconto);
    valores->addWidget(vd::rotulo(QStringLiteral("Tbl. Preço"), DBEdit_tabela, pagina));
    valores->addWidget(DBEdit_tabela);
    valores->addStretch();
    auto* produto = new QHBoxLayout;
    produto->addWidget(vd::rotulo(QStringLiteral("Produto"), nullptr, pagina));
    produto->addWidget(DBEdit_produto);
    produto->addStretch();
    QGroupBox* t = vd::totaisDaNota(pagina, wwsrc_venddevol, QString(), "Total Nota");
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    v->addWidget(wwDBGrid2, 1);
    v->addLayout(valores);
    v->addLayout(produto);
    v->addWidget(t);
    vd::ordemDeTab({wwDBGrid2, DBEdit_quantidade, DBEdit_vlrunitario, DBEdit_percdesc, DBEdit_vlrdesconto,
                    DBEdit_tabela});
    return pagina;
}

QWidget* Tfvendascargas::montaFaturamento() {
    // montaFaturamento hands this layout back through its reference parameter, and it must be set
    // before the next use. The stretch added at its end takes up the spare room, so the widgets
    // stay packed at its start.
    QBoxLayout* direita = nullptr;
    QWidget* pagina = vd::montaFaturamento(this, wwsrc_ctasreceber, true, *this, direita);
    direita->addStretch();
    return pagina;
}

// ---------------------------------------------------------------- creation, showing, closing

void Tfvendascargas::FormCreate() {
    // The header and items, and the details the installments page and the import work on.
    for (bde::Table* t : {wwtbl_venddevol, wwTbl_venditem, wwtbl_grntvenda, wwTbl_ctasreceber,
                          wwtbl_parcreceb, wwTbl_prazos, wwtbl_precotbl, wwtbl_trib, wwtbl_MvtoProd})
        vd::abre(*t);
    // The mask groups thousands and fixes three decimals: with Brazilian separators 1234.5 reads
    // 1.234,500.
    vd::formataCampos(*wwtbl_venddevol, *wwTbl_venditem, *wwTbl_ctasreceber, QStringLiteral("##,##0.000"));

    vd::comecaNaLista(*this, *this);
    // Lets the AfterPost handler of the items sum the nota. While this is false a posted item is
    // committed but the totals are left alone.
    TotalizaItens = true;
}

void Tfvendascargas::FormShow() {
    PlaceTopCentered();
    core::TT_Inicial& f = *core::T_Inicial;
    // The twelve counted uses; FormClose gives each back.
    for (bde::Table* t : vd::cadastrosContados(f))
        core::AbreUso(t);
    // Records that the counted uses are held. FormClose looks at it, so a window that was never
    // shown gives nothing back, and a second close does not give the same uses back twice.
    m_usoAberto = true;
    // The source is bound to the shared customer table, not to a private copy. mostraNomes moves
    // that table's cursor to the nota's customer, and the controls bound to this source follow it.
    wwsrc_clientes->SetDataSet(f.wwtbl_clientes);
    ligaParceiro(true);
    wwDBLCD_vendedor->SetLookupTable(f.wwTbl_vendedor);
    wwDBLCD_transp->SetLookupTable(f.wwTbl_trans);
    wwDBLCD_cfop->SetLookupTable(f.wwTbl_cfop);
    wwDBLCD_observ->SetLookupTable(f.wwtbl_observ);
    wwDBLCD_formapagto->SetLookupTable(f.wwtbl_Fpagto);
    wwDBLCD_CtaCx->SetLookupTable(f.wwTbl_PlanoCta);
    // These three are opened with plain abre, not with AbreUso; the uses FormClose gives back are
    // just those listed by cadastrosContados.
    vd::abre(*f.wwtbl_parametros);
    vd::abre(*f.wwtbl_mestre);
    vd::abre(*f.TPagto);
    TipoPagamento->SetLookupTable(f.TPagto);
    Timer1->start();
}

void Tfvendascargas::FormActivate() {
    // An activation that arrives once FormClose has begun would open the history table and move
    // the focus in a window on its way out.
    if (m_fechando) return;
    // Coming back to this window drops whatever filter was left on the orders table. FormClose
    // does the same, so none stays behind when the window goes.
    wwtbl_pedidos->SetFiltered(false);
    wwtbl_pedidos->SetFilter(QString());
    vd::abre(*core::T_Inicial->wwtbl_Histo);
    if (AbaSuperior->ActivePageIndex() == 0) foca(bbtn_incluir);
}

void Tfvendascargas::FormClose(vcl::TCloseAction& action) {
    // Set before anything else, so that an activation during the rest of the close finds it and
    // returns at once.
    m_fechando = true;
    Timer1->stop();
    wwtbl_pedidos->SetFiltered(false);
    wwtbl_pedidos->SetFilter(QString());
    if (m_usoAberto) {
        for (bde::Table* t : vd::cadastrosContados(*core::T_Inicial))
            core::FechaUso(t);
        m_usoAberto = false;
    }
    // The window is freed after closing, so code that calls Close() must not touch members
    // afterwards; bbtn_sairClick therefore calls it last.
    action = vcl::caFree;
}

void Tfvendascargas::Timer1Timer() {
    vd::abre(*wwtbl_venddevol);
    vd::abre(*wwTbl_venditem);
    // Tells the refresh which page is in view: upper index 0 is the list, and lower index 2 is the
    // items page, the one whose first control is wwDBGrid2. The tables are reopened above first,
    // in case something closed them since the last tick.
    vd::refrescaTabelas(*this, AbaSuperior->ActivePageIndex() == 0, AbaInferior->currentIndex() == 2);
}

// With at least one nota present, leaving also saves. saidaConferida is the gate here, and a
// refusal keeps the window open; the save button has its own gate, parcelasConferemParaGravar, set
// in liga. An empty or closed table goes straight to Close.
void Tfvendascargas::bbtn_sairClick() {
    if (wwtbl_venddevol->Active() && !wwtbl_venddevol->IsEmpty()) {
        if (!saidaConferida()) return;
        bbtn_gravaClick();
    }
    Close();
}

// ---------------------------------------------------------------- pages and navigation

int Tfvendascargas::processo() const {
    return RG_Processo->ItemIndex();
}

void Tfvendascargas::vaiParaAcesso(QWidget* alvo) {
    AbaSuperior->SetActivePage(0);
    foca(alvo);
}

void Tfvendascargas::controlesDeManutencao() {
    // In the inclusion state (an imported nota being completed) the nota cannot be left by the navigator.
    for (QWidget* w : std::initializer_list<QWidget*>{navegador, bbtn_sair, bbtn_exclui})
        w->setEnabled(!m_inclusao);
    // The customer or supplier choice opens only while a nota imported as Contra Nota is being
    // completed. navegadorClick sets this again with the nota's own type taken into account.
    DBRG_CliForn->setEnabled(m_inclusao && processo() == ContraNota);
}

// Refreshes the names beside the codes and then places the shared customer table on the nota's
// customer. For a supplier's nota, or with no nota at all, that cursor stays where it was.
void Tfvendascargas::mostraNomes() {
    core::TT_Inicial& f = *core::T_Inicial;
    const bde::Table& v = *wwtbl_venddevol;
    // An empty nota, a blank code, a null table and a code that is not found all end in an invalid
    // variant, which both clears and hides the label. With CFOP blank, for example, no lookup is
    // made and lbl_cfop disappears, so the name of the previous nota does not linger.
    auto mostra = [&](QLabel* rotulo, bde::Table* cadastro, const char* campo, const char* nome) {
        const QString codigo = v.IsEmpty() ? QString() : vd::texto(v, campo);
        const QVariant achado =
            codigo.isEmpty() || !cadastro
                ? QVariant()
                : cadastro->Lookup(QStringLiteral("CODIGO"), {codigo}, QLatin1String(nome));
        rotulo->setText(achado.toString());
        rotulo->setVisible(achado.isValid());
    };
    mostra(lbl_cfop, f.wwTbl_cfop, "CFOP", "DESCRICAO");
    mostra(lbl_vendedor, f.wwTbl_vendedor, "VENDEDOR", "NOME");
    mostra(lbl_formapagto, f.wwtbl_Fpagto, "FPAGTO", "NOME");
    mostra(lbl_observ, f.wwtbl_observ, "OBSERV1", "DESCRICAO");
    mostra(lbl_transp, f.wwTbl_trans, "COD_TRANS", "NOME");
    mostra(lbl_conta, f.wwTbl_PlanoCta, "CONTA", "NOME");
    // The customer's concept and observation follow the nota's customer.
    if (!v.IsEmpty() && vd::texto(v, "CLI_FORN") != QLatin1String("Fornec"))
        f.wwtbl_clientes->Locate(QStringLiteral("CODIGO"), {vd::texto(v, "COD_CLIENTE")});
}

void Tfvendascargas::wwDBGrid1DblClick() {
    bde::Table& v = *wwtbl_venddevol;
    if (v.IsEmpty()) return;
    // A coupon is turned away before any state changes, so the list stays in view and m_inclusao
    // keeps its value.
    if (vd::texto(v, "SER_NOTA") == QLatin1String("CF")) {
        vcl::MessageDlg(QStringLiteral("Cupom Fiscal não pode ser alterado !!!"), vcl::mtWarning, vcl::mbOK);
        foca(wwDBGrid1);
        return;
    }
    // Must be cleared before navegadorClick, since controlesDeManutencao reads it there: a nota
    // opened from the list is under maintenance, so the navigator, exit and delete buttons become
    // available again.
    m_inclusao = false;
    AbaSuperior->SetActivePage(1);
    vaiParaAba(0);
    navegadorClick();
    foca(wwDBLCD_cliente);
}

void Tfvendascargas::AbaSuperiorChanging(int nova, bool& permite) {
    if (nova == 1) {
        // The tab's own switch is refused and wwDBGrid1DblClick makes it through SetActivePage, so
        // a click on the tab meets the same coupon check and preparation as a double click in the
        // list. This relies on SetActivePage not raising OnChanging; otherwise the two methods
        // would call each other without end.
        permite = false;
        if (!vd::temDocumento(*wwtbl_venddevol)) return foca(bbtn_incluir);
        bbtn_exclui->setToolTip(QStringLiteral("Exclui Contra Nota Fiscal"));
        wwDBGrid1DblClick();
        return;
    }
    // Going back to the list depends on podeVoltarALista, which is told whether the header is
    // being edited; on a refusal the nota page stays in view.
    if (nova == 0 && !vd::podeVoltarALista(vd::editando(*wwtbl_venddevol), *this)) permite = false;
}

void Tfvendascargas::navegadorClick() {
    // Has to come before the lines below, which narrow what it enables. While a Contra Nota import
    // is being completed it enables DBRG_CliForn; if the nota's TIPO_NOTA already reads "Contra
    // Nota", the later SetEnabled rule switches the group off again. In the reverse order the
    // group would stay open.
    controlesDeManutencao();
    mostraNomes();
    const bool contraNota = vd::texto(*wwtbl_venddevol, "TIPO_NOTA") == QLatin1String("Contra Nota");
    ligaParceiro(!contraNota);
    PanelConceito->setVisible(!contraNota);
    DBRG_CliForn->setEnabled(!contraNota && m_inclusao && processo() == ContraNota);
    DBEdit_nomecli->setEnabled(!contraNota);
}

void Tfvendascargas::AbaInferiorChange(int aba) {
    // A supplier's nota has no access to the installments page, index 3: the tab goes back to the
    // header and the focus to the customer combo, before Paginas is touched.
    if (aba == 3 && vd::texto(*wwtbl_venddevol, "CLI_FORN") == QLatin1String("Fornec")) {
        vaiParaAba(0);
        foca(wwDBLCD_cliente);
        return;
    }
    Paginas->setCurrentIndex(aba);
    // Deleting is barred on the installments page and during inclusion. On the items page, index
    // 2, it is allowed once m_inclusao is false.
    bbtn_exclui->setEnabled(aba != 3 && !m_inclusao);
    bbtn_exclui->setToolTip(aba == 3 ? QString() : QStringLiteral("Exclui Nota Fiscal"));
    // One control for each lower tab, in tab order. aba indexes the array directly, so a new tab
    // needs its entry here as well as its page in Paginas.
    QWidget* primeiro[] = {wwDBLCD_cliente, DBEdit_dtsaida, wwDBGrid2, btn_geraparc};
    foca(primeiro[aba]);
}

// ---------------------------------------------------------------- wiring

void Tfvendascargas::liga() {
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(bbtn_sair, &QPushButton::clicked, this, [this] { bbtn_sairClick(); });
    connect(bbtn_ajuda, &QPushButton::clicked, this, [this] { setProperty("HelpContext", 11); });
    connect(bbtn_incluir, &QPushButton::clicked, this, [this] { bbtn_incluirClick(); });
    // Enter on the main keys or the keypad imports just as the button does. Zeroing the key marks
    // it as handled, so it gets no further treatment.
    OnKeyDown(Carga, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        bbtn_incluirClick();
    });
    connect(RG_Processo, &reports::TRadioGroup::clicked, this, [this](int) { foca(bbtn_incluir); });
    // The installments are checked here and not inside bbtn_gravaClick, so a direct call to that
    // method, such as the one on leaving, skips this check.
    connect(bbtn_grava, &QPushButton::clicked, this, [this] {
        if (parcelasConferemParaGravar()) bbtn_gravaClick();
    });
    connect(bbtn_exclui, &QPushButton::clicked, this, [this] { bbtn_excluiClick(); });
    connect(BBtn_ImpNF, &QPushButton::clicked, this, [this] { BBtn_ImpNFClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btn_geraparc, &QPushButton::clicked, this, [this] { btn_geraparcClick(); });
    connect(btn_descricao, &QPushButton::clicked, this, [this] { btn_descricaoClick(); });
    wwDBGrid1->OnDblClick = [this] { wwDBGrid1DblClick(); };
    wwKeyCombo1->OnChange = [this] { foca(wwIncrS1); };
    AbaSuperior->OnChanging = [this](int nova, bool& permite) { AbaSuperiorChanging(nova, permite); };
    // While trocandoAba is set, a change of tab is not passed on, which lets code move the tab bar
    // without setting off the page switch and its change of focus.
    connect(AbaInferior, &QTabBar::currentChanged, this, [this](int aba) {
        if (!trocandoAba) AbaInferiorChange(aba);
    });
    navegador->OnClick = [this](vcl::TNavigateBtn) { navegadorClick(); };

    // The handlers below copy this pointer, since the local variable is gone once liga returns.
    // core::T_Inicial must therefore be set before the window is built and stay alive as long as
    // its tables can post.
    core::TT_Inicial* f = core::T_Inicial;
    wwtbl_venddevol->AfterPost = [f](bde::Table& t) { f->TblCommit(&t); };
    // Every item posted or deleted sums the nota again (unless a numbering is under way).
    wwTbl_venditem->AfterPost = [this, f](bde::Table& t) {
        // The item is committed whether or not the sum follows; only the sum depends on
        // TotalizaItens.
        f->TblCommit(&t);
        if (TotalizaItens) totalizaNota();
    };
    // A deletion sums the nota without consulting TotalizaItens.
    wwTbl_venditem->AfterDelete = [this](bde::Table&) { totalizaNota(); };
    // Posts to these tables are committed but do not sum the nota, because its totals come from
    // the items.
    for (bde::Table* t : {wwTbl_ctasreceber, wwtbl_parcreceb, wwtbl_grntvenda, wwtbl_MvtoProd})
        t->AfterPost = [f](bde::Table& tabela) { f->TblCommit(&tabela); };

    // Header fields.
    OnEnter(wwDBLCD_cliente, [this] { wwDBLCD_clienteEnter(); });
    OnExit(wwDBLCD_cliente, [this] { wwDBLCD_clienteExit(); });
    OnKeyDown(wwDBLCD_cliente, [this](int& key, Qt::KeyboardModifiers) { wwDBLCD_clienteKeyDown(key); });
    wwDBLCD_cliente->OnBeforeDropDown = [this] { wwDBLCD_clienteBeforeDropDown(); };
    // The focus lands on a radio button and not on the group around it, so the enter handler is
    // attached to both buttons.
    for (int i = 0; i < 2; ++i)
        OnEnter(DBRG_CliForn->Buttons(i), [this] { DBRG_CliFornEnter(); });
    connect(DBRG_CliForn, &vcl::TDBRadioGroup::clicked, this, [this](int) { DBRG_CliFornClick(); });
    OnExit(DBEdit_nomecli, [this] { DBEdit_nomecliExit(); });
    OnExit(wwDBLCD_vendedor, [this] { wwDBLCD_vendedorExit(); });
    OnEnter(wwDBLCD_cfop, [this] { wwDBLCD_cfopEnter(); });
    OnExit(wwDBLCD_cfop, [this] { wwDBLCD_cfopExit(); });
    OnExit(wwDBLCD_formapagto, [this] { wwDBLCD_formapagtoExit(); });
    OnExit(DBEdit_servico, [this] { DBEdit_servicoExit(); });
    OnEnter(wwDBLCD_CtaCx, [this] { wwDBLCD_CtaCxEnter(); });
    OnExit(wwDBLCD_CtaCx, [this] { wwDBLCD_CtaCxExit(); });
    OnExit(wwDBLCD_observ, [this] { wwDBLCD_observExit(); });
    // textEdited fires for typing but not when code sets the text, so moving to another nota does
    // not count as a change made by the user.
    connect(DBEdit_obser, &QLineEdit::textEdited, this, [this] { DBEdit_obserChange(); });
    // Enter moves on to the carrier combo, and the zeroed key keeps the keystroke from being
    // handled again.
    OnKeyDown(DBEdit16, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        foca(wwDBLCD_transp);
    });
    ligaComplementares();
    OnExit(DBEdit17, [this] { DBEdit17Exit(); });
    OnExit(wwDBLCD_transp, [this] { wwDBLCD_transpExit(); });
    OnExit(DBEdit_placa, [this] { DBEdit_placaExit(); });
    // The unit price is read-only but still takes the focus, so this handler runs when the user
    // merely tabs through the field.
    OnExit(DBEdit_vlrunitario, [this] { DBEdit_vlrunitarioExit(); });
    OnExit(wwDBGrid3, [this] { wwDBGrid3Exit(); });
    SetDecimalComma(wwDBGrid3, true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{wwDBLCD_cliente, wwDBLCD_vendedor, wwDBLCD_cfop, wwDBLCD_formapagto,
                                         TipoPagamento, wwDBLCD_CtaCx, wwDBLCD_observ, wwDBLCD_transp})
        SetArrowsMove(w, true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_servico, DBEdit_frete, DBEdit_financ, DBEdit7,
                                                      DBEdit_quantidade, DBEdit_vlrunitario, DBEdit_percdesc,
                                                      DBEdit_vlrdesconto})
        SetDecimalComma(w, true);
}

} // namespace orders
