/*
 * Drives the emulated Elgin library with the component's own calls and checks the return codes
 * together with what the emulated printer recorded. Commands go in through lib, while totals,
 * fiscal memory and paper text are read back from ecf, the printer both share. The order of calls
 * matters within a test, as a coupon is opened, sold on, paid and closed, and totals and document
 * numbers build up from call to call. Faults are planted on ecf and come out as return codes of
 * lib.
 */
#include "platform/ecf/EmuladoElgin.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoelgintest_ecf {

using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

Currency r(double v) {
    return Currency::fromDouble(v);
}

class EmuladoElginTest : public testsupport::RootTest {
protected:
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }
    // An item as the component sends it on this model: prefix, blank, description; three price decimals.
    int vende(const QByteArray& aliquota, const QByteArray& qtd, const QByteArray& preco, int casas = 3) {
        // casas announces how many decimals preco carries, so a caller with a two-decimal price
        // such as "4,00" has to pass 2 instead of the default.
        return lib.Elgin_VendeItem("7890000000001", " LEITE INTEGRAL", aliquota, "F", qtd, casas, preco, "%",
                                   "0000");
    }

    // Must stay declared before lib, which is built on it: members are initialised in declaration
    // order.
    ImpressoraEmulada ecf;
    ecf::EmuladoElgin lib{ecf};
};

TEST_F(EmuladoElginTest, CouponCycleAsTheComponentSendsIt) {
    ASSERT_EQ(lib.Elgin_AbreCupom(""), 1);
    EXPECT_EQ(vende("01", "2,000", "12,500"), 1);
    EXPECT_EQ(vende("02", "3,000", "1,990"), 1);
    EXPECT_EQ(vende("NN", "1,500", "4,00", 2), 1);
    EXPECT_EQ(lib.Elgin_CancelaItemGenerico("0002"), 1);
    EXPECT_EQ(lib.Elgin_AcrescimoDescontoSubtotalMFD("D", "$", "1,00"), 1);
    EXPECT_EQ(lib.Elgin_EfetuaFormaPagamento("*A VISTA", "20,00"), 1);
    EXPECT_EQ(lib.Elgin_EfetuaFormaPagamento("Dinheiro", "15,00"), 1);
    EXPECT_EQ(lib.Elgin_TerminaFechamentoCupom("Volte sempre"), 1);
    QByteArray coo(6, ' ');
    ASSERT_EQ(lib.Elgin_NumeroCupom(coo), 1);
    EXPECT_EQ(coo, "000001");
    // The items come to 25.00 + 5.97 + 6.00 = 36.97. The grand total keeps the cancelled second
    // item and ignores the discount.
    EXPECT_EQ(ecf.grandeTotal(), r(36.97));
    // 36.97 less the cancelled 5.97 and the 1.00 discount leaves 30.00. The discount is shared
    // between the two rates, so their sum is checked.
    EXPECT_EQ(ecf.totaisDia().porAliquota.value("N1") + ecf.totaisDia().porAliquota.value("T01"), r(30));
    // 20.00 + 15.00 pays a coupon of 30.00, and the 5.00 over comes off this form: 15.00 - 5.00.
    EXPECT_EQ(ecf.totaisDia().porForma.value("Dinheiro"), r(10)); // the change in cash
    EXPECT_TRUE(bobina().contains("001 7890000000001 LEITE INTEGRAL"));
    EXPECT_TRUE(bobina().contains("Volte sempre"));
}

// The component reads entries 1 to 7 at characters 6-9, 11-14, ... of the 79-character buffer.
TEST_F(EmuladoElginTest, TaxRatesInTheLayoutTheComponentReads) {
    QByteArray buffer(79, ' ');
    ASSERT_EQ(lib.Elgin_RetornoAliquotas(buffer), 1);
    EXPECT_EQ(buffer.size(), 79);
    // mid() counts from 0, so entry n starts at offset 5n: 5, 10, 25 and 35 are entries 1, 2, 5
    // and 7.
    EXPECT_EQ(buffer.mid(5, 4), "1800");
    EXPECT_EQ(buffer.mid(10, 4), "1200");
    EXPECT_EQ(buffer.mid(25, 4), "0500");
    EXPECT_EQ(buffer.mid(35, 4), "0000");
}

TEST_F(EmuladoElginTest, XThenZLeaveTheFiscalMemoryRecord) {
    ASSERT_EQ(lib.Elgin_AbreCupom(""), 1);
    ASSERT_EQ(vende("01", "1,000", "3,000"), 1);
    ASSERT_EQ(lib.Elgin_EfetuaFormaPagamento("Dinheiro", "3,00"), 1);
    ASSERT_EQ(lib.Elgin_TerminaFechamentoCupom(""), 1);
    EXPECT_EQ(lib.Elgin_LeituraX(), 1);
    EXPECT_EQ(lib.Elgin_ReducaoZ("", ""), 1);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].grandeTotal, r(3));
}

// Refusals give 0 and the printer's number and text through Elgin_RetornoImpressora; a printer that does
// not answer gives 0 there too, which the component reports as a communication error.
TEST_F(EmuladoElginTest, FaultsAndRefusalsAsTheComponentReadsThem) {
    ASSERT_EQ(lib.Elgin_AbreCupom(""), 1);
    EXPECT_EQ(vende("09", "1,000", "1,000"), 0);
    int codigo = -1;
    QByteArray texto(100, ' ');
    ASSERT_EQ(lib.Elgin_RetornoImpressora(codigo, texto), 1);
    EXPECT_EQ(codigo, 12);
    EXPECT_EQ(win::fromWestern(texto), QString::fromUtf8("Alíquota não programada"));
    EXPECT_EQ(vende("01", "1,000", "1,005", 2), -2); // more decimals than announced
    // The last argument limits the fault to one call. Elgin_CancelaCupom uses it up, which leaves
    // the printer able to report 4321 afterwards.
    ecf.simulaFalha(ecf::Falha::Recusa, 4321, 1);
    EXPECT_EQ(lib.Elgin_CancelaCupom(), 0);
    ASSERT_EQ(lib.Elgin_RetornoImpressora(codigo, texto), 1);
    EXPECT_EQ(codigo, 4321);
    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 1);
    EXPECT_EQ(lib.Elgin_CancelaCupom(), -27);
    ecf.simulaFalha(ecf::Falha::PortaNaoAbre, 0, 1);
    EXPECT_EQ(lib.Elgin_CancelaCupom(), -5);
    // With no count the fault lasts until limpaFalha, so the status query below fails as well.
    ecf.simulaFalha(ecf::Falha::TempoEsgotado);
    EXPECT_EQ(lib.Elgin_CancelaCupom(), 0);
    EXPECT_EQ(lib.Elgin_RetornoImpressora(codigo, texto), 0);
    ecf.limpaFalha();
    // Succeeds because the failed attempts above left the coupon open.
    EXPECT_EQ(lib.Elgin_CancelaCupom(), 1);
}

// RecebimentoNaoFiscalElgin: open, receipt, payment, closing message.
TEST_F(EmuladoElginTest, NonFiscalReceiptLinkedReceiptAndReport) {
    EXPECT_EQ(lib.Elgin_AbreRecebimentoNaoFiscalMFD("", "", ""), 1);
    EXPECT_EQ(lib.Elgin_EfetuaRecebimentoNaoFiscalMFD("02", "45,00"), 1);
    EXPECT_EQ(lib.Elgin_EfetuaFormaPagamento("Dinheiro", "45,00"), 1);
    EXPECT_EQ(lib.Elgin_TerminaFechamentoCupom("PARCELA 1/3"), 1);
    EXPECT_EQ(ecf.totaisDia().naoFiscal, r(45));
    ASSERT_EQ(lib.Elgin_AbreCupom(""), 1);
    ASSERT_EQ(vende("01", "1,000", "10,000"), 1);
    ASSERT_EQ(lib.Elgin_EfetuaFormaPagamento("Cartao", "10,00"), 1);
    ASSERT_EQ(lib.Elgin_TerminaFechamentoCupom(""), 1);
    // Names the form and amount that paid the coupon just closed.
    EXPECT_EQ(lib.Elgin_AbreComprovanteNaoFiscalVinculado("Cartao", "10,00", ""), 1);
    // Report text is refused while a linked receipt is open, and the refusal leaves that receipt
    // open for the next call.
    EXPECT_EQ(lib.Elgin_UsaRelatorioGerencialMFD("x"), 0);
    EXPECT_EQ(lib.Elgin_UsaComprovanteNaoFiscalVinculado("TICKET DE PRESTACOES"), 1);
    EXPECT_EQ(lib.Elgin_FechaComprovanteNaoFiscalVinculado(), 1);
    EXPECT_EQ(lib.Elgin_AbreRelatorioGerencialMFD("05"), 1);
    EXPECT_EQ(lib.Elgin_UsaRelatorioGerencialMFD("RELATORIO"), 1);
    EXPECT_EQ(lib.Elgin_FechaRelatorioGerencial(), 1);
    EXPECT_EQ(lib.Elgin_AcionaGaveta(), 1);
    EXPECT_EQ(lib.Elgin_Sangria("5,00"), 1);
    EXPECT_EQ(lib.Elgin_Suprimento("10,00", "DINHEIRO        "), 1);
    EXPECT_EQ(ecf.totaisDia().suprimento, r(10));
    EXPECT_TRUE(bobina().contains("TICKET DE PRESTACOES"));
}

// The ticket printer beside the fiscal one prints the buffers and the barcodes on its own paper.
TEST_F(EmuladoElginTest, TicketPrinterHasItsOwnPaper) {
    EXPECT_EQ(lib.Wind_EnviaComando("\x1b@", 2), 1);
    // The second argument is the command's length; the data has two bytes, so 5 is refused.
    EXPECT_EQ(lib.Wind_EnviaComando("\x1b@", 5), -2);
    EXPECT_EQ(lib.Wind_EnviaBuffer("DOC: 123\r\nCLIENTE: FULANO"), 1);
    EXPECT_EQ(lib.Wind_ImprimeCodigoBarrasCODABAR("A123B"), 1);
    EXPECT_EQ(lib.Wind_ImprimeCodigoBarrasCODABAR(" "), -2);
    // The line break splits the buffer into two lines, and neither the command nor the refused
    // calls leave a line.
    EXPECT_EQ(win::readTextLines(ecf::EmuladoElgin::arquivoTicket()),
              QStringList({"DOC: 123", "CLIENTE: FULANO", "[CODABAR A123B]"}));
    EXPECT_EQ(ecf.coo(), 0);
}

} // namespace

} // namespace unidade_emuladoelgintest_ecf
