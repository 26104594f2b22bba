/*
 * Fixes the texts that numbers and amounts turn into, and the numbers that typed text turns into.
 * FormatFloat is tested by picture, rounding, literals, sections and exponent. The writers that
 * take an amount in ten-thousandths or fill a caller's buffer are then held to its exact output.
 * The parsing tests go the other way, down to the last bit of the double, and the closing fixture
 * repeats a few checks under a foreign locale. The rule underneath is that a double counts as its
 * decimal of 15 significant digits, with half a step rounded away from zero.
 */
#include "platform/rtl/Format.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <iterator>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct FloatCase {
    const char* pattern;
    double value;
    const char* text;
};

// Takes a pointer pair so that tables of any length can share it. The trace names picture and
// value, since a failure inside this loop would otherwise not say which case it was.
void expectFormats(const FloatCase* begin, const FloatCase* end) {
    for (auto c = begin; c != end; ++c) {
        SCOPED_TRACE(testing::Message() << "pattern " << c->pattern << " value " << c->value);
        EXPECT_EQ(rtl::FormatFloat(QString::fromUtf8(c->pattern), c->value).toStdString(), c->text);
    }
}

// The pictures the system uses: '.' in the picture is the decimal point and ',' turns on grouping; the
// text has a decimal comma and thousands points.
TEST(FormatFloat, PicturesOfTheSystem) {
    const FloatCase cases[] = {
        {"##,###,##0.00", 1234567.891, "1.234.567,89"},
        {"###,###,##0.00", 123, "123,00"},
        {"###,##0.00", -1234.5, "-1.234,50"},
        {"###,##0.00", 0, "0,00"},
        {"###,##0.000", 1234.5678, "1.234,568"},
        {"##,###,##0.0000", 0.12345, "0,1235"},
        {"#,##0.00", 1234, "1.234,00"},
        {"#,##0", 1e15, "1.000.000.000.000.000"},
        {"########0.00", 1234567.5, "1234567,50"},
        {"000000", 42, "000042"},
        {"000000", 1234567, "1234567"},
        {"000000000.00", 12.3, "000000012,30"},
        {"0000000.00", 123.456, "0000123,46"},
        {"00.00", 7, "07,00"},
        {"00", 5, "05"},
        {"0", 0, "0"},
        {"#", 0, ""},
        {"#", 7, "7"},
        {"###", 0.4, ""},
        {"0.000", 1.5, "1,500"},
        {"0.000", 0.0005, "0,001"},
        {"0.000", -2.0004, "-2,000"},
        {"#####.00", 12.5, "12,50"},
        {"#####.00", 0.5, ",50"},
        {"##0.00", 12345.6, "12345,60"},
        {"###0", 2.5, "3"},
        {"###,##0.0", 99.95, "100,0"},
        {"0.##", 1.5, "1,5"},
        {"0.##", 1, "1"},
        {"#.##", 0.5, ",5"},
        {"0.0##", 1.2345, "1,235"},
        {"0.0##", 1.5, "1,5"},
    };
    // A 0 forces a digit and a # does not, so 0 under "#" is empty and 0.5 under "#####.00" is
    // ",50". A picture never cuts the integer part: 1234567 under "000000" keeps its seven digits.
    // Rounding may lengthen it, as when 99.95 with one decimal becomes 100,0.
    expectFormats(std::begin(cases), std::end(cases));
}

// Half a cent rounds away from zero, and the decimal the double stands for decides: 1.005 is stored as
// 1.00499999999999989 but is shown as 1,01.
TEST(FormatFloat, RoundsHalfAwayFromZeroOnTheDecimalValue) {
    const FloatCase cases[] = {
        {"########0.00", 0.005, "0,01"},
        {"########0.00", 1.005, "1,01"},
        {"########0.00", 2.675, "2,68"},
        {"###0.00", 0.285, "0,29"},
        {"###0.00", 0.125, "0,13"},
        {"###0.00", 0.135, "0,14"},
        {"###0.00", -0.005, "-0,01"},
        {"###0.00", -2.675, "-2,68"},
        {"###0.00", 0.0049, "0,00"},
        {"###0.00", 1.0049999, "1,00"},
        {"###0.00", 0.1 + 0.2, "0,30"},
        {"###0.00", 8.345, "8,35"},
        {"###,##0.00", 999999.995, "1.000.000,00"},
        {"0", 0.5, "1"},
        {"0", -0.5, "-1"},
        {"0", 1.5, "2"},
    };
    // The decimal reading must not go too far either: 1.0049999 is truly below the half and stays
    // 1,00. In 999999.995 the carry runs through every digit and opens a new thousands group.
    expectFormats(std::begin(cases), std::end(cases));
}

// A comma after the last integer digit still only turns grouping on: "###0,00" reads as a whole number
// of at least three digits, with the fraction rounded away.
TEST(FormatFloat, CommaInTheIntegerPartOnlyGroups) {
    const FloatCase cases[] = {
        {"###0,00", 12.5, "013"},
        {"###0,00", 1234.5, "1.235"},
        {"###0,00", 0, "000"},
    };
    // The zeros on both sides of the comma add up to three forced digits. 12.5 rounds to 13 and is
    // padded to "013", while 1234.5 rounds to 1235 and is grouped.
    expectFormats(std::begin(cases), std::end(cases));
}

TEST(FormatFloat, LiteralsAndDigitsBetweenThem) {
    const FloatCase cases[] = {
        {"\"R$ \"#,##0.00", 1234.5, "R$ 1.234,50"},
        {"\"R$ \"0.00", -5, "-R$ 5,00"},
        {"0.00 'kg'", 2, "2,00 kg"},
        {"0 \";\"", 1, "1 ;"},
        {"00-00", 1234, "12-34"},
        {"00-00", 123456, "1234-56"},
        {"%0", 3, "%3"},
        {"'unclosed", 3, "unclosed"},
        {"\"só texto\"", 8, "só texto"},
        // Leading zeros past a 64-bit integer's digits.
        {"\"N\"000000000000000000000000000000.0", 12.5, "N000000000000000000000000000012,5"},
    };
    // Literals keep their place counted from the right, and surplus digits go in front of the
    // first placeholder: 123456 under "00-00" is "1234-56". The minus precedes a leading literal,
    // giving "-R$ 5,00". A semicolon in quotes does not start a section, and an unclosed quote
    // runs to the end of the picture.
    expectFormats(std::begin(cases), std::end(cases));
}

TEST(FormatFloat, SectionsForPositiveNegativeAndZero) {
    const FloatCase cases[] = {
        {"0.00;(0.00)", -5, "(5,00)"},
        {"0.00;(0.00)", 5, "5,00"},
        {"0.00;(0.00)", 0, "0,00"},
        {"0.00;(0.00);\"zero\"", 0, "zero"},
        {"0.00;(0.00);\"zero\"", -0.001, "zero"},
        {"0.00;(0.00);\"zero\"", 0.004, "zero"},
        {"0.00;;\"zero\"", -5, "-5,00"},
        {"0.00;(0.00)", -0.001, "0,00"},
        // A negative amount shown as zero carries no minus sign.
        {"0.00", -0.001, "0,00"},
        {"0", -0.0, "0"},
    };
    // The section follows the rounded value: -0.001 with two decimals is zero, so it takes the
    // third section, or the first when there is no third. An empty second section falls back to
    // the first with a minus sign, so -5 gives "-5,00".
    expectFormats(std::begin(cases), std::end(cases));
}

TEST(FormatFloat, ScientificNotation) {
    const FloatCase cases[] = {
        {"0.00E+00", 1234.5, "1,23E+03"}, {"0.00E+00", 0.00012345, "1,23E-04"},
        {"0.00E-00", 1234.5, "1,23E03"},  {"0.0E+0", 9.96, "1,0E+1"},
        {"0.00E+00", 0, "0,00E+00"},      {"0.00E+00", -1234.5, "-1,23E+03"},
    };
    // "E+" writes the exponent's sign in both directions, while "E-" writes it only when negative.
    // Rounding can move the exponent: 9.96 with one decimal becomes 10.0, which is written as
    // 1,0E+1. Zero has exponent 0.
    expectFormats(std::begin(cases), std::end(cases));
}

// Every picture the reports use, over the values where a fast way through could go astray: half a cent
// either side, negatives (a minus shown only when a digit is), values past what a 64-bit count of cents
// holds, a tie beyond the 15th digit (kept as the 15-digit decimal has it) and the smallest double.
TEST(FormatFloat, ReportPicturesOverAWideRangeOfValues) {
    // The order matters, because the texts of each row below are matched to these pictures by
    // position.
    static constexpr const char* patterns[] = {"###,##0.00", "###,###,##0.00", "########0.00", "0.00", "###,##0.000", "###,###,##0", "000000", "#0.0", "##.#0", "0.00;(0.00)"};
    const struct {
        double value;
        // Sized by the picture list. A new picture needs a new text in every row: a row that is
        // too short still compiles, but ends in null pointers.
        std::array<const char*, std::size(patterns)> texts;
    } rows[] = {
        {0, {"0,00", "0,00", "0,00", "0,00", "0,000", "0", "000000", "0,0", ",00", "0,00"}},
        {-0.0, {"0,00", "0,00", "0,00", "0,00", "0,000", "0", "000000", "0,0", ",00", "0,00"}},
        {0.004, {"0,00", "0,00", "0,00", "0,00", "0,004", "0", "000000", "0,0", ",00", "0,00"}},
        {0.005, {"0,01", "0,01", "0,01", "0,01", "0,005", "0", "000000", "0,0", ",01", "0,01"}},
        {0.015, {"0,02", "0,02", "0,02", "0,02", "0,015", "0", "000000", "0,0", ",02", "0,02"}},
        {0.025, {"0,03", "0,03", "0,03", "0,03", "0,025", "0", "000000", "0,0", ",03", "0,03"}},
        {0.045, {"0,05", "0,05", "0,05", "0,05", "0,045", "0", "000000", "0,0", ",05", "0,05"}},
        {0.05, {"0,05", "0,05", "0,05", "0,05", "0,050", "0", "000000", "0,1", ",05", "0,05"}},
        {0.0005, {"0,00", "0,00", "0,00", "0,00", "0,001", "0", "000000", "0,0", ",00", "0,00"}},
        {1.005, {"1,01", "1,01", "1,01", "1,01", "1,005", "1", "000001", "1,0", "1,01", "1,01"}},
        {1.015, {"1,02", "1,02", "1,02", "1,02", "1,015", "1", "000001", "1,0", "1,02", "1,02"}},
        {2.675, {"2,68", "2,68", "2,68", "2,68", "2,675", "3", "000003", "2,7", "2,68", "2,68"}},
        {10.005, {"10,01", "10,01", "10,01", "10,01", "10,005", "10", "000010", "10,0", "10,01", "10,01"}},
        {0.1 + 0.2, {"0,30", "0,30", "0,30", "0,30", "0,300", "0", "000000", "0,3", ",30", "0,30"}},
        {1.0 / 3, {"0,33", "0,33", "0,33", "0,33", "0,333", "0", "000000", "0,3", ",33", "0,33"}},
        {2.0 / 3, {"0,67", "0,67", "0,67", "0,67", "0,667", "1", "000001", "0,7", ",67", "0,67"}},
        {-2.0 / 3, {"-0,67", "-0,67", "-0,67", "-0,67", "-0,667", "-1", "-000001", "-0,7", "-,67", "(0,67)"}},
        {-0.004, {"0,00", "0,00", "0,00", "0,00", "-0,004", "0", "000000", "0,0", ",00", "0,00"}},
        {-0.005, {"-0,01", "-0,01", "-0,01", "-0,01", "-0,005", "0", "000000", "0,0", "-,01", "(0,01)"}},
        {-0.045, {"-0,05", "-0,05", "-0,05", "-0,05", "-0,045", "0", "000000", "0,0", "-,05", "(0,05)"}},
        {-1234.565, {"-1.234,57", "-1.234,57", "-1234,57", "-1234,57", "-1.234,565", "-1.235", "-001235", "-1234,6", "-1234,57", "(1234,57)"}},
        {1234.565, {"1.234,57", "1.234,57", "1234,57", "1234,57", "1.234,565", "1.235", "001235", "1234,6", "1234,57", "1234,57"}},
        {999.995, {"1.000,00", "1.000,00", "1000,00", "1000,00", "999,995", "1.000", "001000", "1000,0", "1000,00", "1000,00"}},
        {999999.995, {"1.000.000,00", "1.000.000,00", "1000000,00", "1000000,00", "999.999,995", "1.000.000", "1000000", "1000000,0", "1000000,00", "1000000,00"}},
        {-999999.995, {"-1.000.000,00", "-1.000.000,00", "-1000000,00", "-1000000,00", "-999.999,995", "-1.000.000", "-1000000", "-1000000,0", "-1000000,00", "(1000000,00)"}},
        {1234567.891, {"1.234.567,89", "1.234.567,89", "1234567,89", "1234567,89", "1.234.567,891", "1.234.568", "1234568", "1234567,9", "1234567,89", "1234567,89"}},
        {1e12 + 0.005, {"1.000.000.000.000,01", "1.000.000.000.000,01", "1000000000000,01", "1000000000000,01", "1.000.000.000.000,010", "1.000.000.000.000", "1000000000000", "1000000000000,0", "1000000000000,01", "1000000000000,01"}},
        {123456789012.345, {"123.456.789.012,35", "123.456.789.012,35", "123456789012,35", "123456789012,35", "123.456.789.012,345", "123.456.789.012", "123456789012", "123456789012,3", "123456789012,35", "123456789012,35"}},
        {12345678901234.25, {"12.345.678.901.234,20", "12.345.678.901.234,20", "12345678901234,20", "12345678901234,20", "12.345.678.901.234,200", "12.345.678.901.234", "12345678901234", "12345678901234,2", "12345678901234,20", "12345678901234,20"}},
        {12345678901234.75, {"12.345.678.901.234,80", "12.345.678.901.234,80", "12345678901234,80", "12345678901234,80", "12.345.678.901.234,800", "12.345.678.901.235", "12345678901235", "12345678901234,8", "12345678901234,80", "12345678901234,80"}},
        {99999999999999.99, {"100.000.000.000.000,00", "100.000.000.000.000,00", "100000000000000,00", "100000000000000,00", "100.000.000.000.000,000", "100.000.000.000.000", "100000000000000", "100000000000000,0", "100000000000000,00", "100000000000000,00"}},
        {999999999999999.9, {"1.000.000.000.000.000,00", "1.000.000.000.000.000,00", "1000000000000000,00", "1000000000000000,00", "1.000.000.000.000.000,000", "1.000.000.000.000.000", "1000000000000000", "1000000000000000,0", "1000000000000000,00", "1000000000000000,00"}},
        {1e15, {"1.000.000.000.000.000,00", "1.000.000.000.000.000,00", "1000000000000000,00", "1000000000000000,00", "1.000.000.000.000.000,000", "1.000.000.000.000.000", "1000000000000000", "1000000000000000,0", "1000000000000000,00", "1000000000000000,00"}},
        {-1.5e15, {"-1.500.000.000.000.000,00", "-1.500.000.000.000.000,00", "-1500000000000000,00", "-1500000000000000,00", "-1.500.000.000.000.000,000", "-1.500.000.000.000.000", "-1500000000000000", "-1500000000000000,0", "-1500000000000000,00", "(1500000000000000,00)"}},
        {1234567890123456789.0, {"1.234.567.890.123.460.000,00", "1.234.567.890.123.460.000,00", "1234567890123460000,00", "1234567890123460000,00", "1.234.567.890.123.460.000,000", "1.234.567.890.123.460.000", "1234567890123460000", "1234567890123460000,0", "1234567890123460000,00", "1234567890123460000,00"}},
        {1e20, {"100.000.000.000.000.000.000,00", "100.000.000.000.000.000.000,00", "100000000000000000000,00", "100000000000000000000,00", "100.000.000.000.000.000.000,000", "100.000.000.000.000.000.000", "100000000000000000000", "100000000000000000000,0", "100000000000000000000,00", "100000000000000000000,00"}},
        {1e-7, {"0,00", "0,00", "0,00", "0,00", "0,000", "0", "000000", "0,0", ",00", "0,00"}},
        {-1e-7, {"0,00", "0,00", "0,00", "0,00", "0,000", "0", "000000", "0,0", ",00", "0,00"}},
        {5e-324, {"0,00", "0,00", "0,00", "0,00", "0,000", "0", "000000", "0,0", ",00", "0,00"}},
        {0.95, {"0,95", "0,95", "0,95", "0,95", "0,950", "1", "000001", "1,0", ",95", "0,95"}},
        {9.95, {"9,95", "9,95", "9,95", "9,95", "9,950", "10", "000010", "10,0", "9,95", "9,95"}},
        {99.95, {"99,95", "99,95", "99,95", "99,95", "99,950", "100", "000100", "100,0", "99,95", "99,95"}},
        {0.995, {"1,00", "1,00", "1,00", "1,00", "0,995", "1", "000001", "1,0", "1,00", "1,00"}},
    };
    // Some rows show the 15-digit reading at work. 12345678901234.25 reads as 12345678901234.2 and
    // prints ",20", and 1234567890123456789 prints as 1.234.567.890.123.460.000. Others show the
    // sign rule: -0.004 keeps its minus with three decimals and loses it with two.
    for (const auto& row : rows)
        for (std::size_t i = 0; i < std::size(patterns); ++i) {
            SCOPED_TRACE(testing::Message() << "pattern " << patterns[i] << " value " << row.value);
            EXPECT_EQ(rtl::FormatFloat(QString::fromLatin1(patterns[i]), row.value).toStdString(), row.texts[i]);
        }
}

// An amount counted in ten-thousandths is written as the double path writes amount * 0.0001, blanks in
// front to the width, after what the line already holds; every kind of picture and the amounts at the ends
// of the integer's range.
TEST(FormatFloat, AmountInTenThousandthsWritesTheDoublePathsText) {
    // Includes pictures a plain digits-and-grouping shortcut does not cover: sections, unquoted
    // literals, an exponent, more zeros than a 64-bit integer has digits, and the empty picture.
    static constexpr const char* patterns[] = {"###,##0.00",
                                               "###,###,##0.00",
                                               "########0.00",
                                               "#0.0",
                                               "###,##0.000",
                                               "#,##0",
                                               "000000",
                                               "##.#0",
                                               "0.00;(0.00)",
                                               "0.00;;zero",
                                               "R$ #,##0.00 C",
                                               "0.00E+00",
                                               "0.00000",
                                               "\"N\"000000000000000000000000000000.00",
                                               ""};
    // From this count up an amount has 16 digits, one more than the decimal reading keeps. The
    // amounts just below, at and just above it therefore check that the integer path gives up the
    // same digit as the double path.
    static constexpr qint64 big = 1'000'000'000'000'000;
    // The pairs around 49 and 50 lie on either side of half a cent. The smallest qint64 has no
    // positive counterpart, so its magnitude cannot be had by plain negation.
    static constexpr qint64 amounts[] = {0,
                                         1,
                                         -1,
                                         49,
                                         50,
                                         -49,
                                         -50,
                                         -51,
                                         5000,
                                         -5000,
                                         25,
                                         15000,
                                         -15000,
                                         26750,
                                         12'345'678,
                                         -12'345'678,
                                         9'999'950,
                                         -9'999'950,
                                         9'999'999'950,
                                         123'456'789'012'345,
                                         big - 1,
                                         -(big - 1),
                                         big,
                                         -big,
                                         big + 5,
                                         std::numeric_limits<qint64>::max(),
                                         std::numeric_limits<qint64>::min()};
    // Writes one amount in four ways and compares each with FormatFloat's text, padded on the
    // left. The width is the picture's own length, so the empty picture gets no padding.
    auto expectSame = [](const QString& pattern, qint64 amount) {
        // Text already on the line must survive, and the width must count only what is appended,
        // not these two letters.
        const QString lead = QStringLiteral("ab");
        QString line = lead;
        rtl::AppendFormatAmount(line, pattern, amount, pattern.size());
        const QString viaDouble =
            lead + rtl::FormatFloat(pattern, double(amount) * 0.0001).rightJustified(pattern.size(), u' ');
        QString doubles = lead;
        rtl::AppendFormatFloat(doubles, pattern, double(amount) * 0.0001, pattern.size());
        // Into a caller's buffer: the same text when it has room, the length needed when it has not.
        QChar buffer[128];
        const qsizetype n = rtl::FormatAmount(buffer, std::size(buffer), pattern, amount, pattern.size());
        // Writes behind the first text, into what is left of the buffer, so the buffer must have
        // room for both.
        const qsizetype nDouble = rtl::FormatFloat(buffer + n, std::size(buffer) - n, pattern,
                                                   double(amount) * 0.0001, pattern.size());
        const QString inBuffer = lead + QString(buffer, n);
        // The last two conditions offer one character too few and expect the full length back,
        // which lets a caller learn the size and try again. They need n to be at least 1, which
        // holds because no picture here gives an empty text.
        const bool sameInBuffer =
            n == viaDouble.size() - lead.size() && nDouble == n &&
            QStringView(buffer + n, nDouble) == QStringView(inBuffer).mid(lead.size()) &&
            rtl::FormatAmount(buffer, n - 1, pattern, amount, pattern.size()) == n &&
            rtl::FormatFloat(buffer, n - 1, pattern, double(amount) * 0.0001, pattern.size()) == n;
        // A plain test, with the message built only on failure: the loops below make some 900,000
        // calls. The message shows all the texts side by side, since any one of the writers may be
        // the one that differs.
        if (line != viaDouble || doubles != viaDouble || inBuffer != viaDouble || !sameInBuffer)
            ADD_FAILURE() << "pattern " << pattern.toStdString() << " amount " << amount << ": \""
                          << line.toStdString() << "\", \"" << doubles.toStdString() << "\", \""
                          << inBuffer.toStdString() << "\", the double path \"" << viaDouble.toStdString()
                          << '"';
    };
    for (const char* pattern : patterns) {
        for (qint64 amount : amounts)
            expectSame(QString::fromLatin1(pattern), amount);
        // Every amount from -3,0000 to 3,0000: each rounding of each picture.
        for (qint64 amount = -30000; amount <= 30000; ++amount)
            expectSame(QString::fromLatin1(pattern), amount);
    }

    // The texts themselves, for the reports' money picture.
    const struct {
        qint64 amount;
        const char* text;
    } texts[] = {
        {0, "      0,00"},
        {49, "      0,00"},
        {50, "      0,01"},
        {-49, "      0,00"},
        {-50, "     -0,01"},
        {12'345'678, "  1.234,57"},
        {-12'345'678, " -1.234,57"},
        {9'999'950, "  1.000,00"},
        {9'999'999'950, "1.000.000,00"},
        {-(big - 1), "-100.000.000.000,00"},
    };
    // The width of 10 is a minimum: 1.234,57 gets two blanks in front, while 1.000.000,00 has
    // twelve characters and is written whole. The last amount is -99999999999.9999, whose cents
    // round up through every digit.
    for (const auto& c : texts) {
        QString line;
        rtl::AppendFormatAmount(line, QStringLiteral("###,##0.00"), c.amount, 10);
        EXPECT_EQ(line.toStdString(), c.text) << c.amount;
    }
}

// Without a picture the number is written in its shortest form, with the decimal comma. Values
// that are no number ignore the picture and come out as words.
TEST(FormatFloat, EmptyPictureAndValuesThatAreNoNumber) {
    EXPECT_EQ(rtl::FormatFloat(QString(), 2.5), QStringLiteral("2,5"));
    EXPECT_EQ(rtl::FormatFloat(QStringLiteral("0.00"), std::nan("")), QStringLiteral("NAN"));
    EXPECT_EQ(rtl::FormatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::infinity()),
              QStringLiteral("INF"));
    EXPECT_EQ(rtl::FormatFloat(QStringLiteral("0.00"), -std::numeric_limits<double>::infinity()),
              QStringLiteral("-INF"));
}

TEST(FloatToStr, FifteenSignificantDigitsWithDecimalComma) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12, "12"},
        {2.5, "2,5"},
        {0.1, "0,1"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.675, "2,675"},
        {-1234.5, "-1234,5"},
        {1200, "1200"},
        {123456789012.0, "123456789012"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1,5E-7"},
        {0, "0"},
        {-0.0, "0"},
    };
    // Plain notation ends at 15 integer digits: 999999999999999 is written out, 1e15 becomes 1E15.
    // On the small side 0.00001 is still plain and 0.000001 becomes 1E-6. Cutting to 15 digits
    // makes 0.1 + 0.2 read 0,3, and negative zero loses its sign.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(rtl::FloatToStr(c.value).toStdString(), c.text);
    }
}

TEST(StrToFloat, AcceptsTheWaysAmountsAreTyped) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1234,56", 1234.56},
        {"1.234,56", 1234.56},
        {"1.234.567,89", 1234567.89},
        {"1234.56", 1234.56},
        {"1.234", 1.234},
        {" 12,5 ", 12.5},
        {"-3,5", -3.5},
        {"+3,5", 3.5},
        {",5", 0.5},
        {"5,", 5},
        {"0", 0},
        {"0,00", 0},
        {"1,5E3", 1500},
        {"1e-2", 0.01},
        {"-1.000,00", -1000},
        {"000123", 123},
        {"\t7,25\n", 7.25},
    };
    // The meaning of a point depends on whether there is a comma. In "1.234,56" it separates
    // thousands, but in "1.234" it is the decimal point, so the value is 1.234 and not 1234.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = false;
        // This comparison allows a few units in the last place; the next test asks for identical
        // bits.
        EXPECT_DOUBLE_EQ(rtl::StrToFloat(QString::fromUtf8(c.text), &ok), c.value);
        EXPECT_TRUE(ok);
    }
}

// The nearest double to the decimal written, bit for bit, however many digits and decimals it has: an
// amount read back from its text is the amount that was written.
TEST(StrToFloat, ReadsTheNearestDoubleToTheDecimalWritten) {
    // The reference reading. It rewrites the text with a decimal point and a leading zero, then
    // uses std::from_chars, which ignores the locale and returns the nearest double. The text is
    // taken by value, so the caller's copy keeps its comma.
    const auto lidoEmC = [](std::string texto) {
        for (char& c : texto)
            if (c == ',') c = '.';
        if (texto.starts_with('.')) texto.insert(0, "0");
        if (texto.starts_with("-.")) texto.insert(1, "0");
        double v = 0;
        std::from_chars(texto.data(), texto.data() + texto.size(), v);
        return v;
    };
    // Picked for precision: 9007199254740993 lies exactly between two doubles and must go to the
    // even one, and 0,30000000000000004 needs all its 17 digits to differ from 0,3.
    std::vector<std::string> textos = {"0,1", "0,3", "2,675", "1,005", "-0,285", "123456789012,345",
                                       "999999999999999", "9999999999999999", "0,000000000000001",
                                       "12345678901234567890", "4503599627370497,5", "9007199254740993",
                                       "0,30000000000000004", "-,5", "-0"};
    // The standard fixes this generator's sequence, and the code takes remainders rather than a
    // library distribution, so the same texts are drawn on every platform.
    std::mt19937 sorteio(1218);
    for (int i = 0; i < 20000; ++i) {
        std::string t = sorteio() % 5 == 0 ? "-" : "";
        // Up to 13 integer digits and 5 decimals make 18 digits, more than a double can hold, so
        // exact cases and ones that need rounding both occur.
        const int inteiros = int(sorteio() % 14), decimais = int(sorteio() % 6);
        for (int d = 0; d < inteiros; ++d)
            t += char('0' + sorteio() % 10);
        t += ',';
        for (int d = 0; d < decimais; ++d)
            t += char('0' + sorteio() % 10);
        // A lone comma or "-," is no number and would fail the check of the flag below, so draws
        // without digits are left out.
        if (inteiros + decimais > 0) textos.push_back(t);
    }
    for (const std::string& t : textos) {
        SCOPED_TRACE(t);
        bool ok = false;
        const double lido = rtl::StrToFloat(QString::fromStdString(t), &ok);
        ASSERT_TRUE(ok);
        const double esperado = lidoEmC(t);
        // Compares bits because == treats 0.0 and -0.0 as equal, and "-0" has to come back with
        // its sign.
        ASSERT_EQ(std::bit_cast<quint64>(lido), std::bit_cast<quint64>(esperado)) << lido << " " << esperado;
    }
}

// With a comma present, points must mark groups of exactly three digits, so "1.23,4" and
// "1.2345,6" fail. "1e400" is refused rather than turned into infinity, and digits outside ASCII
// are not accepted. Each refusal returns 0.0, so only the flag tells it from a typed zero.
TEST(StrToFloat, RejectsJunk) {
    for (const char* text :
         {"",  " ",     "abc", "12a", "1,2,3", "1.2.3", "1.23,4", "1.2345,6", ".123,4", ",",
          "-", "1 234", "1e",  "e5",  "--1",   "R$ 5",  "1,5.0",  "1,5e+",    "1e400",  "١٢"}) {
        SCOPED_TRACE(text);
        bool ok = true;
        EXPECT_EQ(rtl::StrToFloat(QString::fromUtf8(text), &ok), 0.0);
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(rtl::StrToFloat(QStringLiteral("x")), 0.0); // no flag asked for
}

// Both ends of the int range are accepted. The lower one is written as -2147483647 - 1 because
// 2147483648 alone does not fit an int.
TEST(StrToInt, AcceptsSignedWholeNumbersInRange) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"42", 42},
                 {" -17 ", -17},
                 {"+5", 5},
                 {"007", 7},
                 {"2147483647", 2147483647},
                 {"-2147483648", -2147483647 - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = false;
        EXPECT_EQ(rtl::StrToInt(QString::fromUtf8(c.text), &ok), c.value);
        EXPECT_TRUE(ok);
    }
}

// The numbers one past either end are refused with 0, not held at the limit as the conversion to
// an amount does. Decimals and hexadecimal are refused too, even "1.0", which has a whole value.
TEST(StrToInt, RejectsJunkAndOverflow) {
    for (const char* text :
         {"", "-", "2147483648", "-2147483649", "99999999999999999999", "1.0", "1,0", "12a", "0x10", "1 2"}) {
        SCOPED_TRACE(text);
        bool ok = true;
        EXPECT_EQ(rtl::StrToInt(QString::fromUtf8(text), &ok), 0);
        EXPECT_FALSE(ok);
    }
}

// No thousands points, unlike the grouped pictures. The smallest qint64 is included because
// negating it to print its digits would overflow.
TEST(IntToStr, PlainDecimalDigits) {
    EXPECT_EQ(rtl::IntToStr(0), QStringLiteral("0"));
    EXPECT_EQ(rtl::IntToStr(-5), QStringLiteral("-5"));
    EXPECT_EQ(rtl::IntToStr(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(rtl::IntToStr(std::numeric_limits<qint64>::min()), QStringLiteral("-9223372036854775808"));
}

// The machine's locale must never leak into the texts: the same results under a locale whose separators
// differ (the C library's is switched too where the machine has such a locale).
class UnderAnotherLocale : public testing::Test {
protected:
    // Calling setlocale with a null name only asks for the current setting. The text it returns
    // may be overwritten by the next call, so it is copied into a string before the locale
    // changes.
    void SetUp() override {
        m_previousC = std::setlocale(LC_ALL, nullptr);
        // Stops at the first locale the machine has. A missing one returns null and changes
        // nothing, so with none installed only Qt's default is switched and the test still runs.
        for (const char* name : {"en_US.UTF-8", "de_DE.UTF-8", "pt_BR.UTF-8"})
            if (std::setlocale(LC_ALL, name)) break;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Both settings hold for the whole process, so they must be put back before other tests run.
    // The C library returns to the saved locale and Qt to its C locale.
    void TearDown() override {
        std::setlocale(LC_ALL, m_previousC.c_str());
        QLocale::setDefault(QLocale::c());
    }

private:
    std::string m_previousC;
};

// American English swaps the two separators, so a text or reading that followed the locale would
// differ at once: 1,234,567.89 in place of 1.234.567,89.
TEST_F(UnderAnotherLocale, NumbersKeepDecimalCommaAndThousandsPoint) {
    EXPECT_EQ(rtl::FormatFloat(QStringLiteral("##,###,##0.00"), 1234567.891), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(rtl::FloatToStr(2.5), QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(rtl::StrToFloat(QStringLiteral("1.234,56")), 1234.56);
}

} // namespace
