#pragma once
// The customer pick list: the chosen code goes into the field that the main form's caller key names
// (receivables, report ranges, nota screens) or, from the coupon button, opens the sale screen that suits
// the customer.
#include "platform/vcl/Form.h"

class QLineEdit;
class QPushButton;

namespace vcl {
class TwwDBGrid;
}

namespace masterdata {

class PesquisaNome;

class TConsClientes1 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TConsClientes1(QWidget* owner);

    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QLineEdit* Localizar1 = nullptr;
    QPushButton* BTOK = nullptr;
    QPushButton* BTCancelar = nullptr;
    PesquisaNome* Lista = nullptr;

    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BTOKClick();

private:
    QString ordem() const;
};

} // namespace masterdata
