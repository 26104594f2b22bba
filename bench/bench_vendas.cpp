// The sales-by-product text report ("Simples") and the ABC curve of sales over one month of 1,000,000
// sale items (200,000 notas of 5 items, 2,000 products in 20 groups), through their screens' "&Gerar"
// with a text printer that only counts the lines.
// Run by hand: build/bench/bench_vendas
#include "ApoioBench.h"
#include "ImpressoraContadora.h"
#include "core/Auto0000.h"
#include "platform/bde/Database.h"
#include "platform/vcl/MaskEdit.h"
#include "reports/Auts1214.h"
#include "reports/auts1215.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// With kItensPorNota and kProdutos this spreads the load evenly: 1,000,000 items over 2,000
// products give 500 sales of each.
constexpr int kNotas = 200000;
constexpr int kItensPorNota = 5;
constexpr int kProdutos = 2000;

// Codes are zero-padded to six digits in every table, so that an item's COD_PRODUTO equals the
// product's CODIGO as text, as GRUPO does the group's.
void preenche(bde::Database& db) {
    for (int g = 1; g <= 20; ++g)
        db.exec(QStringLiteral("INSERT INTO \"ACADGPRD\" (CODIGO, DESCRICAO) VALUES (?, ?)"),
                {QStringLiteral("%1").arg(g, 6, 10, QLatin1Char('0')), QStringLiteral("GRUPO %1").arg(g)})
            .finish();
    // p % 20 + 1 stays within the 20 groups made above: product 1 goes to group 000002, product 20
    // to 000001, 100 products in each.
    for (int p = 1; p <= kProdutos; ++p)
        db.exec(QStringLiteral("INSERT INTO \"ACADPROD\" (CODIGO, NOME, GRUPO) VALUES (?, ?, ?)"),
                {QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0')), QStringLiteral("PRODUTO %1").arg(p),
                 QStringLiteral("%1").arg(p % 20 + 1, 6, 10, QLatin1Char('0'))})
            .finish();
    const QDate inicio(2026, 3, 1);
    // Runs on across the notas instead of restarting: nota 1 sells products 1 to 5, nota 2
    // products 6 to 10, and nota 401 begins again at product 1.
    long item = 0;
    for (int n = 1; n <= kNotas; ++n) {
        // n % 31 gives 0 to 30, so each date falls in March, inside the period roda asks for; nota
        // 31 lands on the 1st.
        const QString dia = inicio.addDays(n % 31).toString(Qt::ISODate);
        const QString nota = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        // TOT_NOTA is the literal 50, five items of 10, and has to follow kItensPorNota if that
        // changes.
        db.exec(QStringLiteral(
                    "INSERT INTO \"VENDDEVO\" (CONTROLE, NRO_NOTA, SER_NOTA, DT_EMISS, COD_CLIENTE, "
                    "VENDEDOR, CFOP, TOT_NOTA) VALUES (?, ?, '1', ?, '000001', '000001', '5.102', 50)"),
                {n, nota, dia})
            .finish();
        for (int i = 0; i < kItensPorNota; ++i, ++item)
            db.exec(QStringLiteral(
                        "INSERT INTO \"VENDITEM\" (CONTROLE, NRO_NOTA, SER_NOTA, COD_CLIENTE, DT_NOTA, "
                        "COD_PRODUTO, QUANTIDADE, VL_UNITARIO, VL_TOTAL) VALUES (?, ?, '1', '000001', "
                        "?, ?, 1, 10, 10)"),
                    {n, nota, dia, QStringLiteral("%1").arg(item % kProdutos + 1, 6, 10, QLatin1Char('0'))})
                .finish();
    }
}

// T must be named at the call, as it cannot be deduced from a lambda. prepara runs after the dates
// are filled in, so it can replace them, and outside the timed part.
template <class T> double roda(const std::function<void(T&)>& prepara, bench::Contagem& contagem) {
    T tela(nullptr);
    tela.FormCreate();
    tela.MaskEdit1->SetText(QStringLiteral("01/03/2026"));
    tela.MaskEdit2->SetText(QStringLiteral("31/03/2026"));
    prepara(tela);
    // The same object main gave to ContaLinhas, zeroed so that the lines of the previous report
    // are not added to this one.
    contagem = {};
    QElapsedTimer relogio;
    relogio.start();
    tela.BBtn_gerarClick();
    return double(relogio.elapsed()) / 1000.0;
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads the variable when QApplication is built, so it is set before; a platform chosen by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bench::PreparaDados(dir, preenche);
    bench::Contagem contagem;
    bench::ContaLinhas(contagem);
    const double produto = roda<reports::TSelR_VendasProd>([](auto&) {}, contagem);
    std::printf("vendas por produto (Simples): %.1f s, %lld linhas\n", produto,
                static_cast<long long>(contagem.linhas));
    // Runs on the database the first report has already read, so swapping the two calls may shift
    // both times.
    const double abc = roda<reports::TSelR_CusvaABCVendas>([](auto&) {}, contagem);
    std::printf("curva ABC de vendas: %.1f s, %lld linhas\n", abc, static_cast<long long>(contagem.linhas));
    return 0;
}
