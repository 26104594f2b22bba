/*
 * Runs a modal password prompt that can end in two ways: with OK, or with a release found in the
 * order's row. OK hands the typed text over through SenhaAutoriza on the main form and leaves the
 * check to the caller. For the remote wait, AutorizaLocal must be false and PedidoImportar must
 * hold the order's code, since the timer's tick reads both. AutorizaComSenhaDe takes the local
 * path: it sets the flag, shows the prompt and checks the text against one user's password.
 */
#include "AutorizaPreco.h"

#include "core/Auto0000.h"
#include "core/CampoSenha.h"
#include "core/VerSenha.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orders {

void MontaPromptDeSenha(vcl::TForm* tela, const QString& rotulo, QLabel*& label, QLineEdit*& edit,
                        QPushButton*& ok) {
    label = new QLabel(rotulo, tela);
    label->setObjectName(QStringLiteral("Label1"));
    edit = new QLineEdit(tela);
    edit->setObjectName(QStringLiteral("Edit1"));
    core::Maiusculas(edit);
    core::CampoSenha(edit, QLatin1Char('*'));
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 26);
    label->setBuddy(edit);
    ok = new QPushButton(QStringLiteral("OK"), tela);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    auto* tudo = new QVBoxLayout(tela);
    tudo->addWidget(label);
    tudo->addWidget(edit);
    tudo->addLayout(botoes);
    tudo->setSizeConstraint(QLayout::SetFixedSize);
    // Enter in the field is the OK of the prompt.
    tela->SetEnterMovesNext(edit, false);
    tela->SetDefaultButton(ok);
}

TFAutoriza::TFAutoriza(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FAutoriza"));
    SetCaption(QStringLiteral("Senha"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);

    MontaPromptDeSenha(this, QStringLiteral("Entre com a senha de liberação"), Label1, Edit1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFAutoriza::BitBtn1Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFAutoriza::Timer1Timer);
}

void TFAutoriza::FormShow() {
    core::MostraFoco(this);
    Edit1->clear();
    Edit1->setFocus();
    // The first read comes one interval, 1000 ms, after this start, not at once.
    Timer1->start();
}

void TFAutoriza::FormClose(vcl::TCloseAction& action) {
    Timer1->stop();
    Edit1->clear();
    // Hidden, not freed: AutorizaComSenhaDe still holds the form and deletes it after ShowModal.
    action = vcl::caHide;
}

void TFAutoriza::BitBtn1Click() {
    // Only OK stores the text. After another way of closing, SenhaAutoriza keeps what it held
    // before, which is why AutorizaComSenhaDe empties it first.
    if (core::T_Inicial) core::T_Inicial->SenhaAutoriza = Edit1->text();
    SetModalResult(vcl::mrOk);
}

// The order is read by a query of its own each second: the shared order table, and with it another screen's
// unsaved edit and position, is never touched.
void TFAutoriza::Timer1Timer() {
    core::TT_Inicial* f = core::T_Inicial;
    if (!f || f->AutorizaLocal) {
        Timer1->stop();
        return;
    }
    try {
        bde::Query pedido;
        pedido.SetDatabaseName(QStringLiteral("KALMIRO"));
        pedido.SetSQL(QStringLiteral("SELECT TPAGTO FROM ACADPEDD WHERE CODIGO = :codigo"));
        pedido.ParamByName(QStringLiteral("codigo")).SetAsString(f->PedidoImportar);
        pedido.Open();
        for (pedido.First(); !pedido.Eof(); pedido.Next()) {
            if (pedido.FieldByName(QStringLiteral("TPAGTO")).AsString().trimmed() != QLatin1String("Sim"))
                continue;
            // Both endings give mrOk, so this flag is what tells a release from a typed password.
            f->AutorizacaoRecebida = true;
            SetModalResult(vcl::mrOk);
            return;
        }
    } catch (const bde::EDatabaseError&) {
        // A table busy with another workstation's write is read again at the next tick.
    }
}

bool AutorizaComSenhaDe(QWidget* owner, const QString& usuario) {
    core::TT_Inicial* f = core::T_Inicial;
    if (!f) return false;
    f->SenhaAutoriza.clear();
    // Must come before ShowModal: the first tick then stops the timer, and a release of the order
    // in PedidoImportar can't close this prompt.
    f->AutorizaLocal = true;
    QPointer<TFAutoriza> prompt = vcl::CreateForm<TFAutoriza>(owner);
    prompt->ShowModal();
    delete prompt;
    QString digitada;
    // The swap takes the text out and leaves SenhaAutoriza empty whichever way the check goes.
    std::swap(digitada, f->SenhaAutoriza);
    const bool ok = core::ConfereSenhaDoUsuario(usuario, digitada);
    digitada.fill(QLatin1Char(' '));
    return ok;
}

} // namespace orders
