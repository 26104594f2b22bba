// The bank book in other processes: two workstations typing movements of one day at once, and one killed
// in the middle of a save.
#include "LivrosFixture.h"

#include "Estacao.h"
#include "support/Child.h"

#include <QGroupBox>
#include <QProcess>
#include <QSet>

#include <csignal>

namespace livrostest {

namespace {

struct Estacao : financetest::Estacao<finance::TCad_MovBanc> {
    Estacao() : financetest::Estacao<finance::TCad_MovBanc>(QStringLiteral("Item_movbancClick")) {}
};

} // namespace

// Types a deposit of 100,00 and dies as soon as its cash mirror is written, inside the save.
VALDORA_CHILD(banco_grava_e_morre) {
    (void)args;
    vcl::DialogScript caixas;
    win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    Estacao e;
    if (!e.tela) return 2;
    e.principal->wwTbl_MovCaixa->AfterPost = [](bde::Table&) { std::raise(SIGKILL); };
    chave(e.tela, "15032024");
    LivrosFixture::movimentoBanco(e.tela, "DEP1", "03032024", "1", "100", "2.01.001");
    return 3; // the save never wrote the mirror
}

// Types ten deposits of 10,00 dated the 3rd, all registered on the 15th.
VALDORA_CHILD(banco_digita) {
    vcl::DialogScript caixas;
    win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    Estacao e;
    if (!e.tela) return 2;
    for (int i = 1; i <= 10; ++i) {
        chave(e.tela, "15032024");
        // A failed assertion here would not fail the parent: the movement must have opened.
        if (focusName() != "DBEdit_documento") return 5;
        LivrosFixture::movimentoBanco(e.tela, args.value(0) + QString::number(i), "03032024", "1", "10",
                                      "2.01.001");
    }
    return caixas.shown().isEmpty() ? 0 : 4;
}

namespace {

class LivrosEstacoesTest : public LivrosFixture {};

// Killed inside a save: neither the movement, its balances, its mirror nor its number are kept; the same
// movement then goes through whole.
TEST_F(LivrosEstacoesTest, KilledInsideASaveLeavesNothingOfTheMovement) {
    std::unique_ptr<QProcess> filho(testsupport::startChild("banco_grava_e_morre"));
    ASSERT_TRUE(filho->waitForFinished(120000));
    EXPECT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();
    EXPECT_TRUE(livroBanco().isEmpty());
    EXPECT_TRUE(diasBanco().isEmpty());
    EXPECT_TRUE(livroCaixa().isEmpty());
    EXPECT_TRUE(diasCaixa().isEmpty());
    EXPECT_EQ(figuras("PARAMETR.DB", {"CONTROLE", "CONTROL1"}), QStringList{"10 10"});

    auto* t = abreBanco();
    ASSERT_NE(t, nullptr);
    chave(t, "15032024");
    movimentoBanco(t, "DEP1", "03032024", "1", "100", "2.01.001");
    EXPECT_EQ(livroBanco().size(), 1);
    EXPECT_EQ(diasBanco(), QStringList{"55555 03/03/2024 100 0 100"});
    EXPECT_EQ(espelhos(), QStringList{"DEP1 03/03/2024 2.01.001 Débito 100 10"});
    EXPECT_EQ(diasCaixa(), QStringList{"03/03/2024 0 100 -100 "});
}

// Two workstations typing movements of one day at once: no row is lost, each has a registration and a
// control number of its own with its own mirror, and both balances hold all twenty.
TEST_F(LivrosEstacoesTest, TwoWorkstationsTypingOneDayLoseNoRow) {
    std::unique_ptr<QProcess> a(testsupport::startChild("banco_digita", {"A"}));
    std::unique_ptr<QProcess> b(testsupport::startChild("banco_digita", {"B"}));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QStringList registros = figuras("ACADMOVB.DB", {"DATAMOV", "REG"});
    EXPECT_EQ(registros.size(), 20);
    EXPECT_EQ(QSet<QString>(registros.begin(), registros.end()).size(), 20);
    const QStringList controles = figuras("ACADMOVB.DB", {"CTRL_LCTS"});
    EXPECT_EQ(QSet<QString>(controles.begin(), controles.end()).size(), 20);
    const QStringList mirrors = figuras("TBLCAIXA.DB", {"CTRL_LCTS"});
    EXPECT_EQ(mirrors.size(), 20);
    for (const QString& c : controles)
        EXPECT_TRUE(mirrors.contains(c)) << c.toStdString();
    EXPECT_EQ(diasBanco(), QStringList{"55555 03/03/2024 200 0 200"});
    EXPECT_EQ(diasCaixa(), QStringList{"03/03/2024 0 200 -200 "});
}

} // namespace

} // namespace livrostest
