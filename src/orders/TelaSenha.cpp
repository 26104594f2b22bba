/*
 * Empties the password box when the dialog is shown and again when it closes, so the typed text
 * lives on only in the owner's SenhaPreco, where the confirming click copies it.
 */
#include "TelaSenha.h"

#include "Auto0041.h"
#include "AutorizaPreco.h"
#include "core/CampoSenha.h"
#include "platform/vcl/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orders {

TFSenha::TFSenha(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FSenha"));
    SetCaption(QStringLiteral("Senha de Liberação"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);

    MontaPromptDeSenha(this, QStringLiteral("Informe a Senha"), Label1, Edit1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFSenha::BitBtn1Click);
}

void TFSenha::FormShow() {
    core::MostraFoco(this);
    Edit1->clear();
    Edit1->setFocus();
}

void TFSenha::FormClose(vcl::TCloseAction& action) {
    Edit1->clear();
    action = vcl::caHide;
}

void TFSenha::BitBtn1Click() {
    // A parent of another type, or none, makes the cast null: nothing is stored, yet the dialog
    // still ends with mrOk.
    if (auto* tela = qobject_cast<TPedd_OS*>(parentWidget())) tela->SenhaPreco = Edit1->text();
    SetModalResult(vcl::mrOk);
}

} // namespace orders
