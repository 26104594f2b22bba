// The component on the emulated Sweda ST120: packets written and read through SerialMFD.
#include "platform/ecf/EmuladoSerialMFD.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <QRegularExpression>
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
    ecf::Bibliotecas conjunto() { return conjunto(serial); }
    ecf::Bibliotecas conjunto(ecf::SerialMFD& biblioteca) {
        ecf::Bibliotecas b = outras.conjunto();
        b.serialMFD = &biblioteca;
        return b;
    }

    // The family's closing takes the discount, the payment and the message in one call; the component has
    // no other payment step for this model, so the coupon is paid once.
    void vendeCupom() {
        ASSERT_TRUE(prg.AbreCupom());
        ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABAO", "02", 3, 1.99), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "II", 1.5, 4), printers::fdvalor, 2));
        ASSERT_TRUE(prg.CancelaItem(2));
        prg.FechaCupomSweda(QStringLiteral("d"), QStringLiteral("Obrigado pela preferência"),
                            Currency::fromUnits(40), Currency::fromUnits(1), QStringLiteral("Volte sempre"),
                            QStringLiteral("01"));
        ASSERT_TRUE(prg.Executed());
    }

    ecf::EmuladoSerialMFD serial;
    TPrgFisc prg;
};

// A sale through the component: the paper roll shows it, then the COO, the rates and the payment-form
// names it reads back.
TEST_F(EmuladoST120Test, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    vendeCupom();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.totaisDia().porAliquota.value(QStringLiteral("I1")), Currency::fromCents(581));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(30));
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(3697));

    confereBobina(ecf,
                  {"COO:000001", "001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01",
                   "002 7891000200200 SABAO", "1,500 x 4,00 I1", "CANCELAMENTO ITEM 002", "DESCONTO R$",
                   "TROCO R$", "Volte sempre", "Obrigado pela preferência"},
                  {"\\nDinheiro +40,00\\n"});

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

// X then Z leave the day's record in the fiscal memory; a new printer object on the same port (the program
// started again) carries on from the counters, and the next coupon takes the next number.
TEST_F(EmuladoST120Test, XThenZLeaveTheRecordAndCountersSurviveARestart) {
    vendeCupom();
    const auto depois = encerraDiaEReinicia(prg);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.porAliquota.value(QStringLiteral("T01")), r(24.19));

    const DiaSeguinte amanha;
    ecf::EmuladoSerialMFD biblioteca(*depois);
    TPrgFisc novo(conjunto(biblioteca));
    novo.SetECFModel(printers::teSwedaST120);
    EXPECT_TRUE(novo.AbrePortaSerial(0));
    EXPECT_TRUE(novo.AbreCupom());
    EXPECT_TRUE(novo.VendeItem(item("7891000300307", "LEITE", "II", 1, 4), printers::fdvalor, 2));
    QString coo;
    novo.NumeroCupom(coo);
    EXPECT_EQ(coo, "000004");
    EXPECT_EQ(depois->cooDocumento(), 4);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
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
