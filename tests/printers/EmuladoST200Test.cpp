// The component on the emulated Sweda S7000/ST200 (CONVECF, and DLL2EFC3 for the S7000's cancellation):
// what it sends is understood, and what comes back reads as it should.
#include "ImpfiscInspecao.h"
#include "NomeCaso.h"
#include "platform/ecf/EmuladoConvecf.h"
#include "platform/ecf/EmuladoDll2Efc3.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladost200test {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoST200Test : public ComponenteEmuladoTest {
protected:
    EmuladoST200Test() : prg(libs()) { prg.SetECFModel(printers::teSwedaST200); }

    ecf::Bibliotecas libs() { return libs(convecf, dll2efc3); }
    ecf::Bibliotecas libs(ecf::Convecf& conv, ecf::Dll2Efc3& efc) {
        ecf::Bibliotecas b = outras.conjunto();
        b.convecf = &conv;
        b.dll2efc3 = &efc;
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

// The coupon cycle on both models, which share the library and differ in how the closing cuts the message.
class EmuladoST200CicloTest : public EmuladoST200Test,
                              public ::testing::WithParamInterface<printers::TECFModel> {
protected:
    EmuladoST200CicloTest() { prg.SetECFModel(GetParam()); }

    void vendeCupom() {
        ASSERT_TRUE(prg.AbrePortaSerial(0));
        vendeTres();
        ASSERT_TRUE(prg.CancelaItem(2));
        ASSERT_NO_FATAL_FAILURE(fechaEmTresPassos(prg));
        EXPECT_EQ(retorno(), 1);
    }
};

// A sale from opening to closing: the paper roll shows it, then the coupon number, the rates and the
// readings as the component reads them.
TEST_P(EmuladoST200CicloTest, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    vendeCupom();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.totaisDia().porAliquota.value(QStringLiteral("F1")), Currency::fromCents(581));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Cartão")), Currency::fromUnits(15));
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(3697));

    confereBobina(ecf,
                  {"COO:000001", "001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01",
                   "002 7891000200200 SABÃO", "1,500 x 4,00 F1", "CANCELAMENTO ITEM 002", "DESCONTO R$",
                   "TROCO R$", "Obrigado pela preferência"},
                  {"\\nDinheiro +20,00\\n", "\\nCartão +15,00\\n"});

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

// X then Z leave the day's record in the fiscal memory; a new printer object on the same port (the program
// started again) carries on from the counters, and the next coupon takes the next number.
TEST_P(EmuladoST200CicloTest, XThenZLeaveTheRecordAndCountersSurviveARestart) {
    vendeCupom();
    const auto depois = encerraDiaEReinicia(prg);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.porForma.value(QStringLiteral("Cartão")), r(15));

    const DiaSeguinte amanha;
    ecf::EmuladoConvecf conv(*depois);
    ecf::EmuladoDll2Efc3 efc(*depois);
    TPrgFisc novo(libs(conv, efc));
    novo.SetECFModel(GetParam());
    EXPECT_TRUE(novo.AbrePortaSerial(0));
    EXPECT_TRUE(novo.AbreCupom());
    EXPECT_TRUE(novo.VendeItem(item("7891000300307", "LEITE", "FF", 1, 4), printers::fdvalor, 2));
    QString coo;
    novo.NumeroCupom(coo);
    EXPECT_EQ(coo, "000004");
    EXPECT_EQ(depois->cooDocumento(), 4);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modelos, EmuladoST200CicloTest,
                         ::testing::Values(printers::teSwedaST200, printers::teSwedaS7000),
                         [](const ::testing::TestParamInfo<printers::TECFModel>& info) {
                             return info.param == printers::teSwedaST200 ? "ST200" : "S7000";
                         });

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
