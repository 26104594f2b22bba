/*
 * Drives an emulated fiscal printer through its Bematech-style call interface and checks what the
 * calls leave behind. The calls go to `lib`, which works on the printer state in `ecf`; the tests
 * then read return codes, filled buffers, document numbers, day totals, fiscal memory and the
 * printed roll. Calls must follow the document's own order, such as open, sell, close, because a
 * step out of turn is expected to return -1. The last test leaves the printer aside and checks
 * only the parser that turns amount texts into Currency.
 */
#include "platform/ecf/EmuladoBemafi32.h"
#include "platform/ecf/EmuladoComum.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladobemafi32test_ecf {

using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

// Expected amounts go through Currency too, so comparisons are made between Currency values and
// not between raw doubles.
Currency r(double v) {
    return Currency::fromDouble(v);
}

// GoogleTest builds a new fixture for each test, so document numbers and totals asserted below
// count only what that test did.
class EmuladoBemafi32Test : public testsupport::RootTest {
protected:
    // Reads the roll back from its file and joins the lines, so one search covers the whole paper.
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }
    // The calls the component makes for one item (code padded to 13, description cut to 29).
    int vende(const QByteArray& codigo, const QByteArray& aliquota, const QByteArray& qtd,
              const QByteArray& preco) {
        // The code is repeated in the description, so an item can be recognised by its own text on
        // the roll. The closing "%" and "0" mean the item carries no discount.
        return lib.Bematech_FI_VendeItem(codigo, "PRODUTO " + codigo, aliquota, "F", qtd, 2, preco, "%", "0");
    }

    // Must stay declared before `lib`: members are built in declaration order, and `lib` is
    // constructed from this printer.
    ImpressoraEmulada ecf;
    ecf::EmuladoBemafi32 lib{ecf};
};

// The coupon as the component sends it, three steps to close: COO, totals, GT and the roll.
TEST_F(EmuladoBemafi32Test, CouponCycleAsTheComponentSendsIt) {
    ASSERT_EQ(lib.Bematech_FI_AbreCupom(""), 1);
    QByteArray coo(6, ' ');
    ASSERT_EQ(lib.Bematech_FI_NumeroCupom(coo), 1);
    EXPECT_EQ(coo, "000001");
    EXPECT_EQ(vende("7891000100103", "01", "2,000", "12,50"), 1);
    EXPECT_EQ(vende("7891000200200", "02", "3,000", "1,99"), 1);
    EXPECT_EQ(vende("7891000300307", "II", "1,500", "4,00"), 1);
    // Cancels by the item's position in the coupon, not by its code: "2" is the 5,97 sale, printed
    // as item 002.
    EXPECT_EQ(lib.Bematech_FI_CancelaItemGenerico("2"), 1);
    EXPECT_EQ(lib.Bematech_FI_IniciaFechamentoCupom("d", "$", "1,00"), 1);
    EXPECT_EQ(lib.Bematech_FI_EfetuaFormaPagamento("Dinheiro", "20,00"), 1);
    EXPECT_EQ(lib.Bematech_FI_EfetuaFormaPagamento(win::toWestern("Cartão"), "15,00"), 1);
    EXPECT_EQ(lib.Bematech_FI_TerminaFechamentoCupom("Volte sempre"), 1);

    EXPECT_EQ(ecf.coo(), 1);
    // The grand total keeps the cancelled item and ignores the discount: 25,00 + 5,97 + 6,00 =
    // 36,97.
    EXPECT_EQ(ecf.grandeTotal(), r(36.97));
    // Net sales do take both off: 36,97 - 5,97 - 1,00 = 30,00. The 35,00 paid therefore gives 5,00
    // change.
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), r(30));
    // The discount is spread over the rates still in the coupon. Only the sum is checked, so how
    // the 1,00 is split between T01 and I1 is left open. The item sold under "II" is totalled as
    // I1.
    EXPECT_EQ(ecf.totaisDia().porAliquota.value("T01") + ecf.totaisDia().porAliquota.value("I1"), r(30));
    const QString papel = bobina();
    for (const char* esperado :
         {"003 7891000300307 PRODUTO 7891000300307", "1,500 x 4,00 I1", "CANCELAMENTO ITEM 002",
          "DESCONTO R$", "Cartão", "TROCO R$", "Volte sempre", "COO:000001"})
        EXPECT_TRUE(papel.contains(QString::fromUtf8(esperado))) << esperado;
}

// The one-call closing: "A VISTA", the kind as the counter sale passes it, amounts with thousands points.
TEST_F(EmuladoBemafi32Test, OneCallClosing) {
    ASSERT_EQ(lib.Bematech_FI_AbreCupom(""), 1);
    ASSERT_EQ(vende("0000000000001", "01", "1,000", "1500,00"), 1);
    EXPECT_EQ(lib.Bematech_FI_FechaCupom("A VISTA", "a", "$", "2,50", "1.600,00", "Obrigado"), 1);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), r(1502.5));
    // The payment form is credited with the coupon's total, 1.500,00 + 2,50, and not with the
    // 1.600,00 handed over; the change of 97,50 stays out.
    EXPECT_EQ(ecf.totaisDia().porForma.value("A VISTA"), r(1502.5));
    EXPECT_TRUE(bobina().contains(QString::fromUtf8("ACRÉSCIMO R$")));
    // With no surcharge or discount the kind is not looked at.
    ASSERT_EQ(lib.Bematech_FI_AbreCupom(""), 1);
    ASSERT_EQ(vende("0000000000001", "01", "1,000", "3,00"), 1);
    EXPECT_EQ(lib.Bematech_FI_FechaCupom("A VISTA", " ", "$", "0,00", "3,00", ""), 1);
    // Paying less than the total leaves the coupon open, and says so.
    ASSERT_EQ(lib.Bematech_FI_AbreCupom(""), 1);
    ASSERT_EQ(vende("0000000000001", "01", "1,000", "3,00"), 1);
    EXPECT_EQ(lib.Bematech_FI_FechaCupom("A VISTA", "d", "$", "0,00", "2,00", ""), -1);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Cupom);
}

// The component reads an entry from the four digits around each comma and one more after the last.
TEST_F(EmuladoBemafi32Test, TaxRatesInTheLayoutTheComponentReads) {
    // Sixteen entries of four digits and fifteen commas between them: 64 + 15 = 79. The last entry
    // has no comma after it.
    QByteArray buffer(79, '0');
    ASSERT_EQ(lib.Bematech_FI_RetornoAliquotas(buffer), 1);
    EXPECT_EQ(buffer, "1800,1200,0700,2500,0500,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000");
    EXPECT_EQ(buffer.size(), 79);
}

// The Z reduction stores the day's totals in a fiscal memory record, which is read back here
// through the printer object.
TEST_F(EmuladoBemafi32Test, XThenZLeaveTheFiscalMemoryRecord) {
    ASSERT_EQ(lib.Bematech_FI_AbreCupom(""), 1);
    ASSERT_EQ(vende("0000000000001", "03", "2,000", "5,00"), 1);
    ASSERT_EQ(lib.Bematech_FI_FechaCupom("A VISTA", "d", "$", "0,00", "10,00", ""), 1);
    EXPECT_EQ(lib.Bematech_FI_LeituraX(), 1);
    EXPECT_EQ(lib.Bematech_FI_ReducaoZ("", ""), 1);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.porAliquota.value("T03"), r(10));
    // The X and Z reports take document numbers as well: coupon 1, X 2, Z 3. The record ends at
    // the Z's own number.
    EXPECT_EQ(ecf.memoriaFiscal()[0].cooFinal, 3);
    QByteArray coo(6, ' ');
    ASSERT_EQ(lib.Bematech_FI_NumeroCupom(coo), 1);
    EXPECT_EQ(coo, "000003");
}

// Each fault and each refusal reaches the caller as the library's own return code.
TEST_F(EmuladoBemafi32Test, FaultsAndRefusalsAsReturnCodes) {
    struct Caso {
        ecf::Falha falha;
        int retorno;
    };
    for (const Caso& c : {Caso{ecf::Falha::SemPapel, -27}, Caso{ecf::Falha::ForaDeLinha, -6},
                          Caso{ecf::Falha::PortaNaoAbre, -5}, Caso{ecf::Falha::TempoEsgotado, 0},
                          Caso{ecf::Falha::Recusa, -1}}) {
        // The last of these faults is over by the time a coupon opens below, with no call to clear
        // it.
        ecf.simulaFalha(c.falha, 99, 1);
        EXPECT_EQ(lib.Bematech_FI_AbreCupom(""), c.retorno) << int(c.falha);
    }
    EXPECT_EQ(lib.Bematech_FI_VendeItem("1", "A", "01", "F", "1,000", 2, "1,00", "%", "0"), -1); // no coupon
    ASSERT_EQ(lib.Bematech_FI_AbreCupom(""), 1);
    // A rate code without a programmed rate has its own result, -3, apart from the -2 given for
    // malformed arguments.
    EXPECT_EQ(vende("1", "09", "1,000", "1,00"), -3);
    EXPECT_EQ(vende("1", "01", "um", "1,00"), -2);
    EXPECT_EQ(lib.Bematech_FI_VendeItem("1", "A", "01", "F", "1,000", 2, "1,00", "?", "0"), -2);
    EXPECT_EQ(lib.Bematech_FI_CancelaItemGenerico("x"), -2);
    ecf.simulaFalha(ecf::Falha::ForaDeLinha);
    QByteArray coo(6, ' ');
    EXPECT_EQ(lib.Bematech_FI_NumeroCupom(coo), -6);
    // A failed read must leave the caller's buffer as it was.
    EXPECT_EQ(coo, "      ");
}

// The non-fiscal receipt as the component sends it: no payment call, the rest taken in cash on closing.
TEST_F(EmuladoBemafi32Test, NonFiscalReceiptAsTheComponentSendsIt) {
    EXPECT_EQ(lib.Bematech_FI_AbreRecebimentoNaoFiscalMFD("", "", ""), 1);
    EXPECT_EQ(lib.Bematech_FI_EfetuaRecebimentoNaoFiscalMFD("01", "30,00"), 1);
    EXPECT_EQ(lib.Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD("A", "%", "0,00", "0,00"), 1);
    EXPECT_EQ(lib.Bematech_FI_FechaRecebimentoNaoFiscalMFD("**"), 1);
    EXPECT_EQ(ecf.totaisDia().naoFiscal, r(30));
    EXPECT_EQ(ecf.totaisDia().porForma.value("Dinheiro"), r(30));
    // The first closing ended the receipt, so a second one finds nothing open and is refused.
    EXPECT_EQ(lib.Bematech_FI_FechaRecebimentoNaoFiscalMFD("**"), -1);
}

// The linked receipt is closed with the report-closing call.
TEST_F(EmuladoBemafi32Test, LinkedReceiptAndReport) {
    ASSERT_EQ(lib.Bematech_FI_AbreCupom(""), 1);
    ASSERT_EQ(vende("1", "01", "1,000", "10,00"), 1);
    ASSERT_EQ(lib.Bematech_FI_FechaCupom("A VISTA", "d", "$", "0,00", "10,00", ""), 1);
    // The receipt opens under "TEF" although the coupon was paid as "A VISTA": the two forms need
    // not match.
    EXPECT_EQ(lib.Bematech_FI_AbreComprovanteNaoFiscalVinculado("TEF", "10,00", "000001"), 1);
    // Report text is refused while the linked receipt is the open document.
    EXPECT_EQ(lib.Bematech_FI_UsaRelatorioGerencialMFD("x"), -1);
    EXPECT_EQ(lib.Bematech_FI_UsaComprovanteNaoFiscalVinculado("COMPROVANTE TEF"), 1);
    EXPECT_EQ(lib.Bematech_FI_FechaRelatorioGerencial(), 1);
    EXPECT_EQ(lib.Bematech_FI_AbreRelatorioGerencialMFD("01"), 1);
    EXPECT_EQ(lib.Bematech_FI_UsaRelatorioGerencialMFD("LINHA GERENCIAL"), 1);
    EXPECT_EQ(lib.Bematech_FI_FechaRelatorioGerencial(), 1);
    EXPECT_EQ(lib.Bematech_FI_AcionaGaveta(), 1);
    EXPECT_EQ(lib.Bematech_FI_Sangria("5,00"), 1);
    EXPECT_EQ(lib.Bematech_FI_Suprimento("50,00", "Dinheiro"), 1);
    EXPECT_EQ(ecf.totaisDia().sangria, r(5));
    EXPECT_EQ(ecf.totaisDia().suprimento, r(50));
    // Coupon, linked receipt, report, withdrawal and supply take one number each; opening the
    // drawer takes none.
    EXPECT_EQ(ecf.coo(), 5);
    EXPECT_TRUE(bobina().contains("COMPROVANTE TEF"));
    EXPECT_TRUE(bobina().contains("LINHA GERENCIAL"));
}

// Amounts and due dates arrive as two lists separated by semicolons, paired by position: the
// second amount goes with the second date.
TEST_F(EmuladoBemafi32Test, CarnePrintsEachInstallmentPerCopy) {
    EXPECT_EQ(lib.Bematech_FI_ImpressaoCarne(win::toWestern("TICKET DE PRESTAÇÕES"), "50,00;50,00",
                                             "10/01/2027;10/02/2027", 2, QByteArray(40, '*'), "FULANO", "123",
                                             "000010", 2, 1),
              1);
    // The second installment appears once in each of the two copies.
    EXPECT_EQ(bobina().count("2/2  10/02/2027  50,00"), 2);
    EXPECT_EQ(ecf.coo(), 2);
    // One amount against two dates and a count of two is a bad parameter, not a shorter booklet.
    EXPECT_EQ(lib.Bematech_FI_ImpressaoCarne("T", "50,00", "10/01/2027;10/02/2027", 2, "", "", "", "", 1, 0),
              -2);
}

// Amounts come as the regional format writes them; anything else is a bad parameter.
TEST(EmuladoComum, ReadsAmountsAsTheLibrariesGetThem) {
    struct Caso {
        const char* texto;
        bool ok;
        double valor;
    };
    // With a comma present, dots group thousands; without one, a single dot is the decimal mark,
    // so "12.5" is 12.5. Outer blanks are dropped and empty text counts as zero, but a separator
    // needs digits on both sides: "12,", ",5" and "1..5" are refused.
    for (const Caso& c :
         {Caso{"1.234,56", true, 1234.56}, Caso{" 12,5 ", true, 12.5}, Caso{"0,00", true, 0},
          Caso{"12.5", true, 12.5}, Caso{"", true, 0}, Caso{"0000", true, 0}, Caso{"1,2,3", false, 0},
          Caso{"R$ 5", false, 0}, Caso{"12,", false, 0}, Caso{"-1.234,5678", true, -1234.5678},
          Caso{"1.234.567,8", true, 1234567.8}, Caso{"\t-5 ", true, -5}, Caso{"0,12345", true, 0.12345},
          Caso{"-", false, 0}, Caso{"5.", false, 0}, Caso{"1..5", false, 0}, Caso{",5", false, 0},
          Caso{"12345678901234567", true, 12345678901234567.0}, Caso{"1 2", false, 0}}) {
        Currency v;
        EXPECT_EQ(ecf::emulado::quantia(c.texto, &v), c.ok) << c.texto;
        // For refused text only the false result is checked; the 0 in those rows is filler, and
        // nothing is promised about `v`.
        if (c.ok) {
            EXPECT_EQ(v, r(c.valor)) << c.texto;
        }
    }
}

} // namespace

} // namespace unidade_emuladobemafi32test_ecf
