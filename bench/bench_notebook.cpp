// One seller's notebook data file from "Exportar" to C:\Sistema\Dados000004.txt, among a large product
// register and many sale documents (each with one item) and open receivables of the seller's customers.
// Run by hand: build/bench/bench_notebook [products] [documents]
// (defaults 100000 100000; the figures in docs/benchmarks.md use 1000000 1000000).
#include "ApoioBench.h"
#include "exchange/TelaExportaPalm.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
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
    const int documentos = argc > 2 ? std::max(1, atoi(argv[2])) : 100000;
    const int clientes = 2000; // half of them the seller's
    const QDate hoje = QDate::currentDate();

    bench::PreparaDados(dir, [&](bde::Database& db) {
        db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME) VALUES ('000004', 'VENDEDOR')")
                   .arg(db.physicalName(QStringLiteral("ACADVEND"))));
        const QString cli = db.physicalName(QStringLiteral("ACADCLIE"));
        for (int c = 1; c <= clientes; ++c)
            db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME, CIDADE, VENDEDOR) VALUES (?, ?, ?, ?)")
                       .arg(cli),
                   {codigo6(c), QStringLiteral("CLIENTE %1").arg(c), QStringLiteral("CIDADE %1").arg(c % 50),
                    c % 2 ? QStringLiteral("000004") : QStringLiteral("000005")});
        const QString grp = db.physicalName(QStringLiteral("ACADGPRD"));
        for (int g = 1; g <= 100; ++g)
            db.run(
                QStringLiteral("INSERT INTO \"%1\" (CODIGO, DESCRICAO, DESCONTO) VALUES (?, ?, 5)").arg(grp),
                {codigo6(g), QStringLiteral("GRUPO %1").arg(g)});
        const QString prod = db.physicalName(QStringLiteral("ACADPROD"));
        for (int i = 1; i <= produtos; ++i)
            db.run(QStringLiteral(
                       "INSERT INTO \"%1\" (CODIGO, NOME, GRUPO, FORNECEDOR, PRECO_VEND, PRECO_VEND2, "
                       "SALDO_ATU, MESES_GRNT) VALUES (?, ?, ?, '000001', 1.5, 1.75, 10, ?)")
                       .arg(prod),
                   {codigo6(i), QStringLiteral("PRODUTO %1").arg(i), codigo6(1 + i % 100),
                    i % 20 ? QString() : QStringLiteral("I")});
        // Documents over the last year (about half within 180 days), each with one item and one title,
        // every tenth title paid.
        const QString ven = db.physicalName(QStringLiteral("VENDDEVO"));
        const QString ite = db.physicalName(QStringLiteral("VENDITEM"));
        const QString rec = db.physicalName(QStringLiteral("CTARECEB"));
        for (int d = 1; d <= documentos; ++d) {
            const QString c = codigo6(1 + d % clientes);
            const QString dia = hoje.addDays(-(d % 365)).toString(Qt::ISODate);
            db.run(QStringLiteral(
                       "INSERT INTO \"%1\" (CONTROLE, NRO_NOTA, DT_EMISS, COD_CLIENTE, FPAGTO, TOT_NOTA) "
                       "VALUES (?, ?, ?, ?, '000001', 10)")
                       .arg(ven),
                   {d, codigo6(d % 1000000), dia, c});
            db.run(QStringLiteral("INSERT INTO \"%1\" (CONTROLE, SEQ_PRODUTO, COD_PRODUTO, QUANTIDADE, "
                                  "VL_UNITARIO, VL_TOTAL) VALUES (?, 1, ?, 1, 10, 10)")
                       .arg(ite),
                   {d, codigo6(1 + d % produtos)});
            db.run(QStringLiteral(
                       "INSERT INTO \"%1\" (CONTROLE, DOCUMENTO, NRO_NOTA, COD_CLIENTE, DAT_NOTA, VENCTO, "
                       "VALOR, VL_SALDO) VALUES (?, ?, ?, ?, ?, ?, 10, ?)")
                       .arg(rec),
                   {d, codigo6(d % 1000000) + QStringLiteral("/1"), codigo6(d % 1000000), c, dia, dia,
                    d % 10 ? 10.0 : 0.0});
        }
    });
    vcl::DialogScript caixas([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    caixas.answer(vcl::mrNo);
    QPointer<exchange::TFExportaPalm> tela = new exchange::TFExportaPalm(nullptr);
    tela->Vend1->setText(QStringLiteral("000004"));
    QElapsedTimer relogio;
    relogio.start();
    const double cpu0 = bench::cpuMs();
    tela->BitBtn1Click();
    const double ms = relogio.nsecsElapsed() / 1e6, cpu = bench::cpuMs() - cpu0;
    std::printf("notebook file of seller 000004 (%d products, %d documents): %.0f ms (cpu %.0f ms), file "
                "%lld bytes\n",
                produtos, documentos, ms, cpu,
                qlonglong(QFileInfo(win::mapPath(QStringLiteral("C:\\Sistema\\Dados000004.txt"))).size()));
    delete tela.data();
    return 0;
}
