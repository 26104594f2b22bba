/*
 * Runs the product register screen: stock and price sub-pages, movements, sales and purchase
 * history, and a search by name, all built on the TCadastro base. The constructor creates tables,
 * sources and controls; FormShow then opens the tables, links the detail ones to the current
 * product through wwsrc and applies the user's rights. Edits stay pending in the product and tax
 * tables until Bbtn_gravaClick posts them, writes the stock log lines queued in m_logsEstoque and
 * rewrites the price tables. Cancelling or deleting empties that queue. FormClose gives back the
 * table uses taken by FormShow, with m_usos keeping the two in step.
 */
#include "Auto0033.h"

#include "PrecosTabela.h"
#include "core/Auto0000.h"
#include "core/SharedTables.h"
#include "core/TelaVerificaSenha.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// Decodes the literal as UTF-8, so accented captions such as "Código" come out right only while
// the source is saved in that encoding.
QString t(const char* s) {
    return QString::fromUtf8(s);
}

// Columns of the list and fields of the data panel are set apart from each other. SALDO_ATU, for
// one, is a column here but has no entry in the fields, because montaEstoque makes its edit.
DescricaoCadastro descricaoProduto() {
    DescricaoCadastro d;
    d.classe = t("Tcad_produto");
    d.titulo = t("Cadastro de Produtos");
    d.tabela = t("wwtbl_produto");
    d.sequencia = t("PRD");
    d.largura = 6;
    d.colunas = {{t("CODIGO"), t("Código"), 7},
                 {t("NOME"), t("Nome"), 43},
                 {t("GRUPO"), t("Grupo"), 10},
                 {t("FORNECEDOR"), t("Fornec."), 11},
                 {t("UNIDADE"), t("Un."), 3},
                 {t("PRECO_CUST"), t("Preço Custo"), 11, t("###,###,##0.00")},
                 {t("PRECO_VEND"), t("Preço Venda 1"), 11, t("###,##0.00")},
                 {t("PRECO_VEND2"), t("Preço Venda 2"), 12, t("###,##0.00")},
                 {t("PRECO_VEND3"), t("Preço Venda 3"), 12, t("###,##0.00")},
                 {t("SALDO_ATU"), t("Saldo Atual"), 10, t("##,###,##0.000")}};
    // The first text is the caption, the second the table field that is written, and they need not
    // agree: "NCM/SH" is stored in LOCALIZACAO and "Ativo/Inativo" in MESES_GRNT.
    d.campos = {{t("Código"), t("CODIGO"), TipoCampo::Texto, 20},
                {t("Nome"), t("NOME"), TipoCampo::Texto, 50},
                {t("Grupo"), t("GRUPO"), TipoCampo::Texto, 6},
                {t("Fornecedor"), t("FORNECEDOR"), TipoCampo::Texto, 6},
                {t("Referência"), t("REFERENCIA"), TipoCampo::Texto, 15},
                {t("NCM/SH"), t("LOCALIZACAO"), TipoCampo::Texto, 30},
                {t("Unidade"), t("UNIDADE"), TipoCampo::Texto, 3},
                {t("Ativo/Inativo"), t("MESES_GRNT"), TipoCampo::Texto, 3, {}, 1, true},
                {t("Peso Bruto"), t("PESO_BRUTO"), TipoCampo::Texto, 10},
                {t("Peso Líquido"), t("PESO_LIQUI"), TipoCampo::Texto, 10, {}, 1, true},
                {t("Referência Técnica"), t("REF_TECNICA"), TipoCampo::Memo}};
    d.perguntaExclusao = t("Confirma exclusão do Produto ?");
    d.ajuda = 20;
    d.dicaIncluir = t("Inclui Novo Produto");
    d.dicaExclui = t("Exclui Produto");
    d.codigoSoComIncluir = true;
    d.cancelaParaIncluir = true;
    d.incluirMudaBotoes = false;
    d.novoMudaBotoes = true;
    d.setas = true;
    return d;
}

// The federal tables' CST codes of PIS and COFINS, as the drop-downs offer them.
QStringList cstPisCofins() {
    return {
        t("01 Operação Tributável com Alíquota Básica"),
        t("02 Operação Tributável com Alíquota Diferenciada"),
        t("03 Operação Tributável com Alíquota por Unidade de Medida de Produto"),
        t("04 Operação Tributável Monofásica - Revenda a Alíquota Zero"),
        t("05 Operação Tributável por Substituição Tributária"),
        t("06 Operação Tributável a Alíquota Zero"),
        t("07 Operação Isenta da Contribuição"),
        t("08 Operação sem Incidência da Contribuição"),
        t("09 Operação com Suspensão da Contribuição"),
        t("49 Outras Operações de Saída"),
        t("50 Operação com Direito a Crédito - Receita Tributada no Mercado Interno"),
        t("51 Operação com Direito a Crédito - Receita Não Tributada no Mercado Interno"),
        t("52 Operação com Direito a Crédito - Receita de Exportação"),
        t("53 Operação com Direito a Crédito - Receitas Tributadas e Não-Tributadas no Mercado Interno"),
        t("54 Operação com Direito a Crédito - Receitas Tributadas no Mercado Interno e de Exportação"),
        t("55 Operação com Direito a Crédito - Receitas Não-Tributadas no Mercado Interno e de Exportação"),
        t("56 Operação com Direito a Crédito - Receitas Tributadas e Não-Tributadas no Mercado Interno e de "
          "Exportação"),
        t("60 Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no "
          "Mercado Interno"),
        t("61 Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada "
          "no Mercado Interno"),
        t("62 Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação"),
        t("63 Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas "
          "no Mercado Interno"),
        t("64 Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado "
          "Interno e de Exportação"),
        t("65 Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado "
          "Interno e de Exportação"),
        t("66 Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas "
          "no Mercado Interno e de Exportação"),
        t("67 Crédito Presumido - Outras Operações"),
        t("70 Operação de Aquisição sem Direito a Crédito"),
        t("71 Operação de Aquisição com Isenção"),
        t("72 Operação de Aquisição com Suspensão"),
        t("73 Operação de Aquisição a Alíquota Zero"),
        t("74 Operação de Aquisição sem Incidência da Contribuição"),
        t("75 Operação de Aquisição por Substituição Tributária"),
        t("98 Outras Operações de Entrada"),
        t("99 Outras Operações")};
}

// Gives thirteen entries: the four named situations, then "Não Sujeito ao ICMs 1" to "Não Sujeito
// ao ICMs 9" from the loop.
QStringList situacoesIcms() {
    QStringList l = {t("Tributado"), t("Isento"), t("Subst. Tributária"), t("Não Incidente")};
    for (int i = 1; i <= 9; ++i)
        l << t("Não Sujeito ao ICMs %1").arg(i);
    return l;
}

// Only reports the failure. The caller decides whether to return or go on, as nothing is rethrown
// here.
void erroBanco(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtError, vcl::mbOK);
}

// True while a row is open and not yet posted. A null table counts as not pending, so callers need
// no test of their own.
bool pendente(const bde::Table* tb) {
    return tb && (tb->State() == bde::DataSetState::Edit || tb->State() == bde::DataSetState::Insert);
}

} // namespace

// The order matters: the monta methods bind grids and edits to these tables, sources and the
// query, so the objects must exist before the pages are built.
Tcad_produto::Tcad_produto(QWidget* owner) : TCadastro(owner, descricaoProduto()) {
    wwTbl_trib = new bde::Table(this);
    wwtbl_precotbl = new bde::Table(this);
    wwtbl_mvtoprod = new bde::Table(this);
    Vendas = new bde::Table(this);
    // The sale items carry the customer's code only: the name is the customer register's.
    Vendas->SetTableName(t("VENDITEM"));
    // Matches COD_CLIENTE with the customer's CODIGO and yields NOME. Without T_Inicial there is
    // no customer table to look in, so the field is not added.
    if (core::T_Inicial)
        Vendas->AddLookupField(t("NOME_CLIENTE"), bde::FieldType::Alpha, 50, core::T_Inicial->wwtbl_clientes,
                               t("COD_CLIENTE"), t("CODIGO"), t("NOME"));
    Compras = new bde::Table(this);
    Query1 = new bde::Query(this);
    src_trib = new bde::DataSource(this);
    dlg_grupo = new vcl::TwwLookupDialog(this);
    dlg_grupo->SetCaption(t("Grupo de Produtos"));
    dlg_grupo->SetColumns({{t("DESCRICAO"), t("Descrição"), 30}, {t("CODIGO"), t("Código"), 6}});
    // The list shows the description first, but the code is what comes back and what
    // grupoOuFornecedor stores in the product.
    dlg_grupo->SetLookupField(t("CODIGO"));
    dlg_forn = new vcl::TwwLookupDialog(this);
    dlg_forn->SetCaption(t("Fornecedor"));
    dlg_forn->SetColumns({{t("NOME"), t("Nome"), 30}, {t("CODIGO"), t("Código"), 6}});
    dlg_forn->SetLookupField(t("CODIGO"));
    dlg_sittrib = new vcl::TwwLookupDialog(this);
    dlg_sittrib->SetCaption(t("Situação Tributária"));
    dlg_sittrib->SetColumns({{t("CODIGO"), t("Código"), 6}, {t("DESCRICAO"), t("Descrição"), 30}});
    dlg_sittrib->SetLookupField(t("CODIGO"));

    // A new tax row belongs to the product on screen, even the first product of an empty table.
    wwTbl_trib->BeforePost = [this](bde::Table& trib) {
        bde::Field& cod = trib.FieldByName(t("COD_PROD"));
        // Filled only when blank, so a row that already names its product keeps it. The code is
        // read at the moment of posting, from the product then current.
        if (cod.AsString().isEmpty()) cod.SetAsString(Tabela()->FieldByName(t("CODIGO")).AsString());
    };

    // Creating: the movements without the second book's rows.
    wwtbl_mvtoprod->SetFilter(t("AUXILIAR <> 'N'"));
    // The filter expression has no effect until filtering is switched on.
    wwtbl_mvtoprod->SetFiltered(true);

    // Must come before the lookups of controls below, since it moves the base's data panel into
    // the stack of sub-pages and fills m_campos.
    montaSubPaginas();
    // The order of these three calls fixes the page numbers: after the base's pages 0 and 1 they
    // become 2, 3 and 4, and AbaSuperiorClick tests for 3 (history) and 4 (search).
    montaMovimentos(NovaPagina(t("Movimen&tações")));
    montaHistorico(NovaPagina(t("&Histórico")));
    montaConsulta(NovaPagina(t("Consulta")));
    Bbtn_sair->setToolTip(t("Retorna ao Menu Principal"));
    // Remembered per window: FormClose wants both this and the shared flag before it hands a
    // product to the counter sale.
    m_abertoPeloCupom = core::T_Inicial && core::T_Inicial->CadastroDoCupom;
    // Null when the owner is not a TForm; FormClose then skips the return to the calling screen.
    m_dono = qobject_cast<vcl::TForm*>(owner);
    // Units print on notas and orders as registered: "pc" is kept as "PC", as the other units are.
    if (auto* unidade = qobject_cast<vcl::TDBEdit*>(Controle(t("UNIDADE"))))
        unidade->SetCharCase(vcl::ecUpperCase);

    // The null dialog selects the checking branch of grupoOuFornecedor. While the window closes,
    // losing the focus does not mean the user has finished the field, so m_fechando stops the
    // check.
    OnExit(Controle(t("GRUPO")), [this] {
        if (!m_fechando && core::T_Inicial)
            grupoOuFornecedor(t("GRUPO"), nullptr, t("GRUPO"), core::T_Inicial->wwTbl_grpprods);
    });
    OnExit(Controle(t("FORNECEDOR")), [this] {
        if (!m_fechando && core::T_Inicial)
            grupoOuFornecedor(t("FORNECEDOR"), nullptr, t("FORNECEDOR"), core::T_Inicial->wwTbl_forn);
    });
    for (auto [campo, dlg] : {std::pair{t("GRUPO"), dlg_grupo}, std::pair{t("FORNECEDOR"), dlg_forn}}) {
        // Plain copies, because before C++20 a lambda cannot capture structured bindings, and the
        // loop's own variables are gone by the time F2 is pressed.
        vcl::TwwLookupDialog* d = dlg;
        const QString c = campo;
        OnKeyDown(Controle(c), [this, d, c](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F2) return;
            // A zeroed key counts as handled, so the control does not act on it as well.
            key = 0;
            // With a dialog given, the table argument is not used, hence the null.
            grupoOuFornecedor(c, d, c, nullptr);
        });
    }
    // Leaving "Referência Técnica" moves on to the stock sub-page; so does Enter in it while unchanged.
    OnExit(Controle(t("REF_TECNICA")), [this] {
        // Goes on only from the main sub-page of the data page (top page 1, sub-page 0). If the
        // user has already moved to another page, the focus must not be pulled away from it.
        if (m_fechando || Paginas->currentIndex() != 0 || AbaSuperior->ActivePageIndex() != 1) return;
        // Going to a button also leaves the memo; changing the sub-page then would take the focus
        // from that button.
        if (qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return;
        MostraSubPagina(1);
    });
    OnKeyDown(Controle(t("REF_TECNICA")), [this](int& key, Qt::KeyboardModifiers mods) {
        // The cast relies on descricaoProduto declaring REF_TECNICA as TipoCampo::Memo; the two
        // must change together.
        auto* memo = static_cast<vcl::TDBMemo*>(Controle(t("REF_TECNICA")));
        // Enter with a modifier, or in a memo already changed, is left to the memo, where it is
        // part of the text.
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || mods != Qt::NoModifier || memo->Modified())
            return;
        key = 0;
        MostraSubPagina(1);
    });
    // The group's description and the supplier's name beside their codes.
    for (auto [campo, nome] :
         {std::pair{"GRUPO", "Label_nomegrupo"}, std::pair{"FORNECEDOR", "Label_nomeforn"}}) {
        auto* l = new QLabel(Panel_dados);
        // MostraNomes finds the labels by these object names, so both places must use the same
        // ones.
        l->setObjectName(QLatin1String(nome));
        l->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
        AoLadoDe(QLatin1String(campo), l);
    }
    // Covers moving to another product as well as a new code in the current one, so the names
    // follow both.
    connect(wwsrc, &bde::DataSource::dataChanged, this, [this](bde::DataEvent e, int) {
        if (e == bde::DataEvent::RecordChange || e == bde::DataEvent::FieldChange ||
            e == bde::DataEvent::DataSetChange)
            MostraNomes();
    });
    // Enter in the access page's search opens the product found; Up and Down move through the list.
    for (vcl::TwwIncrementalSearch* busca : {wwIncrS1, consulta}) {
        // One handler serves both search boxes, but Enter opens the product only from wwIncrS1. In
        // the history page's box Enter passes through, and just the arrows are taken.
        OnKeyDown(busca, [this, busca](int& key, Qt::KeyboardModifiers) {
            bde::Table* tb = Tabela();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && busca == wwIncrS1) {
                key = 0;
                wwDBGrid1DblClick();
            } else if ((key == Qt::Key_Up || key == Qt::Key_Down) && tb && tb->Active()) {
                key == Qt::Key_Up ? tb->Prior() : tb->Next();
                key = 0;
            }
        });
    }
    // Lets the form see F1 whichever of its controls has the focus.
    SetKeyPreview(true);
    OnKeyDown(this, [this](int& key, Qt::KeyboardModifiers) {
        // For other users F1 is left unhandled. The flag is set in FormShow, so the key does
        // nothing here before that.
        if (key == Qt::Key_F1 && m_privilegiado) {
            liberaSaldos();
            key = 0;
        }
    });
}

Tcad_produto::~Tcad_produto() = default;

// Asks the parameter table each time instead of keeping the answer, so a change of coding mode
// counts from the next call. Any CODF_PROD other than exactly "Sequenc" means codes typed by the
// user.
bool Tcad_produto::sequencial() const {
    bde::Table* p = core::T_Inicial->wwtbl_parametros;
    if (!p->Active()) p->Open();
    return p->FieldByName(t("CODF_PROD")).AsString() == t("Sequenc");
}

// Makes an edit bound to a field and files it in m_campos under the field's name, which is how
// Campo finds it. A second control for the same field would replace the first in that map. The
// caller still has to place the edit in a layout.
vcl::TDBEdit* Tcad_produto::campoNum(QWidget* pai, const QString& campo, bde::DataSource* fonte,
                                     int largura) {
    auto* e = new vcl::TDBEdit(pai);
    e->setObjectName(t("DBEdit_") + campo);
    e->SetDataSource(fonte);
    e->SetDataField(campo);
    // Room for largura average characters plus a fixed 14 pixels: with characters 7 pixels wide,
    // 12 gives 98.
    e->setFixedWidth(e->fontMetrics().averageCharWidth() * largura + 14);
    SetEnterMovesNext(e, true);
    SetArrowsMove(e, true);
    SetDecimalComma(e, true);
    m_campos.insert(campo, e);
    return e;
}

// Looks first among the controls made in this class, then among those the base built from the
// description. PRECO_CUST is found in the map, while NOME falls through to Controle.
QWidget* Tcad_produto::Campo(const QString& nome) const {
    if (QWidget* w = m_campos.value(nome)) return w;
    return Controle(nome);
}

// Takes the base's data panel out of its page and puts it back as the first sheet of a stack, so
// the fields of the description become the main sub-page, beside stock and prices.
void Tcad_produto::montaSubPaginas() {
    QWidget* pagina = Panel_dados->parentWidget();
    // Relies on the base giving this page a QVBoxLayout; with another kind of layout the cast
    // gives null.
    auto* v = qobject_cast<QVBoxLayout*>(pagina->layout());
    v->removeWidget(Panel_dados);
    Paginas = new QStackedWidget(pagina);
    Paginas->setObjectName(t("Paginas"));
    // The order of the sheets must match the tabs below and the foco list in MostraSubPagina: 0
    // main, 1 stock, 2 prices.
    Paginas->addWidget(Panel_dados);
    Paginas->addWidget(montaEstoque());
    Paginas->addWidget(montaPrecos());
    AbaInferior = new QTabBar(pagina);
    AbaInferior->setObjectName(t("AbaInferior"));
    AbaInferior->addTab(t("&1 Principal"));
    AbaInferior->addTab(t("&2 Estoque"));
    AbaInferior->addTab(t("&3 Preços"));
    AbaInferior->setShape(QTabBar::RoundedSouth);
    // Connected only once the tabs exist: QTabBar makes the first tab added the current one and
    // signals it, which would run MostraSubPagina in the middle of construction.
    connect(AbaInferior, &QTabBar::currentChanged, this, [this](int i) { MostraSubPagina(i); });
    v->insertWidget(0, Paginas, 1);
    v->insertWidget(1, AbaInferior);
}

namespace {

// The buddy makes an ampersand in the text a shortcut to the control: "&Ordem" lets Alt+O reach
// wwKeyCombo4.
QLabel* rotuloProduto(const QString& texto, QWidget* buddy, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setBuddy(buddy);
    return l;
}

// Code and name of the product, read-only, at the head of a page.
QWidget* cabecalhoProduto(QWidget* pai, bde::DataSource* fonte, const QString& sufixo) {
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (auto [campo, rotulo] : {std::pair{"CODIGO", "Código"}, std::pair{"NOME", "Nome"}}) {
        auto* e = new vcl::TDBText(w);
        // Four pages carry this header, so the suffix keeps the object names apart:
        // DBText_CODIGO_Estoque, DBText_CODIGO_Precos and so on.
        e->setObjectName(QString::fromUtf8("DBText_%1_%2").arg(QLatin1String(campo), sufixo));
        e->SetDataSource(fonte);
        e->SetDataField(QLatin1String(campo));
        e->setFrameShape(QFrame::StyledPanel);
        e->setMinimumWidth(QLatin1String(campo) == QLatin1String("CODIGO") ? 120 : 360);
        h->addWidget(new QLabel(QString::fromUtf8(rotulo), w));
        h->addWidget(e);
    }
    h->addStretch();
    return w;
}

} // namespace

// The three balances start read-only, each with a hidden "Alterar" button that goes through
// AlteraEstoque. FormShow reveals the buttons to privileged users.
QWidget* Tcad_produto::montaEstoque() {
    auto* w = new QWidget(this);
    w->setObjectName(t("Estoque"));
    // Created without a parent because it is nested in v further down; given w as parent, it would
    // become the page's main layout instead.
    auto* g = new QGridLayout;
    int linha = 0;
    // The row counter is captured by reference and grows with each call, so fields appear in the
    // order of the calls. When a button pointer is passed, it receives the new "Alterar" button,
    // placed in column 2.
    auto linhaCampo = [&](const QString& rotulo, const QString& campo, QPushButton** alterar = nullptr) {
        vcl::TDBEdit* e = campoNum(w, campo, wwsrc);
        g->addWidget(rotuloProduto(rotulo, e, w), linha, 0, Qt::AlignRight);
        g->addWidget(e, linha, 1);
        if (alterar) {
            *alterar = new QPushButton(t("Alterar"), w);
            (*alterar)->setObjectName(t("Bbtn_alterar_") + campo);
            (*alterar)->setAutoDefault(false);
            (*alterar)->setVisible(false);
            g->addWidget(*alterar, linha, 2);
        }
        ++linha;
        return e;
    };
    linhaCampo(t("Última Compra"), t("ULTM_COMPRA"));
    linhaCampo(t("Última Venda"), t("ULTM_VENDA"));
    linhaCampo(t("Saldo Inicial"), t("SALDO_INI"));
    linhaCampo(t("Estoque Loja"), t("SALDO_ATU"), &Bbtn_alterar_loja)->SetReadOnly(true);
    linhaCampo(t("Estoque Depósito"), t("SALDO_ATU3"), &Bbtn_alterar_deposito)->SetReadOnly(true);
    linhaCampo(t("Estoque P.F."), t("SALDO_ATU2"), &Bbtn_alterar_pf)->SetReadOnly(true);
    linhaCampo(t("Estoque Mínimo"), t("EST_MINIMO"));
    // These connections must follow the linhaCampo calls, which fill in the three button pointers.
    connect(Bbtn_alterar_loja, &QPushButton::clicked, this,
            [this] { AlteraEstoque(t("SALDO_ATU"), t("Alteração Estoque Loja. Produto: ")); });
    connect(Bbtn_alterar_deposito, &QPushButton::clicked, this,
            [this] { AlteraEstoque(t("SALDO_ATU3"), t("Alteração Estoque Depósito. Produto: ")); });
    connect(Bbtn_alterar_pf, &QPushButton::clicked, this,
            [this] { AlteraEstoque(t("SALDO_ATU2"), t("Alteração Estoque P.F. Produto: ")); });
    g->setColumnStretch(3, 1);
    // After seven fields in rows 0 to 6 the counter stands at 7, an empty row that takes up the
    // spare height.
    g->setRowStretch(linha, 1);
    auto* v = new QVBoxLayout(w);
    v->addWidget(cabecalhoProduto(w, wwsrc, t("Estoque")));
    v->addLayout(g, 1);
    return w;
}

// The page edits two tables at once: the product through wwsrc and its tax row through src_trib.
// Either can be left pending without the other, which is why Bbtn_gravaClick tests each one
// separately.
QWidget* Tcad_produto::montaPrecos() {
    auto* w = new QWidget(this);
    w->setObjectName(t("Precos"));
    auto* g = new QGridLayout;
    // Puts the label in the given column and the edit in the next, so calls with columns 0, 2 and
    // 4 fill columns 0 to 5.
    auto par = [&](int linha, int coluna, const QString& rotulo, const QString& campo, bde::DataSource* fonte,
                   int largura = 12) {
        vcl::TDBEdit* e = campoNum(w, campo, fonte, largura);
        g->addWidget(rotuloProduto(rotulo, e, w), linha, coluna, Qt::AlignRight);
        g->addWidget(e, linha, coluna + 1);
        return e;
    };
    par(0, 0, t("Preço Compra"), t("PRECO_COMPRA"), wwsrc);
    par(1, 0, t("Custo Médio"), t("CUSTO_MINI"), wwsrc);
    vcl::TDBEdit* custo = par(2, 0, t("Preço Custo"), t("PRECO_CUST"), wwsrc);
    // Leaving the cost refreshes its coded form through custoExit; skipped while closing, because
    // custoExit would put the product into edit state.
    OnExit(custo, [this] {
        if (!m_fechando) custoExit();
    });
    par(3, 0, t("Pr. NF/Cupom"), t("PRECONOTA"), wwsrc);
    par(4, 0, t("Pr. Promoção"), t("PROMOCAO"), wwsrc);
    const char* margens[] = {"MARGEM_LUCRO", "MARGEM_LUCRO2", "MARGEM_LUCRO3"};
    const char* precos[] = {"PRECO_VEND", "PRECO_VEND2", "PRECO_VEND3"};
    // The index joins margin, price and row: for i = 1, MARGEM_LUCRO2 and PRECO_VEND2 stand on row
    // 1 under the caption "Preço Venda 2".
    for (int i = 0; i < 3; ++i) {
        par(i, 2, t("Margem"), QLatin1String(margens[i]), wwsrc, 8);
        vcl::TDBEdit* p = par(i, 4, t("Preço Venda %1").arg(i + 1), QLatin1String(precos[i]), wwsrc);
        p->setStyleSheet(t("background-color: #ffffc0;"));
        // The refusal says who may change the price and how a user is made one of them, once each time
        // the field is entered.
        OnEnter(p, [this] { m_precoRecusado = false; });
        OnKeyPress(p, [this](QChar& ch) {
            // Characters that do not print, such as Tab and Enter, pass for everybody, so a user
            // without privilege can still move through the field.
            if (m_privilegiado || !ch.isPrint()) return;
            // A null character discards the keystroke. This comes before the test below, so typing
            // stays blocked after the message has been shown.
            ch = QChar();
            if (m_precoRecusado) return;
            // Set before the message opens, so that keys arriving meanwhile do not raise it a
            // second time.
            m_precoRecusado = true;
            vcl::MessageDlg(core::RecusaSemPrivilegio(t("Os preços de venda só são alterados por usuários "
                                                        "privilegiados.")),
                            vcl::mtWarning, vcl::mbOK);
        });
    }
    // Tax row of the product.
    auto* trib = new QGroupBox(w);
    auto* gt = new QGridLayout(trib);
    // Same placement as par, but it takes a ready control, because one of the tax fields is a
    // combo box and not an edit.
    auto tpar = [&](int linha, int coluna, const QString& rotulo, QWidget* e) {
        gt->addWidget(rotuloProduto(rotulo, e, trib), linha, coluna, Qt::AlignRight);
        gt->addWidget(e, linha, coluna + 1);
    };
    // The edits on src_trib have no data yet: that source gets its table in FormShow.
    vcl::TDBEdit* uf = campoNum(trib, t("UF"), src_trib, 3);
    uf->SetCharCase(vcl::ecUpperCase);
    tpar(0, 0, t("UF:"), uf);
    tpar(0, 2, t("% ICM:"), campoNum(trib, t("PERC_ICM"), src_trib, 8));
    tpar(0, 4, t("% Redução:"), campoNum(trib, t("REDU_ICM"), src_trib, 8));
    vcl::TDBEdit* sit = campoNum(trib, t("COD_STRIB"), src_trib, 4);
    OnKeyDown(sit, [this, sit](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F2) return;
        key = 0;
        if (dlg_sittrib->Execute(this)) {
            // The tax row has to be in edit state before a field can be assigned, and it is opened
            // only after a choice was made, so giving up the dialog leaves the row alone.
            src_trib->DataSet()->Edit();
            src_trib->DataSet()->FieldByName(t("COD_STRIB")).SetAsString(dlg_sittrib->LookupValue());
            sit->setFocus();
        }
    });
    tpar(1, 0, t("Sit. Tributária:"), sit);
    tpar(1, 2, t("% IPI:"), campoNum(trib, t("PERC_IPI"), src_trib, 8));
    tpar(1, 4, t("Classificação IPI:"), campoNum(trib, t("CLASS_IPI"), src_trib, 12));
    tpar(2, 0, t("Class. Fiscal:"), campoNum(trib, t("CLAS_FISC"), src_trib, 3));
    auto* tributo = new vcl::TDBComboBox(trib);
    tributo->setObjectName(t("DBComboBox_TRIBUTO"));
    tributo->SetItems(situacoesIcms());
    tributo->SetDataSource(src_trib);
    tributo->SetDataField(t("TRIBUTO"));
    // campoNum makes only edits, so the combo box is entered in the map by hand for Campo to find.
    m_campos.insert(t("TRIBUTO"), tributo);
    tpar(2, 2, t("Situação Quanto ao ICMS:"), tributo);
    // Leaving this field goes on to the save button, unless the focus has gone to some button
    // already; diverting it then would spoil the user's click.
    OnExit(tributo, [this] {
        if (!m_fechando && !qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
            Bbtn_grava->setFocus();
    });
    // PIS and COFINS.
    auto cst = [&](int linha, const QString& rotulo, const QString& campo, const QString& perc, bool vazio) {
        auto* c = new vcl::TDBComboBox(w);
        c->setObjectName(t("DBComboBox_") + campo);
        QStringList itens = cstPisCofins();
        if (vazio) itens << QString();
        c->SetItems(itens);
        c->SetDataSource(wwsrc);
        c->SetDataField(campo);
        // The longest CST texts run past a hundred characters and would otherwise widen the whole
        // page.
        c->setMaximumWidth(360);
        m_campos.insert(campo, c);
        g->addWidget(rotuloProduto(rotulo, c, w), linha, 0, Qt::AlignRight);
        g->addWidget(c, linha, 1, 1, 3);
        g->addWidget(new QLabel(t("%"), w), linha, 4, Qt::AlignRight);
        g->addWidget(campoNum(w, perc, wwsrc, 8), linha, 5);
    };
    // Rows 5 and 6 follow the five price rows, 0 to 4; a further price row means moving these
    // down.
    cst(5, t("CST PIS"), t("CST_PIS"), t("PERC_PIS"), true);
    cst(6, t("CST COFINS"), t("CST_COFINS"), t("PERC_COFINS"), false);
    g->setColumnStretch(6, 1);
    auto* v = new QVBoxLayout(w);
    v->addWidget(cabecalhoProduto(w, wwsrc, t("Precos")));
    v->addLayout(g);
    v->addWidget(trib);
    v->addStretch();
    return w;
}

// Navigator and grid share one source, so the buttons move the row shown in the grid. Which
// movements appear is settled by the link to the current product made in FormShow.
void Tcad_produto::montaMovimentos(QWidget* pagina) {
    auto* nav = new vcl::TDBNavigator(pagina);
    nav->setObjectName(t("navegador_mvto"));
    auto* src = new bde::DataSource(this);
    src->SetDataSet(wwtbl_mvtoprod);
    nav->SetDataSource(src);
    grid_mvto = new vcl::TwwDBGrid(pagina);
    grid_mvto->setObjectName(t("grid_mvto"));
    grid_mvto->SetColumns({{t("DATA"), t("Data"), 10},
                           {t("ENTRADA"), t("Entrada"), 14, t("##,###,##0.000")},
                           {t("SAIDA"), t("Saída"), 14, t("##,###,##0.000")}});
    grid_mvto->SetDataSource(src);
    // Editing here would leave the running balances behind.
    grid_mvto->SetReadOnly(true);
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(cabecalhoProduto(pagina, wwsrc, t("Mvto")));
    v->addWidget(nav);
    v->addWidget(grid_mvto, 1);
}

// The order box and the search work on wwsrc, the product table itself: finding a product here
// makes it current, and both grids follow through their master link.
void Tcad_produto::montaHistorico(QWidget* pagina) {
    wwKeyCombo4 = new vcl::TwwKeyCombo(pagina);
    wwKeyCombo4->setObjectName(t("wwKeyCombo4"));
    wwKeyCombo4->SetDataSource(wwsrc);
    consulta = new vcl::TwwIncrementalSearch(pagina);
    consulta->setObjectName(t("consulta"));
    consulta->SetDataSource(wwsrc);
    // Repeats the search when the order changes, so the text already typed is looked for under the
    // new key.
    wwKeyCombo4->OnChange = [this] { consulta->Search(); };
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotuloProduto(t("&Ordem"), wwKeyCombo4, pagina));
    topo->addWidget(wwKeyCombo4, 1);
    topo->addWidget(rotuloProduto(t("&Consulta"), consulta, pagina));
    topo->addWidget(consulta, 2);

    auto* srcV = new bde::DataSource(this);
    srcV->SetDataSet(Vendas);
    auto* srcC = new bde::DataSource(this);
    srcC->SetDataSet(Compras);
    grid_vendas = new vcl::TwwDBGrid(pagina);
    grid_vendas->setObjectName(t("grid_vendas"));
    grid_vendas->SetReadOnly(true);
    // NOME_CLIENTE is the lookup field added in the constructor, not a column of the sales items.
    grid_vendas->SetColumns({{t("DT_NOTA"), t("Data"), 10},
                             {t("QUANTIDADE"), t("Quantidade"), 12, t("##,###,##0.000")},
                             {t("VL_UNITARIO"), t("Valor Unit."), 12, t("##,###,##0.00")},
                             {t("VL_TOTAL"), t("Valor Total"), 12, t("##,###,##0.00")},
                             {t("COD_CLIENTE"), t("Cliente"), 7},
                             {t("NOME_CLIENTE"), t("Nome do Cliente"), 30}});
    grid_vendas->SetDataSource(srcV);
    grid_compras = new vcl::TwwDBGrid(pagina);
    grid_compras->setObjectName(t("grid_compras"));
    grid_compras->SetReadOnly(true);
    grid_compras->SetColumns({{t("NRO_NOTA"), t("Nota"), 7},
                              {t("SER_NOTA"), t("Série"), 4},
                              {t("QUANTIDADE"), t("Quantidade"), 12, t("##,###,##0.000")},
                              {t("VL_UNITARIO"), t("Valor Unit."), 12, t("##,###,##0.00")},
                              {t("VL_TOTAL"), t("Valor Total"), 12, t("##,###,##0.00")}});
    grid_compras->SetDataSource(srcC);
    auto* pilha = new QStackedWidget(pagina);
    // The tab's index goes straight to this stack, so grids and tabs must be added in the same
    // order: 0 sales, 1 purchases.
    pilha->addWidget(grid_vendas);
    pilha->addWidget(grid_compras);
    AbaHistorico = new QTabBar(pagina);
    AbaHistorico->setObjectName(t("AbaHistorico"));
    AbaHistorico->addTab(t("&6 Venda"));
    AbaHistorico->addTab(t("&7 Compra"));
    AbaHistorico->setShape(QTabBar::RoundedSouth);
    connect(AbaHistorico, &QTabBar::currentChanged, pilha, &QStackedWidget::setCurrentIndex);
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(topo);
    v->addWidget(cabecalhoProduto(pagina, wwsrc, t("Historico")));
    v->addWidget(pilha, 1);
    v->addWidget(AbaHistorico);
}

// This page has its own query and is not tied to wwsrc, so moving through its rows leaves the
// product being edited where it is.
void Tcad_produto::montaConsulta(QWidget* pagina) {
    auto* grupo = new QGroupBox(t("Consulta de Produtos por Segmento"), pagina);
    Localizar1 = new QLineEdit(grupo);
    Localizar1->setObjectName(t("Localizar1"));
    // textEdited reports only what the user types, so the setText below does not call this handler
    // again.
    connect(Localizar1, &QLineEdit::textEdited, this, [this](const QString& s) {
        // setText sends the cursor to the end. Without saving and restoring the position, a letter
        // typed in the middle of the text would throw the user out of place.
        const int pos = Localizar1->cursorPosition();
        Localizar1->setText(s.toUpper());
        Localizar1->setCursorPosition(pos);
        // Emptying the box lists the products again at once; any other text waits for Enter.
        if (s.isEmpty()) LocalizarPorNome();
    });
    OnKeyDown(Localizar1, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LocalizarPorNome();
            key = 0;
        } else if ((key == Qt::Key_Up || key == Qt::Key_Down) && Query1->Active()) {
            key == Qt::Key_Up ? Query1->Prior() : Query1->Next();
            key = 0;
        }
    });
    auto* src = new bde::DataSource(this);
    src->SetDataSet(Query1);
    grid_consulta = new vcl::TwwDBGrid(grupo);
    grid_consulta->setObjectName(t("grid_consulta"));
    grid_consulta->SetReadOnly(true);
    grid_consulta->SetColumns({{t("CODIGO"), t("CÓDIGO"), 12},
                               {t("NOME"), t("NOME"), 40},
                               {t("PRECO_VEND"), t("PREÇO"), 12, t("###,##0.00")},
                               {t("SALDO_ATU"), t("SALDO"), 12, t("##,###,##0.000")},
                               {t("REFERENCIA"), t("REFERÊNCIA"), 15}});
    grid_consulta->SetDataSource(src);
    auto* h = new QHBoxLayout;
    h->addWidget(rotuloProduto(t("&Localizar:"), Localizar1, grupo));
    h->addWidget(Localizar1, 1);
    auto* v = new QVBoxLayout(grupo);
    v->addLayout(h);
    v->addWidget(grid_consulta, 1);
    auto* vp = new QVBoxLayout(pagina);
    vp->addWidget(grupo);
}

// An empty box lists the whole register by name; otherwise the text may stand anywhere in it:
// "PARAF" is sent as "%PARAF%" and finds names that begin with, end with or contain it.
void Tcad_produto::LocalizarPorNome() {
    const QString texto = Localizar1->text();
    // Closed before the statement is replaced; if the new one fails to open, the former result
    // does not stay on screen as if it were the answer.
    Query1->Close();
    if (texto.isEmpty()) {
        Query1->SetSQL(t("SELECT * FROM ACADPROD ORDER BY NOME"));
    } else {
        // The text goes in as a parameter, never into the statement.
        Query1->SetSQL(t("SELECT * FROM ACADPROD WHERE NOME LIKE :TEXTO ORDER BY NOME"));
        Query1->ParamByName(t("TEXTO")).SetAsString(t("%") + texto + t("%"));
    }
    try {
        Query1->Open();
    } catch (const bde::EDatabaseError& e) {
        erroBanco(e.message());
    }
}

// Rights are applied here and not in the constructor, so they are read again whenever the form is
// shown. The detail tables are opened before them and the focus is set last.
void Tcad_produto::FormShow() {
    core::TT_Inicial* m = core::T_Inicial;
    TCadastro::FormShow();
    for (bde::Table* tb : {m->wwTbl_grpprods, m->wwTbl_forn, m->wwtbl_clientes, m->wwtbl_sittrib,
                           m->wwtbl_grntvenda, m->wwtbl_grntcompra})
        core::AbreUso(tb);
    // Records that the six uses above were taken, so that FormClose gives them back.
    m_usos = true;
    dlg_grupo->SetLookupTable(m->wwTbl_grpprods);
    dlg_forn->SetLookupTable(m->wwTbl_forn);
    dlg_sittrib->SetLookupTable(m->wwtbl_sittrib);
    // One try covers all the detail tables: the first that fails skips the rest, the message is
    // shown, and the form goes on with those already open.
    try {
        core::openSharedTable(*wwtbl_precotbl, t("PRECOTBL"));
        core::openSharedTable(*wwTbl_trib, t("APRDTRIB"));
        // Closed while its index and master link are set, then opened again with both in force.
        // CODIGO of the product is matched with COD_PROD, so only the tax rows of the current
        // product are seen.
        wwTbl_trib->Close();
        wwTbl_trib->SetIndexFieldNames(t("COD_PROD"));
        wwTbl_trib->SetMasterSource(wwsrc);
        wwTbl_trib->SetMasterFields(t("CODIGO"));
        wwTbl_trib->Open();
        src_trib->SetDataSet(wwTbl_trib);
        core::openSharedTable(*wwtbl_mvtoprod, t("MVTOPROD"));
        wwtbl_mvtoprod->Close();
        // The master link uses the first field of the index, PRODUTO; the second keeps the
        // product's movements in date order.
        wwtbl_mvtoprod->SetIndexFieldNames(t("PRODUTO;DATA"));
        wwtbl_mvtoprod->SetMasterSource(wwsrc);
        wwtbl_mvtoprod->SetMasterFields(t("CODIGO"));
        wwtbl_mvtoprod->Open();
        // Sales and purchases are linked in the same way. The date in the index lets
        // AbaSuperiorClick reach the latest item with Last.
        for (auto [tb, nome] : {std::pair{Vendas, "VENDITEM"}, std::pair{Compras, "COMPITEM"}}) {
            core::openSharedTable(*tb, QLatin1String(nome));
            tb->Close();
            tb->SetIndexFieldNames(t("COD_PRODUTO;DT_NOTA"));
            tb->SetMasterSource(wwsrc);
            tb->SetMasterFields(t("CODIGO"));
            tb->Open();
        }
    } catch (const bde::EDatabaseError& e) {
        erroBanco(e.message());
    }
    wwKeyCombo4->RefreshIndexes();
    Query1->SetDatabaseName(t("KALMIRO"));

    // The store balance is open to the level of the module row "CPSLDATU".
    QWidget* loja = Campo(t("SALDO_ATU"));
    bde::Table modulos;
    try {
        core::openSharedTable(modulos, t("MODLSIST"));
        if (modulos.Locate(t("PAS"), {t("CPSLDATU")})) {
            // The row's level is the lowest that may use the field: with NIVEL 3, users of level 3
            // and above get it and a user of level 2 finds it disabled.
            loja->setEnabled(modulos.FieldByName(t("NIVEL")).AsInteger() <= core::NivelUsuario);
        } else {
            loja->setEnabled(false);
            vcl::MessageDlg(t("Módulo CPSLDATU não encontrado no Sistema. O Estoque Loja fica bloqueado."),
                            vcl::mtWarning, vcl::mbOK);
        }
    } catch (const bde::EDatabaseError& e) {
        erroBanco(e.message());
    }
    // Kept in a member because the F1 handler and the key filter on the sale prices ask for it
    // later.
    m_privilegiado = core::UsuarioPrivilegiado();
    for (QPushButton* b : {Bbtn_alterar_loja, Bbtn_alterar_deposito, Bbtn_alterar_pf})
        b->setVisible(m_privilegiado);
    // Works together with the key filter in montaPrecos: the edit refuses the change, and the
    // filter tells the user why.
    for (const char* c : {"PRECO_VEND", "PRECO_VEND2", "PRECO_VEND3"})
        static_cast<vcl::TDBEdit*>(Campo(QLatin1String(c)))->SetReadOnly(!m_privilegiado);
    MostraNomes();
    Bbtn_incluir->setFocus();
}

// Runs on data events, which can arrive while the product table is still closed, so it first makes
// sure there is something to read.
void Tcad_produto::MostraNomes() {
    core::TT_Inicial* m = core::T_Inicial;
    bde::Table* tb = Tabela();
    if (!m || !tb || !tb->Active()) return;
    const auto nome = [tb](const char* campo, bde::Table* cadastro, const char* descricao) {
        // An empty table in browse state has no row, so the code counts as blank. A product being
        // inserted into an empty table does have one, and its code is read.
        const QString codigo = tb->IsEmpty() && tb->State() == bde::DataSetState::Browse
                                   ? QString()
                                   : tb->FieldByName(QLatin1String(campo)).AsString().trimmed();
        // A blank code or a closed register clears the label, so the name of the previous product
        // does not linger beside it.
        if (codigo.isEmpty() || !cadastro->Active()) return QString();
        try {
            return cadastro->Lookup(t("CODIGO"), {codigo}, QLatin1String(descricao)).toString();
        } catch (const bde::EDatabaseError&) {
            // No message here: this runs on each record change, and an error box would come up at
            // every move through the list.
            return QString();
        }
    };
    findChild<QLabel*>(t("Label_nomegrupo"))->setText(nome("GRUPO", m->wwTbl_grpprods, "DESCRICAO"));
    findChild<QLabel*>(t("Label_nomeforn"))->setText(nome("FORNECEDOR", m->wwTbl_forn, "NOME"));
}

void Tcad_produto::AoIncluir(bool) {
    // A new product opens on its main data, whatever sub-page the last one was left on.
    AbaInferior->setCurrentIndex(0);
    // The tab bar signals only a change. When tab 0 was current already, no signal comes, so the
    // stack is set directly as well.
    Paginas->setCurrentIndex(0);
}

// Sets only how values are shown; what is stored keeps its own decimals. Purchase price and
// average cost show three decimals, cost and sale prices two: 1234.5 in PRECO_VEND appears with
// two decimals and a thousands separator.
void Tcad_produto::AjustaCampos(bde::Table& tabela) {
    for (auto [campo, formato] : {std::pair{"PRECO_COMPRA", "###,###,##0.000"},
                                  {"CUSTO_MINI", "###,###,##0.000"},
                                  {"PRECO_CUST", "###,###,##0.00"},
                                  {"PRECO_VEND", "###,##0.00"},
                                  {"PRECO_VEND2", "###,##0.00"},
                                  {"PRECO_VEND3", "###,##0.00"}})
        tabela.FieldByName(QLatin1String(campo)).DisplayFormat = QLatin1String(formato);
}

// Lifts the read-only state and nothing else: if FormShow disabled the store balance because of
// the user's level, F1 does not open it.
void Tcad_produto::liberaSaldos() {
    for (const char* c : {"SALDO_ATU", "SALDO_ATU3", "SALDO_ATU2"})
        static_cast<vcl::TDBEdit*>(Campo(QLatin1String(c)))->SetReadOnly(false);
}

// A change typed and not stored (a stock changed by "Alterar" included) is never dropped by leaving.
bool Tcad_produto::FormCloseQuery() {
    if (!Editando()) return true;
    Aviso(QStringLiteral("É necessário Gravar ou Cancelar a operação."));
    return false;
}

// Hands the product to the waiting sale first, while the product table can still be read, then
// gives back the shared tables, and leaves the closing itself to the base.
void Tcad_produto::FormClose(vcl::TCloseAction& action) {
    core::TT_Inicial* m = core::T_Inicial;
    if (m && m_abertoPeloCupom && m->CadastroDoCupom) {
        // The counter sale that opened the register gets the product as if typed.
        const QString codigo = Tabela()->Active() && !Tabela()->IsEmpty()
                                   ? Tabela()->FieldByName(t("CODIGO")).AsString()
                                   : QString();
        m->ProdutoEscolhido = codigo;
        m->CadastroDoCupom = false;
        if (vcl::TForm* tela = m_dono.data()) {
            // Found by object name. A calling form without such an edit is still brought to the
            // front, only without the code.
            if (auto* campo = tela->findChild<QLineEdit*>(t("Edit_Produto"))) {
                campo->setText(codigo);
                campo->setFocus();
            }
            if (QMdiSubWindow* sub = tela->MdiWindow()) sub->raise();
            tela->activateWindow();
        }
    }
    if (m_usos && m) {
        // Cleared before the release, so a second close does not give the tables back twice. The
        // list must name the same six tables as in FormShow, or uses taken and given back no
        // longer match.
        m_usos = false;
        for (bde::Table* tb : {m->wwTbl_grpprods, m->wwTbl_forn, m->wwtbl_clientes, m->wwtbl_sittrib,
                               m->wwtbl_grntvenda, m->wwtbl_grntcompra})
            core::FechaUso(tb);
    }
    TCadastro::FormClose(action);
}

// Runs after the base has set its buttons, so saving and cancelling are enabled whatever state it
// left them in.
void Tcad_produto::Comp_inclusao() {
    TCadastro::Comp_inclusao();
    Bbtn_grava->setEnabled(true);
    Bbtn_cancela->setEnabled(true);
}

// With sequential codes the base does the work. Otherwise the typed code decides: blank is
// refused, a registered one brings up its product, and an unknown one starts a new record.
void Tcad_produto::edit_codigoExit() {
    if (sequencial()) {
        TCadastro::edit_codigoExit();
        return;
    }
    const QString texto = Edit_codigo->Text().trimmed();
    bde::Table* tb = Tabela();
    if (texto.isEmpty()) {
        vcl::MessageDlg(t("Codificação Alfanumérica. Obrigatório informar Código"), vcl::mtWarning,
                        vcl::mbOK);
        Bbtn_incluir->setFocus();
        return;
    }
    try {
        // Settles an edit still open before Locate leaves the row.
        tb->CheckBrowseMode();
        // The code exists: Locate has already made that product current, so the focus goes to the
        // list and no duplicate is started.
        if (tb->Locate(t("CODIGO"), {texto})) {
            wwDBGrid1->setFocus();
            return;
        }
        NovoRegistro(texto, false);
    } catch (const bde::EDatabaseError& e) {
        erroBanco(e.message());
    }
}

// The tab bar leads. Asked for 2 while tab 0 is current, the first call only changes the tab; its
// signal calls again with 2, and that second call turns the stack and sets the focus on
// PRECO_COMPRA.
void Tcad_produto::MostraSubPagina(int pagina) {
    if (AbaInferior->currentIndex() != pagina) {
        AbaInferior->setCurrentIndex(pagina); // comes back here
        return;
    }
    Paginas->setCurrentIndex(pagina);
    // Indexed by the sub-page, so pagina must be 0 to 2, and a new sub-page needs its entry here.
    const char* foco[] = {"NOME", "ULTM_COMPRA", "PRECO_COMPRA"};
    if (QWidget* w = Campo(QLatin1String(foco[pagina]))) w->setFocus();
}

// Does two jobs. With a dialog it lets the user pick a code and ignores tabela; without one it
// checks the typed code against tabela, which must then be given.
void Tcad_produto::grupoOuFornecedor(const QString& campo, vcl::TwwLookupDialog* dlg, const QString& rotulo,
                                     bde::Table* tabela) {
    bde::Table* tb = Tabela();
    auto* e = Edit(campo);
    if (dlg) {
        if (dlg->Execute(this, e->Text())) {
            tb->Edit();
            tb->FieldByName(campo).SetAsString(dlg->LookupValue());
            e->setFocus();
        }
        return;
    }
    // The user is on the way to cancelling, so a wrong code must not hold the focus here.
    if (qobject_cast<QAbstractButton*>(QApplication::focusWidget()) == Bbtn_cancela) return;
    // Passing through the unchanged field of a stored product is not checked.
    if (!pendente(tb) && !e->Modified()) return;
    // The focus change is still under way inside this exit handler, so the return to the field
    // waits for the next turn of the event loop. Passing e as context drops the call if the edit
    // is destroyed first.
    if (!core::ValidaCadastro(*tabela, *tb, 6, t("CODIGO"), rotulo, e->Text().trimmed(), campo))
        QTimer::singleShot(0, e, [e] { e->setFocus(); });
}

// Does its work only when the settings row exists and ConsSaldos is on; it then stores the cost,
// coded with the letters of LetrasCusto, in LOCALIZACAO of the product.
void Tcad_produto::custoExit() {
    bde::Table* aj = core::T_Inicial->T_AjusteSist;
    if (!aj->Active()) aj->Open();
    if (aj->IsEmpty() || !aj->FieldByName(t("ConsSaldos")).AsBoolean()) return;
    // The text on screen is what gets coded, so the result follows what has just been typed.
    auto* e = static_cast<vcl::TDBEdit*>(Campo(t("PRECO_CUST")));
    bde::Table* tb = Tabela();
    tb->Edit();
    tb->FieldByName(t("LOCALIZACAO"))
        .SetAsString(core::CodificaCusto(e->Text(), aj->FieldByName(t("LetrasCusto")).AsString()));
}

// Puts the new balance in the product's record without posting it, and queues a log line that
// gravaLogsDeEstoque writes once the record is saved.
void Tcad_produto::AlteraEstoque(const QString& campo, const QString& descricao) {
    bde::Table* tb = Tabela();
    // A product being typed (not yet recorded) takes its balance as well, recorded with it by "&Grava".
    const bool digitando = pendente(tb);
    // With an empty table and nothing being typed there is no product to change.
    if (tb->IsEmpty() && !digitando) return;
    // The format has no thousands separator, which StrToFloat would not accept when the text is
    // read back unchanged.
    const QString atual = rtl::FormatFloat(t("####0.000"), tb->FieldByName(campo).AsFloat());
    const QString texto = vcl::InputBox(t("Alteração Estoque"), t("Informe o Estoque:"), atual);
    bool ok = false;
    const double valor = rtl::StrToFloat(texto, &ok);
    if (!ok) {
        vcl::MessageDlg(t("'%1' is not a valid floating point value").arg(texto), vcl::mtError, vcl::mbOK);
        return;
    }
    try {
        // A product being typed is already in edit or insert state, so only a stored one has to be
        // opened.
        if (!digitando) tb->Edit();
        tb->FieldByName(campo).SetAsFloat(valor);
    } catch (const bde::EDatabaseError& e) {
        erroBanco(e.message());
        return;
    }
    // Written with the balance on "&Grava"; "&Cancela" throws both away.
    m_logsEstoque << descricao + tb->FieldByName(t("CODIGO")).AsString();
}

// Emptied after writing, so the same lines are not logged again at the next save.
void Tcad_produto::gravaLogsDeEstoque() {
    const QString usuario = core::T_Inicial->lbl_usuario->text();
    for (const QString& d : std::as_const(m_logsEstoque))
        core::T_Inicial->GravaLog(usuario, d);
    m_logsEstoque.clear();
}

// The tax row goes first, then the product, then the stock log. A database error shows its message
// and ends the save before the screen changes. Rewriting the price tables has its own try, because
// by then the product is stored and a failure there must not look like a failed save.
void Tcad_produto::Bbtn_gravaClick() {
    bde::Table* tb = Tabela();
    core::TT_Inicial* m = core::T_Inicial;
    try {
        const QString detalhe =
            tb->FieldByName(t("CODIGO")).AsString() + t(" ") + tb->FieldByName(t("NOME")).AsString();
        // The logged user makes the change.
        if (tb->State() == bde::DataSetState::Insert)
            m->GeraLog(core::NomeUsuario, t("Inclusão Produto"), detalhe);
        else if (tb->State() == bde::DataSetState::Edit)
            m->GeraLog(core::NomeUsuario, t("Alteração Produto"), detalhe);
        if (pendente(wwTbl_trib)) {
            // Posted while the product's row is still current, since the BeforePost handler takes
            // a blank COD_PROD from it.
            wwTbl_trib->Post();
            m->TblCommit(wwTbl_trib);
            wwTbl_trib->Refresh();
        }
        const bool saldos = !m_logsEstoque.isEmpty();
        // The product may be in browse state, when only its tax row was changed.
        if (pendente(tb)) tb->Post();
        // Comes after the post, so a balance that could not be stored is not logged; the exception
        // skips this line and leaves the queue as it was.
        if (saldos) gravaLogsDeEstoque();
        // A second edit marks the product as changed at each save, even when only the tax row was
        // touched.
        tb->Edit();
        tb->FieldByName(t("ALTERADO")).SetAsString(t("Sim"));
        tb->Post();
    } catch (const bde::EDatabaseError& e) {
        erroBanco(e.message());
        return;
    }
    VaiPara(0);
    Comp_alteracao();
    Edit_codigo->setEnabled(false);
    Bbtn_incluir->setFocus();
    try {
        reescreveTabelasDePreco();
    } catch (const bde::EDatabaseError& e) {
        erroBanco(e.message());
    }
}

// Goes through the price tables and has the product's item written in each that has a percentage,
// so that they follow the price just saved.
void Tcad_produto::reescreveTabelasDePreco() {
    bde::Table* tabelas = core::T_Inicial->wwtbl_tblpreco;
    if (!tabelas->Active()) tabelas->Open();
    // If FormShow stopped at an error, this table may still be closed.
    if (!wwtbl_precotbl->Active()) core::openSharedTable(*wwtbl_precotbl, t("PRECOTBL"));
    if (tabelas->IsEmpty()) return;
    const bde::Table& p = *Tabela();
    // Read once, before the loop, as the product does not move while the price tables are walked.
    // PERC_COMIS goes as a raw value and not as a number, so a blank can be told from 0.
    ProdutoParaTabela produto{
        p.FieldByName(t("CODIGO")).AsString(),    p.FieldByName(t("NOME")).AsString(),
        p.FieldByName(t("GRUPO")).AsString(),     p.FieldByName(t("FORNECEDOR")).AsString(),
        p.FieldByName(t("PRECO_VEND")).AsFloat(), p.FieldByName(t("PERC_COMIS")).Value()};
    tabelas->First();
    while (!tabelas->Eof()) {
        const bde::Field& perc = tabelas->FieldByName(t("PERC"));
        // A blank percentage skips the table; a percentage of 0 is still written.
        if (!perc.IsNull()) {
            GravaItemDaTabela(*wwtbl_precotbl, tabelas->FieldByName(t("CODIGO")).AsString(),
                              tabelas->FieldByName(t("TIPO")).AsString(), perc.AsFloat(), produto);
            core::T_Inicial->TblCommit(wwtbl_precotbl);
        }
        // Stands outside the test, or a table without a percentage would hold the loop on the same
        // row for ever.
        tabelas->Next();
    }
}

void Tcad_produto::Bbtn_cancelaClick() {
    // Lines left in the queue would be logged with the next product saved.
    m_logsEstoque.clear();
    Edit_codigo->setEnabled(false);
    TCadastro::Bbtn_cancelaClick();
}

// Two gates come before anything is deleted: the question and the supervisor's password. A "no" to
// the first goes back to the list; a refused password leaves the screen as it is.
void Tcad_produto::Bbtn_excluiClick() {
    if (vcl::MessageDlg(Descricao().perguntaExclusao, vcl::mtWarning, vcl::mbYes | vcl::mbNo) != vcl::mrYes) {
        VaiPara(0);
        Bbtn_incluir->setFocus();
        return;
    }
    if (!core::ConfirmaSupervisor(this, t("Senha para exclusão do Produto:"))) return;
    bde::Table* tb = Tabela();
    core::TT_Inicial* m = core::T_Inicial;
    try {
        const QString codigo = tb->FieldByName(t("CODIGO")).AsString();
        // The log names the administrator on the current row of Administradores, or the logged
        // user when that table is closed or empty.
        const QString usuario = m->Administradores->Active() && !m->Administradores->IsEmpty()
                                    ? m->Administradores->FieldByName(t("NOME")).AsString()
                                    : core::NomeUsuario;
        // A product not yet recorded has nothing to delete: dropping the insert is enough, with no
        // log and no transaction.
        if (tb->State() == bde::DataSetState::Insert) {
            tb->Cancel();
        } else {
            m->GeraLog(usuario, t("Exclusão Produto"),
                       codigo + t(" ") + tb->FieldByName(t("NOME")).AsString());
            // Tax rows and product are deleted within one transaction, and commit is reached only
            // if both deletions went through.
            bde::Transaction tx(*tb->database());
            bde::Table trib;
            core::openSharedTable(trib, t("APRDTRIB"));
            trib.SetIndexFieldNames(t("COD_PROD"));
            // The same code at both ends leaves just this product's rows, and it needs the
            // COD_PROD index set above. Each deletion shrinks the range, so with three rows the
            // loop runs three times.
            trib.SetRange({codigo}, {codigo});
            while (!trib.IsEmpty())
                trib.Delete();
            // Drops an edit still open, so that Delete acts on the stored row.
            tb->Cancel();
            tb->Delete();
            tx.commit();
            // The rows went through the local trib table; the one behind the screen has to read
            // them again.
            wwTbl_trib->Refresh();
        }
        m_logsEstoque.clear();
    } catch (const bde::EDatabaseError& e) {
        erroBanco(e.message());
    }
    VaiPara(0);
    Comp_alteracao();
    Bbtn_incluir->setFocus();
}

// Pages 0 and 1 are the base's and go through it first; the pages added by the constructor are
// dealt with here.
void Tcad_produto::AbaSuperiorClick() {
    const int pagina = AbaSuperior->ActivePageIndex();
    if (pagina <= 1) {
        TCadastro::AbaSuperiorClick();
        // The page is asked for again because the base may have changed it. A product being edited
        // stays on the sub-page the user left.
        if (pagina == 1 && AbaSuperior->ActivePageIndex() == 1 && !Editando()) MostraSubPagina(0);
        try {
            if (wwtbl_mvtoprod->Active()) wwtbl_mvtoprod->Refresh();
        } catch (const bde::EDatabaseError&) {
        }
        return;
    }
    if (pagina == 3) {
        // The history opens on sales, and both grids go to their last row, the latest date in
        // their index.
        AbaHistorico->setCurrentIndex(0);
        consulta->setFocus();
        if (Vendas->Active()) Vendas->Last();
        if (Compras->Active()) Compras->Last();
    } else if (pagina == 4 && !Query1->Active()) {
        // Only while the query is closed, so coming back to the page finds the former result still
        // there.
        LocalizarPorNome();
    }
}

// Enter in the access search arrives here too. The sub-page is reset only if the base really went
// to the data page.
void Tcad_produto::wwDBGrid1DblClick() {
    TCadastro::wwDBGrid1DblClick();
    if (AbaSuperior->ActivePageIndex() == 1) MostraSubPagina(0);
}

// Reads the shared tables again so that rows changed elsewhere show up. A table with an unposted
// row is passed over, as a refresh would disturb what is being typed.
void Tcad_produto::Timer1Timer() {
    TCadastro::Timer1Timer();
    core::TT_Inicial* m = core::T_Inicial;
    try {
        for (bde::Table* tb : {m->wwTbl_grpprods, m->wwTbl_forn, m->wwtbl_sittrib, m->wwtbl_grntvenda,
                               m->wwtbl_grntcompra, wwtbl_mvtoprod})
            if (tb->Active() && !pendente(tb)) tb->Refresh();
        // The tax row is also left alone while the price sub-page is on screen (top page 1,
        // sub-page 2), where its fields are in use.
        if (!(AbaSuperior->ActivePageIndex() == 1 && Paginas->currentIndex() == 2) && wwTbl_trib->Active() &&
            !pendente(wwTbl_trib))
            wwTbl_trib->Refresh();
    } catch (const bde::EDatabaseError&) {
        // The next tick tries again.
    }
}

} // namespace masterdata
