// The order screen over 1,000,000 orders: opening it (the list filtered by date, on its last order), the
// next code ("&Incluir": the number taken under the write lock, the order made and opened) and the
// 15-second refresh of the list after another workstation wrote.
// Run by hand: build/bench/bench_pedidos
#include "core/Auto0000.h"
#include "core/PrimeiroAcesso.h"
#include "core/SharedTables.h"
#include "orders/Auto0041.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/PageControl.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPedidos = 1000000;
// Orders of the other screens (six digits) and of this one ("P" codes), twenty years of them.
constexpr int kCodigosP = 60000;

struct Base {
    QTemporaryDir dir;
    std::unique_ptr<core::TT_Inicial> principal;
    vcl::DialogScript caixas;
    Base() {
        qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
        core::declareSharedTables();
        core::PreparaDadosIniciais();
        bde::Database& db = bde::Session::instance().dataDatabase();
        for (const bde::TableDef& d : core::sharedTableDefs())
            if (d.name == QLatin1String("ACADPEDD") || d.name == QLatin1String("PEDDITEM")) db.ensureTable(d);
        bde::Transaction t(db);
        const QDate inicio(2004, 1, 1);
        for (int i = 0; i < kPedidos; ++i) {
            const bool p = i >= kPedidos - kCodigosP;
            const QString codigo =
                p ? QStringLiteral("P%1").arg(i - (kPedidos - kCodigosP) + 1, 5, 10, QLatin1Char('0'))
                  : QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            db.exec(QStringLiteral(
                        "INSERT INTO \"ACADPEDD\" (CODIGO, DATA, CLIENTE, NOM_CLI, VLR_TOTAL, GERADO) "
                        "VALUES (?, ?, '000001', 'CLIENTE', 100, 'Não')"),
                    {codigo, inicio.addDays(i / 140).toString(Qt::ISODate)})
                .finish();
            if (i % 50 == 0)
                db.exec(QStringLiteral("INSERT INTO \"PEDDITEM\" (PEDIDO, COD_PRODUTO, QUANTIDADE, VL_TOTAL) "
                                       "VALUES (?, '000001', 1, 100)"),
                        {codigo})
                    .finish();
        }
        t.commit();
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::NomeUsuario = QStringLiteral("ANA");
        core::NivelUsuario = 5;
        principal = std::make_unique<core::TT_Inicial>();
        principal->FormCreate();
        principal->resize(1280, 800);
        principal->show();
        QApplication::processEvents();
    }
};

Base& base() {
    static Base b;
    return b;
}

std::unique_ptr<orders::TPedd_OS> tela() {
    auto t = std::make_unique<orders::TPedd_OS>(nullptr);
    t->FormCreate();
    t->FormShow();
    return t;
}

// From the menu command to the list on its last order: the table reopened with the date filter, the
// registers counted and opened.
void BM_Abre(benchmark::State& s) {
    Base& b = base();
    for (auto _ : s) {
        auto t = tela();
        benchmark::DoNotOptimize(
            b.principal->wwtbl_pedidos->FieldByName(QStringLiteral("CODIGO")).AsString());
        vcl::TCloseAction a = vcl::caFree;
        t->FormClose(a);
    }
}

// "&Incluir": the next "P" code over every order, the new order posted and opened for typing.
void BM_ProximoCodigo(benchmark::State& s) {
    base();
    auto t = tela();
    for (auto _ : s) {
        t->Bbtn_incluir->click();
        s.PauseTiming();
        t->PageControl1->SetActivePage(0);
        s.ResumeTiming();
    }
    vcl::TCloseAction a = vcl::caFree;
    t->FormClose(a);
}

// The 15-second refresh on the list after another workstation changed an order: the list and the lines
// re-read their current rows, the registers see nothing changed.
void BM_Atualiza(benchmark::State& s) {
    base();
    auto t = tela();
    bde::Table outra;
    outra.SetTableName(QStringLiteral("ACADPEDD"));
    outra.Open();
    int n = 0;
    for (auto _ : s) {
        s.PauseTiming();
        outra.Edit();
        outra.FieldByName(QStringLiteral("VLR_TOTAL")).SetAsFloat(++n);
        outra.Post();
        s.ResumeTiming();
        t->Timer1Timer();
    }
    vcl::TCloseAction a = vcl::caFree;
    t->FormClose(a);
}

} // namespace

BENCHMARK(BM_Abre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProximoCodigo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Atualiza)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    base().principal.reset();
    benchmark::Shutdown();
    return 0;
}
