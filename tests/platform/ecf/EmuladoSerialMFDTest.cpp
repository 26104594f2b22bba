#include "platform/ecf/EmuladoSerialMFD.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoserialmfdtest_ecf {

using ecf::EmuladoSerialMFD;
using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

class EmuladoSerialMFDTest : public testsupport::RootTest {
protected:
    EmuladoSerialMFDTest() : lib(ecf) { EXPECT_EQ(lib.ECFOpenSerial(1, 9600, 10, 1, 1, "serial"), 0); }

    // Writes the command as the component does and reads every packet of the answer, the start byte cut
    // off; the last one is the final packet. A failed read is "(code)".
    QStringList envia(const QString& comando, int* escrita = nullptr) {
        const QByteArray bytes = win::toWestern(comando);
        const int r = lib.ECFWriteSerial(bytes, int(bytes.size()), "serial");
        if (escrita)
            *escrita = r;
        else
            EXPECT_EQ(r, EmuladoSerialMFD::Ok) << qPrintable(comando);
        QStringList pacotes;
        for (int i = 0; i < 10; ++i) {
            QByteArray buffer(1200, '\0');
            const int n = lib.ECFReadSerial(buffer, 1200, "serial");
            if (n == EmuladoSerialMFD::NadaALer) break;
            if (n <= 0) {
                pacotes << QStringLiteral("(%1)").arg(n);
                continue;
            }
            EXPECT_EQ(buffer.at(0), '\x02');
            pacotes << win::fromWestern(buffer.mid(1, n - 1));
        }
        return pacotes;
    }
    // The final packet of a command that answers with it alone.
    QString final(const QString& comando) {
        const QStringList p = envia(comando);
        EXPECT_EQ(p.size(), 1) << qPrintable(comando);
        return p.value(0);
    }
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }

    void cupomDeExemplo() {
        ASSERT_EQ(final("*01"), "01+0000");
        ASSERT_EQ(final("*02|2,000|7891000100103|12,50|UN|01|ARROZ 5KG"), "02+0000");
        ASSERT_EQ(final("*02|3,000|7891000200200|1,99|UN|02|SABAO"), "02+0000");
        ASSERT_EQ(final("*02|1,500|7891000300307|4,00|UN|II|LEITE"), "02+0000");
        ASSERT_EQ(final("*05|0002"), "05+0000");
        ASSERT_EQ(final("*55|1,00"), "55+0000");
        ASSERT_EQ(envia("*34|L1").value(1), "34+0000");
        ASSERT_EQ(final("*06|01|20,00"), "06+0000");
        ASSERT_EQ(final("*06|02|15,00"), "06+0000");
        ASSERT_EQ(final(QStringLiteral("*07|\r\nObrigado pela preferência|2")), "07+0000");
    }

    ImpressoraEmulada ecf;
    EmuladoSerialMFD lib;
};

// A whole coupon in ST120 commands, each answered by its final packet.
TEST_F(EmuladoSerialMFDTest, CouponCycleInCommandPackets) {
    cupomDeExemplo();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.coo(), 1);
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(2500 + 597 + 600));
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.totaisDia().porAliquota.value("I1"), Currency::fromCents(581));
    const QString papel = bobina();
    for (const char* esperado : {"001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01", "CANCELAMENTO ITEM 002",
                                 "1,500 x 4,00 I1", "DESCONTO R$", "Obrigado pela preferência"})
        EXPECT_TRUE(papel.contains(QString::fromUtf8(esperado))) << esperado;
}

// Command 34 sends the register block before its final packet, at the offsets the component keeps.
TEST_F(EmuladoSerialMFDTest, RegisterBlocksComeBeforeTheFinalPacket) {
    cupomDeExemplo();
    QStringList p = envia("*34|A4");
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].left(7), "34A0004");
    const QString a4 = p[0].mid(7);
    EXPECT_EQ(a4.size(), 54);
    EXPECT_EQ(a4.mid(32, 6), "000001"); // the COO
    EXPECT_EQ(a4.mid(20, 12), "000000003697");
    EXPECT_EQ(p[1], "34+0000");

    p = envia("*34|D4");
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].mid(7, 20), "18001200070025000500");
    EXPECT_EQ(p[0].size(), 7 + 60);

    p = envia("*34|B4");
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].size(), 7 + 420);
    EXPECT_EQ(p[0].mid(7, 21).section(QChar(0), 0, 0), "Dinheiro");
    EXPECT_EQ(p[0].mid(7 + 21, 21).section(QChar(0), 0, 0), "Forma 02");

    EXPECT_EQ(final("*34|Z9"), "34-0031");
}

// X, then Z with the date and time the component sends: the fiscal-memory record.
TEST_F(EmuladoSerialMFDTest, ReadingXThenZLeavesTheFiscalMemoryRecord) {
    cupomDeExemplo();
    ASSERT_EQ(final("*15"), "15+0000");
    ASSERT_EQ(final("*16|14/12/2026|18:00:00"), "16+0000");
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal().first().crz, 1);
    EXPECT_EQ(ecf.memoriaFiscal().first().totais.vendaLiquida(), Currency::fromUnits(30));
}

// Refusals end in a "-" packet with the ST120 return code; a printer off line fails the write, and one
// that times out fails the read that waits for its answer.
TEST_F(EmuladoSerialMFDTest, FaultsReachTheCallerAsTheFamilysReplies) {
    const struct {
        const char* comando;
        const char* resposta;
    } casos[] = {
        {"*08", "08-0002"},                      // nothing to cancel
        {"*02|1,000|1|1,00|UN|01|X", "02-0058"}, // no coupon open
        {"*99", "99-0058"},                      // no such command
        {"*01", "01+0000"},                      //
        {"*02|1,000|1|1,00|UN|09|X", "02-0021"}, // rate not programmed
        {"*02|um|1|1,00|UN|01|X", "02-0023"},    // not a number
        {"*02|1,000|1|1,00|UN|01|X", "02+0000"}, //
        {"*05|0003", "05-0006"},                 // no such item
        {"*05|0001", "05+0000"},                 //
        {"*05|0001", "05-0007"},                 // already cancelled
        {"34|A4", "00-0023"},                    // no "*"
    };
    for (const auto& c : casos)
        EXPECT_EQ(final(QString::fromLatin1(c.comando)), QString::fromLatin1(c.resposta)) << c.comando;

    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 1);
    EXPECT_EQ(final("*02|1,000|1|1,00|UN|01|X"), "02-0125");
    ecf.simulaFalha(ecf::Falha::Recusa, 216, 1);
    EXPECT_EQ(final("*02|1,000|1|1,00|UN|01|X"), "02-0216");

    int escrita = 0;
    ecf.simulaFalha(ecf::Falha::ForaDeLinha, 0, 1);
    EXPECT_TRUE(envia("*02|1,000|1|1,00|UN|01|X", &escrita).isEmpty());
    EXPECT_EQ(escrita, EmuladoSerialMFD::Falha);
    ecf.simulaFalha(ecf::Falha::TempoEsgotado, 0, 1);
    EXPECT_EQ(envia("*02|1,000|1|1,00|UN|01|X", &escrita), QStringList{"(-1)"});
    EXPECT_EQ(escrita, EmuladoSerialMFD::Ok);
    EXPECT_EQ(ecf.itens().size(), 1); // only the one sold and cancelled above

    lib.ECFCloseSerial();
    EXPECT_EQ(envia("*34|A4", &escrita).size(), 0);
    EXPECT_EQ(escrita, EmuladoSerialMFD::Falha);
}

// Only a port that will not open fails ECFOpenSerial. Each link fault answers the command as the family
// does - the write fails, or the read that waits for the answer does - and a new command after it gets its
// own answer, nothing of the failed one left to read.
TEST_F(EmuladoSerialMFDTest, LinkFaultsFailTheWriteOrTheFirstRead) {
    const struct {
        ecf::Falha falha;
        int abre;
        int escrita;
        QStringList pacotes;
    } casos[] = {
        {ecf::Falha::ForaDeLinha, EmuladoSerialMFD::Ok, EmuladoSerialMFD::Falha, {}},
        {ecf::Falha::TempoEsgotado, EmuladoSerialMFD::Ok, EmuladoSerialMFD::Ok, {"(-1)"}},
        {ecf::Falha::PortaNaoAbre, EmuladoSerialMFD::Falha, EmuladoSerialMFD::Falha, {}},
    };
    ASSERT_EQ(final("*01"), "01+0000");
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.falha));
        ecf.simulaFalha(c.falha);
        EXPECT_EQ(lib.ECFOpenSerial(1, 9600, 10, 1, 1, "serial"), c.abre);
        int escrita = 0;
        EXPECT_EQ(envia("*02|1,000|1|1,00|UN|01|X", &escrita), c.pacotes);
        EXPECT_EQ(escrita, c.escrita);
        ecf.limpaFalha();
        if (c.abre != EmuladoSerialMFD::Ok) {
            ASSERT_EQ(lib.ECFOpenSerial(1, 9600, 10, 1, 1, "serial"), EmuladoSerialMFD::Ok);
        }
        EXPECT_EQ(final("*02|1,000|1|1,00|UN|01|X"), "02+0000");
    }
    EXPECT_EQ(ecf.itens().size(), 3);

    // A timed-out command that is never read leaves nothing for the next one.
    ecf.simulaFalha(ecf::Falha::TempoEsgotado, 0, 1);
    const QByteArray venda = "*02|1,000|1|1,00|UN|01|X";
    ASSERT_EQ(lib.ECFWriteSerial(venda, int(venda.size()), "serial"), EmuladoSerialMFD::Ok);
    EXPECT_EQ(final("*02|1,000|1|1,00|UN|01|X"), "02+0000");
}

// A linked receipt of the last coupon: opened, a line, closed by command 07.
TEST_F(EmuladoSerialMFDTest, LinkedReceiptOpensPrintsAndCloses) {
    cupomDeExemplo();
    ASSERT_EQ(final("*50|02|15,00"), "50+0000");
    EXPECT_EQ(ecf.documento(), ecf::Documento::Vinculado);
    ASSERT_EQ(final("*25|VIA DO CLIENTE"), "25+0000");
    ASSERT_EQ(final("*07|ASSINATURA|2"), "07+0000");
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_TRUE(bobina().contains(QStringLiteral("VIA DO CLIENTE\nASSINATURA")));
}

} // namespace

} // namespace unidade_emuladoserialmfdtest_ecf
