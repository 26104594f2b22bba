#include "platform/ecf/EmuladoDll32phi.h"
#include "platform/ecf/Emulador.h"
#include "platform/rtl/Format.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladodll32phitest_ecf {

using ecf::EmuladoDll32phi;
using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

QByteArray w(const QString& texto) {
    return win::toWestern(texto);
}

class EmuladoDll32phiTest : public testsupport::RootTest {
protected:
    EmuladoDll32phiTest() : lib(ecf) {}

    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }

    // The calls of a coupon as the component makes them for the Schalter SP.
    void cupomDeExemplo() {
        ASSERT_EQ(lib.ecfImpCab(0), 0);
        ASSERT_EQ(lib.ecfVendaItem("7891000100103 ARROZ 5KG2 x     12,50", "000002500", 0), 0);
        ASSERT_EQ(lib.ecfVendaItem("7891000200200 SABAO3 x      1,99", "000000597", 1), 0);
        ASSERT_EQ(lib.ecfVendaItem("7891000300307 LEITE1,500 x      4,00", "000000600", 13), 0); // II
        ASSERT_EQ(lib.ecfCancItemDef("0002", "CANCELADO ITEM 0002"), 0);
        ASSERT_EQ(lib.ecfSubTotal(), 0);
        ASSERT_EQ(lib.ecfCancAcresDescSubTotal(0, 0, "DESCONTO", "0000000100"), 0);
        ASSERT_EQ(lib.ecfPagCancPag(0, "VALOR PAGO", "0000002000", 0, 0), 0);
        ASSERT_EQ(lib.ecfPagamento(0, w(QStringLiteral("Cartão")), "0000001500", 0), 0);
        ASSERT_EQ(lib.ecfLineFeed(1, 1), 0);
        ASSERT_EQ(lib.ecfImpLinha(w(QStringLiteral("Obrigado pela preferência"))), 0);
        ASSERT_EQ(lib.ecfFimTrans(" "), 0);
    }

    ImpressoraEmulada ecf;
    EmuladoDll32phi lib;
};

// A whole coupon in the library's calls: accepted, printed, counted; the message printed at the end.
TEST_F(EmuladoDll32phiTest, CouponCycleInLibraryCalls) {
    cupomDeExemplo();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.coo(), 1);
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(2500 + 597 + 600));
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("VALOR PAGO")), Currency::fromUnits(20));
    // The change comes off the last payment.
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Cartão")), Currency::fromUnits(10));
    const QString papel = bobina();
    for (const char* esperado : {"001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01", "CANCELAMENTO ITEM 002",
                                 "1,500 x 4,00 I1", "DESCONTO R$", "Obrigado pela preferência"})
        EXPECT_TRUE(papel.contains(QString::fromUtf8(esperado))) << esperado;
}

// The text replies at the positions the component cuts them from.
TEST_F(EmuladoDll32phiTest, TextRepliesHoldTheirFieldsInPlace) {
    cupomDeExemplo();
    const QString x = win::fromWestern(lib.ecfLeituraXSerial());
    EXPECT_EQ(x.mid(22, 6), "000001");
    EXPECT_EQ(x.mid(136, 18), "000000000000000581"); // exemption
    EXPECT_EQ(x.mid(172, 5), "18,00");
    EXPECT_EQ(x.mid(177, 18), "000000000000002419"); // slot 01
    EXPECT_EQ(x.mid(172 + 41, 5), "12,00");
    EXPECT_EQ(x.mid(177 + 41, 18), "000000000000000000"); // slot 02: its item was cancelled

    const QString status = win::fromWestern(lib.ecfStatusCupom());
    EXPECT_EQ(status.mid(5, 6), "000001");
    EXPECT_EQ(status.mid(46, 21), "000000000000000003697");
    // The date at 18-25, read back by the daylight-saving change.
    EXPECT_EQ(status.mid(17, 8), rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), ImpressoraEmulada::agora()));

    EXPECT_EQ(lib.ecfStatusImp().mid(2, 3), "000");
    EXPECT_EQ(lib.ecfStatusAliquotas(4), "AL05,00"); // the printer's fifth slot
    EXPECT_TRUE(lib.ecfStatusAliquotas(5).startsWith("Erro:"));
}

// The component reads the coupon number right after the header: it is the number of the coupon it begins.
TEST_F(EmuladoDll32phiTest, HeaderTakesTheNumberOfTheCouponItBegins) {
    EXPECT_EQ(lib.ecfStatusCupom().mid(5, 6), "000000");
    ASSERT_EQ(lib.ecfImpCab(0), 0);
    EXPECT_EQ(lib.ecfStatusCupom().mid(5, 6), "000001");
    EXPECT_EQ(ecf.coo(), 0);
    ASSERT_EQ(lib.ecfVendaItem("7891000100103 ARROZ 5KG2 x     12,50", "000002500", 0), 0);
    EXPECT_EQ(lib.ecfStatusCupom().mid(5, 6), "000001");
    EXPECT_EQ(ecf.coo(), 1);
}

// X then Z: the day's record goes to the fiscal memory.
TEST_F(EmuladoDll32phiTest, ReadingXThenZLeavesTheFiscalMemoryRecord) {
    cupomDeExemplo();
    ASSERT_EQ(lib.ecfLeituraX(" "), 0);
    ASSERT_EQ(lib.ecfReducaoZ(" "), 0);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal().first().totais.vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.memoriaFiscal().first().cooFinal, 3);
    EXPECT_EQ(lib.ecfLeitMemFisc(2, "0001", "0001", 1, 1, ""), 0);
}

// Refusals come back as the Schalter error numbers; the text replies as "Erro:" and the number.
TEST_F(EmuladoDll32phiTest, FaultsReachTheCallerAsTheFamilysReplies) {
    EXPECT_EQ(lib.ecfVendaItem("1             X1 x      1,00", "000000100", 1), 69); // no coupon open
    // The header is printed at once: without paper it begins nothing.
    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 1);
    EXPECT_EQ(lib.ecfImpCab(0), 81);
    EXPECT_EQ(lib.ecfVendaItem("1             X1 x      1,00", "000000100", 1), 69);
    ASSERT_EQ(lib.ecfImpCab(0), 0);
    EXPECT_EQ(lib.ecfImpCab(0), 90);
    const struct {
        const char* descricao;
        const char* total;
        int taxa;
        int codigo;
    } casos[] = {
        {"1             X1 x      1,00", "000000100", 9, 112}, // rate not programmed
        {"1             X2 x      1,00", "000000100", 1, 70},  // the total does not match
        {"1             X1 x      um", "000000100", 1, 105},   // not a number
        {"curto", "000000100", 1, 105},                        //
    };
    for (const auto& c : casos)
        EXPECT_EQ(lib.ecfVendaItem(c.descricao, c.total, c.taxa), c.codigo) << c.descricao;
    EXPECT_TRUE(ecf.itens().isEmpty());

    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 1);
    EXPECT_EQ(lib.ecfVendaItem("1             X1 x      1,00", "000000100", 1), 81);
    ecf.simulaFalha(ecf::Falha::Recusa, 133, 1);
    EXPECT_EQ(lib.ecfVendaItem("1             X1 x      1,00", "000000100", 1), 133);
    ecf.simulaFalha(ecf::Falha::ForaDeLinha);
    EXPECT_EQ(lib.ecfVendaItem("1             X1 x      1,00", "000000100", 1), 4);
    EXPECT_EQ(lib.ecfStatusImp(), "Erro:04");
    EXPECT_TRUE(ecf.itens().isEmpty());
}

// The library numbers the rate slots from 0 in every call: the slot it programs is the one it reads back and
// the one a sale names.
TEST_F(EmuladoDll32phiTest, RateSlotsAreNumberedFromZero) {
    EXPECT_EQ(lib.ecfCargaTabAliq(5, "1700"), 0);
    EXPECT_EQ(ecf.aliquotas()[5].taxa, Currency::fromUnits(17));
    EXPECT_EQ(lib.ecfCargaTabAliq(0, "1500"), 106); // programmed at the factory
    EXPECT_EQ(lib.ecfCargaTabAliq(16, "1500"), 105);
    EXPECT_EQ(lib.ecfStatusAliquotas(0), "AL18,00");
    EXPECT_EQ(lib.ecfStatusAliquotas(5), "AL17,00");
    ASSERT_EQ(lib.ecfImpCab(0), 0);
    ASSERT_EQ(lib.ecfVendaItem("7891000100103 ARROZ 5KG1 x     10,00", "000001000", 5), 0);
    ASSERT_EQ(lib.ecfVenda_Item("7891000100103", " ARROZ 5KG", "0001", "000", "000001000", 0), 0);
    ASSERT_EQ(ecf.itens().size(), 2);
    EXPECT_EQ(ecf.itens()[0].aliquota, "T06");
    EXPECT_EQ(ecf.itens()[1].aliquota, "T01");
}

// The Schalter 30 pays by the form's number in the printer; a number with no form there keeps a name of its
// own, so "02" and "03" never add up together whichever was used first.
TEST_F(EmuladoDll32phiTest, Schalter30PaysByTheFormsNumber) {
    for (const char* forma : {"03", "02", "03", "01"}) {
        SCOPED_TRACE(forma);
        ASSERT_EQ(lib.ecfImpCab(0), 0);
        ASSERT_EQ(lib.ecfVenda_Item("7891000100103", " ARROZ 5KG", "0001", "000", "000001000", 0), 0);
        ASSERT_EQ(lib.ecfPagamento(0, forma, "0000001000", 0), 0);
        ASSERT_EQ(lib.ecfFimTrans(" "), 0);
    }
    const auto& porForma = ecf.totaisDia().porForma;
    EXPECT_EQ(porForma.value(QStringLiteral("Forma 03")), Currency::fromUnits(20));
    EXPECT_EQ(porForma.value(QStringLiteral("Forma 02")), Currency::fromUnits(10));
    EXPECT_EQ(porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(10));
}

// The Schalter 30 sends the quantity in two fields and its own numbers for the fixed tax codes.
TEST_F(EmuladoDll32phiTest, Schalter30ItemsAndTaxCodes) {
    EmuladoDll32phi trinta(ecf, true);
    ASSERT_EQ(trinta.ecfImpCab(0), 0);
    ASSERT_EQ(trinta.ecfVenda_Item("7891000300307", " LEITE", "0001", "500", "000000400", 17), 0);
    ASSERT_EQ(trinta.ecfDescItem(0, "Desconto:", "000000050"), 0);
    ASSERT_EQ(ecf.itens().size(), 1);
    EXPECT_EQ(ecf.itens()[0].aliquota, "I1");
    EXPECT_EQ(ecf.itens()[0].quantidade, Currency::fromDouble(1.5));
    EXPECT_EQ(ecf.itens()[0].liquido(), Currency::fromCents(550));
}

} // namespace

} // namespace unidade_emuladodll32phitest_ecf
