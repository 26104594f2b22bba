#include "Currency.h"

#include "Decimal.h"

#include <cmath>
#include <limits>

namespace rtl {

namespace {

// v x 10^shift rounded half to even on the decimal reading of v.
qint64 roundScaledHalfEven(double v, int shift) {
    // Most amounts are already whole at the scale: an integer n of at most 15 digits whose nearest double
    // at that scale is v is what the 15-digit reading of v gives, with nothing left to round.
    static constexpr double escalas[] = {1, 10, 100, 1000, 10000};
    if (shift >= 0 && shift <= 4 && std::fabs(v) < 1e11) {
        const double n = std::round(v * escalas[shift]);
        if (n / escalas[shift] == v) return qint64(n);
    }
    if (std::isnan(v)) return 0;
    if (std::isinf(v)) return v > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    detail::Decimal d = detail::readDecimal(v);
    d.pointPos += shift;
    detail::roundDecimal(d, 0, detail::Rounding::HalfEven);
    return detail::integerPart(d);
}

// a / b rounded to the nearest integer, halves away from zero; b > 0.
qint64 divideHalfAway(qint64 a, qint64 b) {
    const qint64 q = a / b;
    const qint64 r = a % b;
    if (2 * (r < 0 ? -r : r) >= b) return q + (a < 0 ? -1 : 1);
    return q;
}

// a / b rounded to the nearest integer, halves to even; b > 0.
qint64 divideHalfEven(__int128 a, __int128 b) {
    __int128 q = a / b;
    const __int128 r = a % b;
    const __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > b || (twice == b && q % 2 != 0)) q += a < 0 ? -1 : 1;
    return qint64(q);
}

} // namespace

qint64 Round(double v) {
    return roundScaledHalfEven(v, 0);
}

Currency Currency::fromDouble(double v) {
    return Currency(roundScaledHalfEven(v, 4));
}

Currency Currency::fromTenThousandths(double count) {
    return Currency(roundScaledHalfEven(count, 0));
}

Currency Currency::roundToCents() const {
    return Currency(divideHalfAway(m_value, 100) * 100);
}

Currency Currency::roundToUnitsHalfEven() const {
    return Currency(divideHalfEven(m_value, Scale) * Scale);
}

Currency Currency::operator*(Currency o) const {
    return Currency(divideHalfEven(__int128(m_value) * o.m_value, Scale));
}

Currency Currency::operator*(double factor) const {
    return fromTenThousandths(double(m_value) * factor);
}

QList<Currency> Currency::split(int n, RemainderOn on, Currency step) const {
    QList<Currency> parts;
    if (n <= 0) return parts;
    const qint64 unit = step.m_value > 0 ? step.m_value : 1;
    const Currency ordinary(divideHalfAway(m_value, qint64(n) * unit) * unit);
    parts.fill(ordinary, n);
    const Currency rest = *this - ordinary * n;
    parts[on == RemainderOn::First ? 0 : n - 1] += rest;
    return parts;
}

} // namespace rtl
