#pragma once
// The release prompt: a password typed for the caller to check (a discount above the group's limit, a
// restricted order going into a nota), or, while a nota screen waits on an order, the release a supervisor
// gives it from another workstation ("Liberar" on the order screen), seen within a second.
#include "platform/vcl/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace orders {

class TFAutoriza : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFAutoriza(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTimer* Timer1 = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BitBtn1Click();
    void Timer1Timer();
};

// The two password prompts' controls: the label, the masked field in capitals, OK as the default button.
void MontaPromptDeSenha(vcl::TForm* tela, const QString& rotulo, QLabel*& label, QLineEdit*& edit,
                        QPushButton*& ok);

// The password for a discount: the prompt without the remote wait; true when what was typed is the
// password of `usuario`. The typed text is cleared from the main form once checked.
bool AutorizaComSenhaDe(QWidget* owner, const QString& usuario);

} // namespace orders
