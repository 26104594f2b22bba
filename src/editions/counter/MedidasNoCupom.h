#pragma once
// The product-measures dialog of the counter-sale screens: two measures in metres times the price per
// square metre of the calling screen's unit-price field give the item's unit price, and the measures go
// into the item's name.
#include "platform/vcl/Form.h"

class QLineEdit;
class QPushButton;

namespace counter {
class ItemComMedidas;
}

namespace editions {

class TFMedidaCupom : public vcl::TForm {
    Q_OBJECT
public:
    // `owner`: the coupon screen that opens it; it reads and writes that screen only.
    explicit TFMedidaCupom(QWidget* owner = nullptr);

    QLineEdit* m1 = nullptr;    // first measure, metres
    QLineEdit* M2 = nullptr;    // second measure, metres
    QLineEdit* Metro = nullptr; // price per square metre, the caller's
    QLineEdit* Edit1 = nullptr; // the unit price worked out (the cashier may type another)
    QPushButton* Button2 = nullptr; // "Confirmar"

    void FormShow() override { m_aberto = true; }
    // Once per opening: a box shown over the dialog gives it back as the cashier left it.
    void FormActivate() override;
    // Kept by its screen for the next time.
    void FormClose(vcl::TCloseAction& action) override { action = vcl::caHide; }
    void m1Exit();
    void M2Exit();
    void Button2Click();

private:
    // The field's number written back with two decimals; false (the cashier told) when it is none.
    bool duasCasas(QLineEdit* campo);
    counter::ItemComMedidas* m_chamador = nullptr;
    bool m_aberto = false;
};

} // namespace editions
