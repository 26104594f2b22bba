// The sale and return screen over 1,000,000 documents and 1,000,000 products: opening the screen on its
// list, each keystroke of the list's incremental search, and a product code typed to its item line posted
// (stock, taxes and the nota's totals). Run by hand: build/bench/bench_notas [repetitions, default 200].
// Prints p50 and p99 in milliseconds of wall time.
#include "ApoioBench.h"
#include "core/Auto0000.h"
#include "notas/Auto0021.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace {

using bench::cpuMs;
using bench::umaLinha;

// This is the row count of each of the three filled tables, and also the bound for the codes drawn
// in the searches and items, so that each drawn code has a row behind it.
constexpr int kLinhas = 1000000;
constexpr int kItensPorNota = 30;

// Turns a zero-based row into its one-based code: 0 gives "000001" and 4710 gives "004711". Six is
// only the least width, so the last row, 999999, gives the seven digits "1000000".
QString codigoDe(int i) {
    return QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
}

// Writes by plain SQL on the database that the product table already uses, so the main form must
// have been created first. Each pass adds a product, its tax row for RS and a document, all three
// tied to the same row number.
void preenche(core::TT_Inicial& f) {
    bde::Database& db = *f.wwtbl_produto->database();
    const QString prod = db.physicalName(QStringLiteral("ACADPROD"));
    const QString trib = db.physicalName(QStringLiteral("APRDTRIB"));
    const QString notas = db.physicalName(QStringLiteral("VENDDEVO"));
    // One transaction spans all 3,000,000 inserts, which spares the fill a commit for each row.
    bde::Transaction t(db);
    for (int i = 0; i < kLinhas; ++i) {
        // Prices repeat every 5000 rows, from 1.00 to 50.99: row 250 costs 1.0 + 250 / 100.0 =
        // 3.50.
        db.exec(
              QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME, UNIDADE, PRECO_VEND, PRECO_CUST, SALDO_INI, "
                             "SALDO_ATU) VALUES (?, ?, 'UN', ?, 0, 1000, 1000)")
                  .arg(prod),
              {codigoDe(i), QStringLiteral("PRODUTO %1").arg(i), 1.0 + (i % 5000) / 100.0})
            .finish();
        // Odd rows get 17 percent and even rows 12, so that the drawn products do not all share
        // one tax rate.
        db.exec(QStringLiteral("INSERT INTO \"%1\" (COD_PROD, UF, PERC_ICM, TRIBUTO, COD_STRIB) "
                               "VALUES (?, 'RS', ?, 'Tributado', '000')")
                    .arg(trib),
                {codigoDe(i), i % 2 ? 17.0 : 12.0})
            .finish();
        // CONTROLE and NRO_NOTA carry the same number, one plain and the other padded, which lets
        // the search below aim at one document in either order. Rows divisible by three take
        // series CF, the others series 1.
        db.exec(
              QStringLiteral("INSERT INTO \"%1\" (CONTROLE, NRO_NOTA, SER_NOTA, DT_EMISS, COD_CLIENTE, "
                             "CLI_FORN, TIPO_NOTA, CFOP, NOME_CLI, TOT_NOTA) VALUES (?, ?, ?, '2024-03-15', "
                             "'000001', 'Cliente', 'Nota Fiscal', '5102', 'CLIENTE', ?)")
                  .arg(notas),
              {i + 1, codigoDe(i), i % 3 ? QStringLiteral("1") : QStringLiteral("CF"), 10.0 + i % 700})
            .finish();
    }
    t.commit();
}

// Adds one row through the table itself, opening it if needed and leaving it open. The map hands
// over its fields sorted by name, not in the order the caller wrote them.
void linha(bde::Table* t, const QVariantMap& campos) {
    if (!t->Active()) t->Open();
    t->Append();
    for (auto it = campos.begin(); it != campos.end(); ++it)
        t->FieldByName(it.key()).SetValue(it.value());
    t->Post();
}

using Tempos = bench::TemposDosPassos;

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // The root is set before the main form exists, so whatever the form reads from it at creation
    // already points to the temporary folder.
    qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    // At least 20 repetitions are run, also when the argument is not a number, since atoi then
    // gives 0.
    const int vezes = argc > 1 ? std::max(20, atoi(argv[1])) : 200;

    vcl::DialogScript caixas([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    core::TT_Inicial f;
    f.FormCreate();
    umaLinha(f.wwtbl_parametros, {{"RAZAO_SOCIAL", "AGROPECUARIA"},
                                  {"UF", "RS"},
                                  {"SERIE1", "1"},
                                  {"SERIE2", "2"},
                                  {"LOCL_PRECO", "Produto"},
                                  {"CODF_PROD", "Sequenc"}});
    umaLinha(f.T_AjusteSist, {{"Versoes", ""}});
    umaLinha(f.Maquina, {{"Maquina", "Máquina 01"}});
    // The CTR counter is set to the highest control that the fill writes, in keeping with the
    // documents already there.
    linha(f.wwtbl_mestre, {{"MST_CADS", "CTR"}, {"MST_PROX", kLinhas}});
    linha(f.wwTbl_cfop,
          {{"CODIGO", "5102"}, {"DESCRICAO", "VENDA"}, {"CALC_ICMS", "Sim"}, {"FORA_ESTB", "Não"}});
    // Customer 000001 and CFOP 5102 above are the ones named by the filled documents and typed
    // into each new nota, so these codes must stay in step.
    linha(f.wwtbl_clientes,
          {{"CODIGO", "000001"}, {"NOME", "CLIENTE"}, {"UF", "RS"}, {"VENDEDOR", "000001"}});
    linha(f.wwTbl_vendedor, {{"CODIGO", "000001"}, {"NOME", "VENDEDOR"}});
    std::fprintf(stderr, "filling %d documents and %d products...\n", kLinhas, kLinhas);
    preenche(f);
    std::fprintf(stderr, "measuring...\n");

    // The fixed seed makes each run of the same build draw the same documents and products, so its
    // times can be compared.
    std::mt19937 sorteio(42);
    std::uniform_int_distribution<int> qual(0, kLinhas - 1);

    // Opening the screen: its tables, the main form's, and the list on its last document.
    Tempos abertura;
    // Openings stop at 50 even when more repetitions are asked for: the default of 200 gives 50
    // here, while 20 gives 20.
    for (int i = 0; i < std::min(vezes, 50); ++i) {
        abertura.inicia();
        auto* tela = new notas::TVenda_devol(nullptr);
        tela->FormCreate();
        tela->Show();
        // Pending events are handled before the clock stops, so the work the screen posts while
        // showing counts as part of opening it.
        QApplication::processEvents();
        abertura.mede();
        tela->Close();
        // No event loop runs in main, so deferred deletes are delivered by hand, after the
        // measurement, before the next screen is built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    abertura.imprime("opening the list");

    auto* tela = new notas::TVenda_devol(nullptr);
    tela->FormCreate();
    tela->Show();
    tela->activateWindow();
    QApplication::setActiveWindow(tela);
    // The keys below go to the widget with the focus, which needs an active window; without one
    // the run ends with code 1.
    if (!QTest::qWaitForWindowActive(tela)) return 1;

    // The incremental search, one keystroke at a time, in the control order and in the number order.
    Tempos busca;
    for (const char* ordem : {"CONTROLE", "NRO_NOTA;SER_NOTA"}) {
        tela->wwKeyCombo1->SelectOrder(QLatin1String(ordem));
        for (int i = 0; i < vezes / 2; ++i) {
            tela->wwIncrS1->clear();
            const QString alvo = QString::number(qual(sorteio) + 1);
            // In control order the number is typed plain, in number order with its zeros: 4711 is
            // typed as "4711" or "004711", so the second order usually measures more keys per
            // search.
            const QString digitado =
                QLatin1String(ordem) == QLatin1String("CONTROLE") ? alvo : codigoDe(alvo.toInt() - 1);
            for (QChar c : digitado) {
                busca.inicia();
                QTest::keyClicks(tela->wwIncrS1, QString(c));
                busca.mede();
            }
        }
    }
    busca.imprime("incremental search, per key");
    tela->wwKeyCombo1->SelectOrder(QStringLiteral("CONTROLE"));

    // A product code typed to its item line posted, by keys as the operator types them (code, quantity, the
    // price as proposed, no discount), on notas of another series (no item limit). Starting each nota is not
    // measured.
    Tempos item;
    int numero = 0;
    // Sends each character to the widget that has the focus at that moment, looked up anew because
    // a Return may move it. A line feed in the text stands for the Return key.
    auto teclas = [tela](const QString& k) {
        for (int i = 0; i < k.size(); ++i) {
            QWidget* foco = QApplication::focusWidget();
            if (k[i] == QLatin1Char('\n'))
                QTest::keyClick(foco, Qt::Key_Return);
            else
                QTest::keyClicks(foco, QString(k[i]));
        }
    };
    for (int n = 0; n < vezes; ++n) {
        // A new nota begins at items 0, 30, 60 and so on, after the one before is saved. With 200
        // items that makes seven notas, the last with 20 items, saved after the loop.
        if (n % kItensPorNota == 0) {
            if (n > 0) QTest::mouseClick(tela->bbtn_grava, Qt::LeftButton);
            QTest::mouseClick(tela->bbtn_incluir, Qt::LeftButton);
            // The Returns follow the screen's field order up to the product field, so a change in
            // that order needs a change here.
            teclas(QStringLiteral("\n\nB\n%1\n000001\n\n\n5102\n\n\n\n\n1\n\n\nS\n\n\n\n\n\n").arg(++numero));
            // If the cursor were elsewhere, the codes would be typed into another field and the
            // times would mean nothing, so the run stops.
            if (QApplication::focusWidget() != tela->Edit_Produto) {
                std::fprintf(stderr, "the product field should have the cursor\n");
                return 1;
            }
        }
        item.inicia();
        // The code goes in without leading zeros, then the quantity 2; the remaining Returns
        // accept what the fields propose and end with the line posted.
        teclas(QString::number(qual(sorteio) + 1) + QStringLiteral("\n2\n\n\n\n"));
        item.mede();
    }
    item.imprime("typed code to posted item line");
    QTest::mouseClick(tela->bbtn_grava, Qt::LeftButton);
    std::printf("documents %d  products %d  items per nota %d\n", kLinhas, kLinhas, kItensPorNota);
    delete tela;
    return 0;
}
