// The component on the emulated older Daruma (fs345_32): what it sends is understood, the replies it reads
// hold what it looks for, and a printer that fails is seen as failing.
#include "platform/ecf/EmuladoDaruma32.h"
#include "platform/ecf/EmuladoFs345_32.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "EmuladoFixture.h"
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladodarumatest {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

const QString Mensagem = QStringLiteral("Obrigado pela preferência, volte sempre!");

// The older library on the printer; the linked receipt opens through the newer one, as the component does
// whatever the model.
class EmuladoDarumaTest : public ComponenteEmuladoTest {
protected:
    EmuladoDarumaTest() : prg(conjunto()) {
        prg.SetECFModel(printers::teDaruma);
        // What the counter-sale screen does when shown: the port, then the tax table.
        prg.AbrePortaDaruma(0);
        prg.LeAliquotas(tabela);
    }
    ecf::Bibliotecas conjunto() {
        ecf::Bibliotecas b = outras.conjunto();
        b.fs345_32 = &fs345;
        b.daruma32 = &daruma32;
        return b;
    }
    QString numeroCupom() {
        QString coo;
        prg.NumeroCupom(coo);
        return coo;
    }
    // Three items on three tax codes, the second cancelled: 25,00 on slot A and 6,00 not taxed remain.
    void vendeTres() {
        ASSERT_TRUE(prg.AbreCupom());
        ASSERT_TRUE(prg.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000200200", "SABÃO", "02", 3, 1.99), printers::fdvalor, 2));
        ASSERT_TRUE(prg.VendeItem(item("7891000300307", "LEITE", "FF", 1.5, 4), printers::fdvalor, 2));
        ASSERT_TRUE(prg.CancelaItem(2));
    }

    ecf::EmuladoFs345_32 fs345{ecf};
    ecf::EmuladoDaruma32 daruma32{ecf};
    printers::TTabelaAliquotas tabela{};
    TPrgFisc prg;
};

// The counter sale closes the older Daruma with the family's closing: discount on the subtotal, the
// payment on form "1" (cash) and the message. The roll, the coupon number, the totals and the grand total
// show the sale.
TEST_F(EmuladoDarumaTest, CounterSaleCouponCycle) {
    EXPECT_TRUE(ecf.portaAberta());
    EXPECT_EQ(tabela[1], 18.0f);
    EXPECT_EQ(tabela[4], 25.0f);
    EXPECT_TRUE(prg.Executed());

    vendeTres();
    EXPECT_EQ(numeroCupom(), "000001");
    prg.FechaCupomElginDaruma(QStringLiteral("d"), Mensagem, r(40), r(1), QStringLiteral("1"));
    EXPECT_TRUE(prg.Executed());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);

    const ecf::TotaisDia& dia = ecf.totaisDia();
    EXPECT_EQ(dia.cupons, 1);
    EXPECT_EQ(dia.vendaBruta, r(36.97));
    EXPECT_EQ(dia.cancelamentos, r(5.97));
    EXPECT_EQ(dia.descontos, r(1));
    EXPECT_EQ(dia.vendaLiquida(), r(30));
    EXPECT_EQ(dia.porAliquota.value("T01") + dia.porAliquota.value("F1"), r(30));
    EXPECT_EQ(dia.porForma.value("Dinheiro"), r(30));
    EXPECT_EQ(ecf.grandeTotal(), r(36.97));
    const QString rolo = bobina();
    for (const char* linha :
         {"ARROZ 5KG", "SABÃO", "CANCELAMENTO ITEM 002", "DESCONTO", "TROCO", "Obrigado pela preferência"})
        EXPECT_TRUE(rolo.contains(QString::fromUtf8(linha))) << linha;
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// Two payments: one through the payment operation, the rest with the family's closing on form "2".
TEST_F(EmuladoDarumaTest, TwoPaymentsThenTheClosing) {
    vendeTres();
    prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), r(20));
    prg.FechaCupomElginDaruma(QStringLiteral("d"), Mensagem, r(15), {}, QStringLiteral("2"));
    EXPECT_TRUE(prg.Executed());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), r(31));
    // 35,00 paid for 31,00: the change comes out of the cash.
    EXPECT_EQ(ecf.totaisDia().porForma.value("Dinheiro"), r(16));
    EXPECT_EQ(ecf.totaisDia().porForma.value("Forma B"), r(15));
    EXPECT_TRUE(bobina().contains("TROCO"));
}

// X then Z leave one record in the fiscal memory; a printer started again on the same port carries the
// counters on, and the next day's coupon takes the next number.
TEST_F(EmuladoDarumaTest, ReadingsAndCountersAfterARestart) {
    vendeTres();
    prg.FechaCupomElginDaruma(QStringLiteral("d"), Mensagem, r(30), r(1), QStringLiteral("1"));
    prg.LeituraX();
    EXPECT_TRUE(ecf.memoriaFiscal().isEmpty());
    EXPECT_TRUE(prg.ReducaoZ());
    confereDiaEncerrado(ecf, r(36.97), r(30));
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].cooInicial, 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.cupons, 1);

    // The day is closed: the printer refuses a coupon, and the component says so.
    EXPECT_FALSE(prg.AbreCupom());
    EXPECT_FALSE(prg.Executed());

    DiaSeguinte amanha;
    ecf::ImpressoraEmulada outra;
    confereDiaEncerrado(outra, r(36.97), r(30));
    ecf::EmuladoFs345_32 biblioteca(outra);
    ecf::Bibliotecas b = outras.conjunto();
    b.fs345_32 = &biblioteca;
    TPrgFisc depois(b);
    depois.SetECFModel(printers::teDaruma);
    depois.AbrePortaDaruma(0);
    EXPECT_TRUE(depois.AbreCupom());
    QString coo;
    depois.NumeroCupom(coo);
    EXPECT_EQ(coo, "000004");
}

// Each fault of the printer reaches the component as this model shows it: a refused opening or closing
// clears Executed, and a line of the linked receipt shows "Erro:" with the printer's number.
TEST_F(EmuladoDarumaTest, FaultsReachTheComponent) {
    const struct {
        ecf::Falha falha;
        int codigo;
        const char* mensagem;
    } casos[] = {{ecf::Falha::SemPapel, 0, "Erro:1"},
                 {ecf::Falha::ForaDeLinha, 0, "Erro:2"},
                 {ecf::Falha::PortaNaoAbre, 0, "Erro:3"},
                 {ecf::Falha::TempoEsgotado, 0, "Erro:4"},
                 {ecf::Falha::Recusa, 77, "Erro:77"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        ecf.simulaFalha(c.falha, c.codigo, 1);
        EXPECT_FALSE(prg.AbreCupom());
        EXPECT_FALSE(prg.Executed());
        EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);

        vendeTres();
        ecf.simulaFalha(c.falha, c.codigo);
        prg.FechaCupomElginDaruma(QStringLiteral("d"), Mensagem, r(31), {}, QStringLiteral("1"));
        EXPECT_FALSE(prg.Executed());
        ecf.limpaFalha();
        EXPECT_EQ(ecf.documento(), ecf::Documento::Cupom); // the coupon is still there
        prg.CancelaCupom();
        EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);

        prg.AbreVinculadoDaruma(QStringLiteral("000001"), QStringLiteral("30,00"));
        ASSERT_EQ(ecf.documento(), ecf::Documento::Vinculado);
        ecf.simulaFalha(c.falha, c.codigo, 1);
        dialogs.answer(QString::fromLatin1(c.mensagem), vcl::mrOk);
        prg.UsaComprovanteNaoFiscalVinculado(QStringLiteral("VIA DO CLIENTE"));
        EXPECT_TRUE(prg.FechaComprovanteNaoFiscalVinculado());
        EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    }
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.texts().size(), int(std::size(casos)));

    // A refused reduction is not reported as done.
    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 1);
    EXPECT_FALSE(prg.ReducaoZ());
    EXPECT_TRUE(ecf.memoriaFiscal().isEmpty());
}

} // namespace

} // namespace unidade_emuladodarumatest
