#include "TextoBobina.h"

#include "platform/rtl/Format.h"

namespace ecf {

namespace {

// Below a trillion units an amount with its decimals has at most 15 significant digits, which FormatFloat
// reads back exactly from the double it is given.
constexpr qint64 kExato = 1'000'000'000'000LL * rtl::Currency::Scale;

// The digits of an amount that has no more than `casas` decimals; empty when it has more, or is too large.
QString exato(rtl::Currency c, int casas, bool agrupa) {
    qint64 passo = 1; // ten-thousandths in a unit of the last decimal
    for (int k = casas; k < 4; ++k)
        passo *= 10;
    const qint64 t = c.tenThousandths();
    if (t % passo != 0 || t <= -kExato || t >= kExato) return {};
    quint64 n = quint64(t < 0 ? -t : t) / quint64(passo);
    char16_t buf[40];
    int p = 40;
    for (int k = 0; k < casas; ++k) {
        buf[--p] = char16_t(u'0' + n % 10);
        n /= 10;
    }
    buf[--p] = u',';
    int digitos = 0;
    do {
        if (agrupa && digitos > 0 && digitos % 3 == 0) buf[--p] = u'.';
        buf[--p] = char16_t(u'0' + n % 10);
        n /= 10;
        ++digitos;
    } while (n > 0);
    if (t < 0) buf[--p] = u'-';
    return QString(reinterpret_cast<const QChar*>(buf + p), 40 - p);
}

} // namespace

QString valorBobina(rtl::Currency c) {
    QString s = exato(c, 2, true);
    return s.isEmpty() ? rtl::FormatFloat(QStringLiteral("#,##0.00"), c.toDouble()) : s;
}

QString quantidadeBobina(rtl::Currency c) {
    QString s = exato(c, 3, false);
    return s.isEmpty() ? rtl::FormatFloat(QStringLiteral("0.000"), c.toDouble()) : s;
}

} // namespace ecf
