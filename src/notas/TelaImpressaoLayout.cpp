/*
 * Assembles the common body of the nota print dialogs and supplies the callback that moves its
 * meter. The caller builds the number line, passes it in, and wires the returned buttons itself.
 */
#include "TelaImpressaoLayout.h"

#include "core/controls/Feedback.h"
#include "counter/Balcao.h"
#include "platform/vcl/Form.h"

#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace notas {

// The dialog must not have a layout yet, and linhaDoNumero must be free of a parent, since the new
// vertical layout takes it over.
CorpoImpressao MontaTelaImpressao(vcl::TForm& tela, QLayout* linhaDoNumero) {
    tela.SetCaption(QStringLiteral("Impressão da Nota Fiscal"));
    tela.SetPosition(vcl::poScreenCenter);
    tela.SetBorderStyle(vcl::bsDialog);
    tela.SetBorderIcons(vcl::biSystemMenu);

    CorpoImpressao c;
    c.NeatoMeter1 = new core::TNeatoMeter(&tela);
    c.NeatoMeter1->setObjectName(QStringLiteral("NeatoMeter1"));
    c.NeatoMeter1->SetCompleted(0);
    c.NeatoMeter1->setFixedHeight(18);
    c.NeatoMeter1->setMinimumWidth(320);
    c.BitBtn1 = counter::BotaoDaTela(&tela, "BitBtn1", QStringLiteral("&OK"));
    c.BitBtn2 = counter::BotaoDaTela(&tela, "BitBtn2", QStringLiteral("&Cancela"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(c.BitBtn1);
    botoes->addWidget(c.BitBtn2);
    auto* l = new QVBoxLayout(&tela);
    l->setContentsMargins(12, 12, 12, 12);
    l->setSpacing(10);
    l->addLayout(linhaDoNumero);
    l->addWidget(c.NeatoMeter1);
    l->addLayout(botoes);
    return c;
}

// Scales the dialog's own font by 1.2, so 10 points become 12.
QFont FonteDoNumero(const vcl::TForm& tela) {
    QFont negrito = tela.font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    return negrito;
}

// Integer percent: 3 of 8 rows gives 37, and a total of zero gives 0 instead of dividing. The
// callback holds a bare pointer, so the meter must outlive it. processEvents also delivers clicks
// while printing runs.
std::function<void(int, int)> ProgressoNoMedidor(core::TNeatoMeter* medidor) {
    return [medidor](int feitas, int total) {
        medidor->SetCompleted(total > 0 ? feitas * 100 / total : 0);
        QCoreApplication::processEvents();
    };
}

} // namespace notas
