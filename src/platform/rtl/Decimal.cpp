/*
 * Rounds doubles on their decimal digits instead of their binary value. readDecimal yields digits
 * and a point position, roundDecimal cuts them in place, and integerPart drops whatever decimals
 * remain. Adding to pointPos before rounding scales by a power of ten.
 */
#include "Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace rtl::detail {

namespace {

void trimTrailingZeros(std::string& s) {
    while (!s.empty() && s.back() == '0')
        s.pop_back();
}

} // namespace

char Decimal::digitAt(int pos) const {
    // For 12.34 (digits 1234, pointPos 2), pos 0 gives index 1, the 2.
    const int index = pointPos - 1 - pos;
    if (index < 0 || index >= int(digits.size())) return '0';
    return digits[std::size_t(index)];
}

Decimal readDecimal(double v) {
    Decimal d;
    d.negative = std::signbit(v);
    if (v == 0.0) return d;
    // to_chars ignores the C locale, which the application sets from the environment.
    char buf[40];
    // Precision 14 plus the leading digit makes 15 significant digits.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string_view text(buf, std::size_t(res.ptr - buf));
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') d.digits.push_back(c);
    int exponent = 0;
    // from_chars rejects a leading plus, so it is skipped.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    d.pointPos = exponent + 1;
    trimTrailingZeros(d.digits);
    return d;
}

void roundDecimal(Decimal& d, int decimals, Rounding how) {
    const int keep = d.pointPos + decimals;
    if (keep >= int(d.digits.size())) return;
    // Below a tenth of the last kept unit, nothing can round up; keep 0 still can.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const char first = d.digits[std::size_t(keep)];
    // Holds only because digits carry no trailing zeros.
    const bool exactHalf = first == '5' && int(d.digits.size()) == keep + 1;
    bool up = first >= '5';
    if (how == Rounding::HalfEven && exactHalf) {
        const char last = keep > 0 ? d.digits[std::size_t(keep - 1)] : '0';
        up = (last - '0') % 2 == 1;
    }
    d.digits.resize(std::size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9') {
            d.digits[std::size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[std::size_t(i)];
        } else {
            // All nines carried: 9.99 to one decimal becomes 100 with pointPos 2, then trims to 1.
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    trimTrailingZeros(d.digits);
}

qint64 integerPart(const Decimal& d) {
    constexpr auto limit = std::numeric_limits<qint64>::max();
    quint64 value = 0;
    for (int pos = d.pointPos - 1; pos >= 0; --pos) {
        const unsigned digit = unsigned(d.digitAt(pos) - '0');
        // Tested before multiplying, so value never passes the limit.
        if (value > (quint64(limit) - digit) / 10)
            return d.negative ? std::numeric_limits<qint64>::min() : limit;
        value = value * 10 + digit;
    }
    return d.negative ? -qint64(value) : qint64(value);
}

} // namespace rtl::detail
