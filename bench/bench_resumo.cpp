// The daily movement summary over one month of a sale table of 1,000,000 headers (about 40,000 of them in
// the month, each with an item), with the month's instalment and down payments and payables paid: the
// whole run of "&Gerar" (every section, the work tables and the final block) into a printer that counts
// the lines it is sent.
// Run by hand: build/bench/bench_resumo
#include "ImpressoraContadora.h"
#include "core/Auto0000.h"
#include "core/PrimeiroAcesso.h"
#include "core/SharedTables.h"
#include "platform/bde/Database.h"
#include "platform/bde/Session.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "reports/ImpressoraTexto.h"
#include "reports/RelatorioVendasDiaraia.h"
#include "reports/Relatorios.h"

#include "platform/bde/Query.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Spread evenly over kMeses months, this gives about 40,000 sales a month; changing either number
// changes the size of the month reported.
constexpr int kVendas = 1000000;
constexpr int kMeses = 25;
const QDate kInicio(2024, 1, 1);
const QDate kMes(2025, 1, 1); // the month reported: the thirteenth

// Handed to the counting printer while the base is built, cleared before each run and read after
// the last.
bench::Contagem g_contagem;

struct Base {
    QTemporaryDir dir;
    std::unique_ptr<core::TT_Inicial> principal;
    vcl::DialogScript caixas;
    Base() {
        // Set before anything asks the session for its database, so that the tables are created in
        // the temporary directory.
        qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
        core::declareSharedTables();
        core::PreparaDadosIniciais();
        reports::RegistraRelatorios();
        bench::ContaLinhas(g_contagem);
        bde::Database& db = bde::Session::instance().dataDatabase();
        // Every shared table is created, since the summary's sections read many more than the few
        // filled here.
        for (const bde::TableDef& d : core::sharedTableDefs())
            db.ensureTable(d);
        bde::Transaction t(db);
        // The codes of these sellers, and of the payment forms below, are the ones the sales
        // carry; change them together.
        db.exec(QStringLiteral("INSERT INTO \"ACADVEND\" (CODIGO, NOME) VALUES ('000001', 'MARIANA SOUZA'), "
                               "('000002', 'JOSE CARLOS')"))
            .finish();
        db.exec(QStringLiteral("INSERT INTO \"ACADFPGT\" (CODIGO, NOME) VALUES ('000000', 'DINHEIRO'), "
                               "('000123', 'CARTEIRA 30 DIAS')"))
            .finish();
        // 762 days, from 1 January 2024 up to 1 February 2026.
        const int dias = int(kInicio.daysTo(kInicio.addMonths(kMeses)));
        for (int n = 1; n <= kVendas; ++n) {
            // Sales fall in date order, about 1,312 a day. January 2025 is days 366 to 396, which
            // takes n from 480,316 to 520,998: 40,683 sales.
            const QString dia = kInicio.addDays(qint64(n - 1) * dias / kVendas).toString(Qt::ISODate);
            const bool prazo = n % 3 == 0;
            // Remainders of n mix the cases. Sale 15 is on the 30-day form (a multiple of 3) and
            // marked CARTAO (a multiple of 5), by seller 000001 (odd), for 10 + 15 = 25. The note
            // number is taken modulo 1,000,000 to keep it at six digits, so the last sale gets
            // 000000.
            db.exec(QStringLiteral(
                        "INSERT INTO \"VENDDEVO\" (CONTROLE, NRO_NOTA, SER_NOTA, DT_EMISS, NOME_CLI, "
                        "VENDEDOR, FPAGTO, TPAGTO, TOT_NOTA, VL_DESC, CFOP) VALUES "
                        "(?, ?, 'CF', ?, 'CLIENTE DE BALCAO', ?, ?, ?, ?, 0, '5.102')"),
                    {n, QStringLiteral("%1").arg(n % 1000000, 6, 10, QLatin1Char('0')), dia,
                     n % 2 ? QStringLiteral("000001") : QStringLiteral("000002"),
                     prazo ? QStringLiteral("000123") : QStringLiteral("000000"),
                     n % 5 == 0 ? QStringLiteral("CARTAO") : QString(), 10.0 + n % 90})
                .finish();
            // One item a sale, with a discount of 1.5 on every seventh.
            db.exec(QStringLiteral(
                        "INSERT INTO \"VENDITEM\" (CONTROLE, SEQ_PRODUTO, VL_DESC) VALUES (?, 1, ?)"),
                    {n, n % 7 == 0 ? 1.5 : 0.0})
                .finish();
        }
        // The month's receipts: 5,000 instalments and 1,000 down payments, and 500 payables paid.
        for (int i = 0; i < 6000; ++i) {
            // The remainder by 28 keeps every date between the 1st and the 28th, inside the month
            // reported.
            const QString dia = kMes.addDays(i % 28).toString(Qt::ISODate);
            // Instalments run from R0/1 to R4999/1 and down payments from R5000/0 to R5999/0;
            // COD_PARC follows the same split, 30 or 0.
            const QString doc = QStringLiteral("R%1/%2").arg(i).arg(i < 5000 ? 1 : 0);
            db.exec(QStringLiteral("INSERT INTO \"CTARECEB\" (CONTROLE, NRO_NOTA, SER_NOTA, COD_CLIENTE, "
                                   "DOCUMENTO, DAT_NOTA, NOM_CLIENTE, VENCTO, VALOR, FORMA_PAGTO, COD_PARC, "
                                   "VL_SALDO) VALUES (?, '000001', 'CF', '000010', ?, ?, 'CLIENTE', ?, 50, "
                                   "'000123', ?, 0)"),
                    {i + 1, doc, dia, dia, i < 5000 ? 30 : 0})
                .finish();
            // Repeats the control, note, series, customer and document of the receivable just
            // written, so that each payment can be matched to its own.
            db.exec(QStringLiteral("INSERT INTO \"PARCRECE\" (CONTROLE, NRO_NOTA, SER_NOTA, COD_CLIENTE, "
                                   "DOCUMENTO, DT_PAGTO, VL_PARC, VL_JUROS, VL_DESCONTO) VALUES "
                                   "(?, '000001', 'CF', '000010', ?, ?, 50, 0, 0)"),
                    {i + 1, doc, dia})
                .finish();
        }
        for (int i = 0; i < 500; ++i)
            db.exec(
                  QStringLiteral("INSERT INTO \"CTAPAGAR\" (NRO_NOTA, SER_NOTA, DOCUMENTO, DAT_NOTA, VENCTO, "
                                 "DT_PAGTO, VL_PAGTO, VL_JUROS, VL_DESCONTO, VL_SALDO, NOM_FORNEC) VALUES "
                                 "(?, '1', ?, ?, ?, ?, 100, 0, 0, 0, 'FORNECEDOR')"),
                  {QString::number(i), QString::number(i), kMes.toString(Qt::ISODate),
                   kMes.addDays(i % 28).toString(Qt::ISODate), kMes.addDays(i % 28).toString(Qt::ISODate)})
                .finish();
        t.commit();
        // Login is replaced by one that accepts at once, and the user's name and level are set by
        // hand, before the main form is created.
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::NomeUsuario = QStringLiteral("ANA");
        core::NivelUsuario = 5;
        principal = std::make_unique<core::TT_Inicial>();
        principal->FormCreate();
    }
};

Base& base() {
    static Base b;
    return b;
}

// "&Gerar" over the month, every box ticked.
void BM_ResumoDoMes(benchmark::State& s) {
    base();
    reports::TResumoDia tela(nullptr);
    // The period is typed as the user would, 01/01/2025 to 31/01/2025; the last day comes from
    // stepping back one day from the next month.
    tela.MaskEdit1->SetText(kMes.toString(QStringLiteral("dd/MM/yyyy")));
    tela.MaskEdit2->SetText(kMes.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    for (auto _ : s) {
        // Cleared on each run, so `linhas` is the count of one summary and not of all three.
        g_contagem = {};
        tela.BBtn_gerarClick();
    }
    s.counters["linhas"] = double(g_contagem.linhas);
    s.counters["vendas_no_mes"] = double(tela.wwQ_vendas->RecordCount());
}
// Each run takes in the whole month, so the count is fixed at three and the time given in seconds.
BENCHMARK(BM_ResumoDoMes)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The base is a static that outlives main, so the main form is released here, while the
    // QApplication its widgets need still exists.
    base().principal.reset();
    benchmark::Shutdown();
    return 0;
}
