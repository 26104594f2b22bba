/*
 * Gives the export screens their common frame and helpers. TTelaExportacao sets out an empty
 * column for the derived screen's controls, then the buttons, the meter and the status bar; the
 * derived class supplies the run in BBtn_gerarClick and shows its progress through Status and
 * Medidor. The free functions offer the meter and the arrow-key focus to forms that do not derive
 * from it, such as TFExportaTarvino.
 */
#include "TelaExportacao.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "core/Auto0000.h"
#include "core/controls/Feedback.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace exchange {

TTelaExportacao::TTelaExportacao(QWidget* owner, const QString& caption, const QString& sair)
    : vcl::TForm(owner) {
    SetCaption(caption);
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    setMinimumWidth(360); // the caption whole in the title bar
    auto* layout = new QVBoxLayout(this);
    m_corpo = new QVBoxLayout;
    layout->addLayout(m_corpo);
    auto* botoes = new QHBoxLayout;
    BBtn_gerar = new QPushButton(QStringLiteral("&Gerar"), this);
    BBtn_gerar->setObjectName(QStringLiteral("BBtn_gerar"));
    BBtn_sair = new QPushButton(sair, this);
    BBtn_sair->setObjectName(QStringLiteral("BBtn_sair"));
    botoes->addStretch();
    botoes->addWidget(BBtn_gerar);
    botoes->addWidget(BBtn_sair);
    botoes->addStretch();
    layout->addLayout(botoes);
    NeatoMeter1 = new core::TNeatoMeter(this);
    NeatoMeter1->setObjectName(QStringLiteral("NeatoMeter1"));
    NeatoMeter1->SetCompleted(0);
    NeatoMeter1->setMinimumHeight(24);
    layout->addWidget(NeatoMeter1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);
    // The virtual call is made at the click, not here, so the derived class's version runs even
    // though the base constructor connects it.
    connect(BBtn_gerar, &QPushButton::clicked, this, [this] { BBtn_gerarClick(); });
    connect(BBtn_sair, &QPushButton::clicked, this, [this] { BBtn_sairClick(); });
}

void TTelaExportacao::Status(const QString& texto) {
    vcl::SetStatusText(StatusBar1, texto);
}

void TTelaExportacao::Medidor(int feitos, int total) {
    // Widened before multiplying: 30,000,000 × 100 would overflow an int. The division cuts down,
    // so 1 of 3 shows 33; a total of 0 shows 0.
    const int percentual = total > 0 ? int(qint64(feitos) * 100 / total) : 0;
    // Repainting only when the whole percentage changes keeps a long run from spending its time on
    // the meter.
    if (percentual == NeatoMeter1->Completed()) return;
    NeatoMeter1->SetCompleted(percentual);
    // Painted at once; no other input is taken while the run goes on.
    NeatoMeter1->repaint();
}

core::TNeatoMeter* CriaMedidor(QWidget* dono, const char* nome) {
    auto* m = new core::TNeatoMeter(dono);
    m->setObjectName(QLatin1String(nome));
    m->SetCompleted(0);
    m->setMinimumHeight(22);
    return m;
}

void SetasMovemFoco(vcl::TForm* tela, QWidget* campo) {
    tela->OnKeyDown(campo, [campo](int& key, Qt::KeyboardModifiers) {
        const bool adiante = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
        if (!adiante && key != Qt::Key_Up) return;
        // The key is used up here, so the field does not act on it as well.
        key = 0;
        // As Tab or Shift+Tab would: the window's own focus order.
        QKeyEvent tab(QEvent::KeyPress, adiante ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        // sendEvent delivers before it returns, which is why the event can live on the stack.
        QCoreApplication::sendEvent(campo, &tab);
    });
}

void AvancaMedidor(core::TNeatoMeter* medidor, int feitos, int total) {
    // Differs from Medidor in one case: a total of 0 gives 100, not 0.
    const int p = total > 0 ? int(qint64(feitos) * 100 / total) : 100;
    if (p == medidor->Completed()) return;
    medidor->SetCompleted(p);
    medidor->repaint();
}

void TTelaExportacao::NaoGerado(const QString& arquivo) {
    vcl::MessageDlg(QStringLiteral("Arquivo Não Gerado: ") + arquivo, vcl::mtWarning, vcl::mbOK);
}

void TTelaExportacao::SelecaoFixa(vcl::TMaskEdit& data1, vcl::TMaskEdit& data2, QLineEdit& codigoI,
                                  QLineEdit& codigoF) {
    data1.SetText(QStringLiteral("01/01/1800"));
    data2.SetText(QStringLiteral("01/01/3000"));
    codigoI.setText(QStringLiteral("000001"));
    codigoF.setText(QStringLiteral("999999"));
}

void TTelaExportacao::AbreMoedas() {
    // With no main form there is no table to open, and the call does nothing.
    bde::Table* moedas = core::T_Inicial ? core::T_Inicial->wwTbl_Tpmoeda : nullptr;
    if (moedas && !moedas->Active()) moedas->Open();
}

} // namespace exchange
