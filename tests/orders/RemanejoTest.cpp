// The load transfer as the dispatcher uses it: products of a load cancelled or swapped for another over
// the load's orders, the orders' totals after it, and a process killed in the middle.
#include "PedidoFixture.h"

#include "orders/Remanejo.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "support/Child.h"
#include "support/Modal.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <memory>

namespace pedidostest {

namespace {

// The load's lines as "order product table quantity total", in the order the table keeps them.
QStringList linhasRemanejo(int carga) {
    bde::Table t;
    t.SetTableName(QStringLiteral("PEDDITEM"));
    t.Open();
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName(QStringLiteral("CARGA")).AsInteger() != carga) continue;
        QStringList l;
        for (const char* c : {"PEDIDO", "COD_PRODUTO", "TBL_PRECO", "QUANTIDADE", "VL_TOTAL"})
            l << t.FieldByName(QLatin1String(c)).AsString();
        out << l.join(QLatin1Char(' '));
    }
    return out;
}

QString totalDoPedido(const QString& codigo, int carga) {
    bde::Table t;
    t.SetTableName(QStringLiteral("ACADPEDD"));
    t.Open();
    return t.Lookup(QStringLiteral("CODIGO;CARGA"), {codigo, carga}, QStringLiteral("VLR_TOTAL")).toString();
}

// Types the rows into the empty grid as "product, substitute, quantity", one per row; the load and "Ajustar".
void ajustaPelaTela(orders::TFRemanejo& r, const QString& carga, const QStringList& linhas) {
    QTest::mouseClick(r.carga, Qt::LeftButton);
    testsupport::typeKeys(r.carga, carga);
    if (!linhas.isEmpty()) {
        QTest::mouseClick(r.DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        for (const QString& l : linhas) {
            const QStringList c = l.split(QLatin1Char(','));
            testsupport::typeKeys(r.DBGrid1, c[0] + "{Enter}" + c[1] + "{Enter}" + c[2] + "{Enter}");
        }
    }
    QTest::mouseClick(r.BBtn_ajustar, Qt::LeftButton);
}

} // namespace

class RemanejoTest : public PedidoFixture {
protected:
    void SetUp() override {
        PedidoFixture::SetUp();
        produto("000001", "ARROZ 5KG", 10);
        produto("000002", "FEIJAO 1KG", 8);
        produto("000003", "OLEO 900ML", 6);
    }
    static void pedidoDaCarga(const QString& codigo, int carga, double desconto = 0) {
        gravaLinha("ACADPEDD",
                   {{"CODIGO", codigo}, {"CARGA", carga}, {"VL_DESC", desconto}, {"VLR_TOTAL", 0}});
    }

    static void linhaDaCarga(const QString& pedido, int carga, const QString& produto, double qtde,
                             double preco, const QString& tabela = "01") {
        gravaLinha("PEDDITEM", {{"PEDIDO", pedido},
                                {"CARGA", carga},
                                {"COD_PRODUTO", produto},
                                {"DESCRICAO", "PRODUTO " + produto},
                                {"TBL_PRECO", tabela},
                                {"QUANTIDADE", qtde},
                                {"VL_UNITARIO", preco},
                                {"VL_TOTAL", qtde * preco}});
    }
    void remaneja(const QString& carga, const QStringList& linhas) {
        testsupport::quandoAbrirModal<orders::TFRemanejo>(
            [&](orders::TFRemanejo& r) { ajustaPelaTela(r, carga, linhas); });
        f->Comando(QStringLiteral("RemanejodeCargas1Click"));
    }
};

// Cancelling 10 of a product ordered 30, 20 and 10 takes 5, 3 and 2 (shares 5; 3,33; 1,67); the goods
// given free, another product and the same order code in another load keep theirs; each order's total is
// its own lines in this load less its discount; the rows stay for the next time.
TEST_F(RemanejoTest, CancelaPorPartesEmTresPedidos) {
    pedidoDaCarga("000001", 5, 40);
    pedidoDaCarga("000002", 5);
    pedidoDaCarga("000003", 5);
    pedidoDaCarga("000001", 6);
    linhaDaCarga("000001", 5, "000001", 30, 10);
    linhaDaCarga("000001", 5, "000001", 4, 10, "09");
    linhaDaCarga("000002", 5, "000001", 20, 10);
    linhaDaCarga("000002", 5, "000002", 2, 8);
    linhaDaCarga("000003", 5, "000001", 10, 10);
    linhaDaCarga("000001", 6, "000001", 30, 10);

    remaneja("5", {"1,,10"});

    EXPECT_EQ(linhasRemanejo(5),
              (QStringList{"000001 000001 01 25 250", "000001 000001 09 4 40", "000002 000001 01 17 170",
                           "000002 000002 01 2 16", "000003 000001 01 8 80"}));
    EXPECT_EQ(linhasRemanejo(6), (QStringList{"000001 000001 01 30 300"}));
    EXPECT_EQ(totalDoPedido("000001", 5), "250"); // 250 + 40 given free - 40 discount
    EXPECT_EQ(totalDoPedido("000002", 5), "186");
    EXPECT_EQ(totalDoPedido("000003", 5), "80");
    EXPECT_EQ(totalDoPedido("000001", 6), "0"); // another load's order is not this load's
    bde::Table rem;
    rem.SetTableName(QStringLiteral("REMANEJO.db"));
    rem.Open();
    ASSERT_FALSE(rem.IsEmpty());
    EXPECT_EQ(rem.FieldByName(QStringLiteral("PRODUTO")).AsString(), "000001");
    EXPECT_EQ(rem.FieldByName(QStringLiteral("TROCA")).AsString(), "000000");
}

// Swaps: 3 of A for B over two orders of 2 each gives 1 and 1 (the third unit stays); 5 of A in an order
// without B leaves the A line at 0 and adds B at A's price, table and load; where the order has a B line of
// its own it grows and is priced at A's price. Applied again, the standing rows find A's lines emptied and
// change nothing.
TEST_F(RemanejoTest, TrocaPorPartesEAplicadaDeNovo) {
    for (const char* p : {"000001", "000002", "000003"})
        pedidoDaCarga(p, 7);
    linhaDaCarga("000001", 7, "000001", 2, 10);
    linhaDaCarga("000002", 7, "000001", 2, 10);
    linhaDaCarga("000002", 7, "000003", 1, 7);
    linhaDaCarga("000003", 7, "000002", 5, 8, "02");

    remaneja("7", {"1,3,3", "2,3,5"});

    const QStringList depois{"000001 000001 01 1 10", "000002 000001 01 1 10", "000002 000003 01 2 20",
                             "000003 000002 02 0 0",  "000001 000003 01 1 10", "000003 000003 02 5 40"};
    EXPECT_EQ(linhasRemanejo(7), depois);
    EXPECT_EQ(totalDoPedido("000003", 7), "40");

    // The second product's lines add up to zero now: the standing row is skipped, never divided by.
    remaneja("7", {});
    EXPECT_EQ(linhasRemanejo(7),
              (QStringList{"000001 000001 01 0 0", "000002 000001 01 0 0", "000002 000003 01 3 30",
                           "000003 000002 02 0 0", "000001 000003 01 2 20", "000003 000003 02 5 40"}));
}

// A quantity above what the load holds: each line gives at most what it has, no line goes negative; the
// swap moves what there was, the cancel deletes the emptied lines.
TEST_F(RemanejoTest, QuantidadeAcimaDaCarga) {
    pedidoDaCarga("000001", 8);
    pedidoDaCarga("000002", 8);
    linhaDaCarga("000001", 8, "000001", 2, 10);
    linhaDaCarga("000002", 8, "000001", 3, 10);
    linhaDaCarga("000002", 8, "000002", 4, 8);
    remaneja("8", {"2,3,100", "1,,100"});
    EXPECT_EQ(linhasRemanejo(8), (QStringList{"000002 000002 01 0 0", "000002 000003 01 4 32"}));
    EXPECT_EQ(totalDoPedido("000001", 8), "0");
    EXPECT_EQ(totalDoPedido("000002", 8), "32");
}

// A load that is not a number is refused with nothing written and the screen left open.
TEST_F(RemanejoTest, CargaQueNaoENumero) {
    pedidoDaCarga("000001", 9);
    linhaDaCarga("000001", 9, "000001", 2, 10);
    dialogs.answer("Informe o Número da Carga (somente algarismos).", vcl::mrOk);
    testsupport::quandoAbrirModal<orders::TFRemanejo>([&](orders::TFRemanejo& r) {
        ajustaPelaTela(r, "9 OR 1=1", {"1,,1"});
        EXPECT_TRUE(r.isVisible());
        EXPECT_EQ(testsupport::focusName(), "carga");
        r.Close();
    });
    f->Comando(QStringLiteral("RemanejodeCargas1Click"));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhasRemanejo(9), (QStringList{"000001 000001 01 2 20"}));
}

// Killed inside "Ajustar" after two lines were written: none of it is kept, and the next "Ajustar" does
// the whole of it.
TEST_F(RemanejoTest, MortoNoMeioDoAjusteNaoDeixaNadaPelaMetade) {
    for (const char* p : {"000001", "000002", "000003"}) {
        pedidoDaCarga(p, 4);
        linhaDaCarga(p, 4, "000001", 10, 10);
    }
    gravaLinha("REMANEJO.db", {{"PRODUTO", "000001"}, {"TROCA", "000002"}, {"QUANTIDADE", 6}});
    const QStringList antes = linhasRemanejo(4);
    std::unique_ptr<QProcess> filho(testsupport::startChild("remaneja_e_morre"));
    ASSERT_TRUE(filho->waitForFinished(120000));
    EXPECT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();
    EXPECT_EQ(linhasRemanejo(4), antes);
    EXPECT_EQ(totalDoPedido("000001", 4), "0");

    remaneja("4", {});
    EXPECT_EQ(linhasRemanejo(4),
              (QStringList{"000001 000001 01 8 80", "000002 000001 01 8 80", "000003 000001 01 8 80",
                           "000001 000002 01 2 20", "000002 000002 01 2 20", "000003 000002 01 2 20"}));
    EXPECT_EQ(totalDoPedido("000002", 4), "100");
}

} // namespace pedidostest

// Opens the load transfer from the menu, types load 4 and dies at the second line written by "Ajustar".
VALDORA_CHILD(remaneja_e_morre) {
    (void)args;
    vcl::DialogScript caixas;
    core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
    core::NivelUsuario = 5;
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    principal->resize(1280, 800);
    testsupport::showActive(principal.get());
    orders::RegistraPedidos();
    bool aberta = false;
    QTimer::singleShot(0, [&] {
        auto* r = qobject_cast<orders::TFRemanejo*>(QApplication::activeModalWidget());
        if (!r) return;
        aberta = true;
        auto escritas = std::make_shared<int>(0);
        r->Itens->AfterPost = [escritas](bde::Table&) {
            if (++*escritas == 2) std::raise(SIGKILL);
        };
        QTest::mouseClick(r->carga, Qt::LeftButton);
        testsupport::typeKeys(r->carga, "4");
        QTest::mouseClick(r->BBtn_ajustar, Qt::LeftButton);
    });
    principal->Comando(QStringLiteral("RemanejodeCargas1Click"));
    return aberta ? 3 : 2; // "Ajustar" ended without the second write
}
