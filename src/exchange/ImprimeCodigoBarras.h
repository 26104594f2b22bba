#pragma once
// "Impressão de Código de Barras": one product chosen in a list, its code shown as a barcode, and the
// sheet of fifteen labels of it printed.
#include "platform/vcl/Form.h"

class QLabel;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace exchange {

class TDuckBarcode;
class TForm2;

class TFImprimeCod : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFImprimeCod(QWidget* owner);
    ~TFImprimeCod() override;

    bde::Table* wwtbl_produto = nullptr;
    bde::DataSource* wwDataSource1 = nullptr;
    TDuckBarcode* DuckBarcode = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    vcl::TwwDBGrid* DBGrid1 = nullptr;
    QLabel* Image = nullptr; // the preview
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    // The sheet, the screen's own.
    TForm2* Form2 = nullptr;

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void DBGrid1CellClick();
    void DuckBarcodeChange(QObject* sender);
    void Button1Click();
    void Button2Click();

private:
    void mostraCodigo();
};

} // namespace exchange
