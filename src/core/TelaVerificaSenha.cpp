/*
 * Asks for the name and password of a responsible person and tells the caller whether they were
 * confirmed. ConfirmaSupervisor runs the dialog; the result starts in m_confirmou, is copied to
 * T_Inicial->SenhaConfirmada by FormClose and is read there once ShowModal returns. FormShow
 * clears both flags first, so an earlier confirmation cannot carry over. Names come from the
 * administrators' table or, while that is empty, from the top-level users, and the check follows
 * the same choice.
 */
#include "TelaVerificaSenha.h"

#include "Auto0000.h"
#include "CampoSenha.h"
#include "Senhas.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"

#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace core {

TFVerificaSenha::TFVerificaSenha(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FVerificaSenha"));
    SetCaption(QStringLiteral("Senha - Confirmação"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Responsavel = new QLineEdit(GroupBox1);
    Responsavel->setObjectName(QStringLiteral("Responsavel"));
    m_nomes = new QStringListModel(this);
    auto* completa = new QCompleter(m_nomes, Responsavel);
    completa->setCompletionMode(QCompleter::InlineCompletion);
    completa->setCaseSensitivity(Qt::CaseSensitive);
    // This tells the completer that the list is already sorted, so it may search by halves instead
    // of scanning. The names must therefore arrive in order, which is what ORDER BY NOME in
    // carregaNomes is for.
    completa->setModelSorting(QCompleter::CaseSensitivelySortedModel);
    Responsavel->setCompleter(completa);
    Senha = new QLineEdit(GroupBox1);
    Senha->setObjectName(QStringLiteral("Senha"));
    Maiusculas(Senha);
    CampoSenha(Senha, QLatin1Char('*'));
    Label1 = new QLabel(QStringLiteral("Responsável:"), GroupBox1);
    Label1->setBuddy(Responsavel);
    Label2 = new QLabel(QStringLiteral("Senha:"), GroupBox1);
    Label2->setBuddy(Senha);
    auto* grade = new QGridLayout(GroupBox1);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(Responsavel, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(Senha, 1, 1);
    Responsavel->setMinimumWidth(Responsavel->fontMetrics().averageCharWidth() * 24);

    BtnContinuar = new QPushButton(QStringLiteral("Continuar"), this);
    BtnContinuar->setObjectName(QStringLiteral("BtnContinuar"));
    BtnContinuar->setAutoDefault(false);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnContinuar);
    botoes->addWidget(BtnCancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(GroupBox1);
    tudo->addLayout(botoes);
    // Ties the window to the size its contents ask for, so the user cannot resize it.
    tudo->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(Responsavel, Senha);
    setTabOrder(Senha, BtnContinuar);
    setTabOrder(BtnContinuar, BtnCancelar);

    SetArrowsMove(Responsavel, true);
    SetArrowsMove(Senha, true);
    connect(BtnContinuar, &QPushButton::clicked, this, &TFVerificaSenha::BtnContinuarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFVerificaSenha::BtnCancelarClick);
    SetCancelButton(BtnCancelar);
}

namespace {

// Written on a successful confirmation and not cleared on cancel, so it names the last person
// confirmed since the program started.
QString g_responsavel;

// The users of the top level, who answer for the shop while no administrator is registered (a new shop
// has its first user only).
bool responsavelSemAdministradores(const QString& nome, const QString& senha, bool* achou) {
    bde::Query q;
    q.SetDatabaseName(T_Inicial->Administradores->DatabaseName());
    q.SetSQL(QStringLiteral("SELECT NOME, SENHA FROM TBLUSUAR WHERE NOME = :nome AND NIVEL >= 5"));
    // Passed as a parameter, so a name containing a quote stays plain text and does not alter the
    // statement.
    q.ParamByName(QStringLiteral("nome")).SetAsString(nome);
    q.Open();
    *achou = !nome.isEmpty() && !q.IsEmpty();
    // The password field is read only when a row was found; achou reports that apart, so the
    // caller can tell an unknown name from a wrong password.
    return *achou && ConfereSenha(senha, q.FieldByName(QStringLiteral("SENHA")).AsString());
}

// Returns the names in the order of the query, or an empty list when there are no rows. Database
// errors pass through to carregaNomes.
QStringList nomesDe(const QString& sql) {
    QStringList nomes;
    bde::Query q;
    q.SetDatabaseName(T_Inicial->Administradores->DatabaseName());
    q.SetSQL(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        nomes << q.FieldByName(QStringLiteral("NOME")).AsString();
    return nomes;
}

} // namespace

void TFVerificaSenha::carregaNomes() {
    QStringList nomes;
    try {
        // Read apart, so the shared dataset's cursor stays where the callers left it.
        nomes = nomesDe(QStringLiteral("SELECT NOME FROM Admin ORDER BY NOME"));
        // The same level as in responsavelSemAdministradores, so the names offered are those the
        // check will look for. Change both together.
        if (nomes.isEmpty())
            nomes = nomesDe(QStringLiteral("SELECT NOME FROM TBLUSUAR WHERE NIVEL >= 5 ORDER BY NOME"));
    } catch (const bde::EDatabaseError&) {
        // Without the list the name is typed whole; "Continuar" reports what is wrong.
    }
    m_nomes->setStringList(nomes);
}

void TFVerificaSenha::FormShow() {
    MostraFoco(this);
    // Cleared before the user can act, so leaving the dialog without confirming counts as a
    // refusal.
    m_confirmou = false;
    if (T_Inicial) T_Inicial->SenhaConfirmada = false;
    carregaNomes();
    Responsavel->clear();
    Senha->clear();
    Responsavel->setFocus();
}

void TFVerificaSenha::FormClose(vcl::TCloseAction& action) {
    // The form may be hidden rather than destroyed, so the typed password is removed from the
    // field here. The flag is published at this one point, whichever button ended the dialog.
    Senha->clear();
    if (T_Inicial) T_Inicial->SenhaConfirmada = m_confirmou;
    action = vcl::caHide;
}

void TFVerificaSenha::BtnContinuarClick() {
    bde::Table* admin = T_Inicial->Administradores;
    const QString nome = Responsavel->text();
    bool achou = false, confere = false;
    try {
        if (!admin->Active()) admin->Open();
        // As the table stands now: another workstation may have registered the first administrator.
        admin->Refresh();
        if (admin->IsEmpty()) {
            confere = responsavelSemAdministradores(nome, Senha->text(), &achou);
        } else {
            // Locate moves the shared cursor to the person's row, and the password is then read
            // from that row. An empty name is refused before searching.
            achou = !nome.isEmpty() && admin->Locate(QStringLiteral("NOME"), {nome});
            confere =
                achou && ConfereSenha(Senha->text(), admin->FieldByName(QStringLiteral("SENHA")).AsString());
        }
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        // The dialog stays open with m_confirmou still false, so the user can try again or cancel.
        return;
    }
    // Tested before confere, because an unknown name leaves both false and would otherwise be
    // reported as a wrong password.
    if (!achou) {
        // Where the responsible people are kept, for whoever meets this on a new installation.
        vcl::MessageDlg(QStringLiteral("Responsável Não Cadastrado!\rOs responsáveis são cadastrados em "
                                       "Utilitários, Parâmetros, Senhas (Cadastro de Administradores)."),
                        vcl::mtWarning, vcl::mbOK);
        Responsavel->setFocus();
        return;
    }
    if (!confere) {
        vcl::MessageDlg(QStringLiteral("Senha Incorreta!"), vcl::mtWarning, vcl::mbOK);
        Senha->setFocus();
        return;
    }
    // Set before SetModalResult, which ends the dialog: FormClose copies this flag, and a later
    // assignment could miss it.
    m_confirmou = true;
    g_responsavel = nome;
    SetModalResult(vcl::mrOk);
}

void TFVerificaSenha::BtnCancelarClick() {
    m_confirmou = false;
    SetModalResult(vcl::mrCancel);
}

bool ConfirmaSupervisor(QWidget* owner, const QString& grupo) {
    // The QPointer turns null if the dialog is destroyed while ShowModal runs, for example along
    // with its owner. For that reason the answer is taken from T_Inicial and the pointer is tested
    // before deleteLater.
    QPointer<TFVerificaSenha> dialogo = vcl::CreateForm<TFVerificaSenha>(owner);
    dialogo->GroupBox1->setTitle(grupo);
    dialogo->ShowModal();
    const bool ok = T_Inicial && T_Inicial->SenhaConfirmada;
    if (dialogo) dialogo->deleteLater();
    return ok;
}

// Empty until someone has been confirmed. After a cancelled dialog it still holds the earlier
// name, so use it only after ConfirmaSupervisor has returned true.
QString ResponsavelConfirmado() {
    return g_responsavel;
}

} // namespace core
