#pragma once
// The login: the dialog that checks a user's name and password against TBLUSUAR.DB and sets the current
// user, and the birthday offer that follows it on the workstation that keeps the list.
#include "platform/vcl/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace bde {
class DataSource;
}

namespace core {

class TT_Inicial;

class TT_Acesso : public vcl::TForm {
    Q_OBJECT
public:
    explicit TT_Acesso(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit_usuario = nullptr;
    QLineEdit* Edit_acesso = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    // Bound by the main form to its users table.
    bde::DataSource* wwsrc_usuarios = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void OKBtnClick();
    void CancelBtnClick();

    // Whether this dialog logged a user in.
    bool Entrou() const { return m_logado; }

private:
    bool m_logado = false;
};

// Sets the main form's login (the first-start questions, then this dialog) and the birthday offer that
// runs after it.
void InstalaAcesso();

// On workstation "Máquina 02", offers to rebuild the day's birthday list from the customers and show it.
void OfereceAniversariantes(TT_Inicial& main);

}  // namespace core
