// The order screen's numbering between workstations: two programs on one data folder pressing "&Incluir"
// at the same time never give two orders one code.
#include "PedidoFixture.h"

#include "support/Child.h"

#include <QProcess>
#include <QSet>

namespace pedidostest {

namespace {

constexpr int kVezes = 500;

} // namespace

// A workstation of its own: its main form, the order screen from the menu, "&Incluir" pressed again and
// again, back on the list each time. Any message shown is a failure.
VALDORA_CHILD(incluir_pedidos) {
    int mensagens = 0;
    vcl::DialogScript caixas([&mensagens](const QString& m) {
        ++mensagens;
        fprintf(stderr, "%s\n", qPrintable(m));
    });
    entraNoFilho(QStringLiteral("CAIXA") + args.value(0));
    core::TT_Inicial f;
    auto* tela = abreNoFilho<orders::TPedd_OS>(f, QStringLiteral("Item_PeddOSClick"));
    if (!tela) return 2;
    QTabBar* barra = tela->PageControl1->tabBar();
    for (int i = 0; i < kVezes; ++i) {
        QTest::mouseClick(tela->Bbtn_incluir, Qt::LeftButton);
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(0).center());
    }
    tela->Close();
    return mensagens + int(caixas.shown().size());
}

class NumeracaoPedidoTest : public testsupport::RootTest {};

TEST_F(NumeracaoPedidoTest, DuasEstacoesNuncaDaoOMesmoCodigo) {
    core::PreparaDadosIniciais();
    std::unique_ptr<QProcess> a(
        testsupport::startChild(QStringLiteral("incluir_pedidos"), {QStringLiteral("A")}));
    std::unique_ptr<QProcess> b(
        testsupport::startChild(QStringLiteral("incluir_pedidos"), {QStringLiteral("B")}));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    bde::Table t;
    t.SetTableName(QStringLiteral("ACADPEDD"));
    t.Open();
    QSet<QString> codigos;
    int total = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        codigos.insert(t.FieldByName(QStringLiteral("CODIGO")).AsString());
        ++total;
    }
    EXPECT_EQ(total, 2 * kVezes);
    EXPECT_EQ(codigos.size(), 2 * kVezes);
    EXPECT_TRUE(codigos.contains(QStringLiteral("P00001")));
    EXPECT_TRUE(codigos.contains(QStringLiteral("P01000")));
}

} // namespace pedidostest
