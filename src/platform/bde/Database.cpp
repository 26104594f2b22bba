#include "Database.h"

#include "Errors.h"
#include "SqlText.h"
#include "Storage.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace bde {

namespace {

std::atomic<int> g_connections{0};

QString collationSql(Collation c) { return c == Collation::NoCase ? QStringLiteral(" COLLATE NOCASE") : QString(); }

[[noreturn]] void fail(const QSqlError& e) {
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (text.contains(QLatin1String("UNIQUE constraint failed"))) text = QStringLiteral("Key violation.");
    if (text.contains(QLatin1String("database is locked")))
        text = QStringLiteral("Record locked by another user.");
    throw EDatabaseError(text);
}

}  // namespace

Database::Database(const QString& filePath) : m_path(filePath) {
    m_connection = QStringLiteral("bde-%1").arg(++g_connections);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    if (!db.open()) fail(db.lastError());
    configure();
}

Database::~Database() {
    qDeleteAll(m_statements);
    m_statements.clear();
    {
        auto db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen()) {
            if (m_depth > 0) db.exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connection);
}

void Database::configure() {
    // WAL lets readers go on while one workstation writes; FULL makes every commit durable at once.
    exec(QStringLiteral("PRAGMA journal_mode=WAL")).finish();
    exec(QStringLiteral("PRAGMA synchronous=FULL")).finish();
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"__sequences\" (\"name\" TEXT PRIMARY KEY, \"value\" INTEGER)"))
        .finish();
}

QSqlQuery& Database::prepared(const QString& sql) {
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) return **it;
    auto* q = new QSqlQuery(QSqlDatabase::database(m_connection, false));
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        QSqlError e = q->lastError();
        delete q;
        fail(e);
    }
    m_statements.insert(sql, q);
    return *q;
}

QSqlQuery& Database::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery& q = prepared(sql);
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    if (!q.exec()) {
        QSqlError e = q.lastError();
        q.finish();
        fail(e);
    }
    return q;
}

bool Database::tableExists(const QString& name) { return !physicalName(name).isEmpty(); }

void Database::dropTable(const QString& name) {
    const QString physical = physicalName(name);
    m_ensured.remove(name.toLower());
    if (physical.isEmpty()) return;
    Transaction t(*this);
    exec(QStringLiteral("DROP TABLE %1").arg(quoteIdent(physical))).finish();
    // The prefix compared as text, not as a LIKE pattern: a '_' or '%' in the name must not reach the
    // counters of other tables.
    const QString prefix = QStringLiteral("autoinc:%1.").arg(physical.toLower());
    exec(QStringLiteral("DELETE FROM \"__sequences\" WHERE substr(name, 1, ?) = ?"), {prefix.size(), prefix})
        .finish();
    t.commit();
    ++m_generation;
}

QString Database::physicalName(const QString& name) {
    QSqlQuery& q = exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                        {name});
    QString found = q.next() ? q.value(0).toString() : QString();
    q.finish();
    return found;
}

void Database::ensureTable(const TableDef& def) {
    const QString key = def.name.toLower();
    if (m_ensured.contains(key)) return;
    Transaction t(*this);
    const QString physical = physicalName(def.name);
    const QString table = quoteIdent(physical.isEmpty() ? def.name : physical);
    if (physical.isEmpty()) {
        QStringList cols{QStringLiteral("\"__rid\" INTEGER PRIMARY KEY")};
        for (const FieldDef& f : def.fields) cols << quoteIdent(f.name) + QLatin1Char(' ') + sqlColumnType(f.type);
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, cols.join(QStringLiteral(", ")))).finish();
    } else {
        QSet<QString> have;
        QSqlQuery& info = exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {physical});
        while (info.next()) have.insert(info.value(0).toString().toLower());
        info.finish();
        for (const FieldDef& f : def.fields) {
            if (have.contains(f.name.toLower())) continue;
            exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, quoteIdent(f.name), sqlColumnType(f.type)))
                .finish();
        }
    }
    auto makeIndex = [&](const QString& suffix, const QStringList& fields, Collation c, bool unique) {
        QStringList cols;
        for (const QString& f : fields) {
            const FieldDef* fd = def.field(f);
            if (!fd) throw EDatabaseError(QStringLiteral("Field '%1' not found in %2.").arg(f, def.name));
            cols << quoteIdent(fd->name) + (isTextType(fd->type) ? collationSql(c) : QString());
        }
        exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                 .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdent(def.name + QLatin1Char('$') + suffix),
                      table, cols.join(QStringLiteral(", "))))
            .finish();
    };
    if (!def.primaryKey.isEmpty()) makeIndex(QStringLiteral("PK"), def.primaryKey, Collation::Binary, true);
    for (const IndexDef& ix : def.indexes) makeIndex(ix.name, ix.fields, ix.collation, ix.unique);
    t.commit();
    m_ensured.insert(key);
}

void Database::begin() {
    if (m_depth == 0)
        exec(QStringLiteral("BEGIN IMMEDIATE")).finish();
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(m_depth)).finish();
    ++m_depth;
}

void Database::commit() {
    if (m_depth == 0) throw EDatabaseError(QStringLiteral("No transaction is active."));
    --m_depth;
    if (m_depth == 0)
        exec(QStringLiteral("COMMIT")).finish();
    else
        exec(QStringLiteral("RELEASE sp%1").arg(m_depth)).finish();
}

void Database::rollback() {
    if (m_depth == 0) return;
    --m_depth;
    ++m_generation;
    if (m_depth == 0) {
        exec(QStringLiteral("ROLLBACK")).finish();
    } else {
        exec(QStringLiteral("ROLLBACK TO sp%1").arg(m_depth)).finish();
        exec(QStringLiteral("RELEASE sp%1").arg(m_depth)).finish();
    }
}

qint64 Database::takeNumber(const QString& table, const QString& field, const QStringList& keyFields,
                            const QVariantList& keyValues) {
    QStringList where;
    for (const QString& k : keyFields) where << quoteIdent(k) + QStringLiteral(" = ?");
    const QString cond = where.isEmpty() ? QStringLiteral("1") : where.join(QStringLiteral(" AND "));
    Transaction t(*this);
    QSqlQuery& q = exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1").arg(quoteIdent(field), quoteIdent(table), cond),
                        keyValues);
    if (!q.next()) {
        q.finish();
        throw EDatabaseError(QStringLiteral("Record not found."));
    }
    const qint64 number = q.value(0).toLongLong();
    q.finish();
    QVariantList values{number + 1};
    values += keyValues;
    exec(QStringLiteral("UPDATE %2 SET %1 = ? WHERE %3").arg(quoteIdent(field), quoteIdent(table), cond), values).finish();
    t.commit();
    ++m_generation;
    return number;
}

qint64 Database::nextSequence(const QString& name, qint64 first) {
    return nextSequence(name, [first] { return first; });
}

qint64 Database::nextSequence(const QString& name, const std::function<qint64()>& first) {
    Transaction t(*this);
    QSqlQuery& q = exec(QStringLiteral("SELECT value FROM \"__sequences\" WHERE name = ?"), {name});
    const bool have = q.next();
    const qint64 number = have ? q.value(0).toLongLong() : first();
    q.finish();
    if (!have)
        exec(QStringLiteral("INSERT INTO \"__sequences\" (name, value) VALUES (?, ?)"), {name, number}).finish();
    exec(QStringLiteral("UPDATE \"__sequences\" SET value = ? WHERE name = ?"), {number + 1, name}).finish();
    t.commit();
    return number;
}

quint64 Database::generation() {
    // data_version moves when another connection commits; our own writes move the counter directly.
    QSqlQuery& q = exec(QStringLiteral("PRAGMA data_version"));
    const qint64 v = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    if (v != m_dataVersion) {
        m_dataVersion = v;
        ++m_generation;
    }
    return m_generation;
}

Transaction::~Transaction() {
    if (!m_done) {
        try {
            m_db.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    m_db.commit();
    m_done = true;
}

}  // namespace bde
