// The component on the emulated Urano printers (DLL2EFC3 for the 1EFC/2EFC, DllG2 for the other): what it
// sends is understood, and what comes back reads as it should.
#include "platform/ecf/EmuladoDll2Efc3.h"
#include "platform/ecf/EmuladoDllG2.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladouranotest {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoUranoTest : public ComponenteEmuladoTest {
protected:
    EmuladoUranoTest() : prg(libs()) { prg.SetECFModel(printers::teUrano2EFC); }

    ecf::Bibliotecas libs() {
        ecf::Bibliotecas b = outras.conjunto();
        b.dll2efc3 = &dll2efc3;
        b.dllg2 = &dllg2;
        return b;
    }
    static printers::TItemCupom item(const QString& codigo, const QString& descricao, const QString& aliquota,
                                     double quantidade, double preco) {
        printers::TItemCupom i = itemCupom(codigo, descricao, aliquota, quantidade, preco);
        i.Unidade = QStringLiteral("UN");
        return i;
    }
    void vendeTres() {
        ASSERT_TRUE(prg.AbreCupom());
        ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABÃO", "02", 3, 1.99), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "II", 1.5, 4), printers::fdvalor, 2));
    }

    ecf::EmuladoDll2Efc3 dll2efc3{ecf};
    ecf::EmuladoDllG2 dllg2{ecf};
    TPrgFisc prg;
};

// A sale from opening to closing on each model, then the coupon number and the readings as the component
// reads them. The 1EFC pays by the form in the text's first characters, the 2EFC always in cash.
TEST_F(EmuladoUranoTest, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    for (const auto modelo : {printers::teUrano2EFC, printers::teUrano1EFC}) {
        SCOPED_TRACE(int(modelo));
        prg.SetECFModel(modelo);
        prg.IniciaDriver(0);
        EXPECT_TRUE(prg.StatusImpressora());
        vendeTres();
        ASSERT_TRUE(prg.CancelaItem(2));
        ASSERT_TRUE(prg.IniciaFechamentoCupom(QLatin1Char('d'), 1.0));
        ASSERT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("01DINHEIRO"), Currency::fromUnits(30)));
        ASSERT_TRUE(prg.TerminaFechamentoCupom(QStringLiteral("Obrigado pela preferência")));
        EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    }
    EXPECT_EQ(ecf.totaisDia().cupons, 2);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(60));
    EXPECT_EQ(ecf.totaisDia().porAliquota.value(QStringLiteral("I1")), Currency::fromCents(2 * 581));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(60));
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(2 * 3697));

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000002");

    prg.LeituraX();
    EXPECT_TRUE(prg.ReducaoZ());
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.vendaLiquida(), Currency::fromUnits(60));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(EmuladoUranoTest, CouponCancelledAndItsNumberReadWhileOpen) {
    vendeTres();
    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000001");
    prg.CancelaCupom();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().cuponsCancelados, 1);
}

// A printer that does not answer is not ready; the coupon-number read then gives nothing.
TEST_F(EmuladoUranoTest, PrinterOffLineIsNotReady) {
    ecf.simulaFalha(ecf::Falha::ForaDeLinha);
    EXPECT_FALSE(prg.StatusImpressora());
    QString coo = QStringLiteral("antes");
    prg.NumeroCupom(coo);
    EXPECT_TRUE(coo.trimmed().isEmpty()) << coo.toStdString();
    ecf.limpaFalha();
    EXPECT_TRUE(prg.StatusImpressora());
}

// The named-parameter model: each call gathers its parameters, the payment adds to what the items left.
TEST_F(EmuladoUranoTest, DllG2ModelSellsCancelsAndReadsBack) {
    prg.SetECFModel(printers::teUrano);
    prg.IniciaDriver(0);
    EXPECT_TRUE(prg.StatusImpressora());
    vendeTres();
    prg.PagaCupomUrano(QStringLiteral("1"), QString(), Currency::fromUnits(40));
    prg.EncerraDocumentoUrano(QStringLiteral("Obrigado pela preferência"));
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromCents(3697));
    EXPECT_EQ(ecf.totaisDia().porAliquota.value(QStringLiteral("I1")), Currency::fromUnits(6));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromCents(3697));

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000001");

    vendeTres();
    prg.CancelaCupom();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().cuponsCancelados, 1);

    prg.LeituraX();
    EXPECT_TRUE(prg.ReducaoZ());
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.vendaLiquida(), Currency::fromCents(3697));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace

} // namespace unidade_emuladouranotest
