/*
 * Runs the emulated Epson library through coupons, readings and faults, with 0 as success and
 * four-digit hexadecimal codes as refusals. The fixture sends commands through lib, then checks
 * the state reply and the records kept by ecf, the printer underneath. Amounts travel as bare
 * digits with a separate count of decimals, so a value has to be read together with the argument
 * after it. The last command's result stays in the state reply, which is why estado() is called
 * straight after the call it checks.
 */
#include "platform/ecf/EmuladoInterfaceEpson.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladointerfaceepsontest_ecf {

using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

Currency r(double v) {
    return Currency::fromDouble(v);
}

class EmuladoInterfaceEpsonTest : public testsupport::RootTest {
protected:
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }
    // An item as the component sends it: quantity in thousandths, price in cents, tax code mapped.
    int vende(const QByteArray& aliquota, const QByteArray& milesimos, const QByteArray& centavos) {
        // The 3 and the 2 after the numbers are their decimals: "2000" is 2.000 units and "1250"
        // is 12.50.
        return lib.EPSON_Fiscal_Vender_Item("7890000000001", "ACUCAR", milesimos, 3, "UN", centavos, 2,
                                            aliquota, 2);
    }
    // The state reply the component reads after each call.
    QByteArray estado() {
        QByteArray e(20, ' ');
        // Expects an answer, so a test with the printer off line has to call the library directly.
        EXPECT_EQ(lib.EPSON_Obter_Estado_Impressora(e), 0);
        return e;
    }

    ImpressoraEmulada ecf;
    ecf::EmuladoInterfaceEpson lib{ecf};
};

TEST_F(EmuladoInterfaceEpsonTest, CouponCycleAsTheComponentSendsIt) {
    ASSERT_EQ(lib.EPSON_Fiscal_Abrir_Cupom("", "", "", "", 1), 0);
    EXPECT_EQ(estado(), "00000000000000010000"); // coupon open
    EXPECT_EQ(vende("01", "2000", "1250"), 0);
    EXPECT_EQ(vende("02", "3000", "199"), 0);
    EXPECT_EQ(vende("NS  ", "1500", "400"), 0);
    EXPECT_EQ(lib.EPSON_Fiscal_Cancelar_Item("002"), 0);
    EXPECT_EQ(lib.EPSON_Fiscal_Desconto_Acrescimo_Subtotal("100", 2, 1, 0), 0);
    // Three decimals here, so "35000" is 35.00, paid on a coupon of 30.00.
    EXPECT_EQ(lib.EPSON_Fiscal_Pagamento("1", "35000", 3, "", ""), 0);
    EXPECT_EQ(lib.EPSON_Fiscal_Imprimir_Mensagem("Volte sempre", "", "", "", "", "", "", ""), 0);
    EXPECT_EQ(lib.EPSON_Fiscal_Fechar_Cupom(1, 0), 0);
    QByteArray contadores(100, ' ');
    ASSERT_EQ(lib.EPSON_Obter_Contadores(contadores), 0);
    EXPECT_EQ(contadores.left(6), "000001");
    // 25.00 + 5.97 + 6.00; the cancelled item still counts here, though it is absent from the
    // 30.00 checked below.
    EXPECT_EQ(ecf.grandeTotal(), r(36.97));
    EXPECT_EQ(ecf.totaisDia().porAliquota.value("N1") + ecf.totaisDia().porAliquota.value("T01"), r(30));
    // The 35.00 paid less 5.00 of change.
    EXPECT_EQ(ecf.totaisDia().porForma.value("Dinheiro"), r(30));
    EXPECT_TRUE(bobina().contains("Volte sempre"));
    EXPECT_TRUE(bobina().contains("TROCO R$"));
}

// The component reads an entry at the two digits after each "T" or "t", skipping one character.
TEST_F(EmuladoInterfaceEpsonTest, TaxRatesInTheLayoutTheComponentReads) {
    QByteArray buffer(553, ' ');
    ASSERT_EQ(lib.EPSON_Obter_Tabela_Aliquotas(buffer), 0);
    // Six characters an entry: letter, blank and four digits, so 36 characters hold the first six.
    EXPECT_EQ(buffer.left(36), "T 1800T 1200T 0700T 2500t 0500T 0000");
    EXPECT_EQ(buffer.count('T') + buffer.count('t'), 16);
}

TEST_F(EmuladoInterfaceEpsonTest, XThenZLeaveTheFiscalMemoryRecord) {
    ASSERT_EQ(lib.EPSON_Fiscal_Abrir_Cupom("", "", "", "", 1), 0);
    ASSERT_EQ(vende("I   ", "1000", "500"), 0);
    ASSERT_EQ(lib.EPSON_Fiscal_Pagamento("1", "5000", 3, "", ""), 0);
    ASSERT_EQ(lib.EPSON_Fiscal_Fechar_Cupom(1, 0), 0);
    EXPECT_EQ(lib.EPSON_RelatorioFiscal_LeituraX(), 0);
    QByteArray reducao(20, ' ');
    EXPECT_EQ(lib.EPSON_RelatorioFiscal_RZ("", "", 2, reducao), 0);
    // Four digits of reduction number, then six of document number: the coupon was 1, the reading
    // 2 and the reduction 3.
    EXPECT_EQ(reducao, "0001000003");
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.porAliquota.value("I1"), r(5));
}

// Refusals give the command-result code, which the state reply repeats; no answer gives 1 everywhere.
TEST_F(EmuladoInterfaceEpsonTest, FaultsAndRefusalsAsTheComponentReadsThem) {
    EXPECT_EQ(vende("01", "1000", "100"), 0x0101); // no coupon open
    EXPECT_EQ(estado().mid(16), "0101");
    ASSERT_EQ(lib.EPSON_Fiscal_Abrir_Cupom("", "", "", "", 1), 0);
    EXPECT_EQ(vende("09", "1000", "100"), 0x0520);
    // The quantity takes digits only, as its decimals are announced apart; a comma is refused.
    EXPECT_EQ(vende("01", "1,5", "100"), 0x0202);
    // Leaves an unpaid item on the coupon, which the refused message below depends on.
    ASSERT_EQ(vende("01", "1000", "100"), 0);
    EXPECT_EQ(lib.EPSON_Fiscal_Pagamento("7", "1000", 3, "", ""), 0x0908);
    EXPECT_EQ(lib.EPSON_Fiscal_Imprimir_Mensagem("cedo", "", "", "", "", "", "", ""), 0x0101); // not paid yet
    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 1);
    EXPECT_EQ(lib.EPSON_Fiscal_Cancelar_Cupom(), 0x0304);
    // The last four characters repeat the refusal, and the 0001 before them shows the coupon still
    // open.
    EXPECT_EQ(estado(), "00000304000100010304");
    ecf.simulaFalha(ecf::Falha::Recusa, 0x0E14, 1);
    EXPECT_EQ(lib.EPSON_Fiscal_Cancelar_Cupom(), 0x0E14);
    EXPECT_EQ(estado().mid(16), "0E14");
    ecf.simulaFalha(ecf::Falha::ForaDeLinha);
    EXPECT_EQ(lib.EPSON_Fiscal_Cancelar_Cupom(), 1);
    QByteArray e(20, ' ');
    EXPECT_EQ(lib.EPSON_Obter_Estado_Impressora(e), 1);
    // With no answer the caller's buffer stays as it was, so the return value is the only sign of
    // the failure.
    EXPECT_EQ(e, QByteArray(20, ' '));
    ecf.limpaFalha();
    // The coupon outlived the three failed cancellations and can still be cancelled.
    EXPECT_EQ(lib.EPSON_Fiscal_Cancelar_Cupom(), 0);
    EXPECT_EQ(lib.EPSON_Impressora_Abrir_Gaveta(), 0);
    EXPECT_EQ(ecf.acionamentosGaveta(), 1);
}

} // namespace

} // namespace unidade_emuladointerfaceepsontest_ecf
