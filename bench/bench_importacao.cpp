// The load import over 1,000,000 orders and 1,000,000 sale documents: "&Importar" of a load of 100 orders
// of 20 items each, every order becoming a whole nota (numbers, header, items and stock, receivables and
// the cash first installment, the order marked, the nota saved).
// Run by hand: build/bench/bench_importacao [loads, default 5]. Prints p50 and p99 in milliseconds.
#include "ApoioBench.h"
#include "core/Auto0000.h"
#include "orders/ConfiguraNota.h"
#include "orders/VendaCargas.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Builds a large order and document register in a temporary directory, then opens the import
// screen once and times one click of its import button per load. main first gives the main form's
// tables the few rows the orders refer to, preenche adds the bulk through the same form's
// database, and the measured loop comes last. A timer confirms the modal form that each import may
// raise. The load numbers 20000 + c are the link between the two halves: preenche writes them and
// main types them.
constexpr int kVolume = 1000000;
constexpr int kPedidosPorCarga = 100;
constexpr int kItens = 20;

// Pads with zeros to at least six digits: 42 gives "000042". The width is a minimum, so 1000000
// keeps its seven digits.
QString codigo6(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// Everything goes in under one transaction, so two million inserts share a single commit. The form
// must already be created, since the database is taken from its product table.
void preenche(core::TT_Inicial& f, int cargas) {
    bde::Database& db = *f.wwtbl_produto->database();
    const QString notas = db.physicalName(QStringLiteral("VENDDEVO"));
    const QString pedidos = db.physicalName(QStringLiteral("ACADPEDD"));
    const QString itens = db.physicalName(QStringLiteral("PEDDITEM"));
    bde::Transaction t(db);
    // The order's code and load together stay unique: i = 250 gives code 000051 of load 3.
    for (int i = 0; i < kVolume; ++i) {
        db.exec(QStringLiteral("INSERT INTO \"%1\" (CONTROLE, NRO_NOTA, SER_NOTA, CARGA, COD_CLIENTE, CFOP, "
                               "TOT_NOTA) VALUES (?, ?, 'SF', ?, '000001', '5.12.0', 10)")
                    .arg(notas),
                {i + 1, codigo6(i + 1), 1 + i / 50})
            .finish();
        // Invoiced orders of old loads.
        db.exec(QStringLiteral("INSERT INTO \"%1\" (CODIGO, CARGA, CLIENTE, VENDEDOR, GERADO) VALUES (?, ?, "
                               "'000001', '000001', 'Sim')")
                    .arg(pedidos),
                {codigo6(1 + i % 100), 1 + i / 100})
            .finish();
    }
    // The loads to import: numbers above the old ones.
    for (int c = 0; c < cargas; ++c) {
        // The old orders end at load 1 + 999999 / 100 = 10000, so no order already marked "Sim"
        // shares a load with these.
        const int carga = 20000 + c;
        for (int p = 1; p <= kPedidosPorCarga; ++p) {
            db.exec(QStringLiteral(
                        "INSERT INTO \"%1\" (CODIGO, CARGA, CLIENTE, VENDEDOR, GERADO, EMITIDO, "
                        "FORM_PAGTO, TPAGTO) VALUES (?, ?, '000001', '000001', 'Não', 'N', '000001', "
                        "'DINHEIRO')")
                        .arg(pedidos),
                    {codigo6(p), carga})
                .finish();
            // Item s uses product s, so main has to register at least kItens products.
            for (int s = 1; s <= kItens; ++s)
                db.exec(
                      QStringLiteral("INSERT INTO \"%1\" (PEDIDO, CARGA, SEQ, COD_PRODUTO, DESCRICAO, "
                                     "QUANTIDADE, VL_UNITARIO, TBL_PRECO) VALUES (?, ?, ?, ?, 'PRODUTO', 1, "
                                     "10, '01')")
                          .arg(itens),
                      {codigo6(p), carga, s, codigo6(s)})
                    .finish();
        }
    }
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // Set before the main form exists, so that its data is created under the temporary directory.
    qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, which becomes one load, not the default five.
    const int cargas = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    vcl::DialogScript caixas([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    // "Carga Importada" once a load.
    for (int i = 0; i < cargas; ++i)
        caixas.answer(vcl::mrOk);
    core::TT_Inicial f;
    f.FormCreate();
    bench::umaLinha(
        f.wwtbl_parametros,
        {{"RAZAO_SOCIAL", "DISTRIBUIDORA"}, {"UF", "RS"}, {"CX_VENDAS", true}, {"CTACX_VENDAS", "1"}});
    bench::umaLinha(f.T_AjusteSist, {{"Versoes", ""}});
    bench::linha(f.wwTbl_PlanoCta, {{"CODIGO", "1"}, {"NOME", "CAIXA"}, {"DEB_CRE", "Débito"}});
    bench::linha(f.wwtbl_clientes, {{"CODIGO", "000001"}, {"NOME", "CLIENTE"}, {"UF", "RS"}});
    bench::linha(f.wwTbl_vendedor, {{"CODIGO", "000001"}, {"NOME", "VENDEDOR"}});
    bench::linha(f.wwTbl_cfop, {{"CODIGO", "5.12.1"}, {"CALC_ICMS", "Sim"}, {"FORA_ESTB", "Não"}});
    bench::linha(f.wwtbl_Fpagto, {{"CODIGO", "000001"}, {"NOME", "ENTRADA + 30"}});
    bench::linha(f.tbl_prazos, {{"FPAGTO", "000001"}, {"DIAS", 0}});
    // Together with the row of 0 days this makes two installments, one at once and one after 30
    // days.
    bench::linha(f.tbl_prazos, {{"FPAGTO", "000001"}, {"DIAS", 30}});
    bench::linha(f.TPagto, {{"Codigo", 1}, {"Tipo", "DINHEIRO"}, {"Baixa", "Sim"}});
    // A load orders 100 of each product, so this stock outlasts the run.
    for (int s = 1; s <= kItens; ++s)
        bench::linha(f.wwtbl_produto, {{"CODIGO", codigo6(s)}, {"NOME", "PRODUTO"}, {"SALDO_ATU", 1.0e9}});
    std::fprintf(stderr, "filling %d orders and %d documents...\n", kVolume, kVolume);
    preenche(f, cargas);
    std::fprintf(stderr, "measuring...\n");

    // Shown and painted before the clock starts, so the first load does not pay for it.
    auto* tela = new orders::Tfvendascargas(nullptr);
    tela->Show();
    QApplication::processEvents();
    QTimer confirma;
    confirma.setInterval(1);
    // The import's click does not return while a modal form is open, so the confirmation has to
    // come from the event loop. The cast gives null for no modal widget or another kind, and that
    // tick does nothing.
    QObject::connect(&confirma, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<orders::TConfNota*>(QApplication::activeModalWidget()))
            d->BitBtn1->click();
    });
    confirma.start();
    bench::TemposDosPassos importacao;
    for (int c = 0; c < cargas; ++c) {
        // Typed outside the timed span, which covers the click alone.
        tela->Carga->setText(QString::number(20000 + c));
        importacao.inicia();
        tela->bbtn_incluirClick();
        importacao.mede();
    }
    importacao.imprime("importing a load of 100 orders of 20 items");
    std::printf("orders %d, documents %d, loads %d\n", kVolume, kVolume, cargas);
    delete tela;
    return 0;
}
