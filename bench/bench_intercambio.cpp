// The accounting program's product file read into a large product register, and the Sintegra file of one
// month among many sale documents.
// Run by hand: build/bench/bench_intercambio [products] [lines] [documents]
// (defaults 100000 10000 100000; the figures in docs/benchmarks.md use 1000000 100000 1000000).
// While the import runs, another connection (a second workstation) writes a row every 50 ms, as a sale's
// item does, and the time each of its writes waits for the lock is printed.
#include "ApoioBench.h"
#include "core/Registry.h"
#include "exchange/Intercambio.h"
#include "exchange/Sintegra.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Measures a product import under competition for the database and then a month's Sintegra file on
// its own, both over one temporary data directory. main fills the registers, writes the column map
// and the text file, and only then starts OutraEstacao, whose thread keeps writing while the
// import form runs. That thread is joined before the Sintegra form is created, so the second
// measurement has no rival writer. The sizes from the command line shape the data as well as the
// printed figures.
QString codigo6(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// Writes the map of the text file's fixed columns: DE is the first position, counted from 1, and
// QTDE the width. It has to agree with the lines that main composes.
void mapas() {
    const QString arquivo = win::Settings::databaseFile(QStringLiteral("Impexpp"));
    // SQLite creates a missing file but not a missing directory.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mapas"));
        db.setDatabaseName(arquivo);
        db.open();
        QSqlQuery q(db);
        for (const char* t : {"CMP1_DB", "CMP2_DB", "CMP3_DB", "CMP4_DB"}) {
            q.exec(
                QStringLiteral("CREATE TABLE %1 (DB TEXT, DE INTEGER, QTDE INTEGER)").arg(QLatin1String(t)));
            q.exec(QStringLiteral("INSERT INTO %1 VALUES ('CODIGO', 1, 6)").arg(QLatin1String(t)));
        }
        // Each column starts where the one before ends: 1 + 6 = 7, 7 + 30 = 37, 37 + 9 = 46, 46 +
        // 9 = 55, and the unit ends the line at 57.
        q.exec(QStringLiteral("INSERT INTO CMP3_DB VALUES ('NOME', 7, 30), ('PRECO_VEND', 37, 9), "
                              "('PRECO_CUST', 46, 9), ('UNIDADE', 55, 3)"));
    }
    // The connection may be removed only after db and q are destroyed, hence the inner block
    // above; Qt warns of a connection still in use otherwise.
    QSqlDatabase::removeDatabase(QStringLiteral("mapas"));
}

// A second workstation: a write transaction every 50 ms on its own connection, each wait for the lock noted.
struct OutraEstacao {
    // Set by the main thread and read by the worker, so it is atomic.
    std::atomic<bool> parar{false};
    // In milliseconds. The worker alone touches it until the join, so it needs no lock.
    std::vector<double> esperas;
    std::thread fio;
    // The thread keeps a pointer to this object, and destroying a std::thread not yet joined ends
    // the program, so termina must follow before the object goes. The path is copied into the
    // thread.
    void inicia(const QString& arquivo) {
        fio = std::thread([this, caminho = arquivo.toStdString()] {
            sqlite3* db = nullptr;
            sqlite3_open(caminho.c_str(), &db);
            // Without a timeout a busy database would refuse the write at once, and there would be
            // no wait to measure.
            sqlite3_busy_timeout(db, 15000);
            sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS bench_venda (n INTEGER)", nullptr, nullptr, nullptr);
            while (!parar) {
                QElapsedTimer t;
                t.start();
                // IMMEDIATE asks for the write lock at the start, so the time covers the wait for
                // it, the insert and the commit.
                sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO bench_venda VALUES (1); COMMIT;", nullptr,
                             nullptr, nullptr);
                esperas.push_back(t.nsecsElapsed() / 1e6);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            sqlite3_close(db);
        });
    }
    // Call once after inicia. The worker looks at the flag once a turn, so the join can last one
    // write and one pause. The percentiles are positions in the sorted list: 200 waits give
    // positions 100 and 198, while up to 100 waits the p99 is the maximum.
    void termina() {
        parar = true;
        fio.join();
        std::sort(esperas.begin(), esperas.end());
        if (esperas.empty()) return;
        std::printf("other workstation's writes: n %zu  p50 %.2f ms  p99 %.2f ms  max %.2f ms\n",
                    esperas.size(), esperas[esperas.size() / 2],
                    esperas[std::min(esperas.size() - 1, esperas.size() * 99 / 100)], esperas.back());
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    QApplication app(argc, argv);
    const int produtos = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int linhas = argc > 2 ? std::max(1, atoi(argv[2])) : 10000;
    const int documentos = argc > 3 ? std::max(1, atoi(argv[3])) : 100000;
    // Documents over 36 months; the file is of the last one.
    const QDate primeiro(2022, 1, 1);
    // Both ends count: 1095 days apart makes 1096 days.
    const int dias = int(primeiro.daysTo(QDate(2024, 12, 31)) + 1);

    bench::PreparaDados(dir, [&](bde::Database& db) {
        const QString prod = db.physicalName(QStringLiteral("ACADPROD"));
        for (int i = 1; i <= produtos; ++i)
            db.run(QStringLiteral(
                       "INSERT INTO \"%1\" (CODIGO, NOME, PRECO_VEND, UNIDADE) VALUES (?, ?, 1, 'UN')")
                       .arg(prod),
                   {codigo6(i), QStringLiteral("PRODUTO %1").arg(i)});
        const QString cli = db.physicalName(QStringLiteral("ACADCLIE"));
        for (int c = 1; c <= 1000; ++c)
            db.run(QStringLiteral(
                       "INSERT INTO \"%1\" (CODIGO, NOME, UF, CGC, INSCRICAO) VALUES (?, 'CLIENTE', ?, "
                       "'12.345.678/0001-90', '123.456.789')")
                       .arg(cli),
                   {codigo6(c), c % 3 ? QStringLiteral("RS") : QStringLiteral("SC")});
        const QString vend = db.physicalName(QStringLiteral("VENDDEVO"));
        const QString item = db.physicalName(QStringLiteral("VENDITEM"));
        for (int d = 1; d <= documentos; ++d) {
            // Spreads the documents evenly in date order: of 100000, the first falls on day 0 and
            // the last on 99999 * 1096 / 100000 = 1095, which is 31/12/2024. The 64-bit product
            // leaves room for larger counts.
            const QString data = primeiro.addDays(qint64(d - 1) * dias / documentos).toString(Qt::ISODate);
            db.run(QStringLiteral(
                       "INSERT INTO \"%1\" (CONTROLE, NRO_NOTA, SER_NOTA, DT_EMISS, COD_CLIENTE, CFOP, "
                       "TOT_NOTA, BASE_ICMS) VALUES (?, ?, 'CF', ?, ?, '5.102', 30, 20)")
                       .arg(vend),
                   {d, codigo6(d % 1000000), data, codigo6(1 + d % 1000)});
            // The two items add up to the header: 20 taxed at 18% gives 3.6 of ICMS, and 10
            // untaxed completes the total of 30.
            for (int s = 1; s <= 2; ++s)
                db.run(
                    QStringLiteral("INSERT INTO \"%1\" (CONTROLE, SEQ_PRODUTO, NRO_NOTA, PERC_ICMS, VL_ICMS, "
                                   "VL_TOTAL) VALUES (?, ?, ?, ?, ?, ?)")
                        .arg(item),
                    {d, s, codigo6(d % 1000000), s == 1 ? 18.0 : 0.0, s == 1 ? 3.6 : 0.0,
                     s == 1 ? 20.0 : 10.0});
        }
    });
    mapas();
    // Half the lines change products there are, half add new ones.
    QStringList arquivo;
    for (int i = 0; i < linhas; ++i) {
        // With 100000 products, i = 1 gives the existing 99999 and i = 2 the new 100002.
        const int n = i % 2 ? produtos - i : produtos + i;
        arquivo << codigo6(n) + QStringLiteral("PRODUTO NOVO %1").arg(n).leftJustified(30) +
                       QStringLiteral("%1").arg(150 + i % 1000, 9, 10, QLatin1Char('0')) +
                       QStringLiteral("000000100") + QStringLiteral("UN ");
    }
    win::writeTextFile(win::mapPath(QStringLiteral("\\ZGA\\PROT.TXT")), arquivo);
    // The form is created by its class name below, so the registration has to come first.
    exchange::RegistraIntercambio();
    vcl::DialogScript caixas([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });

    OutraEstacao outra;
    // Started after the filling, so its waits are not those of the bulk inserts.
    outra.inicia(bde::Session::instance().fileFor(QStringLiteral("KALMIRO")));
    {
        const QString classe = QStringLiteral("TImportar_TXT");
        QPointer<vcl::TForm> tela = core::CreateRegisteredForm(classe, nullptr);
        QElapsedTimer relogio;
        relogio.start();
        // Creating the form stays outside both clocks, which bracket the routine alone.
        const double cpu0 = bench::cpuMs();
        core::RunRoutine(*tela, classe, core::Rotina::Principal);
        const double ms = relogio.nsecsElapsed() / 1e6, cpu = bench::cpuMs() - cpu0;
        std::printf("import of %d product lines into %d products: %.0f ms (cpu %.0f ms), %.0f lines/s\n",
                    linhas, produtos, ms, cpu, linhas / (ms / 1000));
    }
    outra.termina();

    // Queued before the click that may raise the box.
    caixas.answer(vcl::mrOk);
    auto* sintegra = new exchange::TGeraSintegra(nullptr);
    sintegra->FormShow();
    // The dates go in after FormShow, so nothing it does to the fields can replace them.
    sintegra->DataI->SetText(QStringLiteral("01/12/2024"));
    sintegra->DataF->SetText(QStringLiteral("31/12/2024"));
    QElapsedTimer relogio;
    relogio.start();
    const double cpu0 = bench::cpuMs();
    sintegra->Button1Click();
    const double ms = relogio.nsecsElapsed() / 1e6, cpu = bench::cpuMs() - cpu0;
    // The name carries the month and year of the period, 12 and 24, so it must change along with
    // the dates above.
    const int registros =
        int(win::readTextLines(win::mapPath(QStringLiteral("c:\\Sistema\\ICMS1224.txt"))).size());
    // Three lines of the file are left out of the count of records 50: 2803 lines would print
    // 2800.
    std::printf("Sintegra of a month among %d documents: %d records 50, %.0f ms (cpu %.0f ms)\n", documentos,
                registros - 3, ms, cpu);
    delete sintegra;
    return 0;
}
