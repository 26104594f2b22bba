/*
 * Sets up the sellers' register: a filled-in description tells the base form which table, list
 * columns and edit fields to use, and the constructor adds a third page with the seller's targets
 * per product group. The targets grid is built without data; AjustaCampos later links it to the
 * shared table wwtbl_metas of core::T_Inicial and opens that table if needed. Bbtn_carregarClick
 * then fills the table from the product groups. AbaSuperiorClick keeps the targets page closed
 * while a record is being edited, so targets are worked on with the seller already recorded or
 * cancelled.
 */
#include "Auto0043.h"

#include "Pessoas.h"
#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/PageControl.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// Columns and fields are each joined from three lists, with the shared address block in the
// middle. A change to ColunasDeEndereco or CamposDeEndereco therefore reaches this register too,
// while the literal lists before and after it belong to sellers alone.
DescricaoCadastro descricaoAuto0043() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_Vend");
    d.titulo = QStringLiteral("Cadastro de Vendedores");
    d.tabela = QStringLiteral("wwTbl_vendedor");
    d.sequencia = QStringLiteral("VEN");
    d.colunas = Junta<vcl::GridColumn>(
        {{{"CODIGO", QStringLiteral("Código"), 6}, {"NOME", QStringLiteral("Nome"), 30}},
         ColunasDeEndereco(30),
         {{"CPF", QStringLiteral("CPF"), 14},
          {"CGC", QStringLiteral("CGC"), 18},
          {"FONE", QStringLiteral("Fone"), 30},
          {"FAX", QStringLiteral("Fax"), 30},
          {"COMISSAO", QStringLiteral("Comissão"), 10}}});
    d.campos = Junta<CampoCadastro>(
        {{{QStringLiteral("Nome"), "NOME", TipoCampo::Texto, 30}},
         CamposDeEndereco(30, QStringLiteral("CEP")),
         {{QStringLiteral("Fone"), "FONE", TipoCampo::Texto, 20},
          {QStringLiteral("Fax"), "FAX", TipoCampo::Texto, 20, {}, 1, true},
          {QStringLiteral("CPF"), "CPF", TipoCampo::Texto, 15},
          {QStringLiteral("CGC"), "CGC", TipoCampo::Texto, 19, {}, 1, true},
          {QStringLiteral("Comissão Vista"),
           "COMISSAO",
           TipoCampo::Texto,
           8,
           {},
           1,
           false,
           QStringLiteral("( % )")},
          {QStringLiteral("Prazo"), "COMISSAO1", TipoCampo::Texto, 8, {}, 1, true, QStringLiteral("( % )")},
          {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6}}});
    d.perguntaExclusao = QStringLiteral("Confirma exclusão do Vendedor ?");
    d.ajuda = 21;
    d.dicaIncluir = QStringLiteral("Inclui Novo Vendedor");
    d.dicaExclui = QStringLiteral("Exclui Vendedor");
    d.saidas = {{"COMISSAO1", ""}};
    d.incluirMudaBotoes = false;
    d.novoMudaBotoes = true;
    d.setas = true;
    return d;
}

} // namespace

TCad_Vend::TCad_Vend(QWidget* owner) : TCadastro(owner, descricaoAuto0043()) {
    ConfereDocumentos(*this, false);
    OnExit(Controle(QStringLiteral("CPF")), [this] { CPFExit(); });
    for (const char* campo : {"COMISSAO", "COMISSAO1"})
        SetDecimalComma(Controle(QLatin1String(campo)), true);

    // AbaSuperiorClick knows this page by index 2, so it has to stay the third one: a page added
    // before it would shift the index and break that test.
    QWidget* pagina = NovaPagina(QStringLiteral("Metas"));
    DBText_nome = new vcl::TDBText(pagina);
    DBText_nome->setObjectName(QStringLiteral("DBText_nome"));
    DBText_nome->setAlignment(Qt::AlignCenter);
    DBText_nome->SetDataSource(wwsrc);
    DBText_nome->SetDataField(QStringLiteral("NOME"));
    QFont negrito = DBText_nome->font();
    negrito.setBold(true);
    DBText_nome->setFont(negrito);
    // Created without a data set; AjustaCampos supplies it. That call must therefore come after
    // this constructor, since the pointer is null until here.
    wwsrc_metas = new bde::DataSource(this);
    wwDBGrid_metas = new vcl::TwwDBGrid(pagina);
    wwDBGrid_metas->setObjectName(QStringLiteral("wwDBGrid_metas"));
    wwDBGrid_metas->SetColumns({{"GRUPO", QStringLiteral("Grupo"), 6},
                                {"NOME_GRUPO", QStringLiteral("Descrição do Grupo"), 26},
                                {"META", QStringLiteral("Meta R$"), 10, QStringLiteral("###,##0.00")}});
    wwDBGrid_metas->SetDataSource(wwsrc_metas);
    // A double click on a target does the same as one on the main list.
    wwDBGrid_metas->OnDblClick = [this] { wwDBGrid1DblClick(); };
    Bbtn_carregar = new QPushButton(QStringLiteral("Carregar Grupos"), pagina);
    Bbtn_carregar->setObjectName(QStringLiteral("Bbtn_carregar"));
    // In a Qt dialog an auto-default button can be pressed by Enter typed elsewhere. Switching
    // that off keeps rows from being loaded by accident.
    Bbtn_carregar->setAutoDefault(false);
    connect(Bbtn_carregar, &QPushButton::clicked, this, [this] { Bbtn_carregarClick(); });
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(DBText_nome);
    v->addWidget(wwDBGrid_metas, 1);
    v->addWidget(Bbtn_carregar, 0, Qt::AlignRight);
}

// Besides the masks and formats, this links the targets grid to its table. The format always shows
// two decimals, so a rate of 7.5 appears with 50 after the separator, and COMISSAO is limited to
// the range 0 to 100, as it is a percentage.
void TCad_Vend::AjustaCampos(bde::Table& t) {
    MascarasDePessoa(t);
    for (const char* campo : {"COMISSAO", "COMISSAO1"})
        t.FieldByName(QLatin1String(campo)).DisplayFormat = QStringLiteral("##0.00");
    bde::Field& vista = t.FieldByName(QStringLiteral("COMISSAO"));
    vista.MinValue = 0.0;
    vista.MaxValue = 100.0;
    wwsrc_metas->SetDataSet(core::T_Inicial->wwtbl_metas);
    // The table belongs to T_Inicial and may already be open through another user of it, hence the
    // test first.
    if (!core::T_Inicial->wwtbl_metas->Active()) core::T_Inicial->wwtbl_metas->Open();
}

// Acts when ConfereCPF returns true and also sets valido; in other cases focus and CGC stay as
// they were. The focus moves to COMISSAO before CGC is disabled, because Qt pushes the focus on by
// itself when the widget holding it is disabled.
void TCad_Vend::CPFExit() {
    bool valido = false;
    if (ConfereCPF(QStringLiteral("CPF"), &valido) && valido) {
        Controle(QStringLiteral("COMISSAO"))->setFocus();
        // Stays so until the screen is closed.
        Controle(QStringLiteral("CGC"))->setEnabled(false);
    }
}

// The targets page is handled entirely here and the base method is not called for it. If a record
// is still being edited, the user is told to record or cancel, then put back on the maintenance
// page in its main field; otherwise the targets page simply stays shown.
void TCad_Vend::AbaSuperiorClick() {
    if (AbaSuperior->ActivePageIndex() == 2) {
        if (Editando()) {
            Aviso(QStringLiteral("É necessário Gravar ou Cancelar a operação."));
            VaiPara(1);
            if (QWidget* w = CampoPrincipal()) w->setFocus();
        }
        return;
    }
    TCadastro::AbaSuperiorClick();
}

// Walks the product groups and appends a target row where Locate finds none. With groups 01, 02
// and 03 and a row for 02 already there, it adds 01 and 03; a second press adds nothing. Each row
// is posted by itself, so if an error stops the loop the earlier rows remain and a later run skips
// them. META is not assigned here.
void TCad_Vend::Bbtn_carregarClick() {
    bde::Table* grupos = core::T_Inicial->wwTbl_grpprods;
    bde::Table* metas = core::T_Inicial->wwtbl_metas;
    try {
        const QString vendedor = Tabela()->FieldByName(QStringLiteral("CODIGO")).AsString();
        // The cursor of the shared group table may stand anywhere, so the walk starts from the
        // top; it ends with that cursor at the end of the table.
        grupos->First();
        while (!grupos->Eof()) {
            const QString grupo = grupos->FieldByName(QStringLiteral("CODIGO")).AsString();
            if (!metas->Locate(QStringLiteral("GRUPO"), {grupo})) {
                metas->Append();
                metas->FieldByName(QStringLiteral("VENDEDOR")).SetAsString(vendedor);
                metas->FieldByName(QStringLiteral("GRUPO")).SetAsString(grupo);
                // The description is copied into the target row, so the grid needs no lookup. Rows
                // that already exist are skipped, and a group renamed later keeps its old text in
                // them.
                metas->FieldByName(QStringLiteral("NOME_GRUPO"))
                    .SetAsString(grupos->FieldByName(QStringLiteral("DESCRICAO")).AsString());
                metas->Post();
            }
            grupos->Next();
        }
        metas->First();
        wwDBGrid_metas->setFocus();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

} // namespace masterdata
