/*
 * Turns the choices made on the price-table screen into a band report of one table's items. Gera
 * refuses a blank table, Criterios copies the edits into a CriteriosTabela, and DefinicaoTblPrecos
 * makes of it the query, its parameters, the columns and the breaks that TRel_TblPrecos runs. The
 * register of price tables is shared through core::T_Inicial: FormShow takes a use of it,
 * FormClose or the destructor gives it back, and m_usando keeps the two paired. A typed table code
 * is completed and looked up when its edit is left, while a picked one is copied from the
 * register's current row.
 */
#include "Auts0834.h"

#include "Auts0334.h"

#include "core/Auto0000.h"
#include "core/Validac.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace reports {

namespace {

// The break fields come before the order field, so that the rows of one group or supplier stay
// together and each band opens once for them. Break 2 with order 1 gives
// "grupo_prod,forne_prod,nome_prod". An unknown break sorts by group, and an order other than 1
// sorts by code.
QString ordemTabela(int quebra, int ordem) {
    const QString fim = ordem == 1 ? QStringLiteral("nome_prod") : QStringLiteral("cod_produto");
    switch (quebra) {
    case 1:
        return QStringLiteral("forne_prod,") + fim;
    case 2:
        return QStringLiteral("grupo_prod,forne_prod,") + fim;
    default:
        return QStringLiteral("grupo_prod,") + fim;
    }
}

} // namespace

DefinicaoRelatorio DefinicaoTblPrecos(const CriteriosTabela& c) {
    DefinicaoRelatorio d;
    d.titulo = QStringLiteral("Tabela de Preços");
    d.tituloBanda = c.tabela + QStringLiteral(" - ") + c.nomeTabela;
    d.periodo = false;
    d.filtroMoeda = false;
    d.totalGeral = false;
    // The names after the colons must match those in d.parametros. Both ranges include their ends,
    // so the same code in both edits selects that one group or supplier.
    d.sql = QStringLiteral("SELECT * FROM PRECOTBL WHERE codigo=:tabela AND grupo_prod>=:grupoI AND "
                           "grupo_prod<=:grupoF AND forne_prod>=:fornI AND forne_prod<=:fornF AND Obs=\"\" "
                           "ORDER BY ") +
            ordemTabela(c.quebra, c.ordem);
    // Values are cut to the width of the codes, two characters for the table and six for groups
    // and suppliers.
    d.parametros = {{QStringLiteral("tabela"), c.tabela.left(2)},
                    {QStringLiteral("grupoI"), c.grupoI.left(6)},
                    {QStringLiteral("grupoF"), c.grupoF.left(6)},
                    {QStringLiteral("fornI"), c.fornI.left(6)},
                    {QStringLiteral("fornF"), c.fornF.left(6)}};
    // The printed ranges are cut like the bound ones, so the page shows the limits the query
    // really used.
    d.selecao = {{QStringLiteral("Grupo"), c.grupoI.left(6) + QStringLiteral(" a ") + c.grupoF.left(6)},
                 {QStringLiteral("Fornecedor"), c.fornI.left(6) + QStringLiteral(" a ") + c.fornF.left(6)},
                 {QStringLiteral("Ordem"), c.textoOrdem}};
    // Reference and unit name no field of the query: their text is found in ACADPROD.DB through
    // the row's COD_PRODUTO.
    ColunaRelatorio referencia = Coluna(QStringLiteral("Referência"), {}, {}, 0, 100, 35);
    referencia.texto = TextoPorCodigo(QStringLiteral("COD_PRODUTO"), QStringLiteral("ACADPROD.DB"),
                                      QStringLiteral("REFERENCIA"));
    ColunaRelatorio unidade = Coluna(QStringLiteral("Unid."), {}, {}, 0, 137, 12);
    unidade.texto = TextoPorCodigo(QStringLiteral("COD_PRODUTO"), QStringLiteral("ACADPROD.DB"),
                                   QStringLiteral("UNIDADE"));
    // The last two numbers are the start and the width, and each column must end before the next
    // one starts: 25 + 74 = 99 before 100, 137 + 12 = 149 before 150. The last ends at 150 + 40 =
    // 190.
    d.colunas = {
        Coluna(QStringLiteral("Codigo"), QStringLiteral("COD_PRODUTO"), {}, 0, 0, 24),
        Coluna(QStringLiteral("Produto"), QStringLiteral("NOME_PROD"), {}, 0, 25, 74),
        referencia,
        unidade,
        Coluna(QStringLiteral("Valor"), QStringLiteral("VALOR_UNI"), QStringLiteral("##,###,##0.000"), 0, 150,
               40),
    };
    // The bands must get the same c.quebra as ordemTabela; bands on a field the rows are not
    // sorted by would open again and again for the same code.
    QuebrasProduto(d, c.quebra, c.novaPagina, QStringLiteral("GRUPO_PROD"), QStringLiteral("FORNE_PROD"));
    return d;
}

TSelR_TblPrecos::TSelR_TblPrecos(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Tabelas de Preços"), EstiloFaixa::Cadastro) {
    setObjectName(QStringLiteral("TSelR_TblPrecos"));
    SetPeriodo(false);
    SetFaixa(QString());
    SetTiposRelatorio({});
    // Gera goes straight to the band report without reading RadioGroup2, so the choice of output
    // has no use on this screen.
    RadioGroup2->hide();
    QVBoxLayout* layout = Layout();
    int pos = 0;
    Edit_tblI = EditCodigo("Edit_tblI", QString());
    Edit_tblI->setMaxLength(2);
    Edit_tblI->setFixedWidth(40);
    Edit_tblI->setToolTip(QStringLiteral("Codigo Inicial para Seleção"));
    wwDBLCDlg_Tbl = new vcl::TwwDBLookupComboDlg(this);
    wwDBLCDlg_Tbl->setObjectName(QStringLiteral("wwDBLCDlg_Tbl"));
    wwDBLCDlg_Tbl->SetCaption(QStringLiteral("Tabelas de Preços"));
    wwDBLCDlg_Tbl->SetLookupField(QStringLiteral("CODIGO"));
    wwDBLCDlg_Tbl->setFixedWidth(120);
    DBText_TblI = new QLabel(this);
    DBText_TblI->setObjectName(QStringLiteral("DBText_TblI"));
    // Hidden until a table has been found or picked. Criterios reads the table's name from this
    // label, so whoever sets Edit_tblI must set the label too.
    DBText_TblI->hide();
    InsereLinha(pos, {new QLabel(QStringLiteral("Tabela"), this), Edit_tblI, wwDBLCDlg_Tbl, DBText_TblI});
    Edit_grupoI = EditCodigo("Edit_grupoI", QStringLiteral("000001"));
    Edit_GrupoF = EditCodigo("Edit_GrupoF", QStringLiteral("999999"));
    Edit_FornI = EditCodigo("Edit_FornI", QStringLiteral("000001"));
    Edit_FornF = EditCodigo("Edit_FornF", QStringLiteral("999999"));
    InsereLinha(pos, {new QLabel(QStringLiteral("Grupo"), this), Edit_grupoI,
                      new QLabel(QStringLiteral("a"), this), Edit_GrupoF});
    InsereLinha(pos, {new QLabel(QStringLiteral("Fornecedor"), this), Edit_FornI,
                      new QLabel(QStringLiteral("a"), this), Edit_FornF});
    // ComboBox1 was placed by the base; it leaves that place so that it can share a row with the
    // break below.
    layout->removeWidget(ComboBox1);
    SetOrdens({QStringLiteral("Código"), QStringLiteral("Nome")});
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The positions of these items are the break numbers ordemTabela and QuebrasProduto work with,
    // so the order of the texts must not change alone.
    ComboBox2->addItems({QStringLiteral("Por Grupo"), QStringLiteral("Por Fornecedor"),
                         QStringLiteral("Por Grupo e Fornecedor")});
    InsereLinha(pos, {new QLabel(QStringLiteral("Ordem"), this), ComboBox1,
                      new QLabel(QStringLiteral("Quebra"), this), ComboBox2});
    GroupBox2 = new QGroupBox(QStringLiteral(" Quebra por Grupo "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* caixa = new QHBoxLayout(GroupBox2);
    CheckQuebra = new QCheckBox(QStringLiteral("Nova Página"), GroupBox2);
    CheckQuebra->setObjectName(QStringLiteral("CheckQuebra"));
    CheckQuebra->setToolTip(QStringLiteral("Nova Página ao Mudar o Grupo ?"));
    caixa->addWidget(CheckQuebra);
    layout->insertWidget(pos++, GroupBox2);

    for (auto [i, f] : {std::pair{Edit_grupoI, Edit_GrupoF}, std::pair{Edit_FornI, Edit_FornF}}) {
        LigaFaixa(i, f, QStringLiteral("Codigo Final não pode estar em Branco"));
        for (QLineEdit* e : {i, f})
            OnEnter(e, [e] { e->selectAll(); });
    }
    OnExit(Edit_tblI, [this] { saiTabela(); });
    // "Por Grupo e Fornecedor" keeps the group title, because with both breaks the new page goes
    // with the group.
    OnExit(ComboBox2, [this] {
        GroupBox2->setTitle(ComboBox2->currentIndex() == 1 ? QStringLiteral(" Quebra por Fornecedor ")
                                                           : QStringLiteral(" Quebra por Grupo "));
    });
    // Code and name come from the row the shared table stands on when the lookup closes; a closed
    // or empty table leaves the edit as it was. Focus goes back to the edit, so leaving it runs
    // saiTabela on the picked code as well.
    wwDBLCDlg_Tbl->OnCloseUp = [this](bool) {
        bde::Table* tabelas = core::T_Inicial ? core::T_Inicial->wwtbl_tblpreco : nullptr;
        if (tabelas && tabelas->Active() && !tabelas->IsEmpty()) {
            Edit_tblI->setText(tabelas->FieldByName(QStringLiteral("CODIGO")).AsString());
            DBText_TblI->setText(tabelas->FieldByName(QStringLiteral("NOME")).AsString());
            DBText_TblI->show();
        }
        Edit_tblI->setFocus();
    };
}

// Covers a screen destroyed without FormClose. After a FormClose m_usando is false, so the use is
// not given back twice.
TSelR_TblPrecos::~TSelR_TblPrecos() {
    if (m_usando && core::T_Inicial) core::FechaUso(core::T_Inicial->wwtbl_tblpreco);
}

// A second show without a close in between must not take a second use, as just one would be given
// back; m_usando prevents it.
void TSelR_TblPrecos::FormShow() {
    TSelR_Base::FormShow();
    if (core::T_Inicial && !m_usando) {
        core::AbreUso(core::T_Inicial->wwtbl_tblpreco);
        m_usando = true;
        wwDBLCDlg_Tbl->SetLookupTable(core::T_Inicial->wwtbl_tblpreco);
    }
    Edit_tblI->setFocus();
}

void TSelR_TblPrecos::FormClose(vcl::TCloseAction& action) {
    if (m_usando && core::T_Inicial) core::FechaUso(core::T_Inicial->wwtbl_tblpreco);
    // Cleared so that the next FormShow takes the table again.
    m_usando = false;
    TSelR_Base::FormClose(action);
}

void TSelR_TblPrecos::saiTabela() {
    const QString texto = Edit_tblI->text().trimmed();
    // A blank code may be left behind here, so the user can move around the screen; Gera is what
    // refuses it.
    if (texto.isEmpty()) return;
    if (!core::ValidaInteiro(texto)) {
        Aviso(QStringLiteral("Código Inicial deve ser Numérico"));
        Edit_tblI->setFocus();
        return;
    }
    // "7" becomes "07", the two-digit form in which the register is searched.
    const QString codigo = texto.rightJustified(2, QLatin1Char('0'));
    bde::Table* tabelas = core::T_Inicial ? core::T_Inicial->wwtbl_tblpreco : nullptr;
    if (tabelas && !tabelas->Active()) tabelas->Open();
    const QVariant nome =
        tabelas ? tabelas->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("NOME")) : QVariant();
    // An invalid result means the code was not found, or there was no register to search; both get
    // the same warning and leave the typed text in place.
    if (!nome.isValid()) {
        Aviso(QStringLiteral("Tabela de Preço não Cadastrada !!"));
        Edit_tblI->setFocus();
        return;
    }
    Edit_tblI->setText(codigo);
    DBText_TblI->setText(nome.toString());
    DBText_TblI->show();
}

CriteriosTabela TSelR_TblPrecos::Criterios() const {
    CriteriosTabela c;
    c.tabela = Edit_tblI->text();
    c.nomeTabela = DBText_TblI->text();
    c.grupoI = Edit_grupoI->text();
    c.grupoF = Edit_GrupoF->text();
    c.fornI = Edit_FornI->text();
    c.fornF = Edit_FornF->text();
    // currentIndex is -1 when nothing is selected, which counts here as the first item.
    c.ordem = std::max(0, ComboBox1->currentIndex());
    c.textoOrdem = ComboBox1->currentText();
    c.quebra = std::max(0, ComboBox2->currentIndex());
    c.novaPagina = CheckQuebra->isChecked();
    return c;
}

DefinicaoRelatorio TSelR_TblPrecos::Definicao(int, int) const {
    return DefinicaoTblPrecos(Criterios());
}

void TSelR_TblPrecos::Gera() {
    if (Edit_tblI->text().trimmed().isEmpty()) {
        Aviso(QStringLiteral("Tabela não pode estar em branco"));
        Edit_tblI->setFocus();
        return;
    }
    // The definition is built from the criteria at this moment, and the report object is gone when
    // Gera returns.
    TRel_TblPrecos rel(this, Criterios());
    rel.Executa();
}

} // namespace reports
