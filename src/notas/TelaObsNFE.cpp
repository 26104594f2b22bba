/*
 * Shows a small modal editor for a nota's observations and reports the outcome through the modal
 * result. The caller reads the text with Linhas after the dialog ends with mrOk.
 */
#include "TelaObsNFE.h"

#include "platform/vcl/Dialogs.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace notas {

QPointer<TFObsNFE> FObsNFE;

TFObsNFE::TFObsNFE(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FObsNFE"));
    SetCaption(QStringLiteral("Observações NFe"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for a line of the nota's observations (160 characters shows most of it) and a few lines.
    const QFontMetrics m(Memo1->font());
    Memo1->setMinimumSize(m.averageCharWidth() * 90, m.lineSpacing() * 12);
    QFont negrito(QStringLiteral("Arial"));
    negrito.setBold(true);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Without autoDefault, Enter does not press a button merely because it sits in the dialog.
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        b->setFont(negrito);
        b->setAutoDefault(false);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(Memo1);
    tudo->addLayout(botoes);
    setTabOrder(Memo1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TFObsNFE::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFObsNFE::BitBtn2Click);
    SetCancelButton(BitBtn2);
    // Enter breaks the line in the observations.
    SetEnterMovesNext(Memo1, false);
}

// Splitting an empty text would give one empty line, hence the separate case. A trailing line
// break does count: "a" followed by a break returns "a" and an empty string.
QStringList TFObsNFE::Linhas() const {
    const QString texto = Memo1->toPlainText();
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

// Only a truly empty memo turns OK into a cancel; a single space or line break is text and gives
// mrOk.
void TFObsNFE::BitBtn1Click() {
    SetModalResult(Memo1->toPlainText().isEmpty() ? vcl::mrCancel : vcl::mrOk);
}

void TFObsNFE::BitBtn2Click() {
    SetModalResult(vcl::mrCancel);
}

} // namespace notas
