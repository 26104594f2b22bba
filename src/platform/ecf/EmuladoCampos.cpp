/*
 * Turns the digit runs and decimal texts of printer commands into Currency and back, working on
 * whole ten-thousandths so that no binary fraction comes in. The decimal reader strips the point
 * and hands the digits on to the digit reader with their count of decimals.
 */
#include "EmuladoCampos.h"

#include "platform/win/CodePage.h"

#include <cmath>

namespace ecf::emulado {

using rtl::Currency;

QStringList separaCampos(const QString& corpo, QChar separador) {
    return corpo.split(separador);
}

std::optional<Currency> deDigitos(const QString& campo, int casas) {
    const QString t = campo.trimmed();
    // More than 15 digits would not fit the printer's registers, and would overflow here.
    if (t.isEmpty() || t.size() > 15 || casas < 0 || casas > 4) return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    qint64 n = t.toLongLong();
    for (int k = casas; k < 4; ++k)
        n *= 10;
    return Currency::fromTenThousandths(n);
}

std::optional<Currency> deDecimal(const QString& campo) {
    QString t = campo.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    if (ponto < 0) return deDigitos(t, 0);
    // ",50" becomes "0" and "50", read as "050" with two decimals: 0.50.
    const QString inteira = t.left(ponto).isEmpty() ? QStringLiteral("0") : t.left(ponto);
    const QString fracao = t.mid(ponto + 1);
    if (fracao.size() > 4 || fracao.contains(QLatin1Char('.'))) return std::nullopt;
    return deDigitos(inteira + fracao, int(fracao.size()));
}

QString digitos(Currency valor, int casas, int largura) {
    // 1.005 with two places: 10050 plus 50, divided by 100, gives 101.
    qint64 n = valor.tenThousandths();
    qint64 divisor = 1;
    for (int k = casas; k < 4; ++k)
        divisor *= 10;
    // Half a unit of the last place rounds away from zero, as the printers print it.
    n = n >= 0 ? (n + divisor / 2) / divisor : -((-n + divisor / 2) / divisor);
    return zeros(n, largura);
}

QString zeros(qint64 n, int largura) {
    // The sign takes one place of the width: -5 in 4 gives "-005". A number longer than the width
    // is not cut.
    const QString s =
        QString::number(std::llabs(n)).rightJustified(n < 0 ? largura - 1 : largura, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + s : s;
}

QString textoSimples(const QString& texto) {
    return win::removeAccents(texto).toUpper();
}

} // namespace ecf::emulado
