#include "platform/ecf/EmuladoYanco.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoyancotest_ecf {

using ecf::EmuladoYanco;
using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

// The item field as the component writes it: code padded to 13, description 30, price 9, quantity 7 and
// total 12 in thousandths, tax code 2, price decimals.
QString item(const QString& codigo, const QString& descricao, const char* preco, const char* qtd,
             const char* total, const char* aliquota, const char* decimais = "0") {
    return codigo.rightJustified(13, QLatin1Char('0')) + descricao.leftJustified(30) +
           QString::fromLatin1(preco) + QString::fromLatin1(qtd) + QString::fromLatin1(total) +
           QString::fromLatin1(aliquota) + QString::fromLatin1(decimais);
}

QString fechamento(const QString& mensagem) {
    return QStringLiteral("00") + mensagem.leftJustified(168);
}

class EmuladoYancoTest : public testsupport::RootTest {
protected:
    EmuladoYancoTest() : yanco(ecf) {}

    // One Y8000.CMD: the sequence line alternates as the component writes it.
    QStringList envia(const QStringList& campos) {
        sequencia = sequencia == QLatin1String("0002") ? QStringLiteral("0001") : QStringLiteral("0002");
        return yanco.executa(QStringList{sequencia} + campos);
    }
    // The data of a reply carried out, joined as the component joins them.
    QString dados(const QStringList& campos) {
        const QStringList sts = envia(campos);
        EXPECT_EQ(sts.value(0), "00");
        for (const QString& linha : sts)
            EXPECT_LE(linha.size(), 80);
        return sts.mid(1).join(QString());
    }
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }

    void cupomDeExemplo() {
        const QStringList ok{QStringLiteral("00")};
        ASSERT_EQ(envia({"13", "0"}), ok);
        ASSERT_EQ(
            envia({"14", item("7891000100103", "ARROZ 5KG", "000012500", "0002000", "000000025000", "01")}),
            ok);
        ASSERT_EQ(envia({"18", "000000000100", "0000", "0"}), ok); // 1.00 off the rice
        ASSERT_EQ(envia({"14", item("7891000200200", "SABAO", "000001990", "0003000", "000000005970", "02")}),
                  ok);
        ASSERT_EQ(envia({"14", item("7891000300307", "LEITE", "000004000", "0001500", "000000006000", "15")}),
                  ok);
        ASSERT_EQ(envia({"16", fechamento(QStringLiteral("Obrigado pela preferência"))}), ok);
    }

    ImpressoraEmulada ecf;
    EmuladoYanco yanco;
    QString sequencia;
};

// A whole coupon in the lines the component writes: items on three tax codes, an item discount, the
// closing with its message; then what the reading commands answer about it.
TEST_F(EmuladoYancoTest, CouponCycleFromTheCommandLines) {
    cupomDeExemplo();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.coo(), 1);
    const ecf::TotaisDia& t = ecf.totaisDia();
    EXPECT_EQ(t.cupons, 1);
    EXPECT_EQ(t.vendaLiquida(), Currency::fromCents(3597));
    EXPECT_EQ(t.porAliquota.value(QStringLiteral("T01")), Currency::fromUnits(24));
    EXPECT_EQ(t.porAliquota.value(QStringLiteral("T02")), Currency::fromCents(597));
    EXPECT_EQ(t.porAliquota.value(QStringLiteral("I1")), Currency::fromUnits(6));
    EXPECT_EQ(t.porForma.value(QStringLiteral("Dinheiro")), Currency::fromCents(3597));
    const QString papel = bobina();
    EXPECT_TRUE(papel.contains(QStringLiteral("ARROZ 5KG")));
    EXPECT_TRUE(papel.contains(QStringLiteral("Obrigado pela preferência")));

    const QString registros = dados({"2E"});
    ASSERT_EQ(registros.size(), 763);
    EXPECT_EQ(registros.mid(1, 10), "1800,1200,"); // slots 1 and 2 from the 2nd character
    EXPECT_EQ(registros.mid(759, 4), "0001");      // the COO at 760-763

    const QStringList totais = dados({"2F"}).split(QLatin1Char('\\'));
    ASSERT_GE(totais.size(), 59);
    EXPECT_EQ(totais[0].toLongLong(), 3697); // the grand total takes the gross sale
    EXPECT_EQ(totais[43].toLongLong(), 2400);
    EXPECT_EQ(totais[44].toLongLong(), 597);
    EXPECT_EQ(totais[57].toLongLong(), 600);

    EXPECT_EQ(dados({"25"}), "003"); // ready, nothing open
    ASSERT_EQ(envia({"13", "0"}), QStringList{"00"});
    EXPECT_EQ(dados({"25"}), "102");
}

// X then Z: the reduction leaves its record in the fiscal memory, which both readings find, and a new
// object on the port sees it.
TEST_F(EmuladoYancoTest, XThenZLeaveTheFiscalMemoryRecord) {
    cupomDeExemplo();
    EXPECT_EQ(envia({"24", "1"}), QStringList{"00"});
    EXPECT_EQ(envia({"22", "1"}), QStringList{"00"});
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].crz, 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.vendaLiquida(), Currency::fromCents(3597));
    EXPECT_EQ(ecf.coo(), 3);

    const QString hoje = win::Clock::now().toString(QStringLiteral("ddMMyy"));
    EXPECT_EQ(envia({"28", "000000000000000100011"}), QStringList{"00"});
    EXPECT_EQ(envia({"28", hoje + hoje + "000000000"}), QStringList{"00"});
    EXPECT_EQ(envia({"28", "320199320199000000000"}), (QStringList{"00", "51"}));
    EXPECT_EQ(bobina().count(QStringLiteral("LEITURA DA MEMÓRIA FISCAL")), 2);

    ImpressoraEmulada depois(QStringLiteral("COM1"));
    EXPECT_EQ(depois.crz(), 1);
    EXPECT_EQ(depois.coo(), 5);
    EXPECT_EQ(depois.grandeTotal(), Currency::fromCents(3697));
}

// The component's other commands: the non-fiscal report, the drawer, daylight-saving time, a percentage
// discount on a given item, and the cancellation of the coupon just closed.
TEST_F(EmuladoYancoTest, OtherCommandsOfTheComponent) {
    const QStringList ok{QStringLiteral("00")};
    EXPECT_EQ(envia({"13", "3"}), ok);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Gerencial);
    EXPECT_EQ(envia({"16"}), ok);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(envia({"26"}), ok);
    EXPECT_EQ(ecf.acionamentosGaveta(), 1);
    EXPECT_EQ(envia({"08", "0"}), ok);
    EXPECT_TRUE(ecf.emHorarioVerao());
    EXPECT_EQ(envia({"08", "1"}), ok);
    EXPECT_FALSE(ecf.emHorarioVerao());

    ASSERT_EQ(envia({"13", "0"}), ok);
    ASSERT_EQ(envia({"14", item("1", "ARROZ", "000010000", "0002000", "000000020000", "01")}), ok);
    ASSERT_EQ(envia({"14", item("2", "LEITE", "000004000", "0001000", "000000004000", "16")}), ok);
    EXPECT_EQ(envia({"18", "000000001000", "0001", "1"}), ok); // 10 % off the first item
    EXPECT_EQ(ecf.itens()[0].desconto, Currency::fromUnits(2));
    EXPECT_EQ(envia({"16", fechamento({})}), ok);
    EXPECT_EQ(ecf.totaisDia().porAliquota.value(QStringLiteral("N1")), Currency::fromUnits(4));
    EXPECT_EQ(envia({"1E"}), ok);
    EXPECT_EQ(ecf.totaisDia().cuponsCancelados, 1);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency());
}

// What the printer refuses answers "00" and its own error number; what the program cannot read answers
// without reaching the printer.
TEST_F(EmuladoYancoTest, RefusalsAnswerThePrintersErrorNumber) {
    const struct {
        const char* caso;
        bool cupomAberto;
        QStringList linhas; // without the sequence
        QStringList sts;
    } casos[] = {
        {"item without a coupon",
         false,
         {"14", item("1", "ARROZ", "000001000", "0001000", "000000001000", "01")},
         {"00", "41"}},
        {"coupon closing without a coupon", false, {"16", fechamento("x")}, {"00", "41"}},
        {"non-fiscal closing without one open", false, {"16"}, {"00", "42"}},
        {"cancelling with nothing to cancel", false, {"1E"}, {"00", "53"}},
        {"no such command", false, {"99"}, {"00", "40"}},
        {"fields missing", false, {"13"}, {"00", "16"}},
        {"opening over an open coupon", true, {"13", "0"}, {"00", "43"}},
        {"item total that is not price x quantity",
         true,
         {"14", item("1", "ARROZ", "000001000", "0002000", "000000001000", "01")},
         {"00", "20"}},
        {"tax code the printer has not",
         true,
         {"14", item("1", "ARROZ", "000001000", "0001000", "000000001000", "17")},
         {"00", "34"}},
        {"slot not programmed",
         true,
         {"14", item("1", "ARROZ", "000001000", "0001000", "000000001000", "09")},
         {"00", "34"}},
        {"blank description",
         true,
         {"14", item("1", "", "000001000", "0001000", "000000001000", "01")},
         {"00", "39"}},
        {"letters in a number",
         true,
         {"14", item("1", "ARROZ", "00000A000", "0001000", "000000001000", "01")},
         {"00", "35"}},
        {"closing a coupon without items", true, {"16", fechamento("x")}, {"00", "30"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ImpressoraEmulada impressora(QStringLiteral("COM4"));
        EmuladoYanco programa(impressora);
        if (c.cupomAberto) {
            ASSERT_TRUE(impressora.abreCupom().ok());
        }
        const int coo = impressora.coo();
        EXPECT_EQ(programa.executa(QStringList{"0001"} + c.linhas), c.sts);
        EXPECT_EQ(impressora.coo(), coo);
        if (c.cupomAberto) {
            ASSERT_TRUE(impressora.cancelaCupom().ok());
        }
    }
    EXPECT_EQ(yanco.executa({}), QStringList{EmuladoYanco::SemComando});
    EXPECT_EQ(yanco.executa({"0002"}), QStringList{EmuladoYanco::SemComando});
    EXPECT_EQ(yanco.executa({"XY", "25"}), QStringList{EmuladoYanco::SemComando});
}

// Faults of the printer: out of paper and a refusal are its error numbers; a link that fails never
// reaches it, even for a command it would have refused.
TEST_F(EmuladoYancoTest, FaultsAnswerAsThisFamilysFailures) {
    const struct {
        ecf::Falha falha;
        int codigo;
        QStringList linhas;
        QStringList sts;
    } casos[] = {
        {ecf::Falha::SemPapel, 0, {"13", "0"}, {"00", "10"}},
        {ecf::Falha::Recusa, 41, {"13", "0"}, {"00", "41"}},
        {ecf::Falha::Recusa, 250, {"13", "0"}, {"00", "16"}},
        {ecf::Falha::PortaNaoAbre, 0, {"13", "0"}, {"02"}},
        {ecf::Falha::ForaDeLinha, 0, {"13", "0"}, {"03"}},
        {ecf::Falha::TempoEsgotado, 0, {"2F"}, {"03"}},
        {ecf::Falha::ForaDeLinha, 0, {"99"}, {"03"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas.join(QLatin1Char('/')).toStdString() + " " + std::to_string(int(c.falha)));
        ecf.simulaFalha(c.falha, c.codigo, 1);
        EXPECT_EQ(envia(c.linhas), c.sts);
        EXPECT_EQ(ecf.coo(), 0);
    }
    EXPECT_EQ(envia({"13", "0"}), QStringList{"00"}); // the fault lasted one exchange
}

} // namespace

} // namespace unidade_emuladoyancotest_ecf
