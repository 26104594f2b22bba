#pragma once
// Decoding shared by the emulated libraries that take whole command strings (MP-20, older Sweda, ST120):
// fields, numbers written as digits, and the numbers and texts of their replies.
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ecf::emulado {

// "a|b||c" -> {"a", "b", "", "c"}. Fields carry no separator; nothing is escaped.
QStringList separaCampos(const QString& corpo, QChar separador = QLatin1Char('|'));

// A field of digits only (blanks around allowed) as a count of `1/10^casas`: "01250" with 2 -> 12.50.
// Nothing for an empty field or anything but digits.
std::optional<rtl::Currency> deDigitos(const QString& campo, int casas);

// An amount written with a decimal point or comma: "12.50", "1,5", "3". Nothing when it is not one.
std::optional<rtl::Currency> deDecimal(const QString& campo);

// An amount as a run of digits in `1/10^casas` units, zero-filled to `largura`: 12.5, 2, 8 -> "00001250".
QString digitos(rtl::Currency valor, int casas, int largura);

// n zero-filled to `largura` digits.
QString zeros(qint64 n, int largura);

// A reply text in capitals without accents, for the printers that answer in plain ASCII.
QString textoSimples(const QString& texto);

} // namespace ecf::emulado
