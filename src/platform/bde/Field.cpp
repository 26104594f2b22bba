/*
 * Reads one column of a table's current row as typed values, numbers, dates or text, and writes
 * converted values back. Readers of the current row go through reading(), which hands the stored
 * form to a small function that converts it by the field's definition. A lookup field has column
 * -1 and no storage of its own: its value is searched for in another table, by this row's keys, at
 * each read. A write passes through SetValue, which checks the state and converts, and then store,
 * which checks the range before the table gets the value.
 */
#include "Field.h"

#include "Errors.h"
#include "Storage.h"
#include "Table.h"
#include "VariantPeek.h"
#include "platform/rtl/Format.h"

#include <cmath>

namespace bde {

Field::Field(Table* owner, const FieldDef& def, int column) : m_owner(owner), m_def(def), m_column(column) {
    DisplayLabel = def.name;
}

// keyFields is a list parted by semicolons, and its values are handed to the lookup in that order,
// so lookupKeyFields must name its columns in the same one. The lookup is consulted only when the
// column is -1; a field with a real column keeps reading its own. The table is held by bare
// pointer and must outlive its use here.
void Field::SetLookup(Table* lookupDataSet, const QString& keyFields, const QString& lookupKeyFields,
                      const QString& lookupResultField) {
    m_lookupDataSet = lookupDataSet;
    m_keyFields = keyFields;
    m_lookupKeyFields = lookupKeyFields;
    m_lookupResult = lookupResultField;
    ReadOnly = true;
}

QVariant Field::stored() const {
    if (m_column >= 0) return m_owner->storedValue(m_column);
    // A lookup reads as blank, without an error, while either table is closed.
    if (!m_lookupDataSet || !m_lookupDataSet->Active() || !m_owner->Active()) return QVariant();
    QVariantList keys;
    for (const QString& k : m_keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys << m_owner->FieldByName(k.trimmed()).Value();
    return lookedUp(keys);
}

// The result is brought to this field's stored form, so the readers that expect a stored value
// serve lookup fields unchanged.
QVariant Field::lookedUp(const QVariantList& keys) const {
    const QVariant v = m_lookupDataSet->Lookup(m_lookupKeyFields, keys, m_lookupResult);
    QString error;
    return toStorage(m_def, v, &error);
}

// Reads the stored value where it lies when it can: most reads are of the row being written or of one
// held, and a copy of the value for each read costs more than the read.
template <class Read> auto Field::reading(Read read) const {
    // A lookup field, or a null pointer from storedIn, falls through to stored(), which gives a
    // copy. The pointer is used only during this call, and the auto return type drops references,
    // so a result never refers into the row.
    if (m_column >= 0)
        if (const QVariant* v = m_owner->storedIn(m_column)) return read(*v);
    return read(stored());
}

QVariant Field::Value() const {
    return reading([this](const QVariant& v) { return fromStorage(m_def, v); });
}

bool Field::IsNull() const {
    return reading([](const QVariant& v) { return blankValue(v); });
}

QString Field::AsString() const {
    return reading([this](const QVariant& v) { return storageText(m_def, v); });
}

// A blank gives 0, but a text column holding something like "abc" throws instead of passing for 0.
double Field::AsFloat() const {
    return reading([this](const QVariant& v) {
        if (blankValue(v)) return 0.0;
        if (isTextType(m_def.type)) {
            bool ok = false;
            const double d = rtl::StrToFloat(v.toString(), &ok);
            if (!ok)
                throw EDatabaseError(
                    QStringLiteral("'%1' is not a valid floating point value.").arg(v.toString()));
            return d;
        }
        if (valueType(v) == QMetaType::Double) return heldAs<double>(v);
        return v.toDouble();
    });
}

// A number column rounds, so 2.5 gives 3. A text column takes whole numbers only, with spaces
// around them allowed: "2.5" there throws.
qint64 Field::AsLargeInt() const {
    return reading([this](const QVariant& v) -> qint64 {
        if (blankValue(v)) return 0;
        if (isTextType(m_def.type)) {
            bool ok = false;
            const qint64 i = v.toString().trimmed().toLongLong(&ok);
            if (!ok)
                throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value.").arg(v.toString()));
            return i;
        }
        // Through a double, as a number read from any column is.
        if (valueType(v) == QMetaType::LongLong) return qRound64(double(heldAs<qlonglong>(v)));
        return qRound64(v.toDouble());
    });
}

// The value has to fit an int; larger ones are read with AsLargeInt.
int Field::AsInteger() const { return int(AsLargeInt()); }

// Text is true only as one of the two words below, in any case and with spaces around it, so "1"
// in a text column is false. Other types follow QVariant, where a number other than 0 is true.
bool Field::AsBoolean() const {
    const QVariant v = Value();
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s.compare(QLatin1String("Verdadeiro"), Qt::CaseInsensitive) == 0 ||
               s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    }
    return v.toBool();
}

QDate Field::AsDate() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) return rtl::StrToDate(v.toString());
    return QDate();
}

QDateTime Field::AsDateTime() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    // A time alone needs a day to become a QDateTime. displayTextOf formats times on the same day,
    // so the two should change together.
    if (v.typeId() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 30), v.toTime());
    const QDate d = AsDate();
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

QByteArray Field::AsBytes() const {
    return reading([](const QVariant& v) { return v.toByteArray(); });
}

QString Field::DisplayText() const {
    return reading([this](const QVariant& v) { return displayTextOf(v); });
}

// Works like stored(), but takes the keys from the given row, since FieldByName().Value() would
// read the current one. Key fields must be real columns: one with column -1 would give a null key
// here.
QString Field::DisplayTextIn(const RowView& row) const {
    if (m_column >= 0) return displayTextOf(row.values.value(m_column));
    if (!m_lookupDataSet || !m_lookupDataSet->Active()) return QString();
    QVariantList keys;
    for (const QString& k : m_keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const Field& key = m_owner->FieldByName(k.trimmed());
        keys << fromStorage(key.m_def, row.values.value(key.m_column));
    }
    return displayTextOf(lookedUp(keys));
}

QString Field::displayTextOf(const QVariant& v) const {
    if (v.isNull() || DisplayFormat.isEmpty()) return storageText(m_def, v);
    if (isNumericType(m_def.type)) return rtl::FormatFloat(DisplayFormat, v.toDouble());
    if (isDateType(m_def.type)) {
        // The stored form is made typed first, because the formatting call depends on whether it
        // holds a date, a date with time or a time alone. A value that yields none of these drops
        // to the plain text at the end.
        const QVariant typed = fromStorage(m_def, v);
        if (typed.typeId() == QMetaType::QDate) return rtl::FormatDateTime(DisplayFormat, typed.toDate());
        if (typed.typeId() == QMetaType::QDateTime) return rtl::FormatDateTime(DisplayFormat, typed.toDateTime());
        if (typed.typeId() == QMetaType::QTime)
            return rtl::FormatDateTime(DisplayFormat, QDate(1899, 12, 30), typed.toTime());
    }
    return storageText(m_def, v);
}

void Field::SetValue(const QVariant& v) {
    // ReadOnly is a public flag that a screen may clear, so the column is tested as well: a lookup
    // field stays unwritable either way.
    if (m_column < 0 || ReadOnly)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified.").arg(m_def.name));
    if (m_owner->State() != DataSetState::Edit && m_owner->State() != DataSetState::Insert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode."));
    // A finite double for a number column is stored as it is (what the conversion gives it); the totals of
    // a line or a nota write a score of them at a time.
    if ((m_def.type == FieldType::Number || m_def.type == FieldType::Money) &&
        valueType(v) == QMetaType::Double && !blankValue(v) && std::isfinite(heldAs<double>(v))) {
        store(v);
        return;
    }
    QString error;
    const QVariant s = toStorage(m_def, v, &error);
    // Thrown before store, so a value that does not convert leaves the row as it was.
    if (!error.isEmpty()) throw EDatabaseError(error);
    store(s);
}

void Field::store(const QVariant& s) {
    // Most fields have no range: that is told before anything is asked of the value.
    if ((MinValue.isValid() || MaxValue.isValid()) && !s.isNull() && isNumericType(m_def.type)) {
        const double d = s.toDouble();
        // Both bounds are inclusive, and each counts only when set: with 0 and 100, 100 is stored
        // and 100.5 refused. A blank skips this test, so Clear works on a field with a range.
        if ((MinValue.isValid() && d < MinValue.toDouble()) || (MaxValue.isValid() && d > MaxValue.toDouble()))
            throw EDatabaseError(QStringLiteral("'%1' está fora da faixa do campo %2: de %3 a %4.")
                                     .arg(rtl::FloatToStr(d), DisplayLabel.isEmpty() ? m_def.name : DisplayLabel,
                                          rtl::FloatToStr(MinValue.toDouble()),
                                          rtl::FloatToStr(MaxValue.toDouble())));
    }
    m_owner->setStoredValue(m_column, s);
}

}  // namespace bde
