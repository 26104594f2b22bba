// The component on the emulated Epson (InterfaceEpson): what it sends is understood, and what comes back
// reads as it should, the state reply included.
#include "platform/ecf/EmuladoInterfaceEpson.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoepsontest {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoEpsonTest : public ComponenteEmuladoTest {
protected:
    EmuladoEpsonTest() : prg(libs()) { prg.SetECFModel(printers::teEpson); }

    ecf::Bibliotecas libs() { return libs(epson); }
    ecf::Bibliotecas libs(ecf::InterfaceEpson& biblioteca) {
        ecf::Bibliotecas b = outras.conjunto();
        b.interfaceEpson = &biblioteca;
        return b;
    }

    // The component pays every payment of this model with the printer's first form, so both go to cash.
    void vendeCupom() {
        ASSERT_NO_FATAL_FAILURE(vendeTresItens(prg, QStringLiteral("NN")));
        ASSERT_NO_FATAL_FAILURE(fechaEmTresPassos(prg));
        EXPECT_TRUE(prg.Executed());
    }

    ecf::EmuladoInterfaceEpson epson{ecf};
    TPrgFisc prg;
};

// A sale from opening to closing: the paper roll shows it, then the coupon number, the rates and the
// readings as the component reads them; no state reply along the way gives a message.
TEST_F(EmuladoEpsonTest, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    vendeCupom();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.totaisDia().porAliquota.value(QStringLiteral("N1")), Currency::fromCents(581));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(30));
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(3697));

    confereBobina(ecf,
                  {"COO:000001", "001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01",
                   "002 7891000200200 SABAO", "1,500 x 4,00 N1", "CANCELAMENTO ITEM 002", "DESCONTO R$",
                   "TROCO R$", "Obrigado pela preferência"},
                  {"\\nDinheiro +20,00\\n", "\\nDinheiro +15,00\\n"});

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000001");

    printers::TTabelaAliquotas tabela{};
    prg.LeAliquotas(tabela);
    EXPECT_EQ(tabela[1], 18.0f);
    EXPECT_EQ(tabela[4], 25.0f);

    prg.LeituraX();
    prg.ReducaoZ();
    EXPECT_TRUE(prg.Executed());
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.vendaLiquida(), Currency::fromUnits(30));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// X then Z leave the day's record in the fiscal memory; a new printer object on the same port (the program
// started again) carries on from the counters, and the next coupon takes the next number.
TEST_F(EmuladoEpsonTest, XThenZLeaveTheRecordAndCountersSurviveARestart) {
    vendeCupom();
    const auto depois = encerraDiaEReinicia(prg);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.porAliquota.value(QStringLiteral("T01")), r(24.19));

    const DiaSeguinte amanha;
    ecf::EmuladoInterfaceEpson biblioteca(*depois);
    TPrgFisc novo(libs(biblioteca));
    novo.SetECFModel(printers::teEpson);
    EXPECT_TRUE(novo.AbreCupom());
    EXPECT_TRUE(novo.VendeItem(item("7891000300307", "LEITE", "NN", 1, 4), printers::fdvalor, 2));
    QString coo;
    novo.NumeroCupom(coo);
    EXPECT_EQ(coo, "000004");
    EXPECT_EQ(depois->cooDocumento(), 4);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// Paper out: the state reply's command result becomes the component's message, and the call counts as
// failed.
TEST_F(EmuladoEpsonTest, PaperOutShowsTheFunctionAndTheCommandResult) {
    dialogs.answer(vcl::mrOk);
    ecf.simulaFalha(ecf::Falha::SemPapel);
    prg.AbreCupom();
    EXPECT_FALSE(prg.Executed());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("EPSON_Fiscal_Abrir_Cupom\n")));
    EXPECT_TRUE(dialogs.texts()[0].endsWith(QStringLiteral("Falta de papel")));
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
}

} // namespace

} // namespace unidade_emuladoepsontest
