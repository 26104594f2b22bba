// The program's own printer set: a whole coupon through the component on the MP-2100 lands on the emulated
// printer, and X and Z leave its fiscal-memory record.
#include "platform/ecf/EmuladoConjunto.h"
#include "EmuladoFixture.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoconjuntotest {

using rtl::Currency;

namespace {

class CupomEmulado : public testsupport::RootTest {};

TEST_F(CupomEmulado, CouponCycleAndReadingsLandOnThePrinter) {
    testsupport::ScriptedDialogs dialogs;
    ecf::BibliotecasEmuladas libs;
    printers::TPrgFisc prg(libs.conjunto());
    prg.SetECFModel(printers::teBematech2100);

    ASSERT_TRUE(prg.AbreCupom());
    ASSERT_TRUE(prg.VendeItem(itemCupom("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(itemCupom("7891000200200", "SABÃO", "02", 3, 1.99), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(itemCupom("7891000300307", "LEITE", "NN", 1.5, 4), printers::fdvalor, 2));
    ASSERT_TRUE(prg.CancelaItem(2));
    ASSERT_TRUE(prg.IniciaFechamentoCupom(QLatin1Char('d'), 1.0));
    ASSERT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(20)));
    ASSERT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(15)));
    ASSERT_TRUE(prg.TerminaFechamentoCupom(QStringLiteral("Obrigado pela preferência")));
    EXPECT_EQ(libs.impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(libs.impressora.totaisDia().vendaLiquida(), Currency::fromUnits(30));

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo.toInt(), libs.impressora.coo());

    prg.LeituraX();
    prg.ReducaoZ();
    ASSERT_EQ(libs.impressora.memoriaFiscal().size(), 1);
    EXPECT_EQ(libs.impressora.memoriaFiscal()[0].totais.vendaLiquida(), Currency::fromUnits(30));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace

} // namespace unidade_emuladoconjuntotest
