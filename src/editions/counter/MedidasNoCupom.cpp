/*
 * Works out an item's unit price from two measures and a price per square metre, and hands the
 * result back to the screen that opened it. FormShow raises m_aberto, and the next FormActivate
 * uses it up, clearing the fields and copying the caller's price into Metro. Leaving m1 or M2
 * normalises its number, and leaving M2 also fills Edit1. Button2Click writes the price and the
 * lengthened name into the caller, then closes the dialog.
 */
#include "MedidasNoCupom.h"

#include "counter/ItemComMedidas.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace editions {

namespace medidas {

// Two decimals with the decimal comma and no thousands point, so the caller reads it again as a number.
QString texto(double valor) {
    return rtl::FormatFloat(QStringLiteral("0.00"), valor);
}

QLineEdit* campo(QWidget* pai, const char* nome, const QString& inicial) {
    auto* e = new QLineEdit(inicial, pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

} // namespace medidas

// m_chamador is null when the owner does not implement ItemComMedidas; the dialog still opens, but
// neither reads nor writes a caller.
TFMedidaCupom::TFMedidaCupom(QWidget* owner)
    : vcl::TForm(owner), m_chamador(dynamic_cast<counter::ItemComMedidas*>(owner)) {
    setObjectName(QStringLiteral("FMedidaCupom"));
    SetCaption(QStringLiteral("Medidas do Produto"));
    SetFormStyle(vcl::fsStayOnTop);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    SetPosition(vcl::poScreenCenter);
    m1 = medidas::campo(this, "m1", QStringLiteral("m1"));
    M2 = medidas::campo(this, "M2", QStringLiteral("M2"));
    Metro = medidas::campo(this, "Metro", QStringLiteral("Metro"));
    // Filled from the caller only, so it is closed to typing and left out of the focus order.
    Metro->setReadOnly(true);
    Metro->setFocusPolicy(Qt::NoFocus);
    Edit1 = medidas::campo(this, "Edit1", QString());
    QFont grande = Edit1->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    Edit1->setFont(grande);
    Edit1->setStyleSheet(QStringLiteral("background: yellow"));
    Button2 = new QPushButton(QStringLiteral("Confirmar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* grade = new QGridLayout(this);
    grade->addWidget(new QLabel(QStringLiteral("Medidas"), this), 0, 0);
    grade->addWidget(m1, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("X"), this), 1, 1);
    grade->addWidget(M2, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Preço M²"), this), 0, 3);
    grade->addWidget(Metro, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Preço Unitário"), this), 2, 0, 1, 4);
    grade->addWidget(Edit1, 3, 0, 1, 3);
    grade->addWidget(Button2, 3, 3);

    // A point typed is the decimal comma; Enter goes m1, M2, the price, "Confirmar".
    for (QLineEdit* e : {m1, M2, Edit1})
        SetDecimalComma(e, true);
    SetEnterMovesNext(true);
    setTabOrder(m1, M2);
    setTabOrder(M2, Edit1);
    setTabOrder(Edit1, Button2);
    OnExit(m1, [this] { m1Exit(); });
    OnExit(M2, [this] { M2Exit(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TFMedidaCupom::FormActivate() {
    // The flag is read and lowered in one step, so later activations of the same opening return
    // here and keep what was typed.
    if (!std::exchange(m_aberto, false)) return;
    for (QLineEdit* e : {Edit1, m1, M2})
        e->clear();
    m1->setFocus();
    // Read afresh at each opening, because Button2Click overwrites this same caller field with the
    // finished unit price.
    if (m_chamador) Metro->setText(m_chamador->CampoPrecoMedidas()->text());
}

bool TFMedidaCupom::duasCasas(QLineEdit* campo) {
    bool ok = false;
    const double valor = rtl::StrToFloat(campo->text(), &ok);
    if (!ok) {
        // What was typed stays, to be corrected.
        vcl::MessageDlg(QStringLiteral("'%1' não é uma medida válida.").arg(campo->text()), vcl::mtError,
                        vcl::mbOK);
        campo->setFocus();
        return false;
    }
    // The rounded text replaces the typed one, and M2Exit calculates from the text: 1,204 becomes
    // 1,20, and 1,20 is what gets multiplied.
    campo->setText(medidas::texto(valor));
    return true;
}

void TFMedidaCupom::m1Exit() {
    duasCasas(m1);
}

// Example: 1,50 by 2,00 at 45,90 per square metre gives 3 x 45,90 = 137,70 in Edit1. When one of
// the three numbers is unreadable, Edit1 keeps its former content.
void TFMedidaCupom::M2Exit() {
    if (!duasCasas(M2)) return;
    bool ok1 = false, ok2 = false, okMetro = false;
    const double a = rtl::StrToFloat(m1->text(), &ok1);
    const double b = rtl::StrToFloat(M2->text(), &ok2);
    const double metro = rtl::StrToFloat(Metro->text(), &okMetro);
    if (!ok1 || !ok2) return; // the first measure was refused already
    if (!okMetro) {
        vcl::MessageDlg(QStringLiteral("'%1' não é um preço por m² válido.").arg(Metro->text()), vcl::mtError,
                        vcl::mbOK);
        return;
    }
    // The product to the cent, half a cent away from zero.
    Edit1->setText(medidas::texto(
        (rtl::Currency::fromDouble(a * b * metro)).roundToCents().toDouble()));
}

void TFMedidaCupom::Button2Click() {
    if (m_chamador) {
        // The price is taken from Edit1 as it stands, so one typed over the calculated value wins.
        m_chamador->CampoPrecoMedidas()->setText(Edit1->text());
        // The measures are appended to the name the caller gives now: "VIDRO" with 1,50 and 2,00
        // becomes "VIDRO 1,50M X 2,00M".
        m_chamador->DefineNomeItemMedidas(m_chamador->NomeItemMedidas() + QLatin1Char(' ') + m1->text() +
                                          QStringLiteral("M X ") + M2->text() + QLatin1Char('M'));
    }
    Close();
}

} // namespace editions
