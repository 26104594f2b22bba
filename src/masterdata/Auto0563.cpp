/*
 * Keeps the payment forms together with their terms in days, held in a second table linked to the
 * form by its code. The base class runs the form record, and the overrides here keep the terms in
 * step with it on opening, closing, saving, cancelling, deleting and refreshing. A pending term
 * without days is dropped before a page change, a save or a cancel, so the check in BeforePost
 * does not stop the user there. Deleting a form takes its terms along in one transaction.
 */
#include "Auto0563.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/PageControl.h"

#include <QGridLayout>
#include <QLabel>

namespace masterdata {

namespace {

DescricaoCadastro descricaoAuto0563() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("Tcad_fpagto");
    d.titulo = QStringLiteral("Cadastro de Formas de Pagamento");
    d.tabela = QStringLiteral("wwtbl_Fpagto");
    d.sequencia = QStringLiteral("FPG");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6},
                 {"NOME", QStringLiteral("Nome"), 39},
                 {"INDICE_R", QStringLiteral("Índice Reajuste"), 10}};
    d.campos = {
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
        {QStringLiteral("Nome"), "NOME", TipoCampo::Texto, 30},
        {QStringLiteral("Perc.Acréscimo"), "INDICE_R", TipoCampo::Texto, 8},
        {QStringLiteral("Índice de Reajuste"), "INDICE_M", TipoCampo::Texto, 10},
        {QStringLiteral("A&rredondar Valor"), "ARRED_SN", TipoCampo::Marca},
        {QStringLiteral("Centavos"),
         "ARREDOND",
         TipoCampo::Radio,
         0,
         {QStringLiteral("&Primeira Parcela"), QStringLiteral("&Última Parcela")},
         2},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão da Forma de Pagamento ?");
    d.ajuda = 31;
    d.dicaIncluir = QStringLiteral("Inclui Nova Forma de Pagamento");
    d.dicaExclui = QStringLiteral("Exclui Forma de Pagamento");
    d.dicaOrdem = QStringLiteral("Seleciona a Ordem de Pesquisa");
    d.cancelaParaIncluir = true;
    d.escreveCodigo = true;
    return d;
}

} // namespace

Tcad_fpagto::Tcad_fpagto(QWidget* owner) : TCadastro(owner, descricaoAuto0563()) {
    wwTbl_prazos = new bde::Table(this);
    wwTbl_prazos->setObjectName(QStringLiteral("wwTbl_prazos"));
    wwTbl_prazos->SetDatabaseName(QStringLiteral("KALMIRO"));
    wwTbl_prazos->SetTableName(QStringLiteral("ACADPRZO.DB"));
    // FPAGTO in the terms is matched against CODIGO of the current form, so the grid shows that
    // form's terms alone and the delete loop in ExcluiRegistro stays inside them.
    wwTbl_prazos->SetIndexFieldNames(QStringLiteral("FPAGTO"));
    wwTbl_prazos->SetMasterSource(wwsrc);
    wwTbl_prazos->SetMasterFields(QStringLiteral("CODIGO"));
    // Throwing here refuses the post. Only a null is refused: a term of 0 days passes.
    wwTbl_prazos->BeforePost = [](bde::Table& t) {
        if (t.FieldByName(QStringLiteral("DIAS")).IsNull())
            throw bde::EDatabaseError(QStringLiteral("Informe os Dias do Prazo (Esc desiste do prazo)."));
    };
    wwTbl_prazos->AfterPost = [](bde::Table& t) {
        core::T_Inicial->TblCommit(&t);
        t.Refresh();
    };
    wwsrc_prazos = new bde::DataSource(wwTbl_prazos, this);

    wwDBGrid_prazos = new vcl::TwwDBGrid(Panel_dados);
    wwDBGrid_prazos->setObjectName(QStringLiteral("wwDBGrid_prazos"));
    wwDBGrid_prazos->setToolTip(QStringLiteral("Ctrl+Del para Excluir Prazo"));
    wwDBGrid_prazos->SetColumns({{"DIAS", QStringLiteral("Dias"), 6}});
    wwDBGrid_prazos->SetDataSource(wwsrc_prazos);
    wwDBGrid_prazos->setFixedWidth(160);
    auto* rotulo = new QLabel(QStringLiteral("Prazos"), Panel_dados);
    rotulo->setBuddy(wwDBGrid_prazos);
    m_dados->addWidget(rotulo, 0, 2, Qt::AlignTop);
    // The grid fills the rows under its label: with 6 rows in the layout it starts at row 1 and
    // spans 5.
    m_dados->addWidget(wwDBGrid_prazos, 1, 2, m_dados->rowCount() - 1, 1);
    setTabOrder(Controle(QStringLiteral("ARREDOND")), wwDBGrid_prazos);

    OnExit(Controle(QStringLiteral("INDICE_R")), [this] { INDICE_RExit(); });
}

// INDICE_R is held between 0 and 100 and shown with two decimals; INDICE_M has four, so 1.05 reads
// 1.0500.
void Tcad_fpagto::AjustaCampos(bde::Table& t) {
    bde::Field& r = t.FieldByName(QStringLiteral("INDICE_R"));
    r.DisplayFormat = QStringLiteral("##0.00");
    r.MinValue = 0.0;
    r.MaxValue = 100.0;
    t.FieldByName(QStringLiteral("INDICE_M")).DisplayFormat = QStringLiteral("##0.0000");
}

void Tcad_fpagto::FormShow() {
    TCadastro::FormShow();
    // Opened after the base class has shown the screen and closed before it closes, so the detail
    // is active only inside the base class's own cycle.
    wwTbl_prazos->Open();
}

void Tcad_fpagto::FormClose(vcl::TCloseAction& action) {
    wwTbl_prazos->Close();
    TCadastro::FormClose(action);
}

void Tcad_fpagto::AoIncluir(bool numerado) {
    // The default is the first radio caption without its accelerator mark, and is set only on the
    // call that passes numerado as false.
    if (!numerado)
        Tabela()->FieldByName(QStringLiteral("ARREDOND")).SetAsString(QStringLiteral("Primeira Parcela"));
}

void Tcad_fpagto::INDICE_RExit() {
    bde::Table* t = Tabela();
    QWidget* indice = Controle(QStringLiteral("INDICE_M"));
    // With a surcharge of 5, INDICE_M becomes 0 and is disabled, and focus skips to ARRED_SN. With
    // 0, INDICE_M is enabled and takes the focus.
    if (t->FieldByName(QStringLiteral("INDICE_R")).AsFloat() > 0) {
        // Fields can be written only in edit or insert state, so a row merely being browsed goes
        // into edit first.
        if (!Editando()) t->Edit();
        t->FieldByName(QStringLiteral("INDICE_M")).SetAsFloat(0);
        indice->setEnabled(false);
        Controle(QStringLiteral("ARRED_SN"))->setFocus();
    } else {
        indice->setEnabled(true);
        indice->setFocus();
    }
}

// The form and its terms go together or not at all.
void Tcad_fpagto::ExcluiRegistro() {
    bde::Table* t = Tabela();
    // A form still being inserted is not in the table yet, so it is cancelled instead of deleted.
    if (t->State() == bde::DataSetState::Insert) {
        t->Cancel();
        return;
    }
    // Pending changes on both tables are settled before the transaction starts; if one cannot be
    // posted, the error leaves here with nothing deleted.
    t->CheckBrowseMode();
    wwTbl_prazos->CheckBrowseMode();
    bde::Transaction tx(*t->database());
    wwTbl_prazos->DisableControls();
    try {
        wwTbl_prazos->First();
        // Each delete shrinks the linked set, so returning to the first row until none is left
        // reaches all the terms wherever the cursor lands after a delete.
        while (!wwTbl_prazos->IsEmpty()) {
            wwTbl_prazos->Delete();
            wwTbl_prazos->First();
        }
        t->Delete();
        tx.commit();
    } catch (...) {
        // The error path must enable the controls too, or the grid would stay frozen after a
        // failed delete.
        wwTbl_prazos->EnableControls();
        throw;
    }
    wwTbl_prazos->EnableControls();
}

void Tcad_fpagto::descartaPrazoVazio() {
    bde::Table* p = wwTbl_prazos;
    if (!p->Active()) return;
    // A term that already has its days stays pending for the caller to post; only one with null
    // days is cancelled.
    if ((p->State() == bde::DataSetState::Insert || p->State() == bde::DataSetState::Edit) &&
        p->FieldByName(QStringLiteral("DIAS")).IsNull())
        p->Cancel();
}

void Tcad_fpagto::AntesDeTrocarPagina() {
    descartaPrazoVazio();
}

void Tcad_fpagto::Bbtn_gravaClick() {
    descartaPrazoVazio();
    // A term typed last is still pending on its own table when the form itself has nothing to post.
    try {
        // Terms are settled before the form. If one cannot be posted, the message is shown and the
        // form is not saved, leaving the row to be corrected.
        wwTbl_prazos->CheckBrowseMode();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    TCadastro::Bbtn_gravaClick();
}

void Tcad_fpagto::Bbtn_cancelaClick() {
    bde::Table* t = Tabela();
    // State and code are read before the base class cancels, because afterwards the cursor no
    // longer stands on the new row.
    const bool nova = t->State() == bde::DataSetState::Insert;
    const QString codigo = t->FieldByName(QStringLiteral("CODIGO")).AsString();
    descartaPrazoVazio();
    TCadastro::Bbtn_cancelaClick();
    if (!nova || codigo.isEmpty()) return;
    try {
        // Terms are erased only when no form is stored under the code; if one exists, the terms
        // belong to it and stay.
        if (t->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("CODIGO")).isNull())
            apagaPrazosDe(codigo);
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

// Works on a table object of its own, because wwTbl_prazos follows the master, which has left the
// cancelled code by now. The range from codigo to codigo holds just that code's rows, and deleting
// until it is empty clears them.
void Tcad_fpagto::apagaPrazosDe(const QString& codigo) {
    bde::Table prazos;
    prazos.SetDatabaseName(wwTbl_prazos->DatabaseName());
    prazos.SetTableName(wwTbl_prazos->TableName());
    prazos.SetIndexFieldNames(QStringLiteral("FPAGTO"));
    prazos.Open();
    bde::Transaction tx(*prazos.database());
    prazos.SetRange({codigo}, {codigo});
    while (!prazos.IsEmpty())
        prazos.Delete();
    tx.commit();
    if (wwTbl_prazos->Active()) wwTbl_prazos->Refresh();
}

void Tcad_fpagto::Timer1Timer() {
    // Nothing is refreshed away from the first page, so a tick does not disturb a record open on
    // the other one.
    if (AbaSuperior->ActivePageIndex() != 0) return;
    TCadastro::Timer1Timer();
    try {
        if (wwTbl_prazos->Active()) wwTbl_prazos->Refresh();
    } catch (const bde::EDatabaseError&) {
    }
}

} // namespace masterdata
