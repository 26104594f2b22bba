// The component on the emulated Sweda ST120: packets written and read through SerialMFD.
#include "platform/ecf/EmuladoSerialMFD.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladost120test {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoST120Test : public ComponenteEmuladoTest {
protected:
    EmuladoST120Test() : serial(ecf), prg(conjunto()) {
        prg.SetECFModel(printers::teSwedaST120);
        EXPECT_TRUE(prg.AbrePortaSerial(0));
    }
    ecf::Bibliotecas conjunto() {
        ecf::Bibliotecas b = outras.conjunto();
        b.serialMFD = &serial;
        return b;
    }

    ecf::EmuladoSerialMFD serial;
    TPrgFisc prg;
};

// A sale through the component, then the COO, the rates and the payment-form names it reads back.
TEST_F(EmuladoST120Test, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    ASSERT_TRUE(prg.AbreCupom());
    ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABAO", "02", 3, 1.99), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "II", 1.5, 4), printers::fdvalor, 2));
    ASSERT_TRUE(prg.CancelaItem(2));
    prg.FechaCupomSweda(QStringLiteral("d"), QStringLiteral("Obrigado pela preferência"),
                        Currency::fromUnits(40), Currency::fromUnits(1), QStringLiteral("Volte sempre"),
                        QStringLiteral("01"));
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(30));

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000001");

    printers::TTabelaAliquotas tabela{};
    prg.LeAliquotas(tabela);
    EXPECT_EQ(tabela[1], 18.0f);
    EXPECT_EQ(tabela[5], 5.0f);
    EXPECT_EQ(tabela[6], 0.0f);

    printers::TNomesST120 nomes;
    prg.LeNomesST120(nomes);
    EXPECT_EQ(nomes[1], "01-Dinheiro");
    EXPECT_TRUE(nomes[2].isEmpty());

    prg.LeituraX();
    EXPECT_TRUE(prg.ReducaoZ());
    EXPECT_EQ(ecf.memoriaFiscal().size(), 1);
}

// A refusal of the printer ends in the "-" packet: the component shows its code and the command fails.
TEST_F(EmuladoST120Test, RefusalReachesTheOperatorWithItsCode) {
    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 1);
    dialogs.answer(QStringLiteral("Erro: 0125"), vcl::mrOk);
    prg.AbreCupom();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Erro: 0125")});
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.coo(), 0);
}

// The linked receipt of a card payment: printed when the printer takes it, and a refused line or closing
// leaves Executed False for the caller.
TEST_F(EmuladoST120Test, LinkedReceiptRefusalLeavesExecutedFalse) {
    ASSERT_TRUE(prg.AbreCupom());
    ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 1, 10), printers::fdvalor, 2));
    prg.FechaCupomSweda(QStringLiteral("d"), QString(), Currency::fromUnits(10), Currency(), QString(),
                        QStringLiteral("01"));
    ASSERT_EQ(ecf.documento(), ecf::Documento::Nenhum);

    prg.AbreVinculadoST120(QStringLiteral("01"), Currency::fromUnits(10));
    EXPECT_TRUE(prg.Executed());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Vinculado);

    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 1);
    dialogs.answer(QStringLiteral("Erro: 0125"), vcl::mrOk);
    prg.UsaVinculadoST120(QStringLiteral("CARTAO APROVADO"));
    EXPECT_FALSE(prg.Executed());

    prg.FechaVinculadoST120(QString());
    EXPECT_TRUE(prg.Executed());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
}

} // namespace

} // namespace unidade_emuladost120test
