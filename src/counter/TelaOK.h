#pragma once
// The pause between the two copies of a card voucher: the operator tears off the first one.
#include "platform/vcl/Form.h"

class QLabel;
class QPushButton;
class QTimer;

namespace counter {

class TTelaOK : public vcl::TForm {
    Q_OBJECT

public:
    explicit TTelaOK(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnVoltar = nullptr;
    QTimer* Timer1 = nullptr;

    void FormShow() override;
    void Timer1Timer();

    // How long the pause lasts by itself (5 s; tests shorten it).
    static int& Intervalo();
};

} // namespace counter
