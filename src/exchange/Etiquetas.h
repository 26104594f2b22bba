#pragma once
// The sheet of postal labels of every customer: A4, two columns of name, address, town, state, postal code
// and the contact. The form itself is never shown: the menu opens the preview of its report.
#include "platform/vcl/Form.h"

namespace bde {
class Table;
}

namespace report {
class TQuickRep;
class TQRBand;
class TQRControl;
} // namespace report

namespace exchange {

class TFEitqCli : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFEitqCli(QWidget* owner);
    ~TFEitqCli() override;

    bde::Table* Table1 = nullptr; // the customers, by code
    report::TQuickRep* QuickRep1 = nullptr;
    report::TQRBand* QRBand1 = nullptr;
    report::TQRBand* QRBand2 = nullptr; // the page footer, empty
    report::TQRControl* QRDBText1 = nullptr;
    report::TQRControl* QRDBText2 = nullptr;
    report::TQRControl* QRDBText3 = nullptr;
    report::TQRControl* QRDBText4 = nullptr;
    report::TQRControl* QRDBText5 = nullptr;
    report::TQRControl* QRLabel1 = nullptr;

    void QRBand1BeforePrint(bool& PrintBand);
    // The report's preview.
    void Previa();
};

} // namespace exchange
