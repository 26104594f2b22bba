#include "Database.h"

#include "Errors.h"
#include "SqlText.h"
#include "Storage.h"
#include "VariantPeek.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace bde {

namespace {

std::atomic<int> g_connections{0};

// How long SQLite waits for another connection's lock before "Record locked by another user.".
constexpr int kBusyTimeoutMs = 15000;

// The key of the advisory lock that serialises schema changes on a server.
constexpr qint64 kSchemaLock = 0x76616c646f7261;
// The key of the server's write lock, taken by every outermost transaction as SQLite's BEGIN IMMEDIATE takes
// the file's: the routines that read a free number or a day's row and then write it (ProximoReg, the
// balance carry-forward) rely on no other workstation writing in between.
constexpr qint64 kWriteLock = 0x76616c646f7277;

// What the user can do something about (a full disk, a file that may not be written, a damaged one), in
// the user's words instead of the engine's English; any other text as the engine gave it.
QString falhaDoDisco(const QString& text, int sqliteCode, const QString& sqlState = {}) {
    switch (sqliteCode & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("o disco dos dados está cheio; libere espaço e repita a operação");
    case SQLITE_IOERR:
        return QStringLiteral("erro de leitura ou gravação no disco dos dados");
    case SQLITE_READONLY:
        return QStringLiteral("o banco de dados não permite gravação; verifique a permissão do arquivo e da "
                              "sua pasta");
    case SQLITE_CORRUPT:
        return QStringLiteral("o banco de dados está danificado");
    default:
        break;
    }
    if (sqlState == QLatin1String("53100"))
        return QStringLiteral("o disco do servidor está cheio; libere espaço e repita a operação");
    return text;
}

// Engine messages in the layer's words, whichever engine gave them.
[[noreturn]] void fail(const QSqlError& e) {
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    const QString code = e.nativeErrorCode();
    // SQLite gives its result code in digits, the server its five-character SQLSTATE.
    bool numero = false;
    const int sqlite = code.toInt(&numero);
    text = numero && code.size() < 5 ? falhaDoDisco(text, sqlite) : falhaDoDisco(text, 0, code);
    if (text.contains(QLatin1String("UNIQUE constraint failed")) || code == QLatin1String("23505"))
        text = QStringLiteral("Key violation.");
    // SQLite's busy timeout; the server's lock timeout, deadlock and serialisation failures.
    if (text.contains(QLatin1String("database is locked")) || code == QLatin1String("55P03") ||
        code == QLatin1String("40P01") || code == QLatin1String("40001"))
        text = QStringLiteral("Record locked by another user.");
    throw EDatabaseError(text);
}

// How many statements of each kind a database keeps for their next run. Beyond it the least recently used
// quarter goes at once, so that letting them go (on the server, a round trip) is rare.
constexpr int kRecentStatements = 200;

// The keys of the least recently used quarter of `recent` whose item `canGo` allows to go.
template <class Map, class CanGo> QStringList oldestOf(const Map& recent, CanGo canGo) {
    std::vector<std::pair<quint64, QString>> ages;
    for (auto it = recent.cbegin(); it != recent.cend(); ++it)
        if (canGo(it.value().item)) ages.emplace_back(it.value().used, it.key());
    const std::size_t n = std::min(ages.size(), std::size_t(kRecentStatements / 4));
    std::nth_element(ages.begin(), ages.begin() + n, ages.end());
    QStringList keys;
    for (std::size_t i = 0; i < n; ++i)
        keys << ages[i].second;
    return keys;
}

// Statements the server cannot prepare (transaction control, schema changes) run as plain text.
bool preparable(const QString& sql) {
    const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return head == QLatin1String("SELECT") || head == QLatin1String("INSERT") ||
           head == QLatin1String("UPDATE") || head == QLatin1String("DELETE") ||
           head == QLatin1String("WITH");
}

// The kind of value a column declared with this type gives back (SQLite's affinity rules; the server's
// types as named by its catalogue); 0 where values may be converted otherwise.
char storeKind(Engine engine, const QString& declared) {
    const QString t = declared.section(QStringLiteral(" COLLATE"), 0, 0).trimmed().toUpper();
    if (engine == Engine::PostgreSQL) {
        if (t == QLatin1String("BIGINT") || t == QLatin1String("INTEGER") || t == QLatin1String("SMALLINT"))
            return 'I';
        if (t == QLatin1String("DOUBLE PRECISION")) return 'R';
        if (t == QLatin1String("TEXT")) return 'T';
        if (t == QLatin1String("BYTEA")) return 'B';
        return 0;
    }
    if (t.contains(QLatin1String("INT"))) return 'I';
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return 'T';
    if (t.contains(QLatin1String("BLOB")) || t.isEmpty()) return 'B';
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return 'R';
    return 0;
}

} // namespace

QString ServerAddress::key() const {
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

Database::Database(const QString& filePath) : m_path(filePath) {
    m_connection = QStringLiteral("bde-%1").arg(++g_connections);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) fail(db.lastError());
    // The same connection, busy timeout and transactions as QtSql's; the reads go to it directly.
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_sqlite = *static_cast<sqlite3* const*>(handle.constData());
    configure();
}

Database::Database(const ServerAddress& server) : m_server(server), m_engine(Engine::PostgreSQL) {
    m_connection = QStringLiteral("bde-%1").arg(++g_connections);
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
    if (!db.isValid())
        throw EDatabaseError(QStringLiteral("O driver do PostgreSQL (QPSQL) não está instalado."));
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(server.database);
    db.setUserName(server.user);
    // No password here: libpq takes it from ~/.pgpass or PGPASSWORD.
    db.setConnectOptions(QStringLiteral("connect_timeout=15;application_name=valdora"));
    if (!db.open()) {
        const QSqlError e = db.lastError();
        QSqlDatabase::removeDatabase(m_connection);
        throw EDatabaseError(
            QStringLiteral("Não foi possível conectar ao banco %1: %2")
                .arg(server.key(), e.databaseText().isEmpty() ? e.text() : e.databaseText()));
    }
    // The same connection as QtSql's, for the reads that go to libpq directly.
    const QVariant handle = db.driver()->handle();
    // The driver's handle names its type after libpq's typedef or after the struct, by Qt version.
    if (handle.isValid() &&
        (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
        m_pg = *static_cast<pg_conn* const*>(handle.constData());
    try {
        configureServer();
    } catch (...) {
        // The destructor does not run for an object never made: close what was opened.
        m_statements.clear();
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
        throw;
    }
}

Database::~Database() {
    m_statements.clear();
    // A cursor still holding one of these holds the database too, so none outlives the connection.
    m_native.clear();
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
    // A file not yet in WAL mode (the maps installed with the system) opened by two workstations at once:
    // the switch needs the write lock while holding a read lock, which SQLite refuses at once instead of
    // waiting, as both could be waiting on each other. The other's switch ends in a moment: asked again
    // within the busy timeout, the file is found in WAL mode already.
    if (m_sqlite) {
        QElapsedTimer waited;
        waited.start();
        while ((sqlite3_exec(m_sqlite, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) & 0xff) ==
                   SQLITE_BUSY &&
               waited.elapsed() < kBusyTimeoutMs)
            QThread::msleep(5);
    }
    exec(QStringLiteral("PRAGMA journal_mode=WAL")).finish();
    exec(QStringLiteral("PRAGMA synchronous=FULL")).finish();
    exec(QStringLiteral(
             "CREATE TABLE IF NOT EXISTS \"__sequences\" (\"name\" TEXT PRIMARY KEY, \"value\" INTEGER)"))
        .finish();
}

void Database::configureServer() {
    // Every character a name can hold, and the range end above them all, needs a Unicode database.
    QSqlQuery& encoding = exec(QStringLiteral("SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE "
                                              "datname = current_database()"));
    const QString name = encoding.next() ? encoding.value(0).toString() : QString();
    encoding.finish();
    if (name != QLatin1String("UTF8"))
        throw EDatabaseError(QStringLiteral("O banco %1 do servidor usa a codificação %2; crie-o com UTF8.")
                                 .arg(QSqlDatabase::database(m_connection, false).databaseName(), name));
    // The same wait as SQLite's busy timeout before "Record locked by another user."; commits are durable.
    exec(QStringLiteral("SET lock_timeout = '15s'")).finish();
    exec(QStringLiteral("SET synchronous_commit = on")).finish();
    exec(QStringLiteral("SET client_min_messages = warning")).finish();
    Transaction t(*this);
    lockSchema();
    // NOCASE as SQLite has it: ASCII letters fold, the rest compares by code point.
    exec(
        QStringLiteral("CREATE OR REPLACE FUNCTION __nocase(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
                       "PARALLEL SAFE AS $$ SELECT translate($1 COLLATE \"C\", 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', "
                       "'abcdefghijklmnopqrstuvwxyz') $$"))
        .finish();
    // LIKE on a number reads it as SQLite writes it: an integer as it is, a REAL with 15 significant digits
    // and a whole one ending in ".0".
    exec(QStringLiteral(
             "CREATE OR REPLACE FUNCTION __nocase(bigint) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
             "PARALLEL SAFE AS $$ SELECT $1::text $$"))
        .finish();
    exec(QStringLiteral(
             "CREATE OR REPLACE FUNCTION __nocase(double precision) RETURNS text LANGUAGE sql IMMUTABLE "
             "STRICT "
             "PARALLEL SAFE AS $$ SELECT CASE WHEN $1 = trunc($1) AND abs($1) < 1e15 THEN "
             "trunc($1)::numeric::text || '.0' ELSE rtrim(rtrim(pg_catalog.round($1::numeric, greatest(0, 14 "
             "- "
             "floor(log(abs($1)))::int))::text, '0'), '.') END $$"))
        .finish();
    // ROUND(x) and ROUND(x, n) of the screens' SQL on a double, half away from zero as on SQLite.
    // The server's own round(double precision) rounds half to even and is found first, so the dialect
    // calls this one.
    exec(QStringLiteral(
             "CREATE OR REPLACE FUNCTION __round(double precision) RETURNS double precision LANGUAGE "
             "sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT pg_catalog.round($1::numeric)::double "
             "precision $$"))
        .finish();
    exec(QStringLiteral(
             "CREATE OR REPLACE FUNCTION __round(double precision, integer) RETURNS double precision "
             "LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS "
             "$$ SELECT pg_catalog.round($1::numeric, $2)::double precision $$"))
        .finish();
    exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"__sequences\" (\"name\" TEXT COLLATE \"C\" PRIMARY KEY, "
                       "\"value\" BIGINT)"))
        .finish();
    t.commit();
}

void Database::lockSchema() {
    if (m_engine == Engine::PostgreSQL)
        exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchemaLock)).finish();
}

QString Database::columnType(FieldType t) const {
    const QString sqlite = sqlColumnType(t);
    if (m_engine == Engine::SQLite) return sqlite;
    if (sqlite == QLatin1String("REAL")) return QStringLiteral("DOUBLE PRECISION");
    if (sqlite == QLatin1String("INTEGER")) return QStringLiteral("BIGINT");
    if (sqlite == QLatin1String("BLOB")) return QStringLiteral("BYTEA");
    // Binary order: code point by code point, as SQLite compares UTF-8 text.
    return QStringLiteral("TEXT COLLATE \"C\"");
}

namespace {

// A query another caller may still be reading stays; a write's result is read at once or never.
bool queryCanGo(const std::shared_ptr<QSqlQuery>& q) {
    return !q->isActive() || !q->isSelect();
}

} // namespace

QSqlQuery& Database::reusable(const QString& sql, bool prepare) {
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) {
        it->used = ++m_uses;
        return *it->item;
    }
    if (m_statements.size() >= kRecentStatements)
        for (const QString& key : oldestOf(m_statements, queryCanGo))
            m_statements.remove(key);
    auto q = std::make_shared<QSqlQuery>(QSqlDatabase::database(m_connection, false));
    q->setForwardOnly(true);
    if (prepare && !q->prepare(m_engine == Engine::PostgreSQL ? postgresSql(sql) : sql)) fail(q->lastError());
    return *m_statements.insert(sql, {std::move(q), ++m_uses})->item;
}

QSqlQuery& Database::prepared(const QString& sql) {
    return reusable(sql, true);
}

QSqlQuery& Database::exec(const QString& sql, const QVariantList& values) {
    ++m_statementsRun;
    if (m_engine == Engine::PostgreSQL && values.isEmpty() && !preparable(sql)) {
        // One reusable query object per text, run without PREPARE.
        QSqlQuery& q = reusable(sql, false);
        m_lastQuery = m_statements.value(sql).item;
        if (!q.exec(postgresSql(sql))) {
            QSqlError e = q.lastError();
            q.finish();
            fail(e);
        }
        return q;
    }
    QSqlQuery& q = prepared(sql);
    m_lastQuery = m_statements.value(sql).item;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    accountWrites();
    if (!q.exec()) {
        QSqlError e = q.lastError();
        q.finish();
        fail(e);
    }
    noteStatementWrite(sql);
    return q;
}

void Database::run(const QString& sql, const QVariantList& values) {
    if (!m_sqlite) {
        exec(sql, values).finish();
        return;
    }
    accountWrites();
    runRows(native(sql).get(), values, [](sqlite3_stmt*) {});
    noteStatementWrite(sql);
}

void Database::noteStatementWrite(const QString& sql) {
    if (!m_sqlite || sqlite3_total_changes64(m_sqlite) == m_changesSeen) return;
    // A plain write names the one table it changes; any other form counts against every table. The texts
    // repeat (a screen runs its statements again and again): each is read once.
    auto known = m_writtenTables.constFind(sql);
    if (known == m_writtenTables.constEnd()) {
        static const QRegularExpression plain(
            QStringLiteral(
                R"re(^\s*(?:UPDATE|INSERT\s+INTO|DELETE\s+FROM)\s+(?:"([^"]+)"|([A-Za-z_][A-Za-z0-9_$]*))(?:\s|\(|$))re"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = plain.match(sql);
        if (m_writtenTables.size() >= kRecentStatements) m_writtenTables.clear();
        known = m_writtenTables.insert(
            sql, m.hasMatch() ? (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toLower() : QString());
    }
    if (known->isEmpty()) return;
    m_changesSeen = sqlite3_total_changes64(m_sqlite);
    ++m_tableWrites[*known];
}

Database::NativeStatement Database::native(const QString& sql) {
    if (auto it = m_native.find(sql); it != m_native.end()) {
        it->used = ++m_uses;
        return it->item;
    }
    if (!m_sqlite) throw EDatabaseError(QStringLiteral("Not an SQLite database."));
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(m_sqlite, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st,
                           nullptr) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(m_sqlite));
        sqlite3_finalize(st);
        throw EDatabaseError(error);
    }
    if (m_native.size() >= kRecentStatements)
        for (const QString& key : oldestOf(m_native, [](const NativeStatement&) { return true; }))
            m_native.remove(key);
    NativeStatement shared(st, sqlite3_finalize);
    m_native.insert(sql, {shared, ++m_uses});
    return shared;
}

namespace {

// How a bound value goes to either engine's own library.
enum class BoundAs { Integer, Unsigned, Real, Blob, Text };

Q_ALWAYS_INLINE BoundAs boundAs(const QVariant& v) {
    switch (valueType(v)) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return BoundAs::Integer;
    case QMetaType::ULongLong:
        return BoundAs::Unsigned;
    case QMetaType::Double:
    case QMetaType::Float:
        return BoundAs::Real;
    case QMetaType::QByteArray:
        return BoundAs::Blob;
    default:
        return BoundAs::Text;
    }
}

// The bytes of the texts and blobs bound for one run of a statement, kept until its step is done, so that
// SQLite reads them where they lie instead of copying each.
struct BoundBytes {
    char arena[2048];
    qsizetype used = 0;
    std::vector<QByteArray> held;
};

// Binds `v`; with `keep`, its bytes stay where they are (or in `keep`) until the statement's bindings are
// cleared, otherwise SQLite copies them.
void bindNative(sqlite3_stmt* st, int i, const QVariant& v, BoundBytes* keep = nullptr) {
    if (blankValue(v)) {
        sqlite3_bind_null(st, i);
        return;
    }
    const auto kept = keep ? SQLITE_STATIC : SQLITE_TRANSIENT;
    switch (boundAs(v)) {
    case BoundAs::Integer:
        sqlite3_bind_int64(st, i, v.toLongLong());
        break;
    case BoundAs::Unsigned:
        sqlite3_bind_int64(st, i, qint64(v.toULongLong()));
        break;
    case BoundAs::Real:
        sqlite3_bind_double(st, i, valueType(v) == QMetaType::Double ? heldAs<double>(v) : v.toDouble());
        break;
    case BoundAs::Blob: {
        if (keep && valueType(v) == QMetaType::QByteArray) {
            // The caller's value outlives the step.
            const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
            sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_STATIC);
            break;
        }
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case BoundAs::Text: {
        // Most texts written are short and plain ASCII: their bytes are made in place, not on the heap.
        if (valueType(v) == QMetaType::QString) {
            const QString& s = heldAs<QString>(v);
            char local[128];
            char* bytes = keep ? keep->arena + keep->used : local;
            const qsizetype room = keep ? qsizetype(sizeof keep->arena) - keep->used : qsizetype(sizeof local);
            qsizetype n = 0;
            if (s.size() <= room)
                for (const QChar c : s) {
                    if (c.unicode() >= 0x80) break;
                    bytes[n++] = char(c.unicode());
                }
            if (n == s.size()) {
                sqlite3_bind_text(st, i, bytes, int(n), kept);
                if (keep) keep->used += n;
                break;
            }
        }
        QByteArray text = v.toString().toUtf8();
        sqlite3_bind_text(st, i, text.constData(), int(text.size()), kept);
        if (keep) keep->held.push_back(std::move(text)); // its bytes stay where they are
        break;
    }
    }
}

} // namespace

void Database::runRows(sqlite3_stmt* st, const QVariantList& values,
                       const std::function<void(sqlite3_stmt*)>& row) {
    stepRows(st, values, [&row](sqlite3_stmt* q) {
        row(q);
        return true;
    });
}

bool Database::stepRows(sqlite3_stmt* st, const QVariantList& values,
                        const std::function<bool(sqlite3_stmt*)>& row) {
    ++m_statementsRun;
    BoundBytes keep;
    for (int i = 0; i < values.size(); ++i)
        bindNative(st, i + 1, values[i], &keep);
    // The statement lets go of the bytes it was given before they go.
    const auto done = [st] {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    };
    int rc;
    try {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (!row(st)) {
                done();
                return false;
            }
    } catch (...) {
        done();
        throw;
    }
    done();
    if (rc != SQLITE_DONE) failStep(st, rc);
    return true;
}

void Database::failStep(sqlite3_stmt* st, int rc) {
    sqlite3* db = sqlite3_db_handle(st);
    QString text = falhaDoDisco(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) text = QStringLiteral("Record locked by another user.");
    if (text.contains(QLatin1String("UNIQUE constraint failed"))) text = QStringLiteral("Key violation.");
    throw EDatabaseError(text);
}

struct Database::Readers {
    struct Reader {
        sqlite3* db = nullptr;
        QHash<QString, sqlite3_stmt*> statements;
        ~Reader() {
            for (sqlite3_stmt* st : std::as_const(statements))
                sqlite3_finalize(st);
            sqlite3_close_v2(db);
        }
    };
    static constexpr std::size_t kIdle = 4; // connections kept idle, of each engine
    bool wal = false;
    std::vector<std::unique_ptr<Reader>> idle;
    std::vector<pg_conn*> serverIdle;
    ~Readers() {
        for (pg_conn* c : serverIdle)
            PQfinish(c);
    }
};

Database::NativeStatement Database::snapshotStatement(const QString& sql, const QVariantList& values) {
    if (!m_sqlite || m_depth > 0) return nullptr;
    if (!m_readers) {
        // A reader in any other journal mode would hold off every writer until it ends.
        m_readers = std::make_shared<Readers>();
        runRows(native(QStringLiteral("PRAGMA journal_mode")).get(), {}, [this](sqlite3_stmt* q) {
            m_readers->wal =
                nativeValue(q, 0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        });
    }
    if (!m_readers->wal) return nullptr;
    // Few statements are kept on each reader: those of the large results open at once.
    constexpr int kReaderStatements = 16;
    std::unique_ptr<Readers::Reader> r;
    if (!m_readers->idle.empty()) {
        r = std::move(m_readers->idle.back());
        m_readers->idle.pop_back();
    } else {
        r = std::make_unique<Readers::Reader>();
        // A reader serves one cursor of this thread at a time: no lock taken on each of its calls.
        if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &r->db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            return nullptr;
        sqlite3_busy_timeout(r->db, 15000);
    }
    sqlite3_stmt* st = r->statements.value(sql);
    if (!st) {
        if (r->statements.size() >= kReaderStatements) {
            for (sqlite3_stmt* old : std::as_const(r->statements))
                sqlite3_finalize(old);
            r->statements.clear();
        }
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(r->db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st,
                               nullptr) != SQLITE_OK) {
            const QString error = QString::fromUtf8(sqlite3_errmsg(r->db));
            sqlite3_finalize(st);
            throw EDatabaseError(error);
        }
        r->statements.insert(sql, st);
    }
    if (sqlite3_exec(r->db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return nullptr;
    ++m_statementsRun;
    for (int i = 0; i < values.size(); ++i)
        bindNative(st, i + 1, values[i]);
    std::weak_ptr<Readers> pool = m_readers;
    return NativeStatement(st, [reader = r.release(), pool](sqlite3_stmt* done) {
        std::unique_ptr<Readers::Reader> back(reader);
        sqlite3_reset(done);
        sqlite3_clear_bindings(done);
        sqlite3_exec(back->db, "COMMIT", nullptr, nullptr, nullptr);
        if (auto readers = pool.lock(); readers && readers->idle.size() < Readers::kIdle)
            readers->idle.push_back(std::move(back));
    });
}

QVariant Database::nativeValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    }
}

void Database::noteFileVersion() {
    unsigned int v = 0;
    if (sqlite3_file_control(m_sqlite, "main", SQLITE_FCNTL_DATA_VERSION, &v) != SQLITE_OK) return;
    if (v != m_fileVersion) {
        m_fileVersion = v;
        ++m_generation;
    }
}

namespace {

// libpq numbers its parameters: each `?` outside quotes becomes $1, $2...
QByteArray numberedParameters(const QString& sql) {
    return rewritePlaceholders(sql,
                               [](QString& out, int n) { out += QLatin1Char('$') + QString::number(n + 1); })
        .toUtf8();
}

// A value as the server reads it in text form; blobs go in binary form.
QByteArray serverText(const QVariant& v, int* format) {
    *format = 0;
    switch (boundAs(v)) {
    case BoundAs::Integer:
        return QByteArray::number(v.toLongLong());
    case BoundAs::Unsigned:
        return QByteArray::number(v.toULongLong());
    case BoundAs::Real: {
        // The shortest text that reads back as the same double ("2" for a whole one, as an integer
        // parameter takes it).
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, v.toDouble()).ptr;
        return QByteArray(buf, int(end - buf));
    }
    case BoundAs::Blob:
        *format = 1;
        return v.toByteArray();
    case BoundAs::Text:
        break;
    }
    return v.toString().toUtf8();
}

// An error of a libpq result in the layer's words, as `fail` gives QtSql's.
[[noreturn]] void failServer(const PGresult* r, pg_conn* conn) {
    const char* code = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QSqlError e(QString(), QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed(),
                QSqlError::StatementError, QString::fromLatin1(code ? code : ""));
    fail(e);
}

// A libpq result freed when it goes out of scope.
struct ServerResult {
    PGresult* r = nullptr;
    ~ServerResult() { PQclear(r); }
    void take(PGresult* next) {
        PQclear(r);
        r = next;
    }
};

} // namespace

bool Database::serverRows(const QString& sql, const QVariantList& values,
                          const std::function<void(const pg_result*, int row)>& row) {
    const std::shared_ptr<const ServerAnswer> answer = serverAnswer(sql, values);
    if (!answer) return false;
    for (int i = 0; i < answer->rows(); ++i)
        row(answer->result(), i);
    return true;
}

std::shared_ptr<const ServerAnswer> Database::serverAnswer(const QString& sql, const QVariantList& values) {
    if (!m_pg || PQpipelineStatus(m_pg) != PQ_PIPELINE_OFF) return nullptr;
    if (PQtransactionStatus(m_pg) == PQTRANS_ACTIVE) {
        // QtSql leaves the end of its answer on the connection after its query finished, and discards it
        // before its next query; so do we. A read of QtSql's not yet finished holds the connection: QtSql
        // knows how to go on from there.
        const std::shared_ptr<QSqlQuery> last = m_lastQuery.lock();
        if (last && last->isActive()) return nullptr;
        while (PGresult* left = PQgetResult(m_pg))
            PQclear(left);
        if (PQtransactionStatus(m_pg) == PQTRANS_ACTIVE) return nullptr;
    }
    ++m_statementsRun;
    std::vector<QByteArray> texts(values.size());
    std::vector<const char*> pointers(values.size());
    std::vector<int> lengths(values.size()), formats(values.size());
    for (int i = 0; i < values.size(); ++i) {
        if (values[i].isNull()) continue;
        texts[i] = serverText(values[i], &formats[i]);
        pointers[i] = texts[i].constData();
        lengths[i] = int(texts[i].size());
    }
    const int n = int(values.size());
    ServerResult answer;
    auto known = m_serverPrepared.find(sql);
    if (known != m_serverPrepared.end()) {
        known->used = ++m_uses;
        answer.take(PQexecPrepared(m_pg, known->item.constData(), n, pointers.data(), lengths.data(),
                                   formats.data(), 0));
    } else {
        if (m_serverPrepared.size() >= kRecentStatements) {
            // Let the oldest go in one round trip.
            QByteArray deallocate;
            for (const QString& key : oldestOf(m_serverPrepared, [](const QByteArray&) { return true; })) {
                deallocate += "DEALLOCATE " + m_serverPrepared.value(key).item + ";";
                m_serverPrepared.remove(key);
            }
            ServerResult gone;
            gone.take(PQexec(m_pg, deallocate.constData()));
        }
        // Prepared and run in one round trip: both sent at once in the protocol's pipeline.
        const QByteArray name = "vq" + QByteArray::number(++m_serverNames);
        const QByteArray text = numberedParameters(postgresSql(sql));
        if (PQenterPipelineMode(m_pg) != 1) failServer(nullptr, m_pg);
        const bool sent = PQsendPrepare(m_pg, name.constData(), text.constData(), 0, nullptr) == 1 &&
                          PQsendQueryPrepared(m_pg, name.constData(), n, pointers.data(), lengths.data(),
                                              formats.data(), 0) == 1 &&
                          PQpipelineSync(m_pg) == 1;
        ServerResult prepared, error;
        int results = 0, gaps = 0;
        for (bool synced = !sent; !synced;) {
            PGresult* r = PQgetResult(m_pg);
            if (!r) {
                // Between the answers of two commands (three such gaps at most); nothing more comes once the
                // connection broke.
                if (PQstatus(m_pg) != CONNECTION_OK || ++gaps > 3) break;
                continue;
            }
            const ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                synced = true;
            } else if (status == PGRES_FATAL_ERROR && !error.r) {
                error.take(r);
            } else if (++results == 1) {
                prepared.take(r);
            } else {
                answer.take(r);
            }
        }
        PQexitPipelineMode(m_pg);
        // A statement prepared is kept even when its first run failed (a key violation).
        if (prepared.r && PQresultStatus(prepared.r) == PGRES_COMMAND_OK)
            m_serverPrepared.insert(sql, {name, ++m_uses});
        if (!sent || error.r || !answer.r) failServer(error.r, m_pg);
    }
    const ExecStatusType status = PQresultStatus(answer.r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) failServer(answer.r, m_pg);
    auto kept = std::make_shared<const ServerAnswer>(answer.r);
    answer.r = nullptr;
    return kept;
}

namespace {

class ServerSnapshot : public Database::ServerCursor {
public:
    ServerSnapshot(pg_conn* conn, std::function<void(pg_conn*, bool)> release, QByteArray sql,
                   const QVariantList& values)
        : m_conn(conn), m_release(std::move(release)), m_sql(std::move(sql)) {
        for (const QVariant& v : values) {
            int format = 0;
            m_texts.push_back(v.isNull() ? QByteArray() : serverText(v, &format));
            m_null.push_back(v.isNull());
            m_formats.push_back(format);
        }
        command("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        declare();
    }
    ~ServerSnapshot() override {
        ServerResult end;
        end.take(PQexec(m_conn, "ROLLBACK"));
        m_release(m_conn, PQresultStatus(end.r) == PGRES_COMMAND_OK);
    }
    std::shared_ptr<const ServerAnswer> fetch(int rows) override {
        ServerResult r;
        r.take(
            PQexec(m_conn,
                   QByteArray("FETCH FORWARD " + QByteArray::number(rows) + " FROM \"__snap\"").constData()));
        if (PQresultStatus(r.r) != PGRES_TUPLES_OK) failServer(r.r, m_conn);
        auto answer = std::make_shared<const ServerAnswer>(r.r);
        r.r = nullptr;
        return answer;
    }
    void restart() override {
        command("CLOSE \"__snap\"");
        declare();
    }

private:
    void command(const char* sql) {
        ServerResult r;
        r.take(PQexec(m_conn, sql));
        if (PQresultStatus(r.r) != PGRES_COMMAND_OK) failServer(r.r, m_conn);
    }
    void declare() {
        std::vector<const char*> pointers;
        std::vector<int> lengths;
        for (std::size_t i = 0; i < m_texts.size(); ++i) {
            pointers.push_back(m_null[i] ? nullptr : m_texts[i].constData());
            lengths.push_back(int(m_texts[i].size()));
        }
        ServerResult r;
        r.take(PQexecParams(m_conn, m_sql.constData(), int(m_texts.size()), nullptr, pointers.data(),
                            lengths.data(), m_formats.data(), 0));
        if (PQresultStatus(r.r) != PGRES_COMMAND_OK) failServer(r.r, m_conn);
    }
    pg_conn* m_conn;
    std::function<void(pg_conn*, bool)> m_release; // the connection, and whether it may serve again
    QByteArray m_sql;
    std::vector<QByteArray> m_texts;
    std::vector<bool> m_null;
    std::vector<int> m_formats;
};

} // namespace

std::unique_ptr<Database::ServerCursor> Database::serverSnapshot(const QString& sql,
                                                                 const QVariantList& values) {
    if (m_engine != Engine::PostgreSQL || m_depth > 0) return nullptr;
    if (!m_readers) m_readers = std::make_shared<Readers>();
    pg_conn* conn = nullptr;
    if (!m_readers->serverIdle.empty()) {
        conn = m_readers->serverIdle.back();
        m_readers->serverIdle.pop_back();
    } else {
        const QByteArray host = m_server.host.toUtf8(), port = QByteArray::number(m_server.port),
                         name = m_server.database.toUtf8(), user = m_server.user.toUtf8();
        const char* keys[] = {"host", "port", "dbname", "user", "connect_timeout", "application_name",
                              nullptr};
        const char* given[] = {host.constData(), port.constData(), name.constData(), user.constData(), "15",
                               "valdora",        nullptr};
        conn = PQconnectdbParams(keys, given, 0);
        if (PQstatus(conn) != CONNECTION_OK) {
            PQfinish(conn);
            return nullptr;
        }
        ServerResult quiet;
        quiet.take(PQexec(conn, "SET client_min_messages = warning"));
    }
    ++m_statementsRun;
    std::weak_ptr<Readers> pool = m_readers;
    auto release = [pool](pg_conn* c, bool reusable) {
        if (auto readers = pool.lock(); reusable && readers && readers->serverIdle.size() < Readers::kIdle)
            readers->serverIdle.push_back(c);
        else
            PQfinish(c);
    };
    const QByteArray text = "DECLARE \"__snap\" NO SCROLL CURSOR FOR " + numberedParameters(postgresSql(sql));
    try {
        return std::make_unique<ServerSnapshot>(conn, release, text, values);
    } catch (...) {
        PQfinish(conn); // its transaction ends with it
        throw;
    }
}

QVariant Database::serverValue(const pg_result* r, int row, int i) {
    // The types the layer gives its columns: BIGINT, DOUBLE PRECISION, TEXT and BYTEA.
    constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700,
                  kBytea = 17, kBool = 16;
    const Oid type = PQftype(r, i);
    if (PQgetisnull(r, row, i)) {
        switch (type) {
        case kInt8:
        case kInt2:
        case kInt4:
            return QVariant(QMetaType::fromType<qlonglong>());
        case kFloat8:
        case kFloat4:
        case kNumeric:
            return QVariant(QMetaType::fromType<double>());
        case kBytea:
            return QVariant(QMetaType::fromType<QByteArray>());
        default:
            return QVariant(QMetaType::fromType<QString>());
        }
    }
    const char* text = PQgetvalue(r, row, i);
    const int length = PQgetlength(r, row, i);
    switch (type) {
    case kInt8:
    case kInt2:
    case kInt4: {
        qlonglong v = 0;
        std::from_chars(text, text + length, v);
        return QVariant(v);
    }
    case kFloat8:
    case kFloat4:
    case kNumeric: {
        double v = 0;
        if (std::from_chars(text, text + length, v).ec != std::errc()) {
            if (qstrcmp(text, "NaN") == 0) return qQNaN();
            return qstrcmp(text, "-Infinity") == 0 ? -qInf() : qInf();
        }
        return QVariant(v);
    }
    case kBool:
        return QVariant(text[0] == 't');
    case kBytea: {
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return out;
    }
    default:
        return QString::fromUtf8(text, length);
    }
}

bool Database::tableExists(const QString& name) {
    return !physicalName(name).isEmpty();
}

void Database::dropTable(const QString& name) {
    const QString physical = physicalName(name);
    m_ensured.remove(name.toLower());
    m_physicalNames.remove(name.toLower());
    m_columnStores.remove(physical.toLower());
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
    ++m_otherWrites;
}

QString Database::physicalName(const QString& name) {
    const QString key = name.toLower();
    if (const auto known = m_physicalNames.constFind(key); known != m_physicalNames.constEnd()) return *known;
    QSqlQuery& q =
        m_engine == Engine::PostgreSQL
            ? exec(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() AND "
                                  "lower(tablename) = lower(?)"),
                   {name})
            : exec(QStringLiteral(
                       "SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                   {name});
    QString found = q.next() ? q.value(0).toString() : QString();
    q.finish();
    // Only a table found is remembered: a missing one may be created by another workstation meanwhile.
    if (!found.isEmpty()) m_physicalNames.insert(key, found);
    return found;
}

void Database::ensureTable(const TableDef& def) {
    const QString key = def.name.toLower();
    if (m_ensured.contains(key)) return;
    const bool server = m_engine == Engine::PostgreSQL;
    Transaction t(*this);
    lockSchema();
    const QString physical = physicalName(def.name);
    const QString table = quoteIdent(physical.isEmpty() ? def.name : physical);
    QHash<QString, ColumnStore> stores;
    if (physical.isEmpty()) {
        QStringList cols{server
                             ? QStringLiteral("\"__rid\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                             : QStringLiteral("\"__rid\" INTEGER PRIMARY KEY")};
        for (const FieldDef& f : def.fields) {
            cols << quoteIdent(f.name) + QLatin1Char(' ') + columnType(f.type);
            stores.insert(f.name.toLower(), {storeKind(m_engine, columnType(f.type)), false});
        }
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, cols.join(QStringLiteral(", ")))).finish();
    } else {
        QSqlQuery& info =
            server ? exec(QStringLiteral("SELECT column_name, data_type, column_default IS NOT NULL FROM "
                                         "information_schema.columns WHERE table_schema = current_schema() "
                                         "AND table_name = ?"),
                          {physical})
                   : exec(QStringLiteral("SELECT name, type, dflt_value IS NOT NULL FROM pragma_table_info(?)"),
                          {physical});
        while (info.next())
            stores.insert(info.value(0).toString().toLower(),
                          {storeKind(m_engine, info.value(1).toString()), info.value(2).toLongLong() != 0});
        info.finish();
        for (const FieldDef& f : def.fields) {
            if (stores.contains(f.name.toLower())) continue;
            exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                     .arg(table, quoteIdent(f.name), columnType(f.type)))
                .finish();
            stores.insert(f.name.toLower(), {storeKind(m_engine, columnType(f.type)), false});
        }
    }
    auto makeIndex = [&](const QString& suffix, const QStringList& fields, Collation c, bool unique) {
        QStringList cols;
        for (const QString& f : fields) {
            const FieldDef* fd = def.field(f);
            if (!fd) throw EDatabaseError(QStringLiteral("Field '%1' not found in %2.").arg(f, def.name));
            QString col = quoteIdent(fd->name);
            if (isTextType(fd->type) && c == Collation::NoCase)
                col = server ? QStringLiteral("__nocase(%1)").arg(col)
                             : col + QStringLiteral(" COLLATE NOCASE");
            // Blanks sort first on both engines; the server's indexes say so to serve the same order.
            cols << (server ? col + QStringLiteral(" NULLS FIRST") : col);
        }
        // SQLite's indexes end in the row id, the tie-breaker of every order; the server's are told.
        if (server && !unique) cols << QStringLiteral("\"__rid\"");
        const QString name = def.name + QLatin1Char('$') + suffix;
        if (server) {
            // CREATE INDEX locks the table even when the index is there; a workstation holding the write
            // lock would then wait on another's statement that waits on the write lock: a deadlock.
            QSqlQuery& have = exec(QStringLiteral("SELECT 1 FROM pg_class WHERE relname = ? AND "
                                                  "relnamespace = current_schema()::regnamespace"),
                                   {name});
            const bool exists = have.next();
            have.finish();
            if (exists) return;
        }
        exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                 .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdent(name), table,
                      cols.join(QStringLiteral(", "))))
            .finish();
    };
    if (!def.primaryKey.isEmpty() && !physical.isEmpty()) {
        // A key declared wider than the one the table was made with (an order within its load) replaces
        // the old unique index, which would refuse the rows the wider key allows.
        QStringList cols;
        for (const QString& f : def.primaryKey) {
            const FieldDef* fd = def.field(f);
            const QString col = quoteIdent(fd ? fd->name : f);
            cols << (server ? col + QStringLiteral(" NULLS FIRST") : col);
        }
        const QString indice = def.name + QStringLiteral("$PK");
        QSqlQuery& q =
            server ? exec(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = "
                                         "current_schema() AND indexname = ?"),
                          {indice})
                   : exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
                          {indice});
        const QString sql = q.next() ? q.value(0).toString() : QString();
        q.finish();
        if (!sql.isEmpty() &&
            !sql.contains(QLatin1Char('(') + cols.join(QStringLiteral(", ")) + QLatin1Char(')')))
            exec(QStringLiteral("DROP INDEX %1").arg(quoteIdent(indice))).finish();
    }
    if (!def.primaryKey.isEmpty()) makeIndex(QStringLiteral("PK"), def.primaryKey, Collation::Binary, true);
    for (const IndexDef& ix : def.indexes)
        makeIndex(ix.name, ix.fields, ix.collation, ix.unique);
    t.commit();
    m_ensured.insert(key);
    m_columnStores.insert((physical.isEmpty() ? def.name : physical).toLower(), std::move(stores));
}

Database::ColumnStore Database::columnStore(const QString& physical, const QString& column) const {
    const auto table = m_columnStores.constFind(lowerName(physical));
    if (table == m_columnStores.constEnd()) return {};
    return table->value(column.toLower());
}

const QVariant& Database::storedBlank(ColumnStore column) const {
    // Made once: a new row's unfilled fields take them one by one.
    static const QVariant text{QMetaType::fromType<QString>()}, integer{QMetaType::fromType<qlonglong>()},
        real{QMetaType::fromType<double>()}, bytes{QMetaType::fromType<QByteArray>()};
    // SQLite's reads give every blank as a blank text; the server's, a blank of the column's type.
    if (m_engine != Engine::PostgreSQL || column.kind == 'T') return text;
    if (column.kind == 'I') return integer;
    if (column.kind == 'R') return real;
    return bytes;
}

Database::Stored Database::storedForm(ColumnStore column, const QVariant& v, QVariant* other) const {
    if (column.kind == 0) return Stored::Unknown;
    if (blankValue(v)) {
        *other = storedBlank(column);
        return Stored::Other;
    }
    switch (boundAs(v)) {
    case BoundAs::Integer:
        if (column.kind != 'I') break;
        if (valueType(v) == QMetaType::LongLong) return Stored::AsWritten;
        *other = QVariant(qlonglong(v.toLongLong()));
        return Stored::Other;
    case BoundAs::Real: {
        // NaN is stored as a blank, and SQLite keeps a whole number as an integer on disk: -0 comes back 0.
        if (column.kind != 'R') break;
        const bool isDouble = valueType(v) == QMetaType::Double;
        const double d = isDouble ? heldAs<double>(v) : v.toDouble();
        if (!std::isfinite(d) || (d == 0 && std::signbit(d))) break;
        if (isDouble) return Stored::AsWritten;
        *other = QVariant(d);
        return Stored::Other;
    }
    case BoundAs::Text: {
        if (column.kind != 'T' || valueType(v) != QMetaType::QString) break;
        // An empty text and a lone half of a surrogate pair are the engine's to tell.
        const QString& s = heldAs<QString>(v);
        if (s.isEmpty()) break;
        for (QChar c : s)
            if (c.isSurrogate()) return Stored::Unknown;
        return Stored::AsWritten;
    }
    case BoundAs::Blob:
        if (column.kind == 'B' && !v.toByteArray().isEmpty()) return Stored::AsWritten;
        break;
    case BoundAs::Unsigned:
        break;
    }
    return Stored::Unknown;
}

Database::RowWrite Database::writeRow(sqlite3_stmt* st, const QVariant* const* values, qsizetype count) {
    ++m_statementsRun;
    BoundBytes keep;
    for (qsizetype i = 0; i < count; ++i)
        bindNative(st, int(i) + 1, *values[i], &keep);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) failStep(st, rc);
    return {sqlite3_changes64(m_sqlite), sqlite3_last_insert_rowid(m_sqlite)};
}

void Database::begin() {
    if (m_depth > 0) {
        run(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    } else if (m_engine == Engine::PostgreSQL) {
        exec(QStringLiteral("BEGIN")).finish();
        try {
            // Waits at most lock_timeout, then "Record locked by another user.", as SQLite's busy timeout.
            exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kWriteLock)).finish();
        } catch (...) {
            run(QStringLiteral("ROLLBACK"));
            throw;
        }
    } else {
        // The other connections' version known a moment ago, with no statement run since: the file's own
        // version, which moves at any change by anyone, tells whether it still holds once the lock is ours.
        const bool knownBefore = m_outsideVersionRun != 0 && m_outsideVersionRun == m_statementsRun;
        run(QStringLiteral("BEGIN IMMEDIATE"));
        // The write lock is ours until the commit: what the file holds now is all another connection can
        // have changed, so the transaction asks no data version for its reads. The other connections'
        // version is asked once here, where the lock makes it cheap, for the marks of the rows the
        // transaction reads and writes; unless the file has not changed since it was last asked.
        noteFileVersion();
        if (!knownBefore || !m_outsideFileVersion || fileVersionNow() != m_outsideFileVersion) {
            try {
                m_outsideVersion = askOutsideVersion();
            } catch (...) {
                run(QStringLiteral("ROLLBACK"));
                throw;
            }
        }
    }
    ++m_depth;
}

QString Database::writeLockCondition() const {
    if (m_engine == Engine::SQLite) return QString();
    // A condition of its own (an EXISTS would drop the call with its select list): an insert's one-time
    // filter, an update's filter on the row found, taken before the row is written; a row another
    // transaction changed meanwhile is read again after the wait, as READ COMMITTED does.
    return QStringLiteral("pg_advisory_xact_lock(%1)::text IS NOT NULL").arg(kWriteLock);
}

void Database::commit() {
    if (m_depth == 0) throw EDatabaseError(QStringLiteral("No transaction is active."));
    --m_depth;
    if (m_depth == 0) {
        run(QStringLiteral("COMMIT"));
        // Nobody else wrote while the lock was held: the version asked at the start is still theirs, and
        // the file's own version, our commit counted, is the one it goes with.
        if (m_sqlite) {
            m_outsideVersionRun = m_statementsRun;
            m_outsideFileVersion = fileVersionNow();
        }
    } else
        run(QStringLiteral("RELEASE sp%1").arg(m_depth));
}

void Database::rollback() {
    if (m_depth == 0) return;
    --m_depth;
    ++m_generation;
    ++m_otherWrites;
    if (m_depth == 0) {
        run(QStringLiteral("ROLLBACK"));
    } else {
        run(QStringLiteral("ROLLBACK TO sp%1").arg(m_depth));
        run(QStringLiteral("RELEASE sp%1").arg(m_depth));
    }
}

qint64 Database::takeNumber(const QString& table, const QString& field, const QStringList& keyFields,
                            const QVariantList& keyValues) {
    QStringList where;
    for (const QString& k : keyFields)
        where << quoteIdent(k) + QStringLiteral(" = ?");
    const QString cond = where.isEmpty() ? QStringLiteral("1 = 1") : where.join(QStringLiteral(" AND "));
    // SQLite's transaction holds the write lock already; the server locks the row until the commit.
    const QString lock = m_engine == Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
    // The table as the database holds it: the server matches quoted names in their case.
    const QString physical = physicalName(table);
    if (physical.isEmpty()) throw EDatabaseError(QStringLiteral("Table does not exist: %1.").arg(table));
    Transaction t(*this);
    QSqlQuery& q = exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1%4")
                            .arg(quoteIdent(field), quoteIdent(physical), cond, lock),
                        keyValues);
    if (!q.next()) {
        q.finish();
        throw EDatabaseError(QStringLiteral("Record not found."));
    }
    const qint64 number = q.value(0).toLongLong();
    q.finish();
    QVariantList values{number + 1};
    values += keyValues;
    exec(QStringLiteral("UPDATE %2 SET %1 = ? WHERE %3").arg(quoteIdent(field), quoteIdent(physical), cond),
         values)
        .finish();
    t.commit();
    ++m_generation;
    return number;
}

qint64 Database::nextSequence(const QString& name, qint64 first) {
    return nextSequence(name, [first] { return first; });
}

qint64 Database::nextSequence(const QString& name, const std::function<qint64()>& first) {
    const QString select = m_engine == Engine::PostgreSQL
                               ? QStringLiteral("SELECT value FROM \"__sequences\" WHERE name = ? FOR UPDATE")
                               : QStringLiteral("SELECT value FROM \"__sequences\" WHERE name = ?");
    Transaction t(*this);
    QSqlQuery* q = &exec(select, {name});
    if (!q->next()) {
        q->finish();
        // Two workstations may start a counter at once: the first insert wins, the other reads its row.
        exec(QStringLiteral("INSERT INTO \"__sequences\" (name, value) VALUES (?, ?) ON CONFLICT DO NOTHING"),
             {name, first()})
            .finish();
        q = &exec(select, {name});
        q->next();
    }
    const qint64 number = q->value(0).toLongLong();
    q->finish();
    exec(QStringLiteral("UPDATE \"__sequences\" SET value = ? WHERE name = ?"), {number + 1, name}).finish();
    t.commit();
    return number;
}

void Database::accountWrites() {
    if (!m_sqlite) return;
    // Rows this connection changed since the last count and no cursor named.
    const qint64 now = sqlite3_total_changes64(m_sqlite);
    if (now != m_changesSeen) {
        m_changesSeen = now;
        ++m_otherWrites;
    }
}

const QString& Database::lowerName(const QString& name) const {
    // A cursor names its table by the one text it keeps: looked for where it lies first, then by its text.
    for (const LowerName& known : m_lowerNames)
        if (known.name.constData() == name.constData() && known.name.size() == name.size() &&
            !known.lower.isNull())
            return known.lower;
    for (const LowerName& known : m_lowerNames)
        if (known.name.size() == name.size() && !known.lower.isNull() && known.name == name) return known.lower;
    LowerName& slot = m_lowerNames[m_nextLowerName++ % std::size(m_lowerNames)];
    slot.name = name;
    slot.lower = name.toLower();
    return slot.lower;
}

void Database::beginTableWrite() {
    accountWrites();
}

quint64 Database::endTableWrite(const QString& physical) {
    if (m_sqlite) m_changesSeen = sqlite3_total_changes64(m_sqlite);
    return ++m_tableWrites[lowerName(physical)];
}

qint64 Database::askOutsideVersion() {
    // Moves only when another connection committed.
    qint64 v = 0;
    runRows(native(QStringLiteral("PRAGMA data_version")).get(), {},
            [&](sqlite3_stmt* st) { v = sqlite3_column_int64(st, 0); });
    // The file's version as the pragma's read found it.
    m_outsideFileVersion = fileVersionNow();
    return v;
}

std::optional<unsigned int> Database::fileVersionNow() const {
    unsigned int v = 0;
    if (!m_sqlite || sqlite3_file_control(m_sqlite, "main", SQLITE_FCNTL_DATA_VERSION, &v) != SQLITE_OK)
        return std::nullopt;
    return v;
}

Database::TableWrites Database::tableWrites(const QString& physical) {
    if (std::optional<TableWrites> held = tableWritesHeld(physical)) return *held;
    accountWrites();
    TableWrites w;
    w.other = m_otherWrites;
    w.table = m_tableWrites.value(lowerName(physical));
    if (m_sqlite) {
        // Not noted as the generation: a cursor's next read would take the change as seen while rows it
        // read ahead are still the old ones.
        if (m_outsideVersionRun == 0 || m_outsideVersionRun != m_statementsRun) {
            m_outsideVersion = askOutsideVersion();
            m_outsideVersionRun = m_statementsRun;
        }
        w.outside = m_outsideVersion;
    }
    return w;
}

std::optional<Database::TableWrites> Database::tableWritesHeld(const QString& physical) {
    if (!m_sqlite || m_depth == 0) return std::nullopt;
    accountWrites();
    return tableWritesSettled(physical);
}

std::optional<Database::TableWrites> Database::tableWritesSettled(const QString& physical) const {
    if (!m_sqlite || m_depth == 0 || sqlite3_total_changes64(m_sqlite) != m_changesSeen) return std::nullopt;
    return TableWrites{m_otherWrites, m_tableWrites.value(lowerName(physical)), m_outsideVersion};
}

const QString Database::kVersionColumn = QStringLiteral("pg_snapshot_xmax(pg_current_snapshot())::text");

void Database::noteVersion(const QString& version) {
    if (version != m_dataVersion) {
        m_dataVersion = version;
        ++m_generation;
    }
}

quint64 Database::generation() {
    // SQLite's data_version moves when another connection commits. On the server the next transaction id
    // to be assigned moves whenever any transaction writes; our own writes move the counter directly.
    if (m_sqlite) {
        if (m_depth > 0) return m_generation;
        qint64 v = 0;
        runRows(native(QStringLiteral("PRAGMA data_version")).get(), {},
                [&](sqlite3_stmt* st) { v = sqlite3_column_int64(st, 0); });
        noteVersion(QString::number(v));
        return m_generation;
    }
    QString version;
    if (serverRows(QStringLiteral("SELECT ") + kVersionColumn, {},
                   [&](const pg_result* r, int row) { version = serverValue(r, row, 0).toString(); })) {
        noteVersion(version);
        return m_generation;
    }
    QSqlQuery& q = exec(QStringLiteral("SELECT ") + kVersionColumn);
    const QString v = q.next() ? q.value(0).toString() : QString();
    q.finish();
    noteVersion(v);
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

} // namespace bde
