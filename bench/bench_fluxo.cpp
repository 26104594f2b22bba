// The cash flow text report over one year of a cash book of 1,000,000 movements spread over four years
// (about 250,000 movements in the year, 366 day balances): the whole run of "&Gerar" (the query, the day
// balances looked up per day and the histories per movement) into a printer that counts the lines it is
// sent.
// Run by hand: build/bench/bench_fluxo
#include "ImpressoraContadora.h"
#include "core/Auto0000.h"
#include "core/PrimeiroAcesso.h"
#include "core/SharedTables.h"
#include "platform/bde/Database.h"
#include "platform/bde/Query.h"
#include "platform/bde/Session.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "reports/AutS0424.h"
#include "reports/ImpressoraTexto.h"
#include "reports/Relatorios.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kMovimentosFluxo = 1000000;
const QDate kInicioFluxo(2022, 1, 1);
constexpr int kDiasFluxo = 1461; // four years
const QDate kAnoFluxo(2024, 1, 1);

bench::Contagem g_contagemFluxo;

struct BaseFluxo {
    QTemporaryDir dir;
    std::unique_ptr<core::TT_Inicial> principal;
    vcl::DialogScript caixas;
    BaseFluxo() {
        qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
        core::declareSharedTables();
        core::PreparaDadosIniciais();
        reports::RegistraRelatorios();
        bench::ContaLinhas(g_contagemFluxo);
        bde::Database& db = bde::Session::instance().dataDatabase();
        for (const bde::TableDef& d : core::sharedTableDefs())
            db.ensureTable(d);
        bde::Transaction t(db);
        db.exec(QStringLiteral(
                    "INSERT INTO \"ACADHIST\" (CODIGO, DESCRICAO) VALUES ('000010', 'VENDAS A VISTA'), "
                    "('000020', 'PAGAMENTO')"))
            .finish();
        // Every day of four years with its movements: entries of 10,00 and every fourth an exit of 5,00.
        const int porDia = kMovimentosFluxo / kDiasFluxo + 1;
        double saldo = 0;
        int n = 0;
        for (int d = 0; d < kDiasFluxo && n < kMovimentosFluxo; ++d) {
            const QString dia = kInicioFluxo.addDays(d).toString(Qt::ISODate);
            double entrada = 0, saida = 0;
            for (int i = 0; i < porDia && n < kMovimentosFluxo; ++i, ++n) {
                const bool sai = i % 4 == 3;
                (sai ? saida : entrada) += sai ? 5 : 10;
                db.exec(
                      QStringLiteral("INSERT INTO \"TBLCAIXA\" (DATAMOV, REG, DOCUMENTO, DATA, DEB_CRE, "
                                     "HISTORIC, COMP_HIS, VALOR, CONTA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {dia, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), QString::number(n), dia,
                       sai ? QStringLiteral("Crédito") : QStringLiteral("Débito"),
                       sai ? QStringLiteral("000020") : QStringLiteral("000010"),
                       QStringLiteral("MOVIMENTO %1").arg(n), sai ? 5.0 : 10.0,
                       sai ? QStringLiteral("2.01.001") : QStringLiteral("1.01.001")})
                    .finish();
            }
            saldo += entrada - saida;
            db.exec(QStringLiteral(
                        "INSERT INTO \"SLDCAIXA\" (DT_CAIXA, CREDITO, DEBITO, SALDO) VALUES (?, ?, ?, ?)"),
                    {dia, entrada, saida, saldo})
                .finish();
        }
        t.commit();
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::NomeUsuario = QStringLiteral("ANA");
        core::NivelUsuario = 5;
        principal = std::make_unique<core::TT_Inicial>();
        principal->FormCreate();
    }
};

BaseFluxo& baseFluxo() {
    static BaseFluxo b;
    return b;
}

// "&Gerar" of "Fluxo do Caixa" as text over the year 2024.
void BM_FluxoCaixaDoAno(benchmark::State& s) {
    baseFluxo();
    reports::TSelR_MovmCaixa tela(nullptr);
    tela.MaskEdit1->SetText(QStringLiteral("01/01/2024"));
    tela.MaskEdit2->SetText(QStringLiteral("31/12/2024"));
    for (auto _ : s) {
        g_contagemFluxo = {};
        tela.BBtn_gerarClick();
    }
    s.counters["linhas"] = double(g_contagemFluxo.linhas);
    s.counters["movimentos_no_ano"] = double(tela.wwQ_Relatorio->RecordCount());
}
BENCHMARK(BM_FluxoCaixaDoAno)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    baseFluxo().principal.reset();
    benchmark::Shutdown();
    return 0;
}
