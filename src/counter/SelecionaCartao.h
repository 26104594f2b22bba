#pragma once
// The card-network choice of a card payment: the first network is the one in use.
#include "platform/vcl/Form.h"

class QLabel;
class QPushButton;

namespace counter {

class TFSelecionaCartao : public vcl::TForm {
    Q_OBJECT

public:
    explicit TFSelecionaCartao(QWidget* owner = nullptr);

    QPushButton* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Label1 = nullptr; // "Não Disponível" over Image2
    QLabel* Label2 = nullptr; // and over Image3

    // The network chosen (the caller's RedeTEF); -1 when the dialog closed without a choice.
    int RedeTEF = -1;

    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void Image1Click();

private:
    void escolhe(int rede);
};

} // namespace counter
