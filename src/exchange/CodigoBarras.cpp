/*
 * Builds the whole sheet once, in the constructor: a report with one title band that holds fifteen
 * blocks in a grid. The column and row of a block pick its place from the tables of millimetres,
 * and the pointers to its controls are kept in arrays. Names, pictures and prices start out empty,
 * so they have to be filled through those arrays before the sheet shows a product.
 */
#include "CodigoBarras.h"

#include "platform/report/QuickRep.h"

#include <QFont>

namespace exchange {

namespace {

// Millimetres from the band's top left corner, by column and by row.
constexpr double kNomeLeft[] = {1.32, 67.47, 139.96};
constexpr double kNomeTop[] = {2.91, 28.57, 54.50, 79.90, 105.83};
constexpr double kImagemLeft[] = {1.06, 69.32, 141.82};
constexpr double kImagemTop[] = {7.67, 33.34, 59.27, 84.67, 110.60};
constexpr double kRotuloLeft[] = {5.29, 75.67, 148.96};
constexpr double kPrecoLeft[] = {17.99, 88.37, 162.19};
constexpr double kPrecoTop[] = {24.61, 50.27, 76.20, 101.60, 127.26};

QFont arial8(bool negrito) {
    QFont f(QStringLiteral("Arial"), 8);
    f.setBold(negrito);
    return f;
}

} // namespace

TForm2::TForm2(QObject* owner, bde::Table* produtos) : QObject(owner) {
    setObjectName(QStringLiteral("Form2"));
    QRCodigo = new report::TQuickRep(this);
    QRCodigo->setObjectName(QStringLiteral("QRCodigo"));
    QRCodigo->DataSet = produtos;
    QRCodigo->PaperSize = QSizeF(210, 297);
    QRCodigo->Orientation = report::PageOrientation::Portrait;
    QRCodigo->Page = report::Margins{10, 10, 10, 10};
    QRCodigo->PrintIfEmpty = false;

    QRBand1 = &QRCodigo->AddBand(report::BandType::Title, QStringLiteral("QRBand1"));
    // The lowest prices end at 127.26 + 0.26 + 3.97 = 131.49 mm, so the last row still fits.
    QRBand1->Height = 133.35;
    for (int n = 0; n < Blocos; ++n) {
        // Index 7 gives column 1 and row 2, so Nome8 stands at 67.47 mm from the left and 54.50 mm
        // from the top.
        const int coluna = n % 3, linha = n / 3;
        const QString numero = QString::number(n + 1);
        // The barcode first: a long name grows down over it, as the memo above it does on the sheet.
        F[n] = &QRBand1->Image(QStringLiteral("F") + numero, QImage(), kImagemLeft[coluna], kImagemTop[linha],
                               41.01, 17.20);
        F[n]->Stretch = true;

        Nome[n] = &QRBand1->Label(QStringLiteral("Nome") + numero, QString(), kNomeLeft[coluna],
                                  kNomeTop[linha], 41.80);
        Nome[n]->Height = 6.09;
        Nome[n]->Alignment = Qt::AlignHCenter;
        Nome[n]->WordWrap = true;
        Nome[n]->Font = arial8(false);

        // Caption and price share this top to stay on one line.
        const double top = kPrecoTop[linha] + (coluna == 2 ? 0.26 : 0);
        report::TQRControl& rotulo =
            QRBand1->Label(QStringLiteral("QRLabel") + numero, QStringLiteral("Preço R$"),
                           kRotuloLeft[coluna], top, coluna == 2 ? 12.96 : 13.23);
        rotulo.Height = 3.97;
        rotulo.Font = arial8(true);

        Preco[n] =
            &QRBand1->Label(QStringLiteral("Preco") + numero, QString(), kPrecoLeft[coluna], top, 13.23);
        Preco[n]->Height = 3.97;
        Preco[n]->Font = arial8(true);
    }
}

TForm2::~TForm2() = default;

} // namespace exchange
