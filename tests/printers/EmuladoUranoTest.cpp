// The component on the emulated Urano printers (DLL2EFC3 for the 1EFC/2EFC, DllG2 for the other): what it
// sends is understood, and what comes back reads as it should.
#include "NomeCaso.h"
#include "platform/ecf/EmuladoDll2Efc3.h"
#include "platform/ecf/EmuladoDllG2.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladouranotest {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoUranoTest : public ComponenteEmuladoTest {
protected:
    EmuladoUranoTest() : prg(libs()) { prg.SetECFModel(printers::teUrano2EFC); }

    ecf::Bibliotecas libs() { return libs(dll2efc3, dllg2); }
    ecf::Bibliotecas libs(ecf::Dll2Efc3& efc, ecf::DllG2& g2) {
        ecf::Bibliotecas b = outras.conjunto();
        b.dll2efc3 = &efc;
        b.dllg2 = &g2;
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

// The whole coupon cycle on each of the three models, each closing the way the component offers it.
class EmuladoUranoCicloTest : public EmuladoUranoTest,
                              public ::testing::WithParamInterface<printers::TECFModel> {
protected:
    EmuladoUranoCicloTest() {
        prg.SetECFModel(GetParam());
        prg.IniciaDriver(0);
    }
    bool dllG2() const { return GetParam() == printers::teUrano; }
    // What the coupon leaves: the DllG2 model keeps every item and takes no discount.
    Currency vendaLiquida() const { return dllG2() ? r(36.97) : r(30); }

    void vendeCupom() {
        vendeTres();
        const QString mensagem = QStringLiteral("Obrigado pela preferência");
        if (dllG2()) {
            // The component gives this model neither an item cancellation nor a discount on the subtotal:
            // both send nothing; the cancellation is refused aloud, so no screen takes it as done.
            EXPECT_ANY_THROW(prg.CancelaItem(2));
            EXPECT_FALSE(prg.Executed());
            EXPECT_FALSE(prg.IniciaFechamentoCupom(QLatin1Char('d'), 1.0));
            prg.PagaCupomUrano(QStringLiteral("-2"), QStringLiteral("DINHEIRO"), Currency::fromUnits(20));
            ASSERT_TRUE(prg.Executed());
            prg.PagaCupomUrano(QStringLiteral("-1"), QStringLiteral("Cartão"), Currency::fromUnits(20));
            ASSERT_TRUE(prg.Executed());
            prg.EncerraDocumentoUrano(mensagem);
            ASSERT_TRUE(prg.Executed());
            return;
        }
        ASSERT_TRUE(prg.CancelaItem(2));
        ASSERT_TRUE(prg.IniciaFechamentoCupom(QLatin1Char('d'), 1.0));
        // The 1EFC pays by the form in the text's first characters; the 2EFC always in cash.
        const bool um = GetParam() == printers::teUrano1EFC;
        ASSERT_TRUE(prg.EfetuaFormaPagamento(um ? QStringLiteral("01DINHEIRO") : QStringLiteral("Dinheiro"),
                                             Currency::fromUnits(20)));
        ASSERT_TRUE(prg.EfetuaFormaPagamento(um ? QStringLiteral("02Cartão") : QStringLiteral("Cartão"),
                                             Currency::fromUnits(15)));
        ASSERT_TRUE(prg.TerminaFechamentoCupom(mensagem));
    }
};

// The paper roll holds the sale as the model made it; the coupon number, the day's totals and the grand
// total agree with it.
TEST_P(EmuladoUranoCicloTest, CouponCycleLandsOnThePrinterAndReadsBack) {
    vendeCupom();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    const ecf::TotaisDia& dia = ecf.totaisDia();
    EXPECT_EQ(dia.cupons, 1);
    EXPECT_EQ(dia.vendaLiquida(), vendaLiquida());
    EXPECT_EQ(dia.porAliquota.value(QStringLiteral("T01")), dllG2() ? r(25) : r(24.19));
    EXPECT_EQ(dia.porAliquota.value(QStringLiteral("T02")), dllG2() ? r(5.97) : Currency());
    EXPECT_EQ(ecf.grandeTotal(), r(36.97));

    const QString papel = bobina();
    QStringList esperados{QStringLiteral("COO:000001"), QStringLiteral("001 7891000100103 ARROZ 5KG"),
                          QStringLiteral("2,000 x 12,50 T01"), QStringLiteral("002 7891000200200 SABAO"),
                          QStringLiteral("1,500 x 4,00 I1")};
    if (dllG2()) {
        esperados << QStringLiteral("Obrigado pela preferencia"); // the component takes the accents off
        EXPECT_FALSE(papel.contains(QStringLiteral("CANCELAMENTO ITEM")));
        EXPECT_FALSE(papel.contains(QStringLiteral("DESCONTO")));
    } else {
        esperados << QStringLiteral("CANCELAMENTO ITEM 002") << QStringLiteral("DESCONTO R$")
                  << QStringLiteral("Obrigado pela preferência");
    }
    // The second payment: the 2EFC's goes to cash as well.
    const QString segunda =
        GetParam() == printers::teUrano2EFC ? QStringLiteral("Dinheiro") : QStringLiteral("Cartão");
    const int valorSegunda = dllG2() ? 20 : 15;
    EXPECT_TRUE(papel.contains(QRegularExpression(QStringLiteral("\\nDinheiro +20,00\\n"))));
    EXPECT_TRUE(
        papel.contains(QRegularExpression(QStringLiteral("\\n%1 +%2,00\\n").arg(segunda).arg(valorSegunda))));
    if (segunda != QLatin1String("Dinheiro")) {
        EXPECT_EQ(dia.porForma.value(segunda), Currency::fromUnits(valorSegunda));
    }
    esperados << QStringLiteral("TROCO R$");
    for (const QString& esperado : esperados)
        EXPECT_TRUE(papel.contains(esperado)) << esperado.toStdString();

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000001");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// X then Z leave the day's record in the fiscal memory; a new printer object on the same port (the program
// started again) carries on from the counters, and the next coupon takes the next number.
TEST_P(EmuladoUranoCicloTest, XThenZLeaveTheRecordAndCountersSurviveARestart) {
    vendeCupom();
    const auto depois = encerraDiaEReinicia(prg, vendaLiquida());

    const DiaSeguinte amanha;
    ecf::EmuladoDll2Efc3 efc(*depois);
    ecf::EmuladoDllG2 g2(*depois);
    TPrgFisc novo(libs(efc, g2));
    novo.SetECFModel(GetParam());
    novo.IniciaDriver(0);
    EXPECT_TRUE(novo.AbreCupom());
    EXPECT_TRUE(novo.VendeItem(item("7891000300307", "LEITE", "II", 1, 4), printers::fdvalor, 2));
    QString coo;
    novo.NumeroCupom(coo);
    EXPECT_EQ(coo, "000004");
    EXPECT_EQ(depois->cooDocumento(), 4);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modelos, EmuladoUranoCicloTest,
                         ::testing::Values(printers::teUrano2EFC, printers::teUrano1EFC, printers::teUrano),
                         [](const ::testing::TestParamInfo<printers::TECFModel>& info) {
                             return info.param == printers::teUrano2EFC   ? "Urano2EFC"
                                    : info.param == printers::teUrano1EFC ? "Urano1EFC"
                                                                          : "DllG2";
                         });

} // namespace

} // namespace unidade_emuladouranotest
