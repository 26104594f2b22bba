// The component on the emulated older Sweda: command strings through SERSWEDA ordinal 2, replies read back.
#include "platform/ecf/EmuladoSersweda.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoswedatest {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoSwedaTest : public ComponenteEmuladoTest {
protected:
    EmuladoSwedaTest() : sersweda(ecf), prg(conjunto()) {
        prg.SetECFModel(printers::teSweda);
        prg.OnError = [this](int codigo, const QString& texto) {
            erros << QPair<int, QString>(codigo, texto);
        };
        EXPECT_TRUE(prg.AbrePortaSerial(0));
    }
    ecf::Bibliotecas conjunto() {
        ecf::Bibliotecas b = outras.conjunto();
        b.sersweda = &sersweda;
        return b;
    }

    ecf::EmuladoSersweda sersweda;
    TPrgFisc prg;
    QList<QPair<int, QString>> erros;
};

// A sale through the component: item discount, subtotal discount, payment and message; then the COO.
TEST_F(EmuladoSwedaTest, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    ASSERT_TRUE(prg.AbreCupom());
    ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5, 1), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABAO", "02", 3, 1.99), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "II", 1.5, 4), printers::fdvalor, 2));
    EXPECT_TRUE(prg.FechaCupomSweda(QStringLiteral("d"), QStringLiteral("Obrigado pela preferência"),
                                    Currency::fromUnits(40), Currency::fromCents(97), {},
                                    QStringLiteral("N")));
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().descontos, Currency::fromCents(197));
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(35));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(35));

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "0001");

    prg.LeituraX();
    EXPECT_TRUE(prg.ReducaoZ());
    EXPECT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_TRUE(prg.StatusImpressora());
}

// Opening a coupon over an open one: the printer's refusal reaches OnError as the open coupon.
TEST_F(EmuladoSwedaTest, OpenCouponRefusalReachesOnError) {
    ASSERT_TRUE(prg.AbreCupom());
    EXPECT_FALSE(prg.AbreCupom());
    EXPECT_FALSE(prg.Executed());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0], (QPair<int, QString>(10, QStringLiteral("CUPOM FISCAL ABERTO"))));
}

} // namespace

} // namespace unidade_emuladoswedatest
