#include "TelaSenha.h"

#include "Auto0041.h"
#include "core/CampoSenha.h"
#include "platform/vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

TFSenha::TFSenha(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FSenha"));
    SetCaption(QStringLiteral("Senha de Liberação"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);

    Label1 = new QLabel(QStringLiteral("Informe a Senha"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    core::Maiusculas(Edit1);
    core::CampoSenha(Edit1, QLatin1Char('*'));
    Edit1->setMinimumWidth(Edit1->fontMetrics().averageCharWidth() * 24);
    Label1->setBuddy(Edit1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(Label1);
    tudo->addWidget(Edit1);
    tudo->addLayout(botoes);
    tudo->setSizeConstraint(QLayout::SetFixedSize);

    SetEnterMovesNext(Edit1, false);
    SetDefaultButton(BitBtn1);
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
    if (auto* tela = qobject_cast<TPedd_OS*>(parentWidget())) tela->SenhaPreco = Edit1->text();
    SetModalResult(vcl::mrOk);
}

} // namespace orders
