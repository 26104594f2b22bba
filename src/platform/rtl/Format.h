#pragma once

// The system's number and date texts. Decimal comma, thousands point, dd/mm/yyyy dates and Portuguese
// month and day names are fixed here; the machine's locale is never consulted.

#include <QString>

class QDate;
class QDateTime;
class QTime;

namespace rtl {

// Formats v with a picture of digit placeholders:
//   0  a digit, or 0 when the number has none there     #  a digit, or nothing
//   .  the decimal point (the first one; written as ",") ,  thousands grouping (written as ".")
//   "xx" 'xx'  literal text                             E+00 E-00 e+00 e-00  scientific notation
//   ;  separates sections: positive;negative;zero (a negative section carries its own sign)
// Anything else is copied. The number is read as a decimal of 15 significant digits and rounded half
// away from zero: "########0.00" of 0.005 is "0,01", of 1.005 is "1,01". Digits beyond the integer
// placeholders go in front of the first one; an empty picture gives FloatToStr(v).
QString FormatFloat(const QString& pattern, double v);
// FormatFloat's text at the end of `out`, blanks in front up to `width` (a longer text stays whole): a
// report's line is laid out in one text, its columns' numbers written straight into it.
void AppendFormatFloat(QString& out, const QString& pattern, double v, qsizetype width = 0);
// The same for an amount counted in ten-thousandths: the text of FormatFloat(pattern, tenThousandths *
// 0.0001), which is the amount itself, rounded half away from zero, below 10^11; counted as an integer,
// with no reading of a double, for every picture without an exponent or more than four decimals.
void AppendFormatAmount(QString& out, const QString& pattern, qint64 tenThousandths, qsizetype width = 0);
// The two above written into the caller's buffer `out`, which has room for `room` characters: they answer
// the text's length, blanks included; a length over `room` means nothing was written and that much room is
// needed.
qsizetype FormatFloat(QChar* out, qsizetype room, const QString& pattern, double v, qsizetype width = 0);
qsizetype FormatAmount(QChar* out, qsizetype room, const QString& pattern, qint64 tenThousandths,
                       qsizetype width = 0);

// Up to 15 significant digits, the shortest that reads back the same, decimal comma, no grouping:
// 12 -> "12", 2.5 -> "2,5", 0.1 -> "0,1", 1e15 -> "1E15", 1.5e-7 -> "1,5E-7".
QString FloatToStr(double v);

// Pictures (letters in any case):
//   d dd ddd dddd ddddd dddddd  day, 2-digit day, "seg", "segunda-feira", short date, long date
//   m mm mmm mmmm               month, 2-digit month, "jan", "janeiro"; right after h or hh: minutes
//   yy yyyy                     year in 2 or 4 digits
//   h hh n nn s ss z zzz        hour, minute, second, millisecond (hh on a 12-hour clock when an
//                               am/pm, a/p or ampm is present)
//   t tt                        short time (hh:mm), long time (hh:mm:ss)
//   c                           short date, then long time unless it is midnight
//   am/pm a/p ampm              the half of the day, in the case written
//   / :                         date and time separators; "xx" 'xx' literal text
// An invalid date leaves the date parts empty; an invalid time reads as midnight.
QString FormatDateTime(const QString& pattern, const QDateTime& dt);
QString FormatDateTime(const QString& pattern, const QDate& d);
QString FormatDateTime(const QString& pattern, const QDate& d, const QTime& t);

// "dd/mm/yyyy"; an invalid date gives "".
QString DateToStr(const QDate& d);
// "hh:mm:ss"; an invalid time gives "".
QString TimeToStr(const QTime& t);

// Day/month/year separated by "/": "05/03/2004", "5/3/2004", "05/03/04"; blanks around are ignored.
// A two-digit year lands within 50 years of the current year (ExpandTwoDigitYear). Anything else, or a
// day the month does not have, gives an invalid date and *ok = false.
QDate StrToDate(const QString& s, bool* ok = nullptr);
// The year within [currentYear - 50, currentYear + 50) that ends in yy (0..99).
int ExpandTwoDigitYear(int yy, int currentYear);

// "1234,56", "1.234,56" (thousands points only with a decimal comma, in groups of three), "1234.56"
// (a point is the decimal point when there is no comma), a sign, an exponent ("1,5E3") and blanks
// around. Anything else gives 0 and *ok = false.
double StrToFloat(const QString& s, bool* ok = nullptr);
// Optional sign and decimal digits, blanks around, within the range of int; otherwise 0 and *ok = false.
int StrToInt(const QString& s, bool* ok = nullptr);
QString IntToStr(qint64 v);

} // namespace rtl
