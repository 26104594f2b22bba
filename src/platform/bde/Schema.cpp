/*
 * Looks up fields and indexes inside a table declaration and converts field types to and from
 * their printed names. One list of type and name pairs serves both directions, so parsing accepts
 * several spellings of a type while printing gives one. Three predicates sort the types into text,
 * numeric and date groups; Logical, Graphic and Blob belong to none of them.
 */
#include "Schema.h"

namespace bde {

namespace {

struct TypeName {
    FieldType type;
    const char* name; // the first name of a type is the one fieldTypeName gives
};

const TypeName kTypeNames[] = {
    {FieldType::Alpha, "Alpha"},
    {FieldType::Number, "Number"},
    {FieldType::Money, "Money"},
    {FieldType::Short, "Short"},
    {FieldType::LongInt, "Long integer"},
    {FieldType::LongInt, "LongInt"},
    {FieldType::AutoInc, "Autoincrement"},
    {FieldType::AutoInc, "AutoInc"},
    {FieldType::BCD, "BCD"},
    {FieldType::Date, "Date"},
    {FieldType::Time, "Time"},
    {FieldType::DateTime, "Timestamp"},
    {FieldType::DateTime, "DateTime"},
    {FieldType::Logical, "Logical"},
    {FieldType::Memo, "Memo"},
    {FieldType::Graphic, "Graphic"},
    {FieldType::Blob, "Binary"},
    {FieldType::Blob, "Blob"},
};

} // namespace

// The pointer leads into fields, so it holds only until that list changes or the TableDef goes
// away.
const FieldDef* TableDef::field(const QString& name) const {
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &fields.at(i);
}

int TableDef::fieldIndex(const QString& name) const {
    const QString wanted = name.trimmed();
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Only the entries of indexes are searched; the key in primaryKey is not found here.
const IndexDef* TableDef::index(const QString& name) const {
    const QString wanted = name.trimmed();
    for (const IndexDef& ix : indexes)
        if (ix.name.compare(wanted, Qt::CaseInsensitive) == 0) return &ix;
    return nullptr;
}

// On a match the type goes to out, which may be null when the caller only tests the name;
// otherwise out is left untouched.
bool fieldTypeFromName(const QString& name, FieldType* out) {
    // Blanks inside are not significant: "Long integer", "Long Integer" and "LongInteger" alike.
    QString wanted = name.simplified();
    wanted.remove(QLatin1Char(' '));
    for (const TypeName& tn : kTypeNames) {
        // The candidate loses its blanks too: "long  INTEGER" becomes "longINTEGER" and matches
        // "Long integer" read as "Longinteger".
        QString candidate = QLatin1String(tn.name);
        candidate.remove(QLatin1Char(' '));
        if (candidate.compare(wanted, Qt::CaseInsensitive) == 0) {
            if (out) *out = tn.type;
            return true;
        }
    }
    return false;
}

QString fieldTypeName(FieldType t) {
    for (const TypeName& tn : kTypeNames)
        if (tn.type == t) return QLatin1String(tn.name);
    // Reached by a type that has no row in kTypeNames.
    return QString();
}

bool isTextType(FieldType t) {
    return t == FieldType::Alpha || t == FieldType::Memo;
}

bool isNumericType(FieldType t) {
    switch (t) {
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Short:
    case FieldType::LongInt:
    case FieldType::AutoInc:
    case FieldType::BCD:
        return true;
    default:
        return false;
    }
}

bool isDateType(FieldType t) {
    return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime;
}

} // namespace bde
