// The component on the emulated Daruma2 (Daruma32): a coupon as the counter sale drives it, the readings,
// counters that outlive the program, and each fault of the printer as this model reports it.
#include "ImpfiscInspecao.h"
#include "platform/ecf/EmuladoDaruma32.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladodaruma2test {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoDaruma2Test : public ComponenteEmuladoTest {
protected:
    EmuladoDaruma2Test() : prg(libs(daruma32)) { prg.SetECFModel(printers::teDaruma2); }

    ecf::Bibliotecas libs(ecf::Daruma32& daruma) {
        ecf::Bibliotecas b = outras.conjunto();
        b.daruma32 = &daruma;
        return b;
    }

    // The coupon as the counter sale makes it on this model: the taxed items named by their rate. The
    // one-call closing pays the rest and ends the coupon with its message; the discount on the subtotal and
    // the first payment go before it.
    void vendeCupom() {
        ASSERT_TRUE(prg.AbrePortaDaruma(0));
        prg.AbreCupom();
        ASSERT_TRUE(prg.Executed());
        for (const printers::TItemCupom& i : {item("7891000100103", "ARROZ 5KG", "18,00", 2, 12.5),
                                              item("7891000200200", "SABÃO", "12,00", 3, 1.99),
                                              item("7891000300307", "LEITE", "II", 1.5, 4)}) {
            prg.VendeItem(i, printers::fdvalor, 2);
            ASSERT_TRUE(prg.Executed()) << i.Descricao.toStdString();
        }
        prg.CancelaItem(2);
        ASSERT_TRUE(prg.Executed());
        prg.FechaCupom(QLatin1Char('d'), {}, Currency(), Currency::fromUnits(1));
        ASSERT_TRUE(prg.Executed());
        prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(20));
        ASSERT_TRUE(prg.Executed());
        prg.FechaCupomElginDaruma(QStringLiteral("d"), QStringLiteral("Obrigado pela preferência"),
                                  Currency::fromUnits(15), Currency(), QStringLiteral("Cartão"));
        ASSERT_TRUE(prg.Executed());
    }

    ecf::EmuladoDaruma32 daruma32{ecf};
    TPrgFisc prg;
};

// The sale lands on the printer whole: the paper roll, the day's totals, the grand total, the coupon number
// and the rates as the component reads them back.
TEST_F(EmuladoDaruma2Test, CouponCycleLandsOnThePrinterAndReadsBack) {
    vendeCupom();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    confereDiaDoCupom();
    const ecf::TotaisDia& dia = ecf.totaisDia();
    EXPECT_EQ(dia.porForma.value(QStringLiteral("Dinheiro")), r(15)); // the change comes out of the cash
    EXPECT_EQ(dia.porForma.value(QStringLiteral("Cartão")), r(15));

    confereBobina(ecf, {"001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01", "002 7891000200200 SABÃO",
                        "1,500 x 4,00 I1", "CANCELAMENTO ITEM 002", "DESCONTO R$", "Cartão", "TROCO R$",
                        "Obrigado pela preferência"});

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000001");

    confereTotalizadoresIntactosEAliquotas(prg);
    EXPECT_TRUE(prg.StatusImpressora());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// X then Z leave the day's record in the fiscal memory; a new printer object on the same port (the program
// started again) carries on from the counters, and the next coupon takes the next number.
TEST_F(EmuladoDaruma2Test, XThenZLeaveTheRecordAndCountersSurviveARestart) {
    vendeCupom();
    const auto depois = encerraDiaEReinicia(prg);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].cooInicial, 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.porAliquota.value(QStringLiteral("I1")), r(5.81));
    EXPECT_TRUE(bobina().contains(QStringLiteral("LEITURA X")));
    EXPECT_TRUE(bobina().contains(QStringLiteral("REDUÇÃO Z")));

    const DiaSeguinte amanha;
    ecf::EmuladoDaruma32 biblioteca(*depois);
    TPrgFisc novo(libs(biblioteca));
    novo.SetECFModel(printers::teDaruma2);
    novo.AbreCupom();
    EXPECT_TRUE(novo.Executed());
    QString coo;
    novo.NumeroCupom(coo);
    EXPECT_EQ(coo, "000004");

    // The counter sale's own closing on this model: discount, payment and message in the one call.
    novo.VendeItem(item("7891000400404", "CAFÉ", "07,00", 1, 10), printers::fdvalor, 2);
    EXPECT_TRUE(novo.Executed());
    novo.FechaCupomElginDaruma(QStringLiteral("d"), QStringLiteral("Volte sempre"), Currency::fromUnits(20),
                               r(0.5), QStringLiteral("Dinheiro"));
    EXPECT_TRUE(novo.Executed());
    EXPECT_EQ(depois->documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(depois->totaisDia().porAliquota.value(QStringLiteral("T03")), r(9.5));
    EXPECT_EQ(depois->grandeTotal(), r(46.97));
}

// Each fault of the printer: the coupon is not opened, Executed is false, and the status the component
// keeps after the call tells why; this model shows no message box of its own.
TEST_F(EmuladoDaruma2Test, EachFaultReachesTheComponentAsThisModelsStatus) {
    printers::TPrgFiscInspecao insp(prg);
    const struct {
        ecf::Falha falha;
        int codigo;
        int retorno;      // the library's return code
        bool responde;    // the printer answered the status query after it
        int st1, st2;     // its status bytes then
        const char* erro; // and its extended error
    } casos[] = {
        {ecf::Falha::SemPapel, 0, -27, true, 0x80, 0x00, "0001"},
        {ecf::Falha::Recusa, 42, -1, true, 0x00, 0x01, "0042"},
        {ecf::Falha::ForaDeLinha, 0, -6, false, 0, 0, nullptr},
        {ecf::Falha::PortaNaoAbre, 0, -5, false, 0, 0, nullptr},
        {ecf::Falha::TempoEsgotado, 0, 0, false, 0, 0, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.falha));
        ecf.simulaFalha(c.falha, c.codigo);
        prg.SetExecuted(true);
        prg.AbreCupom();
        EXPECT_FALSE(prg.Executed());
        EXPECT_EQ(insp.FRetornoDaruma(), c.retorno);
        if (c.responde) {
            EXPECT_EQ(insp.FAck(), 6);
            EXPECT_EQ(insp.FSt1(), c.st1);
            EXPECT_EQ(insp.FSt2(), c.st2);
            EXPECT_EQ(insp.FErroExtendido(), c.erro);
        } else {
            EXPECT_EQ(insp.FAck(), 0);
        }
        EXPECT_EQ(ecf.coo(), 0);
        ecf.limpaFalha();
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
    prg.AbreCupom();
    EXPECT_TRUE(prg.Executed());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Cupom);
}

} // namespace

} // namespace unidade_emuladodaruma2test
