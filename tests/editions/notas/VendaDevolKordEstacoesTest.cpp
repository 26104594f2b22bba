// Two workstations starting Kord notas while a third opens coupons on a family-A counter screen, which takes
// its control numbers its own way (MST_PROX + 1 used, MST_PROX + 2 stored): no control number twice. Two
// workstations importing one order on the Kord screen make one nota; one killed inside the import leaves
// the order whole or untouched.
#include "KordFixture.h"

#include "platform/bde/Database.h"
#include "support/Child.h"
#include "support/EstacaoDeCupons.h"

#include <QProcess>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace kordtest {

namespace {

// A workstation starting `n` notas of the first own series on the Kord screen: "&Incluir", the date and the
// series as proposed, then "&Grava".
VALDORA_CHILD(notas_kord) {
    int falhas = 0;
    vcl::DialogScript caixas([&falhas](const QString& m) {
        ++falhas;
        fprintf(stderr, "%s\n", qPrintable(m));
    });
    notastest::EstacaoFilha estacao(QStringLiteral("TVenda_devolKord"), editions::RegistraEdicoesNota);
    if (!estacao.pronta()) return 5;
    return estacao.iniciaNotas(args.value(0).toInt(), QStringLiteral("{Enter}{Enter}"), falhas);
}

// A family-A counter screen opening `n` coupons: the number after MST_PROX, the sequence left two past it,
// the coupon's header written, each in one step.
VALDORA_CHILD(cupons_familia_a) {
    const int n = args.value(0).toInt();
    testsupport::EstacaoDeCupons e;
    bde::Table& mestre = e.mestre;
    bde::Table& vendas = e.vendas;
    bde::Database& db = *mestre.database();
    for (int i = 0; i < n; ++i) {
        bde::Transaction t(db);
        auto toma = [&] {
            return db.takeNumber(mestre.def().name, QStringLiteral("MST_PROX"), {QStringLiteral("MST_CADS")},
                                 {QStringLiteral("CTR")});
        };
        const qint64 controle = toma() + 1;
        toma();
        vendas.Append();
        vendas.FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(int(controle));
        vendas.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(QStringLiteral("CF"));
        vendas.FieldByName(QStringLiteral("NRO_NOTA"))
            .SetAsString(QString::number(i + 1).rightJustified(6, '0'));
        vendas.Post();
        t.commit();
    }
    return 0;
}

// A workstation importing an order on the Kord screen as a clerk does: imported and recorded (exit 0), or
// refused as already made into a nota (exit 3). With "anuncia" it says when it starts the import and then
// waits to be killed.
VALDORA_CHILD(importa_pedido_kord) {
    return notastest::EstacaoFilha::importaNaEstacao(QStringLiteral("TVenda_devolKord"), args,
                                                     editions::RegistraEdicoesNota);
}

class VendaDevolKordEstacoesTest : public KordFixture {
protected:
    // An order of `itens` items of one product, 0,1 each, on terms.
    void pedidoGrande(const QString& codigo, int itens) {
        dadosDePedidos();
        cfop(QStringLiteral("5.12.1"), QStringLiteral("VENDA A PRAZO"));
        pedido(codigo, "000001", "000001", {{"VLR_TOTAL", itens * 0.1 * 12.5}});
        for (int i = 1; i <= itens; ++i)
            itemPedido(codigo, i, "000123", 0.1, 12.5);
    }
    static int esperaSaida(QProcess* p) {
        EXPECT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << p->readAllStandardError().toStdString();
        return p->exitCode();
    }
};

// Two workstations importing one order at once: one nota, the other refused as already made into a nota.
TEST_F(VendaDevolKordEstacoesTest, DuasEstacoesImportamOPedidoUmaVez) {
    pedidoGrande(QStringLiteral("000090"), 20);
    std::unique_ptr<QProcess> a(testsupport::startChild(QStringLiteral("importa_pedido_kord"), {"90"}));
    std::unique_ptr<QProcess> b(testsupport::startChild(QStringLiteral("importa_pedido_kord"), {"90"}));
    QList<int> codigos{esperaSaida(a.get()), esperaSaida(b.get())};
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (QList<int>{0, 3}));
    EXPECT_EQ(linhas("VENDDEVO.DB", {"PEDD_IMP"}), QStringList{"000090"});
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO"}).size(), 20);
    EXPECT_DOUBLE_EQ(saldo("000123"), 48);
}

// A workstation killed inside the import leaves the nota, its items, the stock and the order's mark all
// there or none of them; a second run imports what is left.
TEST_F(VendaDevolKordEstacoesTest, EstacaoMortaNaImportacaoDeixaTudoOuNada) {
    pedidoGrande(QStringLiteral("000091"), 400);
    std::unique_ptr<QProcess> p(
        testsupport::startChild(QStringLiteral("importa_pedido_kord"), {"91", "anuncia"}));
    ASSERT_TRUE(p->waitForReadyRead(120000));
    QThread::msleep(300);
    p->kill();
    p->waitForFinished(30000);
    const int notas = int(linhas("VENDDEVO.DB", {"CONTROLE"}).size());
    const int itens = int(linhas("VENDITEM.DB", {"CONTROLE"}).size());
    const QString gerado = campo("ACADPEDD.DB", "CODIGO", "000091", "GERADO");
    if (notas == 0) {
        EXPECT_EQ(itens, 0);
        EXPECT_EQ(gerado, "Não");
        EXPECT_DOUBLE_EQ(saldo("000123"), 50);
        EXPECT_TRUE(linhas("MVTOPROD.DB", {"PRODUTO"}).isEmpty());
        std::unique_ptr<QProcess> outra(
            testsupport::startChild(QStringLiteral("importa_pedido_kord"), {"91"}));
        EXPECT_EQ(esperaSaida(outra.get()), 0) << outra->readAllStandardError().toStdString();
    }
    // Otherwise the import was stored before the kill: whole, as below.
    EXPECT_EQ(linhas("VENDDEVO.DB", {"PEDD_IMP"}), QStringList{"000091"});
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO"}).size(), 400);
    EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", "000091", "GERADO"), "Sim");
    EXPECT_NEAR(saldo("000123"), 10, 1e-9);
}

TEST_F(VendaDevolKordEstacoesTest, DuasEstacoesEUmBalcaoNuncaRepetemOControle) {
    std::unique_ptr<QProcess> a(testsupport::startChild(QStringLiteral("notas_kord"), {"500"}));
    std::unique_ptr<QProcess> b(testsupport::startChild(QStringLiteral("notas_kord"), {"500"}));
    std::unique_ptr<QProcess> c(testsupport::startChild(QStringLiteral("cupons_familia_a"), {"300"}));
    for (QProcess* p : {a.get(), b.get(), c.get()}) {
        ASSERT_TRUE(p->waitForFinished(540000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QStringList controles = linhas(QStringLiteral("VENDDEVO.DB"), {QStringLiteral("CONTROLE")});
    EXPECT_EQ(controles.size(), 1300);
    const QSet<QString> distintos(controles.begin(), controles.end());
    EXPECT_EQ(distintos.size(), 1300);
}

} // namespace

} // namespace kordtest
