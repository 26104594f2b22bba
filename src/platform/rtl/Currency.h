#pragma once

#include <QList>
#include <QtGlobal>

#include <compare>
#include <concepts>

namespace rtl {

// Reading a double as a decimal amount
// ------------------------------------
// A double rarely holds the amount people typed: 0.285 is stored as 0.28499999999999998, 1.005 as
// 1.00499999999999989. Every rounding in this library first reads the double as the decimal number of
// 15 significant digits it most nearly represents (0.285 -> 0.285000000000000) and only then decides,
// so that halves written by people are halves. Anything past the 15th significant digit is noise of the
// binary form and never tips a rounding.

// Rounds to the nearest whole number, ties to even, on the decimal reading above
// (Round(2.5) = 2, Round(3.5) = 4, Round(-2.5) = -2). NaN gives 0; values beyond the range of qint64
// give its limits.
qint64 Round(double v);

// An amount in integer ten-thousandths of the currency unit, for arithmetic that must add up exactly
// (installment splits, interest, amounts sent to the fiscal printer). Amounts in the tables stay doubles;
// they come in through fromDouble and leave through toDouble. The range is about +-922 trillion units;
// arithmetic past it is not checked.
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    // Where split() puts the units that do not divide evenly.
    enum class RemainderOn { First, Last };

    constexpr Currency() = default;

    // v x 10000 rounded to the nearest integer with ties to even, on the decimal reading of v:
    // 0.00005 -> 0, 0.00015 -> 2 ten-thousandths, 1.00005 -> 1.0000.
    static Currency fromDouble(double v);
    // A count of ten-thousandths that was computed as a double (rate x days x amount...), rounded the same
    // way as fromDouble.
    static Currency fromTenThousandths(double count);
    template <std::integral I> static constexpr Currency fromTenThousandths(I count) {
        return Currency(qint64(count));
    }
    static constexpr Currency fromCents(qint64 cents) { return Currency(cents * 100); }
    static constexpr Currency fromUnits(qint64 units) { return Currency(units * Scale); }

    constexpr qint64 tenThousandths() const { return m_value; }
    // The double nearest to the exact amount (it prints back as the same decimal).
    double toDouble() const { return double(m_value) / double(Scale); }

    constexpr bool isZero() const { return m_value == 0; }
    constexpr bool isNegative() const { return m_value < 0; }

    // Half a cent rounds away from zero: 0.0050 -> 0.01, -0.0050 -> -0.01, 0.0049 -> 0.00.
    Currency roundToCents() const;
    // Half a unit rounds to the even unit: 2.5000 -> 2, 3.5000 -> 4.
    Currency roundToUnitsHalfEven() const;

    constexpr Currency operator-() const { return Currency(-m_value); }
    constexpr Currency operator+(Currency o) const { return Currency(m_value + o.m_value); }
    constexpr Currency operator-(Currency o) const { return Currency(m_value - o.m_value); }
    constexpr Currency& operator+=(Currency o) {
        m_value += o.m_value;
        return *this;
    }
    constexpr Currency& operator-=(Currency o) {
        m_value -= o.m_value;
        return *this;
    }

    template <std::integral I> constexpr Currency operator*(I n) const {
        return Currency(m_value * qint64(n));
    }
    // Product rounded to ten-thousandths, ties to even (1.0001 x 0.5000 = 0.50005 -> 0.5000).
    Currency operator*(Currency o) const;
    // Product with a plain factor (a rate, a quantity), rounded to ten-thousandths like fromDouble.
    Currency operator*(double factor) const;

    // Integer division truncating toward zero; the remainder is remainder(n). Dividing by 0 gives 0.
    template <std::integral I> Currency operator/(I n) const { return Currency(divide(m_value, qint64(n))); }
    template <std::integral I> Currency remainder(I n) const {
        return Currency(n == 0 ? 0 : m_value % qint64(n));
    }

    // n installments of this amount that add up to it exactly. Each ordinary installment is
    // amount / n rounded half away from zero to a multiple of step (a cent by default, a unit for
    // whole-unit installments); what is left over (possibly negative) is added to the first or the last
    // one. 100.00 in 3: 33.34 33.33 33.33 (First) or 33.33 33.33 33.34 (Last); 200.00 in 3 (Last):
    // 66.67 66.67 66.66. n <= 0 gives no installments.
    QList<Currency> split(int n, RemainderOn on, Currency step = fromCents(1)) const;

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend constexpr bool operator==(Currency, Currency) = default;

private:
    constexpr explicit Currency(qint64 v) : m_value(v) {}
    static constexpr qint64 divide(qint64 a, qint64 b) { return b == 0 ? 0 : a / b; }

    qint64 m_value = 0;
};

template <std::integral I> constexpr Currency operator*(I n, Currency c) {
    return c * n;
}

} // namespace rtl
