// The component on the emulated Schalter, SP and 3.0: dll32phi calls, numeric results and reply texts.
#include "NomeCaso.h"
#include "platform/ecf/EmuladoDll32phi.h"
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
namespace unidade_emuladoschaltertest {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

// One library serves both models, as in the program's own set: each sends its own sale command.
class EmuladoSchalterTest : public ComponenteEmuladoTest,
                            public ::testing::WithParamInterface<printers::TECFModel> {
protected:
    EmuladoSchalterTest() : dll32phi(ecf), prg(conjunto(dll32phi)) {
        prg.SetECFModel(GetParam());
        ecf.abrePorta();
    }
    ecf::Bibliotecas conjunto(ecf::Dll32phi& biblioteca) {
        ecf::Bibliotecas b = outras.conjunto();
        b.dll32phi = &biblioteca;
        return b;
    }
    bool trinta() const { return GetParam() == printers::teSchalter30; }

    // The counter sale names a taxed item's slot as the library numbers it, from 0: "00" is the first rate.
    // The family's closing takes the discount, the one payment and the message.
    void vendeCupom() {
        ASSERT_TRUE(prg.AbreCupom());
        ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "00", 2, 12.5), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABAO", "01", 3, 1.99), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "II", 1.5, 4), printers::fdvalor, 2));
        ASSERT_TRUE(prg.CancelaItem(2));
        ASSERT_TRUE(prg.FechaCupomSchalter(QLatin1Char('d'), QStringLiteral("Obrigado pela preferência"),
                                           Currency::fromUnits(40), Currency::fromUnits(1), {}));
    }

    ecf::EmuladoDll32phi dll32phi;
    TPrgFisc prg;
};

// A sale through the component, then the coupon number, the totals and the rates it reads back.
TEST_P(EmuladoSchalterTest, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    vendeCupom();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    confereBobina(ecf, {"001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01", "CANCELAMENTO ITEM 002",
                        "1,500 x 4,00 I1", "DESCONTO R$", "TROCO R$", "Obrigado pela preferência"});

    QString coo;
    prg.NumeroCupom(coo);
    // The SP reads the last document's number and gives the next; the 3.0 the number of the last coupon.
    EXPECT_EQ(coo, trinta() ? "000001" : "2");

    printers::TTotalizadores t;
    prg.LeTotalizadores(t);
    EXPECT_EQ(t.Tributados[0], Currency::fromCents(2419));
    EXPECT_EQ(t.Tributados[1], Currency());
    EXPECT_EQ(t.Isencao, Currency::fromCents(581));
    EXPECT_EQ(t.GrandeTotal, Currency::fromCents(3697));

    printers::TTabelaAliquotas tabela{};
    prg.LeAliquotas(tabela);
    EXPECT_TRUE(prg.Executed());
    EXPECT_EQ(tabela[1], 18.0f);
    EXPECT_EQ(tabela[2], 12.0f);
    EXPECT_EQ(tabela[5], 5.0f);
    EXPECT_EQ(tabela[6], 0.0f);

    prg.LeituraX();
    EXPECT_TRUE(prg.ReducaoZ());
    EXPECT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_TRUE(prg.StatusImpressora());
}

// X then Z leave the day's record in the fiscal memory; a new printer object on the same port (the program
// started again) carries on from the counters, and the next coupon takes the next number.
TEST_P(EmuladoSchalterTest, XThenZLeaveTheRecordAndCountersSurviveARestart) {
    vendeCupom();
    const auto depois = encerraDiaEReinicia(prg);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.porAliquota.value(QStringLiteral("I1")), r(5.81));

    const DiaSeguinte amanha;
    ecf::EmuladoDll32phi biblioteca(*depois);
    TPrgFisc novo(conjunto(biblioteca));
    novo.SetECFModel(GetParam());
    EXPECT_TRUE(novo.AbreCupom());
    QString coo;
    novo.NumeroCupom(coo);
    EXPECT_EQ(coo, trinta() ? "000004" : "4");
    EXPECT_TRUE(novo.VendeItem(item("7891000300307", "LEITE", "II", 1, 4), printers::fdvalor, 2));
    EXPECT_EQ(depois->cooDocumento(), 4);
}

// A coupon opened over an open one: the printer's number shows its table entry to the operator.
TEST_P(EmuladoSchalterTest, RefusalShowsTheTableEntry) {
    ASSERT_TRUE(prg.AbreCupom());
    dialogs.answer(QStringLiteral("90:Cupom Fiscal aberto"), vcl::mrOk);
    EXPECT_FALSE(prg.AbreCupom());
    EXPECT_FALSE(prg.Executed());
}

// Each fault of the printer: the header is not printed, no coupon begins, and the operator reads the
// family's table entry for the printer's number.
TEST_P(EmuladoSchalterTest, EachFaultShowsItsTableEntry) {
    const struct {
        ecf::Falha falha;
        int codigo;
        const char* entrada;
    } casos[] = {
        {ecf::Falha::SemPapel, 0, "81:Papel próximo do fim"},
        {ecf::Falha::Recusa, 100, "100:Impressora em período de venda"},
        {ecf::Falha::ForaDeLinha, 0, " 4:Impressora fora de linha ou desligada"},
        {ecf::Falha::PortaNaoAbre, 0, " 4:Impressora fora de linha ou desligada"},
        {ecf::Falha::TempoEsgotado, 0, " 2:Dispositivo de recepção não responde/Timeout RX"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        ecf.simulaFalha(c.falha, c.codigo);
        dialogs.answer(QString::fromUtf8(c.entrada), vcl::mrOk);
        EXPECT_FALSE(prg.AbreCupom());
        EXPECT_FALSE(prg.Executed());
        ecf.limpaFalha();
        EXPECT_EQ(dll32phi.ecfStatusCupom().mid(5, 6), "000000"); // no document begun
    }
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(ecf.coo(), 0);
    EXPECT_TRUE(prg.AbreCupom());
    EXPECT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "II", 1, 4), printers::fdvalor, 2));
    EXPECT_EQ(ecf.coo(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modelos, EmuladoSchalterTest,
                         ::testing::Values(printers::teSchalterSP, printers::teSchalter30),
                         [](const ::testing::TestParamInfo<printers::TECFModel>& info) {
                             return info.param == printers::teSchalterSP ? "SP" : "Schalter30";
                         });

} // namespace

} // namespace unidade_emuladoschaltertest
