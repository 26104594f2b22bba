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
    void keepInEngine() override;

private:
    void dropResult();
    QVariantList boundValues();
    const FieldDef* knownField(const QString& name) const;
    // The result read through the query's own statement and held; false when it is too large to hold
    // (or the server's connection is busy), and the engine keeps it instead.
    bool holdSqlite(Database& db, const QVariantList& values);
    bool holdServer(Database& db, const QVariantList& values);
    // A result too large to hold, read on a snapshot of the file taken now, its rows as the cursor reaches
    // them. False where no snapshot can be had. With holdSmall (the data file) the rows a result can hold
    // are read first, and a result that fits is held in memory as holdSqlite holds it.
    bool readSnapshot(Database& db, const QVariantList& values, bool holdSmall = false);
    // The fields from the columns of a native statement, when it has other columns than those described.
    void describeNative(sqlite3_stmt* statement);
    // The same from a server's answer, and one of its rows under the fields.
    void describeServer(const pg_result* answer);
    RowValues serverRow(const std::shared_ptr<const ServerAnswer>& answer, int at) const;
    // The rows read (all of them, or a reader of them), held as this query's result under its own fields.
    template <class Rows> void holdResult(Rows rows);
    // The result's fields from its columns' names (repeated ones told apart as "X:1") and types; the
    // columns that become fields go to m_columns.
    void describe(const QStringList& columnNames, const std::function<FieldDef(int column)>& typeOf);
    // A server database keeps the result in a temporary table of its own; returns the result's fields.
    QList<FieldDef> serverResult(Database& db, const QVariantList& values);
    void sqliteResult(Database& db, const QVariantList& values, TableDef& def);
    QString m_sql;
    std::unique_ptr<TranslatedSql> m_translated;
    std::vector<Param> m_params;
    QString m_name;                  // the result's name, one per text
    std::vector<TableDef> m_sources; // the declared tables the text names
    bool m_sourcesKnown = false;
    std::shared_ptr<sqlite3_stmt> m_statement; // kept prepared, bound again at every open
    const Database* m_statementDb = nullptr;
    QList<FieldDef> m_fields; // the held result's fields, from its columns
    std::vector<int> m_columns;
    QStringList m_affinities; // SQLite: each field's column affinity, for a table holding the rows
    int m_described = -1;     // the column count described; -1 none
    bool m_large = false;     // a result of this text was too large to hold: the next are read on a snapshot
    QString m_resultTable;    // the engine's table holding the result, when it holds it
    std::shared_ptr<Database> m_resultDb;
};

}  // namespace bde
