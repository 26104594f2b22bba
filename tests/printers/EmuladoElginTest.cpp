// The component on the emulated Elgin (Elgin.DLL): a coupon as the counter sale drives it, the readings,
// counters that outlive the program, and each fault of the printer as this model's message.
#include "platform/ecf/EmuladoElgin.h"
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
namespace unidade_emuladoelgintest {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoElginTest : public ComponenteEmuladoTest {
protected:
    EmuladoElginTest() : prg(libs(elgin)) { prg.SetECFModel(printers::teElgin); }

    ecf::Bibliotecas libs(ecf::Elgin& biblioteca) {
        ecf::Bibliotecas b = outras.conjunto();
        b.elgin = &biblioteca;
        return b;
    }

    // The coupon as the counter sale makes it on this model: its one-call closing takes the discount, the
    // payment (the component offers this model no other) and the message; an empty payment type is
    // "*A VISTA".
    void vendeCupom() {
        ASSERT_TRUE(prg.AbreCupom());
        ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABÃO", "02", 3, 1.99), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "II", 1.5, 4), printers::fdvalor, 2));
        ASSERT_TRUE(prg.CancelaItem(2));
        prg.FechaCupomElginDaruma(QStringLiteral("d"), QStringLiteral("Obrigado pela preferência"),
                                  Currency::fromUnits(40), Currency::fromUnits(1), QString());
        ASSERT_TRUE(prg.Executed());
    }

    ecf::EmuladoElgin elgin{ecf};
    TPrgFisc prg;
};

// The sale lands on the printer whole: the paper roll, the day's totals, the grand total, the coupon number
// and the rates as the component reads them back.
TEST_F(EmuladoElginTest, CouponCycleLandsOnThePrinterAndReadsBack) {
    vendeCupom();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    confereDiaDoCupom();
    const ecf::TotaisDia& dia = ecf.totaisDia();
    EXPECT_EQ(dia.porForma.value(QStringLiteral("*A VISTA")), r(30)); // 40 paid, 10 of change

    confereBobina(ecf, {"001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01", "002 7891000200200 SABÃO",
                        "1,500 x 4,00 I1", "CANCELAMENTO ITEM 002", "DESCONTO R$", "*A VISTA", "TROCO R$",
                        "Obrigado pela preferência"});

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000001");
    EXPECT_TRUE(prg.Executed());

    confereTotalizadoresIntactosEAliquotas(prg);
    EXPECT_TRUE(prg.StatusImpressora());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// X then Z leave the day's record in the fiscal memory; a new printer object on the same port (the program
// started again) carries on from the counters, and the next coupon takes the next number.
TEST_F(EmuladoElginTest, XThenZLeaveTheRecordAndCountersSurviveARestart) {
    vendeCupom();
    const auto depois = encerraDiaEReinicia(prg);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].cooInicial, 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.porForma.value(QStringLiteral("*A VISTA")), r(30));
    EXPECT_TRUE(bobina().contains(QStringLiteral("LEITURA X")));
    EXPECT_TRUE(bobina().contains(QStringLiteral("REDUÇÃO Z")));

    const DiaSeguinte amanha;
    ecf::EmuladoElgin biblioteca(*depois);
    TPrgFisc novo(libs(biblioteca));
    novo.SetECFModel(printers::teElgin);
    EXPECT_TRUE(novo.AbreCupom());
    QString coo;
    novo.NumeroCupom(coo);
    EXPECT_EQ(coo, "000004");
}

// Each fault of the printer: the coupon is not opened, Executed is false, and the operator reads this
// model's message for the return code (the printer's own error for a refusal).
TEST_F(EmuladoElginTest, EachFaultReachesTheComponentAsThisModelsMessage) {
    const struct {
        ecf::Falha falha;
        int codigo;
        const char* mensagem;
    } casos[] = {
        {ecf::Falha::SemPapel, 0,
         "Erro Nº -27 - Status da impressora diferente de 6,0,0,0 (Ack, St1, St2 e St3)"},
        {ecf::Falha::Recusa, 42, "Erro nº: 42 - Comando recusado pela impressora"},
        {ecf::Falha::ForaDeLinha, 0, "Erro na comunicação."},
        {ecf::Falha::PortaNaoAbre, 0, "Erro Nº -5 - Erro ao abrir a porta de comunicação"},
        {ecf::Falha::TempoEsgotado, 0, "Erro na comunicação."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        ecf.simulaFalha(c.falha, c.codigo);
        dialogs.answer(QString::fromUtf8(c.mensagem), vcl::mrOk);
        EXPECT_FALSE(prg.AbreCupom());
        EXPECT_FALSE(prg.Executed());
        EXPECT_EQ(ecf.coo(), 0);
        ecf.limpaFalha();
    }
    EXPECT_EQ(dialogs.texts().size(), int(std::size(casos)));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(prg.AbreCupom());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Cupom);
}

} // namespace

} // namespace unidade_emuladoelgintest
