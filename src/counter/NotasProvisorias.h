#pragma once
// Stand-in for the bloqueto screen that the counter sale opens, until that screen is built: it takes the
// coupon and the flag handed to it as the real screen does, clears the flag as that does, and tells the
// operator the command is not available yet.
#include "platform/vcl/Form.h"

namespace counter {

// In place of the bloqueto screen, which prints the coupon's bloquetos when shown.
class TImprBloquetosProvisoria : public vcl::TForm {
    Q_OBJECT
public:
    explicit TImprBloquetosProvisoria(QWidget* owner = nullptr);

    bool BloquetoDoCupom = false;
    QString CupomRecebido;

    void FormShow() override;
};

} // namespace counter
