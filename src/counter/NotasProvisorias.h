#pragma once
// Stand-ins for the nota sale's screens that the counter sale opens, until that subsystem is built: they
// take the coupon and the flags handed to them as the real screens do, clear the flags as those do, and
// tell the operator the command is not available yet.
#include "platform/vcl/Form.h"

class QLabel;
class QPushButton;

namespace counter {

// In place of the sale-and-return screen opened to turn a coupon into a nota.
class TVendaDevolProvisoria : public vcl::TForm {
    Q_OBJECT
public:
    explicit TVendaDevolProvisoria(QWidget* owner = nullptr);

    QLabel* LAviso = nullptr;
    QLabel* LCupom = nullptr;
    QPushButton* BtFechar = nullptr;
    // What the main form held when the screen was shown.
    bool CupomParaNota = false;
    QString CupomRecebido;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
};

} // namespace counter
