// The product register's access grid (products in name order) and its search page (a name fragment) over
// 1,000,000 products: opening and paging must read a window of rows, never the table.
// Run by hand: build/bench/bench_produtos
#include "core/SharedTables.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Query.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The fill divides this by 8 to share the products evenly among the names, so it must stay a
// multiple of 8. With 1,000,001, the last i (1,000,000) over 125,000 would give index 8, one past
// the end of kNomes.
constexpr int kProdutos = 1000000;
// The fill takes 125,000 consecutive products for each name. TELHA, at index 5, covers i from
// 625,000 to 749,999, named "TELHA 000000" to "TELHA 124999".
const char* const kNomes[] = {"AREIA", "ARAME", "CANO", "CIMENTO", "PREGO", "TELHA", "TIJOLO", "TINTA"};

struct Base {
    QTemporaryDir dir;
    Base() {
        // Set before the session is first asked for its database, so that the data goes into the
        // temporary directory.
        qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
        core::declareSharedTables();
        bde::TableDef def;
        for (const bde::TableDef& d : core::sharedTableDefs())
            if (d.name == QLatin1String("ACADPROD")) def = d;
        bde::Database& db = bde::Session::instance().dataDatabase();
        db.ensureTable(def);
        // One transaction around the whole fill; without it each of the million inserts would
        // commit on its own.
        bde::Transaction t(db);
        // Written in name order, so that every index grows at its end.
        for (int i = 0; i < kProdutos; ++i)
            db.exec(QStringLiteral("INSERT INTO \"ACADPROD\" (CODIGO, NOME, GRUPO, PRECO_VEND, SALDO_ATU) "
                                   "VALUES (?, ?, '000001', 10, 1)"),
                    {QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                     QStringLiteral("%1 %2")
                         .arg(QLatin1String(kNomes[i / (kProdutos / 8)]))
                         .arg(i % (kProdutos / 8), 6, 10, QLatin1Char('0'))})
                .finish();
        t.commit();
    }
};

// Built on the first call, which each benchmark makes before its timing loop, so the fill is never
// in the figures.
Base& base() {
    static Base b;
    return b;
}

// A grid as the screen shows it, over a dataset of its own.
struct Grade {
    // Declared before the grid, so the grid is destroyed first and never outlives its source. The
    // dataset belongs to the caller and must outlive both.
    bde::DataSource src;
    vcl::TwwDBGrid grid;
    explicit Grade(bde::Table* t) {
        src.SetDataSet(t);
        grid.SetDataSource(&src);
        grid.resize(900, 500);
        grid.show();
        QApplication::processEvents();
    }
};

// sendEvent runs the handlers before it returns, so the whole cost of the key falls inside the
// iteration, and the events can live on the stack.
void tecla(QWidget* w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mod);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mod);
    QApplication::sendEvent(w, &release);
}

std::unique_ptr<bde::Table> produtos() {
    auto t = std::make_unique<bde::Table>();
    t->SetTableName(QStringLiteral("ACADPROD"));
    t->SetIndexName(QStringLiteral("NOME"));
    t->Open();
    return t;
}

// The pattern starts with "%", so an index on NOME cannot seek to the first match, only supply the
// order.
std::unique_ptr<bde::Query> busca(const QString& texto) {
    auto q = std::make_unique<bde::Query>();
    q->SetSQL(QStringLiteral("SELECT * FROM ACADPROD WHERE NOME LIKE :TEXTO ORDER BY NOME"));
    q->ParamByName(QStringLiteral("TEXTO")).SetAsString(QStringLiteral("%") + texto + QStringLiteral("%"));
    q->Open();
    return q;
}

void BM_GradeAbre(benchmark::State& s) {
    base();
    qint64 lidas = 0;
    for (auto _ : s) {
        auto t = produtos();
        Grade g(t.get());
        // Each iteration has a new grid, so this is the count for one opening, not a running
        // total.
        lidas = g.grid.GridModel()->RowsFetched();
    }
    s.counters["linhas_lidas"] = double(lidas);
}

void BM_GradeRola(benchmark::State& s) {
    base();
    auto t = produtos();
    Grade g(t.get());
    // Drops the rows read by the opening, so that the counter below covers paging alone.
    g.grid.GridModel()->ResetRowsFetched();
    int paginas = 0;
    for (auto _ : s) {
        tecla(&g.grid, Qt::Key_PageDown);
        // Back to the top every 1,000 pages, so that the walk does not run out of rows and time
        // key presses that move nothing.
        if (++paginas % 1000 == 0) t->First();
    }
    s.counters["linhas_por_pagina"] = double(g.grid.GridModel()->RowsFetched()) / std::max(1, paginas);
}

void BM_GradeUltima(benchmark::State& s) {
    base();
    auto t = produtos();
    Grade g(t.get());
    for (auto _ : s) {
        // An iteration is both jumps, to the end and back; the time is that of the pair.
        tecla(&g.grid, Qt::Key_End, Qt::ControlModifier);
        tecla(&g.grid, Qt::Key_Home, Qt::ControlModifier);
    }
}

void BM_BuscaAbre(benchmark::State& s) {
    base();
    for (auto _ : s) {
        // Matches 100 products, "TELHA 099900" to "TELHA 099999".
        auto q = busca(QStringLiteral("TELHA 0999"));
        Grade g(q.get());
        benchmark::DoNotOptimize(g.grid.GridModel()->RowsFetched());
    }
}

void BM_BuscaRola(benchmark::State& s) {
    base();
    // Matches all 125,000 TELHA products; opening the query stays outside the timing.
    auto q = busca(QStringLiteral("TELHA"));
    Grade g(q.get());
    int paginas = 0;
    for (auto _ : s) {
        tecla(&g.grid, Qt::Key_PageDown);
        if (++paginas % 1000 == 0) q->First();
    }
}

} // namespace

BENCHMARK(BM_GradeAbre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradeRola)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradeUltima)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaAbre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaRola)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
