// The component on the emulated Epson (InterfaceEpson): what it sends is understood, and what comes back
// reads as it should, the state reply included.
#include "platform/ecf/EmuladoInterfaceEpson.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoepsontest {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoEpsonTest : public ComponenteEmuladoTest {
protected:
    EmuladoEpsonTest() : prg(libs()) { prg.SetECFModel(printers::teEpson); }

    ecf::Bibliotecas libs() {
        ecf::Bibliotecas b = outras.conjunto();
        b.interfaceEpson = &epson;
        return b;
    }

    ecf::EmuladoInterfaceEpson epson{ecf};
    TPrgFisc prg;
};

// A sale from opening to closing, then the coupon number, the rates and the readings as the component
// reads them; no state reply along the way gives a message.
TEST_F(EmuladoEpsonTest, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    ASSERT_TRUE(prg.AbreCupom());
    ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABÃO", "02", 3, 1.99), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "NN", 1.5, 4), printers::fdvalor, 2));
    ASSERT_TRUE(prg.CancelaItem(2));
    ASSERT_TRUE(prg.IniciaFechamentoCupom(QLatin1Char('d'), 1.0));
    ASSERT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(20)));
    ASSERT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(15)));
    ASSERT_TRUE(prg.TerminaFechamentoCupom(QStringLiteral("Obrigado pela preferência")));
    EXPECT_TRUE(prg.Executed());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(30));
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(3697));

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000001");

    printers::TTabelaAliquotas tabela{};
    prg.LeAliquotas(tabela);
    EXPECT_EQ(tabela[1], 18.0f);
    EXPECT_EQ(tabela[4], 25.0f);

    prg.LeituraX();
    prg.ReducaoZ();
    EXPECT_TRUE(prg.Executed());
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.vendaLiquida(), Currency::fromUnits(30));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// Paper out: the state reply's command result becomes the component's message, and the call counts as
// failed.
TEST_F(EmuladoEpsonTest, PaperOutShowsTheFunctionAndTheCommandResult) {
    dialogs.answer(vcl::mrOk);
    ecf.simulaFalha(ecf::Falha::SemPapel);
    prg.AbreCupom();
    EXPECT_FALSE(prg.Executed());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("EPSON_Fiscal_Abrir_Cupom\n")));
    EXPECT_TRUE(dialogs.texts()[0].endsWith(QStringLiteral("Falta de papel")));
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
}

} // namespace

} // namespace unidade_emuladoepsontest
