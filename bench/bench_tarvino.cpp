// The network's daily export ("Exportar" of the Tarvino screen) among a large product register of which one
// supplier's products are a few: the products file and the day's (empty) sales files.
// Run by hand: build/bench/bench_tarvino [products] [supplier's products]
// (defaults 100000 1000; the figures in docs/benchmarks.md also use 1000000 1000).
#include "ApoioBench.h"
#include "exchange/TelaExportaTarvino.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

QString codigo6(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    QApplication app(argc, argv);
    const int produtos = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int doFornecedor = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    const int passo = std::max(1, produtos / doFornecedor);

    bench::PreparaDados(dir, [&](bde::Database& db) {
        db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME) VALUES ('000010', 'FORNECEDOR DA REDE')")
                   .arg(db.physicalName(QStringLiteral("ACADFORN"))));
        const QString prod = db.physicalName(QStringLiteral("ACADPROD"));
        for (int i = 1; i <= produtos; ++i)
            db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME, FORNECEDOR) VALUES (?, ?, ?)").arg(prod),
                   {codigo6(i), QStringLiteral("PRODUTO %1").arg((i * 7919) % produtos),
                    i % passo ? codigo6(1 + i % 50) : QStringLiteral("000010")});
    });
    vcl::DialogScript caixas([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    QPointer<exchange::TFExportaTarvino> tela = new exchange::TFExportaTarvino(nullptr);
    tela->MaskEdit1->SetText(rtl::DateToStr(QDate::currentDate()));
    QElapsedTimer relogio;
    relogio.start();
    const double cpu0 = bench::cpuMs();
    tela->BitBtn1Click();
    const double ms = relogio.nsecsElapsed() / 1e6, cpu = bench::cpuMs() - cpu0;
    qlonglong bytes = 0;
    for (const QFileInfo& f :
         QDir(win::mapPath(QStringLiteral("c:\\Tarvino\\Produtos\\"))).entryInfoList(QDir::Files))
        bytes += f.size();
    std::printf(
        "network daily export (%d products, %d of the supplier): %.0f ms (cpu %.0f ms), products file "
        "%lld bytes\n",
        produtos, produtos / passo, ms, cpu, bytes);
    delete tela.data();
    return 0;
}
