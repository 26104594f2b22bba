/*
 * Asks for a load number and prints that load's orders through ImprimeCarga. FormActivate offers
 * the number from the sale-orders screen, Bbtn_gerarClick checks it with LeCarga before any
 * printing starts, and the form closes once the printing has gone through; a bad number or a
 * database error leaves it open for another try.
 */
#include "SelecionaCarga.h"

#include "ImpressaoPedido.h"
#include "PedVenda.h"
#include "PedidoRotinas.h"
#include "platform/bde/Errors.h"
#include "platform/vcl/Dialogs.h"
#include "printers/printfast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

TSelCarga::TSelCarga(TFPedVenda* tela) : vcl::TForm(tela), m_tela(tela) {
    setObjectName(QStringLiteral("TSelCarga"));
    SetCaption(QStringLiteral("Relatório de Cargas"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    PrintFast1 = new printers::TPrintFast(this);
    Carga = new QLineEdit(this);
    Carga->setObjectName(QStringLiteral("Carga"));
    Carga->setMaxLength(9);
    Carga->setFixedWidth(Carga->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10 + 14);
    Bbtn_gerar = new QPushButton(QStringLiteral("&Gerar"), this);
    Bbtn_gerar->setObjectName(QStringLiteral("Bbtn_gerar"));
    Bbtn_gerar->setAutoDefault(false);
    Bbtn_sair = new QPushButton(QStringLiteral("&Sair"), this);
    Bbtn_sair->setObjectName(QStringLiteral("Bbtn_sair"));
    Bbtn_sair->setAutoDefault(false);
    auto* topo = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Carga"), this);
    rotulo->setBuddy(Carga);
    topo->addWidget(rotulo);
    topo->addWidget(Carga);
    topo->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Bbtn_gerar);
    botoes->addWidget(Bbtn_sair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(botoes);
    resize(qMax(sizeHint().width(), 300), sizeHint().height());
    setTabOrder(Carga, Bbtn_gerar);
    setTabOrder(Bbtn_gerar, Bbtn_sair);
    // Enter goes to the Gerar button without pressing it. Zeroing the key is the VCL way of
    // swallowing it.
    OnKeyDown(Carga, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        Bbtn_gerar->setFocus();
    });
    connect(Bbtn_gerar, &QPushButton::clicked, this, &TSelCarga::Bbtn_gerarClick);
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
}

TSelCarga::~TSelCarga() = default;

void TSelCarga::FormActivate() {
    // The form can be activated more than once, so a number already typed is kept; m_tela may be
    // null, and then nothing is offered.
    if (m_tela && Carga->text().isEmpty()) Carga->setText(m_tela->CargaDigitada());
    Bbtn_gerar->setFocus();
}

// Reads the load's orders through cursors of its own: the sale-orders screen's order stays as it was.
void TSelCarga::Bbtn_gerarClick() {
    qint64 carga = 0;
    if (!LeCarga(Carga->text(), &carga)) {
        vcl::MessageDlg(QStringLiteral("Informe o Número da Carga (somente algarismos)."), vcl::mtWarning,
                        vcl::mbOK);
        Carga->setFocus();
        // The rejected text is selected so that typing replaces it.
        Carga->selectAll();
        return;
    }
    try {
        ImprimeCarga(*PrintFast1, carga);
    } catch (const bde::EDatabaseError& e) {
        // The error may come in the middle of the printout, so a job already begun is ended here,
        // before the message; otherwise it would still be open at the next try.
        if (PrintFast1->Iniciado()) PrintFast1->Finaliza();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    Close();
}

} // namespace orders
