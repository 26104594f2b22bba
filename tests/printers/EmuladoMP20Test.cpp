// The component on the emulated MP-20: what it sends is understood, and what comes back reads as it should.
#include "platform/ecf/Bibliotecas.h"
#include "platform/ecf/EmuladoMp20fi32.h"
#include "platform/ecf/Emulador.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladomp20test {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

ecf::Bibliotecas soMp20(ecf::Mp20fi32* mp20) {
    ecf::Bibliotecas b;
    b.mp20fi32 = mp20;
    return b;
}

class EmuladoMP20Test : public ComponenteEmuladoTest {
protected:
    EmuladoMP20Test() : mp20(ecf), prg(soMp20(&mp20)) {
        prg.SetECFModel(printers::teBematech);
        prg.OnError = [this](int codigo, const QString& texto) {
            erros << QPair<int, QString>(codigo, texto);
        };
    }

    ecf::EmuladoMp20fi32 mp20;
    TPrgFisc prg;
    QList<QPair<int, QString>> erros;
};

// A sale from opening to closing, then the coupon number and the totals as the component reads them.
TEST_F(EmuladoMP20Test, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    ASSERT_TRUE(prg.AbreCupom());
    ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABAO", "02", 3, 1.99), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "II", 1.5, 4), printers::fdvalor, 2));
    ASSERT_TRUE(prg.CancelaItem(2));
    ASSERT_TRUE(prg.IniciaFechamentoCupom(QLatin1Char('d'), 1.0));
    ASSERT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(20)));
    ASSERT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Cartão"), Currency::fromUnits(15)));
    ASSERT_TRUE(prg.TerminaFechamentoCupom(QStringLiteral("Obrigado pela preferência")));
    EXPECT_TRUE(prg.Executed());
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000001");

    printers::TTotalizadores t;
    prg.LeTotalizadores(t);
    EXPECT_EQ(t.Tributados[0], Currency::fromCents(2419));
    EXPECT_EQ(t.Isencao, Currency::fromCents(581));
    EXPECT_EQ(t.GrandeTotal, Currency::fromCents(3697));

    printers::TTabelaAliquotas tabela{};
    prg.LeAliquotas(tabela);
    EXPECT_EQ(tabela[0], 5.0f);
    EXPECT_EQ(tabela[1], 18.0f);

    prg.LeituraX();
    EXPECT_TRUE(prg.ReducaoZ());
    EXPECT_EQ(ecf.memoriaFiscal().size(), 1);
}

// Paper out: the component reports the status line with the MP-20 code 4 and the command counts as failed.
TEST_F(EmuladoMP20Test, PaperOutReachesOnErrorWithItsCode) {
    ecf.simulaFalha(ecf::Falha::SemPapel);
    EXPECT_FALSE(prg.AbreCupom());
    EXPECT_FALSE(prg.Executed());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0].first, 4);
    EXPECT_TRUE(erros[0].second.endsWith(QStringLiteral("Fim de papel!")));
    EXPECT_EQ(ecf.coo(), 0);
}

} // namespace

} // namespace unidade_emuladomp20test
