// A grouped report of 10,000 sales (sellers, their customers, a running sum per seller, group and grand
// totals, page header and footer) laid out and written as PDF. Beside the layout: the statements it sent to
// the database (`stmts`) and a floor, the same 10,000 rows read once in the report's order through SQLite's
// own library on a connection of its own (`floor_ms`). Run by hand: build/bench/bench_report
#include "platform/bde/Database.h"
#include "platform/bde/Query.h"
#include "platform/bde/Session.h"
#include "platform/report/QuickRep.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace report;

namespace {

// The fill derives sellers and customers from the row number: 500 rows a seller make 20 sellers
// here, and another total changes how many there are.
constexpr int kRows = 10000;

struct Dados {
    QTemporaryDir dir;
    Dados() {
        qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
        bde::TableDef d;
        d.name = QStringLiteral("VENDAS");
        d.fields = {{"CONTROLE", bde::FieldType::LongInt, 0},
                    {"VENDEDOR", bde::FieldType::Alpha, 6},
                    {"CLIENTE", bde::FieldType::Alpha, 6},
                    {"DATA", bde::FieldType::Date, 0},
                    {"VALOR", bde::FieldType::Number, 0}};
        d.primaryKey = {"CONTROLE"};
        // The definition is declared to the session before its database is asked for and the table
        // created.
        bde::Session::instance().declare(d);
        bde::Database& db = bde::Session::instance().dataDatabase();
        db.ensureTable(d);
        // Row i = 1,234 goes to seller 1,234 / 500 + 1 = 3 and customer 61 % 25 + 1 = 12, with the
        // value 237 * 1.37 = 324.69. Customer codes start again at 000001 under each seller. The
        // insert names no columns and gives six values for five declared fields: the leading NULL
        // is for a column that stands before CONTROLE.
        bde::Transaction t(db);
        // 20 sellers, 25 customers each, 20 sales a customer.
        for (int i = 0; i < kRows; ++i)
            db.exec(QStringLiteral("INSERT INTO \"VENDAS\" VALUES (NULL, ?, ?, ?, '2026-03-10', ?)"),
                    {i + 1, QStringLiteral("%1").arg(i / 500 + 1, 6, 10, QLatin1Char('0')),
                     QStringLiteral("%1").arg(i / 20 % 25 + 1, 6, 10, QLatin1Char('0')), (i % 997) * 1.37})
                .finish();
        t.commit();
    }
};

Dados& dados() {
    static Dados d;
    return d;
}

struct Relatorio {
    // Declared before the report, which keeps a pointer to it, so the query is destroyed last.
    bde::Query q;
    TQuickRep r;
    Relatorio() {
        // The table must exist and be filled before the query opens.
        dados();
        q.setObjectName(QStringLiteral("Vendas"));
        // The order has to follow the groups, seller then customer: a group breaks where its field
        // changes, so unsorted rows would repeat headings and split the totals. CONTROLE fixes the
        // order inside a customer.
        q.SetSQL(QStringLiteral("SELECT * FROM VENDAS ORDER BY VENDEDOR, CLIENTE, CONTROLE"));
        q.Open();
        const QString money = QStringLiteral("###,##0.00");
        r.DataSet = &q;
        r.ReportTitle = QStringLiteral("Vendas por Vendedor");
        TQRBand& cab = r.AddBand(BandType::PageHeader, QStringLiteral("Cab"));
        cab.Height = 10;
        cab.SysData(QStringLiteral("Titulo"), SysDataKind::ReportTitle, 0, 0);
        cab.SysData(QStringLiteral("Pagina"), SysDataKind::PageNumber, 160, 0);
        TQRGroup& ven = r.AddGroup(QStringLiteral("GVendedor"), QStringLiteral("VENDEDOR"));
        ven.DBText(QStringLiteral("Vendedor"), QStringLiteral("VENDEDOR"), 0, 0);
        TQRGroup& cli = r.AddGroup(QStringLiteral("GCliente"), QStringLiteral("CLIENTE"));
        cli.DBText(QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 5, 0);
        TQRBand& det = r.AddBand(BandType::Detail, QStringLiteral("Detalhe"));
        det.Height = 5;
        det.DBText(QStringLiteral("Controle"), QStringLiteral("CONTROLE"), 10, 0, 20);
        det.DBText(QStringLiteral("Data"), QStringLiteral("DATA"), 35, 0, 20);
        det.DBText(QStringLiteral("Valor"), QStringLiteral("VALOR"), 60, 0, 30, money, Qt::AlignRight);
        // Prints the sum so far on every line and starts again with each seller, so it climbs over
        // 500 sales and not over the whole report.
        det.Expr(QStringLiteral("Acumulado"), QStringLiteral("SUM(VALOR)"), 100, 0, 30, money, Qt::AlignRight)
            .ResetGroup = &ven;
        TQRBand& rc = r.AddBand(BandType::GroupFooter, QStringLiteral("RCliente"));
        // Cleared once printed, so each customer's footer shows that customer's 20 sales only.
        rc.Expr(QStringLiteral("SCliente"), QStringLiteral("SUM(VALOR)"), 60, 0, 30, money, Qt::AlignRight)
            .ResetAfterPrint = true;
        // The group keeps the band's address while more bands are still added, so the report must
        // not move its bands as their number grows.
        cli.FooterBand = &rc;
        TQRBand& rv = r.AddBand(BandType::GroupFooter, QStringLiteral("RVendedor"));
        // The same expression as the customer's footer, but printed and cleared once a seller, so
        // it covers 500 sales.
        rv.Expr(QStringLiteral("SVendedor"), QStringLiteral("SUM(VALOR)"), 60, 0, 30, money, Qt::AlignRight)
            .ResetAfterPrint = true;
        ven.FooterBand = &rv;
        TQRBand& s = r.AddBand(BandType::Summary, QStringLiteral("Resumo"));
        // No reset of either kind, so this one runs over all 10,000 rows.
        s.Expr(QStringLiteral("Geral"), QStringLiteral("SUM(VALOR)"), 60, 0, 30, money, Qt::AlignRight);
        TQRBand& rod = r.AddBand(BandType::PageFooter, QStringLiteral("Rodape"));
        rod.SysData(QStringLiteral("Folha"), SysDataKind::PageNumber, 0, 0);
    }
};

// Every row of the report's query read once, in its order, every column.
double floorMs() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(bde::Session::instance().dataDatabase().filePath().toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM VENDAS ORDER BY VENDEDOR, CLIENTE, CONTROLE", -1, &st, nullptr);
    // Started after the open and the prepare: the floor is the stepping alone. No index is
    // declared on the sort columns, so SQLite's sort falls inside it.
    const auto t0 = std::chrono::steady_clock::now();
    // Adding up the lengths makes the loop touch every column. For a number, sqlite3_column_bytes
    // first converts it to text, and that cost is part of the floor.
    qint64 sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sum += sqlite3_column_bytes(st, c);
    benchmark::DoNotOptimize(sum);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ms;
}

void BM_Prepare(benchmark::State& s) {
    Relatorio rel;
    bde::Database& db = bde::Session::instance().dataDatabase();
    // Taken after the report's query was opened, so `stmts` counts only what the layouts send,
    // divided by the number of runs.
    const quint64 before = db.statementsRun();
    for (auto _ : s)
        benchmark::DoNotOptimize(rel.r.Prepare().pageCount);
    s.counters["pages"] = rel.r.Pages().pageCount;
    s.counters["stmts"] = double(db.statementsRun() - before) / double(s.iterations());
    // A single pass after the loop, outside the benchmark's own time.
    s.counters["floor_ms"] = floorMs();
}

void BM_PrepareAndPdf(benchmark::State& s) {
    Relatorio rel;
    QTemporaryDir out;
    for (auto _ : s) {
        rel.r.Prepare();
        // Every iteration writes the same file, so the size read below is that of one report, the
        // last.
        rel.r.ExportToPdf(out.filePath(QStringLiteral("vendas.pdf")));
    }
    s.counters["pages"] = rel.r.Pages().pageCount;
    s.counters["MB"] = QFileInfo(out.filePath(QStringLiteral("vendas.pdf"))).size() / 1e6;
}

} // namespace

// A fixed three runs, in place of a number chosen by the library from the time each takes.
BENCHMARK(BM_Prepare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrepareAndPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // No widgets here, but Qt's fonts and PDF painting need a QGuiApplication.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
