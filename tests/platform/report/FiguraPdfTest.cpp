// Pictures on a report reach the PDF file pixel for pixel: bars one pixel wide keep their edges.
#include "ReportFixture.h"

#include "platform/report/QuickRep.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace report;

TEST(FiguraPdfTest, PicturesAreWrittenLosslessly) {
    // Black and white stripes of one to three pixels, and a grey band: what a lossy encoding smears.
    QImage barras(121, 40, QImage::Format_RGB32);
    barras.fill(Qt::white);
    for (int x = 10, w = 1; x + w < 111; x += 2 * w, w = w % 3 + 1)
        for (int y = 0; y < 30; ++y)
            for (int k = 0; k < w; ++k)
                barras.setPixel(x + k, y, qRgb(0, 0, 0));
    for (int x = 0; x < 121; ++x)
        barras.setPixel(x, 35, qRgb(128, 128, 128));
    TQuickRep r;
    r.PrintIfEmpty = true;
    TQRBand& titulo = r.AddBand(BandType::Title, QStringLiteral("Titulo"));
    titulo.Height = 30;
    titulo.Image(QStringLiteral("Barras"), barras, 0, 0, 41, 17).Stretch = true;
    r.Prepare();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("barras.pdf"));
    ASSERT_TRUE(r.ExportToPdf(pdf));
    QProcess extrai;
    extrai.start(QStringLiteral("pdfimages"),
                 {QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("fig"))});
    ASSERT_TRUE(extrai.waitForFinished(30000));
    const QStringList figuras = QDir(dir.path()).entryList({QStringLiteral("fig*.png")});
    ASSERT_EQ(figuras.size(), 1);
    const QImage lida = QImage(dir.filePath(figuras[0])).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(lida, barras);
}

} // namespace
