#pragma once
// The price check: a typed or scanned code shows the product's name, unit, brand and sale price.
#include "platform/vcl/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace bde {
class Table;
}

namespace masterdata {

class TF_ConsProd : public vcl::TForm {
    Q_OBJECT
public:
    explicit TF_ConsProd(QWidget* owner);

    QLineEdit* Edit1 = nullptr;
    QLabel* LabelCodigo = nullptr;
    QLabel* LabelDescricao = nullptr;
    QLabel* LabelUnidade = nullptr;
    QLabel* LabelMarca = nullptr;
    QLabel* LabelPreco = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    bde::Table* Produtos = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Consulta();

    // A scanned code as it is searched: with the 8-and-16-digit setting, a code longer than seven
    // characters that does not begin with "8888" gets zeros at its right up to thirteen characters.
    static QString CodigoProcurado(const QString& digitado, bool oitoEDezesseis);
};

} // namespace masterdata
