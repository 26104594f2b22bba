#pragma once
// "Base para Etiquetas": the postal data of the customers of a state who bought something, for outside
// label software, written to c:\Etiqueta.TXT in seller order.
#include "platform/vcl/Form.h"

class QLineEdit;
class QPushButton;

namespace exchange {

class TFBase : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFBase(QWidget* owner);
    ~TFBase() override;

    QLineEdit* Edit1 = nullptr; // seller from
    QLineEdit* Edit2 = nullptr; // seller to
    QLineEdit* Edit3 = nullptr; // the customers' state
    QPushButton* BBtn_gerar = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Edit1Exit();
    void Edit2Exit();
    void BBtn_gerarClick();
};

} // namespace exchange
