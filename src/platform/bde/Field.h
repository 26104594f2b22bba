#pragma once
// A field of a dataset: reads and writes the current row in the system's forms.
#include "RowView.h"
#include "Schema.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace bde {

class Table;

class Field {
public:
    Field(Table* owner, const FieldDef& def, int column);

    const QString& FieldName() const { return m_def.name; }
    FieldType DataType() const { return m_def.type; }
    int Size() const { return m_def.size; }
    const FieldDef& def() const { return m_def; }
    Table* DataSet() const { return m_owner; }

    QVariant Value() const;  // typed: QString, double, int, bool, QDate, QTime, QDateTime, QByteArray; null when blank
    bool IsNull() const;
    QString AsString() const;  // numbers with a decimal comma, dates dd/mm/yyyy, logicals "Verdadeiro"/"Falso"
    double AsFloat() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    bool AsBoolean() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    QString DisplayText() const;  // through DisplayFormat where one is set
    // The same for a row that is not current (grids); a lookup field is resolved for that row's keys.
    QString DisplayTextIn(const RowView& row) const;

    // Writing requires the dataset in edit or insert state; text is converted by the field's type.
    void SetValue(const QVariant& v);
    void SetAsString(const QString& v) { SetValue(v); }
    void SetAsFloat(double v) { SetValue(v); }
    void SetAsInteger(qint64 v) { SetValue(v); }
    void SetAsBoolean(bool v) { SetValue(v); }
    void SetAsDate(const QDate& v) { SetValue(v); }
    void SetAsDateTime(const QDateTime& v) { SetValue(v); }
    void SetAsBytes(const QByteArray& v) { SetValue(v); }
    void Clear() { SetValue(QVariant()); }

    // Per dataset, as the screens set them.
    QString DisplayLabel;
    QString DisplayFormat;
    QString EditFormat;
    QString EditMask;
    bool ReadOnly = false;
    bool Visible = true;
    int DisplayWidth = 0;
    QVariant MinValue;  // numbers: refused outside these bounds when set
    QVariant MaxValue;

    // A lookup field: read-only, resolved through KeyFields of this dataset in LookupDataSet.
    bool IsLookup() const { return m_lookupDataSet != nullptr; }
    void SetLookup(Table* lookupDataSet, const QString& keyFields, const QString& lookupKeyFields,
                   const QString& lookupResultField);

    int column() const { return m_column; }

private:
    QVariant stored() const;
    template <class Read> auto reading(Read read) const;
    // Stores a value already in the stored form, within the field's range.
    void store(const QVariant& s);
    QVariant lookedUp(const QVariantList& keys) const;
    QString displayTextOf(const QVariant& stored) const;
    Table* m_owner;
    FieldDef m_def;
    int m_column;  // index in the row; -1 for a lookup field
    Table* m_lookupDataSet = nullptr;
    QString m_keyFields, m_lookupKeyFields, m_lookupResult;
};

}  // namespace bde
