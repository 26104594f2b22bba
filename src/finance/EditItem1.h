#pragma once
// "Edita Item da Nota": the purchase item's values typed by hand. Opening it switches the item's automatic
// calculation off; the check box turns it back on.
#include "platform/vcl/Form.h"

class QPushButton;

namespace bde {
class DataSource;
}

namespace vcl {
class TDBCheckBox;
class TDBEdit;
} // namespace vcl

namespace finance {

class TItemEdit1 : public vcl::TForm {
    Q_OBJECT
public:
    TItemEdit1(QWidget* owner, bde::DataSource* item);

    vcl::TDBEdit* DBEdit_produto = nullptr;
    vcl::TDBEdit* DBEdit_quantidade = nullptr;
    vcl::TDBEdit* DBEdit_vlunitario = nullptr;
    vcl::TDBEdit* DBEdit_vlipi = nullptr;
    vcl::TDBEdit* DBEdit_vldesc = nullptr;
    vcl::TDBEdit* DBEdit_vlicms = nullptr;
    vcl::TDBEdit* DBEdit_vltotal = nullptr;
    vcl::TDBEdit* DBEdit_percicms = nullptr;
    vcl::TDBEdit* DBEdit_percipi = nullptr;
    vcl::TDBCheckBox* CheckEdita = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void FormShow() override;
    void BitBtn1Click();

private:
    bde::DataSource* m_item;
};

} // namespace finance
