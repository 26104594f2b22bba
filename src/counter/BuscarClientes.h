#pragma once
// The customer pick of the coupon: a customer is chosen by name and goes through the financial check
// before the sale may be made for him.
#include "platform/rtl/Currency.h"
#include "platform/vcl/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TwwDBGrid;
}

namespace counter {

class TFBuscaCliente : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFBuscaCliente(QWidget* owner = nullptr);
    ~TFBuscaCliente() override;

    bde::DataSource* DataSource1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Localizar1 = nullptr;
    QPushButton* BTOK = nullptr;
    QPushButton* BitBtn2 = nullptr; // "Venda  A Vista"
    QPushButton* BitBtn1 = nullptr; // "&Sair"

    // The open balance of the customer being checked, already due and not yet due.
    rtl::Currency TotalVencido;
    rtl::Currency TotalAVencer;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Localizar1Change();
    void BTOKClick();
    void BitBtn2Click();
    void BitBtn1Click();

private:
    bde::Table* clientes() const;
};

// The workstation's own month summary of the check (kept apart from other workstations' checks).
void DeclaraResumoMensal();

} // namespace counter
