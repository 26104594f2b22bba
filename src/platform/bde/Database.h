#pragma once
// One database of the layer: an SQLite file holding the tables of one folder (the data folder named by
// the aliases, or a workstation's local folder), or a PostgreSQL database holding the shared tables of
// workstations on separate machines. Owns the connection, brings tables up to their declared schema, runs
// transactions and hands out numbers atomically, with the same guarantees on both engines.
#include "Dialect.h"
#include "RowView.h"
#include "Schema.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace bde {

// Where a server database is. The password is never kept here: the client library reads it from the
// user's ~/.pgpass or the environment (PGPASSWORD, PGPASSFILE).
struct ServerAddress {
    QString host; // a host name, or the folder of a local socket
    int port = 5432;
    QString database;
    QString user;
    QString key() const; // one database per address in a session
};

class Database {
public:
    explicit Database(const QString& filePath);
    explicit Database(const ServerAddress& server);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The SQLite file; empty for a server database.
    const QString& filePath() const { return m_path; }
    QString connectionName() const { return m_connection; }
    Engine engine() const { return m_engine; }
    // The column type of a field on this engine.
    QString columnType(FieldType t) const;

    // Creates the table or adds what it lacks (fields, indexes); drops nothing. Once per process per table.
    void ensureTable(const TableDef& def);
    bool tableExists(const QString& name);
    // Deletes a table and its rows, for the work tables the program makes anew.
    void dropTable(const QString& name);
    // The physical name of the table (as declared), or empty when the database has no such table.
    QString physicalName(const QString& name);

    // A prepared statement for this SQL, reused across calls. Throws EDatabaseError on a bad statement.
    QSqlQuery& prepared(const QString& sql);
    // Runs a statement with its values bound in order; throws EDatabaseError with the engine's message.
    QSqlQuery& exec(const QString& sql, const QVariantList& values = {});
    // The same for a statement whose rows nobody reads (a write run again and again): on SQLite on the
    // engine's own statement, prepared once, its writes counted as exec counts them.
    void run(const QString& sql, const QVariantList& values = {});

    // SQLite only: a statement of the engine's own library, prepared once; finalized when the last of its
    // holders (the database's list of recent statements, the cursors that use it) lets it go. runRows binds
    // the values in order, steps through every row (calling `row` on each) and resets it, so no read stays
    // open. Text comes back as the UTF-8 the file holds, read once into QString.
    using NativeStatement = std::shared_ptr<sqlite3_stmt>;
    NativeStatement native(const QString& sql);
    void runRows(sqlite3_stmt* statement, const QVariantList& values,
                 const std::function<void(sqlite3_stmt*)>& row);
    // The same, stopping (and resetting) as soon as `row` answers false; tells whether every row was read.
    bool stepRows(sqlite3_stmt* statement, const QVariantList& values,
                  const std::function<bool(sqlite3_stmt*)>& row);
    // Column `i` of the row a native statement stands on, in the forms QtSql gives.
    static QVariant nativeValue(sqlite3_stmt* statement, int i);
    // The statement, its values bound, on a connection of its own to the same file, inside a read transaction
    // that keeps the file as it stood at the first step until the statement is let go: this connection's
    // writes and other workstations' go on meanwhile (WAL) and are not seen. The connection then goes back
    // among a few kept idle, its statements still prepared. Null where no such read can be had: not SQLite,
    // the file not in WAL mode, or a transaction open here (whose writes the read would miss).
    NativeStatement snapshotStatement(const QString& sql, const QVariantList& values);
    // PostgreSQL only: the same read through a cursor on a connection of its own, in a read-only repeatable
    // read transaction begun now and kept until the cursor is let go; its rows come a batch at a time, and
    // restart() declares the cursor again on the same snapshot. Null when no connection can be had.
    class ServerCursor {
    public:
        virtual ~ServerCursor() = default;
        virtual std::shared_ptr<const ServerAnswer> fetch(int rows) = 0;
        virtual void restart() = 0;
    };
    std::unique_ptr<ServerCursor> serverSnapshot(const QString& sql, const QVariantList& values);
    // Throws the engine's message for a failed step of a native statement, in the layer's words.
    [[noreturn]] static void failStep(sqlite3_stmt* statement, int rc);
    // After a native read: notes whether the file changed since the last read (anyone's commit, ours too).
    void noteFileVersion();

    // PostgreSQL only: runs the statement through libpq on the connection QtSql opened, prepared on the
    // server at its first run (in the same round trip) and kept, with the values as text, and calls `row`
    // for each row of the answer. Returns false, having sent nothing, when the connection is still busy
    // with a read of QtSql's not yet finished; the caller then goes through `exec`.
    bool serverRows(const QString& sql, const QVariantList& values,
                    const std::function<void(const pg_result*, int row)>& row);
    // The same, the answer kept whole; null, having sent nothing, when the connection is busy.
    std::shared_ptr<const ServerAnswer> serverAnswer(const QString& sql, const QVariantList& values);
    // Column `i` of a row of serverRows's answer, in the forms the SQLite reads give.
    static QVariant serverValue(const pg_result* result, int row, int i);

    // How a column keeps what is written to it, so a write can tell the row it stored without reading it
    // back: the kind of value the column gives back, and whether a row inserted without it gets a value of
    // the engine's (a default). Known for the tables this database brought up to their declared schema;
    // for any other table or column, nothing is known (kind 0) and the engine must be asked.
    struct ColumnStore {
        char kind = 0; // 'I' integer, 'R' real, 'T' text, 'B' bytes; 0 not known
        bool hasDefault = true;
    };
    ColumnStore columnStore(const QString& physical, const QString& column) const;
    // How the engine gives a value back once a column of that kind stored `written`, in the forms the reads
    // give: as written, or otherwise (set in `*other`), or Unknown when only the engine can tell (a
    // conversion, a kind not known).
    enum class Stored { AsWritten, Other, Unknown };
    Stored storedForm(ColumnStore column, const QVariant& written, QVariant* other) const;
    // The blank the reads give for a column of that kind (known), as storedForm gives it.
    const QVariant& storedBlank(ColumnStore column) const;
    // SQLite only: runs a write of one row through a native statement, its values bound in order; gives
    // the rows it changed and the row id of the last row inserted.
    struct RowWrite {
        qint64 changes = 0;
        qint64 rowId = 0;
    };
    RowWrite writeRow(sqlite3_stmt* statement, const QVariant* const* values, qsizetype count);

    // Transactions nest: the outermost begins IMMEDIATE (takes the write lock at once), inner ones are
    // savepoints.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }
    // A condition that makes one statement outside a transaction take the write lock before it writes, as
    // every outermost transaction takes it (empty on SQLite, whose write takes the file's lock by itself).
    QString writeLockCondition() const;

    // Takes the number stored in `field` of the row matched by the key and stores it plus one, as one atomic
    // step across processes. Returns the number taken. The row must exist. A key field named "_rowid_" is the
    // row id (a dataset's CurrentRow().id), on either engine.
    qint64 takeNumber(const QString& table, const QString& field, const QStringList& keyFields,
                      const QVariantList& keyValues);
    // A named counter kept by the layer itself; the first number is `first`, numbers never repeat.
    qint64 nextSequence(const QString& name, qint64 first = 1);
    // The same, where the first number is only worked out when the counter does not exist yet.
    qint64 nextSequence(const QString& name, const std::function<qint64()>& first);

    // Grows on every write, rollback and outside change seen; cursors drop what they cached when it moves.
    quint64 generation();
    void touch() { ++m_generation; }
    // On the server the data version can come back with a fetch, as this extra first column.
    static const QString kVersionColumn;
    void noteVersion(const QString& version);
    quint64 knownGeneration() const { return m_generation; }

    // This connection's writes told apart by table (SQLite): a cursor's post names its table; every other
    // change of rows (the screens' SQL, a rollback, a table dropped) counts against every table. With the
    // data version of the other connections, a cursor can tell that only its own posts changed its rows.
    // (The tables have no triggers: a statement changes only the table it names.)
    struct TableWrites {
        quint64 other = 0;  // writes of this connection no cursor named
        quint64 table = 0;  // cursor writes to the table
        qint64 outside = 0; // the other connections' data version (asked now)
        bool operator==(const TableWrites&) const = default;
    };
    void beginTableWrite();
    // The table's count of cursor writes, this one included.
    quint64 endTableWrite(const QString& physical);
    // The other connections' version is asked with a statement, unless it is known without one: inside a
    // write transaction (asked at its start; nobody else writes while the lock is held), and after it, or
    // after the last time it was asked, while this connection has run no statement since. A change another
    // connection commits in that gap shows at the next look, as one landing just after the question would.
    TableWrites tableWrites(const QString& physical);
    // The same inside a write transaction on SQLite, asking nothing; nothing elsewhere.
    std::optional<TableWrites> tableWritesHeld(const QString& physical);
    // The same, with nothing counted: empty while this connection's last changes are not yet told apart.
    std::optional<TableWrites> tableWritesSettled(const QString& physical) const;
    // Statements sent to the engine so far (on the server, round trips), for the benchmarks.
    quint64 statementsRun() const { return m_statementsRun; }
    // Statements kept for their next run, of every kind (each kind has its cap).
    int statementsKept() const {
        return int(m_statements.size() + m_native.size() + m_serverPrepared.size());
    }

private:
    void configure();
    void configureServer();
    // Serialises schema changes of processes starting at once (the server has no database-wide write lock).
    void lockSchema();
    QString m_path;
    ServerAddress m_server;
    Engine m_engine = Engine::SQLite;
    QString m_connection;
    QSet<QString> m_ensured;
    QHash<QString, QString> m_physicalNames; // lower-case name -> the name the database holds
    // Lower-case table name -> lower-case column name -> how it stores, as ensureTable found or made it.
    QHash<QString, QHash<QString, ColumnStore>> m_columnStores;
    // The statements run lately, each kept for its next run; the least recently used go beyond a cap, so
    // texts made once (a query's result table, a post's changed fields) do not pile up.
    template <class T> struct Recent {
        T item;
        quint64 used = 0;
    };
    QHash<QString, Recent<std::shared_ptr<QSqlQuery>>> m_statements;
    sqlite3* m_sqlite = nullptr;
    QHash<QString, Recent<NativeStatement>> m_native;
    struct Readers;
    std::shared_ptr<Readers> m_readers; // the idle connections of the snapshot reads
    pg_conn* m_pg = nullptr;
    std::weak_ptr<QSqlQuery> m_lastQuery;                // the last query QtSql ran on the connection
    QHash<QString, Recent<QByteArray>> m_serverPrepared; // SQL -> the name it is prepared under
    quint64 m_serverNames = 0;
    quint64 m_uses = 0;
    QSqlQuery& reusable(const QString& sql, bool prepare);
    unsigned int m_fileVersion = 0;
    int m_depth = 0;
    quint64 m_generation = 1;
    void accountWrites();
    qint64 askOutsideVersion();
    void noteStatementWrite(const QString& sql);
    qint64 m_changesSeen = 0;
    quint64 m_otherWrites = 0;
    QHash<QString, quint64> m_tableWrites;
    // The lower-case form of the last table names asked: a cursor names its table on every read and post,
    // and lowering a text each time costs more than the rest of the count.
    const QString& lowerName(const QString& name) const;
    struct LowerName {
        QString name, lower;
    };
    mutable LowerName m_lowerNames[8];
    mutable unsigned m_nextLowerName = 0;
    QHash<QString, QString> m_writtenTables; // a write's text -> the one table it names (lower case), or ""
    qint64 m_outsideVersion = 0;     // the other connections' data version, last asked
    // The file's own version (SQLite's, moved by any change, ours too) as it went with m_outsideVersion.
    std::optional<unsigned int> m_outsideFileVersion;
    std::optional<unsigned int> fileVersionNow() const;
    quint64 m_outsideVersionRun = 0; // m_statementsRun when it was last known current; 0: not known
    QString m_dataVersion;
    quint64 m_statementsRun = 0;
};

// RAII transaction: commits on commit(), rolls back if left without it (an exception, an early return).
class Transaction {
public:
    explicit Transaction(Database& db) : m_db(db) { m_db.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace bde
