/*
 * Plays the sale screen and the tools screen against the emulated Imp32 library, where 0 means
 * success and other values are refusals or faults. Calls enter through lib and their effect is
 * checked on ecf, the printer behind it, by its totals, rates, counters and paper. Sales need an
 * open coupon and the closing of a reading needs its start, so the order of calls is part of what
 * is tested.
 */
#include "platform/ecf/EmuladoImp32.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoimp32test_ecf {

using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

Currency r(double v) {
    return Currency::fromDouble(v);
}

class EmuladoImp32Test : public testsupport::RootTest {
protected:
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }
    int vende(const QByteArray& aliquota, const QByteArray& qtd, const QByteArray& centavos) {
        return lib.VendaItem("000123", "TABUA DE PINUS", qtd, centavos, aliquota, "M", "0");
    }
    // What the sale screen reads when it opens a coupon: characters 16-21 of register 40, plus one.
    int numeroDoCupom() {
        QByteArray valor(255, ' ');
        // The filler ends at character 13, short of the characters read below.
        valor.replace(0, 13, "valor inicial");
        EXPECT_EQ(lib.LeRegistradores("40", valor), 0);
        return valor.mid(15, 6).toInt() + 1;
    }

    ImpressoraEmulada ecf;
    ecf::EmuladoImp32 lib{ecf};
};

// The Urano counter sale: header, items, discount and surcharge, payment, message, end.
TEST_F(EmuladoImp32Test, CouponCycleAsTheSaleScreenSendsIt) {
    ASSERT_EQ(lib.IniciaImpressora("COM1"), 0);
    ASSERT_EQ(lib.ImprimeCabecalho(), 0);
    EXPECT_EQ(numeroDoCupom(), 1);
    EXPECT_EQ(vende("01", "2,000", "1250"), 0);
    EXPECT_EQ(vende("II", "1,500", "400"), 0);
    EXPECT_EQ(lib.DescontoItem("0", "Desconto", "100"), 0);
    EXPECT_EQ(lib.AcrescSubTotal("0", "Acrescimo", "50"), 0);
    EXPECT_EQ(lib.Pagamento("A Vista", "4000"), 0);
    EXPECT_EQ(lib.MensagemPromocional("0", "Obrigado pela visita"), 0);
    EXPECT_EQ(lib.FinalizaVenda("0", ""), 0);
    EXPECT_EQ(lib.AvancoLinha(0, 6), 0);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    // 25.00 + 6.00 for the items, less 1.00 of discount, plus 0.50 of surcharge, gives 30.50.
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), r(30.5));
    // 40.00 was handed over; the form is booked net of the 9.50 change.
    EXPECT_EQ(ecf.totaisDia().porForma.value("A Vista"), r(30.5));
    EXPECT_TRUE(bobina().contains("Obrigado pela visita"));
    // Register 40 now holds the finished coupon's number, 1, and the helper adds one.
    EXPECT_EQ(numeroDoCupom(), 2);
    // Cancelling the last coupon, as the screen does it.
    EXPECT_EQ(lib.CancelaCupom(""), 0);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency());
}

TEST_F(EmuladoImp32Test, ToolsScreenRatesReadingsAndFiscalMemory) {
    EXPECT_EQ(lib.CarregaTabAliq("03", "1700"), 0);
    // Slots are numbered from 1 in the call and from 0 in the list, so "03" is index 2.
    EXPECT_EQ(ecf.aliquotas()[2].taxa, r(17));
    EXPECT_EQ(lib.CarregaTabAliq("17", "1700"), 11);
    EXPECT_EQ(lib.ProgramaRelogio("1", "14/12/2026", "10:00:00"), 0);
    EXPECT_TRUE(ecf.emHorarioVerao());
    EXPECT_EQ(lib.ProgramaRelogio("2", "14/12/2026", "10:00:00"), 0);
    EXPECT_FALSE(ecf.emHorarioVerao());
    // 10 is the answer to a call made in the wrong state, as for an item with no coupon; 11
    // answers a bad argument.
    EXPECT_EQ(lib.FinalizaXZ("1"), 10); // not started
    lib.IniciaXZ("0");
    EXPECT_EQ(lib.FinalizaXZ(""), 0);
    lib.IniciaXZ("1");
    EXPECT_EQ(lib.FinalizaXZ("1"), 0);
    // Two documents were run but the counter is at 1: only the one started with "1" is a
    // reduction.
    EXPECT_EQ(ecf.crz(), 1);
    const QByteArray hoje = ImpressoraEmulada::agora().date().toString("dd/MM/yy").toLatin1();
    EXPECT_EQ(lib.LeituraMemFiscal("0", hoje, hoje, "", ""), 0);
    EXPECT_EQ(lib.LeituraMemFiscal("1", "  /  /  ", "  /  /  ", "0001", "0001"), 0);
    EXPECT_EQ(lib.LeituraMemFiscal("0", "32/01/26", hoje, "", ""), 11);
    // The request with day 32 is refused before anything is printed, so two of the three calls
    // show on the paper.
    EXPECT_EQ(bobina().count(QString::fromUtf8("LEITURA DA MEMÓRIA FISCAL")), 2);
}

TEST_F(EmuladoImp32Test, NonFiscalReceiptAndFaults) {
    EXPECT_EQ(lib.IniciaCupomNFiscal(), 0);
    EXPECT_EQ(lib.ImprimeLinhaNFiscal("PARCELA 1/3  100,00"), 0);
    EXPECT_EQ(lib.FimCupomNFiscal(), 0);
    EXPECT_TRUE(bobina().contains("PARCELA 1/3  100,00"));
    EXPECT_EQ(vende("01", "1,000", "100"), 10); // no coupon open
    ecf.simulaFalha(ecf::Falha::Recusa, 88, 1);
    // A simulated refusal comes back as its own number, whereas a printer off line gives -1.
    EXPECT_EQ(lib.ImprimeCabecalho(), 88);
    ecf.simulaFalha(ecf::Falha::ForaDeLinha);
    EXPECT_EQ(lib.ImprimeCabecalho(), -1);
    QByteArray valor(255, ' ');
    EXPECT_EQ(lib.LeRegistradores("40", valor), -1);
}

} // namespace

} // namespace unidade_emuladoimp32test_ecf
