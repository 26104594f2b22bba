// The emulated fiscal printer's item: the command checked, the paper roll appended and what the item changed
// appended to the state's journal with one sync. Beside it, two floors in the same process, with no printer
// work at all: the item's own bytes (its lines of the roll, its record of the journal) appended to two files
// with one fdatasync, as the counter's floor does; and the printer's whole state written aside, synced once
// and renamed, as each item cost when the state was only ever written whole.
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
#include <fcntl.h>
#include <unistd.h>

namespace {

// What a file gained past `de` bytes.
QByteArray cauda(const QString& arquivo, qint64 de) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(de)) return {};
    return f.readAll();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int porCupom = argc > 1 ? std::atoi(argv[1]) : 100;
    const int cupons = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir raiz;
    qputenv("VALDORA_ROOT", raiz.path().toUtf8());

    ecf::ImpressoraEmulada ecf;
    bench::TemposDosPassos item;
    bench::TemposDosPassos acrescimo;
    bench::TemposDosPassos inteiro;
    const QString arquivoPiso = raiz.path() + QStringLiteral("/piso.json");
    const int bobinaPiso = ::open(QFile::encodeName(raiz.path() + QStringLiteral("/piso.bobina")).constData(),
                                  O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const int diarioPiso = ::open(QFile::encodeName(raiz.path() + QStringLiteral("/piso.diario")).constData(),
                                  O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (bobinaPiso < 0 || diarioPiso < 0) return 1;
    qint64 registro = 0;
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
            const qint64 bobina = QFile(ecf.arquivoBobina()).size();
            const qint64 diario = QFile(ecf.arquivoDiario()).size();
            item.inicia();
            if (!ecf.vendeItem(produto).ok()) return 1;
            item.mede();

            const QByteArray linhas = cauda(ecf.arquivoBobina(), bobina);
            const QByteArray mudou = cauda(ecf.arquivoDiario(), diario);
            registro = mudou.size();
            acrescimo.inicia();
            if (::write(bobinaPiso, linhas.constData(), size_t(linhas.size())) != linhas.size() ||
                ::write(diarioPiso, mudou.constData(), size_t(mudou.size())) != mudou.size() ||
                ::fdatasync(diarioPiso) != 0)
                return 1;
            acrescimo.mede();

            const QByteArray estado = ecf.conteudoEstado();
            inteiro.inicia();
            if (!win::writeFileDurably(arquivoPiso, estado, nullptr, win::Sync::FileOnly)) return 1;
            inteiro.mede();
        }
        if (!ecf.efetuaPagamento(QStringLiteral("Dinheiro"), ecf.subtotal()).ok() ||
            !ecf.terminaFechamento({}).ok())
            return 1;
    }
    std::printf("%d coupons of %d items; the last item's record %lld bytes, the whole state %lld bytes\n",
                cupons, porCupom, qlonglong(registro), qlonglong(QFile(arquivoPiso).size()));
    item.imprime("item on the emulated printer");
    acrescimo.imprime("floor: the item's bytes appended, one fdatasync");
    inteiro.imprime("floor: the whole state aside, one sync, renamed");
    ::close(bobinaPiso);
    ::close(diarioPiso);
    return 0;
}
