#include "platform/ecf/EmuladoMp20fi32.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladomp20fi32test_ecf {

using ecf::EmuladoMp20fi32;
using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

// ESC "|" + body + "|" ESC, as the component frames every command.
QByteArray cmd(const QString& corpo) {
    return win::toWestern(QChar(27) + QStringLiteral("|") + corpo + QStringLiteral("|") + QChar(27));
}

class EmuladoMp20fi32Test : public testsupport::RootTest {
protected:
    EmuladoMp20fi32Test() : lib(ecf) {}

    // Sends one command the way the component does (port first) and gives the first line of STATUS.RET.
    QString envia(const QString& corpo, int* retorno = nullptr) {
        EXPECT_EQ(lib.IniPortaStr("COM1"), EmuladoMp20fi32::PortaAberta);
        const int r = lib.FormataTX(cmd(corpo));
        if (retorno)
            *retorno = r;
        else
            EXPECT_EQ(r, EmuladoMp20fi32::Enviado) << qPrintable(corpo);
        return linha(lib.arquivoStatus());
    }
    static QString linha(const QString& arquivo) { return win::readTextLines(arquivo).value(0); }
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }

    void cupomDeExemplo() {
        ASSERT_EQ(envia("00"), "");
        ASSERT_EQ(envia("09|0007891000103|ARROZ 5KG|01|0002|00001250|00000000"), "");
        ASSERT_EQ(envia("09|0007891000200|SABAO|02|0003|00000199|00000000"), "");
        ASSERT_EQ(envia("09|0007891000307|LEITE|II|0001500|00000400|00000000"), "");
        ASSERT_EQ(envia("31|0002"), "");
        ASSERT_EQ(envia("32|d|0100"), "");
        ASSERT_EQ(envia("33|Dinheiro|00000000002000"), "");
        ASSERT_EQ(envia(QStringLiteral("33|Cartão|00000000001500")), "");
        ASSERT_EQ(envia(QStringLiteral("34|Obrigado pela preferência")), "");
    }

    ImpressoraEmulada ecf;
    EmuladoMp20fi32 lib;
};

// A whole coupon in the component's command strings: accepted, printed, counted.
TEST_F(EmuladoMp20fi32Test, CouponCycleInCommandStrings) {
    cupomDeExemplo();
    EXPECT_EQ(ecf.coo(), 1);
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(2500 + 597 + 600));
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Cartão")), Currency::fromUnits(15));
    const QString papel = bobina();
    for (const char* esperado : {"001 0007891000103 ARROZ 5KG", "2,000 x 12,50 T01", "1,500 x 4,00 I1",
                                 "CANCELAMENTO ITEM 002", "DESCONTO R$", "TROCO R$"})
        EXPECT_TRUE(papel.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_TRUE(papel.contains(QStringLiteral("Obrigado pela preferência")));
}

// The readings answer in MP20FI.RET at the positions the component cuts them from.
TEST_F(EmuladoMp20fi32Test, ReadingsWriteTheirDataInFixedPositions) {
    cupomDeExemplo();
    ASSERT_EQ(envia("30"), "");
    EXPECT_EQ(linha(lib.arquivoRetorno()), "000001");

    ASSERT_EQ(envia("27"), "");
    const QString t = linha(lib.arquivoRetorno());
    ASSERT_EQ(t.size(), 30 * 14 + 18);
    EXPECT_EQ(t.mid(0, 14), "00000000002419");       // slot 01: 25.00 less its share of the discount
    EXPECT_EQ(t.mid(16 * 14, 14), "00000000000581"); // exemption
    EXPECT_EQ(t.mid(1 * 14, 14), "00000000000000");  // slot 02: its only item was cancelled
    EXPECT_EQ(t.mid(30 * 14), "000000000000003697");

    ASSERT_EQ(envia("26"), "");
    EXPECT_EQ(linha(lib.arquivoRetorno()), "0518001200070025000500");

    QByteArray variaveis(10, 'x');
    lib.Le_Variaveis(variaveis);
    EXPECT_EQ(variaveis, "0518001200");
}

// X then Z: the day's record goes to the fiscal memory and the counters move on.
TEST_F(EmuladoMp20fi32Test, ReadingXThenZLeavesTheFiscalMemoryRecord) {
    cupomDeExemplo();
    ASSERT_EQ(envia("06"), "");
    EXPECT_TRUE(ecf.memoriaFiscal().isEmpty());
    ASSERT_EQ(envia("05"), "");
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    const ecf::RegistroZ& z = ecf.memoriaFiscal().first();
    EXPECT_EQ(z.crz, 1);
    EXPECT_EQ(z.cooInicial, 1);
    EXPECT_EQ(z.cooFinal, 3);
    EXPECT_EQ(z.totais.vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.crz(), 1);
    EXPECT_TRUE(bobina().contains(QStringLiteral("REDUÇÃO Z")));
}

// What the printer refuses reaches STATUS.RET with the MP-20 text from character 12 on; a printer that
// does not answer reaches FormataTX's result and leaves STATUS.RET alone.
TEST_F(EmuladoMp20fi32Test, FaultsReachTheCallerAsTheFamilysReplies) {
    ecf.simulaFalha(ecf::Falha::SemPapel);
    EXPECT_EQ(envia("00").mid(11), "Fim de papel!");
    ecf.simulaFalha(ecf::Falha::Recusa, 7);
    EXPECT_EQ(envia("00").mid(11), "Comando nao executado!(NAK)");
    ecf.limpaFalha();
    EXPECT_EQ(ecf.coo(), 0);

    EXPECT_EQ(envia("14").mid(11), "Cancelamento nao permitido"); // no coupon to cancel
    ASSERT_EQ(envia("00"), "");
    EXPECT_EQ(envia("00").mid(11), "Cupom fiscal aberto!");

    win::writeTextFile(lib.arquivoStatus(), {QStringLiteral("antes")});
    ASSERT_EQ(lib.IniPortaStr("COM1"), EmuladoMp20fi32::PortaAberta);
    ecf.simulaFalha(ecf::Falha::TempoEsgotado, 0, 1);
    EXPECT_EQ(lib.FormataTX(cmd("09|1|X|01|0001|00000100|00000000")), EmuladoMp20fi32::ErroTempo);
    ecf.simulaFalha(ecf::Falha::ForaDeLinha, 0, 1);
    EXPECT_EQ(lib.FormataTX(cmd("09|1|X|01|0001|00000100|00000000")), EmuladoMp20fi32::ErroComunicacao);
    EXPECT_EQ(linha(lib.arquivoStatus()), "antes");
    EXPECT_TRUE(ecf.itens().isEmpty());
}

// Only a port that will not open fails IniPortaStr; a printer off line or slow to answer lets the port
// open and is met by FormataTX with the code the component reports, STATUS.RET left alone. Once the fault
// clears the same command goes through.
TEST_F(EmuladoMp20fi32Test, LinkFaultsReachFormataTXWithTheirCodes) {
    const struct {
        ecf::Falha falha;
        int porta;
        int formata;
    } casos[] = {
        {ecf::Falha::ForaDeLinha, EmuladoMp20fi32::PortaAberta, EmuladoMp20fi32::ErroComunicacao},
        {ecf::Falha::TempoEsgotado, EmuladoMp20fi32::PortaAberta, EmuladoMp20fi32::ErroTempo},
        {ecf::Falha::PortaNaoAbre, EmuladoMp20fi32::PortaFechada, EmuladoMp20fi32::ErroComunicacao},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.falha));
        win::writeTextFile(lib.arquivoStatus(), {QStringLiteral("antes")});
        ecf.simulaFalha(c.falha);
        EXPECT_EQ(lib.IniPortaStr("COM1"), c.porta);
        EXPECT_EQ(lib.FormataTX(cmd("00")), c.formata);
        EXPECT_EQ(linha(lib.arquivoStatus()), "antes");
        EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
        ecf.limpaFalha();
        EXPECT_EQ(envia("00"), "");
        EXPECT_EQ(ecf.documento(), ecf::Documento::Cupom);
        EXPECT_EQ(envia("14"), "");
    }
}

// The card payment by index: command 71 gives the index of a form (the next free one for a form not yet
// programmed), 72 pays on that index; an index no form has is refused.
TEST_F(EmuladoMp20fi32Test, PaymentByIndexOfTheForm) {
    ASSERT_EQ(envia("00"), "");
    ASSERT_EQ(envia("09|1|ARROZ|01|0001|00001000|00000000"), "");
    ASSERT_EQ(envia("32|A|0000"), "");
    ASSERT_EQ(envia("71|Dinheiro"), "");
    EXPECT_EQ(linha(lib.arquivoRetorno()), "01");
    ASSERT_EQ(envia("71|TEF"), "");
    EXPECT_EQ(linha(lib.arquivoRetorno()), "02");
    QByteArray variaveis(3000, ' ');
    lib.Le_Variaveis(variaveis);
    EXPECT_EQ(variaveis.trimmed(), "02");

    EXPECT_EQ(envia("72|07|400").mid(11), "Tipo do parametro invalido -> Impressora!");
    EXPECT_EQ(envia("72|02|12,00").mid(11), "Tipo do parametro invalido -> Impressora!");
    EXPECT_EQ(envia("72|02").mid(11), "Numero de parametros invalido -> Impressora!");
    ASSERT_EQ(envia("72|01|400"), "");
    ASSERT_EQ(envia("72|02|600"), "");
    ASSERT_EQ(envia("34| Volte sempre"), "");
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.formas().value(1), "TEF");
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("TEF")), Currency::fromUnits(6));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(4));

    // Programmed now: the same index, in the next coupon too.
    ASSERT_EQ(envia("71|tef"), "");
    EXPECT_EQ(linha(lib.arquivoRetorno()), "02");

    // A reading the printer did not answer leaves no index behind to pay on.
    ecf.simulaFalha(ecf::Falha::ForaDeLinha, 0, 1);
    EXPECT_EQ(lib.FormataTX(cmd("71|TEF")), EmuladoMp20fi32::ErroComunicacao);
    lib.Le_Variaveis(variaveis);
    EXPECT_EQ(variaveis, QByteArray(3000, ' '));
}

// Command strings the printer cannot take are refused with its own texts, and change nothing.
TEST_F(EmuladoMp20fi32Test, MalformedCommandsAreRefused) {
    ASSERT_EQ(envia("00"), "");
    const struct {
        const char* corpo;
        const char* texto;
    } casos[] = {
        {"99", "Comando inexistente"},
        {"9", "Comando invalido"},
        {"09|1|ARROZ|01|0001|00000100", "Numero de parametros invalido -> Impressora!"},
        {"09|1|ARROZ|01|0001|12,50|00000000", "Tipo do parametro invalido -> Impressora!"},
        {"09|1|ARROZ|09|0001|00000100|00000000", "Aliquota Nao Programada"},
        {"32|x|0100", "Tipo do parametro invalido -> Impressora!"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(envia(QString::fromLatin1(c.corpo)).mid(11), QString::fromLatin1(c.texto)) << c.corpo;
    EXPECT_EQ(lib.FormataTX("|00|"), EmuladoMp20fi32::Enviado);
    EXPECT_EQ(linha(lib.arquivoStatus()).mid(11), "Comando invalido");
    EXPECT_TRUE(ecf.itens().isEmpty());
}

// A command before the port was opened never reaches the printer.
TEST_F(EmuladoMp20fi32Test, CommandWithoutAnOpenPortIsACommunicationError) {
    EXPECT_EQ(lib.FormataTX(cmd("00")), EmuladoMp20fi32::ErroComunicacao);
    EXPECT_EQ(lib.IniPortaStr("LPT1"), EmuladoMp20fi32::PortaFechada);
    EXPECT_EQ(ecf.coo(), 0);
}

// The one-step closing: discount amount, cash paid, message.
TEST_F(EmuladoMp20fi32Test, OneStepClosingTakesDiscountPaymentAndMessage) {
    ASSERT_EQ(envia("00"), "");
    ASSERT_EQ(envia("09|1|ARROZ|01|0001|00001000|00000000"), "");
    ASSERT_EQ(envia(QStringLiteral("10|xxxx|00000000002000|d|00000000000100|Volte sempre|\\xff")), "");
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(9));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(9));
    EXPECT_TRUE(bobina().contains(QStringLiteral("Volte sempre")));
}

} // namespace

} // namespace unidade_emuladomp20fi32test_ecf
