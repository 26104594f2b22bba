#pragma once
// The card-payment menu: what the "TEF" button of the counter sale runs.
#include "platform/vcl/Form.h"

class QPushButton;

namespace counter {

class TOpcoesTEF : public vcl::TForm {
    Q_OBJECT

public:
    explicit TOpcoesTEF(QWidget* owner = nullptr);

    QPushButton* BtnVenda = nullptr;
    QPushButton* BtnAdministrativo = nullptr;
    QPushButton* BtnSaldo = nullptr;
    QPushButton* BtnVoltar = nullptr;

    // The caller's OpcaoTEF: 2 administrative, 3 cheque query, 4 balance, 99 none.
    int OpcaoTEF = 99;
};

} // namespace counter
