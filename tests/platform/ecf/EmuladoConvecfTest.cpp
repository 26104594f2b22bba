#include "platform/ecf/EmuladoConvecf.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoconvecftest_ecf {

using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

Currency r(double v) {
    return Currency::fromDouble(v);
}

class EmuladoConvecfTest : public testsupport::RootTest {
protected:
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }
    // An item as the component sends it on the S7000 and ST200.
    int vende(const QByteArray& aliquota, const QByteArray& qtd, const QByteArray& preco) {
        return lib.ECF_VendeItem("7890000000001", "ARGAMASSA", aliquota, "F", qtd, 2, preco, "D", "0000");
    }

    ImpressoraEmulada ecf;
    ecf::EmuladoConvecf lib{ecf};
};

TEST_F(EmuladoConvecfTest, CouponCycleAsTheComponentSendsIt) {
    ASSERT_EQ(lib.ECF_AbrePortaSerial(), 1);
    ASSERT_EQ(lib.ECF_AbreCupom(0), 1);
    QByteArray coo(6, ' ');
    ASSERT_EQ(lib.ECF_RetornaCOO(coo), 1);
    EXPECT_EQ(coo, "000001");
    EXPECT_EQ(vende("01", "2,000", "12,50"), 1);
    EXPECT_EQ(vende("02", "3,000", "1,99"), 1);
    EXPECT_EQ(vende("FF", "1,500", "4,00"), 1);
    EXPECT_EQ(lib.ECF_CancelaItemGenerico("0002"), 1);
    EXPECT_EQ(lib.ECF_IniciaFechamentoCupom("D", "$", "100"), 1);
    EXPECT_EQ(lib.ECF_EfetuaFormaPagamentoDescricaoForma("Dinheiro", "2000", 0), 1);
    EXPECT_EQ(lib.ECF_EfetuaFormaPagamentoDescricaoForma("Cheque", "1500", 0), 1);
    EXPECT_EQ(lib.ECF_TerminaFechamentoCupom("Volte sempre"), 1);
    EXPECT_EQ(ecf.grandeTotal(), r(36.97));
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), r(30));
    EXPECT_TRUE(bobina().contains("Volte sempre"));
    QByteArray totais(620, ' ');
    ASSERT_EQ(lib.ECF_TotaisVenda(totais), 1);
    EXPECT_TRUE(totais.startsWith("000000000000003697,000000000000000597,000000000000000100,"));
    QByteArray formas(3016, ' ');
    ASSERT_EQ(lib.ECF_VerificaFormasPagamento(formas), 1);
    EXPECT_TRUE(formas.startsWith("Dinheiro        ,00000000001500,Cheque          ,00000000001500,"));
}

// The component reads seven entries of seven characters, the rate in four digits from the third.
TEST_F(EmuladoConvecfTest, TaxRatesWithTheirIndexInTheLayoutTheComponentReads) {
    QByteArray dados(300, ' ');
    ASSERT_EQ(lib.ECF_LerAliquotasComIndice(dados), 1);
    for (const auto& [posicao, taxa] :
         {std::pair{2, "1800"}, {9, "1200"}, {16, "0700"}, {30, "0500"}, {44, "0000"}})
        EXPECT_EQ(dados.mid(posicao, 4), taxa) << posicao;
    EXPECT_EQ(dados.mid(28, 7), "050500S");
}

TEST_F(EmuladoConvecfTest, OneCallClosingXZAndFaults) {
    ASSERT_EQ(lib.ECF_AbreCupom(0), 1);
    ASSERT_EQ(vende("01", "1,000", "10,00"), 1);
    EXPECT_EQ(lib.ECF_FechaCupom("DINHEIRO", "D", "$", "1,00", "20,00", "Obrigado"), 1);
    EXPECT_EQ(ecf.totaisDia().porForma.value("Dinheiro"), r(9)); // the cash form, whatever the case
    EXPECT_EQ(lib.ECF_Sangria("5,00"), 1);
    EXPECT_EQ(lib.ECF_Suprimento("7,00", "DINHEIRO"), 1);
    QByteArray naoFiscais(300, ' ');
    ASSERT_EQ(lib.ECF_VerificaTotalizadoresNaoFiscaisEx(naoFiscais), 1);
    // The reply goes over the start of the buffer, ended by a zero; the buffer keeps its size.
    EXPECT_EQ(naoFiscais.size(), 300);
    EXPECT_EQ(QByteArray(naoFiscais.constData()), "00000000000500,00000000000700,00000000000000");
    EXPECT_EQ(lib.ECF_LeituraX(), 1);
    EXPECT_EQ(lib.ECF_ReducaoZ("14/12/26", "10:00:00"), 1);
    EXPECT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(lib.ECF_IniciaFechamentoCupom("X", "$", "100"), -2);
    ecf.simulaFalha(ecf::Falha::ForaDeLinha);
    EXPECT_EQ(lib.ECF_AbreCupom(0), -6);
    QByteArray coo(6, ' ');
    EXPECT_EQ(lib.ECF_RetornaCOO(coo), -6);
    EXPECT_EQ(coo, "      ");
}

// Each fault of the link and each refusal as this family's return code; nothing of a failed call reaches
// the coupon.
TEST_F(EmuladoConvecfTest, EveryFaultAndRefusalHasItsReturnCode) {
    EXPECT_EQ(vende("01", "1,000", "1,00"), -1); // no coupon open
    ASSERT_EQ(lib.ECF_AbreCupom(0), 1);
    EXPECT_EQ(vende("16", "1,000", "1,00"), -3); // an empty slot
    EXPECT_EQ(vende("01", "um", "1,00"), -2);
    EXPECT_EQ(lib.ECF_IniciaFechamentoCupom("D", "$", "1,00"), -2); // whole cents are digits only
    const struct {
        ecf::Falha falha;
        int retorno;
    } casos[] = {{ecf::Falha::SemPapel, -27},
                 {ecf::Falha::ForaDeLinha, -6},
                 {ecf::Falha::PortaNaoAbre, -5},
                 {ecf::Falha::TempoEsgotado, 0},
                 {ecf::Falha::Recusa, -1}};
    for (const auto& c : casos) {
        ecf.simulaFalha(c.falha, 7, 1);
        EXPECT_EQ(vende("01", "1,000", "1,00"), c.retorno) << int(c.falha);
    }
    EXPECT_TRUE(ecf.itens().isEmpty());
    EXPECT_EQ(vende("01", "1,000", "1,00"), 1);
}

} // namespace

} // namespace unidade_emuladoconvecftest_ecf
