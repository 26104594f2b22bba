#include "platform/ecf/EmuladoFs345_32.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladofs345_32test {

using ecf::EmuladoFs345_32;
using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

Currency r(double v) {
    return Currency::fromDouble(v);
}

class EmuladoFs345_32Test : public testsupport::RootTest {
protected:
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }
    // The reply as the component reads it: a zero-filled buffer one byte larger than it asks for.
    QByteArray resposta(int tamanho = 9) {
        QByteArray b(tamanho + 1, '\0');
        lib.DAR_Resposta(b, tamanho);
        return b;
    }
    int vende(const QByteArray& aliquota, const QByteArray& preco, const QByteArray& qtd) {
        return lib.DAR_Desc2Lin13Dig(aliquota, "0000000000001", "0", "0", preco, qtd, ".", "PRODUTO", "1");
    }

    ImpressoraEmulada ecf;
    EmuladoFs345_32 lib{ecf};
};

// The calls the component sends for a sale closed on the counter-sale road, each reply read as it reads
// them: the coupon number at characters 3 to 8 of the opening's reply, the document state at the end.
TEST_F(EmuladoFs345_32Test, CouponCycleAsTheComponentSendsIt) {
    ASSERT_EQ(lib.DAR_AbreSerial("COM1:9600,n,8,1"), 1);
    EXPECT_EQ(resposta(8), QByteArray(":0000000\0", 9));
    ASSERT_EQ(lib.DAR_AbreCupomFiscal("1"), 1);
    const QByteArray aberto = resposta();
    EXPECT_EQ(aberto, QByteArray(":00000011\0", 10));
    EXPECT_EQ(aberto.mid(2, 6), "000001");

    EXPECT_EQ(vende("TA", "1250", "2,000"), 1);
    EXPECT_EQ(vende("TB", "199", "3,000"), 1);
    EXPECT_EQ(vende("F  ", "400", "1,500"), 1);
    EXPECT_EQ(lib.DAR_CancelaItem("0002", "1"), 1);
    EXPECT_EQ(resposta(), QByteArray(":00000011\0", 10));
    EXPECT_EQ(lib.DAR_Totaliza("1", "100", "1"), 1);
    EXPECT_EQ(lib.DAR_Subtotal("1"), 1);
    EXPECT_EQ(resposta(), QByteArray(":00000012\0", 10));
    EXPECT_EQ(lib.DAR_DescFormPag("A", "2000", QByteArray(48, '-'), "1"), 1);
    EXPECT_EQ(lib.DAR_DescFormPag("B", "1000", "TOTAL", "1"), 1);
    EXPECT_EQ(lib.DAR_FechaCupom("Volte sempre\nObrigado", "1"), 1);
    EXPECT_EQ(resposta(), QByteArray(":00000010\0", 10));
    EXPECT_EQ(lib.DAR_Erro(), 0);

    const ecf::TotaisDia& dia = ecf.totaisDia();
    EXPECT_EQ(dia.cupons, 1);
    EXPECT_EQ(dia.vendaLiquida(), r(30));
    EXPECT_EQ(dia.cancelamentos, r(5.97));
    EXPECT_EQ(dia.porAliquota.value("T01") + dia.porAliquota.value("F1"), r(30));
    EXPECT_EQ(dia.porForma.value("Dinheiro"), r(20));
    EXPECT_EQ(dia.porForma.value("Forma B"), r(10));
    EXPECT_EQ(ecf.grandeTotal(), r(36.97));
    EXPECT_TRUE(bobina().contains("Obrigado"));
    EXPECT_TRUE(bobina().contains("CANCELAMENTO ITEM 002"));
}

// The tax table: each slot a letter and four digits, so the component finds the integer part of the first
// four rates at characters 4, 9, 14 and 19; items name those slots by letter.
TEST_F(EmuladoFs345_32Test, TaxTableReplyAndSlotLetters) {
    ASSERT_EQ(lib.DAR_LeAliquotas("1"), 1);
    EXPECT_EQ(resposta(8), QByteArray(":0A1800B\0", 9));
    const QByteArray t = resposta(99);
    EXPECT_TRUE(t.startsWith(":0A1800B1200C0700D2500E0500F////")) << t.constData();
    EXPECT_EQ(t.indexOf('\0'), 2 + 16 * 5);
    EXPECT_EQ(t.mid(3, 2) + t.mid(8, 2) + t.mid(13, 2) + t.mid(18, 2), "18120725");

    ASSERT_EQ(lib.DAR_AbreCupomFiscal("1"), 1);
    const int naoProgramada =
        EmuladoFs345_32::BitErro + ecf::resultadoDe(ecf::Erro::AliquotaNaoProgramada).codigo;
    const struct {
        const char* aliquota;
        int retorno;
        const char* chave;
    } casos[] = {{"TC", 1, "T03"}, {"T04", 1, "T04"}, {"T1", 1, "T01"}, {"I  ", 1, "I1"},
                 {"N  ", 1, "N1"}, {"TF", -1, ""},    {"T0 ", -1, ""},  {"TZ", -1, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aliquota);
        const int antes = ecf.itens().size();
        EXPECT_EQ(vende(c.aliquota, "100", "1,000"), c.retorno);
        if (c.retorno == 1)
            EXPECT_EQ(ecf.itens().value(antes).aliquota, c.chave);
        else
            EXPECT_EQ(lib.DAR_Erro(), naoProgramada);
    }
}

// X then Z: the reading leaves no record, the reduction writes one; a malformed date is refused.
TEST_F(EmuladoFs345_32Test, ReadingXThenReductionZ) {
    ASSERT_EQ(lib.DAR_AbreCupomFiscal("1"), 1);
    ASSERT_EQ(vende("TA", "1000", "1,000"), 1);
    ASSERT_EQ(lib.DAR_Totaliza("0", "0", "1"), 1);
    ASSERT_EQ(lib.DAR_DescFormPag("A", "1000", QByteArray(48, '-'), "1"), 1);
    ASSERT_EQ(lib.DAR_FechaCupom("", "1"), 1);

    EXPECT_EQ(lib.DAR_LeituraX("1"), 1);
    EXPECT_TRUE(ecf.memoriaFiscal().isEmpty());
    EXPECT_EQ(lib.DAR_ReducaoZ("321299103000", "1"), -1);
    EXPECT_EQ(lib.DAR_Erro(),
              EmuladoFs345_32::BitErro + ecf::resultadoDe(ecf::Erro::ParametroInvalido).codigo);
    EXPECT_EQ(lib.DAR_ReducaoZ("141226103000", "1"), 1);
    EXPECT_EQ(resposta(8), QByteArray(":0000003\0", 9));
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.vendaLiquida(), r(10));
    EXPECT_EQ(ecf.memoriaFiscal()[0].cooFinal, 3);
    EXPECT_TRUE(bobina().contains(QStringLiteral("REDUÇÃO Z")));
}

// A line with no report open opens a management report; the closing call ends it. Closing what is not
// there is refused with the state left as it was.
TEST_F(EmuladoFs345_32Test, ReportLinesAndStateRefusals) {
    EXPECT_EQ(lib.DAR_LinhaX("PRIMEIRA", "1"), 1);
    EXPECT_EQ(resposta(), QByteArray(":00000013\0", 10));
    EXPECT_EQ(lib.DAR_LinhaX("SEGUNDA", "1"), 1);
    EXPECT_EQ(lib.DAR_FechaCupom("", "1"), 1);
    EXPECT_EQ(ecf.coo(), 1);
    EXPECT_TRUE(bobina().contains("SEGUNDA"));

    const int estado = EmuladoFs345_32::BitErro + ecf::resultadoDe(ecf::Erro::EstadoInvalido).codigo;
    EXPECT_EQ(lib.DAR_FechaCupom("", "1"), -1);
    EXPECT_EQ(lib.DAR_Erro(), estado);
    EXPECT_EQ(resposta(), QByteArray(":10000010\0", 10));
    EXPECT_EQ(lib.DAR_Subtotal("1"), -1);

    // No discount once a payment was made; the coupon goes on.
    ASSERT_EQ(lib.DAR_AbreCupomFiscal("1"), 1);
    ASSERT_EQ(vende("TA", "1000", "1,000"), 1);
    ASSERT_EQ(lib.DAR_DescFormPag("A", "500", "Dinheiro", "1"), 1);
    EXPECT_EQ(lib.DAR_Totaliza("1", "100", "1"), -1);
    EXPECT_EQ(lib.DAR_Erro(), estado);
    EXPECT_EQ(lib.DAR_Totaliza("0", "0", "1"), 1);
    EXPECT_EQ(lib.DAR_FechaCupom("", "1"), -1); // half paid
    EXPECT_EQ(lib.DAR_DescFormPag("A", "500", "TOTAL", "1"), 1);
    EXPECT_EQ(lib.DAR_FechaCupom("", "1"), 1);
    EXPECT_EQ(lib.DAR_Erro(), 0);
}

// Faults of the printer: a printer that answers gives a refusal reply; one that does not answer leaves no
// reply at all (the caller's buffer keeps what it had). Either way -1, and DAR_Erro the number with the
// library's flag bit.
TEST_F(EmuladoFs345_32Test, FaultsAnswerAsThisLibrarysFailures) {
    const struct {
        ecf::Falha falha;
        int codigo;
        int erro;
        bool responde;
    } casos[] = {{ecf::Falha::SemPapel, 0, 1, true},
                 {ecf::Falha::Recusa, 77, 77, true},
                 {ecf::Falha::ForaDeLinha, 0, 2, false},
                 {ecf::Falha::PortaNaoAbre, 0, 3, false},
                 {ecf::Falha::TempoEsgotado, 0, 4, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.falha));
        ecf.simulaFalha(c.falha, c.codigo, 1);
        EXPECT_EQ(lib.DAR_AbreCupomFiscal("1"), -1);
        EXPECT_EQ(lib.DAR_Erro(), EmuladoFs345_32::BitErro + c.erro);
        QByteArray b(10, '\0');
        EXPECT_EQ(lib.DAR_Resposta(b, 9), c.responde ? 9 : -1);
        EXPECT_EQ(b, c.responde ? QByteArray(":10000000\0", 10) : QByteArray(10, '\0'));
        EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    }
    ecf.simulaFalha(ecf::Falha::PortaNaoAbre, 0, 1);
    EXPECT_EQ(lib.DAR_AbreSerial("COM1:9600,n,8,1"), -1);
    EXPECT_EQ(lib.DAR_AbreSerial("COM1:9600,n,8,1"), 1);
    EXPECT_EQ(lib.DAR_AbreSerial("COM1"), -1);
}

} // namespace

} // namespace unidade_emuladofs345_32test
