// Table operations (and a query's open) over a sale-items table of 10,000 and of 1,000,000 rows, on SQLite
// and on a PostgreSQL server on a local socket. Beside each figure: a floor, the same reads (and the same
// durable write) done through the engine's own C library on a connection of its own, in the same process on
// the same rows
// (`floor_us`, and `x_floor` the layer's time over it), and the statements the layer sent per operation
// (`stmts`; on the server each is a round trip). Run by hand: build/bench/bench_table (it starts a
// throw-away PostgreSQL cluster of its own, as the tests do, and stops it at the end).
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/win/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace bde;

namespace {

TableDef itemDef(int rows) {
    TableDef d;
    d.name = QStringLiteral("VENDITEM%1").arg(rows);
    d.fields = {{"CONTROLE", FieldType::LongInt, 0},   {"SEQ_PRODUTO", FieldType::LongInt, 0},
                {"COD_PRODUTO", FieldType::Alpha, 13}, {"NRO_NOTA", FieldType::Alpha, 6},
                {"SER_NOTA", FieldType::Alpha, 3},     {"DT_NOTA", FieldType::Date, 0},
                {"QTDE", FieldType::Number, 0},        {"VL_UNIT", FieldType::Number, 0},
                {"VL_TOTAL", FieldType::Number, 0},    {"PERC_ICMS", FieldType::Number, 0},
                {"DESCRICAO", FieldType::Alpha, 40},   {"EDITA", FieldType::Alpha, 1}};
    d.primaryKey = {"CONTROLE", "SEQ_PRODUTO"};
    d.indexes = {{"PRODUTO", {"COD_PRODUTO"}, Collation::Binary, false},
                 {"NOTA", {"NRO_NOTA", "SER_NOTA"}, Collation::Binary, false}};
    return d;
}

// Five items per sale; product codes spread over 5,000 products. Rows go in a batch at a time.
void fill(int rows) {
    const TableDef def = itemDef(rows);
    Session::instance().declare(def);
    Database& db = Session::instance().dataDatabase();
    db.ensureTable(def);
    Transaction t(db);
    constexpr int kBatch = 250;
    const QString one = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QStringList marks;
    for (int i = 0; i < kBatch; ++i)
        marks << one;
    const QString sql =
        QStringLiteral("INSERT INTO \"%1\" (\"CONTROLE\", \"SEQ_PRODUTO\", \"COD_PRODUTO\", "
                       "\"NRO_NOTA\", \"SER_NOTA\", \"DT_NOTA\", \"QTDE\", \"VL_UNIT\", \"VL_TOTAL\", "
                       "\"PERC_ICMS\", \"DESCRICAO\") VALUES %2")
            .arg(def.name, marks.join(QStringLiteral(", ")));
    for (int start = 0; start < rows; start += kBatch) {
        QVariantList values;
        for (int i = start; i < start + kBatch; ++i) {
            const int controle = i / 5 + 1;
            values << controle << i % 5 + 1
                   << QStringLiteral("%1").arg((i * 7919) % 5000, 13, 10, QLatin1Char('0'))
                   << QStringLiteral("%1").arg(controle, 6, 10, QLatin1Char('0')) << QStringLiteral("CF")
                   << QStringLiteral("2026-12-14") << 1.0 << 2.5 << 2.5 << 17.0
                   << QStringLiteral("PRODUTO DE TESTE");
        }
        db.exec(sql, values).finish();
    }
    t.commit();
    // A server in use has its statistics from autovacuum; a table filled a moment ago has them now.
    if (db.engine() == Engine::PostgreSQL) db.exec(QStringLiteral("ANALYZE \"%1\"").arg(def.name)).finish();
}

// The throw-away cluster of the server's figures, started and stopped as the tests' is.
struct Cluster {
    QTemporaryDir stateDir;
    QString state = stateDir.filePath(QStringLiteral("state"));
    QString socket;
    Cluster() {
        if (QProcess::execute(QStringLiteral("bash"),
                              {QStringLiteral(VALDORA_PGCLUSTER), QStringLiteral("start"), state}) != 0)
            qFatal("could not start a PostgreSQL cluster");
        QFile f(state);
        f.open(QIODevice::ReadOnly);
        socket = QString::fromLocal8Bit(f.readAll()).trimmed() + QStringLiteral("/socket");
        auto admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-admin"));
        admin.setHostName(socket);
        admin.setUserName(QStringLiteral("postgres"));
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open() || admin.exec(QStringLiteral("CREATE DATABASE bench")).lastError().isValid())
            qFatal("could not create the benchmark's database");
        admin.close();
    }
    ~Cluster() {
        QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
        QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral(VALDORA_PGCLUSTER), QStringLiteral("stop"), state});
    }
};

// ---- the floor: the same reads through the engine's own library

// A bound value: a number or a text.
struct Param {
    bool text = false;
    qint64 n = 0;
    std::string s;
};
Param num(qint64 n) {
    return {false, n, {}};
}
Param txt(const QString& s) {
    return {true, 0, s.toStdString()};
}

// Reads every column of every row the statement gives, as the engine hands them over; returns the rows.
class Floor {
public:
    virtual ~Floor() = default;
    // `sqlite` and `server` are the same statement in each engine's SQL.
    virtual int run(const char* sqlite, const char* server, const std::vector<Param>& params) = 0;
    // The last row's first two columns, for a keyset walk.
    qint64 last0 = 0, last1 = 0;
};

class SqliteFloor : public Floor {
public:
    explicit SqliteFloor(const QString& file) {
        sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(m_db, 15000);
    }
    ~SqliteFloor() override {
        for (auto& [sql, st] : m_statements)
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    int run(const char* sql, const char*, const std::vector<Param>& params) override {
        sqlite3_stmt*& st = m_statements[sql];
        if (!st && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            qFatal("floor: %s", sqlite3_errmsg(m_db));
        for (int i = 0; i < int(params.size()); ++i) {
            if (params[i].text)
                sqlite3_bind_text(st, i + 1, params[i].s.data(), int(params[i].s.size()), SQLITE_STATIC);
            else
                sqlite3_bind_int64(st, i + 1, params[i].n);
        }
        int rows = 0;
        qint64 sum = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++rows;
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    sum += sqlite3_column_int64(st, c);
                    break;
                case SQLITE_FLOAT:
                    sum += qint64(sqlite3_column_double(st, c));
                    break;
                case SQLITE_TEXT:
                    sum += sqlite3_column_bytes(st, c) + *sqlite3_column_text(st, c);
                    break;
                default:
                    break;
                }
            }
            if (n >= 2) {
                last0 = sqlite3_column_int64(st, 0);
                last1 = sqlite3_column_int64(st, 1);
            }
        }
        if (rc != SQLITE_DONE) qFatal("floor: %s", sqlite3_errmsg(m_db));
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sum);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_statements;
};

class ServerFloor : public Floor {
public:
    explicit ServerFloor(const QString& socket) {
        const std::string info = "host=" + socket.toStdString() + " dbname=bench user=postgres";
        m_conn = PQconnectdb(info.c_str());
        if (PQstatus(m_conn) != CONNECTION_OK) qFatal("floor: %s", PQerrorMessage(m_conn));
    }
    ~ServerFloor() override { PQfinish(m_conn); }
    int run(const char*, const char* sql, const std::vector<Param>& params) override {
        auto it = m_names.find(sql);
        if (it == m_names.end()) {
            // Appended rather than "f" + to_string(): GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
            std::string name = "f";
            name += std::to_string(m_names.size());
            PGresult* r = PQprepare(m_conn, name.c_str(), sql, 0, nullptr);
            if (PQresultStatus(r) != PGRES_COMMAND_OK) qFatal("floor: %s", PQerrorMessage(m_conn));
            PQclear(r);
            it = m_names.emplace(sql, name).first;
        }
        std::vector<std::string> texts;
        std::vector<const char*> values;
        texts.reserve(params.size());
        for (const Param& p : params)
            texts.push_back(p.text ? p.s : std::to_string(p.n));
        for (const std::string& t : texts)
            values.push_back(t.c_str());
        PGresult* r = PQexecPrepared(m_conn, it->second.c_str(), int(values.size()), values.data(), nullptr,
                                     nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            qFatal("floor: %s", PQerrorMessage(m_conn));
        const int rows = PQntuples(r), cols = PQnfields(r);
        qint64 sum = 0;
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < cols; ++c)
                sum += PQgetlength(r, i, c) + *PQgetvalue(r, i, c);
        if (rows > 0 && cols >= 2) {
            last0 = std::atoll(PQgetvalue(r, rows - 1, 0));
            last1 = std::atoll(PQgetvalue(r, rows - 1, 1));
        }
        PQclear(r);
        benchmark::DoNotOptimize(sum);
        return rows;
    }

private:
    PGconn* m_conn = nullptr;
    std::map<std::string, std::string> m_names;
};

// One root per engine: the SQLite data file, or settings naming the server.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Cluster> cluster;
    std::unique_ptr<Floor> floors[2];
    std::map<std::pair<int, int>, bool> filled;
    int current = -1;
    void use(int engine) {
        if (engine == current) return;
        Session::instance().closeAll();
        const QString root = dir.filePath(engine ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
        QDir().mkpath(root);
        qputenv("VALDORA_ROOT", root.toLocal8Bit());
        if (engine) {
            if (!cluster) cluster = std::make_unique<Cluster>();
            win::Settings::setValue(QStringLiteral("Servidor/Host"), cluster->socket);
            win::Settings::setValue(QStringLiteral("Servidor/Banco"), QStringLiteral("bench"));
            win::Settings::setValue(QStringLiteral("Servidor/Usuario"), QStringLiteral("postgres"));
        }
        current = engine;
    }
    std::unique_ptr<Table> open(int rows, int engine) {
        use(engine);
        if (!filled[{rows, engine}]) {
            fill(rows);
            filled[{rows, engine}] = true;
        }
        auto t = std::make_unique<Table>();
        t->SetTableName(QStringLiteral("VENDITEM%1").arg(rows));
        t->Open();
        return t;
    }
    Floor& floor(int engine) {
        if (!floors[engine]) {
            if (engine)
                floors[engine] = std::make_unique<ServerFloor>(cluster->socket);
            else
                floors[engine] = std::make_unique<SqliteFloor>(Session::instance().dataDatabase().filePath());
        }
        return *floors[engine];
    }
    ~Fixture() {
        floors[0].reset();
        floors[1].reset();
        Session::instance().closeAll();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

int rows(const benchmark::State& s) {
    return int(s.range(0));
}

// The second argument: 0 SQLite, 1 PostgreSQL.
std::unique_ptr<Table> openItems(benchmark::State& s) {
    s.SetLabel(s.range(1) ? "PostgreSQL" : "SQLite");
    return fixture().open(rows(s), int(s.range(1)));
}

using Clock = std::chrono::steady_clock;

// Times `op` (given the iteration's number) and the floor's `floorOp` in turns, one of each per iteration,
// so both see the same load; the benchmark's time is the layer's alone. Prints the floor per operation, the
// layer's time over it and the statements the layer sent (on the server, round trips).
template <class Op, class FloorOp> void measure(benchmark::State& s, Table& t, Op op, FloorOp floorOp) {
    Database& db = *t.database();
    Floor& f = fixture().floor(int(s.range(1)));
    floorOp(f, 0); // prepares its statements outside the timing
    std::chrono::duration<double, std::micro> layer{}, raw{};
    quint64 stmts = 0;
    qint64 k = 0;
    for (auto _ : s) {
        const quint64 before = db.statementsRun();
        const auto t0 = Clock::now();
        op(k);
        const auto t1 = Clock::now();
        stmts += db.statementsRun() - before;
        floorOp(f, k++);
        const auto t2 = Clock::now();
        layer += t1 - t0;
        raw += t2 - t1;
        s.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    s.counters["floor_us"] = raw.count() / double(k);
    s.counters["x_floor"] = layer.count() / raw.count();
    s.counters["stmts"] = double(stmts) / double(k);
}

// The table's name, and the order clause of its primary key, in the floor's SQL.
std::string table(const benchmark::State& s) {
    return "\"VENDITEM" + std::to_string(rows(s)) + "\"";
}
const char* rowId(const benchmark::State& s) {
    return s.range(1) ? "\"__rid\"" : "_rowid_";
}
std::string columns(const benchmark::State& s) {
    return std::string("\"CONTROLE\", \"SEQ_PRODUTO\", ") + rowId(s) +
           ", \"COD_PRODUTO\", \"NRO_NOTA\", \"SER_NOTA\", \"DT_NOTA\", \"QTDE\", \"VL_UNIT\", "
           "\"VL_TOTAL\", \"PERC_ICMS\", \"DESCRICAO\", \"EDITA\"";
}
std::string select(const benchmark::State& s, const std::string& rest) {
    return "SELECT " + columns(s) + " FROM " + table(s) + " " + rest;
}
// Both engines take $n; SQLite reads it as a numbered parameter.
int floorRun(Floor& f, const std::string& sql, const std::vector<Param>& params) {
    return f.run(sql.c_str(), sql.c_str(), params);
}

QString code(int k) {
    return QStringLiteral("%1").arg(k % 5000, 13, 10, QLatin1Char('0'));
}
QString nota(int k) {
    return QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0'));
}

void BM_Open(benchmark::State& s) {
    auto t = openItems(s);
    const std::string sql =
        select(s, "ORDER BY \"CONTROLE\" NULLS FIRST, \"SEQ_PRODUTO\" NULLS FIRST LIMIT 1");
    measure(
        s, *t,
        [&](qint64) {
            t->Close();
            t->Open();
        },
        [&](Floor& f, qint64) { floorRun(f, sql, {}); });
}

void BM_First(benchmark::State& s) {
    auto t = openItems(s);
    const std::string sql =
        select(s, "ORDER BY \"CONTROLE\" NULLS FIRST, \"SEQ_PRODUTO\" NULLS FIRST LIMIT 1");
    measure(
        s, *t, [&](qint64) { t->First(); }, [&](Floor& f, qint64) { floorRun(f, sql, {}); });
}

void BM_Last(benchmark::State& s) {
    auto t = openItems(s);
    const std::string sql =
        select(s, "ORDER BY \"CONTROLE\" DESC NULLS LAST, \"SEQ_PRODUTO\" DESC NULLS LAST LIMIT 1");
    measure(
        s, *t, [&](qint64) { t->Last(); }, [&](Floor& f, qint64) { floorRun(f, sql, {}); });
}

// The floor walks the key in windows of as many rows as the layer's, by the last key read. With `readFields`
// the layer also reads that many of each row's fields as the program's values (a report, an export): it
// converts each value read, where the floor only touches libpq's or SQLite's own.
void walkItems(benchmark::State& s, int readFields) {
    auto t = openItems(s);
    t->FindKey({rows(s) / 10});
    std::vector<Field*> fields;
    for (int i = 0; i < readFields && i < t->FieldCount(); ++i)
        fields.push_back(t->Fields(i));
    const std::string sql = select(s, "WHERE (\"CONTROLE\", \"SEQ_PRODUTO\") > ($1, $2) ORDER BY "
                                      "\"CONTROLE\" NULLS FIRST, \"SEQ_PRODUTO\" NULLS FIRST "
                                      "LIMIT 48");
    int left = 0;
    measure(
        s, *t,
        [&](qint64) {
            t->Next();
            if (t->Eof()) t->First();
            for (Field* f : fields)
                benchmark::DoNotOptimize(f->Value());
        },
        [&](Floor& f, qint64 i) {
            if (i == 0) f.last0 = rows(s) / 10, f.last1 = 0, left = 0;
            if (left-- > 0) return;
            left = floorRun(f, sql, {num(f.last0), num(f.last1)}) - 1;
            if (left < 0) f.last0 = f.last1 = 0;
        });
}

void BM_Next(benchmark::State& s) {
    walkItems(s, 0);
}

// A report's line reads a few of its row's fields: what it does not read should cost nothing.
void BM_NextReadingOneField(benchmark::State& s) {
    walkItems(s, 1);
}

void BM_NextReadingFields(benchmark::State& s) {
    walkItems(s, 1000);
}

void BM_FindKeyPrimary(benchmark::State& s) {
    auto t = openItems(s);
    const std::string sql = select(s, "WHERE \"CONTROLE\" = $1 AND \"SEQ_PRODUTO\" = $2");
    auto key = [&](qint64 k) { return int((k * 37) % (rows(s) / 5) + 1); };
    measure(
        s, *t,
        [&](qint64 k) {
            benchmark::DoNotOptimize(t->FindKey({key(k), 3}));
        },
        [&](Floor& f, qint64 k) {
            floorRun(f, sql, {num(key(k)), num(3)});
        });
}

void BM_FindKeySecondary(benchmark::State& s) {
    auto t = openItems(s);
    t->SetIndexName("PRODUTO");
    const std::string sql =
        select(s, std::string("WHERE \"COD_PRODUTO\" = $1 ORDER BY \"COD_PRODUTO\" NULLS FIRST, ") +
                      rowId(s) + " LIMIT 1");
    measure(
        s, *t, [&](qint64 k) { benchmark::DoNotOptimize(t->FindKey({code(int(k * 31))})); },
        [&](Floor& f, qint64 k) { floorRun(f, sql, {txt(code(int(k * 31)))}); });
}

void BM_SetRangePrefix(benchmark::State& s) {
    auto t = openItems(s);
    const std::string sql = select(
        s, "WHERE \"CONTROLE\" = $1 ORDER BY \"CONTROLE\" NULLS FIRST, \"SEQ_PRODUTO\" NULLS FIRST LIMIT 1");
    auto key = [&](qint64 k) { return int((k * 53) % (rows(s) / 5) + 1); };
    measure(
        s, *t,
        [&](qint64 k) {
            t->SetRange({key(k)}, {key(k)});
            benchmark::DoNotOptimize(t->FieldByName("SEQ_PRODUTO").AsInteger());
        },
        [&](Floor& f, qint64 k) { floorRun(f, sql, {num(key(k))}); });
}

void BM_LocateIndexed(benchmark::State& s) {
    auto t = openItems(s);
    const std::string sql = select(
        s, "WHERE \"NRO_NOTA\" = $1 ORDER BY \"CONTROLE\" NULLS FIRST, \"SEQ_PRODUTO\" NULLS FIRST LIMIT 1");
    auto key = [&](qint64 k) { return nota(int((k * 41) % (rows(s) / 5) + 1)); };
    measure(
        s, *t, [&](qint64 k) { benchmark::DoNotOptimize(t->Locate("NRO_NOTA", {key(k)})); },
        [&](Floor& f, qint64 k) { floorRun(f, sql, {txt(key(k))}); });
}

// An edit that sets a field and posts it. The floor writes the field in one statement, a transaction of its
// own, durable at its end: the one round trip the post needs on the server. (On SQLite the edit also reads
// the row again, which costs no round trip there.)
void BM_PostEdit(benchmark::State& s) {
    auto t = openItems(s);
    t->FindKey({rows(s) / 10, 2});
    const qint64 rid = t->CurrentRow().id;
    const std::string write = "UPDATE " + table(s) + " SET \"QTDE\" = $1 WHERE " + rowId(s) + " = $2";
    double q = 1;
    measure(
        s, *t,
        [&](qint64) {
            t->Edit();
            t->FieldByName("QTDE").SetAsFloat(q += 1);
            t->Post();
        },
        [&](Floor& f, qint64 k) { floorRun(f, write, {num(k % 1000), num(rid)}); });
}

// A query opened and closed again with another value, as a routine reopens a cursor for each customer or
// sale: the layer's open reads the whole result (a sale's five items); the floor runs the same statement.
void BM_QueryOpen(benchmark::State& s) {
    auto t = openItems(s);
    Query q;
    q.SetSQL(QStringLiteral("SELECT * FROM VENDITEM%1 WHERE CONTROLE = :c").arg(rows(s)));
    const std::string sql = "SELECT * FROM " + table(s) + " WHERE \"CONTROLE\" = $1";
    auto key = [&](qint64 k) { return int((k * 53) % (rows(s) / 5) + 1); };
    measure(
        s, *t,
        [&](qint64 k) {
            q.Close();
            q.ParamByName(QStringLiteral("c")).SetAsInteger(key(k));
            q.Open();
        },
        [&](Floor& f, qint64 k) { floorRun(f, sql, {num(key(k))}); });
}

// A query whose result is too large to hold in memory (8,000 items: 1,600 sales), opened and closed again
// with another range, as an export reopens its cursors: the layer reads it on a snapshot of the data file as
// the cursor reaches its rows (the server through a cursor on its snapshot); the floor runs the same
// statement to its end. Then the same result walked to its end by Next, reading a field of each row.
constexpr int kLargeSales = 1600;
qint64 largeFrom(const benchmark::State& s, qint64 k) {
    return (k * 53) % (rows(s) / 5 - kLargeSales) + 1;
}
template <class Walk> void queryLarge(benchmark::State& s, Walk walk) {
    auto t = openItems(s);
    Query q;
    q.SetSQL(QStringLiteral("SELECT * FROM VENDITEM%1 WHERE CONTROLE BETWEEN :a AND :b").arg(rows(s)));
    const std::string sql = "SELECT * FROM " + table(s) + " WHERE \"CONTROLE\" BETWEEN $1 AND $2";
    // The first open of the text reads 5,000 rows before it knows the result too large to hold; the figure
    // is of the opens after it, as a routine reopening the cursor pays them.
    q.ParamByName(QStringLiteral("a")).SetAsInteger(1);
    q.ParamByName(QStringLiteral("b")).SetAsInteger(kLargeSales);
    q.Open();
    measure(
        s, *t,
        [&](qint64 k) {
            q.Close();
            q.ParamByName(QStringLiteral("a")).SetAsInteger(largeFrom(s, k));
            q.ParamByName(QStringLiteral("b")).SetAsInteger(largeFrom(s, k) + kLargeSales - 1);
            q.Open();
            walk(q);
        },
        [&](Floor& f, qint64 k) {
            if (floorRun(f, sql, {num(largeFrom(s, k)), num(largeFrom(s, k) + kLargeSales - 1)}) !=
                kLargeSales * 5)
                qFatal("the large result is not %d rows", kLargeSales * 5);
        });
}
void BM_QueryOpenLarge(benchmark::State& s) {
    queryLarge(s, [](Query&) {});
}
void BM_QueryWalkLarge(benchmark::State& s) {
    queryLarge(s, [](Query& q) {
        qint64 sum = 0;
        for (; !q.Eof(); q.Next())
            sum += q.FieldByName(QStringLiteral("SEQ_PRODUTO")).AsInteger();
        benchmark::DoNotOptimize(sum);
    });
}

} // namespace

#define ROWS ArgsProduct({{10000, 1000000}, {0, 1}})->Unit(benchmark::kMicrosecond)->UseManualTime()
BENCHMARK(BM_Open)->ROWS;
BENCHMARK(BM_First)->ROWS;
BENCHMARK(BM_Last)->ROWS;
BENCHMARK(BM_Next)->ROWS;
BENCHMARK(BM_NextReadingOneField)->ROWS;
BENCHMARK(BM_NextReadingFields)->ROWS;
BENCHMARK(BM_FindKeyPrimary)->ROWS;
BENCHMARK(BM_FindKeySecondary)->ROWS;
BENCHMARK(BM_SetRangePrefix)->ROWS;
BENCHMARK(BM_LocateIndexed)->ROWS;
BENCHMARK(BM_PostEdit)->ROWS;
BENCHMARK(BM_QueryOpen)->ROWS;
BENCHMARK(BM_QueryOpenLarge)->ROWS;
BENCHMARK(BM_QueryWalkLarge)->ROWS;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The server's connections close before its cluster stops.
    fixture().floors[0].reset();
    fixture().floors[1].reset();
    Session::instance().closeAll();
    fixture().cluster.reset();
    return 0;
}
