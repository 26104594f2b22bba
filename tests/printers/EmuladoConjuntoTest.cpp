// The program's own printer set: a whole coupon through the component on the MP-2100 lands on the emulated
// printer, and X and Z leave its fiscal-memory record.
#include "platform/ecf/EmuladoConjunto.h"
#include "EmuladoFixture.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoconjuntotest {

using rtl::Currency;

namespace {

class CupomEmulado : public testsupport::RootTest {
protected:
    CupomEmulado() { prg.SetECFModel(printers::teBematech2100); }

    void vendeCupom() {
        ASSERT_NO_FATAL_FAILURE(vendeTresItens(prg, QStringLiteral("NN")));
        fechaEmTresPassos(prg);
    }

    testsupport::ScriptedDialogs dialogs;
    ecf::BibliotecasEmuladas libs;
    printers::TPrgFisc prg{libs.conjunto()};
};

// The paper roll, the coupon number, the day's totals and the grand total agree with the sale; X and Z
// leave its record.
TEST_F(CupomEmulado, CouponCycleAndReadingsLandOnThePrinter) {
    vendeCupom();
    const ecf::ImpressoraEmulada& impressora = libs.impressora;
    EXPECT_EQ(impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(impressora.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(impressora.totaisDia().porAliquota.value(QStringLiteral("N1")), Currency::fromCents(581));
    EXPECT_EQ(impressora.totaisDia().porForma.value(QStringLiteral("Cartão")), Currency::fromUnits(15));
    EXPECT_EQ(impressora.grandeTotal(), Currency::fromCents(3697));

    confereBobina(impressora,
                  {"COO:000001", "001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01",
                   "002 7891000200200 SABÃO", "1,500 x 4,00 N1", "CANCELAMENTO ITEM 002", "DESCONTO R$",
                   "TROCO R$", "Obrigado pela preferência"},
                  {"\\nDinheiro +20,00\\n", "\\nCartão +15,00\\n"});

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000001");

    prg.LeituraX();
    prg.ReducaoZ();
    ASSERT_EQ(impressora.memoriaFiscal().size(), 1);
    EXPECT_EQ(impressora.memoriaFiscal()[0].totais.vendaLiquida(), Currency::fromUnits(30));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// X then Z leave the day's record in the fiscal memory; the program's set made again (the program started
// again) carries on from the counters, and the next coupon takes the next number.
TEST_F(CupomEmulado, XThenZLeaveTheRecordAndCountersSurviveARestart) {
    vendeCupom();
    prg.LeituraX();
    prg.ReducaoZ();
    confereDiaEncerrado(libs.impressora, Currency::fromCents(3697), Currency::fromUnits(30));

    ecf::BibliotecasEmuladas depois;
    confereDiaEncerrado(depois.impressora, Currency::fromCents(3697), Currency::fromUnits(30));

    const DiaSeguinte amanha;
    printers::TPrgFisc novo(depois.conjunto());
    novo.SetECFModel(printers::teBematech2100);
    EXPECT_TRUE(novo.AbreCupom());
    EXPECT_TRUE(novo.VendeItem(itemCupom("7891000300307", "LEITE", "NN", 1, 4), printers::fdvalor, 2));
    QString coo;
    novo.NumeroCupom(coo);
    EXPECT_EQ(coo, "000004");
    EXPECT_EQ(depois.impressora.cooDocumento(), 4);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace

} // namespace unidade_emuladoconjuntotest
