#pragma once
// The list of every sale document issued or cancelled, searched by number, customer, date or code.
#include "platform/vcl/Form.h"

class QButtonGroup;
class QGroupBox;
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

class TF_ConsCupom : public vcl::TForm {
    Q_OBJECT
public:
    explicit TF_ConsCupom(QWidget* owner = nullptr);

    bde::Table* wwTable1 = nullptr; // the sale headers
    bde::Table* wwTable2 = nullptr; // their items, for the detail
    bde::Table* wwTable3 = nullptr; // the customers, for the detail
    bde::DataSource* DataSource1 = nullptr;
    QLabel* Label1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QGroupBox* RGProcura = nullptr;
    QButtonGroup* RGProcuraItens = nullptr;
    QLineEdit* Procura = nullptr;
    QPushButton* BtnConsGeral = nullptr; // "Cons. Geral"
    QPushButton* BtnOk = nullptr;        // "Ok"

    int ItemProcura() const;
    void SetItemProcura(int item);

    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void RGProcuraClick();
    void ProcuraChange();
    void ConsultaGeral();

private:
    void procuraData();
};

} // namespace counter
