#include "platform/ecf/EmuladoDll32phiNova.h"
#include "platform/ecf/EmuladoDll32phi.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladodll32phinovatest_ecf {

using ecf::EmuladoDll32phi;
using ecf::EmuladoDll32phiNova;
using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

class EmuladoDll32phiNovaTest : public testsupport::RootTest {
protected:
    EmuladoDll32phiNovaTest() : dll(ecf, true), nova(ecf, dll) {}

    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }
    void cupom(const char* forma) {
        ASSERT_EQ(dll.ecfImpCab(0), 0);
        ASSERT_EQ(dll.ecfVenda_Item("7891000100103", " ARROZ 5KG", "0002", "000", "000001250", 0), 0);
        ASSERT_EQ(dll.ecfPagamento(0, forma, "0000002500", 0), 0);
        ASSERT_EQ(dll.ecfImpLinha("Volte sempre"), 0);
    }

    ImpressoraEmulada ecf;
    EmuladoDll32phi dll;
    EmuladoDll32phiNova nova;
};

// The linked receipt as the component opens it: the header of ecfImpCab begins the receipt, not a coupon.
TEST_F(EmuladoDll32phiNovaTest, LinkedReceiptOnThePrintedHeader) {
    cupom("01");
    ASSERT_EQ(dll.ecfFimTrans(" "), 0);
    ASSERT_EQ(dll.ecfImpCab(0), 0);
    ASSERT_EQ(nova.ecfInicCNFVinculado("000001", "Dinheiro", "25,00"), 0);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Vinculado);
    ASSERT_EQ(dll.ecfImpLinha("VIA DO CLIENTE"), 0);
    ASSERT_EQ(nova.ecfFimTransVinc("OPERADOR", "00"), 0);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.coo(), 2);
    EXPECT_EQ(ecf.totaisDia().cupons, 1);
    EXPECT_EQ(ecf.totaisDia().cuponsCancelados, 0);
    EXPECT_TRUE(bobina().contains(QStringLiteral("COO do cupom fiscal: 000001")));
}

// Form "01" ends the coupon with its message and goes on into its linked receipt.
TEST_F(EmuladoDll32phiNovaTest, CouponClosingGoesOnIntoItsLinkedReceipt) {
    cupom("03");
    ASSERT_EQ(nova.ecfFimTransVinc("OPERADOR", "01"), 0);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Vinculado);
    EXPECT_EQ(ecf.totaisDia().cupons, 1);
    EXPECT_TRUE(bobina().contains(QStringLiteral("Volte sempre")));
    ASSERT_EQ(nova.ecfFimTransVinc("OPERADOR", "00"), 0);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
}

// Refusals as the Schalter error numbers.
TEST_F(EmuladoDll32phiNovaTest, FaultsReachTheCallerAsTheFamilysReplies) {
    EXPECT_EQ(nova.ecfFimTransVinc("OPERADOR", "00"), 69);                  // no linked receipt open
    EXPECT_EQ(nova.ecfInicCNFVinculado("000009", "Dinheiro", "1,00"), 105); // no such coupon
    EXPECT_EQ(nova.ecfInicCNFVinculado("000001", "Dinheiro", "um"), 105);
    cupom("01");
    ASSERT_EQ(dll.ecfFimTrans(" "), 0);
    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 1);
    EXPECT_EQ(nova.ecfInicCNFVinculado("000001", "Dinheiro", "25,00"), 81);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
}

} // namespace

} // namespace unidade_emuladodll32phinovatest_ecf
