#include "platform/ecf/EmuladoDaruma32.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladodaruma32test_ecf {

using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

Currency r(double v) {
    return Currency::fromDouble(v);
}

class EmuladoDaruma32Test : public testsupport::RootTest {
protected:
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }
    // An item as the component sends it on this model.
    int vende(const QByteArray& aliquota, const QByteArray& qtd, const QByteArray& preco) {
        return lib.Daruma_FI_VendeItem("0000000000001", "PRODUTO", aliquota, "F", qtd, 2, preco, "$", "0,00");
    }
    // What LeRetornoDaruma reads after each call.
    struct Retorno {
        int ack = -1, st1 = -1, st2 = -1;
        QByteArray erro = QByteArray(4, ' ');
    };
    Retorno leRetorno() {
        Retorno r;
        r.ack = r.st1 = r.st2 = 0;
        lib.Daruma_FI_RetornoImpressora(r.ack, r.st1, r.st2);
        lib.Daruma_FI_RetornaErroExtendido(r.erro);
        return r;
    }

    ImpressoraEmulada ecf;
    ecf::EmuladoDaruma32 lib{ecf};
};

TEST_F(EmuladoDaruma32Test, CouponCycleAsTheComponentSendsIt) {
    ASSERT_EQ(lib.Daruma_FI_AbrePortaSerial(), 1);
    ASSERT_EQ(lib.Daruma_FI_AbreCupom(""), 1);
    QByteArray coo(6, ' ');
    ASSERT_EQ(lib.Daruma_FI_NumeroCupom(coo), 1);
    EXPECT_EQ(coo, "000001");
    EXPECT_EQ(leRetorno().st1, 0x02); // coupon open
    EXPECT_EQ(vende("01", "2,000", "12,50"), 1);
    EXPECT_EQ(vende("02", "3,000", "1,99"), 1);
    EXPECT_EQ(vende("FF", "1,500", "4,00"), 1);
    EXPECT_EQ(lib.Daruma_FI_CancelaItemGenerico("0002"), 1);
    EXPECT_EQ(lib.Daruma_FI_IniciaFechamentoCupom("D", "$", "1,00"), 1);
    EXPECT_EQ(lib.Daruma_FI_EfetuaFormaPagamento("Dinheiro", "20,00"), 1);
    EXPECT_EQ(lib.Daruma_FI_EfetuaFormaPagamento("Cheque", "15,00"), 1);
    // Paid in full: the closing call only ends the coupon with its message.
    EXPECT_EQ(lib.Daruma_FI_FechaCupom("Dinheiro", "D", "$", "0,00", "0,00", "Volte sempre"), 1);
    const Retorno depois = leRetorno();
    EXPECT_EQ(depois.ack, 6);
    EXPECT_EQ(depois.st1, 0);
    EXPECT_EQ(depois.st2, 0);
    EXPECT_EQ(depois.erro, "0000");
    EXPECT_EQ(ecf.coo(), 1);
    EXPECT_EQ(ecf.grandeTotal(), r(36.97));
    EXPECT_EQ(ecf.totaisDia().porAliquota.value("F1") + ecf.totaisDia().porAliquota.value("T01"), r(30));
    EXPECT_TRUE(bobina().contains("Volte sempre"));
    EXPECT_TRUE(bobina().contains("CANCELAMENTO ITEM 002"));
}

// FechaCupomElginDaruma on this model: everything trimmed, one call.
TEST_F(EmuladoDaruma32Test, OneCallClosing) {
    ASSERT_EQ(lib.Daruma_FI_AbreCupom(""), 1);
    ASSERT_EQ(vende("01", "1,000", "10,00"), 1);
    EXPECT_EQ(lib.Daruma_FI_FechaCupom("Dinheiro", "d", "$", "0,50", "20,00", "Obrigado"), 1);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), r(9.5));
    EXPECT_EQ(ecf.totaisDia().porForma.value("Dinheiro"), r(9.5));
}

// The counter sale names a taxed item's rate ("18,00") on this model: it stands for the slot holding it.
TEST_F(EmuladoDaruma32Test, TaxCodeGivenAsARateSellsInItsSlot) {
    ASSERT_EQ(lib.Daruma_FI_AbreCupom(""), 1);
    const struct {
        QByteArray aliquota;
        int retorno;
        const char* chave;
    } casos[] = {{"18,00", 1, "T01"}, {"07,00", 1, "T03"}, {" 5,00", 1, "S05"},
                 {"01", 1, "T01"},    {"II", 1, "I1"},     {"17,50", -3, nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aliquota.toStdString());
        const int antes = int(ecf.itens().size());
        EXPECT_EQ(vende(c.aliquota, "1,000", "1,00"), c.retorno);
        if (c.chave) {
            ASSERT_EQ(ecf.itens().size(), antes + 1);
            EXPECT_EQ(ecf.itens().last().aliquota, c.chave);
        } else {
            EXPECT_EQ(ecf.itens().size(), antes);
            EXPECT_EQ(leRetorno().erro, "0012"); // not programmed, as the printer says it
        }
    }
}

// The component keeps an entry when the fourth character of its group of five is "0".
TEST_F(EmuladoDaruma32Test, TaxRatesInTheLayoutTheComponentReads) {
    QByteArray buffer(79, ' ');
    ASSERT_EQ(lib.Daruma_FI_RetornoAliquotas(buffer), 1);
    EXPECT_EQ(buffer.left(30), "1800,1200,0700,2500,0500,0000,");
}

TEST_F(EmuladoDaruma32Test, XThenZLeaveTheFiscalMemoryRecord) {
    ASSERT_EQ(lib.Daruma_FI_AbreCupom(""), 1);
    ASSERT_EQ(vende("II", "1,000", "7,00"), 1);
    ASSERT_EQ(lib.Daruma_FI_FechaCupom("Dinheiro", "d", "$", "0,00", "7,00", ""), 1);
    EXPECT_EQ(lib.Daruma_FI_LeituraX(), 1);
    EXPECT_EQ(lib.Daruma_FI_ReducaoZ(" ", " "), 1);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.porAliquota.value("I1"), r(7));
    EXPECT_EQ(ecf.crz(), 1);
}

// A refusal shows in the status bytes and the extended error; a printer that does not answer in the
// return code with no status at all.
TEST_F(EmuladoDaruma32Test, FaultsAndRefusalsInStatusAndExtendedError) {
    ASSERT_EQ(lib.Daruma_FI_AbreCupom(""), 1);
    EXPECT_EQ(vende("09", "1,000", "1,00"), -3);
    Retorno r1 = leRetorno();
    EXPECT_EQ(r1.ack, 6);
    EXPECT_EQ(r1.st2, 0x10);
    EXPECT_EQ(r1.erro, "0012");
    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 1);
    EXPECT_EQ(vende("01", "1,000", "1,00"), -27);
    EXPECT_EQ(leRetorno().st1, 0x80 | 0x02);
    ecf.simulaFalha(ecf::Falha::Recusa, 345, 1);
    EXPECT_EQ(lib.Daruma_FI_CancelaCupom(), -1);
    r1 = leRetorno();
    EXPECT_EQ(r1.st2, 0x01);
    EXPECT_EQ(r1.erro, "0345");
    ecf.simulaFalha(ecf::Falha::ForaDeLinha);
    EXPECT_EQ(lib.Daruma_FI_CancelaCupom(), -6);
    int ack = 9, st1 = 9, st2 = 9;
    EXPECT_EQ(lib.Daruma_FI_RetornoImpressora(ack, st1, st2), -6);
    EXPECT_EQ(ack, 0);
    ecf.simulaFalha(ecf::Falha::PortaNaoAbre);
    EXPECT_EQ(lib.Daruma_FI_AbrePortaSerial(), -5);
}

TEST_F(EmuladoDaruma32Test, ReportLinkedReceiptAndCash) {
    EXPECT_EQ(lib.Daruma_FI_RelatorioGerencial("PRIMEIRA"), 1);
    EXPECT_EQ(lib.Daruma_FI_RelatorioGerencial("SEGUNDA"), 1);
    EXPECT_EQ(lib.Daruma_FI_FechaRelatorioGerencial(), 1);
    EXPECT_EQ(ecf.coo(), 1); // one report, two lines
    EXPECT_EQ(lib.Daruma_FI_FechaRelatorioGerencial(), -1);
    ASSERT_EQ(lib.Daruma_FI_AbreCupom(""), 1);
    ASSERT_EQ(vende("01", "1,000", "10,00"), 1);
    ASSERT_EQ(lib.Daruma_FI_FechaCupom("Cartao", "d", "$", "0,00", "10,00", ""), 1);
    EXPECT_EQ(lib.Daruma_FI_AbreComprovanteNaoFiscalVinculado("TEF", "10,00", "000002"), 1);
    EXPECT_EQ(lib.Daruma_FI_UsaComprovanteNaoFiscalVinculado("VIA CLIENTE"), 1);
    EXPECT_EQ(lib.Daruma_FI_FechaComprovanteNaoFiscalVinculado(), 1);
    EXPECT_EQ(lib.Daruma_FI_AcionaGaveta(), 1);
    EXPECT_EQ(lib.Daruma_FI_Sangria("5,00"), 1);
    EXPECT_EQ(lib.Daruma_FI_Suprimento("8,00", "Troco"), 1);
    EXPECT_EQ(ecf.totaisDia().sangria, r(5));
    EXPECT_EQ(ecf.totaisDia().suprimento, r(8));
    EXPECT_TRUE(bobina().contains("SEGUNDA"));
    EXPECT_TRUE(bobina().contains("VIA CLIENTE"));
}

// The set handed to a component: the emulated libraries share one printer, so a coupon opened through one
// is the coupon the others see.
TEST(BibliotecasEmuladas, ShareOnePrinter) {
    testsupport::TestRoot raiz;
    ecf::BibliotecasEmuladas emuladas("COM3");
    const ecf::Bibliotecas b = emuladas.conjunto();
    ASSERT_EQ(b.daruma32->Daruma_FI_AbreCupom(""), 1);
    QByteArray coo(6, ' ');
    ASSERT_EQ(b.bemafi32->Bematech_FI_NumeroCupom(coo), 1);
    EXPECT_EQ(coo, "000001");
    EXPECT_EQ(b.elgin->Elgin_CancelaCupom(), 1);
    EXPECT_EQ(emuladas.impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_NE(b.mp20fi32, nullptr);
    EXPECT_TRUE(emuladas.impressora.arquivoEstado().endsWith("/ecf/COM3.json"));
}

} // namespace

} // namespace unidade_emuladodaruma32test_ecf
