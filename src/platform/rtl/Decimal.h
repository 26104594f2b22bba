#pragma once

// Internal to rtl: a double read as a decimal number of at most 15 significant digits, and the two
// roundings the system uses on it.

#include <QtGlobal>

#include <string>

namespace rtl::detail {

struct Decimal {
    // Significant digits without leading or trailing zeros; empty for zero.
    std::string digits;
    // value = 0.<digits> x 10^pointPos, so pointPos is the count of digits before the decimal point.
    int pointPos = 0;
    bool negative = false;

    bool isZero() const { return digits.empty(); }
    // The digit at 'pos' counted from the decimal point: 0 is the units, -1 the tenths, 1 the tens.
    char digitAt(int pos) const;
};

// v must be finite.
Decimal readDecimal(double v);

enum class Rounding { HalfEven, HalfAwayFromZero };
// Keeps 'decimals' digits after the decimal point (a negative count rounds to tens, hundreds...).
void roundDecimal(Decimal& d, int decimals, Rounding how);

// The integer part of d (already rounded), saturated to the range of qint64.
qint64 integerPart(const Decimal& d);

} // namespace rtl::detail
