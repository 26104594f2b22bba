/*
 * Edits four text lines of the shared parameters row behind a password. The form opens locked;
 * Altera enables the password field, and leaving that field checks the text against the stored
 * hash and enables the lines. OK posts the row and closes, while closing any other way cancels a
 * pending edit. The data source works on the main form's table, so T_Inicial must exist before the
 * form is shown.
 */
#include "AltRepre.h"

#include "Auto0000.h"
#include "CampoSenha.h"
#include "Senhas.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Settings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

namespace {

const QString kChaveRepresentante = QStringLiteral("Representante/SenhaRepresentante");

} // namespace

// A text such as "a, b" that arrives as the list "a" and "b" becomes "a, b" again with the default
// separator; a value that is not a list is returned through toString unchanged.
QString TextoDaInstalacao(const QString& chave, const QString& separador) {
    const QVariant v = win::Settings::value(chave);
    return v.typeId() == QMetaType::QStringList ? v.toStringList().join(separador) : v.toString();
}

bool DefineSenhaRepresentante(const QString& senha, QString* erro) {
    return win::Settings::setValue(kChaveRepresentante, HashSenha(senha), erro);
}

TAlteraRepres::TAlteraRepres(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("AlteraRepres"));
    SetCaption(QStringLiteral("Alteração dos Dados do Representante"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    // Starts without a dataset; FormShow attaches the table.
    src_parametros = new bde::DataSource(nullptr, this);

    auto* campos = new QFormLayout;
    // Addresses of the members, so the loop can fill them: i = 0 creates DBEdit1, bound to
    // REPRES_1 and labelled "Linha 1".
    vcl::TDBEdit** linhas[] = {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4};
    for (int i = 0; i < 4; ++i) {
        auto* e = new vcl::TDBEdit(this);
        e->setObjectName(QStringLiteral("DBEdit%1").arg(i + 1));
        e->SetDataSource(src_parametros);
        e->SetDataField(QStringLiteral("REPRES_%1").arg(i + 1));
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 52);
        e->setEnabled(false);
        campos->addRow(QStringLiteral("Linha %1").arg(i + 1), e);
        *linhas[i] = e;
    }
    Edit_Senha = new QLineEdit(this);
    Edit_Senha->setObjectName(QStringLiteral("Edit_Senha"));
    Edit_Senha->setToolTip(QStringLiteral("Digite a Senha para Alteração"));
    CampoSenha(Edit_Senha, QLatin1Char('#'));
    Edit_Senha->setMaximumWidth(Edit_Senha->fontMetrics().averageCharWidth() * 16);
    Btn_Altera = new QPushButton(QStringLiteral("&Altera"), this);
    Btn_Altera->setObjectName(QStringLiteral("Btn_Altera"));
    Btn_Altera->setAutoDefault(false);
    Btn_OK = new QPushButton(QStringLiteral("&OK"), this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setAutoDefault(false);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(Edit_Senha);
    baixo->addStretch();
    baixo->addWidget(Btn_Altera);
    baixo->addWidget(Btn_OK);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addLayout(baixo);
    tudo->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(DBEdit4, Edit_Senha);
    setTabOrder(Edit_Senha, Btn_Altera);
    setTabOrder(Btn_Altera, Btn_OK);

    connect(Btn_Altera, &QPushButton::clicked, this, &TAlteraRepres::Btn_AlteraClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TAlteraRepres::Btn_OKClick);
    OnExit(Edit_Senha, [this] { Edit_SenhaExit(); });
}

void TAlteraRepres::FormShow() {
    MostraFoco(this);
    src_parametros->SetDataSet(T_Inicial->wwtbl_parametros);
    // Locks the lines again at every show, so an earlier unlocking does not carry over.
    for (vcl::TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4})
        e->setEnabled(false);
    Edit_Senha->clear();
    Edit_Senha->setEnabled(false);
    Btn_Altera->setFocus();
}

void TAlteraRepres::Btn_AlteraClick() {
    // Enabled first, because a disabled widget cannot take the focus.
    Edit_Senha->setEnabled(true);
    Edit_Senha->setFocus();
}

// Runs on leaving the field, with no button to confirm. The typed text is copied before the field
// is cleared, so it doesn't stay there whatever the result. A mismatch returns silently and leaves
// the lines as they were.
void TAlteraRepres::Edit_SenhaExit() {
    const QString digitada = Edit_Senha->text();
    Edit_Senha->clear();
    // Joined with a bare comma: the default separator would add a space to a hash read back as a
    // list, and it would no longer match.
    const QString hash = TextoDaInstalacao(kChaveRepresentante, QStringLiteral(","));
    if (!ConfereSenha(digitada, hash)) return;
    for (vcl::TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4})
        e->setEnabled(true);
    DBEdit1->setFocus();
}

void TAlteraRepres::Btn_OKClick() {
    bde::Table* parametros = T_Inicial->wwtbl_parametros;
    try {
        // An empty table stays in Browse, so nothing is posted and the form just closes.
        if (parametros->State() == bde::DataSetState::Browse && !parametros->IsEmpty()) parametros->Edit();
        if (parametros->State() != bde::DataSetState::Browse) parametros->Post();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        // The form stays open after a refused post, so the typed lines can be corrected or
        // abandoned.
        return;
    }
    Close();
}

void TAlteraRepres::FormClose(vcl::TCloseAction& action) {
    // Lines typed but not confirmed with OK are not left pending on the shared row.
    bde::Table* parametros = T_Inicial->wwtbl_parametros;
    // After a successful OK the table is back in Browse, so this cancels nothing.
    if (parametros->State() != bde::DataSetState::Browse &&
        parametros->State() != bde::DataSetState::Inactive)
        parametros->Cancel();
    Edit_Senha->clear();
    action = vcl::caFree;
}

} // namespace core
