#pragma once
// The price column's unlock prompt: the typed password goes back to the order screen that opened it, which
// checks it.
#include "platform/vcl/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orders {

class TFSenha : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFSenha(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BitBtn1Click();
};

} // namespace orders
