#include "platform/rtl/Format.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct FloatCase {
    const char* pattern;
    double value;
    const char* text;
};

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
    };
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
    expectFormats(std::begin(cases), std::end(cases));
}

TEST(FormatFloat, ScientificNotation) {
    const FloatCase cases[] = {
        {"0.00E+00", 1234.5, "1,23E+03"}, {"0.00E+00", 0.00012345, "1,23E-04"},
        {"0.00E-00", 1234.5, "1,23E03"},  {"0.0E+0", 9.96, "1,0E+1"},
        {"0.00E+00", 0, "0,00E+00"},      {"0.00E+00", -1234.5, "-1,23E+03"},
    };
    expectFormats(std::begin(cases), std::end(cases));
}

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = false;
        EXPECT_DOUBLE_EQ(rtl::StrToFloat(QString::fromUtf8(c.text), &ok), c.value);
        EXPECT_TRUE(ok);
    }
}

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

TEST(StrToInt, RejectsJunkAndOverflow) {
    for (const char* text :
         {"", "-", "2147483648", "-2147483649", "99999999999999999999", "1.0", "1,0", "12a", "0x10", "1 2"}) {
        SCOPED_TRACE(text);
        bool ok = true;
        EXPECT_EQ(rtl::StrToInt(QString::fromUtf8(text), &ok), 0);
        EXPECT_FALSE(ok);
    }
}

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
    void SetUp() override {
        m_previousC = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"en_US.UTF-8", "de_DE.UTF-8", "pt_BR.UTF-8"})
            if (std::setlocale(LC_ALL, name)) break;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        std::setlocale(LC_ALL, m_previousC.c_str());
        QLocale::setDefault(QLocale::c());
    }

private:
    std::string m_previousC;
};

TEST_F(UnderAnotherLocale, NumbersKeepDecimalCommaAndThousandsPoint) {
    EXPECT_EQ(rtl::FormatFloat(QStringLiteral("##,###,##0.00"), 1234567.891), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(rtl::FloatToStr(2.5), QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(rtl::StrToFloat(QStringLiteral("1.234,56")), 1234.56);
}

} // namespace
