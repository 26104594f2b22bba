#pragma once
// Table declarations: the fields, key and indexes of a table, from which a database is created
// and brought up to date when it opens.
#include <QList>
#include <QString>
#include <QStringList>

namespace bde {

enum class FieldType {
    Alpha,      // text of at most `size` characters; blank is stored as NULL
    Number,     // double
    Money,      // double, shown as money
    Short,      // 16-bit integer
    LongInt,    // 32-bit integer
    AutoInc,    // integer the database assigns; never written by the program
    BCD,        // exact decimal, kept as double with `size` decimals
    Date,       // ISO text yyyy-mm-dd
    Time,       // text hh:mm:ss
    DateTime,   // ISO text yyyy-mm-ddThh:mm:ss
    Logical,    // 0/1
    Memo,       // text without limit
    Graphic,    // blob
    Blob,       // blob
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Alpha;
    int size = 0;  // Alpha width; BCD decimals
};

enum class Collation {
    Binary,      // codes: "/" before digits, digits before letters, case counts
    NoCase,      // names: letter case is ignored
};

struct IndexDef {
    QString name;          // e.g. "CONT", "Produto/Indice"; the primary index has an empty name
    QStringList fields;    // in order
    Collation collation = Collation::Binary;
    bool unique = false;
};

struct TableDef {
    QString name;            // as given, without ".DB"; matched without regard to case
    QList<FieldDef> fields;  // in order, names exact
    QStringList primaryKey;  // the Paradox key; empty for a table without one
    QList<IndexDef> indexes; // secondary (named) indexes

    const FieldDef* field(const QString& name) const;  // case-insensitive
    int fieldIndex(const QString& name) const;         // -1 when missing
    const IndexDef* index(const QString& name) const;  // by index name, case-insensitive
};

// Parses the type names as the tables print them ("Alpha", "Long integer", "Autoincrement"...).
bool fieldTypeFromName(const QString& name, FieldType* out);
QString fieldTypeName(FieldType t);
bool isTextType(FieldType t);     // Alpha, Memo
bool isNumericType(FieldType t);  // Number, Money, Short, LongInt, AutoInc, BCD
bool isDateType(FieldType t);     // Date, Time, DateTime

}  // namespace bde
