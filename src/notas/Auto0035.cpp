/*
 * Keeps the print layouts of notas, bloquetos and duplicatas: a header row in NOTACAPA with the
 * paper size and the options of its kind, and the rows in NOTAITEM that place the fields to print.
 * The two tables are linked by NOME_NOTA, so the item grids follow whichever header is current. A
 * layout starts on the access page, from a kind and a name, or by a double-click on the list; the
 * maintenance page then shows the controls that TIPO_CONF calls for. "Ge&ra Campos" fills the rows
 * from LinhasPadrao, and recording, cancelling and deleting lead back to the list. Pending rows
 * are posted header first and dropped items first, and that order matters because the items depend
 * on the header they hang under.
 */
#include "Auto0035.h"

#include "LayoutsPadrao.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/SpinEdit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace notas {

namespace {

// Auto-default is switched off because a dialog would otherwise let Enter, pressed in a field,
// click the button.
QPushButton* botaoNotasConfig(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

// True while the table holds a row not yet posted, new or changed. The handlers ask this before
// they post, cancel or refresh, since a refresh must not run over what is being typed.
bool editandoNotasConfig(const bde::Table* t) {
    return t->State() == bde::DataSetState::Edit || t->State() == bde::DataSetState::Insert;
}

// The handlers pass the database's own message to the user through here; what happens to the
// pending row afterwards is up to the caller.
void erroNotasConfig(const bde::EDatabaseError& e) {
    vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
}

// Kinds of a new layout, in the order of the radio group: TIPO_CONF, paper width and length (tenths of a
// millimetre) and what else the kind starts with.
struct TipoNovo {
    // The exact text stored in TIPO_CONF. "Duplicat" has no final "a", and mostraPaginaDoTipo
    // compares with the same spelling, so a change must be made in both places and in the stored
    // rows.
    const char* tipo;
    int largura;
    int comprimento;
};
// The position is the id of the radio button, so this order and that of the captions in
// paginaAcesso must stay the same. Id 1 gives "Bloqueto" with 1830 by 1020, which is 183.0 mm by
// 102.0 mm.
const TipoNovo kTiposNovos[] = {{"Nota", 2199, 3058}, {"Bloqueto", 1830, 1020}, {"Duplicat", 2000, 1560}};

} // namespace

// The order of construction counts: the tables and their sources come first because the pages bind
// controls to them, and modoInclusao comes after the pages and "&Sair" because it switches their
// controls.
TCad_NotasConfig::TCad_NotasConfig(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TCad_NotasConfig"));
    SetCaption(QStringLiteral("Configura Notas/Bloquetos/Duplicatas"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsSingle);

    wwtbl_notacapa = new bde::Table(this);
    wwtbl_notacapa->setObjectName(QStringLiteral("wwtbl_notacapa"));
    wwtbl_notacapa->SetDatabaseName(QStringLiteral("KALMIRO"));
    wwtbl_notacapa->SetTableName(QStringLiteral("NOTACAPA.DB"));
    wwsrc_notacapa = new bde::DataSource(wwtbl_notacapa, this);
    wwtbl_notaitem = new bde::Table(this);
    wwtbl_notaitem->setObjectName(QStringLiteral("wwtbl_notaitem"));
    wwtbl_notaitem->SetDatabaseName(QStringLiteral("KALMIRO"));
    wwtbl_notaitem->SetTableName(QStringLiteral("NOTAITEM.DB"));
    // The index on NOME_NOTA serves the link to the header: the items table shows just the rows of
    // the current layout. apagaLinhas relies on this when it empties the table.
    wwtbl_notaitem->SetIndexName(QStringLiteral("NOME_NOTA"));
    wwtbl_notaitem->SetMasterSource(wwsrc_notacapa);
    wwtbl_notaitem->SetMasterFields(QStringLiteral("NOME_NOTA"));
    wwsrc_notaitem = new bde::DataSource(wwtbl_notaitem, this);
    // Runs after each successful post of either table and hands that table to the main form's
    // TblCommit. The main form may not exist, hence the test.
    const auto aposGravar = [](bde::Table& t) {
        if (core::T_Inicial) core::T_Inicial->TblCommit(&t);
    };
    wwtbl_notacapa->AfterPost = aposGravar;
    wwtbl_notaitem->AfterPost = aposGravar;
    // The header is opened before the items, so the linked table finds a current master row when
    // it opens.
    wwtbl_notacapa->Open();
    wwtbl_notaitem->Open();

    Caderno = new vcl::TPageControl(this);
    Caderno->setObjectName(QStringLiteral("Caderno"));
    auto* acesso = Caderno->AddPage(QStringLiteral("&Acesso"));
    auto* manutencao = Caderno->AddPage(QStringLiteral("&Manutenção"));
    (new QVBoxLayout(acesso))->addWidget(paginaAcesso());
    (new QVBoxLayout(manutencao))->addWidget(paginaManutencao());
    // Attached once both pages exist, because the handler reaches Tipos, which paginaManutencao
    // creates.
    Caderno->OnChange = [this] { CadernoChange(); };

    Bbtn_sair = botaoNotasConfig(this, "Bbtn_sair", QStringLiteral("&Sair"),
                                 QStringLiteral("Retorna a Tela Anterior"));
    Bbtn_ajuda =
        botaoNotasConfig(this, "Bbtn_ajuda", QStringLiteral("Aj&uda"), QStringLiteral("Auxílio ao Usuário"));
    // Goes through Close, so FormClose stops the timer and drops pending rows on this way out too.
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
    // The help file is not part of the program; the button names the screen's context only.
    SetCancelButton(Bbtn_sair);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(Bbtn_ajuda);
    baixo->addWidget(Bbtn_sair);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(Caderno);
    tudo->addLayout(baixo);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // 15000 ms, a tick every 15 seconds. The timer is only set up here; FormShow starts it and
    // FormClose stops it.
    Timer1->setInterval(15000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Opens on the list with the name and kind closed, the same state voltaAoAcesso restores
    // later.
    Caderno->SetActivePage(0);
    modoInclusao(false);
    resize(900, 660);
}

// Nothing is released by hand: the tables, the sources, the timer and the widgets have the form or
// one of its pages as parent.
TCad_NotasConfig::~TCad_NotasConfig() = default;

// ---- pages

QWidget* TCad_NotasConfig::paginaAcesso() {
    // Made without a parent; the layout it is added to in the constructor takes it over.
    auto* pagina = new QWidget;
    wwKeyCombo1 = new vcl::TwwKeyCombo(pagina);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->setToolTip(QStringLiteral("Selecione a Ordem para Pesquisa"));
    wwKeyCombo1->SetDataSource(wwsrc_notacapa);
    // The lambda reads wwIncrS1 when it runs, and that member is set just below. Attaching it
    // after SetDataSource keeps a change raised by the binding from reaching the search box before
    // it exists. Choosing an order takes the cursor straight to the search.
    wwKeyCombo1->OnChange = [this] { wwIncrS1->setFocus(); };
    wwIncrS1 = new vcl::TwwIncrementalSearch(pagina);
    wwIncrS1->setObjectName(QStringLiteral("wwIncrS1"));
    wwIncrS1->setToolTip(QStringLiteral("Digite o Dado a Pesquisar"));
    wwIncrS1->SetDataSource(wwsrc_notacapa);

    wwDBGrid1 = new vcl::TwwDBGrid(pagina);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    // The list is for choosing; a layout is changed on the maintenance page, reached by the
    // double-click.
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetColumns({{QStringLiteral("TIPO_CONF"), QStringLiteral("Tipo"), 9},
                           {QStringLiteral("NOME_NOTA"), QStringLiteral("Nome"), 11},
                           {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 32},
                           {QStringLiteral("FATURAR"), QStringLiteral("Faturamento ?"), 15},
                           {QStringLiteral("QTDE_FAT"), QStringLiteral("Quant.Colunas"), 15},
                           {QStringLiteral("LARG_FORM"), QStringLiteral("Largura"), 9},
                           {QStringLiteral("COMP_FORM"), QStringLiteral("Comprimento"), 13}});
    wwDBGrid1->SetDataSource(wwsrc_notacapa);
    wwDBGrid1->OnDblClick = [this] { wwDBGrid1DblClick(); };

    Edit_nome = new QLineEdit(pagina);
    Edit_nome->setObjectName(QStringLiteral("Edit_nome"));
    // Ten characters at most, and the width is measured on ten capital M, a wide letter, so that a
    // full name stays visible.
    Edit_nome->setMaxLength(10);
    Edit_nome->setFixedWidth(Edit_nome->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM")) + 12);
    // Leaving the field starts the new layout, so the exit is ignored while the form is hidden or
    // the field is closed. Otherwise closing the window or ending the adding mode with the cursor
    // here could append a row nobody asked for.
    OnExit(Edit_nome, [this] {
        if (isVisible() && Edit_nome->isEnabled()) Edit_nomeExit();
    });
    RadioGroup1 = new QGroupBox(pagina);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    GrupoTipo = new QButtonGroup(RadioGroup1);
    auto* radios = new QGridLayout(RadioGroup1);
    const QStringList tipos{QStringLiteral("&Nota"), QStringLiteral("&Bloqueto"),
                            QStringLiteral("&Duplicata")};
    // The index becomes the button's id, which Edit_nomeExit uses to pick the row of kTiposNovos.
    for (int i = 0; i < tipos.size(); ++i) {
        auto* r = new QRadioButton(tipos.at(i), RadioGroup1);
        r->setObjectName(QStringLiteral("RadioTipo%1").arg(i));
        GrupoTipo->addButton(r, i);
        // Two buttons a row: index 2 gives 2 / 2 = 1 and 2 % 2 = 0, so "&Duplicata" stands at the
        // start of the second row.
        radios->addWidget(r, i / 2, i % 2);
    }
    // One button is checked from the start, and an exclusive group keeps one checked, so
    // Bbtn_incluirClick can use checkedButton() without testing for null.
    GrupoTipo->button(0)->setChecked(true);
    Bbtn_incluir = botaoNotasConfig(pagina, "Bbtn_incluir", QStringLiteral("&Incluir"),
                                    QStringLiteral("Inclui Nova Configuração"));
    connect(Bbtn_incluir, &QPushButton::clicked, this, [this] { Bbtn_incluirClick(); });

    auto* lOrdem = new QLabel(QStringLiteral("&Ordem"), pagina);
    lOrdem->setBuddy(wwKeyCombo1);
    auto* lConsulta = new QLabel(QStringLiteral("&Consulta"), pagina);
    lConsulta->setBuddy(wwIncrS1);
    auto* lNome = new QLabel(QStringLiteral("Nom&e"), pagina);
    lNome->setBuddy(Edit_nome);
    auto* topo = new QHBoxLayout;
    topo->addWidget(lOrdem);
    topo->addWidget(wwKeyCombo1, 1);
    topo->addSpacing(12);
    topo->addWidget(lConsulta);
    topo->addWidget(wwIncrS1, 2);
    auto* base = new QHBoxLayout;
    base->addWidget(RadioGroup1);
    base->addWidget(lNome);
    base->addWidget(Edit_nome);
    base->addStretch();
    base->addWidget(Bbtn_incluir);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(topo);
    v->addWidget(wwDBGrid1, 1);
    v->addLayout(base);
    // The kind is chosen first, then the name.
    setTabOrder(GrupoTipo->button(0), GrupoTipo->button(1));
    setTabOrder(GrupoTipo->button(1), GrupoTipo->button(2));
    setTabOrder(GrupoTipo->button(2), Edit_nome);
    setTabOrder(Edit_nome, Bbtn_incluir);
    setTabOrder(Bbtn_incluir, wwDBGrid1);
    setTabOrder(wwDBGrid1, wwKeyCombo1);
    setTabOrder(wwKeyCombo1, wwIncrS1);
    return pagina;
}

namespace {

// A field takes two columns of the grid, the label in `coluna` and the edit in `coluna` + 1, so
// neighbours on the same row are given columns 0, 2, 4 and so on. The width is counted in zeros
// plus 12 pixels: `caracteres` 4 gives four digits and the margin. The label is the edit's buddy,
// so an accelerator in its text would lead to the edit.
vcl::TDBEdit* campoNotasConfig(QWidget* pai, QGridLayout* grade, int linha, int coluna, const QString& rotulo,
                               const char* campo, int caracteres, bde::DataSource* fonte,
                               const QString& dica = {}) {
    auto* e = new vcl::TDBEdit(pai);
    e->setObjectName(QStringLiteral("DBEdit_") + QLatin1String(campo));
    e->SetDataSource(fonte);
    e->SetDataField(QLatin1String(campo));
    e->setToolTip(dica);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * caracteres + 12);
    auto* l = new QLabel(rotulo, pai);
    l->setBuddy(e);
    grade->addWidget(l, linha, coluna, Qt::AlignRight);
    grade->addWidget(e, linha, coluna + 1, Qt::AlignLeft);
    return e;
}

} // namespace

// Builds the item grid for each of the three kinds. All three show the same wwsrc_notaitem, that
// is, the current layout's rows, whichever page is in front.
vcl::TwwDBGrid* TCad_NotasConfig::gradeDeCampos(QWidget* pai, const char* nome) {
    auto* grade = new vcl::TwwDBGrid(pai);
    grade->setObjectName(QLatin1String(nome));
    // Rows are not added or removed by hand: GeraCamposClick creates the whole set and apagaLinhas
    // removes it. The user only changes the cells of rows that exist.
    grade->AllowInsert = false;
    grade->AllowDelete = false;
    // Makes a cell editor that cannot go below zero. It starts hidden because it belongs to a
    // column of the grid and is not part of the page's layout. Each numeric column gets its own,
    // since the maximum differs.
    const auto spin = [pai](int maximo) {
        auto* s = new vcl::TSpinEdit(pai);
        s->SetMinValue(0);
        s->SetMaxValue(maximo);
        s->hide();
        return s;
    };
    vcl::GridColumn linha(QStringLiteral("LINHA"), QStringLiteral("Linha"), 6);
    linha.Editor = vcl::GridEditor::Control;
    linha.Control = spin(99999);
    vcl::GridColumn coluna(QStringLiteral("COLUNA"), QStringLiteral("Coluna"), 6);
    coluna.Editor = vcl::GridEditor::Control;
    coluna.Control = spin(99999);
    vcl::GridColumn fonte(QStringLiteral("FONTE"), QStringLiteral("Fonte"), 16);
    fonte.Editor = vcl::GridEditor::ComboBox;
    // The empty last entry lets a row go without a font name.
    fonte.PickList = {QStringLiteral("MS Sans Serif"),
                      QStringLiteral("System"),
                      QStringLiteral("Arial"),
                      QStringLiteral("Roman"),
                      QStringLiteral("Courier"),
                      QStringLiteral("Times New Roman"),
                      QString()};
    vcl::GridColumn tamanho(QStringLiteral("TMFONTE"), QStringLiteral("Tam.Fonte"), 10);
    tamanho.Editor = vcl::GridEditor::Control;
    // Font sizes stop at 99, while line and column accept up to 99999.
    tamanho.Control = spin(99);
    vcl::GridColumn imprimir(QStringLiteral("IMPRIMIR"), QStringLiteral("Imprimir ?"), 11);
    imprimir.Editor = vcl::GridEditor::CheckBox;
    grade->SetColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30},
                       {QStringLiteral("TAMANHO"), QStringLiteral("Tam.Descr."), 11},
                       linha,
                       coluna,
                       fonte,
                       tamanho,
                       imprimir});
    grade->SetDataSource(wwsrc_notaitem);
    return grade;
}

// One handler serves the buttons of the three pages. It takes the kind from the header row, not
// from the button pressed.
QPushButton* TCad_NotasConfig::botaoGera(QWidget* pai, const char* nome, const QString& dica) {
    auto* b = botaoNotasConfig(pai, nome, QStringLiteral("Ge&ra Campos"), dica);
    connect(b, &QPushButton::clicked, this, [this] { GeraCamposClick(); });
    return b;
}

// The page shown for TIPO_CONF "Nota" and for a kind that is empty or unknown: the billing and
// service options of the header above the item grid.
QWidget* TCad_NotasConfig::paginaNota() {
    auto* p = new QWidget;
    auto* g = new QGridLayout;
    DBEdit_colunas = campoNotasConfig(p, g, 0, 0, QStringLiteral("Colunas"), "QTDE_FAT", 4, wwsrc_notacapa,
                                      QStringLiteral("Quantidade de Colunas de Faturamento"));
    DBEdit_linhas = campoNotasConfig(p, g, 1, 0, QStringLiteral("Linhas"), "QTDE_FATL", 4, wwsrc_notacapa,
                                     QStringLiteral("Quantidade de Linhas de Faturamento"));
    DBRadio_faturar = new vcl::TDBRadioGroup(p);
    DBRadio_faturar->setObjectName(QStringLiteral("DBRadio_faturar"));
    DBRadio_faturar->setTitle(QStringLiteral(" Imprimir Faturamento ? "));
    DBRadio_faturar->SetItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    DBRadio_faturar->SetColumns(2);
    DBRadio_faturar->SetDataSource(wwsrc_notacapa);
    DBRadio_faturar->SetDataField(QStringLiteral("FATURAR"));
    // Spans rows 0 and 1, beside the two edits that fill columns 0 and 1; the service group and
    // the button do the same in columns 3 and 4.
    g->addWidget(DBRadio_faturar, 0, 2, 2, 1);
    auto* servico = new QGroupBox(QStringLiteral("Serviço"), p);
    auto* gs = new QGridLayout(servico);
    DBEdit_qtlinserv = campoNotasConfig(servico, gs, 0, 0, QStringLiteral("Quant.de Linhas"), "QTLIN_SERV", 4,
                                        wwsrc_notacapa, QStringLiteral("Quantidade de Linhas de Serviço"));
    DBEdit_larguserv = campoNotasConfig(servico, gs, 1, 0, QStringLiteral("Largura"), "LARGU_SERV", 5,
                                        wwsrc_notacapa, QStringLiteral("Largura do Texto do Serviço"));
    g->addWidget(servico, 0, 3, 2, 1);
    Bbtn_geraNota = botaoGera(p, "Bbtn_geraNota", QStringLiteral("Gera Campos da Nota Fiscal"));
    g->addWidget(Bbtn_geraNota, 0, 4, 2, 1, Qt::AlignVCenter);
    // Column 5 holds nothing and takes the spare width, which keeps the controls together on the
    // left.
    g->setColumnStretch(5, 1);
    Grade_nota = gradeDeCampos(p, "Grade_nota");
    auto* v = new QVBoxLayout(p);
    v->addLayout(g);
    v->addWidget(Grade_nota, 1);
    return p;
}

// The page for "Bloqueto". Its fields go into two separate grids so that the long observation
// lines do not widen the columns of the short fields above.
QWidget* TCad_NotasConfig::paginaBloqueto() {
    auto* p = new QWidget;
    auto* g = new QGridLayout;
    DBRadio_documento = new vcl::TDBRadioGroup(p);
    DBRadio_documento->setObjectName(QStringLiteral("DBRadio_documento"));
    DBRadio_documento->setTitle(QStringLiteral("Documento"));
    DBRadio_documento->setToolTip(QStringLiteral("Será Impresso Nro.da Nota ou Nro.Documento ?"));
    // "Nota" is the same text Edit_nomeExit writes into BNOTA_DOC for a new bloqueto.
    // GeraCamposClick hands this field to LinhasPadrao together with the kind.
    DBRadio_documento->SetItems({QStringLiteral("Nota"), QStringLiteral("Documento")});
    DBRadio_documento->SetDataSource(wwsrc_notacapa);
    DBRadio_documento->SetDataField(QStringLiteral("BNOTA_DOC"));
    g->addWidget(DBRadio_documento, 0, 0, 3, 1);
    DBEdit_espdoc = campoNotasConfig(p, g, 0, 1, QStringLiteral("Esp.Docto."), "BESPE_DOC", 5, wwsrc_notacapa,
                                     QStringLiteral("Espécie do Documento"));
    DBEdit_aceite = campoNotasConfig(p, g, 0, 3, QStringLiteral("Aceite"), "BACEITE", 5, wwsrc_notacapa);
    DBEdit_carteira = campoNotasConfig(p, g, 1, 1, QStringLiteral("Cart."), "BCARTEIRA", 5, wwsrc_notacapa,
                                       QStringLiteral("Carteira"));
    DBEdit_especie = campoNotasConfig(p, g, 1, 3, QStringLiteral("Esp."), "BESPECIE", 5, wwsrc_notacapa,
                                      QStringLiteral("Espécie"));
    // DATRS_COB is also the field behind DBEdit_atraso on the duplicata page. A layout has one
    // kind, which decides the page shown and so how its value is read.
    DBEdit_localpg =
        campoNotasConfig(p, g, 2, 1, QStringLiteral("Local de Pagto"), "DATRS_COB", 36, wwsrc_notacapa);
    g->setColumnStretch(5, 1);
    auto* obs = new QGridLayout;
    DBEdit_instru1 =
        campoNotasConfig(p, obs, 0, 0, QStringLiteral("Observação.:"), "BINSTRU_1", 36, wwsrc_notacapa);
    // The labels of the second and third lines are empty but still take their column, so the edits
    // line up under the first.
    DBEdit_instru2 = campoNotasConfig(p, obs, 1, 0, QString(), "BINSTRU_2", 36, wwsrc_notacapa);
    DBEdit_instru3 = campoNotasConfig(p, obs, 2, 0, QString(), "BINSTRU_3", 36, wwsrc_notacapa);
    Bbtn_geraBloqueto = botaoGera(p, "Bbtn_geraBloqueto", QStringLiteral("Gera Campos do Bloqueto"));
    obs->addWidget(Bbtn_geraBloqueto, 0, 2, 3, 1, Qt::AlignVCenter);
    obs->setColumnStretch(3, 1);
    Grade_bloqueto = gradeDeCampos(p, "Grade_bloqueto");
    auto* v = new QVBoxLayout(p);
    v->addLayout(g);
    v->addLayout(obs);
    v->addWidget(Grade_bloqueto, 1);
    return p;
}

// The page for "Duplicat": the payment conditions on the left, the size of the amount in words on
// the right, the item grid below.
QWidget* TCad_NotasConfig::paginaDuplicata() {
    auto* p = new QWidget;
    auto* g = new QGridLayout;
    DBEdit_desconto =
        campoNotasConfig(p, g, 0, 0, QStringLiteral("Desconto de:"), "DDESCO_DE", 40, wwsrc_notacapa);
    DBEdit_pgtoate =
        campoNotasConfig(p, g, 1, 0, QStringLiteral("P/Pagto.até:"), "DPGTO_ATE", 40, wwsrc_notacapa);
    DBEdit_atraso = campoNotasConfig(p, g, 2, 0, QStringLiteral("Pagto.em atraso, cobrar :"), "DATRS_COB", 40,
                                     wwsrc_notacapa);
    // Stands right after the edit of the same row and ends its sentence: "Pagto.em atraso, cobrar
    // : ... ao dia."
    g->addWidget(new QLabel(QStringLiteral("ao dia."), p), 2, 2);
    DBEdit_banco = campoNotasConfig(p, g, 3, 0, QStringLiteral("Banco:"), "DBCO_ATRS", 40, wwsrc_notacapa);
    DBEdit_condesp =
        campoNotasConfig(p, g, 4, 0, QStringLiteral("Condições Especiais:"), "DCOND_ESP", 40, wwsrc_notacapa);
    DBSpin_linhext = new vcl::TDBSpinEdit(p);
    DBSpin_linhext->setObjectName(QStringLiteral("DBSpin_linhext"));
    DBSpin_linhext->SetMinValue(0);
    // Up to three lines for the amount in words; a new duplicata starts with 2.
    DBSpin_linhext->SetMaxValue(3);
    DBSpin_linhext->SetDataSource(wwsrc_notacapa);
    DBSpin_linhext->SetDataField(QStringLiteral("DLINH_EXT"));
    auto* lLinhas = new QLabel(QStringLiteral("Qtde.Linhas do Valor por Extenso: "), p);
    lLinhas->setBuddy(DBSpin_linhext);
    g->addWidget(lLinhas, 0, 3, Qt::AlignRight);
    g->addWidget(DBSpin_linhext, 0, 4, Qt::AlignLeft);
    DBEdit_largext = campoNotasConfig(p, g, 1, 3, QStringLiteral("Largura:"), "DLARG_EXT", 5, wwsrc_notacapa);
    Bbtn_geraDuplicata = botaoGera(p, "Bbtn_geraDuplicata", QStringLiteral("Gera Campos Necessários"));
    g->addWidget(Bbtn_geraDuplicata, 3, 3, 2, 2, Qt::AlignCenter);
    g->setColumnStretch(5, 1);
    Grade_duplicata = gradeDeCampos(p, "Grade_duplicata");
    auto* v = new QVBoxLayout(p);
    v->addLayout(g);
    v->addWidget(Grade_duplicata, 1);
    return p;
}

// The header fields common to the three kinds stay on top, and Tipos below them changes with the
// kind. The buttons act on the whole layout, header and rows.
QWidget* TCad_NotasConfig::paginaManutencao() {
    auto* pagina = new QWidget;
    auto* cab = new QGridLayout;
    DBEdit_nome =
        campoNotasConfig(pagina, cab, 0, 0, QStringLiteral("Nome"), "NOME_NOTA", 10, wwsrc_notacapa);
    // The name ties the rows of NOTAITEM to their header, so it is written once, in Edit_nomeExit,
    // and only shown here. A new name on the header alone would leave the rows under the old one.
    DBEdit_nome->SetReadOnly(true);
    DBEdit_descricao =
        campoNotasConfig(pagina, cab, 0, 2, QStringLiteral("Descrição"), "DESCRICAO", 32, wwsrc_notacapa);
    DBEdit_larg = campoNotasConfig(pagina, cab, 0, 4, QStringLiteral("Larg."), "LARG_FORM", 5, wwsrc_notacapa,
                                   QStringLiteral("Largura do Formulário"));
    DBEdit_compr = campoNotasConfig(pagina, cab, 0, 6, QStringLiteral("Compr."), "COMP_FORM", 5,
                                    wwsrc_notacapa, QStringLiteral("Comprimento do Formulário"));
    cab->setColumnStretch(8, 1);

    Tipos = new vcl::TPageControl(pagina);
    Tipos->setObjectName(QStringLiteral("Tipos"));
    // The positions 0, 1 and 2 are the ones mostraPaginaDoTipo activates; a page moved here must
    // be moved there.
    const std::pair<QString, QWidget*> paginas[] = {{QStringLiteral("Nota"), paginaNota()},
                                                    {QStringLiteral("Bloqueto"), paginaBloqueto()},
                                                    {QStringLiteral("Duplicata"), paginaDuplicata()}};
    for (const auto& [titulo, conteudo] : paginas) {
        auto* l = new QVBoxLayout(Tipos->AddPage(titulo));
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(conteudo);
    }
    // The layout's kind shows its page; the user does not switch them.
    Tipos->tabBar()->hide();

    Bbtn_grava = botaoNotasConfig(pagina, "Bbtn_grava", QStringLiteral("&Grava"),
                                  QStringLiteral("Grava os Dados Digitados"));
    Bbtn_exclui =
        botaoNotasConfig(pagina, "Bbtn_exclui", QStringLiteral("&Exclui"), QStringLiteral("Exclui Registro"));
    Bbtn_cancela = botaoNotasConfig(pagina, "Bbtn_cancela", QStringLiteral("&Cancela"),
                                    QStringLiteral("Cancela Operação"));
    connect(Bbtn_grava, &QPushButton::clicked, this, [this] { Bbtn_gravaClick(); });
    connect(Bbtn_exclui, &QPushButton::clicked, this, [this] { Bbtn_excluiClick(); });
    connect(Bbtn_cancela, &QPushButton::clicked, this, [this] { Bbtn_cancelaClick(); });
    Navegador = new vcl::TDBNavigator(pagina);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->SetDataSource(wwsrc_notacapa);
    Navegador->Buttons(vcl::nbFirst)->setToolTip(QStringLiteral("Início do Arquivo"));
    Navegador->Buttons(vcl::nbPrior)->setToolTip(QStringLiteral("Registro Anterior"));
    Navegador->Buttons(vcl::nbNext)->setToolTip(QStringLiteral("Próximo Registro"));
    Navegador->Buttons(vcl::nbLast)->setToolTip(QStringLiteral("Final do Arquivo"));
    // The navigator may land on a layout of another kind, so the page is chosen again after each
    // click.
    Navegador->OnClick = [this](vcl::TNavigateBtn) { mostraPaginaDoTipo(); };
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Navegador);
    botoes->addStretch();
    botoes->addWidget(Bbtn_grava);
    botoes->addWidget(Bbtn_exclui);
    botoes->addWidget(Bbtn_cancela);

    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(cab);
    v->addWidget(Tipos, 1);
    v->addLayout(botoes);
    return pagina;
}

// ---- handlers

void TCad_NotasConfig::FormShow() {
    // The orders offered are read when the window is shown, by which time the constructor has
    // opened the table.
    wwKeyCombo1->RefreshIndexes();
    Timer1->start();
    Bbtn_incluir->setFocus();
}

// Pending item changes go before the header's, because dropping a header still being inserted
// would move the link they depend on. caFree then has the form destroyed once it is closed.
void TCad_NotasConfig::FormClose(vcl::TCloseAction& action) {
    Timer1->stop();
    // What was neither recorded nor cancelled is dropped.
    if (editandoNotasConfig(wwtbl_notaitem)) wwtbl_notaitem->Cancel();
    if (editandoNotasConfig(wwtbl_notacapa)) wwtbl_notacapa->Cancel();
    action = vcl::caFree;
}

// While a layout is being added, the name and the kind are open and the navigator, "&Sair" and
// "&Exclui" are off. "&Grava" and "&Cancela" stay on and end the mode through voltaAoAcesso; a
// double-click on the list ends it too.
void TCad_NotasConfig::modoInclusao(bool incluindo) {
    Edit_nome->setEnabled(incluindo);
    RadioGroup1->setEnabled(incluindo);
    Navegador->setEnabled(!incluindo);
    Bbtn_sair->setEnabled(!incluindo);
    Bbtn_exclui->setEnabled(!incluindo);
}

// The mode is switched first because a disabled radio button cannot take the focus. Nothing is
// written to the table yet; the row is appended when the name is left.
void TCad_NotasConfig::Bbtn_incluirClick() {
    modoInclusao(true);
    Edit_nome->clear();
    GrupoTipo->checkedButton()->setFocus();
}

// Creates the layout once its name is typed. A blank name goes back to "&Incluir", a name that
// FindKey finds goes to the list, and otherwise a header is appended, filled with the defaults of
// its kind and shown on the maintenance page. It is not posted here: "&Grava" or "Ge&ra Campos"
// does that.
void TCad_NotasConfig::Edit_nomeExit() {
    const QString nome = Edit_nome->text().trimmed();
    if (nome.isEmpty()) {
        Bbtn_incluir->setFocus();
        return;
    }
    try {
        // Settles a change still pending in the header before the search moves the table to
        // another row.
        wwtbl_notacapa->CheckBrowseMode();
        if (wwtbl_notacapa->FindKey({nome})) {
            wwDBGrid1->setFocus();
            return;
        }
        // checkedId() is -1 when nothing is checked, and the maximum turns that into row 0,
        // "Nota". With "&Duplicata" checked the id is 2, so the layout gets "Duplicat", 2000 and
        // 1560.
        const TipoNovo& tipo = kTiposNovos[std::max(GrupoTipo->checkedId(), 0)];
        wwtbl_notacapa->Append();
        // The page turns while TIPO_CONF is still empty, so the kind's own page cannot be chosen
        // yet; the call to mostraPaginaDoTipo after the fields are filled does it.
        Caderno->SetActivePage(1);
        // The lambda's parameter hides the outer `nome` only inside its body; the call that fills
        // NOME_NOTA still passes the name typed.
        const auto campo = [this](const char* nome) -> bde::Field& {
            return wwtbl_notacapa->FieldByName(QLatin1String(nome));
        };
        campo("NOME_NOTA").SetAsString(nome);
        campo("TIPO_CONF").SetAsString(QLatin1String(tipo.tipo));
        campo("LARG_FORM").SetAsInteger(tipo.largura);
        campo("COMP_FORM").SetAsInteger(tipo.comprimento);
        // Starting values of the kind: a nota gets 6 service lines and a service text width of
        // 650, a bloqueto prints the number of the nota, and the last branch is left for the
        // duplicata, with 2 lines of width 100 for the amount in words.
        if (tipo.tipo == QLatin1String("Nota")) {
            campo("QTLIN_SERV").SetAsInteger(6);
            campo("LARGU_SERV").SetAsInteger(650);
        } else if (tipo.tipo == QLatin1String("Bloqueto")) {
            campo("BNOTA_DOC").SetAsString(QStringLiteral("Nota"));
        } else {
            campo("DLINH_EXT").SetAsInteger(2);
            campo("DLARG_EXT").SetAsInteger(100);
        }
    } catch (const bde::EDatabaseError& e) {
        // When the failure comes after Append, the new row stays pending, to be finished with
        // "&Grava" or dropped with "&Cancela".
        erroNotasConfig(e);
        return;
    }
    mostraPaginaDoTipo();
    DBEdit_descricao->setFocus();
}

// Opens the row under the cursor. An empty list has nothing to open, and an adding mode left
// unfinished ends here, which brings back the navigator, "&Sair" and "&Exclui".
void TCad_NotasConfig::wwDBGrid1DblClick() {
    if (wwtbl_notacapa->IsEmpty()) return;
    modoInclusao(false);
    Caderno->SetActivePage(1);
    mostraPaginaDoTipo();
    DBEdit_descricao->setFocus();
}

// Covers the change made by clicking the tab, where no other handler has chosen the page for the
// current kind.
void TCad_NotasConfig::CadernoChange() {
    if (Caderno->ActivePageIndex() == 1) mostraPaginaDoTipo();
}

// Puts the page of the current layout's kind in front. A table without rows counts as having no
// kind unless a row is being typed into it, which is the case of the very first layout.
void TCad_NotasConfig::mostraPaginaDoTipo() {
    const QString tipo = wwtbl_notacapa->IsEmpty() && !editandoNotasConfig(wwtbl_notacapa)
                             ? QString()
                             : wwtbl_notacapa->FieldByName(QStringLiteral("TIPO_CONF")).AsString();
    // The texts must match TIPO_CONF exactly; anything else, the empty text included, falls to
    // page 0, the nota.
    if (tipo == QLatin1String("Bloqueto"))
        Tipos->SetActivePage(1);
    else if (tipo == QLatin1String("Duplicat"))
        Tipos->SetActivePage(2);
    else
        Tipos->SetActivePage(0);
}

// Deletes what the items table shows, which the link limits to the current header, so the header
// must already stand on the right row. Going to the first row each time makes the loop independent
// of where Delete leaves the cursor. Both callers open a transaction first, so a failure halfway
// does not leave part of the rows.
void TCad_NotasConfig::apagaLinhas() {
    while (!wwtbl_notaitem->IsEmpty()) {
        wwtbl_notaitem->First();
        wwtbl_notaitem->Delete();
    }
}

// Posts only a row that is open, so callers need not know whether anything was changed. A refusal
// by the database comes out as an exception for them to show.
void TCad_NotasConfig::postaSePreciso(bde::Table* t) {
    if (editandoNotasConfig(t)) t->Post();
}

// Replaces the rows of the current layout with the standard ones of its kind. The header is stored
// on the way, so a later "&Cancela" no longer takes it back. Rows already there are replaced only
// after a Yes, and what was adjusted in them is lost.
void TCad_NotasConfig::GeraCamposClick() {
    try {
        // The header is recorded first, so that its rows hang under it.
        postaSePreciso(wwtbl_notacapa);
        postaSePreciso(wwtbl_notaitem);
        // Without a header there is neither a kind to look up nor a name for the rows to hang
        // under.
        if (wwtbl_notacapa->IsEmpty()) return;
        // Read after the post, so a document choice just changed on the page is the one used.
        const std::vector<LinhaPadrao> linhas =
            LinhasPadrao(wwtbl_notacapa->FieldByName(QStringLiteral("TIPO_CONF")).AsString(),
                         wwtbl_notacapa->FieldByName(QStringLiteral("BNOTA_DOC")).AsString());
        // With no standard rows for this kind the old ones stay; going on would only empty the
        // layout.
        if (linhas.empty()) return;
        if (!wwtbl_notaitem->IsEmpty() &&
            vcl::MessageDlg(QStringLiteral("Já existe configuraçoes gravadas. Inicializar Configurações ?"),
                            vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes)
            return;
        // The old rows go and the new ones come in together, or not at all.
        bde::Transaction transacao(*wwtbl_notaitem->database());
        // Keeps the grids from following each deletion and insertion. It has to be undone on both
        // ways out, which is why the inner try exists.
        wwtbl_notaitem->DisableControls();
        try {
            apagaLinhas();
            for (const LinhaPadrao& l : linhas) {
                // NOME_NOTA is not among the fields filled below: the new row gets it from the
                // link to the current header.
                wwtbl_notaitem->Append();
                const auto campo = [this](const char* nome) -> bde::Field& {
                    return wwtbl_notaitem->FieldByName(QLatin1String(nome));
                };
                // The texts of LinhaPadrao are UTF-8 bytes and are converted as such, so that
                // accents reach the table intact.
                campo("CHAVE").SetAsString(QString::fromUtf8(l.chave));
                campo("DESCRICAO").SetAsString(QString::fromUtf8(l.descricao));
                campo("TABELA").SetAsString(QString::fromUtf8(l.tabela));
                campo("CAMPO").SetAsString(QString::fromUtf8(l.campo));
                campo("TPCAMPO").SetAsString(QString::fromUtf8(l.tpcampo));
                campo("LINHA").SetAsFloat(l.linha);
                campo("COLUNA").SetAsFloat(l.coluna);
                // From here on the values are the same for every generated row: no description
                // size, MS Sans Serif in size 8, and printing on. The user then adjusts them in
                // the grid.
                campo("TAMANHO").SetAsFloat(0);
                campo("FONTE").SetAsString(QStringLiteral("MS Sans Serif"));
                campo("TMFONTE").SetAsFloat(8);
                campo("IMPRIMIR").SetAsString(QStringLiteral("Sim"));
                wwtbl_notaitem->Post();
            }
            // The new set counts from here; an exception before this line leaves the transaction
            // uncommitted.
            transacao.commit();
        } catch (...) {
            // Any exception passes through here, not just the database's, so that the half-filled
            // row is dropped and the controls are released. It is then thrown on, and the outer
            // handler shows it if it is an EDatabaseError.
            if (editandoNotasConfig(wwtbl_notaitem)) wwtbl_notaitem->Cancel();
            wwtbl_notaitem->EnableControls();
            wwtbl_notaitem->Refresh();
            throw;
        }
        wwtbl_notaitem->EnableControls();
        // The cursor stands on the last row appended; the grid is to open at the top.
        wwtbl_notaitem->First();
    } catch (const bde::EDatabaseError& e) {
        erroNotasConfig(e);
    }
}

// The common end of recording, cancelling and deleting. The page is turned first because a button
// on a hidden page cannot show the focus.
void TCad_NotasConfig::voltaAoAcesso() {
    Caderno->SetActivePage(0);
    modoInclusao(false);
    Bbtn_incluir->setFocus();
}

// The header is posted first because the item rows hang under it. If the header goes in and the
// item is refused, the header stays stored and only the item is still pending.
void TCad_NotasConfig::Bbtn_gravaClick() {
    try {
        postaSePreciso(wwtbl_notacapa);
        postaSePreciso(wwtbl_notaitem);
    } catch (const bde::EDatabaseError& e) {
        // The layout stays on this page to be changed or cancelled.
        erroNotasConfig(e);
        // Leaving here skips voltaAoAcesso, which would close the page over the values still to be
        // corrected.
        return;
    }
    voltaAoAcesso();
}

// Drops only what is still pending, the item before its header. A layout already posted by "Ge&ra
// Campos" stays in the table with its rows and has to be deleted with "&Exclui".
void TCad_NotasConfig::Bbtn_cancelaClick() {
    if (editandoNotasConfig(wwtbl_notaitem)) wwtbl_notaitem->Cancel();
    if (editandoNotasConfig(wwtbl_notacapa)) wwtbl_notacapa->Cancel();
    voltaAoAcesso();
}

// Asks first, then removes the current layout. A change pending in the items is dropped because
// those rows are going anyway.
void TCad_NotasConfig::Bbtn_excluiClick() {
    if (vcl::MessageDlg(QStringLiteral("Confirma exclusão desta configuração ?"), vcl::mtWarning,
                        vcl::mbYesNo) == vcl::mrYes) {
        try {
            if (editandoNotasConfig(wwtbl_notaitem)) wwtbl_notaitem->Cancel();
            // A header never posted has no stored rows, so cancelling the insertion is the whole
            // deletion.
            if (wwtbl_notacapa->State() == bde::DataSetState::Insert) {
                wwtbl_notacapa->Cancel();
            } else if (!wwtbl_notacapa->IsEmpty()) {
                // The layout goes with all its rows, or stays whole.
                bde::Transaction transacao(*wwtbl_notacapa->database());
                // A change pending in the header is settled before its rows go, so that the link
                // stays on this layout while apagaLinhas works.
                wwtbl_notacapa->CheckBrowseMode();
                apagaLinhas();
                // The header goes last: once it is deleted the link moves to another layout, and
                // apagaLinhas would then empty that one.
                wwtbl_notacapa->Delete();
                transacao.commit();
            }
        } catch (const bde::EDatabaseError& e) {
            // The transaction object has already been destroyed when this handler runs, so both
            // tables are read again as they stand after the failed deletion, the header first
            // because the items follow it.
            wwtbl_notacapa->Refresh();
            wwtbl_notaitem->Refresh();
            erroNotasConfig(e);
        }
    }
    // Reached after a No and after a failure as well, so every answer ends on the list.
    voltaAoAcesso();
}

// Brings in rows changed elsewhere, but only while the list shows, so that nothing moves under
// someone working on a layout. A table with an open row is skipped, since refreshing it would
// disturb the row being typed.
void TCad_NotasConfig::Timer1Timer() {
    if (Caderno->ActivePageIndex() != 0) return;
    try {
        if (!editandoNotasConfig(wwtbl_notaitem)) wwtbl_notaitem->Refresh();
        if (!editandoNotasConfig(wwtbl_notacapa)) wwtbl_notacapa->Refresh();
    } catch (const bde::EDatabaseError&) {
        // The next tick tries again; a message every 15 seconds would stop the user.
    }
}

} // namespace notas
