/*
 * Records one carrier under the fixed code 999999, replacing the one recorded there before.
 * FormShow appends a pending row that the edits fill through src_trans; grava then deletes the old
 * row with a second cursor and posts the new one in the same transaction. Both the button and the
 * close box end in grava, and m_gravado keeps a carrier from being recorded twice. The carriers
 * table shared through T_Inicial is refreshed afterwards so that the new row is seen there.
 */
#include "CadTrans.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

namespace {

const QString kOcasional = QStringLiteral("999999");

// Both cursors read the same table, but each has its own position and state: one can search and
// delete while the other holds a pending row.
bde::Table* cursorDeTransportes(QObject* dono, const char* nome) {
    auto* t = new bde::Table(dono);
    t->setObjectName(QLatin1String(nome));
    t->SetDatabaseName(QStringLiteral("KALMIRO"));
    t->SetTableName(QStringLiteral("ACADTRAN.DB"));
    return t;
}

} // namespace

TCadastraTrans::TCadastraTrans(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TCadastraTrans"));
    SetCaption(QStringLiteral("Cadastro de Transportadores"));
    SetPosition(vcl::poScreenCenter);
    SetBorderIcons(vcl::biSystemMenu);
    SetArrowsMove(true);

    tbl_trans = cursorDeTransportes(this, "tbl_trans");
    tbl_ocasional = cursorDeTransportes(this, "tbl_ocasional");
    src_trans = new bde::DataSource(tbl_trans, this);

    auto* grupo = new QGroupBox(QStringLiteral("Cadastro de Transportador"), this);
    auto* grade = new QGridLayout(grupo);
    const std::tuple<const char*, QString, int> campos[] = {
        {"NOME", QStringLiteral("Nome"), 40},
        {"ENDERECO", QStringLiteral("Endereço"), 40},
        {"BAIRRO", QStringLiteral("Bairro"), 30},
        {"CIDADE", QStringLiteral("Cidade"), 35},
        {"UF", QStringLiteral("UF"), 2},
        {"CEP", QStringLiteral("CEP"), 9},
        {"FONE", QStringLiteral("Fone"), 30},
        {"FAX", QStringLiteral("Fax"), 30},
        {"CPF", QStringLiteral("CPF"), 14},
        {"CGC", QStringLiteral("CGC"), 18},
        {"INSCRICAO", QStringLiteral("Inscr.Estadual"), 15},
        {"CODIGO", QStringLiteral("Código"), 6},
        {"PLACA", QStringLiteral("Placas"), 8},
    };
    QWidget* anterior = nullptr;
    int linha = 0;
    for (const auto& [campo, rotulo, largura] : campos) {
        auto* e = new vcl::TDBEdit(grupo);
        e->setObjectName(QStringLiteral("DBEdit_") + QLatin1String(campo));
        e->SetDataSource(src_trans);
        e->SetDataField(QLatin1String(campo));
        e->SetMaxLength(largura);
        // The box is drawn for at least 4 characters, while the text limit stays as listed: UF
        // gets the width of 4 and accepts 2.
        e->setFixedWidth(e->fontMetrics().averageCharWidth() * qMax(largura, 4) + 14);
        if (QLatin1String(campo) == QLatin1String("UF")) e->SetCharCase(vcl::ecUpperCase);
        // FormShow fills in the code, so the user sees it but can't change it.
        if (QLatin1String(campo) == QLatin1String("CODIGO")) e->setEnabled(false);
        auto* l = new QLabel(rotulo, grupo);
        l->setBuddy(e);
        grade->addWidget(l, linha, 0, Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(e, linha, 1, Qt::AlignLeft);
        ++linha;
        if (anterior) setTabOrder(anterior, e);
        anterior = e;
    }
    Bbtn_cadastrar = new QPushButton(QStringLiteral("&Cadastrar"), this);
    Bbtn_cadastrar->setObjectName(QStringLiteral("Bbtn_cadastrar"));
    Bbtn_cadastrar->setAutoDefault(false);
    setTabOrder(anterior, Bbtn_cadastrar);
    connect(Bbtn_cadastrar, &QPushButton::clicked, this, [this] { Bbtn_cadastrarClick(); });
    // Edit searches by object name, so this has to come after the loop that creates the boxes.
    OnExit(Edit(QStringLiteral("PLACA")), [this] { Bbtn_cadastrar->setFocus(); });

    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addWidget(Bbtn_cadastrar, 0, Qt::AlignHCenter);
}

vcl::TDBEdit* TCadastraTrans::Edit(const QString& campo) const {
    return findChild<vcl::TDBEdit*>(QStringLiteral("DBEdit_") + campo);
}

void TCadastraTrans::FormShow() {
    // The nota screens find the occasional carrier by its code on the shared carriers.
    core::T_Inicial->wwTbl_trans->SetIndexName(QString());
    // Cleared at each show, or a dialog shown again would take its new row for one already
    // recorded.
    m_gravado = false;
    try {
        if (!tbl_trans->Active()) tbl_trans->Open();
        // The previous occasional carrier stays until this one is recorded, so a pending row of another
        // workstation is never taken away.
        tbl_trans->Append();
        tbl_trans->FieldByName(QStringLiteral("CODIGO")).SetAsString(kOcasional);
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    Edit(QStringLiteral("NOME"))->setFocus();
}

bool TCadastraTrans::grava() {
    try {
        // The delete and the Post share one transaction, and the commit is reached only when both
        // succeed. An error goes to the catch, which reports it and returns false, so
        // Bbtn_cadastrarClick leaves the dialog open.
        bde::Transaction tx(*tbl_trans->database());
        if (!tbl_ocasional->Active()) tbl_ocasional->Open();
        // The cursor stays open between calls; the refresh brings in an occasional carrier
        // recorded since then.
        tbl_ocasional->Refresh();
        // The old row goes before the Post, otherwise two rows would hold the code 999999 at once.
        if (tbl_ocasional->FindKey({kOcasional})) tbl_ocasional->Delete();
        // Post needs a row in Edit or Insert; after a normal FormShow it is already in Insert.
        if (tbl_trans->State() != bde::DataSetState::Edit && tbl_trans->State() != bde::DataSetState::Insert)
            tbl_trans->Edit();
        tbl_trans->Post();
        tx.commit();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    }
    m_gravado = true;
    if (core::T_Inicial->wwTbl_trans->Active()) core::T_Inicial->wwTbl_trans->Refresh();
    return true;
}

void TCadastraTrans::Bbtn_cadastrarClick() {
    if (grava()) Close();
}

// Closing after a successful "&Cadastrar" comes through here too; m_gravado is true by then and
// nothing is recorded again.
void TCadastraTrans::FormClose(vcl::TCloseAction&) {
    // Closed by its close box, the carrier typed is recorded as "&Cadastrar" would.
    if (!m_gravado && tbl_trans->State() == bde::DataSetState::Insert) grava();
}

} // namespace masterdata
