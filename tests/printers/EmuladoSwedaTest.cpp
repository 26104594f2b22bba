// The component on the emulated older Sweda: command strings through SERSWEDA ordinal 2, replies read back.
#include "platform/ecf/EmuladoSersweda.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoswedatest {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

class EmuladoSwedaTest : public ComponenteEmuladoTest {
protected:
    EmuladoSwedaTest() : sersweda(ecf), prg(conjunto()) {
        prg.SetECFModel(printers::teSweda);
        prg.OnError = [this](int codigo, const QString& texto) {
            erros << QPair<int, QString>(codigo, texto);
        };
        EXPECT_TRUE(prg.AbrePortaSerial(0));
    }
    ecf::Bibliotecas conjunto() { return conjunto(sersweda); }
    ecf::Bibliotecas conjunto(ecf::Sersweda& biblioteca) {
        ecf::Bibliotecas b = outras.conjunto();
        b.sersweda = &biblioteca;
        return b;
    }

    // The sale of the cycle: three tax codes and an item discount; 36.97 gross. This model takes no item
    // cancellation. The family's closing gives the subtotal discount, one payment and the message; the
    // component gives this model no way to have both a subtotal discount and two payments (the three-step
    // closing, tested below, pays twice but sends no discount).
    void vendeCupom() {
        ASSERT_TRUE(prg.AbreCupom());
        ASSERT_TRUE(
            prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5, 1), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABAO", "02", 3, 1.99), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "II", 1.5, 4), printers::fdvalor, 2));
        try {
            prg.CancelaItem(2);
            ADD_FAILURE() << "item cancellation accepted";
        } catch (const printers::EInvalidEntry& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Este ECF Não Permite Cancelamento Aleatório de Itens"));
        }
        EXPECT_TRUE(prg.FechaCupomSweda(QStringLiteral("d"), QStringLiteral("Obrigado pela preferência"),
                                        Currency::fromUnits(40), Currency::fromCents(97), {},
                                        QStringLiteral("N")));
        EXPECT_TRUE(erros.isEmpty());
    }

    ecf::EmuladoSersweda sersweda;
    TPrgFisc prg;
    QList<QPair<int, QString>> erros;
};

// A sale through the component: item discount, subtotal discount, payment and message, all on the paper
// roll; then the COO.
TEST_F(EmuladoSwedaTest, ComponentSellsAndReadsBackOnTheEmulatedPrinter) {
    vendeCupom();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().descontos, Currency::fromCents(197));
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(35));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(35));
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(3697));

    confereBobina(ecf,
                  {"COO:000001", "001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01", "desconto item",
                   "002 7891000200200 SABAO", "1,500 x 4,00 I1", "DESCONTO R$", "TROCO R$",
                   "Obrigado pela preferência"},
                  {"\\nDinheiro +40,00\\n"});

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "0001");

    prg.LeituraX();
    EXPECT_TRUE(prg.ReducaoZ());
    EXPECT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_TRUE(prg.StatusImpressora());
}

// The three-step closing on this model: no discount on the subtotal (its first step sends nothing), the
// payments each in cash, and the message on the paper roll.
TEST_F(EmuladoSwedaTest, ThreeStepClosingPaysTwiceAndPrintsTheMessage) {
    ASSERT_TRUE(prg.AbreCupom());
    ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "II", 1.5, 4), printers::fdvalor, 2));
    EXPECT_TRUE(prg.IniciaFechamentoCupom(QLatin1Char('d'), 1.0));
    EXPECT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(20)));
    EXPECT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(15)));
    EXPECT_TRUE(prg.TerminaFechamentoCupom(QStringLiteral("Obrigado pela preferência")));
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().descontos, Currency());
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(31));

    confereBobina(ecf, {},
                  {"\\nDinheiro +20,00\\n", "\\nDinheiro +15,00\\n", "\\nTROCO R\\$ +4,00\\n",
                   "\\nObrigado pela preferência\\n"});
}

// X then Z leave the day's record in the fiscal memory; a new printer object on the same port (the program
// started again) carries on from the counters, and the next coupon takes the next number.
TEST_F(EmuladoSwedaTest, XThenZLeaveTheRecordAndCountersSurviveARestart) {
    vendeCupom();
    prg.LeituraX();
    EXPECT_TRUE(prg.ReducaoZ());
    EXPECT_TRUE(erros.isEmpty());
    confereDiaEncerrado(ecf, r(36.97), r(35));
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.descontos, r(1.97));

    ecf::ImpressoraEmulada depois(QStringLiteral("COM1"));
    confereDiaEncerrado(depois, r(36.97), r(35));

    const DiaSeguinte amanha;
    ecf::EmuladoSersweda biblioteca(depois);
    TPrgFisc novo(conjunto(biblioteca));
    novo.SetECFModel(printers::teSweda);
    novo.OnError = prg.OnError;
    EXPECT_TRUE(novo.AbrePortaSerial(0));
    EXPECT_TRUE(novo.AbreCupom());
    EXPECT_TRUE(novo.VendeItem(item("7891000300307", "LEITE", "II", 1, 4), printers::fdvalor, 2));
    QString coo;
    novo.NumeroCupom(coo);
    EXPECT_EQ(coo, "0004");
    EXPECT_EQ(depois.cooDocumento(), 4);
    EXPECT_TRUE(erros.isEmpty());
}

// Opening a coupon over an open one: the printer's refusal reaches OnError as the open coupon.
TEST_F(EmuladoSwedaTest, OpenCouponRefusalReachesOnError) {
    ASSERT_TRUE(prg.AbreCupom());
    EXPECT_FALSE(prg.AbreCupom());
    EXPECT_FALSE(prg.Executed());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0], (QPair<int, QString>(10, QStringLiteral("CUPOM FISCAL ABERTO"))));
}

// The printer off line answers the family's refusal: the readings that take their data from the reply
// give none, report it and leave Executed False, instead of reading the refusal's text as data.
TEST_F(EmuladoSwedaTest, OffLineReadingsGiveNoDataAndReportIt) {
    printers::TTabelaAliquotas tabela{};
    tabela[1] = 7;
    const struct {
        const char* nome;
        std::function<void()> leitura;
    } casos[] = {
        {"coupon number",
         [&] {
             QString coo = QStringLiteral("x");
             prg.NumeroCupom(coo);
             EXPECT_TRUE(coo.isEmpty()) << coo.toStdString();
         }},
        {"tax rates",
         [&] {
             prg.LeAliquotas(tabela);
             EXPECT_EQ(tabela, printers::TTabelaAliquotas{}); // as any failed reading leaves it
         }},
        {"daylight saving", [&] { EXPECT_FALSE(prg.HorarioVerao(QStringLiteral("S"))); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        erros.clear();
        ecf.simulaFalha(ecf::Falha::ForaDeLinha);
        caso.leitura();
        EXPECT_FALSE(prg.Executed());
        ASSERT_EQ(erros.size(), 1);
        EXPECT_EQ(erros[0].first, 1);
        EXPECT_EQ(erros[0].second, QStringLiteral("ERRO-IMPRESSORA OFF-LINE"));
        ecf.limpaFalha();
    }
    EXPECT_FALSE(ecf.emHorarioVerao());
}

} // namespace

} // namespace unidade_emuladoswedatest
