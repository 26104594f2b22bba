/*
 * Shows a notice that a nota cannot yet be issued from a coupon, together with the coupon that was
 * chosen. The choice travels through core::T_Inicial, which has to be filled in before the form is
 * shown; FormShow copies it and FormClose ends the mode.
 */
#include "NotasProvisorias.h"

#include "BemaVendRotinas.h"
#include "core/Auto0000.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace counter {

TVendaDevolProvisoria::TVendaDevolProvisoria(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("Venda_devol"));
    SetCaption(QStringLiteral("Vendas e Devoluções"));
    SetPosition(vcl::poScreenCenter);
    LAviso = new QLabel(
        QStringLiteral("A emissão de nota fiscal a partir do cupom ainda não está disponível nesta versão."),
        this);
    LAviso->setObjectName(QStringLiteral("LAviso"));
    LCupom = new QLabel(this);
    LCupom->setObjectName(QStringLiteral("LCupom"));
    BtFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(LAviso);
    tudo->addWidget(LCupom);
    tudo->addWidget(BtFechar, 0, Qt::AlignRight);
    SetCancelButton(BtFechar);
    connect(BtFechar, &QPushButton::clicked, this, [this] { Close(); });
}

void TVendaDevolProvisoria::FormShow() {
    const core::TT_Inicial& f = *core::T_Inicial;
    CupomParaNota = f.CupomParaNota;
    // The flag decides, not the text: FormClose clears only the flag, so a CupomEscolhido left
    // from an earlier opening is not taken as chosen.
    CupomRecebido = f.CupomParaNota ? f.CupomEscolhido : QString();
    LCupom->setText(CupomRecebido.isEmpty() ? QStringLiteral("Nenhum cupom escolhido.")
                                            : QStringLiteral("Cupom escolhido: ") + CupomRecebido);
}

void TVendaDevolProvisoria::FormClose(vcl::TCloseAction& action) {
    // As the nota screen does: the coupon-to-nota mode ends with the screen.
    core::T_Inicial->CupomParaNota = false;
    // The form is freed on closing, so a caller must not use its pointer afterwards.
    action = vcl::caFree;
}

} // namespace counter
