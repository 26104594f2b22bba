#pragma once
// The shortcut keys of the counter-sale screens on one fixed page, opened by their "?" button.
#include "platform/vcl/Form.h"

class QPushButton;

namespace editions {

class TFAjuda : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFAjuda(QWidget* owner = nullptr);

    QPushButton* Voltar = nullptr; // closes the page; nothing else on it reacts
    // Kept by its screen for the next "?".
    void FormClose(vcl::TCloseAction& action) override { action = vcl::caHide; }
};

} // namespace editions
