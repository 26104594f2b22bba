// Two workstations importing one order on the Quenor screen make one nota and one pending order; one killed
// inside the import leaves the nota, the stock, the marks and the pending order all there or none of them.
#include "QuenorFixture.h"

#include "support/Child.h"

#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace quenortest {

namespace {

// A workstation importing an order on the Quenor screen as a clerk does: imported and recorded (exit 0), or
// refused as already made into a nota (exit 3). With "anuncia" it says when it starts the import and then
// waits to be killed.
VALDORA_CHILD(importa_pedido_quenor) {
    return notastest::EstacaoFilha::importaNaEstacao(QStringLiteral("TVenda_devolQuenor"), args,
                                                     editions::RegistraEdicoesNota);
}

class VendaDevolQuenorEstacoesTest : public QuenorFixture {
protected:
    // An order of `itens` lines of rice, 0,2 each, its complements loaded 0,1 each: half the rice loaded, the
    // first half of the lines billed whole, the rest pending.
    void pedidoGrande(const QString& codigo, int itens) {
        pedido(codigo, "000001", "");
        for (int i = 1; i <= itens; ++i) {
            itemPedido(codigo, i, "000123", 0.2, 12.5, QStringLiteral("ARROZ %1").arg(i));
            complemento(codigo, "000123", QStringLiteral("SACO %1").arg(i), "0,2", 0.1);
        }
    }
    static int esperaSaida(QProcess* p) {
        EXPECT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << p->readAllStandardError().toStdString();
        return p->exitCode();
    }
    static int pendentes() {
        int n = 0;
        for (const QString& t : linhas(QStringLiteral("ACADPEDD.DB"), {"TIPO"}))
            n += t == QLatin1String("Pendente");
        return n;
    }
};

} // namespace

// Two workstations importing one order at once: one nota, one pending order, the other refused.
TEST_F(VendaDevolQuenorEstacoesTest, DuasEstacoesImportamOPedidoUmaVez) {
    pedidoGrande(QStringLiteral("000090"), 20);
    std::unique_ptr<QProcess> a(testsupport::startChild(QStringLiteral("importa_pedido_quenor"), {"90"}));
    std::unique_ptr<QProcess> b(testsupport::startChild(QStringLiteral("importa_pedido_quenor"), {"90"}));
    QList<int> codigos{esperaSaida(a.get()), esperaSaida(b.get())};
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (QList<int>{0, 3}));
    EXPECT_EQ(linhas("VENDDEVO.DB", {"PEDD_IMP", "NTQUANTID"}), QStringList{"000090 2"});
    EXPECT_EQ(pendentes(), 1);
    EXPECT_DOUBLE_EQ(saldo("000123"), 48);
}

// A workstation killed inside the import leaves everything or nothing; a second run imports what is left.
TEST_F(VendaDevolQuenorEstacoesTest, EstacaoMortaNaImportacaoDeixaTudoOuNada) {
    pedidoGrande(QStringLiteral("000091"), 300);
    std::unique_ptr<QProcess> p(
        testsupport::startChild(QStringLiteral("importa_pedido_quenor"), {"91", "anuncia"}));
    ASSERT_TRUE(p->waitForReadyRead(120000));
    QThread::msleep(300);
    p->kill();
    p->waitForFinished(30000);
    if (linhas("VENDDEVO.DB", {"CONTROLE"}).isEmpty()) {
        EXPECT_TRUE(linhas("VENDITEM.DB", {"CONTROLE"}).isEmpty());
        EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", "000091", "GERADO"), "Não");
        EXPECT_EQ(pendentes(), 0);
        EXPECT_DOUBLE_EQ(saldo("000123"), 50);
        EXPECT_FALSE(complementos("000091").join(' ').contains(QLatin1String("|S|")));
        std::unique_ptr<QProcess> outra(
            testsupport::startChild(QStringLiteral("importa_pedido_quenor"), {"91"}));
        EXPECT_EQ(esperaSaida(outra.get()), 0) << outra->readAllStandardError().toStdString();
    }
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO"}).size(), 150);
    EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", "000091", "EMITIDO"), "S");
    EXPECT_EQ(pendentes(), 1);
    EXPECT_NEAR(saldo("000123"), 20, 1e-9);
}

} // namespace quenortest
