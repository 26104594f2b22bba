/*
 * Converts field values between three forms: what a program assigns, what the database column
 * holds, and the text shown to a user. toStorage picks a converter by field type; each one accepts
 * text in the system's forms or a suitable typed value, and ends in a stored value, a null for a
 * blank, or a null plus a message. fromStorage goes the other way and reports nothing: a stored
 * value it can't read comes back as a null of the field's type. storageText builds on fromStorage,
 * with shortcuts for texts and numbers. No state is kept between calls.
 */
#include "Storage.h"

#include "VariantPeek.h"
#include "platform/rtl/Format.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <limits>
#include <type_traits>

namespace bde {

namespace {

const QString kIsoDate = QStringLiteral("yyyy-MM-dd");
const QString kIsoTime = QStringLiteral("HH:mm:ss");
const QString kIsoDateTime = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

Q_ALWAYS_INLINE bool isNullValue(const QVariant& v) {
    return blankValue(v);
}

// Bool is deliberately absent from the list: a bool is no number here, so numeric and integer
// fields refuse it, and textOf writes it as a word.
bool isIntegerVariant(const QVariant& v) {
    switch (valueType(v)) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

Q_ALWAYS_INLINE bool isFloatVariant(const QVariant& v) {
    const int type = valueType(v);
    return type == QMetaType::Double || type == QMetaType::Float;
}

bool isNumberVariant(const QVariant& v) {
    return isIntegerVariant(v) || isFloatVariant(v);
}

Q_ALWAYS_INLINE bool isTextVariant(const QVariant& v) {
    return valueType(v) == QMetaType::QString;
}

// An empty text counts as blank too, since the loop finds nothing to object to.
bool isBlank(const QString& s) {
    for (QChar c : s)
        if (!c.isSpace()) return false;
    return true;
}

// Strips every kind of white space that QChar knows, tabs and line breaks included, and only at
// the end: leading blanks are part of the value.
QString withoutTrailingBlanks(const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1).isSpace())
        --end;
    return s.left(end);
}

// The value as a message shows it.
QString shown(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return rtl::DateToStr(v.toDate());
    return v.toString();
}

// Returns the null that the converters hand on, so each can end in "return fail(...)". Both places
// are filled by one arg call, so a "%2" typed inside the value is not itself replaced by the
// field's name.
QVariant fail(QString* error, const char* text, const QVariant& v, const FieldDef& def) {
    if (error) *error = QString::fromUtf8(text).arg(shown(v), def.name);
    return QVariant();
}

double roundDecimals(double v, int decimals) {
    // Through 15 significant digits first, so 0.285 (0.28499999...) rounds as the written value does.
    const double p = std::pow(10.0, decimals);
    // For 0.285 and 2 decimals, v * p is 28.499999999999996; at 15 digits it reads 28.5, which
    // rounds to 29 and gives 0.29. Rounding the raw product would give 0.28. std::round goes away
    // from zero, so -0.285 gives -0.29.
    const double scaled = QString::number(v * p, 'g', 15).toDouble();
    return std::round(scaled) / p;
}

// A stored date, "yyyy-mm-dd" (what follows is ignored), read digit by digit: the form every stored date
// has, read without the general parser's cost. Any other text is left to it (ok false).
QDate storedDate(const QString& s, bool* ok) {
    *ok = false;
    // The length is tested first, which keeps every index used below inside the text.
    if (s.size() < 10 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-')) return QDate();
    int parts[3] = {0, 0, 0};
    // Year at 0 to 3, month at 5 and 6, day at 8 and 9; the dashes between were checked above.
    const int starts[3] = {0, 5, 8}, widths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + widths[p]; ++i) {
            const char16_t c = s.at(i).unicode();
            // Only ASCII digits pass. Anything else leaves ok false, and the caller then tries the
            // general parser.
            if (c < u'0' || c > u'9') return QDate();
            parts[p] = parts[p] * 10 + (c - u'0');
        }
    *ok = true;
    // With "2023-02-30" ok is true and the date invalid: the form was recognised, so the caller
    // doesn't parse it a second time.
    return QDate(parts[0], parts[1], parts[2]); // invalid when out of range, as the parser gives it
}

// Tries the system's form first, then ISO. The ISO form must be exactly ten characters, so text
// after the day is refused here, while storedDate ignores it.
QDate parseDate(const QString& text) {
    const QString s = text.trimmed();
    bool ok = false;
    const QDate d = rtl::StrToDate(s, &ok);
    if (ok && d.isValid()) return d;
    if (s.size() == 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-'))
        return QDate::fromString(s, kIsoDate);
    return QDate();
}

// Reads both what a user types and what the column holds. Seconds may be left out: "8:30" gives
// the parts 8 and 30, the third stays 0, and the result is 08:30:00.
QTime parseTime(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return QTime();
    int hms[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        const QString& p = parts.at(i);
        // Two digits at most keep toInt from overflowing, and the empty check refuses "8:". A
        // fraction of a second, as in "10:20:30.5", is refused for its length.
        if (p.isEmpty() || p.size() > 2) return QTime();
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QTime();
        hms[i] = p.toInt();
    }
    return QTime(hms[0], hms[1], hms[2]); // invalid when out of range
}

QDateTime parseDateTime(const QString& text) {
    QString s = text.trimmed();
    // A full ISO text, with "T" or a blank in the middle. Only 19 characters are used, so
    // "2024-03-05 10:20:30.123" becomes 2024-03-05T10:20:30 and whatever follows the seconds is
    // dropped.
    if (s.size() >= 19 && s.at(4) == QLatin1Char('-') &&
        (s.at(10) == QLatin1Char('T') || s.at(10) == QLatin1Char(' '))) {
        s[10] = QLatin1Char('T');
        return QDateTime::fromString(s.left(19), kIsoDateTime);
    }
    // Other texts are split at the first blank. "2024-03-05 10:20" has only 16 characters and so
    // comes here too, where parseDate takes its ISO date. A date alone means midnight, but a time
    // that is present and unreadable makes the whole value invalid.
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    const QDate d = parseDate(blank < 0 ? s : s.left(blank));
    if (!d.isValid()) return QDateTime();
    if (blank < 0) return QDateTime(d, QTime(0, 0));
    const QTime t = parseTime(s.mid(blank + 1));
    return t.isValid() ? QDateTime(d, t) : QDateTime();
}

// Text of a non-text value assigned to an Alpha or Memo field: its AsString form.
QString textOf(const QVariant& v) {
    if (isTextVariant(v)) return v.toString();
    if (isFloatVariant(v)) return rtl::FloatToStr(v.toDouble());
    if (isIntegerVariant(v)) return v.toString();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    case QMetaType::QDate:
        return rtl::DateToStr(v.toDate());
    case QMetaType::QTime:
        return rtl::TimeToStr(v.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return rtl::DateToStr(dt.date()) + QLatin1Char(' ') + rtl::TimeToStr(dt.time());
    }
    // Each byte becomes the character of the same number. Bytes already in a text column are read
    // differently, as UTF-8, by fromStorage.
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

QVariant alphaToStorage(const FieldDef& def, const QVariant& v) {
    // A text that fits and ends in no blank is stored as it is given.
    if (isTextVariant(v)) {
        const QString& given = heldAs<QString>(v);
        // A text made only of blanks ends in one, so it fails this test and becomes NULL further
        // down.
        if (!given.isEmpty() && (def.size <= 0 || given.size() <= def.size) && !given.back().isSpace())
            return v;
    }
    QString s = withoutTrailingBlanks(textOf(v));
    // The width is counted in UTF-16 units, so a character beyond the BMP takes two.
    if (def.size > 0 && s.size() > def.size) {
        qsizetype cut = def.size;
        if (s.at(cut - 1).isHighSurrogate()) --cut; // never split a character
        // The cut can expose a blank that was inside the text: "AB CD" in a field of 3 is cut to
        // "AB " and stored as "AB".
        s = withoutTrailingBlanks(s.left(cut));
    }
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant numberToStorage(const FieldDef& def, const QVariant& v, QString* error) {
    double d = 0;
    if (isTextVariant(v)) {
        const QString s = v.toString().trimmed();
        // A text of blanks is NULL and not an error, so the message stays empty.
        if (s.isEmpty()) return QVariant();
        bool ok = false;
        d = rtl::StrToFloat(s, &ok);
        if (!ok) return fail(error, "'%1' não é um valor válido para o campo %2", v, def);
    } else if (isNumberVariant(v)) {
        d = v.toDouble();
    } else {
        return fail(error, "'%1' não é um valor válido para o campo %2", v, def);
    }
    // Infinities and NaN are refused before any rounding, whether they came typed or from text.
    if (!std::isfinite(d)) return fail(error, "'%1' não é um valor válido para o campo %2", v, def);
    // Only BCD is rounded; Number and Money keep the double as it arrived.
    if (def.type == FieldType::BCD) d = roundDecimals(d, def.size > 0 ? def.size : 2);
    return QVariant(d);
}

// Brings each accepted kind of value to a 64-bit integer first, then applies the field's own range
// once for all of them.
QVariant integerToStorage(const FieldDef& def, const QVariant& v, QString* error) {
    qlonglong n = 0;
    if (isTextVariant(v)) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return QVariant();
        bool ok = false;
        n = s.toLongLong(&ok); // plain decimal digits with an optional sign, as the system writes integers
        // A number too long for 64 bits also fails here, so it gets the "not a valid integer"
        // message and not the range one.
        if (!ok) return fail(error, "'%1' não é um valor inteiro válido para o campo %2", v, def);
    } else if (isIntegerVariant(v)) {
        bool ok = false;
        n = v.toLongLong(&ok);
        if (!ok) return fail(error, "'%1' está fora da faixa do campo %2", v, def);
    } else if (isFloatVariant(v)) {
        const double d = v.toDouble();
        // A whole double such as 3.0 is taken as 3; 3.5 is refused, never rounded.
        if (!std::isfinite(d) || d != std::floor(d))
            return fail(error, "'%1' não é um valor inteiro válido para o campo %2", v, def);
        // This must come before the cast, because casting a double beyond the target's range is
        // undefined. The limit lies just under 2^53 (about 9.007e15), where doubles still hold
        // every whole number exactly.
        if (std::fabs(d) > 9.0e15) return fail(error, "'%1' está fora da faixa do campo %2", v, def);
        n = qlonglong(d);
    } else {
        return fail(error, "'%1' não é um valor inteiro válido para o campo %2", v, def);
    }
    // LongInt and AutoInc share the 32-bit range. fromStorage narrows to int and relies on this
    // check having been made.
    const qlonglong lo = def.type == FieldType::Short ? -32768 : std::numeric_limits<qint32>::min();
    const qlonglong hi = def.type == FieldType::Short ? 32767 : std::numeric_limits<qint32>::max();
    if (n < lo || n > hi) return fail(error, "'%1' está fora da faixa do campo %2", v, def);
    return QVariant(n);
}

QVariant logicalToStorage(const FieldDef& def, const QVariant& v, QString* error) {
    if (v.typeId() == QMetaType::Bool) return QVariant(qlonglong(v.toBool() ? 1 : 0));
    // Any number but zero is true, so -1 and 0.5 are both stored as 1.
    if (isNumberVariant(v)) return QVariant(qlonglong(v.toDouble() != 0 ? 1 : 0));
    // Only the four words are understood: the texts "1" and "0" end in the error below.
    if (isTextVariant(v)) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return QVariant();
        if (s.compare(QLatin1String("Verdadeiro"), Qt::CaseInsensitive) == 0 ||
            s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QVariant(qlonglong(1));
        if (s.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0 ||
            s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return QVariant(qlonglong(0));
    }
    return fail(error, "'%1' não é um valor lógico válido para o campo %2", v, def);
}

// Dates, times and date-times are stored as ISO text. A text value is read by parse; any other is read by
// typed, which tells whether its type is one the field takes.
template <class T, class Typed>
QVariant temporalToStorage(const FieldDef& def, const QVariant& v, QString* error, const char* invalid,
                           const QString& format, Typed typed, T (*parse)(const QString&)) {
    T t;
    if (isTextVariant(v)) {
        // Blank text is tested before parsing, which would otherwise report it as an invalid date
        // or time.
        if (isBlank(v.toString())) return QVariant();
        t = parse(v.toString());
        if (!t.isValid()) return fail(error, invalid, v, def);
    } else if (!typed(v, &t)) {
        return fail(error, invalid, v, def);
    }
    // Only a typed value can still be invalid here, as unreadable text has already failed. It is
    // taken as no value and gives NULL with no message.
    if (!t.isValid()) return QVariant();
    // A date of four-digit years, the form nearly every one has, is written digit by digit; the general
    // formatter gives the same text.
    if constexpr (std::is_same_v<T, QDate>) {
        // The digits are written at fixed widths, so a year of five digits would lose its first
        // one: 12345 would come out as 2345. Such years take the general formatter.
        if (t.year() >= 1000 && t.year() <= 9999) {
            char16_t text[10];
            const int parts[3] = {t.year(), t.month(), t.day()}, widths[3] = {4, 2, 2};
            for (int p = 0, at = 0; p < 3; ++p) {
                if (p > 0) text[at++] = u'-';
                // Fills each part from its last digit back, which pads it with zeros: month 3
                // writes "3", then n is 0 and "0" goes before it.
                for (int i = widths[p] - 1, n = parts[p]; i >= 0; --i, n /= 10)
                    text[at + i] = char16_t(u'0' + n % 10);
                at += widths[p];
            }
            // The length is given because the array has no terminator. This constructor copies the
            // characters, so the local array may go.
            return QVariant(QString(reinterpret_cast<const QChar*>(text), 10));
        }
    }
    return QVariant(t.toString(format));
}

QVariant dateToStorage(const FieldDef& def, const QVariant& v, QString* error) {
    // A date-time gives its date and loses its time; any other type, a QTime included, is refused.
    auto typed = [](const QVariant& v, QDate* d) {
        if (v.typeId() == QMetaType::QDate)
            *d = v.toDate();
        else if (v.typeId() == QMetaType::QDateTime)
            *d = v.toDateTime().date();
        else
            return false;
        return true;
    };
    return temporalToStorage(def, v, error, "'%1' não é uma data válida para o campo %2", kIsoDate, typed,
                             parseDate);
}

QVariant timeToStorage(const FieldDef& def, const QVariant& v, QString* error) {
    // A date-time gives its time of day. Milliseconds are lost when the value is formatted, as
    // kIsoTime has no place for them.
    auto typed = [](const QVariant& v, QTime* t) {
        if (v.typeId() == QMetaType::QTime)
            *t = v.toTime();
        else if (v.typeId() == QMetaType::QDateTime)
            *t = v.toDateTime().time();
        else
            return false;
        return true;
    };
    return temporalToStorage(def, v, error, "'%1' não é uma hora válida para o campo %2", kIsoTime, typed,
                             parseTime);
}

QVariant dateTimeToStorage(const FieldDef& def, const QVariant& v, QString* error) {
    auto typed = [](const QVariant& v, QDateTime* dt) {
        if (v.typeId() == QMetaType::QDateTime)
            *dt = v.toDateTime();
        else if (v.typeId() == QMetaType::QDate) // an invalid date stays invalid: no value
            *dt = v.toDate().isValid() ? QDateTime(v.toDate(), QTime(0, 0)) : QDateTime();
        else
            return false;
        return true;
    };
    return temporalToStorage(def, v, error, "'%1' não é uma data válida para o campo %2", kIsoDateTime, typed,
                             parseDateTime);
}

// Text is kept one byte a character, the reverse of what storageText does when it shows a blob.
// Characters above U+00FF have no such byte and don't survive. No bytes at all is NULL.
QVariant blobToStorage(const FieldDef& def, const QVariant& v, QString* error) {
    QByteArray bytes;
    if (v.typeId() == QMetaType::QByteArray)
        bytes = v.toByteArray();
    else if (isTextVariant(v))
        bytes = v.toString().toLatin1();
    else
        return fail(error, "'%1' não é um valor válido para o campo %2", v, def);
    return bytes.isEmpty() ? QVariant() : QVariant(bytes);
}

// Known at compile time, so no type is looked up by its number on each read.
QMetaType programType(FieldType t) {
    switch (t) {
    case FieldType::Alpha:
    case FieldType::Memo:
        return QMetaType::fromType<QString>();
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::BCD:
        return QMetaType::fromType<double>();
    case FieldType::Short:
    case FieldType::LongInt:
    case FieldType::AutoInc:
        return QMetaType::fromType<int>();
    case FieldType::Logical:
        return QMetaType::fromType<bool>();
    case FieldType::Date:
        return QMetaType::fromType<QDate>();
    case FieldType::Time:
        return QMetaType::fromType<QTime>();
    case FieldType::DateTime:
        return QMetaType::fromType<QDateTime>();
    case FieldType::Graphic:
    case FieldType::Blob:
        return QMetaType::fromType<QByteArray>();
    }
    return QMetaType::fromType<QString>();
}

} // namespace

QVariant toStorage(const FieldDef& def, const QVariant& v, QString* error) {
    // Cleared even on success. A null result can mean a blank or a failure, and only the message
    // tells them apart: Table::keyValue throws when it is not empty.
    if (error) error->clear();
    if (isNullValue(v)) return QVariant();
    // Settles empty text for all types at once; text of blanks only is left to each type's own
    // converter.
    if (isTextVariant(v) && heldAs<QString>(v).isEmpty()) return QVariant();
    switch (def.type) {
    case FieldType::Alpha:
        return alphaToStorage(def, v);
    case FieldType::Memo: {
        const QString s = textOf(v);
        // Unlike Alpha, a Memo keeps its trailing blanks and line breaks; only a text with nothing
        // else becomes NULL.
        return isBlank(s) ? QVariant() : QVariant(s);
    }
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::BCD:
        return numberToStorage(def, v, error);
    case FieldType::Short:
    case FieldType::LongInt:
    case FieldType::AutoInc:
        return integerToStorage(def, v, error);
    case FieldType::Logical:
        return logicalToStorage(def, v, error);
    case FieldType::Date:
        return dateToStorage(def, v, error);
    case FieldType::Time:
        return timeToStorage(def, v, error);
    case FieldType::DateTime:
        return dateTimeToStorage(def, v, error);
    case FieldType::Graphic:
    case FieldType::Blob:
        return blobToStorage(def, v, error);
    }
    return QVariant();
}

QVariant fromStorage(const FieldDef& def, const QVariant& stored) {
    const QMetaType type = programType(def.type);
    // The null still carries the field's type, and so do the nulls returned below for values that
    // can't be converted.
    if (isNullValue(stored)) return QVariant(type);
    bool ok = true;
    switch (def.type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        if (isTextVariant(stored)) return heldAs<QString>(stored);
        if (valueType(stored) == QMetaType::QByteArray) return QString::fromUtf8(stored.toByteArray());
        return stored.toString();
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::BCD: {
        if (valueType(stored) == QMetaType::Double) return stored;
        // Reached when the column's value came as another type, for example a whole number
        // delivered as an integer; it is handed on as a double all the same.
        const double d = stored.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(type);
    }
    case FieldType::Short:
    case FieldType::LongInt:
    case FieldType::AutoInc: {
        const qlonglong n = stored.toLongLong(&ok);
        return ok ? QVariant(int(n)) : QVariant(type);
    }
    case FieldType::Logical: {
        if (stored.typeId() == QMetaType::Bool) return stored.toBool();
        const qlonglong n = stored.toLongLong(&ok);
        return ok ? QVariant(n != 0) : QVariant(type);
    }
    case FieldType::Date: {
        if (stored.typeId() == QMetaType::QDate) return stored.toDate();
        const QString text = stored.toString();
        bool plain = false;
        QDate d = storedDate(text, &plain);
        // The second attempt is only for texts storedDate did not recognise. It too looks at the
        // first ten characters alone, so a date followed by a time still gives its date.
        if (!plain) d = QDate::fromString(text.left(10), kIsoDate);
        return d.isValid() ? QVariant(d) : QVariant(type);
    }
    case FieldType::Time: {
        if (stored.typeId() == QMetaType::QTime) return stored.toTime();
        const QTime t = parseTime(stored.toString());
        return t.isValid() ? QVariant(t) : QVariant(type);
    }
    case FieldType::DateTime: {
        if (stored.typeId() == QMetaType::QDateTime) return stored.toDateTime();
        const QString s = stored.toString();
        // The same reader as for assigned text, so a column holding "05/03/2024 10:20" is
        // understood as well as the ISO form.
        QDateTime dt = parseDateTime(s);
        return dt.isValid() ? QVariant(dt) : QVariant(type);
    }
    case FieldType::Graphic:
    case FieldType::Blob:
        return stored.toByteArray();
    }
    return QVariant(type);
}

// The shortcuts must follow fromStorage's rules for the same types: a change to how either reads
// texts or numbers has to be made in both, or the text shown will differ from the value.
QString storageText(const FieldDef& def, const QVariant& stored) {
    // Texts and numbers, most of what a report reads, without the typed value in between: the same text.
    bool ok = true;
    switch (def.type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        if (isNullValue(stored)) return QString();
        if (isTextVariant(stored)) return heldAs<QString>(stored);
        if (valueType(stored) == QMetaType::QByteArray) return QString::fromUtf8(stored.toByteArray());
        return stored.toString();
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::BCD: {
        if (isNullValue(stored)) return QString();
        const double d =
            valueType(stored) == QMetaType::Double ? heldAs<double>(stored) : stored.toDouble(&ok);
        // A stored value that is no number shows as empty, as NULL does, and never as 0.
        return ok ? rtl::FloatToStr(d) : QString();
    }
    default:
        break;
    }
    const QVariant v = fromStorage(def, stored);
    // A NULL Logical shows as empty and not as "Falso", because this test comes before the words
    // are chosen.
    if (v.isNull()) return QString();
    switch (def.type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        return v.toString();
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::BCD:
        return rtl::FloatToStr(v.toDouble());
    case FieldType::Short:
    case FieldType::LongInt:
    case FieldType::AutoInc:
        return QString::number(v.toInt());
    case FieldType::Logical:
        // The words logicalToStorage accepts, so a logical shown as text can be assigned back
        // unchanged.
        return v.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    case FieldType::Date:
        return rtl::DateToStr(v.toDate());
    case FieldType::Time:
        return rtl::TimeToStr(v.toTime());
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        return rtl::DateToStr(dt.date()) + QLatin1Char(' ') + rtl::TimeToStr(dt.time());
    }
    case FieldType::Graphic:
    case FieldType::Blob:
        return QString::fromLatin1(v.toByteArray());
    }
    return QString();
}

QString sqlColumnType(FieldType t) {
    switch (t) {
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::BCD:
        return QStringLiteral("REAL");
    case FieldType::Short:
    case FieldType::LongInt:
    case FieldType::AutoInc:
    case FieldType::Logical:
        return QStringLiteral("INTEGER");
    case FieldType::Graphic:
    case FieldType::Blob:
        return QStringLiteral("BLOB");
    // Alpha, Memo and the date and time types. The ISO forms have fixed widths with the largest
    // unit first, so with four-digit years comparing them as text also puts them in time order.
    default:
        return QStringLiteral("TEXT");
    }
}

} // namespace bde
