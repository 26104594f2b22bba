#pragma once
// The pick of an earlier coupon, to be turned into a nota or a payment slip.
#include "platform/vcl/Form.h"

class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TwwDBGrid;
}

namespace counter {

class TFBuscaCupom : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFBuscaCupom(QWidget* owner = nullptr);

    bde::Table* wwTable1 = nullptr;
    bde::DataSource* DataSource1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // "Cancelar"

    void FormCreate() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void BitBtn1Click();
    void BitBtn2Click();
};

} // namespace counter
