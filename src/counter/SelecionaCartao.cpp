/*
 * Shows three cells in a row, of which just the first is a button, and turns a click or a key into
 * a network number. Both ways end in escolhe, which stores the number in RedeTEF and closes with
 * mrOk.
 */
#include "SelecionaCartao.h"

#include "platform/vcl/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace counter {

namespace {

QLabel* rotuloRede(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumSize(120, 80);
    return l;
}

} // namespace

TFSelecionaCartao::TFSelecionaCartao(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FSelecionaCartao"));
    SetCaption(QStringLiteral("TEF - Cartão Crédito"));
    SetBorderStyle(vcl::bsNone);
    SetPosition(vcl::poScreenCenter);
    SetKeyPreview(true);
    auto* grade = new QGridLayout(this);
    Image1 = new QPushButton(QStringLiteral("Cartão"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(120, 80);
    Image1->setAutoDefault(false);
    Image2 = rotuloRede(this, "Image2", {});
    Image3 = rotuloRede(this, "Image3", {});
    // These labels share grid cells with Image2 and Image3. Created after them, they are stacked
    // above and stay readable.
    Label1 = rotuloRede(this, "Label1", QStringLiteral("Não Disponível"));
    Label2 = rotuloRede(this, "Label2", QStringLiteral("Não Disponível"));
    grade->addWidget(Image1, 0, 0);
    grade->addWidget(Image2, 0, 1);
    grade->addWidget(Label1, 0, 1); // over the picture
    grade->addWidget(Image3, 0, 2);
    grade->addWidget(Label2, 0, 2);
    connect(Image1, &QPushButton::clicked, this, [this] { Image1Click(); });
}

// The keys reach the form through its first picture.
void TFSelecionaCartao::FormShow() {
    Image1->setFocus();
}

// Close runs only for a visible form, so a handler called on a form not yet shown still records
// its choice.
void TFSelecionaCartao::escolhe(int rede) {
    RedeTEF = rede;
    SetModalResult(vcl::mrOk);
    if (isVisible()) Close();
}

void TFSelecionaCartao::Image1Click() {
    escolhe(1);
}

// F3 and F4 also end with mrOk but leave 0 in RedeTEF, so 0 is a choice and only -1 means none. F2
// and F5 keep the dialog open.
void TFSelecionaCartao::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F1:
        key = 0;
        escolhe(1);
        break;
    case Qt::Key_F3:
    case Qt::Key_F4:
        key = 0;
        escolhe(0);
        break;
    case Qt::Key_F2:
    case Qt::Key_F5:
        key = 0;
        vcl::ShowMessage(QStringLiteral("Não Disponível!"));
        break;
    default:
        break;
    }
}

} // namespace counter
