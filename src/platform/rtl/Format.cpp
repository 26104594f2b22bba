#include "Format.h"

#include "Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTime>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace rtl {

namespace {

constexpr QChar DecimalSeparator = u',';
constexpr QChar ThousandSeparator = u'.';
constexpr QChar DateSeparator = u'/';
constexpr QChar TimeSeparator = u':';

const char16_t* const ShortDateFormat = u"dd/mm/yyyy";
const char16_t* const LongDateFormat = u"dddd, d 'de' mmmm 'de' yyyy";
const char16_t* const ShortTimeFormat = u"hh:nn";
const char16_t* const LongTimeFormat = u"hh:nn:ss";

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

// Index just past the quoted text that starts at 'i' (the rest of the text when it is not closed).
qsizetype skipQuoted(QStringView s, qsizetype i) {
    const qsizetype close = s.indexOf(s[i], i + 1);
    return close < 0 ? s.size() : close + 1;
}

// The text inside the quotes that start at 'i'; 'i' moves past them.
QStringView takeQuoted(QStringView s, qsizetype& i) {
    const qsizetype close = s.indexOf(s[i], i + 1);
    const qsizetype start = i + 1;
    i = close < 0 ? s.size() : close + 1;
    return s.mid(start, (close < 0 ? s.size() : close) - start);
}

QString nonFinite(double v) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

// ---------------------------------------------------------------------------------------------------
// FormatFloat

struct Picture {
    enum class Kind { Literal, IntDigit, DecDigit, Point, Exponent };
    struct Item {
        Kind kind;
        QString text;  // Literal: the text; Exponent: the letter and its sign ("E+")
        int index = 0; // IntDigit/DecDigit: placeholder number; Exponent: count of exponent digits
    };
    QList<Item> items;
    int intCount = 0;
    int decCount = 0;
    int minInt = 0;
    int minDec = 0;
    bool thousands = false;
    bool hasPoint = false;
    bool scientific = false;
    // Digits, grouping and a point only, the integer digits not too many for a text written in one go:
    // the text is the grouped integer digits and the kept decimals, whatever the placeholders' order.
    bool plain = false;
    qsizetype literalLength = 0; // the literal texts' characters, and each exponent's digits

    bool hasPlaceholders() const { return intCount + decCount > 0; }
};

Picture parsePicture(QStringView section) {
    Picture p;
    int firstZero = -1;
    auto literal = [&p](QString text) {
        if (!p.items.isEmpty() && p.items.last().kind == Picture::Kind::Literal)
            p.items.last().text += text;
        else
            p.items.append({Picture::Kind::Literal, std::move(text)});
    };
    qsizetype i = 0;
    while (i < section.size()) {
        const QChar c = section[i];
        if (isQuote(c)) {
            literal(takeQuoted(section, i).toString());
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (!p.hasPoint) {
                if (c == u'0' && firstZero < 0) firstZero = p.intCount;
                p.items.append({Picture::Kind::IntDigit, {}, p.intCount++});
            } else {
                p.items.append({Picture::Kind::DecDigit, {}, p.decCount++});
                if (c == u'0') p.minDec = p.decCount;
            }
        } else if (c == u'.') {
            if (!p.hasPoint) p.items.append({Picture::Kind::Point, {}});
            p.hasPoint = true;
        } else if (c == u',') {
            p.thousands = true;
        } else if ((c == u'E' || c == u'e') && !p.scientific && i + 1 < section.size() &&
                   (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            p.scientific = true;
            qsizetype j = i + 2;
            while (j < section.size() && section[j] == u'0')
                ++j;
            p.items.append({Picture::Kind::Exponent, section.mid(i, 2).toString(), int(j - i - 2)});
            p.literalLength += j - i - 2;
            i = j;
            continue;
        } else {
            literal(QString(c));
        }
        ++i;
    }
    p.minInt = firstZero < 0 ? 0 : p.intCount - firstZero;
    for (const auto& item : p.items)
        if (item.kind == Picture::Kind::Literal) p.literalLength += item.text.size();
    p.plain = !p.scientific && p.literalLength == 0 && (p.intCount > 0 || p.hasPoint) && p.minInt <= 24 &&
              p.decCount <= 4;
    return p;
}

// The reports format every value of a column through one pattern: each section is parsed once.
const Picture& knownPicture(QStringView section) {
    thread_local QHash<QString, Picture> known;
    if (const auto it = known.constFind(section.toString()); it != known.constEnd()) return *it;
    if (known.size() >= 256) known.clear(); // a caller building patterns as it goes keeps no more
    return *known.insert(section.toString(), parsePicture(section));
}

QList<QStringView> splitSections(QStringView pattern) {
    QList<QStringView> sections;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < pattern.size()) {
        if (isQuote(pattern[i])) {
            i = skipQuoted(pattern, i);
            continue;
        }
        if (pattern[i] == u';') {
            sections.append(pattern.mid(start, i - start));
            start = i + 1;
        }
        ++i;
    }
    sections.append(pattern.mid(start));
    return sections;
}

// abs(v) times 10^decimals, read as the slow way reads it (the nearest 15-digit decimal, ties to even,
// then half away from zero at `decimals`), counted in an integer: the reports' money columns come here
// row after row. False outside the range where the count is exact and small; the decimal does it then.
bool scaledAbs(double v, int decimals, quint64& scaled) {
    const double x = std::fabs(v);
    if (!(x >= 1e-9 && x < 1e15) || decimals < 0 || decimals > 3) return false;
    static constexpr quint64 pow10[] = {1ull,
                                        10ull,
                                        100ull,
                                        1000ull,
                                        10000ull,
                                        100000ull,
                                        1000000ull,
                                        10000000ull,
                                        100000000ull,
                                        1000000000ull,
                                        10000000000ull,
                                        100000000000ull,
                                        1000000000000ull,
                                        10000000000000ull,
                                        100000000000000ull,
                                        1000000000000000ull,
                                        10000000000000000ull,
                                        100000000000000000ull,
                                        1000000000000000000ull};
    using u128 = unsigned __int128;
    static constexpr auto pow5 = [] {
        std::array<u128, 27> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 5;
        return p;
    }();
    // x = mantissa * 2^exponent exactly (x is normal here).
    const auto bits = std::bit_cast<quint64>(x);
    const quint64 mantissa = (bits & ((quint64(1) << 52) - 1)) | (quint64(1) << 52);
    const int exponent = int((bits >> 52) & 0x7FF) - 1075;
    // The count of integer digits, from the binary exponent (log10 2 as 78913 / 2^18); the count is
    // checked exactly below and moved by one when the estimate missed.
    int intDigits = (((exponent + 52) * 78913) >> 18) + 1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int shown = 15 - intDigits; // decimals of the 15-digit reading
        if (shown < 0 || shown >= int(pow5.size())) return false;
        const u128 product =
            u128(mantissa) * pow5[std::size_t(shown)]; // x * 10^shown = product * 2^(shown + exponent)
        const int shift = shown + exponent;
        u128 whole = 0, rest = 0, half = 0;
        if (shift >= 0) {
            if (shift > 60) return false;
            whole = product << shift;
        } else {
            if (-shift > 120) return false;
            whole = product >> -shift;
            rest = product & ((u128(1) << -shift) - 1);
            half = u128(1) << (-shift - 1);
        }
        if (whole < pow10[14]) {
            --intDigits;
            continue;
        }
        if (whole >= pow10[15]) {
            ++intDigits;
            continue;
        }
        auto digits15 = quint64(whole);
        if (rest > half || (rest == half && shift < 0 && (digits15 & 1))) ++digits15;
        if (shown - decimals > 15) {
            scaled = 0; // under half a unit of the last decimal
        } else if (shown >= decimals) {
            const quint64 unit = pow10[shown - decimals];
            scaled = digits15 / unit;
            if (unit > 1 && (digits15 % unit) * 2 >= unit) ++scaled;
        } else {
            scaled = digits15 * pow10[decimals - shown];
        }
        return true;
    }
    return false;
}

// 10^decimals, for the pictures' decimals counted in integers.
constexpr quint64 kUnits[] = {1, 10, 100, 1000, 10000};

// "00" to "99", for writing two digits at once.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// scaled / 10^p.decCount (decCount <= 4) written backwards, ending at `end`: the decimals but the zeros
// past the last '0' placeholder, `point` before them when one shows, then the integer digits, at least
// p.minInt of them, `step(w)` before each (the units first) so the caller can put a group's separator
// there. Answers where the text starts; `decimals` how many decimals it has.
template <class Char, class Step>
Char* writeDigits(const Picture& p, quint64 scaled, Char* end, Char point, int& decimals, Step step) {
    // The picture's counts read once: the digits written (and `decimals`) might otherwise alias them.
    const int minDec = p.minDec, minInt = p.minInt;
    Char* w = end;
    quint64 whole = scaled / kUnits[p.decCount];
    auto part = unsigned(scaled % kUnits[p.decCount]); // under 10^4
    int shown = p.decCount;
    while (shown > minDec && part % 10 == 0) {
        part /= 10;
        --shown;
    }
    // The decimals two at a time (a money column's cents in one step).
    int k = 0;
    for (; k + 2 <= shown; k += 2, part /= 100) {
        const unsigned pair = part % 100 * 2;
        *--w = Char(kDigitPairs[pair + 1]);
        *--w = Char(kDigitPairs[pair]);
    }
    if (k < shown) *--w = Char('0' + part % 10);
    if (shown > 0) *--w = point;
    for (int n = 0; whole != 0 || n < minInt; ++n, whole /= 10) {
        step(w);
        *--w = Char('0' + whole % 10);
    }
    decimals = shown;
    return w;
}

// The integer and fraction digits of scaled / 10^p.decCount as the picture shows them (decCount <= 4).
void scaledDigits(const Picture& p, quint64 scaled, std::string& intDigits, std::string& frac) {
    // Written at the end of intDigits, room for a 64-bit integer's 20 digits or the picture's zeros, the
    // point and the decimals, then cut to the integer digits; the picture's leading zeros have no bound here.
    intDigits.resize(std::size_t(std::max(20, p.minInt) + 5));
    char* const end = intDigits.data() + intDigits.size();
    int decimals = 0;
    const char* const begin = writeDigits(p, scaled, end, '.', decimals, [](char*&) {});
    frac.assign(end - decimals, end);
    const std::size_t first = std::size_t(begin - intDigits.data());
    intDigits.resize(intDigits.size() - std::size_t(decimals + (decimals > 0 ? 1 : 0)));
    intDigits.erase(0, first);
}

// The integer and fraction digits of abs(v) as the picture shows them; true when nothing but zeros is.
bool pictureDigits(const Picture& p, double v, std::string& intDigits, std::string& frac, int& exponent) {
    exponent = 0;
    quint64 scaled = 0;
    if (!p.scientific && scaledAbs(v, p.decCount, scaled)) {
        scaledDigits(p, scaled, intDigits, frac);
        return scaled == 0;
    }
    detail::Decimal d = detail::readDecimal(std::fabs(v));
    d.negative = false;
    const int intDigitsWanted = std::max(1, p.minInt);
    if (p.scientific && !d.isZero()) {
        exponent = d.pointPos - intDigitsWanted;
        d.pointPos = intDigitsWanted;
        detail::roundDecimal(d, p.decCount, detail::Rounding::HalfAwayFromZero);
        if (d.pointPos > intDigitsWanted) {
            ++exponent;
            d.pointPos = intDigitsWanted;
        }
    } else {
        detail::roundDecimal(d, p.decCount, detail::Rounding::HalfAwayFromZero);
    }
    const int minInt = p.scientific ? intDigitsWanted : p.minInt;
    intDigits.assign(std::size_t(std::max(0, minInt - std::max(0, d.pointPos))), '0');
    for (int pos = d.pointPos - 1; pos >= 0; --pos)
        intDigits += d.digitAt(pos);
    frac.clear();
    for (int k = 0; k < p.decCount; ++k)
        frac += d.digitAt(-1 - k);
    while (qsizetype(frac.size()) > p.minDec && frac.back() == '0')
        frac.pop_back();
    return d.isZero();
}

// Blanks in front of the `length` characters written at `start` of `out`, up to `width`.
void padWritten(QString& out, qsizetype start, qsizetype length, qsizetype width) {
    if (length >= width) return;
    QChar* at = out.data() + start;
    std::copy_backward(at, at + length, at + width);
    std::fill(at, at + width - length, QChar(u' '));
}

// A plain picture's text of scaled / 10^p.decCount written backwards, ending at `end` (room for 64
// characters): the minus sign when `minus` and a digit other than 0 shows, the integer digits grouped, the
// decimals but the zeros past the last '0' placeholder. Answers where the text starts.
char16_t* writePlain(const Picture& p, quint64 scaled, bool minus, char16_t* end) {
    int decimals = 0;
    // A separator before every third digit counted from the units, when the picture groups them.
    char16_t* w = writeDigits(p, scaled, end, DecimalSeparator.unicode(), decimals,
                              [thousands = p.thousands, left = 3](char16_t*& at) mutable {
                                  if (left-- == 0) {
                                      left = 2;
                                      if (thousands) *--at = ThousandSeparator.unicode();
                                  }
                              });
    if (minus && scaled != 0) *--w = u'-';
    return w;
}

// The text from `begin` to `end` into `out` after blanks up to `width`, when it has room for them; answers
// the length with the blanks.
qsizetype putPadded(const char16_t* begin, const char16_t* end, qsizetype width, QChar* out, qsizetype room) {
    const qsizetype length = end - begin;
    const qsizetype blanks = std::max<qsizetype>(0, width - length);
    if (blanks + length <= room) std::copy(begin, end, std::fill_n(out, blanks, QChar(u' ')));
    return blanks + length;
}

// A plain picture's text at the end of `out`, blanks in front up to `width`, in one growth of the text.
void appendPlain(QString& out, const Picture& p, quint64 scaled, bool minus, qsizetype width) {
    char16_t buf[64];
    char16_t* const end = buf + std::size(buf);
    const char16_t* const begin = writePlain(p, scaled, minus, end);
    const qsizetype start = out.size();
    const qsizetype length = std::max<qsizetype>(end - begin, width);
    out.resize(start + length);
    putPadded(begin, end, width, out.data() + start, length);
}

// The digits through one picture at the end of `out` after a minus sign when `minus`, blanks in front up
// to `width`.
void appendPicture(QString& out, const Picture& p, std::string_view intDigits, std::string_view frac,
                   int exponent, bool minus, qsizetype width) {
    const bool group = p.thousands && !p.scientific;
    const qsizetype k = qsizetype(intDigits.size());
    // Written through a pointer into room enough for the whole text, then cut to what was written.
    const qsizetype start = out.size();
    const qsizetype room =
        1 + k + k / 3 + qsizetype(frac.size()) + 1 + p.literalLength + (p.scientific ? 16 : 0);
    out.resize(start + std::max(room, width));
    QChar* const begin = out.data() + start;
    QChar* w = begin;
    if (minus) *w++ = u'-';
    auto emitDigit = [&](qsizetype idx) {
        *w++ = QChar::fromLatin1(intDigits[std::size_t(idx)]);
        const qsizetype fromRight = k - 1 - idx;
        if (group && fromRight > 0 && fromRight % 3 == 0) *w++ = ThousandSeparator;
    };
    for (const auto& item : p.items) {
        switch (item.kind) {
        case Picture::Kind::Literal:
            w = std::copy(item.text.cbegin(), item.text.cend(), w);
            break;
        case Picture::Kind::IntDigit: {
            const qsizetype first = k - p.intCount + item.index;
            if (item.index == 0)
                for (qsizetype idx = 0; idx < first; ++idx)
                    emitDigit(idx);
            if (first >= 0) emitDigit(first);
            break;
        }
        case Picture::Kind::Point:
            if (p.intCount == 0)
                for (qsizetype idx = 0; idx < k; ++idx)
                    emitDigit(idx);
            if (!frac.empty()) *w++ = DecimalSeparator;
            break;
        case Picture::Kind::DecDigit:
            if (item.index < qsizetype(frac.size())) *w++ = QChar::fromLatin1(frac[std::size_t(item.index)]);
            break;
        case Picture::Kind::Exponent: {
            *w++ = item.text[0];
            if (exponent < 0)
                *w++ = u'-';
            else if (item.text[1] == u'+')
                *w++ = u'+';
            const QString digits =
                QString::number(std::abs(exponent)).rightJustified(std::max(1, item.index), u'0');
            w = std::copy(digits.cbegin(), digits.cend(), w);
            break;
        }
        }
    }
    const qsizetype length = w - begin;
    padWritten(out, start, length, width);
    out.truncate(start + std::max(length, width));
}

// abs(v) through one picture at the end of `out`, after a minus sign when `minus` and a digit other than 0
// shows, blanks in front up to `width`. True when nothing but zeros shows.
bool appendAbs(QString& out, const Picture& p, double v, bool minus, qsizetype width) {
    quint64 scaled = 0;
    if (p.plain && scaledAbs(v, p.decCount, scaled)) {
        appendPlain(out, p, scaled, minus, width);
        return scaled == 0;
    }
    std::string intDigits;
    std::string frac;
    int exponent = 0;
    const bool zero = pictureDigits(p, v, intDigits, frac, exponent);
    appendPicture(out, p, intDigits, frac, exponent, minus && !zero, width);
    return zero;
}

// ---------------------------------------------------------------------------------------------------
// FormatDateTime

const char16_t* const MonthNames[12] = {u"janeiro",  u"fevereiro", u"março",    u"abril",
                                        u"maio",     u"junho",     u"julho",    u"agosto",
                                        u"setembro", u"outubro",   u"novembro", u"dezembro"};
const char16_t* const MonthShortNames[12] = {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun",
                                             u"jul", u"ago", u"set", u"out", u"nov", u"dez"};
// Indexed by QDate::dayOfWeek() - 1, Monday first.
const char16_t* const DayNames[7] = {u"segunda-feira", u"terça-feira", u"quarta-feira", u"quinta-feira",
                                     u"sexta-feira",   u"sábado",      u"domingo"};
const char16_t* const DayShortNames[7] = {u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb", u"dom"};

QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

bool startsWithCI(QStringView s, qsizetype i, QStringView what) {
    return s.mid(i).startsWith(what, Qt::CaseInsensitive);
}

// Length of the half-of-day marker at i (am/pm, a/p, ampm), or 0.
qsizetype amPmLength(QStringView s, qsizetype i) {
    if (startsWithCI(s, i, u"am/pm")) return 5;
    if (startsWithCI(s, i, u"a/p")) return 3;
    if (startsWithCI(s, i, u"ampm")) return 4;
    return 0;
}

bool hasAmPm(QStringView s) {
    for (qsizetype i = 0; i < s.size();) {
        if (isQuote(s[i])) {
            i = skipQuoted(s, i);
            continue;
        }
        if (amPmLength(s, i) > 0) return true;
        ++i;
    }
    return false;
}

QString formatDateTime(QStringView pattern, const QDate& date, const QTime& time, int depth = 0) {
    QString out;
    const bool twelveHour = hasAmPm(pattern);
    const bool dateOk = date.isValid();
    bool afterHour = false;
    auto nested = [&](const char16_t* picture) {
        // The standard pictures never nest more than once; the guard keeps odd input finite.
        if (depth < 2) out += formatDateTime(QStringView(picture), date, time, depth + 1);
    };
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (isQuote(c)) {
            out += takeQuoted(pattern, i);
            continue;
        }
        const char16_t lc = c.toLower().unicode();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c.toLower())
            ++run;
        bool hourToken = false;
        switch (lc) {
        case u'd':
            if (dateOk) {
                if (run == 1)
                    out += QString::number(date.day());
                else if (run == 2)
                    out += twoDigits(date.day());
                else if (run == 3)
                    out += QString::fromUtf16(DayShortNames[date.dayOfWeek() - 1]);
                else if (run == 4)
                    out += QString::fromUtf16(DayNames[date.dayOfWeek() - 1]);
                else if (run == 5)
                    nested(ShortDateFormat);
                else
                    nested(LongDateFormat);
            }
            break;
        case u'm':
            if (afterHour && run <= 2) {
                out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            } else if (dateOk) {
                if (run == 1)
                    out += QString::number(date.month());
                else if (run == 2)
                    out += twoDigits(date.month());
                else if (run == 3)
                    out += QString::fromUtf16(MonthShortNames[date.month() - 1]);
                else
                    out += QString::fromUtf16(MonthNames[date.month() - 1]);
            }
            break;
        case u'y':
            if (dateOk) {
                if (run <= 2)
                    out += twoDigits(((date.year() % 100) + 100) % 100);
                else
                    out += QString::number(date.year()).rightJustified(4, u'0');
            }
            break;
        case u'h': {
            int hour = time.hour();
            if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
            out += run == 1 ? QString::number(hour) : twoDigits(hour);
            hourToken = true;
            break;
        }
        case u'n':
            out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case u's':
            out += run == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        case u'z':
            out +=
                run < 3 ? QString::number(time.msec()) : QString::number(time.msec()).rightJustified(3, u'0');
            break;
        case u't':
            nested(run == 1 ? ShortTimeFormat : LongTimeFormat);
            break;
        case u'c':
            run = 1;
            nested(ShortDateFormat);
            if (time != QTime(0, 0)) {
                out += u' ';
                nested(LongTimeFormat);
            }
            break;
        case u'a': {
            const qsizetype len = amPmLength(pattern, i);
            if (len == 0) {
                out += c;
                ++i;
                continue;
            }
            const bool pm = time.hour() >= 12;
            const QStringView marker = pattern.mid(i, len);
            if (len == 3) { // a/p
                out += pm ? marker[2] : marker[0];
            } else if (len == 5) { // am/pm
                out += pm ? marker.mid(3, 2) : marker.mid(0, 2);
            } else {
                out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            }
            run = len;
            break;
        }
        case u'/':
            run = 1;
            out += DateSeparator;
            break;
        case u':':
            run = 1;
            out += TimeSeparator;
            break;
        default:
            run = 1;
            out += c;
            i += run;
            continue; // literal text leaves the hour/minute context alone
        }
        if (lc != u'/' && lc != u':') afterHour = hourToken;
        i += run;
    }
    return out;
}

bool allAsciiDigits(QStringView s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return !s.isEmpty();
}

} // namespace

namespace {

// A pattern's sections as pictures; a report formats its columns through a few patterns, row after row.
struct PadraoNumerico {
    QString pattern;
    std::array<Picture, 3> pictures;
    std::array<bool, 3> present{};
};

// A counter item alone goes through about ten patterns (the printer's amounts, rates and quantities, the
// fields' formats): fewer places would parse most of them again at every item.
struct PadroesRecentes {
    std::array<PadraoNumerico, 16> padroes;
    std::size_t proximo = 0;
    std::size_t ultimo = 0;
};

PadroesRecentes& padroesRecentes() {
    thread_local PadroesRecentes recentes;
    return recentes;
}

[[gnu::noinline]] const PadraoNumerico& procuraPadrao(PadroesRecentes& r, const QString& pattern) {
    for (std::size_t i = 0; i < r.padroes.size(); ++i)
        if (!r.padroes[i].pattern.isNull() && r.padroes[i].pattern == pattern) return r.padroes[r.ultimo = i];
    PadraoNumerico& p = r.padroes[r.ultimo = r.proximo];
    r.proximo = (r.proximo + 1) % r.padroes.size();
    const QList<QStringView> sections = splitSections(pattern);
    for (std::size_t i = 0; i < p.pictures.size(); ++i) {
        p.present[i] = sections.size() > qsizetype(i) && !sections[qsizetype(i)].isEmpty();
        p.pictures[i] = sections.size() > qsizetype(i) ? knownPicture(sections[qsizetype(i)]) : Picture();
    }
    p.pattern = pattern;
    return p;
}

const PadraoNumerico& padraoNumerico(const QString& pattern) {
    // A report passes the same pattern string row after row: its characters are the last one's (the
    // pattern is never empty here, so an unused entry never matches).
    PadroesRecentes& r = padroesRecentes();
    const PadraoNumerico& ultimo = r.padroes[r.ultimo];
    if (ultimo.pattern.constData() == pattern.constData() && ultimo.pattern.size() == pattern.size())
        return ultimo;
    return procuraPadrao(r, pattern);
}

} // namespace

namespace {

// The section a number goes through, as FormatFloat chooses it: `write(picture, minus, asZero)` writes the
// number (zero when `asZero`) through a picture at the end of `out` and answers whether nothing but zeros
// showed; a negative number shown as zero is written again without its sign, by the zero section when
// there is one.
template <class Write>
void appendSection(QString& out, const PadraoNumerico& padrao, bool negative, bool isZero, Write write) {
    auto present = [&padrao](int i) { return padrao.present[std::size_t(i)]; };
    int chosen = 0;
    if (negative && present(1))
        chosen = 1;
    else if (isZero && present(2))
        chosen = 2;
    const qsizetype start = out.size();
    const bool zero = write(padrao.pictures[std::size_t(chosen)], negative && chosen == 0, false);
    if (zero && !isZero && (present(2) || chosen == 1)) {
        out.truncate(start);
        write(padrao.pictures[present(2) ? 2 : 0], false, true);
    }
}

void appendPadded(QString& out, const QString& text, qsizetype width) {
    if (text.size() < width) out.resize(out.size() + width - text.size(), QChar(u' '));
    out += text;
}

} // namespace

QString FormatFloat(const QString& pattern, double v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (pattern.isEmpty()) return FloatToStr(v);
    QString text;
    AppendFormatFloat(text, pattern, v);
    return text;
}

void AppendFormatFloat(QString& out, const QString& pattern, double v, qsizetype width) {
    if (!std::isfinite(v) || pattern.isEmpty()) {
        appendPadded(out, FormatFloat(pattern, v), width);
        return;
    }
    appendSection(out, padraoNumerico(pattern), v < 0, v == 0,
                  [&](const Picture& p, bool minus, bool asZero) {
                      return appendAbs(out, p, asZero ? 0.0 : v, minus, width);
                  });
}

namespace {

quint64 roundedTo(const Picture& p, quint64 amount) {
    // Half away from zero to the picture's decimals (at most four).
    const quint64 unit = kUnits[4 - p.decCount];
    return amount / unit + ((amount % unit) * 2 >= unit ? 1 : 0);
}

[[gnu::noinline]] void appendAmountBySections(QString& out, const PadraoNumerico& padrao,
                                              qint64 tenThousandths, qsizetype width) {
    const double asDouble = double(tenThousandths) * 0.0001;
    const auto amount = quint64(tenThousandths < 0 ? -tenThousandths : tenThousandths);
    appendSection(out, padrao, tenThousandths < 0, tenThousandths == 0,
                  [&](const Picture& p, bool minus, bool asZero) {
                      if (p.scientific || p.decCount > 4)
                          return appendAbs(out, p, asZero ? 0.0 : asDouble, minus, width);
                      const quint64 scaled = asZero ? 0 : roundedTo(p, amount);
                      if (p.plain) {
                          appendPlain(out, p, scaled, minus, width);
                      } else {
                          std::string intDigits;
                          std::string frac;
                          scaledDigits(p, scaled, intDigits, frac);
                          appendPicture(out, p, intDigits, frac, 0, minus && scaled != 0, width);
                      }
                      return scaled == 0;
                  });
}

} // namespace

void AppendFormatAmount(QString& out, const QString& pattern, qint64 tenThousandths, qsizetype width) {
    // Below 10^11 the double's 15-digit reading is the amount itself; above, the double is what is shown.
    constexpr qint64 kExact = 1'000'000'000'000'000;
    if (pattern.isEmpty() || tenThousandths <= -kExact || tenThousandths >= kExact) {
        AppendFormatFloat(out, pattern, double(tenThousandths) * 0.0001, width);
        return;
    }
    const PadraoNumerico& padrao = padraoNumerico(pattern);
    const Picture& primeira = padrao.pictures[0];
    if (primeira.plain && !padrao.present[1] && !padrao.present[2]) {
        // The reports' money columns: one section, no sign nor section to change when it shows as zero.
        const auto amount = quint64(tenThousandths < 0 ? -tenThousandths : tenThousandths);
        appendPlain(out, primeira, roundedTo(primeira, amount), tenThousandths < 0, width);
        return;
    }
    appendAmountBySections(out, padrao, tenThousandths, width);
}

namespace {

// A text made the long way, into the caller's room when it fits; answers its length.
qsizetype putText(const QString& text, QChar* out, qsizetype room) {
    if (text.size() <= room) std::copy(text.cbegin(), text.cend(), out);
    return text.size();
}

} // namespace

qsizetype FormatFloat(QChar* out, qsizetype room, const QString& pattern, double v, qsizetype width) {
    if (std::isfinite(v) && !pattern.isEmpty()) {
        const PadraoNumerico& padrao = padraoNumerico(pattern);
        const Picture& primeira = padrao.pictures[0];
        quint64 scaled = 0;
        if (primeira.plain && !padrao.present[1] && !padrao.present[2] &&
            scaledAbs(v, primeira.decCount, scaled)) {
            char16_t buf[64];
            return putPadded(writePlain(primeira, scaled, v < 0, std::end(buf)), std::end(buf), width, out,
                             room);
        }
    }
    QString text;
    AppendFormatFloat(text, pattern, v, width);
    return putText(text, out, room);
}

qsizetype FormatAmount(QChar* out, qsizetype room, const QString& pattern, qint64 tenThousandths,
                       qsizetype width) {
    constexpr qint64 kExact = 1'000'000'000'000'000;
    if (!pattern.isEmpty() && tenThousandths > -kExact && tenThousandths < kExact) {
        const PadraoNumerico& padrao = padraoNumerico(pattern);
        const Picture& primeira = padrao.pictures[0];
        if (primeira.plain && !padrao.present[1] && !padrao.present[2]) {
            const auto amount = quint64(tenThousandths < 0 ? -tenThousandths : tenThousandths);
            char16_t buf[64];
            return putPadded(
                writePlain(primeira, roundedTo(primeira, amount), tenThousandths < 0, std::end(buf)),
                std::end(buf), width, out, room);
        }
    }
    QString text;
    AppendFormatAmount(text, pattern, tenThousandths, width);
    return putText(text, out, room);
}

QString FloatToStr(double v) {
    if (!std::isfinite(v)) return nonFinite(v);
    const detail::Decimal d = detail::readDecimal(v);
    if (d.isZero()) return QStringLiteral("0");
    QString out;
    if (d.negative) out += u'-';
    const QString digits = QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()));
    if (d.pointPos > 15 || d.pointPos < -4) {
        out += digits[0];
        if (digits.size() > 1) out += DecimalSeparator + digits.mid(1);
        out += u'E' + QString::number(d.pointPos - 1);
        return out;
    }
    if (d.pointPos <= 0) {
        out += u'0';
        out += DecimalSeparator;
        out += QString(-d.pointPos, u'0') + digits;
        return out;
    }
    out += digits.left(d.pointPos).leftJustified(d.pointPos, u'0');
    if (digits.size() > d.pointPos) out += DecimalSeparator + digits.mid(d.pointPos);
    return out;
}

QString FormatDateTime(const QString& pattern, const QDateTime& dt) {
    return formatDateTime(pattern, dt.date(), dt.time());
}

QString FormatDateTime(const QString& pattern, const QDate& d) {
    return formatDateTime(pattern, d, QTime(0, 0));
}

QString FormatDateTime(const QString& pattern, const QDate& d, const QTime& t) {
    return formatDateTime(pattern, d, t.isValid() ? t : QTime(0, 0));
}

QString DateToStr(const QDate& d) {
    if (!d.isValid()) return QString();
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);
    if (ano < 1 || ano > 9999) return FormatDateTime(QStringLiteral("dd/mm/yyyy"), d);
    // Every report row shows dates: written directly, not through the pattern.
    const char16_t texto[10] = {
        char16_t(u'0' + dia / 10),   char16_t(u'0' + dia % 10),       u'/',
        char16_t(u'0' + mes / 10),   char16_t(u'0' + mes % 10),       u'/',
        char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10), char16_t(u'0' + ano / 10 % 10),
        char16_t(u'0' + ano % 10)};
    return QString(reinterpret_cast<const QChar*>(texto), 10);
}

QString TimeToStr(const QTime& t) {
    if (!t.isValid()) return QString();
    const int h = t.hour(), m = t.minute(), sec = t.second();
    const char16_t texto[8] = {char16_t(u'0' + h / 10),   char16_t(u'0' + h % 10),  u':',
                               char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),  u':',
                               char16_t(u'0' + sec / 10), char16_t(u'0' + sec % 10)};
    return QString(reinterpret_cast<const QChar*>(texto), 8);
}

int ExpandTwoDigitYear(int yy, int currentYear) {
    const int base = currentYear - 50;
    int year = base / 100 * 100 + yy;
    if (year < base) year += 100;
    return year;
}

QDate StrToDate(const QString& s, bool* ok) {
    const QString text = s.trimmed();
    const QList<QStringView> parts = QStringView(text).split(DateSeparator);
    QDate date;
    if (parts.size() == 3 && allAsciiDigits(parts[0]) && allAsciiDigits(parts[1]) &&
        allAsciiDigits(parts[2]) && parts[0].size() <= 2 && parts[1].size() <= 2 &&
        (parts[2].size() == 2 || parts[2].size() == 4)) {
        int year = parts[2].toInt();
        if (parts[2].size() == 2) year = ExpandTwoDigitYear(year, QDate::currentDate().year());
        date = QDate(year, parts[1].toInt(), parts[0].toInt());
    }
    if (ok) *ok = date.isValid();
    return date.isValid() ? date : QDate();
}

double StrToFloat(const QString& s, bool* ok) {
    auto fail = [ok]() {
        if (ok) *ok = false;
        return 0.0;
    };
    const QString text = s.trimmed();
    // What the fields hold (digits, a sign, a decimal comma) with up to 15 digits: the whole count and
    // 10^decimals are exact doubles, so their quotient is the nearest double to the text, as read below.
    {
        const QChar* c = text.constData();
        const qsizetype n = text.size();
        qsizetype k = 0;
        const bool negativo = n > 0 && c[0] == u'-';
        if (n > 0 && (c[0] == u'-' || c[0] == u'+')) ++k;
        quint64 inteiro = 0;
        int digitos = 0, decimais = 0;
        bool virgula = false;
        for (; k < n; ++k) {
            const char16_t u = c[k].unicode();
            if (u >= u'0' && u <= u'9') {
                inteiro = inteiro * 10 + (u - u'0');
                ++digitos;
                if (virgula) ++decimais;
            } else if (u == DecimalSeparator && !virgula) {
                virgula = true;
            } else {
                break;
            }
        }
        if (k == n && digitos > 0 && digitos <= 15) {
            static constexpr double potencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            const double valor = double(inteiro) / potencias[decimais];
            if (ok) *ok = true;
            return negativo ? -valor : valor;
        }
    }
    qsizetype i = 0;
    std::string number;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-') number += '-';
        ++i;
    }
    qsizetype mantissaEnd = i;
    while (mantissaEnd < text.size() && text[mantissaEnd] != u'e' && text[mantissaEnd] != u'E')
        ++mantissaEnd;
    const QStringView mantissa = QStringView(text).mid(i, mantissaEnd - i);
    const qsizetype comma = mantissa.indexOf(DecimalSeparator);
    if (comma >= 0 && mantissa.indexOf(DecimalSeparator, comma + 1) >= 0) return fail();
    QStringView intPart = comma >= 0 ? mantissa.left(comma) : mantissa;
    QStringView fracPart = comma >= 0 ? mantissa.mid(comma + 1) : QStringView();
    QString intDigits;
    if (comma >= 0 && intPart.contains(ThousandSeparator)) {
        const QList<QStringView> groups = intPart.split(ThousandSeparator);
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const bool sizeOk =
                g == 0 ? groups[g].size() >= 1 && groups[g].size() <= 3 : groups[g].size() == 3;
            if (!sizeOk || !allAsciiDigits(groups[g])) return fail();
            intDigits += groups[g];
        }
    } else if (comma < 0) {
        const qsizetype point = mantissa.indexOf(u'.');
        if (point >= 0) {
            if (mantissa.indexOf(u'.', point + 1) >= 0) return fail();
            intPart = mantissa.left(point);
            fracPart = mantissa.mid(point + 1);
        }
        intDigits = intPart.toString();
    } else {
        intDigits = intPart.toString();
    }
    if (intDigits.isEmpty() && fracPart.isEmpty()) return fail();
    if ((!intDigits.isEmpty() && !allAsciiDigits(intDigits)) ||
        (!fracPart.isEmpty() && !allAsciiDigits(fracPart)))
        return fail();
    number += intDigits.isEmpty() ? std::string("0") : intDigits.toStdString();
    if (!fracPart.isEmpty()) number += '.' + fracPart.toString().toStdString();
    if (mantissaEnd < text.size()) {
        QStringView exponent = QStringView(text).mid(mantissaEnd + 1);
        number += 'e';
        if (!exponent.isEmpty() && (exponent[0] == u'+' || exponent[0] == u'-')) {
            if (exponent[0] == u'-') number += '-';
            exponent = exponent.mid(1);
        }
        if (!allAsciiDigits(exponent)) return fail();
        number += exponent.toString().toStdString();
    }
    double value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec != std::errc() || res.ptr != number.data() + number.size() || !std::isfinite(value))
        return fail();
    if (ok) *ok = true;
    return value;
}

int StrToInt(const QString& s, bool* ok) {
    const QString text = s.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    const QStringView digits = QStringView(text).mid(i);
    qint64 value = 0;
    bool good = allAsciiDigits(digits);
    for (qsizetype k = 0; good && k < digits.size(); ++k) {
        value = value * 10 + (digits[k].unicode() - u'0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1) good = false;
    }
    if (negative) value = -value;
    if (good && value > std::numeric_limits<int>::max()) good = false;
    if (ok) *ok = good;
    return good ? int(value) : 0;
}

QString IntToStr(qint64 v) {
    return QString::number(v);
}

} // namespace rtl
