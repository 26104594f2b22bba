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
// Whether `digitada` is the password of the user `usuario` (its stored salted hash); false when the user
// does not exist or the text is empty.
bool ConfereSenhaDoUsuario(const QString& usuario, const QString& digitada);
// The whole round: false at once when the user does not exist; otherwise shows the prompt owned by
// `owner` (with the captions given, when not empty) and checks what was typed.
bool PedeSenhaDoUsuario(QWidget* owner, const QString& usuario, const QString& titulo = {},
                        const QString& grupo = {});

// The release of a restricted order `pedido` by the nota screen: the release prompt (the registered
// "TFAutoriza") waits for a supervisor's "Liberar" on another workstation, or takes a password. True when
// the order was released there, or the password typed is that of the user "PEDIDO". Without the prompt in
// the program nothing is released.
bool LiberaPedidoRestrito(QWidget* owner, const QString& pedido);

} // namespace core
