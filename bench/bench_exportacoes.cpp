// The receivables' general export among many open titles and the price-list export of a large product
// register, each from its screen's "&Gerar" to the file in C:\Sistema.
// Run by hand: build/bench/bench_exportacoes [titles] [products]
// (defaults 100000 100000; the figures in docs/benchmarks.md use 1000000 1000000).
#include "ApoioBench.h"
#include "exchange/Exporta_ContasGeral.h"
#include "exchange/Exporta_ListaPreco.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"
#include "printers/tools/ImpressoraPrintFast.h"
#include "reports/ImpressoraTexto.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

namespace {

QString codigo6(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

template <class T> void mede(const char* oque, int linhas, const QString& arquivo) {
    QPointer<T> tela = new T(nullptr);
    QElapsedTimer relogio;
    relogio.start();
    const double cpu0 = bench::cpuMs();
    tela->BBtn_gerarClick();
    const double ms = relogio.nsecsElapsed() / 1e6, cpu = bench::cpuMs() - cpu0;
    std::printf("%s of %d rows: %.0f ms (cpu %.0f ms), %.0f rows/s, file %lld bytes\n", oque, linhas, ms, cpu,
                linhas / (ms / 1000), qlonglong(QFileInfo(win::mapPath(arquivo)).size()));
    delete tela.data();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    QApplication app(argc, argv);
    const int titulos = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int produtos = argc > 2 ? std::max(1, atoi(argv[2])) : 100000;
    const QDate hoje = QDate::currentDate();

    bench::PreparaDados(dir, [&](bde::Database& db) {
        const QString cli = db.physicalName(QStringLiteral("ACADCLIE"));
        for (int c = 1; c <= 10000; ++c)
            db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME) VALUES (?, ?)").arg(cli),
                   {codigo6(c), QStringLiteral("CLIENTE %1").arg(c)});
        // Titles of 10,000 customers due over two years around today, a tenth of them paid.
        const QString rec = db.physicalName(QStringLiteral("CTARECEB"));
        for (int t = 1; t <= titulos; ++t) {
            const int c = 1 + t % 10000;
            db.run(
                QStringLiteral("INSERT INTO \"%1\" (CONTROLE, NRO_NOTA, SER_NOTA, COD_CLIENTE, NOM_CLIENTE, "
                               "DOCUMENTO, DAT_NOTA, VENCTO, VALOR, VL_SALDO, FORMA_PAGTO) "
                               "VALUES (?, ?, 'CF', ?, ?, ?, ?, ?, 100, ?, '000001')")
                    .arg(rec),
                {t, codigo6(t % 1000000), codigo6(c), QStringLiteral("CLIENTE %1").arg(c),
                 codigo6(t % 1000000) + QStringLiteral("/1"), hoje.addDays(-400).toString(Qt::ISODate),
                 hoje.addDays(t % 730 - 365).toString(Qt::ISODate), t % 10 ? 100.0 : 0.0});
        }
        const QString grp = db.physicalName(QStringLiteral("ACADGPRD"));
        for (int g = 1; g <= 100; ++g)
            db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, DESCRICAO) VALUES (?, ?)").arg(grp),
                   {codigo6(g), QStringLiteral("GRUPO %1").arg(g)});
        const QString prod = db.physicalName(QStringLiteral("ACADPROD"));
        for (int i = 1; i <= produtos; ++i)
            db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME, GRUPO, FORNECEDOR, UNIDADE, PRECO_VEND, "
                                  "PRECO_VEND2, SALDO_ATU, MESES_GRNT) VALUES (?, ?, ?, '000001', 'UN', 1.5, "
                                  "1.75, 10, ?)")
                       .arg(prod),
                   {codigo6(i), QStringLiteral("PRODUTO %1").arg(i), codigo6(1 + i % 100),
                    i % 20 ? QString() : QStringLiteral("I")});
    });
    reports::SetFabricaImpressoraTexto(printer_tools::CriaImpressoraPrintFast);
    vcl::DialogScript caixas([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    caixas.answer(vcl::mrOk).answer(vcl::mrOk);
    mede<exchange::TExportacaoContasGeral>("receivables' general export", titulos,
                                           QStringLiteral("C:\\Sistema\\Contas.Txt"));
    mede<exchange::TExportacaoListaPrecos>("price-list export", produtos,
                                           QStringLiteral("C:\\Sistema\\Lista.Txt"));
    return 0;
}
