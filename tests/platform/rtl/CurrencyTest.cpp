/*
 * Exercises the money type, which counts ten-thousandths in 64 bits: conversion from and to
 * double, rounding, arithmetic, ordering and splitting into installments. Most tests walk a table
 * of cases and compare the raw counts, where a difference of one ten-thousandth is visible. Two
 * rounding rules live side by side and must not be mixed up: conversions and products send ties to
 * the even neighbour, while rounding to cents sends them away from zero.
 */
#include "platform/rtl/Currency.h"
#include "platform/rtl/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <ostream>

namespace rtl {
// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of Currency. With it a failed comparison prints the count.
void PrintTo(const Currency& c, std::ostream* os) {
    *os << c.tenThousandths() << " ten-thousandths";
}
} // namespace rtl

namespace {

using rtl::Currency;

// Reduces a split to its raw counts, so that it compares directly with the number lists in the
// case table.
QList<qint64> counts(const QList<Currency>& parts) {
    QList<qint64> out;
    for (Currency c : parts)
        out.append(c.tenThousandths());
    return out;
}

// Conversion to ten-thousandths rounds ties to even on the decimal the double stands for, not on its
// binary value: 0.00015 is stored just below the half (binary rounding gives 1), 0.00745 just above it
// (binary rounding gives 75).
TEST(CurrencyFromDouble, RoundsTiesToEvenOnTheDecimalValue) {
    const struct {
        double in;
        qint64 out;
    } cases[] = {
        {0.0, 0},
        {0.00005, 0},
        {0.00015, 2},
        {0.00025, 2},
        {0.00035, 4},
        {0.00745, 74},
        {-0.00005, 0},
        {-0.00015, -2},
        {1.00005, 10000},
        {1.00015, 10002},
        {0.00004999, 0},
        {0.00005001, 1},
        {0.285, 2850},
        {1.005, 10050},
        {2.675, 26750},
        {0.1 + 0.2, 3000},
        {1234567.891, 12345678910},
        {123.45678, 1234568},
        {-99.99995, -1000000},
    };
    // In counts, 0.00035 is 3.5 and goes up to 4, while 1.00005 is 10000.5 and goes down to 10000.
    // The sum 0.1 + 0.2 is slightly more than 0.3 in binary but must still give 3000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Currency::fromDouble(c.in).tenThousandths(), c.out);
    }
}

// Casting a double outside the integer's range is undefined in C++, so the range has to be settled
// before the cast. Amounts too large stop at the nearest end of the range, infinity included, and
// NaN becomes zero.
TEST(CurrencyFromDouble, NonFiniteAndHugeValuesDoNotWrapAround) {
    EXPECT_EQ(Currency::fromDouble(std::nan("")).tenThousandths(), 0);
    EXPECT_EQ(Currency::fromDouble(1e300).tenThousandths(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Currency::fromDouble(-1e300).tenThousandths(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(Currency::fromDouble(std::numeric_limits<double>::infinity()).tenThousandths(),
              std::numeric_limits<qint64>::max());
}

// Compares the counts after one conversion and after two. An amount with more than 15 digits, such
// as 922337203685.4775, may therefore lose its last digit the first time, but must not move again.
TEST(CurrencyToDouble, ReadsBackAsTheSameAmount) {
    for (double v : {0.0, 0.01, 0.285, 1.005, 33.3333, -1234567.8912, 922337203685.4775}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Currency::fromDouble(Currency::fromDouble(v).toDouble()), Currency::fromDouble(v));
    }
    EXPECT_EQ(Currency::fromTenThousandths(12345).toDouble(), 1.2345);
}

TEST(RtlRound, TiesGoToTheEvenNeighbour) {
    const struct {
        double in;
        qint64 out;
    } cases[] = {
        {0.5, 0},          {1.5, 2},
        {2.5, 2},          {3.5, 4},
        {-2.5, -2},        {-3.5, -4},
        {2.4999, 2},       {2.5001, 3},
        {33.3333, 33},     {66.6667, 67},
        {0.0, 0},          {1e15 + 0.5, 1000000000000000},
        {std::nan(""), 0}, {1e30, std::numeric_limits<qint64>::max()},
    };
    // Same rule as the conversion, applied to whole numbers: 2.5 goes to 2 and 3.5 to 4. NaN and
    // values out of range also end as they do there, at 0 and at the largest integer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(rtl::Round(c.in), c.out);
    }
}

// The double passed here is already a count, not an amount: 2.5 means two and a half
// ten-thousandths and becomes 2. The cents and units factories scale their argument instead, so
// 150 cents equal 1.5.
TEST(CurrencyFromTenThousandths, DoubleCountRoundsLikeFromDouble) {
    EXPECT_EQ(Currency::fromTenThousandths(2.5).tenThousandths(), 2);
    EXPECT_EQ(Currency::fromTenThousandths(3.5).tenThousandths(), 4);
    EXPECT_EQ(Currency::fromTenThousandths(-7.51).tenThousandths(), -8);
    EXPECT_EQ(Currency::fromTenThousandths(42).tenThousandths(), 42);
    EXPECT_EQ(Currency::fromCents(150), Currency::fromDouble(1.5));
    EXPECT_EQ(Currency::fromUnits(-3), Currency::fromDouble(-3));
}

// The conversions take amounts already whole at their scale without reading their digits: every value,
// whole or not, still converts as its 15-digit decimal reading says.
qint64 lidoComoDecimal(double v, int casas) {
    rtl::detail::Decimal d = rtl::detail::readDecimal(v);
    // Moving the point is exact, whereas multiplying the double by 10000 could add a binary error
    // and tip a tie.
    d.pointPos += casas;
    rtl::detail::roundDecimal(d, 0, rtl::detail::Rounding::HalfEven);
    return rtl::detail::integerPart(d);
}

TEST(CurrencyFromDouble, AgreesWithTheDecimalReadingEverywhere) {
    // Chosen edges: ties, amounts around 10^11, and sizes where doubles run out of precision. From
    // 2^52 up they hold no fractions, and from 2^53 up not every integer. At four decimals
    // 9007199254740993 also exceeds the 64-bit range, so both sides must stop at the same limit.
    QList<double> valores = {0.0, -0.0, 1e-300, 0.00005, 0.00015, 0.285, 1.005, 2.5, 0.1 + 0.2, 1.0 / 3,
                             29.0 * 1.1, 99999999999.9999, 99999999999.99995, -99999999999.9999,
                             100000000000.0, 123456789012.3456, 1e14 + 0.5, 4503599627370496.5,
                             9007199254740993.0, -0.00745, 922337203685.4775};
    // Amounts of ten-thousandths, prices times quantities and rates of amounts, as the screens make them.
    std::mt19937_64 sorteio(20261218);
    std::uniform_int_distribution<qint64> quantias(-2000000000000LL, 2000000000000LL);
    // Starts at 1 so that fator, between 0.001 and 999.999, is never zero when it divides below.
    std::uniform_int_distribution<int> milesimos(1, 999999);
    for (int i = 0; i < 20000; ++i) {
        const double quantia = double(quantias(sorteio)) / 10000.0;
        const double fator = double(milesimos(sorteio)) / 1000.0;
        valores << quantia << quantia * fator << quantia / fator << fator * 0.01 << quantia * 10000.0;
        // The doubles next to a whole amount still read as that amount in 15 digits, so a shortcut
        // that tests for wholeness must not send them elsewhere.
        valores << std::nextafter(quantia, 0.0) << std::nextafter(quantia, 1e20);
    }
    for (double v : valores) {
        SCOPED_TRACE(v);
        // ASSERT ends the test at the first mismatch; with about 140,000 values one wrong rule
        // could otherwise flood the log.
        ASSERT_EQ(Currency::fromDouble(v).tenThousandths(), lidoComoDecimal(v, 4));
        ASSERT_EQ(Currency::fromTenThousandths(v).tenThousandths(), lidoComoDecimal(v, 0));
        ASSERT_EQ(rtl::Round(v), lidoComoDecimal(v, 0));
    }
}

// Amounts shown with two decimals round half a cent away from zero, unlike the conversion above.
TEST(CurrencyRoundToCents, HalfACentGoesAwayFromZero) {
    const struct {
        qint64 in;
        qint64 out;
    } cases[] = {
        {50, 100},      {150, 200},     {250, 300},       {49, 0},    {-50, -100}, {-49, 0},
        {12345, 12300}, {12350, 12400}, {-12350, -12400}, {100, 100}, {0, 0},
    };
    // The cases 50 and 250 tell the two rules apart: ties to even would give 0 and 200, but here
    // they give 100 and 300. Negative amounts mirror the positive ones, so -50 becomes -100.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Currency::fromTenThousandths(c.in).roundToCents().tenThousandths(), c.out);
    }
}

// Only an exact half counts as a tie: 2.5 goes down to 2, but 2.5001, a single ten-thousandth
// more, goes up to 3.
TEST(CurrencyRoundToUnits, HalfAUnitGoesToTheEvenUnit) {
    EXPECT_EQ(Currency::fromDouble(2.5).roundToUnitsHalfEven(), Currency::fromUnits(2));
    EXPECT_EQ(Currency::fromDouble(3.5).roundToUnitsHalfEven(), Currency::fromUnits(4));
    EXPECT_EQ(Currency::fromDouble(-2.5).roundToUnitsHalfEven(), Currency::fromUnits(-2));
    EXPECT_EQ(Currency::fromDouble(33.3333).roundToUnitsHalfEven(), Currency::fromUnits(33));
    EXPECT_EQ(Currency::fromDouble(2.5001).roundToUnitsHalfEven(), Currency::fromUnits(3));
}

// Sums work on integer counts, so 1000 + 2000 is exactly the 3000 of 0.3, which plain doubles do
// not manage. A whole-number factor is exact too, on either side: 333300 times 3 is 999900.
TEST(CurrencyArithmetic, AddsSubtractsAndMultipliesExactly) {
    Currency a = Currency::fromDouble(0.1);
    a += Currency::fromDouble(0.2);
    EXPECT_EQ(a, Currency::fromDouble(0.3));
    a -= Currency::fromDouble(0.05);
    EXPECT_EQ(a.tenThousandths(), 2500);
    EXPECT_EQ((Currency::fromDouble(10) - Currency::fromDouble(10.01)).tenThousandths(), -100);
    EXPECT_EQ((-Currency::fromDouble(1.5)).tenThousandths(), -15000);
    EXPECT_EQ((Currency::fromDouble(33.33) * 3).tenThousandths(), 999900);
    EXPECT_EQ((3 * Currency::fromDouble(33.33)).tenThousandths(), 999900);
    EXPECT_EQ((Currency::fromDouble(1.25) * qint64(4)).tenThousandths(), 50000);
}

// The product of two amounts is rounded back to ten-thousandths with ties to even.
TEST(CurrencyArithmetic, ProductOfAmountsRoundsTiesToEven) {
    const struct {
        double a, b, product;
    } cases[] = {
        {1.0001, 0.5, 0.5},    // 0.50005 -> 0.5000
        {1.0003, 0.5, 0.5002}, // 0.50015 -> 0.5002
        {-1.0001, 0.5, -0.5},  // -0.50005 -> -0.5000
        {2.5, 4, 10},
        {1.2345, 1.2345, 1.524},       // 1.52399025
        {10000000, 1000, 10000000000}, // intermediate beyond 64 bits
    };
    // For 1.0003 x 0.5 the counts 10003 and 5000 multiply to 50015000. Dividing by 10000 gives
    // 5001.5, a tie that goes to the even 5002.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
        EXPECT_EQ(Currency::fromDouble(c.a) * Currency::fromDouble(c.b), Currency::fromDouble(c.product));
    }
}

// Daily interest at a rate: simple interest of 100,00 at 0,33 % for 10 days is 3,30; compounded,
// 1000,00 at 1 % for two days is 10,00 + 10,10.
TEST(CurrencyArithmetic, RateFactorsGiveTheInterestOfTheRules) {
    const Currency simple = Currency::fromDouble(100.0) * (0.33 * 10 / 100);
    EXPECT_EQ(simple, Currency::fromDouble(3.30));

    Currency running = Currency::fromDouble(1000.0);
    Currency total;
    for (int day = 0; day < 2; ++day) {
        const Currency today = running * (1.0 / 100);
        total += today;
        // Adding the day's interest before the next round is what compounds it: the second day
        // takes 1 % of 1010,00, not of 1000,00.
        running += today;
    }
    EXPECT_EQ(total, Currency::fromDouble(20.10));
}

TEST(CurrencyArithmetic, DivisionTruncatesAndKeepsTheRemainder) {
    const Currency hundred = Currency::fromUnits(100);
    EXPECT_EQ((hundred / 3).tenThousandths(), 333333);
    EXPECT_EQ(hundred.remainder(3).tenThousandths(), 1);
    // The rule callers depend on: quotient times divisor plus remainder gives back the amount.
    // 1000000 counts over 3 are 333333 with 1 left. For a negative amount the quotient truncates
    // towards zero and the remainder is negative too.
    EXPECT_EQ((hundred / 3) * 3 + hundred.remainder(3), hundred);
    EXPECT_EQ((-hundred / 3).tenThousandths(), -333333);
    EXPECT_EQ((-hundred).remainder(3).tenThousandths(), -1);
    // Dividing by zero must not bring the program down.
    EXPECT_EQ((hundred / 0).tenThousandths(), 0);
    EXPECT_EQ(hundred.remainder(0).tenThousandths(), 0);
}

// The negative pair matters: -0.0001 is greater than -0.0002 although its magnitude is smaller.
TEST(CurrencyCompare, OrdersByAmount) {
    EXPECT_LT(Currency::fromDouble(0.0001), Currency::fromDouble(0.0002));
    EXPECT_GT(Currency::fromDouble(-0.0001), Currency::fromDouble(-0.0002));
    EXPECT_EQ(Currency::fromDouble(1.2), Currency::fromTenThousandths(12000));
    EXPECT_NE(Currency::fromDouble(1.2), Currency::fromTenThousandths(12001));
    EXPECT_TRUE(Currency().isZero());
    EXPECT_TRUE(Currency::fromDouble(-0.01).isNegative());
}

// Installment splits: the ordinary part is the amount / n rounded to the step, and the first or the last
// installment takes what is left so that the parts add up to the amount.
TEST(CurrencySplit, RemainderGoesToTheChosenInstallment) {
    using On = Currency::RemainderOn;
    const struct {
        double amount;
        int n;
        On on;
        // The unit the ordinary part is rounded to. With whole units 100.00 in three gives 33, 33
        // and 34; with cents it gives 33.33, 33.33 and 33.34.
        Currency step;
        QList<qint64> parts;
    } cases[] = {
        {100.00, 3, On::Last, Currency::fromCents(1), {333300, 333300, 333400}},
        {100.00, 3, On::First, Currency::fromCents(1), {333400, 333300, 333300}},
        {200.00, 3, On::Last, Currency::fromCents(1), {666700, 666700, 666600}},
        {100.00, 3, On::Last, Currency::fromUnits(1), {330000, 330000, 340000}},
        {100.00, 3, On::First, Currency::fromUnits(1), {340000, 330000, 330000}},
        {110.00, 2, On::Last, Currency::fromCents(1), {550000, 550000}},
        {0.05, 2, On::Last, Currency::fromCents(1), {300, 200}},
        {-100.00, 3, On::Last, Currency::fromCents(1), {-333300, -333300, -333400}},
        {57.31, 1, On::Last, Currency::fromCents(1), {573100}},
        {0.00, 4, On::First, Currency::fromCents(1), {0, 0, 0, 0}},
    };
    // The odd installment can also be the smaller one: 200.00 in three rounds up to 66.67, which
    // leaves 66.66. For 0.05 in two the part is 2.5 cents and becomes 3, so this rounding goes
    // away from zero and not to the even cent.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " in " << c.n);
        EXPECT_EQ(counts(Currency::fromDouble(c.amount).split(c.n, c.on, c.step)), c.parts);
    }
}

// Amounts such as 33333 are not whole cents. The sum holds only if the chosen installment takes
// the exact leftover and is not itself rounded to a cent.
TEST(CurrencySplit, PartsAlwaysAddUpToTheAmount) {
    for (qint64 amount : {1LL, 9999LL, 10000LL, 1234567LL, -987654LL, 1000000000LL, 33333LL}) {
        for (int n = 1; n <= 13; ++n) {
            for (auto on : {Currency::RemainderOn::First, Currency::RemainderOn::Last}) {
                const Currency total = Currency::fromTenThousandths(amount);
                Currency sum;
                const QList<Currency> parts = total.split(n, on);
                for (Currency p : parts)
                    sum += p;
                SCOPED_TRACE(testing::Message() << amount << " in " << n);
                // The sum alone would not notice a missing installment of zero.
                EXPECT_EQ(parts.size(), n);
                EXPECT_EQ(sum, total);
            }
        }
    }
}

// A count of zero or less gives an empty list and no division, so a caller must not expect at
// least one part.
TEST(CurrencySplit, NoInstallmentsForACountBelowOne) {
    EXPECT_TRUE(Currency::fromUnits(100).split(0, Currency::RemainderOn::Last).isEmpty());
    EXPECT_TRUE(Currency::fromUnits(100).split(-2, Currency::RemainderOn::First).isEmpty());
}

} // namespace
