#pragma once
// "Edita Item da Nota": the values of one item typed by hand. Opened by the sale screen on its current
// item; with "Desativa Cálculo" checked the item keeps what was typed through every later calculation.
#include "platform/vcl/Form.h"

class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBCheckBox;
class TDBEdit;
} // namespace vcl

namespace notas {

class TItemEdit : public vcl::TForm {
    Q_OBJECT
public:
    // `itens` is the screen's item dataset, standing on the item to edit.
    TItemEdit(QWidget* owner, bde::Table* itens);

    bde::DataSource* wwsrc_items = nullptr;
    vcl::TDBEdit* DBEdit_produto = nullptr;
    vcl::TDBEdit* DBEdit_quantidade = nullptr;
    vcl::TDBEdit* DBEdit_vlrunitario = nullptr;
    vcl::TDBEdit* DBEdit_vlripi = nullptr;
    vcl::TDBEdit* DBEdit_vlrdesconto = nullptr;
    vcl::TDBEdit* DBEdit_vlricms = nullptr;
    vcl::TDBEdit* DBEdit_vlrtotal = nullptr;
    vcl::TDBEdit* DBEdit_percicms = nullptr;
    vcl::TDBEdit* DBEdit_percipi = nullptr;
    vcl::TDBCheckBox* DBCheckBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BitBtn1Click();

private:
    bde::Table* m_itens;
};

} // namespace notas
