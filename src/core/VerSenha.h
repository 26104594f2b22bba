#pragma once
// The bare password prompt: it hands the typed text to its caller through the main form's SenhaDigitada,
// only for the caller's check, and keeps nothing itself.
#include "platform/vcl/Form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace core {

class TVerificaSenha : public vcl::TForm {
    Q_OBJECT
public:
    explicit TVerificaSenha(QWidget* owner = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OKBtn = nullptr;

    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void OKBtnClick();
};

// Whether the user `usuario` is a row of TBLUSUAR.DB (a caller asks before showing the prompt).
bool UsuarioCadastrado(const QString& usuario);
// Checks SenhaDigitada against the stored hash of `usuario` and clears it, match or not.
bool ConfereSenhaDigitada(const QString& usuario);
// The whole round: false at once when the user does not exist; otherwise shows the prompt owned by
// `owner` (with the captions given, when not empty) and checks what was typed.
bool PedeSenhaDoUsuario(QWidget* owner, const QString& usuario, const QString& titulo = {},
                        const QString& grupo = {});

} // namespace core
