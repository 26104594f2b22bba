// The component on the emulated MP-20, both generations: what it sends is understood, and what comes back
// reads as it should.
#include "NomeCaso.h"
#include "platform/ecf/Bibliotecas.h"
#include "platform/ecf/EmuladoMp20fi32.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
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

class EmuladoMP20Test : public ComponenteEmuladoTest,
                        public ::testing::WithParamInterface<printers::TECFModel> {
protected:
    EmuladoMP20Test() : mp20(ecf), prg(soMp20(&mp20)) {
        prg.SetECFModel(GetParam());
        prg.OnError = [this](int codigo, const QString& texto) {
            erros << QPair<int, QString>(codigo, texto);
        };
    }

    void vendeCupom() {
        ASSERT_NO_FATAL_FAILURE(vendeTresItens(prg));
        fechaEmTresPassos(prg);
    }

    ecf::EmuladoMp20fi32 mp20;
    TPrgFisc prg;
    QList<QPair<int, QString>> erros;
};

// A sale from opening to closing, then the coupon number and the totals as the component reads them.
TEST_P(EmuladoMP20Test, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    vendeCupom();
    EXPECT_TRUE(prg.Executed());
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Cartão")), Currency::fromUnits(15));

    confereBobina(ecf, {"001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01", "CANCELAMENTO ITEM 002",
                        "1,500 x 4,00 I1", "DESCONTO R$", "Cartão", "TROCO R$", "Obrigado pela preferência"});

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

// X then Z leave the day's record in the fiscal memory; a new printer object on the same port (the program
// started again) carries on from the counters, and the next coupon takes the next number.
TEST_P(EmuladoMP20Test, XThenZLeaveTheRecordAndCountersSurviveARestart) {
    vendeCupom();
    const auto depois = encerraDiaEReinicia(prg);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.porAliquota.value(QStringLiteral("T01")), r(24.19));
    EXPECT_TRUE(bobina().contains(QStringLiteral("REDUÇÃO Z")));

    const DiaSeguinte amanha;
    ecf::EmuladoMp20fi32 biblioteca(*depois);
    TPrgFisc novo(soMp20(&biblioteca));
    novo.SetECFModel(GetParam());
    EXPECT_TRUE(novo.AbreCupom());
    QString coo;
    novo.NumeroCupom(coo);
    EXPECT_EQ(coo, "000004");
}

// A payment of nothing is refused and prints nothing; the closing started again (subtotal, payment) then
// closes the coupon with its subtotal and total printed once.
TEST_P(EmuladoMP20Test, ClosingStartedAgainAfterARefusedPaymentPrintsTheTotalsOnce) {
    ASSERT_TRUE(prg.AbreCupom());
    ASSERT_TRUE(prg.VendeItem(itemCupom("1", "CANETA", "01", 3, 2.5), printers::fdvalor, 2));
    prg.IniciaFechamentoCupom(QLatin1Char('a'), 0);
    prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), Currency());
    EXPECT_FALSE(prg.Executed());
    prg.IniciaFechamentoCupom(QLatin1Char('a'), 0);
    prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), Currency::fromCents(750));
    prg.TerminaFechamentoCupom(QStringLiteral("OBRIGADO"));
    EXPECT_TRUE(prg.Executed());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(bobina().count(QStringLiteral("SUBTOTAL")), 1) << bobina().toStdString();
    EXPECT_EQ(bobina().count(QStringLiteral("\nTOTAL")), 1);
}

// Paper out: the component reports the status line with the MP-20 code 4 and the command counts as failed.
TEST_P(EmuladoMP20Test, PaperOutReachesOnErrorWithItsCode) {
    ecf.simulaFalha(ecf::Falha::SemPapel);
    EXPECT_FALSE(prg.AbreCupom());
    EXPECT_FALSE(prg.Executed());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0].first, 4);
    EXPECT_TRUE(erros[0].second.endsWith(QStringLiteral("Fim de papel!")));
    EXPECT_EQ(ecf.coo(), 0);
}

// The other faults (paper out: above): the coupon is not opened and OnError gets the MP-20 code with its
// text. A printer that does not answer is a failure of the link, whichever of the link's codes it gives.
TEST_P(EmuladoMP20Test, EachFaultReachesOnErrorWithItsCode) {
    const QMap<int, QString> doEnlace{{1, QStringLiteral("Erro de Comunicação FISICA com a SERIAL.")},
                                      {3, QStringLiteral("Erro na comunicação com a SERIAL.")},
                                      {65534, QStringLiteral("Erro no envio dos Parâmetros.")}};
    const struct {
        ecf::Falha falha;
        int codigo;
        int erro;        // the code OnError gets; 0: one of the link's
        const char* fim; // the end of its text; null: the link's text of that code
    } casos[] = {
        {ecf::Falha::Recusa, 42, 19, "Comando nao executado!(NAK)"},
        {ecf::Falha::PortaNaoAbre, 0, 3, nullptr},
        {ecf::Falha::ForaDeLinha, 0, 0, nullptr},
        {ecf::Falha::TempoEsgotado, 0, 0, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.falha));
        erros.clear();
        ecf.simulaFalha(c.falha, c.codigo);
        EXPECT_FALSE(prg.AbreCupom());
        EXPECT_FALSE(prg.Executed());
        EXPECT_EQ(ecf.coo(), 0);
        ecf.limpaFalha();
        ASSERT_EQ(erros.size(), 1);
        const auto& [codigo, texto] = erros[0];
        if (c.erro != 0) {
            EXPECT_EQ(codigo, c.erro);
        }
        if (c.fim) {
            EXPECT_TRUE(texto.endsWith(QString::fromUtf8(c.fim))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QString::number(c.codigo))) << texto.toStdString();
        } else {
            ASSERT_TRUE(doEnlace.contains(codigo)) << codigo;
            EXPECT_EQ(texto, doEnlace.value(codigo));
        }
    }
    EXPECT_TRUE(prg.AbreCupom());
}

INSTANTIATE_TEST_SUITE_P(Geracoes, EmuladoMP20Test,
                         ::testing::Values(printers::teBematech, printers::teBematechII),
                         [](const ::testing::TestParamInfo<printers::TECFModel>& info) {
                             return info.param == printers::teBematech ? "MP20" : "MP20FIII";
                         });

} // namespace

} // namespace unidade_emuladomp20test
