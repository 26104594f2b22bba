// Table operations over a sale-items table of 10,000 and of 1,000,000 rows, on SQLite and on a PostgreSQL
// server on a local socket: each must stay in low milliseconds and must not grow with the table, and the
// server within a few times SQLite's figure. Run by hand: build/bench/bench_table (it starts a throw-away
// PostgreSQL cluster of its own, as the tests do, and stops it at the end).
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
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
#include <map>
#include <memory>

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

// One root per engine: the SQLite data file, or settings naming the server.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Cluster> cluster;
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
    ~Fixture() { Session::instance().closeAll(); }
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

void BM_Open(benchmark::State& s) {
    auto t = openItems(s);
    for (auto _ : s) {
        t->Close();
        t->Open();
    }
}

void BM_First(benchmark::State& s) {
    auto t = openItems(s);
    for (auto _ : s)
        t->First();
}

void BM_Last(benchmark::State& s) {
    auto t = openItems(s);
    for (auto _ : s)
        t->Last();
}

void BM_Next(benchmark::State& s) {
    auto t = openItems(s);
    t->FindKey({rows(s) / 10});
    for (auto _ : s) {
        t->Next();
        if (t->Eof()) t->First();
    }
}

void BM_FindKeyPrimary(benchmark::State& s) {
    auto t = openItems(s);
    int k = 0;
    for (auto _ : s)
        benchmark::DoNotOptimize(t->FindKey({(k++ * 37) % (rows(s) / 5) + 1, 3}));
}

void BM_FindKeySecondary(benchmark::State& s) {
    auto t = openItems(s);
    t->SetIndexName("PRODUTO");
    int k = 0;
    for (auto _ : s)
        benchmark::DoNotOptimize(
            t->FindKey({QStringLiteral("%1").arg((k++ * 31) % 5000, 13, 10, QLatin1Char('0'))}));
}

void BM_SetRangePrefix(benchmark::State& s) {
    auto t = openItems(s);
    int k = 0;
    for (auto _ : s) {
        const int c = (k++ * 53) % (rows(s) / 5) + 1;
        t->SetRange({c}, {c});
        benchmark::DoNotOptimize(t->FieldByName("SEQ_PRODUTO").AsInteger());
    }
}

void BM_LocateIndexed(benchmark::State& s) {
    auto t = openItems(s);
    int k = 0;
    for (auto _ : s) {
        const QString nota =
            QStringLiteral("%1").arg((k++ * 41) % (rows(s) / 5) + 1, 6, 10, QLatin1Char('0'));
        benchmark::DoNotOptimize(t->Locate("NRO_NOTA", {nota}));
    }
}

void BM_PostEdit(benchmark::State& s) {
    auto t = openItems(s);
    t->FindKey({rows(s) / 10, 2});
    double q = 1;
    for (auto _ : s) {
        t->Edit();
        t->FieldByName("QTDE").SetAsFloat(q += 1);
        t->Post();
    }
}

} // namespace

#define ROWS ArgsProduct({{10000, 1000000}, {0, 1}})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_Open)->ROWS;
BENCHMARK(BM_First)->ROWS;
BENCHMARK(BM_Last)->ROWS;
BENCHMARK(BM_Next)->ROWS;
BENCHMARK(BM_FindKeyPrimary)->ROWS;
BENCHMARK(BM_FindKeySecondary)->ROWS;
BENCHMARK(BM_SetRangePrefix)->ROWS;
BENCHMARK(BM_LocateIndexed)->ROWS;
BENCHMARK(BM_PostEdit)->ROWS;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The server's connections close before its cluster stops.
    Session::instance().closeAll();
    fixture().cluster.reset();
    return 0;
}
