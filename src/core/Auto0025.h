#pragma once
// The about box: the system's name and the supplier's data. The supplier's texts are settings of the
// installation: Fornecedor/Nome, Fornecedor/Endereco, Fornecedor/Cidade, Fornecedor/Telefone and
// Fornecedor/Email.
#include "platform/vcl/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace core {

class TAOLButton;

class TInforma : public vcl::TForm {
    Q_OBJECT
public:
    explicit TInforma(QWidget* owner = nullptr);

    QLabel* ProductName = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Fornecedor = nullptr;
    QLabel* Endereco = nullptr;
    QLabel* Cidade = nullptr;
    QLabel* Telefone = nullptr;
    QLabel* Email = nullptr;
    TAOLButton* Voltar = nullptr;
    QPushButton* BtnRepresentante = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BtnRepresentanteClick();
};

} // namespace core
