/*
 * Runs a two-page form over a table that belongs to the main form: a read-only grid for choosing a
 * row and a page for editing its one text. The description given to the constructor supplies the
 * names, columns and questions, so the same code serves several lists. Including a row draws its
 * code, appends it and opens the second page; saving, cancelling and deleting lead back to the
 * grid. Page clicks are checked against the table's state, while page changes made by the code are
 * not.
 */
#include "ListaCurta.h"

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
#include "platform/vcl/PageControl.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

namespace listacurta {

QPushButton* botaoLista(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {}) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    // In a dialog an auto-default button would take the Enter key pressed in an edit.
    b->setAutoDefault(false);
    return b;
}

void avisoLista(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
}

} // namespace listacurta

using namespace listacurta;

// The description is moved into m_d, so the body must read m_d; the parameter no longer holds it.
TListaCurta::TListaCurta(QWidget* owner, DescricaoLista descricao)
    : vcl::TForm(owner), m_d(std::move(descricao)) {
    setObjectName(m_d.classe);
    SetCaption(m_d.titulo);
    if (m_d.modal) {
        SetPosition(vcl::poScreenCenter);
        SetBorderIcons(vcl::biSystemMenu);
    } else {
        SetFormStyle(vcl::fsMDIChild);
        SetBorderStyle(vcl::bsSingle);
    }
    // The source has no table until FormShow, so the controls below can be bound before the table
    // is open.
    wwsrc = new bde::DataSource(this);

    AbaSuperior = new vcl::TPageControl(this);
    AbaSuperior->setObjectName(QStringLiteral("AbaSuperior"));
    QWidget* acesso = AbaSuperior->AddPage(QStringLiteral("&Acesso"));
    Manutencao = AbaSuperior->AddPage(QStringLiteral("&Manutenção"));

    wwDBGrid1 = new vcl::TwwDBGrid(acesso);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetColumns(m_d.colunas);
    wwDBGrid1->SetDataSource(wwsrc);
    Bbtn_incluir = botaoLista(acesso, "Bbtn_incluir", QStringLiteral("&Incluir"), m_d.dicaIncluir);
    auto* va = new QVBoxLayout(acesso);
    va->addWidget(wwDBGrid1, 1);
    auto* ba = new QHBoxLayout;
    ba->addStretch();
    ba->addWidget(Bbtn_incluir);
    va->addLayout(ba);

    DBEdit_codigo = new vcl::TDBEdit(Manutencao);
    DBEdit_codigo->setObjectName(QStringLiteral("DBEdit_codigo"));
    DBEdit_codigo->SetDataSource(wwsrc);
    DBEdit_codigo->SetDataField(QStringLiteral("Codigo"));
    // The code comes from Bbtn_incluirClick and is shown but not typed.
    DBEdit_codigo->setEnabled(false);
    DBEdit_texto = new vcl::TDBEdit(Manutencao);
    DBEdit_texto->setObjectName(QStringLiteral("DBEdit_texto"));
    DBEdit_texto->SetDataSource(wwsrc);
    DBEdit_texto->SetDataField(m_d.campoTexto);
    DBEdit_texto->setFixedWidth(DBEdit_texto->fontMetrics().averageCharWidth() * m_d.larguraTexto + 14);
    navegador = new vcl::TDBNavigator(Manutencao);
    navegador->setObjectName(QStringLiteral("navegador"));
    navegador->SetDataSource(wwsrc);
    Bbtn_grava = botaoLista(Manutencao, "Bbtn_grava", QStringLiteral("&Grava"));
    Bbtn_cancela = botaoLista(Manutencao, "Bbtn_cancela", QStringLiteral("&Cancela"));
    Bbtn_exclui = botaoLista(Manutencao, "Bbtn_exclui", QStringLiteral("&Exclui"), m_d.dicaExclui);
    // Kept in a protected member, so a derived form can add rows of its own.
    m_campos = new QFormLayout;
    auto* campos = m_campos;
    campos->addRow(QStringLiteral("Código"), DBEdit_codigo);
    campos->addRow(m_d.rotuloTexto, DBEdit_texto);
    auto* bm = new QHBoxLayout;
    bm->addWidget(navegador);
    bm->addStretch();
    bm->addWidget(Bbtn_grava);
    bm->addWidget(Bbtn_cancela);
    bm->addWidget(Bbtn_exclui);
    auto* vm = new QVBoxLayout(Manutencao);
    vm->addLayout(campos);
    vm->addStretch();
    vm->addLayout(bm);

    Bbtn_sair = botaoLista(this, "Bbtn_sair", QStringLiteral("&Sair"));
    SetCancelButton(Bbtn_sair);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(AbaSuperior);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(Bbtn_sair);
    tudo->addLayout(baixo);

    connect(Bbtn_incluir, &QPushButton::clicked, this, [this] { Bbtn_incluirClick(); });
    connect(Bbtn_grava, &QPushButton::clicked, this, [this] { Bbtn_gravaClick(); });
    connect(Bbtn_cancela, &QPushButton::clicked, this, [this] { Bbtn_cancelaClick(); });
    connect(Bbtn_exclui, &QPushButton::clicked, this, [this] { Bbtn_excluiClick(); });
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
    AbaSuperior->OnChange = [this] {
        // A change made through vaiPara skips the checks; otherwise sending the user back from a
        // refused page would run this handler again from inside itself.
        if (m_trocando) return;
        bde::Table* t = Tabela();
        const bool pendente =
            t->State() == bde::DataSetState::Edit || t->State() == bde::DataSetState::Insert;
        if (AbaSuperior->ActivePageIndex() == 1) {
            // An empty table has nothing to edit unless a new row is pending, as it is after the
            // first inclusion in an empty list.
            if (t->IsEmpty() && !pendente) {
                avisoLista(QStringLiteral("É necessário que haja registros para Manutenção"));
                vaiPara(0);
                Bbtn_incluir->setFocus();
            } else {
                DBEdit_texto->setFocus();
            }
        } else if (pendente) {
            avisoLista(QStringLiteral("É necessário Gravar ou Cancelar a operação."));
            vaiPara(1);
            DBEdit_texto->setFocus();
        } else {
            Bbtn_incluir->setFocus();
        }
    };
    AbaSuperior->SetActivePage(0);
}

TListaCurta::~TListaCurta() = default;

bde::Table* TListaCurta::Tabela() const {
    // The table is found by name on each call and belongs to the main form; this form must not
    // free it.
    return core::T_Inicial->HostedDataSet(m_d.tabela);
}

void TListaCurta::FormShow() {
    if (!m_d.modal) PlaceTopCentered();
    bde::Table* t = Tabela();
    // The table may be open already, as it is shared with the main form; FormClose detaches from
    // it without closing it.
    if (!t->Active()) t->Open();
    wwsrc->SetDataSet(t);
    Bbtn_incluir->setFocus();
}

void TListaCurta::FormClose(vcl::TCloseAction& action) {
    bde::Table* t = Tabela();
    // A row left pending would stay so in the shared table after the window is gone.
    if (t->State() == bde::DataSetState::Edit || t->State() == bde::DataSetState::Insert) t->Cancel();
    wwsrc->SetDataSet(nullptr);
    action = vcl::caFree;
}

void TListaCurta::vaiPara(int pagina) {
    m_trocando = true;
    AbaSuperior->SetActivePage(pagina);
    m_trocando = false;
}

void TListaCurta::volta() {
    vaiPara(0);
    Bbtn_incluir->setFocus();
}

void TListaCurta::Bbtn_incluirClick() {
    bde::Table* t = Tabela();
    try {
        t->CheckBrowseMode();
        // In code order, so the last row holds the highest code whatever order the rows were added in.
        t->SetIndexFieldNames(QStringLiteral("Codigo"));
        bde::Database& db = *t->database();
        qint64 codigo = 0;
        {
            // Taken under the write lock from a counter of the list: two workstations that include at once
            // get two codes, even before either row is stored. The counter never falls behind the highest
            // code stored.
            bde::Transaction tx(db);
            // Rows stored by other workstations must be read before Last, or the highest code
            // could be out of date.
            t->Refresh();
            t->Last();
            const qint64 ultimo =
                t->IsEmpty() ? 0 : qint64(t->FieldByName(QStringLiteral("Codigo")).AsFloat());
            const QString contador = t->def().name + QStringLiteral(".Codigo");
            // With 12 as the highest stored code, a draw of 12 or less is thrown away and the next
            // is taken, until one is at least 13.
            do
                codigo = db.nextSequence(contador, ultimo + 1);
            while (codigo <= ultimo);
            // The commit ends the lock before the user starts typing. A row cancelled later leaves
            // its number unused.
            tx.commit();
        }
        t->Append();
        t->FieldByName(QStringLiteral("Codigo")).SetAsInteger(codigo);
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    vaiPara(1);
    DBEdit_texto->setFocus();
}

void TListaCurta::Bbtn_gravaClick() {
    bde::Table* t = Tabela();
    // Only a pending row is posted: with nothing to post the screen just returns to the list.
    if (t->State() == bde::DataSetState::Edit || t->State() == bde::DataSetState::Insert) {
        try {
            // When the post fails, the row stays pending and the page stays open, so the text can
            // be corrected or cancelled.
            t->Post();
        } catch (const bde::EDatabaseError& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
            return;
        }
    }
    volta();
}

void TListaCurta::Bbtn_cancelaClick() {
    Tabela()->Cancel();
    volta();
}

// A row not yet posted is cancelled, since the table has nothing to delete for it; a stored row is
// deleted. The list comes back in either case, also after No or an error.
void TListaCurta::Bbtn_excluiClick() {
    if (vcl::MessageDlg(m_d.perguntaExclusao, vcl::mtWarning, vcl::mbYes | vcl::mbNo) == vcl::mrYes) {
        try {
            bde::Table* t = Tabela();
            if (t->State() == bde::DataSetState::Insert)
                t->Cancel();
            else if (!t->IsEmpty())
                t->Delete();
        } catch (const bde::EDatabaseError& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        }
    }
    volta();
}

} // namespace masterdata
