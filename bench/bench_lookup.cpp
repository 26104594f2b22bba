// The product and customer lookups at 1,000,000 products and 100,000 customers: a name-prefix search must
// answer within a frame (16 ms) and must not grow with the register. Run by hand: build/bench/bench_lookup
#include "core/SharedTables.h"
#include "masterdata/PesquisaNome.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Schema.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace bde;

namespace {

const char* const kSilabas[] = {"AR", "BE", "CA", "DO", "FE", "GA",  "LI",  "MA",  "NO",  "PE",
                                "RO", "SA", "TI", "VA", "ZE", "BRA", "CRI", "PLA", "STO", "TRO"};

// Names of three to five syllables spread over the alphabet, with a number so that each is different.
QString nomeBench(int i) {
    QString n;
    unsigned x = unsigned(i) * 2654435761u;
    for (int k = 0; k < 3 + int(x % 3); ++k) {
        n += QLatin1String(kSilabas[x % 20]);
        x /= 20;
        x += unsigned(i) * 40503u + unsigned(k);
    }
    return n + QLatin1Char(' ') + QString::number(i);
}

void preenche(const QString& tabela, int linhas) {
    Database& db = Session::instance().dataDatabase();
    db.ensureTable(*Session::instance().tableDef(tabela));
    Transaction t(db);
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME) VALUES (?, ?)").arg(tabela);
    for (int i = 1; i <= linhas; ++i)
        db.exec(sql, {QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), nomeBench(i)}).finish();
    t.commit();
}

struct Registros {
    QTemporaryDir dir;
    Registros() {
        qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
        core::declareSharedTables();
        preenche(QStringLiteral("ACADPROD"), 1000000);
        preenche(QStringLiteral("ACADCLIE"), 100000);
    }
};

Registros& registros() {
    static Registros r;
    return r;
}

const char* tabelaDe(const benchmark::State& s) {
    return s.range(0) == 0 ? "ACADCLIE" : "ACADPROD";
}

// The walk-in lookups' search: each typed letter restricts the shared list to the names that begin with
// the text and moves to the first of them.
void BM_PrefixoPorLetra(benchmark::State& s) {
    registros();
    Table t;
    t.SetTableName(QLatin1String(tabelaDe(s)));
    t.SetIndexName(QStringLiteral("NOME"));
    t.Open();
    const QString palavras[] = {QStringLiteral("MAR"), QStringLiteral("PLASA"), QStringLiteral("TROCA"),
                                QStringLiteral("ZEBE")};
    int k = 0;
    for (auto _ : s) {
        const QString& p = palavras[k++ % 4];
        for (int n = 1; n <= p.size(); ++n) {
            const QString texto = p.left(n);
            t.SetRange({texto}, {texto + QChar(0xFF)});
            t.FindNearest({texto});
            benchmark::DoNotOptimize(t.FieldByName(QStringLiteral("NOME")).AsString());
        }
    }
    s.counters["letras"] = benchmark::Counter(double(s.iterations()) * 4.25,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A pick list reset to the whole register in name order (Esc, or opening the lookup).
void BM_ListaToda(benchmark::State& s) {
    registros();
    masterdata::PesquisaNome lista(QLatin1String(tabelaDe(s)), nullptr);
    for (auto _ : s) {
        lista.Todos(QStringLiteral("NOME"));
        benchmark::DoNotOptimize(lista.Valor(QStringLiteral("CODIGO")));
    }
}

// The pick lists' Enter: every name that contains the text anywhere, through the query.
void BM_ContendoTexto(benchmark::State& s) {
    registros();
    masterdata::PesquisaNome lista(QLatin1String(tabelaDe(s)), nullptr);
    for (auto _ : s) {
        lista.Contendo(QStringLiteral("TROCAPLA"), QStringLiteral("NOME"));
        benchmark::DoNotOptimize(lista.Valor(QStringLiteral("CODIGO")));
    }
}

} // namespace

// 0: 100,000 customers; 1: 1,000,000 products.
BENCHMARK(BM_PrefixoPorLetra)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaToda)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContendoTexto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
