// The text price list and the inventory of the product listings over 1,000,000 products: each walks the
// register in its index order under a filter, a window of rows at a time, never the whole table. The
// text goes to a printer that only counts what it receives, so the figures are the walk and the layout.
// Run by hand: build/bench/bench_listas
#include "ImpressoraContadora.h"
#include "core/SharedTables.h"
#include "platform/bde/Database.h"
#include "platform/bde/Session.h"
#include "platform/vcl/MaskEdit.h"
#include "reports/Auts0334.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

namespace {

constexpr int kProdutos = 1000000;

struct Base {
    QTemporaryDir dir;
    Base() {
        qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
        core::declareSharedTables();
        bde::Database& db = bde::Session::instance().dataDatabase();
        for (const bde::TableDef& d : core::sharedTableDefs())
            if (d.name == QLatin1String("ACADPROD") || d.name == QLatin1String("ACADGPRD") ||
                d.name == QLatin1String("APRDTRIB"))
                db.ensureTable(d);
        bde::Transaction t(db);
        for (int g = 1; g <= 100; ++g)
            db.exec(QStringLiteral("INSERT INTO \"ACADGPRD\" (CODIGO, DESCRICAO) VALUES (?, ?)"),
                    {QStringLiteral("%1").arg(g, 6, 10, QLatin1Char('0')), QStringLiteral("GRUPO %1").arg(g)})
                .finish();
        // A hundred groups, ten suppliers, stock on four products in five, every tenth marked "I".
        for (int i = 0; i < kProdutos; ++i)
            db.exec(QStringLiteral(
                        "INSERT INTO \"ACADPROD\" (CODIGO, NOME, GRUPO, FORNECEDOR, UNIDADE, PRECO_VEND, "
                        "PRECO_VEND2, PRECO_CUST, SALDO_ATU, MESES_GRNT) VALUES (?, ?, ?, ?, 'UN', 10.5, "
                        "11, 7.25, ?, ?)"),
                    {QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                     QStringLiteral("PRODUTO %1").arg(i + 1, 7, 10, QLatin1Char('0')),
                     QStringLiteral("%1").arg(i % 100 + 1, 6, 10, QLatin1Char('0')),
                     QStringLiteral("%1").arg(i % 10 + 1, 6, 10, QLatin1Char('0')), i % 5 ? 3.0 : 0.0,
                     i % 10 ? QString() : QStringLiteral("I")})
                .finish();
        t.commit();
    }
};

Base& base() {
    static Base b;
    return b;
}

bench::Contagem contagem;

void roda(benchmark::State& s, int tipo, bool zerado) {
    base();
    bench::ContaLinhas(contagem);
    reports::TSelR_produtos tela(nullptr);
    tela.RadioGroup1->SetItemIndex(tipo);
    tela.Data->SetText(QStringLiteral("28/02/2026"));
    tela.Saldo->setChecked(zerado);
    for (auto _ : s) {
        contagem = {};
        tela.BBtn_gerarClick();
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    s.counters["linhas"] = double(contagem.linhas);
    s.counters["pico_MB"] = double(uso.ru_maxrss) / 1024.0;
}

void BM_ListaPrecos(benchmark::State& s) {
    roda(s, 0, false);
}
void BM_Inventario(benchmark::State& s) {
    roda(s, 3, false);
}
void BM_InventarioComZerados(benchmark::State& s) {
    roda(s, 3, true);
}

} // namespace

BENCHMARK(BM_ListaPrecos)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Inventario)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InventarioComZerados)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    base();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    fprintf(stderr, "pico de memória depois de gravar a base: %.1f MB\n", double(uso.ru_maxrss) / 1024.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
