// The load nota screen over 1,000,000 sale documents: opening the screen on its list, moving in the list
// (a key in the grid, a jump by the navigator) and the 15-second refresh of its tables and the main form's.
// Run by hand: build/bench/bench_cargas [repetitions, default 200]. Prints p50 and p99 in milliseconds.
#include "ApoioBench.h"
#include "core/Auto0000.h"
#include "orders/VendaCargas.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

namespace {

// Fills a temporary database with sale documents through the main form's connection, then times
// the screen's steps one kind at a time. The main form is created and given its parameter rows
// first, and it outlives each screen opened after it. Openings use a fresh screen per pass, while
// keys, jumps and refreshes share one later screen, so each series starts from the list position
// the previous one left.
constexpr int kNotas = 1000000;

void preencheNotas(core::TT_Inicial& f) {
    bde::Database& db = *f.wwtbl_produto->database();
    const QString notas = db.physicalName(QStringLiteral("VENDDEVO"));
    bde::Transaction t(db);
    // Fifty consecutive documents share a CARGA, giving 20,000 loads, and one in three has series
    // M10. For example, i = 50 gives CONTROLE 51, NRO_NOTA 000051, series SF, CARGA 2 and TOT_NOTA
    // 60.
    for (int i = 0; i < kNotas; ++i)
        db.exec(QStringLiteral(
                    "INSERT INTO \"%1\" (CONTROLE, NRO_NOTA, SER_NOTA, CARGA, DT_EMISS, COD_CLIENTE, "
                    "CLI_FORN, TIPO_NOTA, CFOP, NOME_CLI, TOT_NOTA) VALUES (?, ?, ?, ?, '2024-03-15', "
                    "'000001', 'Cliente', 'Importacao', '5.12.0', 'CLIENTE', ?)")
                    .arg(notas),
                {i + 1, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                 i % 3 ? QStringLiteral("SF") : QStringLiteral("M10"), 1 + i / 50, 10.0 + i % 700})
            .finish();
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads the platform when the application object is built, so this must be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    // Fewer than 20 repetitions are raised to 20; text that is not a number reads as 0 and also
    // gives 20.
    const int vezes = argc > 1 ? std::max(20, atoi(argv[1])) : 200;

    vcl::DialogScript caixas([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    core::TT_Inicial f;
    f.FormCreate();
    bench::umaLinha(f.wwtbl_parametros, {{"RAZAO_SOCIAL", "DISTRIBUIDORA"}, {"UF", "RS"}});
    bench::umaLinha(f.T_AjusteSist, {{"Versoes", ""}});
    std::fprintf(stderr, "filling %d documents...\n", kNotas);
    preencheNotas(f);
    std::fprintf(stderr, "measuring...\n");

    bench::TemposDosPassos abertura;
    for (int i = 0; i < std::min(vezes, 50); ++i) {
        abertura.inicia();
        auto* tela = new orders::Tfvendascargas(nullptr);
        tela->Show();
        QApplication::processEvents();
        abertura.mede();
        tela->Close();
        // processEvents leaves deferred deletions queued, so they are delivered here, after the
        // timed span.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    abertura.imprime("opening the screen");

    auto* tela = new orders::Tfvendascargas(nullptr);
    tela->Show();
    tela->activateWindow();
    QApplication::setActiveWindow(tela);
    // Keyboard focus takes effect only in an active window, so the run stops with 1 without one.
    if (!QTest::qWaitForWindowActive(tela)) return 1;

    // Down in the list, and the navigator's jumps to either end.
    bench::TemposDosPassos tecla, salto;
    tela->wwDBGrid1->setFocus();
    for (int i = 0; i < vezes; ++i) {
        tecla.inicia();
        QTest::keyClick(tela->wwDBGrid1, Qt::Key_Down);
        tecla.mede();
    }
    tecla.imprime("a key down in the list");
    for (int i = 0; i < vezes; ++i) {
        salto.inicia();
        // Even passes go to the last row and odd ones to the first, so each jump crosses the whole
        // list.
        tela->navegador->Buttons(i % 2 ? vcl::nbFirst : vcl::nbLast)->click();
        QApplication::processEvents();
        salto.mede();
    }
    salto.imprime("navigator to first or last");

    bench::TemposDosPassos refresco;
    for (int i = 0; i < vezes; ++i) {
        refresco.inicia();
        // The handler is called directly, so no pass waits for the timer.
        tela->Timer1Timer();
        QApplication::processEvents();
        refresco.mede();
    }
    refresco.imprime("the 15-second refresh");
    std::printf("documents %d\n", kNotas);
    // The screen has no parent to delete it, and it must go before the main form does on return.
    delete tela;
    return 0;
}
