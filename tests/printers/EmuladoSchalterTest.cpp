// The component on the emulated Schalter: dll32phi calls, numeric results and reply texts.
#include "platform/ecf/EmuladoDll32phi.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoschaltertest {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoSchalterTest : public ComponenteEmuladoTest {
protected:
    EmuladoSchalterTest() : dll32phi(ecf), prg(conjunto()) {
        prg.SetECFModel(printers::teSchalterSP);
        ecf.abrePorta();
    }
    ecf::Bibliotecas conjunto() {
        ecf::Bibliotecas b = outras.conjunto();
        b.dll32phi = &dll32phi;
        return b;
    }

    ecf::EmuladoDll32phi dll32phi;
    TPrgFisc prg;
};

// A sale through the component, then the next coupon number, the totals and the rates it reads back.
TEST_F(EmuladoSchalterTest, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    ASSERT_TRUE(prg.AbreCupom());
    ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABAO", "02", 3, 1.99), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "II", 1.5, 4), printers::fdvalor, 2));
    ASSERT_TRUE(prg.CancelaItem(2));
    EXPECT_TRUE(prg.FechaCupomSchalter(QLatin1Char('d'), QStringLiteral("Obrigado pela preferência"),
                                       Currency::fromUnits(40), Currency::fromUnits(1), {}));
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "2"); // the next coupon's

    printers::TTotalizadores t;
    prg.LeTotalizadores(t);
    EXPECT_EQ(t.Tributados[0], Currency::fromCents(2419));
    EXPECT_EQ(t.Isencao, Currency::fromCents(581));
    EXPECT_EQ(t.GrandeTotal, Currency::fromCents(3697));

    printers::TTabelaAliquotas tabela{};
    prg.LeAliquotas(tabela);
    EXPECT_EQ(tabela[1], 18.0f);
    EXPECT_EQ(tabela[5], 5.0f);

    prg.LeituraX();
    EXPECT_TRUE(prg.ReducaoZ());
    EXPECT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_TRUE(prg.StatusImpressora());
}

// A coupon opened over an open one: the printer's number shows its table entry to the operator.
TEST_F(EmuladoSchalterTest, RefusalShowsTheTableEntry) {
    ASSERT_TRUE(prg.AbreCupom());
    dialogs.answer(QStringLiteral("90:Cupom Fiscal aberto"), vcl::mrOk);
    EXPECT_FALSE(prg.AbreCupom());
    EXPECT_FALSE(prg.Executed());
}

} // namespace

} // namespace unidade_emuladoschaltertest
