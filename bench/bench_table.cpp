// Table operations over a sale-items table of 10,000 and of 1,000,000 rows: each must stay in low
// milliseconds and must not grow with the table. Run by hand: build/bench/bench_table
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"

#include <QCoreApplication>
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
    d.fields = {{"CONTROLE", FieldType::LongInt, 0},  {"SEQ_PRODUTO", FieldType::LongInt, 0},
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

// Five items per sale; product codes spread over 5,000 products.
void fill(int rows) {
    const TableDef def = itemDef(rows);
    Session::instance().declare(def);
    Database& db = Session::instance().dataDatabase();
    db.ensureTable(def);
    Transaction t(db);
    const QString sql = QStringLiteral("INSERT INTO \"%1\" VALUES (NULL, ?, ?, ?, ?, 'CF', '2026-12-14', 1, 2.5, 2.5, 17, "
                                       "'PRODUTO DE TESTE', NULL)")
                            .arg(def.name);
    for (int i = 0; i < rows; ++i) {
        const int controle = i / 5 + 1;
        db.exec(sql, {controle, i % 5 + 1, QStringLiteral("%1").arg((i * 7919) % 5000, 13, 10, QLatin1Char('0')),
                      QStringLiteral("%1").arg(controle, 6, 10, QLatin1Char('0'))})
            .finish();
    }
    t.commit();
}

struct Fixture {
    QTemporaryDir dir;
    std::map<int, bool> filled;
    Fixture() { qputenv("VALDORA_ROOT", dir.path().toLocal8Bit()); }
    std::unique_ptr<Table> open(int rows) {
        if (!filled[rows]) {
            fill(rows);
            filled[rows] = true;
        }
        auto t = std::make_unique<Table>();
        t->SetTableName(QStringLiteral("VENDITEM%1").arg(rows));
        t->Open();
        return t;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

int rows(const benchmark::State& s) { return int(s.range(0)); }

void BM_Open(benchmark::State& s) {
    auto t = fixture().open(rows(s));
    for (auto _ : s) {
        t->Close();
        t->Open();
    }
}

void BM_First(benchmark::State& s) {
    auto t = fixture().open(rows(s));
    for (auto _ : s) t->First();
}

void BM_Last(benchmark::State& s) {
    auto t = fixture().open(rows(s));
    for (auto _ : s) t->Last();
}

void BM_Next(benchmark::State& s) {
    auto t = fixture().open(rows(s));
    t->FindKey({rows(s) / 10});
    for (auto _ : s) {
        t->Next();
        if (t->Eof()) t->First();
    }
}

void BM_FindKeyPrimary(benchmark::State& s) {
    auto t = fixture().open(rows(s));
    int k = 0;
    for (auto _ : s) benchmark::DoNotOptimize(t->FindKey({(k++ * 37) % (rows(s) / 5) + 1, 3}));
}

void BM_FindKeySecondary(benchmark::State& s) {
    auto t = fixture().open(rows(s));
    t->SetIndexName("PRODUTO");
    int k = 0;
    for (auto _ : s)
        benchmark::DoNotOptimize(t->FindKey({QStringLiteral("%1").arg((k++ * 31) % 5000, 13, 10, QLatin1Char('0'))}));
}

void BM_SetRangePrefix(benchmark::State& s) {
    auto t = fixture().open(rows(s));
    int k = 0;
    for (auto _ : s) {
        const int c = (k++ * 53) % (rows(s) / 5) + 1;
        t->SetRange({c}, {c});
        benchmark::DoNotOptimize(t->FieldByName("SEQ_PRODUTO").AsInteger());
    }
}

void BM_LocateIndexed(benchmark::State& s) {
    auto t = fixture().open(rows(s));
    int k = 0;
    for (auto _ : s) {
        const QString nota = QStringLiteral("%1").arg((k++ * 41) % (rows(s) / 5) + 1, 6, 10, QLatin1Char('0'));
        benchmark::DoNotOptimize(t->Locate("NRO_NOTA", {nota}));
    }
}

void BM_PostEdit(benchmark::State& s) {
    auto t = fixture().open(rows(s));
    t->FindKey({rows(s) / 10, 2});
    double q = 1;
    for (auto _ : s) {
        t->Edit();
        t->FieldByName("QTDE").SetAsFloat(q += 1);
        t->Post();
    }
}

}  // namespace

#define ROWS Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond)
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
    return 0;
}
