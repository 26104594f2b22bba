// The emulated fiscal printer's item: the command checked, the paper roll appended and the whole state
// written aside with one sync and renamed into place. Beside it, a floor in the same process: the same
// number of bytes written aside, synced once and renamed, with no printer work at all.
//
//     build/bench/bench_ecf [items per coupon] [coupons]
#include "ApoioBench.h"

#include "platform/ecf/Emulador.h"
#include "platform/win/DurableFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int porCupom = argc > 1 ? std::atoi(argv[1]) : 100;
    const int cupons = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir raiz;
    qputenv("VALDORA_ROOT", raiz.path().toUtf8());

    ecf::ImpressoraEmulada ecf;
    bench::TemposDosPassos item;
    bench::TemposDosPassos piso;
    const QString arquivoPiso = raiz.path() + QStringLiteral("/piso.json");
    for (int c = 0; c < cupons; ++c) {
        if (!ecf.abreCupom().ok()) return 1;
        for (int i = 1; i <= porCupom; ++i) {
            const ecf::ImpressoraEmulada::Item produto{QString::number(i),
                                                       QStringLiteral("PRODUTO %1").arg(i),
                                                       QStringLiteral("01"),
                                                       rtl::Currency::fromUnits(1),
                                                       rtl::Currency::fromUnits(3),
                                                       {},
                                                       false};
            item.inicia();
            if (!ecf.vendeItem(produto).ok()) return 1;
            item.mede();

            QFile estado(ecf.arquivoEstado());
            const QByteArray bytes = estado.open(QIODevice::ReadOnly) ? estado.readAll() : QByteArray();
            piso.inicia();
            if (!win::writeFileDurably(arquivoPiso, bytes, nullptr, win::Sync::FileOnly)) return 1;
            piso.mede();
        }
        if (!ecf.efetuaPagamento(QStringLiteral("Dinheiro"), ecf.subtotal()).ok() ||
            !ecf.terminaFechamento({}).ok())
            return 1;
    }
    std::printf("%d coupons of %d items; state of the last item %lld bytes\n", cupons, porCupom,
                qlonglong(QFile(ecf.arquivoEstado()).size()));
    item.imprime("item on the emulated printer");
    piso.imprime("floor: same bytes, one sync");
    return 0;
}
