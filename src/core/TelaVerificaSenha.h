#pragma once
// The supervisor confirmation: a responsible person chosen from the administrators types a password. The
// answer goes back through the main form's SenhaConfirmada, and the person's name through
// ResponsavelConfirmado. A new shop, with no administrator yet, is answered for by its users of the top
// level.
#include "platform/vcl/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;

namespace core {

class TFVerificaSenha : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFVerificaSenha(QWidget* owner = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Responsavel = nullptr;
    QLineEdit* Senha = nullptr;
    QPushButton* BtnContinuar = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BtnContinuarClick();
    void BtnCancelarClick();

private:
    void carregaNomes();
    QStringListModel* m_nomes = nullptr;
    bool m_confirmou = false;
};

// Shows the confirmation owned by `owner` with the group's caption; true when an administrator confirmed.
bool ConfirmaSupervisor(QWidget* owner, const QString& grupo);
// The name of whoever confirmed last (an administrator, or a user of the top level while no administrator
// is registered), for the callers' change log.
QString ResponsavelConfirmado();

} // namespace core
