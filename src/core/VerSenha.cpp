/*
 * Asks for a password in a small modal dialog and checks it against the hash stored for a user.
 * The typed text passes through the main form: OKBtnClick puts it in SenhaDigitada, and
 * ConfereSenhaDigitada takes it out and compares it. PedeSenhaDoUsuario runs these steps in order,
 * emptying SenhaDigitada before the dialog opens. LiberaPedidoRestrito works the same way with
 * another registered form and its own fields, and also accepts a release flagged there.
 */
#include "VerSenha.h"

#include "Auto0000.h"
#include "CampoSenha.h"
#include "Registry.h"
#include "Senhas.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TVerificaSenha::TVerificaSenha(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("VerificaSenha"));
    SetCaption(QStringLiteral("Confirmação para Exclusão"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(0);

    GroupBox1 = new QGroupBox(QStringLiteral("Entre com a senha para excluir"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CampoSenha(Edit1, QLatin1Char('#'));
    auto* dentro = new QHBoxLayout(GroupBox1);
    dentro->addWidget(Edit1);
    Edit1->setMinimumWidth(Edit1->fontMetrics().averageCharWidth() * 28);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(OKBtn);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(GroupBox1);
    tudo->addLayout(botoes);
    // The dialog keeps the size its layout asks for, so the user cannot resize it.
    tudo->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the field is the OK of the prompt.
    SetEnterMovesNext(Edit1, false);
    SetDefaultButton(OKBtn);
    connect(OKBtn, &QPushButton::clicked, this, &TVerificaSenha::OKBtnClick);
}

void TVerificaSenha::FormActivate() {
    MostraFoco(this);
    Edit1->clear();
    Edit1->setFocus();
}

void TVerificaSenha::FormClose(vcl::TCloseAction& action) {
    // The typed text lives only in SenhaDigitada, until the caller's check clears it.
    Edit1->clear();
    // Closing only hides the form; PedeSenhaDoUsuario deletes it after ShowModal returns.
    action = vcl::caHide;
}

void TVerificaSenha::OKBtnClick() {
    // The text must be handed over before the field is cleared. Closing without OK skips this, so
    // SenhaDigitada stays as it was before the prompt.
    if (T_Inicial) T_Inicial->SenhaDigitada = Edit1->text();
    Edit1->clear();
    SetModalResult(vcl::mrOk);
}

namespace {

// Gives the SENHA text of the user and reports through existe whether one was found, so an empty
// stored text still counts as a user. An empty name, a missing row, a null SENHA or a database
// error all end as not found.
QString hashDoUsuarioVer(const QString& usuario, bool* existe) {
    *existe = false;
    if (!T_Inicial || usuario.isEmpty()) return {};
    bde::Table* usuarios = T_Inicial->wwtbl_usuarios;
    try {
        // Opens the shared users table if it is closed and leaves it open afterwards.
        if (!usuarios->Active()) usuarios->Open();
        const QVariant v = usuarios->Lookup(QStringLiteral("NOME"), {usuario}, QStringLiteral("SENHA"));
        if (v.isNull()) return {};
        *existe = true;
        return v.toString();
    } catch (const bde::EDatabaseError&) {
        return {};
    }
}

} // namespace

bool UsuarioCadastrado(const QString& usuario) {
    bool existe = false;
    hashDoUsuarioVer(usuario, &existe);
    return existe;
}

bool ConfereSenhaDoUsuario(const QString& usuario, const QString& digitada) {
    bool existe = false;
    const QString hash = hashDoUsuarioVer(usuario, &existe);
    return existe && ConfereSenha(digitada, hash);
}

bool ConfereSenhaDigitada(const QString& usuario) {
    if (!T_Inicial) return false;
    QString digitada;
    // The swap empties the shared field before the check runs, so the same text cannot be checked
    // twice.
    std::swap(digitada, T_Inicial->SenhaDigitada);
    const bool ok = ConfereSenhaDoUsuario(usuario, digitada);
    digitada.fill(QLatin1Char(' '));
    return ok;
}

bool PedeSenhaDoUsuario(QWidget* owner, const QString& usuario, const QString& titulo, const QString& grupo) {
    if (!UsuarioCadastrado(usuario)) return false;
    QPointer<TVerificaSenha> prompt = vcl::CreateForm<TVerificaSenha>(owner);
    if (!titulo.isEmpty()) prompt->SetCaption(titulo);
    if (!grupo.isEmpty()) prompt->GroupBox1->setTitle(grupo);
    // Drops text left from an earlier prompt; otherwise closing this one without OK would check
    // that old text.
    if (T_Inicial) T_Inicial->SenhaDigitada.clear();
    prompt->ShowModal();
    // The pointer is null if the form was already destroyed while the modal loop ran, for example
    // along with its owner.
    if (prompt) prompt->deleteLater();
    return ConfereSenhaDigitada(usuario);
}

bool LiberaPedidoRestrito(QWidget* owner, const QString& pedido) {
    if (!T_Inicial) return false;
    TT_Inicial& f = *T_Inicial;
    // The answers of an earlier release are reset before the form is shown, so that only what
    // happens during this prompt can release the order.
    f.AutorizaLocal = false;
    f.AutorizacaoRecebida = false;
    f.SenhaAutoriza.clear();
    f.PedidoImportar = pedido;
    QPointer<vcl::TForm> prompt = CreateRegisteredForm(QStringLiteral("TFAutoriza"), owner);
    if (!prompt) return false;
    prompt->ShowModal();
    delete prompt;
    QString digitada;
    std::swap(digitada, f.SenhaAutoriza);
    // A received release is enough by itself; the password is compared only without one.
    const bool ok = f.AutorizacaoRecebida || ConfereSenhaDoUsuario(QStringLiteral("PEDIDO"), digitada);
    digitada.fill(QLatin1Char(' '));
    return ok;
}

} // namespace core
