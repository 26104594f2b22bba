// The receivables screen in other processes: one killed in the middle of a settlement through the bank, and
// two workstations creating and settling titles at the same time on one data folder.
#include "ContasFixture.h"

#include "Estacao.h"
#include "support/Child.h"

#include <QFile>
#include <QProcess>
#include <QSet>

#include <csignal>

namespace contastest {

namespace {

struct Estacao : financetest::Estacao<finance::TCtas_receber> {
    Estacao() : financetest::Estacao<finance::TCtas_receber>(QStringLiteral("Item_CtasRecClick")) {}
};

// The Bancos page of the title of that document, settled on its due date through the bank.
void liquida(finance::TContas* t, const QString& documento) {
    t->wwTbl_titulos->Locate(QStringLiteral("DOCUMENTO"), {documento});
    QTest::mouseDClick(t->wwDBGrid1->viewport(), Qt::LeftButton, {},
                       t->wwDBGrid1->visualRect(t->wwDBGrid1->currentIndex()).center());
    clicaAba(t->AbaInferior, 1);
    liquidaNoBanco(t, "1", "1.1.02", "1.1.01");
    clica(t->bbtn_grava);
}

} // namespace

// Settles the title "D1" and dies as soon as the bank movement is written, inside the settlement.
VALDORA_CHILD(liquida_e_morre) {
    (void)args;
    vcl::DialogScript caixas;
    win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    Estacao e;
    if (!e.tela) return 2;
    e.principal->wwtbl_movbanc->AfterPost = [](bde::Table&) { std::raise(SIGKILL); };
    liquida(e.tela, QStringLiteral("D1"));
    return 3; // the settlement never wrote its bank movement
}

// Creates and settles ten titles of its own, documents `prefixo`1 to 10.
VALDORA_CHILD(cria_e_liquida) {
    vcl::DialogScript caixas;
    win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    Estacao e;
    if (!e.tela) return 2;
    finance::TContas* t = e.tela;
    for (int i = 1; i <= 10; ++i) {
        const QString documento = args.value(0) + QString::number(i);
        clica(t->bbtn_incluir);
        typeKeys(t->DBEdit_ntfiscal, "{Enter}{Enter}1{Enter}");
        typeKeys(t->DBEdit_documento, documento + "{Enter}");
        typeKeys(t->DBEdit_dtnota, "01032024{Enter}10032024{Enter}10{Enter}");
        clica(t->bbtn_grava);
        liquida(t, documento);
    }
    return caixas.shown().isEmpty() ? 0 : 4;
}

namespace {

class ContasEstacoesTest : public ContasFixture {};

// Killed inside a settlement: none of its six postings, its numbers or its title changes are kept.
TEST_F(ContasEstacoesTest, KilledInsideASettlementLeavesNothingOfIt) {
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "100");
    t->Close();
    std::unique_ptr<QProcess> filho(testsupport::startChild("liquida_e_morre"));
    ASSERT_TRUE(filho->waitForFinished(120000));
    EXPECT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();
    EXPECT_TRUE(banco().isEmpty());
    EXPECT_TRUE(saldosBanco().isEmpty());
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_TRUE(saldosCaixa().isEmpty());
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D1", "VL_SALDO"), "100");
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D1", "CTRL_LCTS"), "");
    EXPECT_EQ(linhas("PARAMETR.DB", {"CONTROLE", "CONTROL1"}), QStringList{" "});

    // The same settlement from this workstation goes through whole.
    t = abreReceber();
    ASSERT_NE(t, nullptr);
    liquida(t, "D1");
    EXPECT_EQ(banco(), QStringList{"D1 10/03/2024 55555 000001 100 1"});
    EXPECT_EQ(caixa().size(), 2);
    EXPECT_EQ(saldosCaixa(), QStringList{"10/03/2024 100 100 0 "});
}

// Two workstations creating and settling titles at once: every title, movement and cash entry has a number
// of its own, and the balances hold every settlement.
TEST_F(ContasEstacoesTest, TwoWorkstationsGetTheirOwnNumbersAndTheRightBalances) {
    std::unique_ptr<QProcess> a(testsupport::startChild("cria_e_liquida", {"A"}));
    std::unique_ptr<QProcess> b(testsupport::startChild("cria_e_liquida", {"B"}));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QStringList controles = linhas("CTARECEB.DB", {"CONTROLE"});
    EXPECT_EQ(controles.size(), 20);
    EXPECT_EQ(QSet<QString>(controles.begin(), controles.end()).size(), 20);
    const QStringList caixas = linhas("TBLCAIXA.DB", {"CTRL_LCTS"});
    EXPECT_EQ(caixas.size(), 40);
    EXPECT_EQ(QSet<QString>(caixas.begin(), caixas.end()).size(), 40);
    const QStringList bancos = linhas("ACADMOVB.DB", {"CTRL_LCTS"});
    EXPECT_EQ(bancos.size(), 20);
    for (const QString& c : bancos)
        EXPECT_TRUE(caixas.contains(c)) << c.toStdString(); // the cash leg of each bank movement
    EXPECT_EQ(saldosBanco(), QStringList{"55555 10/03/2024 200  200"});
    EXPECT_EQ(saldosCaixa(), QStringList{"10/03/2024 200 200 0 "});
}

} // namespace

} // namespace contastest
