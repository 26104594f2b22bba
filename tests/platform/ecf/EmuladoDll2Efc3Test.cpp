/*
 * Plays a component's calls on an emulated printer library, then looks at the printer behind it.
 * Calls go in through lib, which acts on ecf; replies are checked on the first, while totals,
 * payment forms and paper roll are read from the second. Zero means accepted, and the header must
 * open the coupon before an item can be sold.
 */
#include "platform/ecf/EmuladoDll2Efc3.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladodll2efc3test_ecf {

using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

Currency r(double v) {
    return Currency::fromDouble(v);
}

class EmuladoDll2Efc3Test : public testsupport::RootTest {
protected:
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }
    // An item as the component sends it: price in cents written "###0.000", unit empty, "0".
    int vende(const QByteArray& aliquota, const QByteArray& qtd, const QByteArray& centavos) {
        return lib.VendaItem("0000000000001", "CIMENTO", qtd, centavos, aliquota, "", "0");
    }
    QByteArray coo() {
        QByteArray buffer(30, ' ');
        // EXPECT, not ASSERT: GoogleTest's fatal checks cannot be used in a function that returns
        // a value.
        EXPECT_EQ(lib.LeRegistrador("18", buffer), 0);
        return buffer.mid(15, 6); // characters 16 to 21
    }

    // Declared before lib, which is built on it; members are constructed in this order.
    ImpressoraEmulada ecf;
    ecf::EmuladoDll2Efc3 lib{ecf};
};

// The Urano 1EFC closing: discount, payment by code and name, message, end, paper feed.
TEST_F(EmuladoDll2Efc3Test, CouponCycleAsTheComponentSendsIt) {
    ASSERT_EQ(lib.InicializaDLL("COM1"), 0);
    ASSERT_EQ(lib.ImprimeCabecalho(), 0);
    EXPECT_EQ(coo(), "000001");
    // Gross: 2 x 12,50 + 3 x 1,99 + 1,5 x 4,00 = 25,00 + 5,97 + 6,00 = 36,97. The grand total
    // keeps this figure despite the cancellation and discount below.
    EXPECT_EQ(vende("01", "2,000", "1250,000"), 0);
    EXPECT_EQ(vende("02", "3,000", "199,000"), 0);
    EXPECT_EQ(vende("08", "1,500", "400,000"), 0);
    EXPECT_EQ(lib.CancelaItem("CANCELAMENTO", "002"), 0);
    EXPECT_EQ(lib.DescontoSubtotal("0", "DESCONTO", "100"), 0);
    // Due: 36,97 - 5,97 - 1,00 = 30,00. Paid: 10,00 + 25,00, so the 5,00 of change leaves 20,00 in
    // cash.
    EXPECT_EQ(lib.Pagamento("01", "Cartao    ", "1000", "1"), 0);
    EXPECT_EQ(lib.Pagamento("00", "R$", "2500", "0"), 0);
    EXPECT_EQ(lib.Propaganda("0", "Volte sempre"), 0);
    EXPECT_EQ(lib.FechaCupom(0), 0);
    EXPECT_EQ(lib.AvancaLinhas("6"), 0);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.grandeTotal(), r(36.97));
    EXPECT_EQ(ecf.totaisDia().porAliquota.value("I1") + ecf.totaisDia().porAliquota.value("T01"), r(30));
    EXPECT_EQ(ecf.totaisDia().porForma.value("Cartao"), r(10));
    EXPECT_EQ(ecf.totaisDia().porForma.value("Dinheiro"), r(20));
    EXPECT_TRUE(bobina().contains("Volte sempre"));
}

TEST_F(EmuladoDll2Efc3Test, ReadingsCancellationAndFaults) {
    ASSERT_EQ(lib.ImprimeCabecalho(), 0);
    ASSERT_EQ(vende("07", "1,000", "500,000"), 0);
    EXPECT_EQ(lib.CancelaVenda("4"), 0); // the Sweda S7000's cancellation
    EXPECT_EQ(ecf.totaisDia().cancelamentos, r(5));
    EXPECT_EQ(lib.Relatorio_XZ("0"), 0);
    EXPECT_EQ(lib.FinalizaRelatorio(0), 0);
    EXPECT_EQ(lib.Relatorio_XZ("1"), 0);
    EXPECT_EQ(ecf.crz(), 1);
    EXPECT_EQ(lib.Relatorio_XZ("2"), 11);
    EXPECT_EQ(lib.AbreGaveta(), 0);
    EXPECT_EQ(vende("01", "1,000", "100,000"), 10); // no coupon open
    // The last argument limits the fault to one call.
    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 1);
    EXPECT_EQ(lib.ImprimeCabecalho(), 1);
    ecf.simulaFalha(ecf::Falha::ForaDeLinha);
    EXPECT_EQ(lib.ImprimeCabecalho(), -1);
}

} // namespace

} // namespace unidade_emuladodll2efc3test_ecf
