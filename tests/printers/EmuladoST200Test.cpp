// The component on the emulated Sweda S7000/ST200 (CONVECF, and DLL2EFC3 for the S7000's cancellation):
// what it sends is understood, and what comes back reads as it should.
#include "ImpfiscInspecao.h"
#include "platform/ecf/EmuladoConvecf.h"
#include "platform/ecf/EmuladoDll2Efc3.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladost200test {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoST200Test : public ComponenteEmuladoTest {
protected:
    EmuladoST200Test() : prg(libs()) { prg.SetECFModel(printers::teSwedaST200); }

    ecf::Bibliotecas libs() {
        ecf::Bibliotecas b = outras.conjunto();
        b.convecf = &convecf;
        b.dll2efc3 = &dll2efc3;
        return b;
    }
    void vendeTres() {
        ASSERT_TRUE(prg.AbreCupom());
        ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABÃO", "02", 3, 1.99), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "FF", 1.5, 4), printers::fdvalor, 2));
    }
    int retorno() { return printers::TPrgFiscInspecao(prg).FRetorno(); }

    ecf::EmuladoConvecf convecf{ecf};
    ecf::EmuladoDll2Efc3 dll2efc3{ecf};
    TPrgFisc prg;
};

// A sale from opening to closing, then the coupon number, the rates and the readings as the component
// reads them.
TEST_F(EmuladoST200Test, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    ASSERT_TRUE(prg.AbrePortaSerial(0));
    vendeTres();
    ASSERT_TRUE(prg.CancelaItem(2));
    ASSERT_TRUE(prg.IniciaFechamentoCupom(QLatin1Char('d'), 1.0));
    ASSERT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(20)));
    ASSERT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Cartão"), Currency::fromUnits(15)));
    ASSERT_TRUE(prg.TerminaFechamentoCupom(QStringLiteral("Obrigado pela preferência")));
    EXPECT_EQ(retorno(), 1);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Cartão")), Currency::fromUnits(15));
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(3697));

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000001");

    printers::TTabelaAliquotas tabela{};
    prg.LeAliquotas(tabela);
    EXPECT_EQ(tabela[1], 18.0f);
    EXPECT_EQ(tabela[2], 12.0f);
    EXPECT_EQ(tabela[5], 5.0f);
    EXPECT_EQ(tabela[6], 0.0f);

    prg.LeituraX();
    EXPECT_TRUE(prg.ReducaoZ());
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.vendaLiquida(), Currency::fromUnits(30));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The S7000 cancels its coupon through the other library, on the same printer.
TEST_F(EmuladoST200Test, S7000CancelsTheCouponThroughDll2Efc3) {
    prg.SetECFModel(printers::teSwedaS7000);
    vendeTres();
    prg.CancelaCupom();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().cuponsCancelados, 1);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency());
}

// The component hands one buffer to every block read: a short reply must not shrink it, or a longer
// block read after it comes back cut.
TEST_F(EmuladoST200Test, ABlockReadAfterAShorterOneComesBackWhole) {
    printers::TPrgFiscInspecao insp(prg);
    prg.LeDadosST200(3);
    prg.LeDadosST200(7);
    EXPECT_EQ(insp.FRetornoSerial(), 1);
    EXPECT_EQ(insp.FDadosCONVECF().size(), 3021);
    const QByteArray totais(insp.FTotaisVendaST200().constData()); // up to the zero that ends the reply
    EXPECT_EQ(totais.count(','), 5);
    EXPECT_EQ(totais.size(), 6 * 18 + 5);
}

// Paper out: the library's code reaches FRetorno and nothing is opened.
TEST_F(EmuladoST200Test, PaperOutReachesTheComponentAsTheLibrarysCode) {
    ecf.simulaFalha(ecf::Falha::SemPapel);
    prg.AbreCupom();
    EXPECT_EQ(retorno(), -27);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.coo(), 0);
}

} // namespace

} // namespace unidade_emuladost200test
