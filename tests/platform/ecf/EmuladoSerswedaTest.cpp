#include "platform/ecf/EmuladoSersweda.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoserswedatest_ecf {

using ecf::EmuladoSersweda;
using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

// ESC "." + body + "}", as the component frames every command.
QByteArray cmd(const QString& corpo) {
    return win::toWestern(QChar(27) + QStringLiteral(".") + corpo + QStringLiteral("}"));
}

// An item as the component sends it: code 13, quantity 7, price 9, total 12, description (up to 24),
// tax code 3.
QString item(const char* codigo, const char* qtd, const char* preco, const char* total, const char* descricao,
             const char* aliquota) {
    return QStringLiteral("01") + QString::fromLatin1(codigo).leftJustified(13) + QString::fromLatin1(qtd) +
           QString::fromLatin1(preco) + QString::fromLatin1(total) + QString::fromLatin1(descricao) +
           QString::fromLatin1(aliquota).leftJustified(3);
}

class EmuladoSerswedaTest : public testsupport::RootTest {
protected:
    EmuladoSerswedaTest() : lib(ecf) { EXPECT_EQ(lib.Ordinal1(1, 5), EmuladoSersweda::Ok); }

    QString envia(const QString& corpo) { return win::fromWestern(lib.Ordinal2(cmd(corpo))); }
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }

    void cupomDeExemplo() {
        ASSERT_EQ(envia("17"), ".+C17");
        ASSERT_EQ(envia(item("7891000100103", "0002000", "000001250", "000000002500", "ARROZ 5KG", "T01")),
                  ".+C01");
        ASSERT_EQ(envia(QStringLiteral("02          000000000100")), ".+C02"); // 1.00 off the rice
        ASSERT_EQ(envia(item("7891000200200", "0003000", "000000199", "000000000597", "SABAO", "T02")),
                  ".+C01");
        ASSERT_EQ(envia(item("7891000300307", "0001500", "000000400", "000000000600", "LEITE", "I")),
                  ".+C01");
        ASSERT_EQ(envia(QStringLiteral("03          000000000097S")), ".+C03");
        ASSERT_EQ(envia(QStringLiteral("1001000000002000")), ".+C10");
        ASSERT_EQ(envia(QStringLiteral("1002000000001500")), ".+C10");
        const QString mensagem = QStringLiteral("NN0") + QStringLiteral("Obrigado pela").leftJustified(40) +
                                 QStringLiteral("0") + QStringLiteral("preferência").leftJustified(40);
        ASSERT_EQ(envia(QStringLiteral("12") + mensagem), ".+C12");
    }

    ImpressoraEmulada ecf;
    EmuladoSersweda lib;
};

// A whole coupon in the older Sweda's commands: item discount, subtotal discount, two forms, message.
TEST_F(EmuladoSerswedaTest, CouponCycleInCommandStrings) {
    cupomDeExemplo();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.coo(), 1);
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(2500 + 597 + 600));
    EXPECT_EQ(ecf.totaisDia().descontos, Currency::fromCents(197));
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(35));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(20));
    const QString papel = bobina();
    for (const char* esperado : {"001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01", "desconto item 001",
                                 "1,500 x 4,00 I1", "DESCONTO R$", "Obrigado pela\npreferência"})
        EXPECT_TRUE(papel.contains(QString::fromUtf8(esperado))) << esperado;

    // The COO from the 14th character of the reply, as the component cuts it.
    EXPECT_EQ(envia("271").mid(13, 4), "0001");
}

// X then Z, and the fiscal memory read back by reductions.
TEST_F(EmuladoSerswedaTest, ReadingXThenZLeavesTheFiscalMemoryRecord) {
    cupomDeExemplo();
    ASSERT_EQ(envia("13N"), ".+C13");
    ASSERT_EQ(envia("14N"), ".+C14");
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal().first().totais.vendaLiquida(), Currency::fromUnits(35));
    EXPECT_EQ(ecf.memoriaFiscal().first().cooFinal, 3);
    EXPECT_EQ(envia("1500010001"), ".+C15");
    EXPECT_TRUE(bobina().contains(QStringLiteral("CRZ 0001")));
}

// Refusals come back as ".-", four digits and the text from the 7th character.
TEST_F(EmuladoSerswedaTest, FaultsReachTheCallerAsTheFamilysReplies) {
    ASSERT_EQ(envia("17"), ".+C17");
    EXPECT_EQ(envia("17").mid(6, 27), "ERRO-OPERACAO NAO ENCERRADA");
    const struct {
        QString corpo;
        const char* texto;
    } casos[] = {
        {item("1", "0001000", "000000100", "000000000100", "X", "T09"), "ERRO-ALIQUOTA NAO PROGRAMADA"},
        {item("1", "0001000", "000000100", "000000000999", "X", "T01"), "ERRO-PARAMETRO INVALIDO"},
        {QStringLiteral("01curto"), "ERRO-PARAMETRO INVALIDO"},
        {item("1", "0001000", "000000100", "000000000100", "DESCRICAO COM VINTE CINCO", "T01"),
         "ERRO-PARAMETRO INVALIDO"}, // the printer's field holds 24
        {QStringLiteral("77"), "ERRO-COMANDO INEXISTENTE"},
        {QStringLiteral("x"), "ERRO-COMANDO INVALIDO"},
    };
    for (const auto& c : casos) {
        const QString r = envia(c.corpo);
        EXPECT_TRUE(r.startsWith(QLatin1String(".-"))) << qPrintable(r);
        EXPECT_EQ(r.mid(6), QString::fromLatin1(c.texto)) << qPrintable(c.corpo);
    }
    EXPECT_TRUE(ecf.itens().isEmpty());

    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 1);
    EXPECT_EQ(envia(item("1", "0001000", "000000100", "000000000100", "X", "T01")).mid(6),
              "ERRO-FIM DE PAPEL");
    EXPECT_TRUE(ecf.itens().isEmpty());
}

// A failed link is answered in the refusal form the component reads, never as an empty reply (which it
// would take for a command carried out); the state query's 6th character tells off line from time-out.
// Only a port that will not open fails ordinal 1, and what the fault held back goes through once it
// clears.
TEST_F(EmuladoSerswedaTest, LinkFaultsAnswerAsRefusals) {
    const QString venda = item("1", "0001000", "000000100", "000000000100", "X", "T01");
    const struct {
        ecf::Falha falha;
        int abre;
        const char* resposta;
        const char* estado; // the reply to the state query, to its 6th character
    } casos[] = {
        {ecf::Falha::ForaDeLinha, EmuladoSersweda::Ok, ".-9001ERRO-IMPRESSORA OFF-LINE", ".-9001"},
        {ecf::Falha::TempoEsgotado, EmuladoSersweda::Ok, ".-9002ERRO-TEMPO ESGOTADO", ".-9002"},
        {ecf::Falha::PortaNaoAbre, EmuladoSersweda::Falhou, ".-9003ERRO-PORTA NAO ABERTA", ".-9003"},
    };
    ASSERT_EQ(envia("17"), ".+C17");
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.falha));
        ecf.simulaFalha(c.falha);
        EXPECT_EQ(lib.Ordinal1(1, 5), c.abre);
        EXPECT_EQ(envia(venda), QString::fromLatin1(c.resposta));
        EXPECT_TRUE(lib.semResposta());
        EXPECT_EQ(envia("23").left(6), QString::fromLatin1(c.estado));
        EXPECT_TRUE(ecf.itens().isEmpty());
        ecf.limpaFalha();
        // The port that would not open stays closed until ordinal 1 opens it.
        if (c.abre == EmuladoSersweda::Falhou) {
            EXPECT_EQ(envia(venda), ".-9003ERRO-PORTA NAO ABERTA");
            ASSERT_EQ(lib.Ordinal1(1, 5), EmuladoSersweda::Ok);
        }
    }
    EXPECT_EQ(envia(venda), ".+C01");
    EXPECT_FALSE(lib.semResposta());
    EXPECT_EQ(ecf.itens().size(), 1);

    lib.Ordinal3(1);
    EXPECT_EQ(envia("23"), ".-9003ERRO-PORTA NAO ABERTA");
}

// The state, the daylight-saving mode at the 54th character and the rates from the 49th.
TEST_F(EmuladoSerswedaTest, QueriesAnswerInTheirPositions) {
    EXPECT_EQ(envia("23").mid(5, 1), "0");
    EXPECT_EQ(envia("28").mid(53, 1), "N");
    ASSERT_EQ(envia("36S"), ".+C36");
    EXPECT_EQ(envia("28").mid(53, 1), "S");
    EXPECT_EQ(envia("293").mid(48, 28), "T011800T021200T030700T042500");
    ASSERT_EQ(envia("33T06T170017000000"), ".+C33");
    EXPECT_EQ(ecf.aliquotas()[5].taxa, Currency::fromUnits(17));
}

} // namespace

} // namespace unidade_emuladoserswedatest_ecf
