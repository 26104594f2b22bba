// The component on the emulated Yanco: every command goes through Y8000.CMD to the y8000 program, a process
// of its own that drives the printer's state file, and comes back in Y8000.STS.
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"
#include "platform/win/Settings.h"
#include "printers/Impfisc.h"

#include "EmuladoFixture.h"
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoyancotest {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoYancoTest : public ComponenteEmuladoTest {
protected:
    EmuladoYancoTest() : prg(outras.conjunto()) {
        win::Settings::setValue(QStringLiteral("Programas/Yanco"), QStringLiteral(VALDORA_Y8000));
        prg.SetECFModel(printers::teYanco);
        prg.SetNumPorta(0); // COM1, the port of the test's printer
        prg.OnError = [this](int codigo, const QString& texto) {
            erros << QString::number(codigo) + QLatin1Char(':') + texto;
        };
    }

    // The sale of the cycle: three tax codes, an item discount; 36.97 gross, 35.97 to pay.
    void vende() {
        ASSERT_TRUE(prg.AbreCupom());
        ASSERT_TRUE(prg.Executed());
        ASSERT_TRUE(
            prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5, 1), printers::fdvalor, 2));
        ASSERT_TRUE(prg.Executed());
        ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABAO", "02", 3, 1.99), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "II", 1.5, 4), printers::fdvalor, 3));
        ASSERT_TRUE(prg.Executed());
    }
    void fecha() {
        ASSERT_TRUE(prg.FechaCupom(QLatin1Char('d'), QStringLiteral("Obrigado pela preferência"),
                                   Currency::fromUnits(40), Currency()));
        ASSERT_TRUE(prg.Executed());
    }

    TPrgFisc prg;
    QStringList erros;
};

// The coupon cycle: this model takes no item cancellation, and neither the subtotal discount nor the
// payments are sent to it, so its closing pays the coupon in full in cash; the paper roll, the coupon
// number, the totals and the rates read back agree.
TEST_F(EmuladoYancoTest, CouponCycleThroughTheYancoProgram) {
    vende();
    try {
        prg.CancelaItem(2);
        ADD_FAILURE() << "item cancellation accepted";
    } catch (const printers::EInvalidEntry& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Este ECF Não Permite Cancelamento Aleatório de Itens"));
    }
    EXPECT_TRUE(prg.IniciaFechamentoCupom(QLatin1Char('D'), 1.0));
    EXPECT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(20)));
    EXPECT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Cartão"), Currency::fromUnits(16)));
    fecha();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();

    ecf.sincroniza(); // the program worked in another process
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.coo(), 1);
    const ecf::TotaisDia& t = ecf.totaisDia();
    EXPECT_EQ(t.cupons, 1);
    EXPECT_EQ(t.vendaLiquida(), Currency::fromCents(3597));
    EXPECT_EQ(t.porForma.value(QStringLiteral("Dinheiro")), Currency::fromCents(3597));
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(3697));
    confereBobina(
        ecf, {"CUPOM FISCAL", "ARROZ 5KG", "SABAO", "LEITE", "desconto item", "Obrigado pela preferência"});

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "0001");

    printers::TTotalizadores totais;
    prg.LeTotalizadores(totais);
    EXPECT_EQ(totais.Tributados[0], Currency::fromUnits(24));
    EXPECT_EQ(totais.Tributados[1], Currency::fromCents(597));
    EXPECT_EQ(totais.Isencao, Currency::fromUnits(6));
    EXPECT_EQ(totais.GrandeTotal, Currency::fromCents(3697));

    printers::TTabelaAliquotas tabela{};
    prg.LeAliquotas(tabela);
    EXPECT_TRUE(prg.Executed());
    EXPECT_EQ(tabela[1], 18.0f);
    EXPECT_EQ(tabela[5], 5.0f);
    EXPECT_TRUE(prg.StatusImpressora());
}

// The printer program drives its printer in a process of its own: a new printer still takes what the shop
// told the program that starts it, its rounding (41,125 priced at 41,13, not cut to 41,12) and its header.
TEST_F(EmuladoYancoTest, ThePrinterProgramTakesWhatTheShopTold) {
    ecf::defineArredondamentoDaLoja(true);
    ecf::defineCabecalhoDaLoja({QStringLiteral("LOJA DA BALANCA LTDA")});
    const bool aberto = prg.AbreCupom();
    const bool vendido =
        prg.VendeItem(item("0000000000789", "QUEIJO COLONIAL", "II", 1.25, 32.9), printers::fdvalor, 2);
    // The next test's printer program is told nothing of a shop.
    ecf::defineArredondamentoDaLoja(false);
    ecf::defineCabecalhoDaLoja({});
    ASSERT_TRUE(aberto && vendido) << erros.join(QLatin1Char('\n')).toStdString();
    ecf.sincroniza(); // the program worked in another process
    EXPECT_TRUE(ecf.arredonda());
    EXPECT_EQ(ecf.subtotal(), Currency::fromCents(4113));
    confereBobina(ecf, {"LOJA DA BALANCA LTDA", "QUEIJO COLONIAL", "41,13"});
}

// X then Z leave the fiscal-memory record, and the counters are there for a printer object started
// afterwards and for the program's next run.
TEST_F(EmuladoYancoTest, XThenZLeaveTheRecordAndCountersSurviveARestart) {
    vende();
    fecha();
    prg.LeituraX();
    EXPECT_TRUE(prg.Executed());
    EXPECT_TRUE(prg.ReducaoZ());
    EXPECT_TRUE(prg.Executed());

    ecf::ImpressoraEmulada reiniciada(QStringLiteral("COM1"));
    confereDiaEncerrado(reiniciada, r(36.97), r(35.97));
    ASSERT_EQ(reiniciada.memoriaFiscal().size(), 1);
    const ecf::RegistroZ& z = reiniciada.memoriaFiscal()[0];
    EXPECT_EQ(z.cooInicial, 1);
    EXPECT_EQ(z.totais.porAliquota.value(QStringLiteral("I1")), Currency::fromUnits(6));
    EXPECT_TRUE(reiniciada.totaisDia().porAliquota.isEmpty());

    EXPECT_TRUE(prg.LeituraMemoriaFiscal(QStringLiteral("1"), QStringLiteral("1"), 1, QLatin1Char('I')));
    EXPECT_TRUE(prg.Executed());
    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "0004");
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// The printer's refusals and the faults set in the settings (read by the program's own process) reach the
// component as this model's errors: OnError with the table's entry and Executed False, or, when the
// program could not reach the printer, EInvalidEntry.
TEST_F(EmuladoYancoTest, FaultsReachTheComponentAsThisModelsErrors) {
    const struct {
        const char* falha;
        int codigoRecusa;
        QString erro; // OnError, or the EInvalidEntry text when empty
    } casos[] = {
        {"SemPapel", 0, QStringLiteral("11:10:Fim de Papel*ALT")},
        {"Recusa", 41, QStringLiteral("10:41:Função não permitida sem início de Operação Fiscal")},
        {"Recusa", 7, QStringLiteral("43:Problemas de Comunicação")},
        {"ForaDeLinha", 0, {}},
        {"PortaNaoAbre", 0, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falha);
        erros.clear();
        win::Settings::setValue(QStringLiteral("ECFEmulado/Falha"), QString::fromLatin1(c.falha));
        win::Settings::setValue(QStringLiteral("ECFEmulado/CodigoRecusa"), c.codigoRecusa);
        if (c.erro.isEmpty()) {
            try {
                prg.AbreCupom();
                ADD_FAILURE() << "no exception";
            } catch (const printers::EInvalidEntry& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Erro ao Comunicar com a Impressora"));
            }
        } else {
            EXPECT_TRUE(prg.AbreCupom()); // the reply was read; the refusal is in Executed
            EXPECT_EQ(erros, QStringList{c.erro});
        }
        EXPECT_FALSE(prg.Executed());
    }
    win::Settings::remove(QStringLiteral("ECFEmulado/Falha"));
    ecf.sincroniza();
    EXPECT_EQ(ecf.coo(), 0);

    // A refusal of the printer's own state: an item with no coupon open.
    erros.clear();
    EXPECT_TRUE(prg.VendeItem(item("1", "ARROZ", "01", 1, 10), printers::fdvalor, 2));
    EXPECT_FALSE(prg.Executed());
    const QString semCupom = QStringLiteral("10:41:Função não permitida sem início de Operação Fiscal");
    EXPECT_EQ(erros, QStringList{semCupom});
}

// The program run by hand: without a port or a command file it answers that it had no command, without
// touching the printer; it finds its files whatever the case of their names.
TEST_F(EmuladoYancoTest, ProgramWithoutACommandAnswersSo) {
    const QString pasta = root.path() + QStringLiteral("/trocas");
    ASSERT_TRUE(win::ensureFolder(pasta));
    const auto roda = [&](const QStringList& argumentos) {
        QString erro;
        EXPECT_EQ(win::runProgramWait(QStringLiteral(VALDORA_Y8000), argumentos, 10000, &erro, pasta), 0)
            << erro.toStdString();
        return win::readTextLines(pasta + QStringLiteral("/Y8000.STS"));
    };
    EXPECT_EQ(roda({}), QStringList{QStringLiteral("01")});
    EXPECT_EQ(roda({QStringLiteral("1")}), QStringList{QStringLiteral("01")});
    ASSERT_TRUE(win::writeTextFile(pasta + QStringLiteral("/y8000.cmd"), {"0002", "26"}));
    EXPECT_EQ(roda({QStringLiteral("1")}), QStringList{QStringLiteral("00")});
    ecf.sincroniza();
    EXPECT_EQ(ecf.acionamentosGaveta(), 1);
    EXPECT_EQ(ecf.coo(), 0);
}

} // namespace

} // namespace unidade_emuladoyancotest
