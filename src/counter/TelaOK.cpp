/*
 * Shows a short message and ends with mrOk after Intervalo milliseconds or on a click of OK,
 * whichever comes first. Both ways run Timer1Timer, so the result is the same.
 */
#include "TelaOK.h"

#include "platform/vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace counter {

// The reference leads to one value shared by all instances. FormShow reads it when starting the
// timer, so a new value counts from the next show and does not alter a pause already running.
int& TTelaOK::Intervalo() {
    static int ms = 5000;
    return ms;
}

TTelaOK::TTelaOK(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TelaOK"));
    SetCaption(QStringLiteral("1ª Via"));
    SetBorderStyle(vcl::bsNone);
    SetPosition(vcl::poScreenCenter);
    auto* lay = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Retire a 1ª Via"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lay->addWidget(Label1);
    auto* botoes = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnVoltar = new QPushButton(QStringLiteral("Voltar"), this);
    BtnVoltar->setObjectName(QStringLiteral("BtnVoltar"));
    BtnVoltar->setAutoDefault(false);
    botoes->addWidget(BtnOK);
    botoes->addWidget(BtnVoltar);
    lay->addLayout(botoes);
    SetDefaultButton(BtnOK);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Timer1Timer(); });
}

void TTelaOK::FormShow() {
    Timer1->start(Intervalo());
}

// Stopping first keeps a click on OK from leaving a timeout pending that would run this again.
void TTelaOK::Timer1Timer() {
    Timer1->stop();
    SetModalResult(vcl::mrOk);
    if (isVisible()) Close();
}

} // namespace counter
