// The barcode component: the working text and check of each style, its bars read back from its pictures
// in the four rotations, bar sequences written by hand, and where margins, guards and texts fall.
#include "LeitorBarras.h"

#include "exchange/DBarcode.h"
#include "support/CaseName.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace dbarcode_test {

using namespace exchange;
using leitorbarras::Leitura;

constexpr TBarcodeOptions kSemControle = boShowText;
constexpr TBarcodeOptions kPadrao = TBarcodeOptions(boShowText) | boCheckCRC;

struct Simbolo {
    TBarcodeStyle estilo;
    QString texto;
    TBarcodeOptions opcoes = kPadrao;
    QString addOn = {};
};

QImage figura(TDuckBarcode& b, const Simbolo& s, TBarcodeRotation r = br0) {
    b.SetStyle(s.estilo);
    b.SetText(s.texto);
    b.SetOptions(s.opcoes);
    b.SetAddOn(s.addOn);
    b.SetRotation(r);
    return b.GetBitmap();
}

// The picture "Error" is the word alone, the size of its text in the component's font.
bool eErro(const TDuckBarcode& b, const QImage& img) {
    const QFontMetrics fm(b.Font(), &img);
    return img.size() == QSize(fm.horizontalAdvance(QStringLiteral("Error")), fm.height());
}

// ---------------------------------------------------------------- working text and check, per style

struct CasoTexto {
    const char* nome;
    Simbolo simbolo;
    const char* trabalho; // the working text; "Error" for a refused text, "<vazia>" for a picture of width 0
    const char* addOn = "";
};

void PrintTo(const CasoTexto& c, std::ostream* os) {
    *os << c.nome;
}

class TextoDeTrabalhoTest : public ::testing::TestWithParam<CasoTexto> {};

// The text each style works on after its adjustments and check, and the same text read back from the bars
// in every rotation, the checks verified by the reader's own arithmetic.
TEST_P(TextoDeTrabalhoTest, ChecksAndReadsBackInEveryRotation) {
    const CasoTexto c = GetParam();
    TDuckBarcode b;
    const QImage reto = figura(b, c.simbolo);
    const QString esperado = QString::fromUtf8(c.trabalho);
    if (esperado == QLatin1String("Error")) {
        EXPECT_TRUE(eErro(b, reto)) << reto.width() << "x" << reto.height();
        return;
    }
    if (esperado == QLatin1String("<vazia>")) {
        EXPECT_EQ(reto.width(), 0);
        return;
    }
    EXPECT_EQ(b.WorkingText(), esperado);
    for (TBarcodeRotation r : {br0, br90, br180, br270}) {
        SCOPED_TRACE(int(r));
        const QImage img = figura(b, c.simbolo, r);
        EXPECT_EQ(img.size(), r == br0 || r == br180 ? reto.size() : reto.size().transposed());
        const Leitura l = leitorbarras::leFigura(img, c.simbolo.estilo, r);
        EXPECT_EQ(l.erro, QString());
        EXPECT_EQ(l.texto, esperado);
        EXPECT_EQ(l.addOn, QString::fromUtf8(c.addOn));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Estilos, TextoDeTrabalhoTest,
    ::testing::Values(
        // Code 39: the mod-43 check of AB is 21, not C's 12, so X (33, the check of ABC) is appended; a text
        // that already ends in its check keeps it.
        CasoTexto{"Code39CheckAppended", {bsCode39, "ABC"}, "ABCX"},
        CasoTexto{"Code39CheckKept", {bsCode39, "ABCX"}, "ABCX"},
        CasoTexto{"Code39EmptyWithoutCheckIsTheAsterisks", {bsCode39, "", kSemControle}, ""},
        CasoTexto{"Code39EmptyRefused", {bsCode39, ""}, "Error"},
        CasoTexto{"Code39OneCharacterRefused", {bsCode39, "A"}, "Error"},
        CasoTexto{"Code39LowerCaseHasNoBars", {bsCode39, "ab", kSemControle}, "<vazia>"},
        CasoTexto{"Code39AddOnIgnored", {bsCode39, "12", kPadrao, "12"}, "123"},
        // Code 128: one set from start to stop, the check symbol in the bars only.
        CasoTexto{"Code128AOneCharacterRefused", {bsCode128A, "A"}, "Error"},
        CasoTexto{"Code128BOneCharacterRefused", {bsCode128B, "A"}, "Error"},
        CasoTexto{"Code128AProductCode", {bsCode128A, "7891234500001"}, "7891234500001"},
        CasoTexto{"Code128ALowerCaseHasNoBars", {bsCode128A, "ab"}, "<vazia>"},
        CasoTexto{"Code128BMixedText", {bsCode128B, "Valdora 1.0 {x}"}, "Valdora 1.0 {x}"},
        CasoTexto{"Code128BCheck96", {bsCode128B, "A?"}, "A?"},
        CasoTexto{"Code128COddLengthGetsAZero", {bsCode128C, "123"}, "1230"},
        CasoTexto{"Code128CCheck100", {bsCode128C, "98"}, "98"},
        CasoTexto{"Code128CLettersHaveNoBars", {bsCode128C, "AB"}, "<vazia>"},
        // Interleaved 2 of 5: the check appended when the last digit is not it; an odd count after it
        // refused.
        CasoTexto{"I25CheckAppended", {bsCode25Interleaved, "123"}, "1236"},
        CasoTexto{"I25CheckKept", {bsCode25Interleaved, "1236"}, "1236"},
        CasoTexto{"I25OddAfterCheckRefused", {bsCode25Interleaved, "12"}, "Error"},
        CasoTexto{"I25OneDigitRefused", {bsCode25Interleaved, "1"}, "Error"},
        CasoTexto{"I25EvenWithoutCheck", {bsCode25Interleaved, "12", kSemControle}, "12"},
        CasoTexto{"I25OddWithoutCheckRefused", {bsCode25Interleaved, "123", kSemControle}, "Error"},
        // Codabar: start and stop letters added; the mod-16 check goes before the stop letter.
        CasoTexto{"CodabarOneDigitWithoutCheck", {bsCodabar, "5", kSemControle}, "A5B"},
        CasoTexto{"CodabarOneDigitWithCheck", {bsCodabar, "5"}, "A5-B"},
        CasoTexto{"CodabarEmptyRefused", {bsCodabar, ""}, "Error"},
        CasoTexto{"CodabarEmptyWithoutCheckIsStartAndStop", {bsCodabar, "", kSemControle}, "AB"},
        CasoTexto{"CodabarOwnLettersKept", {bsCodabar, "C40156D"}, "C40156$D"},
        // EAN and UPC: padded with zeros, the last digit always replaced by the check.
        CasoTexto{"EAN13TwelveDigits", {bsEAN13, "400638133393"}, "4006381333931"},
        CasoTexto{"EAN13WrongCheckCorrected", {bsEAN13, "4006381333930"}, "4006381333931"},
        CasoTexto{"EAN13LetterFirstHasNoBars", {bsEAN13, "A00638133393"}, "<vazia>"},
        CasoTexto{
            "EAN13AddOnOfThreeCutToTwo", {bsEAN13, "400638133393", kPadrao, "123"}, "4006381333931", "12"},
        CasoTexto{"EAN13AddOnOfFive", {bsEAN13, "400638133393", kPadrao, "52495"}, "4006381333931", "52495"},
        CasoTexto{"EAN13AddOnNotDigitsIgnored", {bsEAN13, "400638133393", kPadrao, "1a"}, "4006381333931"},
        CasoTexto{"EAN13AddOnWithoutText",
                  {bsEAN13, "400638133393", TBarcodeOptions(boCheckCRC), "07"},
                  "4006381333931",
                  "07"},
        CasoTexto{"EAN8", {bsEAN8, "9638507"}, "96385074"},
        CasoTexto{"UPCA", {bsUPCA, "03600029145"}, "036000291452"},
        CasoTexto{"UPCAAddOnOfTwo", {bsUPCA, "03600029145", kPadrao, "25"}, "036000291452", "25"},
        CasoTexto{"UPCE", {bsUPCE, "654321"}, "654321"}, CasoTexto{"UPCEPadded", {bsUPCE, "12"}, "120000"},
        // A letter anywhere has no bars in these styles: an empty picture, never the bars of the number
        // with zeros in its place.
        CasoTexto{"EAN13LetterInsideHasNoBars", {bsEAN13, "40063813A393"}, "<vazia>"},
        CasoTexto{"EAN13LetterAsCheckHasNoBars",
                  {bsEAN13, "400638133393X", TBarcodeOptions(boShowText)},
                  "<vazia>"},
        CasoTexto{"EAN8LetterHasNoBars", {bsEAN8, "96B8507"}, "<vazia>"},
        CasoTexto{"UPCELetterHasNoBars", {bsUPCE, "65A321"}, "<vazia>"}),
    [](const ::testing::TestParamInfo<CasoTexto>& i) { return std::string(i.param.nome); });

// Setting the add-on cuts it as it is encoded, and only for EAN-13 and UPC-A.
TEST(DBarcodeTest, AddOnIsCutOnlyWhereItIsEncoded) {
    TDuckBarcode b;
    figura(b, {bsCode39, "12", kPadrao, "123"});
    EXPECT_EQ(b.AddOn(), "123");
    b.SetStyle(bsEAN13);
    b.SetText(QStringLiteral("400638133393"));
    int mudancas = 0;
    b.OnChange = [&](QObject*) { ++mudancas; };
    b.GetBitmap();
    EXPECT_EQ(b.AddOn(), "12");
    // The cut is no change a screen redraws for: it would draw again from inside its own redraw.
    EXPECT_EQ(mudancas, 0);
    figura(b, {bsUPCA, "03600029145", kPadrao, "1234567"});
    EXPECT_EQ(b.AddOn(), "12345");
}

// UPC-E: number system 1 for six characters beginning with "1", else 0; the check digit that of the UPC-A
// number the six digits stand for, so that a scanner accepts the symbol.
TEST(DBarcodeTest, UpcENumberSystemAndCheckFromTheExpandedNumber) {
    struct Caso {
        const char* texto;
        int sistema;
        char controle;
    };
    for (const Caso& c : {Caso{"654321", 0, '7'}, Caso{"123456", 1, '2'}, Caso{"120000", 1, '0'},
                          Caso{"012343", 0, '0'}, Caso{"987654", 0, '7'}}) {
        SCOPED_TRACE(c.texto);
        TDuckBarcode b;
        const Leitura l = leitorbarras::leFigura(figura(b, {bsUPCE, c.texto}), bsUPCE);
        EXPECT_EQ(l.erro, QString());
        EXPECT_EQ(l.texto, c.texto);
        EXPECT_EQ(l.sistema, c.sistema);
        EXPECT_EQ(l.controle, QLatin1Char(c.controle));
    }
}

// ---------------------------------------------------------------- bars written by hand

struct CasoBarras {
    const char* nome;
    Simbolo simbolo;
    const char* larguras; // in modules, bar first; blanks only for reading
};

void PrintTo(const CasoBarras& c, std::ostream* os) {
    *os << c.nome;
}

class BarrasTest : public ::testing::TestWithParam<CasoBarras> {};

// The element widths of whole symbols against the published patterns, written out by hand; among them the
// Code 128 checks whose names would find another symbol: 96 in set B (not 64) and 100 in set C.
TEST_P(BarrasTest, ElementWidthsAsPublished) {
    const CasoBarras c = GetParam();
    TDuckBarcode b;
    const QImage img = figura(b, c.simbolo);
    ASSERT_FALSE(img.isNull());
    const QString esperado = QString::fromLatin1(c.larguras).remove(QLatin1Char(' '));
    EXPECT_EQ(leitorbarras::digitos(leitorbarras::modulos(img, br0, img.height() / 2, 1)), esperado);
    // Twice the density, every element twice as wide.
    b.SetDensity(2);
    const QImage duplo = b.GetBitmap();
    EXPECT_EQ(leitorbarras::digitos(leitorbarras::modulos(duplo, br0, duplo.height() / 2, 2)), esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Simbolos, BarrasTest,
    ::testing::Values(
        CasoBarras{"Code39", {bsCode39, "A", kSemControle}, "131131311 1 311113113 1 131131311"},
        CasoBarras{"Code128A", {bsCode128A, "AB"}, "211412 111323 131123 311141 2331112"},
        CasoBarras{"Code128BCheck96", {bsCode128B, "A?"}, "211214 111323 212321 114311 2331112"},
        CasoBarras{"Code128CCheck100", {bsCode128C, "98"}, "211232 411311 114131 2331112"},
        CasoBarras{"Interleaved2of5", {bsCode25Interleaved, "12", kSemControle}, "1111 3113111133 311"},
        CasoBarras{"Codabar", {bsCodabar, "A5B", kSemControle}, "1133131 1 3111131 1 1313113"},
        CasoBarras{"EAN8", {bsEAN8, "9638507"}, "111 3112 1114 1411 1213 11111 1231 3211 1312 1132 111"},
        CasoBarras{"UPCE", {bsUPCE, "654321"}, "111 4111 1231 2311 1411 2212 2221 111111"}),
    [](const ::testing::TestParamInfo<CasoBarras>& i) { return std::string(i.param.nome); });

// The Code 128 patterns: each distinct, eleven modules of three bars whose widths add up even (the stop
// thirteen), as the symbology's own checks on a scan line require.
TEST(DBarcodeTest, Code128PatternsAreWellFormed) {
    const auto& t = BarcodeTable(bsCode128B);
    ASSERT_EQ(t.size(), 107u);
    std::set<QString> vistos;
    for (size_t v = 0; v < t.size(); ++v) {
        SCOPED_TRACE(v);
        const int n = t[v].count ? t[v].count : 6;
        int total = 0, barras = 0;
        QString p;
        for (int i = 0; i < n; ++i) {
            total += t[v].widths[i];
            if (i % 2 == 0) barras += t[v].widths[i];
            p += QChar(u'0' + t[v].widths[i]);
        }
        EXPECT_EQ(total, v == 106 ? 13 : 11);
        EXPECT_EQ(barras % 2, 0);
        EXPECT_TRUE(vistos.insert(p).second) << p.toStdString();
    }
}

// ---------------------------------------------------------------- the picture

// At 96 dots an inch 28 mm are 106 pixels; the height follows the device's resolution, and a turned
// picture takes it as its width.
TEST(DBarcodeTest, HeightInMillimetresAtTheDevicesResolution) {
    TDuckBarcode b;
    b.SetStyle(bsCode128A);
    b.SetText(QStringLiteral("000123"));
    b.SetHeightMM(28);
    const QImage img = b.GetBitmap();
    auto dispositivo = [](int dpi) {
        QImage d(1, 1, QImage::Format_RGB32);
        d.setDotsPerMeterX(qRound(dpi / 0.0254));
        d.setDotsPerMeterY(qRound(dpi / 0.0254));
        return d;
    };
    const QImage d96 = dispositivo(96), d300 = dispositivo(300);
    EXPECT_EQ(b.GetSize(&d96), QSize(img.width(), 106));
    EXPECT_EQ(b.GetSize(&d300).height(), 331);
    b.SetRotation(br270);
    EXPECT_EQ(b.GetSize(&d96), QSize(106, img.width()));
    // The bitmap itself is at the screen's resolution.
    const double dpiTela = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    EXPECT_EQ(img.height(), qRound(28 * dpiTela / 25.4));
}

// A density below 1 draws as 1.
TEST(DBarcodeTest, DensityZeroDrawsAsOne) {
    TDuckBarcode b;
    b.SetText(QStringLiteral("ABC"));
    const QImage um = b.GetBitmap();
    b.SetDensity(0);
    EXPECT_EQ(b.GetBitmap(), um);
    EXPECT_EQ(b.Density(), 1);
    b.SetDensity(3);
    EXPECT_EQ(b.GetBitmap().width(), 3 * (um.width() - 20) + 20);
}

// The line of pixels in a column of the upright picture, top to bottom: where the bar there begins and
// ends (-1 when none).
std::pair<int, int> barraNaColuna(const QImage& img, int x) {
    int de = -1, ate = -1;
    for (int y = 0; y < img.height(); ++y) {
        if (qGray(img.pixel(x, y)) >= 128) {
            if (de >= 0) break;
            continue;
        }
        if (de < 0) de = y;
        ate = y;
    }
    return {de, ate};
}

// The columns holding dark pixels within a band of rows.
std::pair<int, int> textoNasLinhas(const QImage& img, int de, int ate, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = img.width() - 1;
    int esquerda = -1, direita = -1;
    for (int x = x0; x <= x1; ++x)
        for (int y = de; y < ate; ++y)
            if (qGray(img.pixel(x, y)) < 128) {
                if (esquerda < 0) esquerda = x;
                direita = x;
            }
    return {esquerda, direita};
}

struct Fonte {
    int x, altura, guarda;
};
Fonte fonte(const TDuckBarcode& b, const QImage& img) {
    const QFontMetrics fm(b.Font(), &img);
    return {fm.horizontalAdvance(QLatin1Char('X')), fm.height(), fm.height() / 4};
}

// Bars from 10 pixels in on every side to the top of the text; the text under them, placed by Alignment.
TEST(DBarcodeTest, MarginsAndTextPlacedByAlignment) {
    TDuckBarcode b;
    b.SetStyle(bsCode128B);
    b.SetText(QStringLiteral("Ab"));
    b.SetHeightMM(25);
    for (TAlignment a : {taLeftJustify, taCenter, taRightJustify}) {
        SCOPED_TRACE(int(a));
        b.SetAlignment(a);
        const QImage img = b.GetBitmap();
        const Fonte f = fonte(b, img);
        const int fim = img.width() - 10; // after the last bar
        EXPECT_EQ(barraNaColuna(img, 10), std::make_pair(10, img.height() - 10 - f.altura - 1));
        EXPECT_EQ(barraNaColuna(img, 9).first, -1);
        EXPECT_NE(barraNaColuna(img, fim - 1).first, -1);
        EXPECT_EQ(barraNaColuna(img, fim).first, -1);
        const auto [esq, dir] = textoNasLinhas(img, img.height() - 10 - f.altura, img.height() - 10);
        ASSERT_GE(esq, 0);
        // Glyphs stand a pixel or two inside their advance.
        const int lugar = a == taLeftJustify    ? esq - 10
                          : a == taRightJustify ? dir - (fim - 1)
                                                : esq + dir - (9 + fim);
        EXPECT_LE(std::abs(lugar), 2);
        // Nothing written below the text line or in the margins.
        EXPECT_EQ(textoNasLinhas(img, img.height() - 10, img.height()).first, -1);
    }
}

// EAN and UPC: room for the outer digits beside the bars, guard bars reaching below the others (twice the
// guard extension into the text line, or one extension with the others shortened by one without text),
// the first digit of EAN-13 before the bars and UPC-A's twelfth after them.
TEST(DBarcodeTest, EanGuardsAndDigitPlaces) {
    TDuckBarcode b;
    b.SetHeightMM(25);
    QImage img = figura(b, {bsEAN13, "400638133393"});
    Fonte f = fonte(b, img);
    const int gap = 2;
    const int inicio = 10 + f.x + gap;
    const int baseTexto = img.height() - 10 - f.altura;
    EXPECT_EQ(barraNaColuna(img, inicio - 1).first, -1);
    EXPECT_EQ(barraNaColuna(img, inicio), std::make_pair(10, baseTexto + 2 * f.guarda - 1));
    // The first digit ends one gap before the bars; the digits of the halves lie between the guards.
    const auto [esq, dir] = textoNasLinhas(img, baseTexto, img.height() - 10, 0, inicio - 1);
    EXPECT_GE(esq, 10);
    EXPECT_LE(dir, inicio - gap - 1);
    EXPECT_GE(textoNasLinhas(img, baseTexto + 2 * f.guarda, img.height() - 10, inicio + 3, inicio + 44).first,
              inicio + 3);

    // Without the text: the picture loses the room for it, the guards reach one extension below the bar
    // area and the data bars stop one extension above it.
    img = figura(b, {bsEAN13, "400638133393", TBarcodeOptions(boCheckCRC)});
    f = fonte(b, img);
    EXPECT_EQ(barraNaColuna(img, 10), std::make_pair(10, img.height() - 10 + f.guarda - 1));
    // The first data bar: after the start guard (3 modules) and the 3-module space of the A digit 0.
    EXPECT_EQ(barraNaColuna(img, 10 + 3 + 3).second, img.height() - 10 - f.guarda - 1);

    img = figura(b, {bsUPCA, "03600029145"});
    f = fonte(b, img);
    const int fim = img.width() - 10 - f.x - gap; // after the end guard
    EXPECT_NE(barraNaColuna(img, fim - 1).first, -1);
    EXPECT_GE(textoNasLinhas(img, baseTexto, img.height() - 10, fim + gap, img.width() - 1).first, fim + gap);
}

// Every property change, and only a change, tells OnChange, with the component as sender; the font tells
// it each time it is given.
TEST(DBarcodeTest, OnChangeAfterEachChange) {
    TDuckBarcode b;
    QList<QObject*> avisos;
    b.OnChange = [&](QObject* s) { avisos << s; };
    b.SetText(QStringLiteral("1"));
    b.SetText(QStringLiteral("1"));
    b.SetStyle(bsCode39); // the default
    b.SetStyle(bsEAN8);
    b.SetRotation(br90);
    b.SetAlignment(taRightJustify);
    b.SetAddOn(QStringLiteral("12"));
    b.SetHeightMM(28);
    b.SetColorBar(Qt::red);
    b.SetColorBK(Qt::white); // the default
    b.SetDensity(2);
    b.SetBarWidthMM(0.4);
    b.SetOptions(boShowText);
    b.SetFont(b.Font());
    EXPECT_EQ(avisos.size(), 11);
    EXPECT_TRUE(std::all_of(avisos.begin(), avisos.end(), [&](QObject* s) { return s == &b; }));
}

// The colours: bars in ColorBar on ColorBK.
TEST(DBarcodeTest, BarsAndBackgroundInTheirColours) {
    TDuckBarcode b;
    b.SetText(QStringLiteral("ABC"));
    b.SetColorBar(Qt::blue);
    b.SetColorBK(Qt::yellow);
    const QImage img = b.GetBitmap();
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(img.pixel(10, 10)), QColor(Qt::blue));
}

} // namespace dbarcode_test
