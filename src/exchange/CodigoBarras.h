#pragma once
// The barcode sheet: an A4 page of fifteen labels of one product, each with its name, its barcode and its
// sale price, in five rows of three.
#include <QObject>

namespace bde {
class Table;
}

namespace report {
class TQuickRep;
class TQRBand;
class TQRControl;
} // namespace report

namespace exchange {

class TForm2 : public QObject {
    Q_OBJECT
public:
    // `produtos`: the table the barcode screen chooses the product on.
    TForm2(QObject* owner, bde::Table* produtos);
    ~TForm2() override;

    static constexpr int Blocos = 15;

    report::TQuickRep* QRCodigo = nullptr;
    report::TQRBand* QRBand1 = nullptr;
    // Block n (1 to 15, row by row from the top left) is at index n - 1: Nome1..Nome15, F1..F15 and
    // Preco1..Preco15.
    report::TQRControl* Nome[Blocos] = {};
    report::TQRControl* F[Blocos] = {};
    report::TQRControl* Preco[Blocos] = {};
};

} // namespace exchange
