#pragma once
// A query dataset: SQL in the screens' dialect, translated once, every value bound. Its result rows are
// kept by the engine, so the result can be walked, filtered, located and counted like a table.
#include "Table.h"

#include <QDate>
#include <QDateTime>
#include <vector>

namespace bde {

struct TranslatedSql;

struct Param {
    QString Name;
    QVariant Value;
    void SetAsString(const QString& v) { Value = v; }
    void SetAsFloat(double v) { Value = v; }
    void SetAsInteger(qint64 v) { Value = v; }
    void SetAsDate(const QDate& v) { Value = v; }
    void SetAsDateTime(const QDateTime& v) { Value = v; }
    void Clear() { Value = QVariant(); }
};

class Query : public Table {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    QString SQL() const { return m_sql; }
    void SetSQL(const QString& sql);  // replaces the text; the dataset must be closed
    void AddSQL(const QString& line);  // appends a line, as SQL.Add does
    void ClearSQL() { SetSQL(QString()); }
    void Prepare();

    int ParamCount();
    Param& Params(int index);               // "parameter 0" is the first named in the text
    Param& ParamByName(const QString& name);  // without ':', any case

protected:
    void prepareOpen() override;

private:
    void dropResult();
    // A server database keeps the result in a temporary table of its own; returns the result's fields.
    QList<FieldDef> serverResult(Database& db, const QVariantList& values,
                                 const std::function<const FieldDef*(const QString&)>& known);
    QString m_sql;
    std::unique_ptr<TranslatedSql> m_translated;
    std::vector<Param> m_params;
    QString m_resultTable;
    std::shared_ptr<Database> m_resultDb;
};

}  // namespace bde
