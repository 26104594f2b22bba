#include "Query.h"

#include "Database.h"
#include "Errors.h"
#include "Session.h"
#include "SqlText.h"
#include "SqlTranslate.h"
#include "Storage.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <iterator>
#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace bde {

namespace {
std::atomic<int> g_results{0};

// A result of up to this many rows is held in memory; a larger one the engine keeps in a table of its own.
constexpr int kHeldRows = 5000;

// Parameters go in as the tables store their values: dates as ISO text, logicals as 0/1.
QVariant paramStorage(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: return v;
    }
}
// The source tables' hidden row ids, which "SELECT *" brings along: never a field of the result.
bool isRowIdColumn(const QString& name) {
    return name.startsWith(QLatin1String("__rid"));
}

}  // namespace

Query::Query(QObject* parent) : Table(parent) {}

Query::~Query() { dropResult(); }

void Query::SetSQL(const QString& sql) {
    if (Active()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset."));
    m_sql = sql;
    m_translated.reset();
    m_sources.clear();
    m_sourcesKnown = false;
    m_statement.reset();
    m_statementDb = nullptr;
    m_described = -1;
}

void Query::AddSQL(const QString& line) { SetSQL(m_sql.isEmpty() ? line : m_sql + QLatin1Char('\n') + line); }

void Query::Prepare() {
    if (m_translated) return;
    auto lookup = [](const QString& name) { return Session::instance().tableDef(name); };
    m_translated = std::make_unique<TranslatedSql>(translateSql(m_sql, lookup));
    m_name = QStringLiteral("__q%1").arg(++g_results);
    std::vector<Param> params;
    for (const QString& name : m_translated->paramNames) {
        Param p{name, {}};
        for (const Param& old : m_params)
            if (old.Name.compare(name, Qt::CaseInsensitive) == 0) p.Value = old.Value;
        params.push_back(p);
    }
    m_params = std::move(params);
}

int Query::ParamCount() {
    Prepare();
    return int(m_params.size());
}

Param& Query::Params(int index) {
    Prepare();
    if (index < 0 || index >= int(m_params.size()))
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1).").arg(index));
    return m_params[index];
}

Param& Query::ParamByName(const QString& name) {
    Prepare();
    QString n = name.trimmed();
    if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
    for (Param& p : m_params)
        if (p.Name.compare(n, Qt::CaseInsensitive) == 0) return p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found.").arg(name));
}

void Query::dropResult() {
    if (m_resultTable.isEmpty() || !m_resultDb) return;
    try {
        const QString schema =
            m_resultDb->engine() == Engine::PostgreSQL ? QStringLiteral("pg_temp") : QStringLiteral("temp");
        m_resultDb->exec(QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(schema, quoteIdent(m_resultTable)))
            .finish();
    } catch (const EDatabaseError&) {
    }
    m_resultTable.clear();
}

const FieldDef* Query::knownField(const QString& name) const {
    // The result's fields take their types from the source tables' fields of the same name.
    for (const TableDef& src : m_sources)
        if (const FieldDef* f = src.field(name)) return f;
    return nullptr;
}

QVariantList Query::boundValues() {
    QVariantList values;
    for (const SqlBinding& b : m_translated->bindings) {
        if (b.kind == SqlBinding::Literal) {
            values << b.value;
            continue;
        }
        const Param& p = ParamByName(b.param);
        auto field = m_translated->paramFields.constFind(p.Name);
        QString error;
        QVariant v =
            field != m_translated->paramFields.constEnd() ? toStorage(*field, p.Value, &error) : QVariant();
        values << (error.isEmpty() && field != m_translated->paramFields.constEnd() ? v
                                                                                    : paramStorage(p.Value));
    }
    return values;
}

void Query::describe(const QStringList& columnNames, const std::function<FieldDef(int column)>& typeOf) {
    m_fields.clear();
    m_columns.clear();
    m_affinities.clear();
    QStringList names;
    for (int i = 0; i < columnNames.size(); ++i) {
        // Repeated names are told apart as SQLite does ("X:1").
        QString name = columnNames[i];
        for (int n = 1; names.contains(name, Qt::CaseInsensitive); ++n)
            name = columnNames[i] + QStringLiteral(":%1").arg(n);
        names << name;
        if (isRowIdColumn(name)) continue;
        FieldDef f = typeOf(i);
        f.name = name;
        if (const FieldDef* k = knownField(name)) {
            f.type = k->type;
            f.size = k->size;
        }
        m_fields << f;
        m_columns.push_back(i);
    }
    m_described = int(columnNames.size());
}

namespace {

// The affinity SQLite gives a column of this declared type, named as a table made from a result names it.
QString affinityOf(const char* declared) {
    const QByteArray d = QByteArray(declared ? declared : "").toUpper();
    if (d.contains("INT")) return QStringLiteral("INT");
    if (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT")) return QStringLiteral("TEXT");
    if (d.isEmpty() || d.contains("BLOB")) return QString();
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB")) return QStringLiteral("REAL");
    return QStringLiteral("NUM");
}

FieldType typeOfAffinity(const QString& affinity) {
    if (affinity == QLatin1String("TEXT")) return FieldType::Memo;
    if (affinity == QLatin1String("INT")) return FieldType::LongInt;
    return FieldType::Number;
}

// A result too large to hold in memory, read through its statement on a snapshot of the file (taken at its
// first step and kept until it is let go), so it stays the rows as they were at the open. The rows read last
// are kept, a page of them; a row before them is read again from the start of the same snapshot, which gives
// the same rows in the same order.
class SnapshotRows : public HeldRows {
public:
    qint64 count() override {
        if (m_count < 0) {
            while (step())
                ++m_stepped;
            m_count = m_stepped - 1;
        }
        return m_count;
    }

    const RowValues* at(qint64 id) override {
        if (id < 1 || (m_count >= 0 && id > m_count)) return nullptr;
        if (id >= m_base && id < m_base + qint64(m_page.size())) return &m_page[std::size_t(id - m_base)];
        if (m_stepped > id) {
            restart();
            m_stepped = 1;
        }
        // The page ends at the row asked, and holds the rows before it, for a walk backwards.
        const qint64 keepFrom = std::max(m_stepped, id - kPage + 1);
        if (m_base + qint64(m_page.size()) != m_stepped || keepFrom > m_stepped) {
            m_page.clear();
            m_base = keepFrom;
        }
        for (; m_stepped <= id; ++m_stepped) {
            if (!step()) {
                m_count = m_stepped - 1;
                return nullptr;
            }
            if (m_stepped < keepFrom) continue;
            m_page.push_back(read());
            if (qint64(m_page.size()) > kPage) {
                m_page.pop_front();
                ++m_base;
            }
        }
        return &m_page.back();
    }

    // Every row, when the steps reached the end with all of them still in the page; none otherwise.
    std::optional<std::vector<RowValues>> whole() {
        if (m_count < 0 || m_base != 1 || qint64(m_page.size()) != m_count) return std::nullopt;
        return std::vector<RowValues>(std::make_move_iterator(m_page.begin()),
                                      std::make_move_iterator(m_page.end()));
    }

    static constexpr qint64 kPage = kHeldRows + 1;

protected:
    virtual bool step() = 0; // to the next row; false past the last
    virtual RowValues read() = 0;
    virtual void restart() = 0; // before the first row again

private:
    std::deque<RowValues> m_page;
    qint64 m_base = 1;    // the id of the page's first row
    qint64 m_stepped = 1; // the id of the row the next step gives
    qint64 m_count = -1;  // known once a step reached the end
};

// Rows of a statement of the data file as it steps, kept as SQLite's bytes in answers of a few dozen rows:
// a value is made when a field reads it.
class FileRowReader {
public:
    RowValues read(sqlite3_stmt* q, const std::vector<int>& columns) {
        const int n = int(columns.size());
        if (n == 0) return RowValues();
        if (!m_answer || m_answer->full() || m_answer->columns() != n)
            m_answer = std::make_shared<FileAnswer>(n, kRows);
        const int at = m_answer->add(q, columns.data());
        return RowValues(m_answer, at, 0, n);
    }

private:
    static constexpr int kRows = 64;
    std::shared_ptr<FileAnswer> m_answer;
};

class FileSnapshotRows : public SnapshotRows {
public:
    using Read = std::function<RowValues(sqlite3_stmt*)>;
    FileSnapshotRows(Database::NativeStatement statement, Read read)
        : m_statement(std::move(statement)), m_read(std::move(read)) {}

protected:
    bool step() override {
        const int rc = sqlite3_step(m_statement.get());
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Database::failStep(m_statement.get(), rc);
        return false;
    }
    RowValues read() override { return m_read(m_statement.get()); }
    void restart() override { sqlite3_reset(m_statement.get()); }

private:
    Database::NativeStatement m_statement;
    Read m_read;
};

// On the server the rows come a batch at a time through a cursor on the snapshot.
class ServerSnapshotRows : public SnapshotRows {
public:
    using Read = std::function<RowValues(const std::shared_ptr<const ServerAnswer>&, int row)>;
    ServerSnapshotRows(std::unique_ptr<Database::ServerCursor> cursor, Read read)
        : m_cursor(std::move(cursor)), m_read(std::move(read)) {}
    // The first batch, whose columns describe the result even when it has no row.
    const pg_result* first() {
        if (!m_answer) fetch();
        return m_answer->result();
    }

protected:
    bool step() override {
        if (!m_answer) fetch();
        while (m_at + 1 >= m_answer->rows()) {
            if (m_answer->rows() < kBatch) return false;
            fetch();
        }
        ++m_at;
        return true;
    }
    RowValues read() override { return m_read(m_answer, m_at); }
    void restart() override {
        m_cursor->restart();
        m_answer.reset();
    }

private:
    static constexpr int kBatch = 1000;
    void fetch() {
        m_answer = m_cursor->fetch(kBatch);
        m_at = -1;
    }
    std::unique_ptr<Database::ServerCursor> m_cursor;
    Read m_read;
    std::shared_ptr<const ServerAnswer> m_answer;
    int m_at = -1;
};

} // namespace

void Query::describeNative(sqlite3_stmt* q) {
    const int n = sqlite3_column_count(q);
    if (n == m_described) return;
    QStringList names, affinities;
    for (int i = 0; i < n; ++i) {
        names << QString::fromUtf8(sqlite3_column_name(q, i));
        affinities << affinityOf(sqlite3_column_decltype(q, i));
    }
    describe(names, [&](int i) { return FieldDef{{}, typeOfAffinity(affinities[i]), 0}; });
    for (int c : m_columns)
        m_affinities << affinities[c];
}

bool Query::readSnapshot(Database& db, const QVariantList& values, bool holdSmall) {
    if (db.engine() == Engine::PostgreSQL) {
        std::unique_ptr<Database::ServerCursor> cursor;
        try {
            cursor = db.serverSnapshot(equalsWhereNotBlank(*m_translated, values), values);
        } catch (const EDatabaseError&) {
            return false; // the engine's own path says what is wrong, in its words
        }
        if (!cursor) return false;
        auto rows = std::make_unique<ServerSnapshotRows>(
            std::move(cursor), [this](const std::shared_ptr<const ServerAnswer>& answer, int at) {
                return serverRow(answer, at);
            });
        describeServer(rows->first());
        holdResult(std::move(rows));
        return true;
    }
    Database::NativeStatement st;
    try {
        st = db.snapshotStatement(m_translated->sql, values);
    } catch (const EDatabaseError&) {
        return false;
    }
    if (!st) return false;
    m_described = -1;
    auto rows =
        std::make_unique<FileSnapshotRows>(st, [this, reader = FileRowReader()](sqlite3_stmt* q) mutable {
            // A statement prepared again after a schema change may name other columns.
            describeNative(q);
            return reader.read(q, m_columns);
        });
    // The first step takes the snapshot and, after a schema change, prepares the statement anew: its
    // columns are described from then.
    rows->at(holdSmall ? kHeldRows + 1 : 1);
    describeNative(st.get());
    if (holdSmall) {
        std::optional<std::vector<RowValues>> all = rows->whole();
        m_large = !all;
        if (all) {
            // Held in memory, and the snapshot let go at once.
            rows.reset();
            st.reset();
            holdResult(std::move(*all));
            return true;
        }
    }
    holdResult(std::move(rows));
    return true;
}

bool Query::holdSqlite(Database& db, const QVariantList& values) {
    if (m_large && readSnapshot(db, values)) return true;
    // A sorted result's first row costs the whole sort: read on a snapshot from the start, a result found
    // too large is not sorted a second time (a small one is held in memory all the same).
    if (!m_large && m_translated->sql.contains(QLatin1String(" ORDER BY ")) && readSnapshot(db, values, true))
        return true;
    if (!m_statement || m_statementDb != &db) {
        try {
            m_statement = db.native(m_translated->sql);
        } catch (const EDatabaseError&) {
            return false; // the engine's own path says what is wrong, in its words
        }
        m_statementDb = &db;
        m_described = -1;
    }
    sqlite3_stmt* st = m_statement.get();
    std::vector<RowValues> rows;
    FileRowReader reader;
    const bool whole = db.stepRows(st, values, [&](sqlite3_stmt* q) {
        if (int(rows.size()) >= kHeldRows) return false;
        // A statement prepared again after a schema change may name other columns.
        describeNative(q);
        rows.push_back(reader.read(q, m_columns));
        return true;
    });
    if (!whole) {
        // Too large to hold: read again on a snapshot, page by page.
        m_large = true;
        return readSnapshot(db, values);
    }
    m_large = false;
    describeNative(st);
    holdResult(std::move(rows));
    return true;
}

void Query::describeServer(const pg_result* r) {
    QStringList names;
    for (int i = 0; i < PQnfields(r); ++i)
        names << QString::fromUtf8(PQfname(r, i));
    describe(names, [r](int i) {
        constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kBool = 16, kText = 25, kVarchar = 1043,
                      kBpchar = 1042, kBytea = 17;
        switch (PQftype(r, i)) {
        case kInt8:
        case kInt2:
        case kInt4:
        case kBool:
            return FieldDef{{}, FieldType::LongInt, 0};
        case kText:
        case kVarchar:
        case kBpchar:
            return FieldDef{{}, FieldType::Memo, 0};
        case kBytea:
            return FieldDef{{}, FieldType::Blob, 0};
        default:
            return FieldDef{{}, FieldType::Number, 0};
        }
    });
    m_described = -1; // the next answer is described again
}

RowValues Query::serverRow(const std::shared_ptr<const ServerAnswer>& answer, int at) const {
    // The fields are a run of the answer's columns (the row ids of the tables before or after them):
    // each value stays the server's text until read.
    const bool run = !m_columns.empty() && m_columns.back() - m_columns.front() + 1 == int(m_columns.size());
    if (run || m_columns.empty())
        return RowValues(answer, at, m_columns.empty() ? 0 : m_columns.front(), int(m_columns.size()));
    QVector<QVariant> v;
    for (int c : m_columns)
        v.append(answer->value(at, c));
    return RowValues(std::move(v));
}

bool Query::holdServer(Database& db, const QVariantList& values) {
    if (m_large && readSnapshot(db, values)) return true;
    // One row beyond what is held tells a result too large to hold.
    const auto answer = db.serverAnswer(
        equalsWhereNotBlank(*m_translated, values) + QStringLiteral(" LIMIT %1").arg(kHeldRows + 1), values);
    if (!answer) return false;
    if (answer->rows() > kHeldRows) {
        m_large = true;
        return readSnapshot(db, values);
    }
    m_large = false;
    describeServer(answer->result());
    std::vector<RowValues> rows;
    rows.reserve(std::size_t(answer->rows()));
    for (int at = 0; at < answer->rows(); ++at)
        rows.push_back(serverRow(answer, at));
    holdResult(std::move(rows));
    return true;
}

template <class Rows> void Query::holdResult(Rows rows) {
    TableDef def;
    def.name = m_name;
    def.fields = m_fields;
    setSource(m_resultDb, QString(), def);
    holdRows(std::move(rows));
}

void Query::keepInEngine() {
    // The rows held go to a table of the connection under the same ids, so the result stays as it was read
    // and the cursor stays where it stands.
    Database& db = *m_resultDb;
    const bool server = db.engine() == Engine::PostgreSQL;
    const TableDef shown = def();
    dropResult();
    m_resultTable = QStringLiteral("__q%1").arg(++g_results);
    QStringList cols, names;
    for (int i = 0; i < shown.fields.size(); ++i) {
        const FieldDef& f = shown.fields[i];
        names << quoteIdent(f.name);
        // On SQLite each column keeps the affinity of the column it came from, as a table made from the
        // result would; on the server each takes its field's type.
        const QString type = server ? db.columnType(f.type) : m_affinities.value(i);
        cols << (type.isEmpty() ? quoteIdent(f.name) : quoteIdent(f.name) + QLatin1Char(' ') + type);
    }
    const QString rid = server ? QStringLiteral("\"__rid\"") : QStringLiteral("_rowid_");
    if (server) cols.prepend(QStringLiteral("\"__rid\" BIGINT GENERATED BY DEFAULT AS IDENTITY"));
    db.exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)")
                .arg(quoteIdent(m_resultTable), cols.join(QStringLiteral(", "))))
        .finish();
    // Rows go in a few dozen at a time.
    constexpr int kBatch = 50;
    const QString one = QLatin1Char('(') +
                        QStringList(shown.fields.size() + 1, QStringLiteral("?")).join(QStringLiteral(", ")) +
                        QLatin1Char(')');
    auto insert = [&](int count, const QVariantList& values) {
        db.run(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES %4")
                   .arg(quoteIdent(m_resultTable), rid, names.join(QStringLiteral(", ")),
                        QStringList(count, one).join(QStringLiteral(", "))),
               values);
    };
    QVariantList values;
    int count = 0;
    forEachHeld([&](qint64 id, const RowValues& row) {
        values << id;
        for (qsizetype i = 0; i < row.size(); ++i)
            values << row[i];
        if (++count == kBatch) {
            insert(count, values);
            values.clear();
            count = 0;
        }
    });
    if (count > 0) insert(count, values);
    setSource(m_resultDb, m_resultTable, shown);
}

QList<FieldDef> Query::serverResult(Database& db, const QVariantList& values) {
    // The server cannot prepare CREATE TABLE AS: the result's columns come from a probe that reads no row,
    // then the rows go in by INSERT ... SELECT, numbered in the result's order.
    QSqlQuery& probe = db.exec(QStringLiteral("SELECT * FROM (%1) AS \"__probe\" LIMIT 0")
                                   .arg(equalsWhereNotBlank(*m_translated, values)),
                               values);
    const QSqlRecord record = probe.record();
    probe.finish();
    QList<FieldDef> fields;
    QStringList cols, names{QStringLiteral("__rid")};
    for (int i = 0; i < record.count(); ++i) {
        // Repeated names are told apart as SQLite does ("X:1").
        QString name = record.fieldName(i);
        for (int n = 1; names.contains(name, Qt::CaseInsensitive); ++n)
            name = record.fieldName(i) + QStringLiteral(":%1").arg(n);
        names << name;
        FieldDef f{name, FieldType::Number, 0};
        if (const FieldDef* k = knownField(name)) {
            f.type = k->type;
            f.size = k->size;
        } else {
            switch (record.field(i).metaType().id()) {
            case QMetaType::QString:
                f.type = FieldType::Memo;
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Bool:
                f.type = FieldType::LongInt;
                break;
            case QMetaType::QByteArray:
                f.type = FieldType::Blob;
                break;
            default:
                break;
            }
        }
        cols << quoteIdent(name) + QLatin1Char(' ') + db.columnType(f.type);
        if (!isRowIdColumn(name)) fields << f;
    }
    cols.prepend(QStringLiteral("\"__rid\" BIGINT GENERATED BY DEFAULT AS IDENTITY"));
    db.exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)")
                .arg(quoteIdent(m_resultTable), cols.join(QStringLiteral(", "))))
        .finish();
    QStringList quoted;
    for (const QString& n : names.mid(1))
        quoted << quoteIdent(n);
    db.exec(QStringLiteral("INSERT INTO %1 (%2) %3")
                .arg(quoteIdent(m_resultTable), quoted.join(QStringLiteral(", ")),
                     equalsWhereNotBlank(*m_translated, values)),
            values)
        .finish();
    return fields;
}

void Query::sqliteResult(Database& db, const QVariantList& values, TableDef& def) {
    db.exec(QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(quoteIdent(m_resultTable), m_translated->sql),
            values)
        .finish();
    QSqlQuery& info =
        db.exec(QStringLiteral("SELECT name, type FROM pragma_table_info(?, 'temp')"), {m_resultTable});
    while (info.next()) {
        FieldDef f{info.value(0).toString(), FieldType::Number, 0};
        if (isRowIdColumn(f.name)) continue;
        const QString declared = info.value(1).toString().toUpper();
        if (const FieldDef* k = knownField(f.name)) {
            f.type = k->type;
            f.size = k->size;
        } else if (declared.startsWith(QLatin1String("TEXT"))) {
            f.type = FieldType::Memo;
        } else if (declared.startsWith(QLatin1String("INT"))) {
            f.type = FieldType::LongInt;
        } else if (declared.startsWith(QLatin1String("BLOB"))) {
            f.type = FieldType::Blob;
        }
        def.fields << f;
    }
    info.finish();
}

void Query::prepareOpen() {
    Prepare();
    auto db = Session::instance().share(DatabaseName());
    if (!m_sourcesKnown) {
        static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
        for (auto it = word.globalMatch(m_sql); it.hasNext();) {
            const TableDef* def = Session::instance().tableDef(it.next().captured());
            if (def && std::none_of(m_sources.begin(), m_sources.end(),
                                    [def](const TableDef& t) { return t.name == def->name; }))
                m_sources.push_back(*def);
        }
        m_sourcesKnown = true;
    }
    // Tables the text names are brought up to their declared schema first, as a table dataset would.
    for (const TableDef& def : m_sources)
        db->ensureTable(def);
    dropResult();
    m_resultDb = db;
    const QVariantList values = boundValues();
    // Read through the query's own statement, no table made: opening costs what the statement costs, and
    // changes no schema (which would make the connection prepare its other statements again).
    if (!narrowed() &&
        (db->engine() == Engine::PostgreSQL ? holdServer(*db, values) : holdSqlite(*db, values)))
        return;
    m_resultTable = QStringLiteral("__q%1").arg(++g_results);
    TableDef def;
    def.name = m_name;
    if (db->engine() == Engine::PostgreSQL)
        def.fields = serverResult(*db, values);
    else
        sqliteResult(*db, values, def);
    setSource(db, m_resultTable, def);
}

}  // namespace bde
