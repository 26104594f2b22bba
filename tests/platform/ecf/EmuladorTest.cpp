#include "platform/ecf/Emulador.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Settings.h"
#include "support/PortasIni.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladortest_ecf {

using ecf::Erro;
using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

Currency r(double v) {
    return Currency::fromDouble(v);
}

ImpressoraEmulada::Item item(const QString& codigo, const QString& descricao, const QString& aliquota,
                             double quantidade, double preco, double desconto = 0) {
    return {codigo, descricao, aliquota, r(quantidade), r(preco), r(desconto), false};
}

class EmuladorTest : public testsupport::RootTest {
protected:
    QString bobina(const ImpressoraEmulada& ecf) const {
        return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n'));
    }
    // Sells one coupon of `valor` in tax slot 01, paid in cash.
    void vende(ImpressoraEmulada& ecf, double valor, const QString& aliquota = QStringLiteral("01")) {
        ASSERT_TRUE(ecf.abreCupom().ok());
        ASSERT_TRUE(
            ecf.vendeItem(item(QStringLiteral("1"), QStringLiteral("PRODUTO"), aliquota, 1, valor)).ok());
        ASSERT_TRUE(ecf.efetuaPagamento(QStringLiteral("Dinheiro"), r(valor)).ok());
        ASSERT_TRUE(ecf.terminaFechamento({}).ok());
    }
};

// The whole coupon: counters, totals per tax code, grand total and what the roll shows.
TEST_F(EmuladorTest, CouponCycleKeepsCountersTotalsAndPrintsTheCoupon) {
    ImpressoraEmulada ecf;
    ASSERT_TRUE(ecf.abreCupom().ok());
    EXPECT_EQ(ecf.coo(), 1);
    int n = 0;
    ASSERT_TRUE(ecf.vendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5), &n).ok());
    EXPECT_EQ(n, 1);
    ASSERT_TRUE(ecf.vendeItem(item("7891000200200", "SABAO", "T02", 3, 1.99)).ok());
    ASSERT_TRUE(ecf.vendeItem(item("7891000300307", "LEITE", "II", 1.5, 4)).ok());
    ASSERT_TRUE(ecf.cancelaItem(2).ok());
    EXPECT_EQ(ecf.subtotal(), r(31));
    ASSERT_TRUE(ecf.acrescimoDesconto(false, false, r(1)).ok());
    EXPECT_EQ(ecf.totalDocumento(), r(30));
    ASSERT_TRUE(ecf.efetuaPagamento("Dinheiro", r(20)).ok());
    ASSERT_TRUE(ecf.efetuaPagamento("Cartão", r(15)).ok());
    ASSERT_TRUE(ecf.terminaFechamento("Obrigado pela preferência").ok());

    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.coo(), 1);
    EXPECT_EQ(ecf.grandeTotal(), r(25 + 5.97 + 6)); // every item as registered
    const ecf::TotaisDia& d = ecf.totaisDia();
    EXPECT_EQ(d.vendaBruta, r(36.97));
    EXPECT_EQ(d.cancelamentos, r(5.97));
    EXPECT_EQ(d.descontos, r(1));
    EXPECT_EQ(d.vendaLiquida(), r(30));
    // The subtotal discount is shared out in proportion: 25/31 of it on T01, the rest on I1.
    EXPECT_EQ(d.porAliquota.value("T01"), r(24.19));
    EXPECT_EQ(d.porAliquota.value("I1"), r(5.81));
    EXPECT_FALSE(d.porAliquota.contains("T02"));
    EXPECT_EQ(d.porForma.value("Dinheiro"), r(15)); // the change is given in cash
    EXPECT_EQ(d.porForma.value("Cartão"), r(15));
    EXPECT_EQ(d.cupons, 1);

    const QString papel = bobina(ecf);
    for (const char* esperado :
         {"CUPOM FISCAL", "COO:000001", "001 7891000100103 ARROZ 5KG", "2,000 x 12,50 T01", "25,00",
          "003 7891000300307 LEITE", "1,500 x 4,00 I1", "CANCELAMENTO ITEM 002", "SUBTOTAL R$", "31,00",
          "DESCONTO R$", "-1,00", "TOTAL R$", "30,00", "Cartão", "TROCO R$", "5,00",
          "Obrigado pela preferência"})
        EXPECT_TRUE(papel.contains(QString::fromUtf8(esperado))) << esperado;
}

// What a real roll shows besides the sale: the coupon counter, each rate slot's rate and tax on the X and
// the Z, the printer's identification under every document, and the total of a coupon the Z cancelled.
TEST_F(EmuladorTest, PaperRollShowsCountersTaxesIdentificationAndTheCouponTheZCancelled) {
    ImpressoraEmulada ecf;
    ASSERT_TRUE(ecf.abreCupom().ok());
    ASSERT_TRUE(ecf.vendeItem(item("1", "ARROZ", "01", 1, 100)).ok());
    ASSERT_TRUE(ecf.vendeItem(item("2", "FRETE", "S05", 1, 20)).ok());
    ASSERT_TRUE(ecf.vendeItem(item("3", "LEITE", "II", 1, 3)).ok());
    ASSERT_TRUE(ecf.efetuaPagamento("Dinheiro", r(123)).ok());
    ASSERT_TRUE(ecf.terminaFechamento({}).ok());
    ASSERT_TRUE(ecf.leituraX().ok());
    ASSERT_TRUE(ecf.abreCupom().ok());
    ASSERT_TRUE(ecf.vendeItem(item("1", "ARROZ", "01", 1, 7.5)).ok());
    ASSERT_TRUE(ecf.reducaoZ().ok());
    EXPECT_EQ(ecf.ccf(), 2);

    const QStringList linhas = bobina(ecf).split(QLatin1Char('\n'));
    const auto conta = [&linhas](const char* padrao) {
        return int(linhas.filter(QRegularExpression(QString::fromUtf8(padrao))).size());
    };
    EXPECT_EQ(conta("CCF:000001 COO:000001$"), 1);
    EXPECT_EQ(conta("CCF:000002 COO:000003$"), 1);
    EXPECT_EQ(conta("CCF:"), 2); // the X and the Z are no coupons
    // Every document ends with the printer's identification: two coupons, the X and the Z.
    EXPECT_EQ(conta("^ECF-IF EMULADA  VERSÃO 01.00 +FAB:EMULADA-COM1$"), 4);
    // On the X and again on the Z (the X's day is the Z's day).
    EXPECT_EQ(conta("^  T01 18,00% +100,00$"), 2);
    EXPECT_EQ(conta("^    ICMS +18,00$"), 2);
    EXPECT_EQ(conta("^  S05 5,00% +20,00$"), 2);
    EXPECT_EQ(conta("^    ISS +1,00$"), 2);
    EXPECT_EQ(conta("^  I1 +3,00$"), 2);
    EXPECT_EQ(conta("^TOTAL CANCELADO R\\$ +7,50$"), 1);
}

// Without a cash payment the change comes off the last payment.
TEST_F(EmuladorTest, ChangeWithoutCashComesOffTheLastPayment) {
    ImpressoraEmulada ecf;
    ASSERT_TRUE(ecf.abreCupom().ok());
    ASSERT_TRUE(ecf.vendeItem(item("1", "A", "01", 1, 10)).ok());
    ASSERT_TRUE(ecf.efetuaPagamento("Cartão", r(4)).ok());
    ASSERT_TRUE(ecf.efetuaPagamento("cheque", r(10)).ok());
    ASSERT_TRUE(ecf.terminaFechamento({}).ok());
    EXPECT_EQ(ecf.totaisDia().porForma.value("Cartão"), r(4));
    EXPECT_EQ(ecf.totaisDia().porForma.value("cheque"), r(6));
    EXPECT_FALSE(ecf.totaisDia().porForma.contains("Dinheiro"));
    // A form is kept as first written; later spellings find it whatever the case.
    vende(ecf, 1);
    ASSERT_TRUE(ecf.abreCupom().ok());
    ASSERT_TRUE(ecf.vendeItem(item("1", "A", "01", 1, 1)).ok());
    ASSERT_TRUE(ecf.efetuaPagamento("CHEQUE", r(1)).ok());
    ASSERT_TRUE(ecf.terminaFechamento({}).ok());
    EXPECT_EQ(ecf.totaisDia().porForma.value("cheque"), r(7));
    EXPECT_EQ(ecf.formas(), QStringList({"Dinheiro", "Cartão", "cheque"}));
}

TEST_F(EmuladorTest, RefusesWhatDoesNotFitTheDocumentOpen) {
    ImpressoraEmulada ecf;
    EXPECT_EQ(ecf.vendeItem(item("1", "A", "01", 1, 1)).erro, Erro::EstadoInvalido);
    EXPECT_EQ(ecf.cancelaCupom().erro, Erro::EstadoInvalido);
    ASSERT_TRUE(ecf.abreCupom().ok());
    EXPECT_EQ(ecf.abreCupom().erro, Erro::EstadoInvalido);
    EXPECT_EQ(ecf.vendeItem(item("1", "A", "09", 1, 1)).erro, Erro::AliquotaNaoProgramada);
    EXPECT_EQ(ecf.vendeItem(item("1", "A", "S01", 1, 1)).erro, Erro::AliquotaNaoProgramada); // slot 1 is ICMS
    EXPECT_EQ(ecf.vendeItem(item("1", "A", "01", 0, 1)).erro, Erro::ParametroInvalido);
    EXPECT_EQ(ecf.vendeItem(item("1", "A", "01", 1, 1, 2)).erro, Erro::ParametroInvalido); // discount > item
    EXPECT_EQ(ecf.terminaFechamento({}).erro, Erro::EstadoInvalido);
    ASSERT_TRUE(ecf.vendeItem(item("1", "A", "01", 1, 10)).ok());
    EXPECT_EQ(ecf.cancelaItem(2).erro, Erro::ParametroInvalido);
    ASSERT_TRUE(ecf.efetuaPagamento("Dinheiro", r(4)).ok());
    EXPECT_EQ(ecf.terminaFechamento({}).erro, Erro::EstadoInvalido); // 6,00 still to pay
    EXPECT_EQ(ecf.vendeItem(item("1", "A", "01", 1, 1)).erro, Erro::EstadoInvalido);
    EXPECT_EQ(ecf.ultimoResultado().erro, Erro::EstadoInvalido);
    EXPECT_EQ(ecf.totalDocumento(), r(10)); // refusals changed nothing
}

// The tax code as each library sends it becomes its totalizer's key; a slot empty, of the other kind or out
// of range is refused, and so is a code no printer knows.
TEST_F(EmuladorTest, TaxCodesFindTheirTotalizer) {
    ImpressoraEmulada ecf;
    ASSERT_TRUE(ecf.abreCupom().ok());
    const struct {
        const char* codigo;
        const char* chave; // null: refused
        Erro erro = Erro::Nenhum;
    } casos[] = {
        {"01", "T01"},
        {"1", "T01"},
        {" t02 ", "T02"},
        {"T03", "T03"},
        {"S05", "S05"},
        {"5", "S05"},
        {"05", "S05"},
        {"II", "I1"},
        {"ff", "F1"},
        {"#3", "#3"},
        {"SR", "SR"},
        {"NS", "N1"},
        {"17", nullptr, Erro::AliquotaNaoProgramada},
        {"00", nullptr, Erro::AliquotaNaoProgramada},
        {"T05", nullptr, Erro::AliquotaNaoProgramada},
        {"S1", nullptr, Erro::AliquotaNaoProgramada},
        {"06", nullptr, Erro::AliquotaNaoProgramada},
        {"123", nullptr, Erro::AliquotaNaoProgramada},
        {"T", nullptr, Erro::AliquotaNaoProgramada},
        {"", nullptr, Erro::ParametroInvalido},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const ecf::Resultado r = ecf.vendeItem(item("1", "A", c.codigo, 1, 1));
        if (!c.chave) {
            EXPECT_EQ(r.erro, c.erro);
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.texto.toStdString();
        EXPECT_EQ(ecf.itens().last().aliquota, QLatin1String(c.chave));
    }
}

// X then Z: the Z writes the fiscal-memory record and the counters live on in the state file.
TEST_F(EmuladorTest, XThenZWriteTheFiscalMemoryAndCountersSurviveARestart) {
    const QDate hoje = ImpressoraEmulada::agora().date();
    {
        ImpressoraEmulada ecf("COM2");
        vende(ecf, 10);
        vende(ecf, 5.5, "T03");
        ASSERT_TRUE(ecf.leituraX().ok());
        EXPECT_EQ(ecf.coo(), 3);
        EXPECT_TRUE(ecf.memoriaFiscal().isEmpty());
        ASSERT_TRUE(ecf.reducaoZ().ok());
        EXPECT_EQ(ecf.coo(), 4);
        EXPECT_EQ(ecf.crz(), 1);
        EXPECT_TRUE(bobina(ecf).contains("LEITURA X"));
        EXPECT_TRUE(bobina(ecf).contains(QString::fromUtf8("REDUÇÃO Z")));
    }
    ImpressoraEmulada ecf("com2");
    EXPECT_TRUE(ecf.erroCarga().isEmpty());
    EXPECT_EQ(ecf.coo(), 4);
    EXPECT_EQ(ecf.crz(), 1);
    EXPECT_EQ(ecf.grandeTotal(), r(15.5));
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    const ecf::RegistroZ& z = ecf.memoriaFiscal().first();
    EXPECT_EQ(z.crz, 1);
    EXPECT_EQ(z.data, hoje);
    EXPECT_EQ(z.cooInicial, 1);
    EXPECT_EQ(z.cooFinal, 4);
    EXPECT_EQ(z.grandeTotal, r(15.5));
    EXPECT_EQ(z.totais.vendaLiquida(), r(15.5));
    EXPECT_EQ(z.totais.porAliquota.value("T01"), r(10));
    EXPECT_EQ(z.totais.porAliquota.value("T03"), r(5.5));
    EXPECT_EQ(ecf.totaisDia().vendaBruta, Currency()); // the day starts again
    // Another port is another printer.
    EXPECT_EQ(ImpressoraEmulada("COM1").coo(), 0);
}

// An open coupon survives the restart too, as it does in a printer switched off mid-sale.
TEST_F(EmuladorTest, OpenCouponSurvivesARestart) {
    {
        ImpressoraEmulada ecf;
        ASSERT_TRUE(ecf.abreCupom().ok());
        ASSERT_TRUE(ecf.vendeItem(item("1", "A", "01", 2, 3, 0.5)).ok());
    }
    ImpressoraEmulada ecf;
    ASSERT_EQ(ecf.documento(), ecf::Documento::Cupom);
    ASSERT_EQ(ecf.itens().size(), 1);
    EXPECT_EQ(ecf.itens()[0].desconto, r(0.5));
    EXPECT_EQ(ecf.subtotal(), r(5.5));
}

// Several coupons, an item and a coupon cancelled, a withdrawal: the day's totals and the Z agree with
// what was sold.
TEST_F(EmuladorTest, DayTotalsAgreeWithWhatWasSold) {
    ImpressoraEmulada ecf;
    vende(ecf, 10);
    ASSERT_TRUE(ecf.abreCupom().ok());
    ASSERT_TRUE(ecf.vendeItem(item("1", "A", "02", 1, 20)).ok());
    ASSERT_TRUE(ecf.vendeItem(item("2", "B", "FF", 2, 3)).ok());
    ASSERT_TRUE(ecf.cancelaItem(1).ok());
    ASSERT_TRUE(ecf.acrescimoDesconto(true, false, r(1)).ok());
    ASSERT_TRUE(ecf.efetuaPagamento("Dinheiro", r(7)).ok());
    ASSERT_TRUE(ecf.terminaFechamento({}).ok());
    ASSERT_TRUE(ecf.abreCupom().ok());
    ASSERT_TRUE(ecf.vendeItem(item("3", "C", "01", 1, 8)).ok());
    ASSERT_TRUE(ecf.cancelaCupom().ok());
    vende(ecf, 4.25, "05");
    ASSERT_TRUE(ecf.cancelaCupom().ok()); // the last coupon, already closed
    EXPECT_EQ(ecf.cancelaCupom().erro, Erro::EstadoInvalido);
    ASSERT_TRUE(ecf.sangria(r(5)).ok());
    ASSERT_TRUE(ecf.suprimento(r(50), "Dinheiro").ok());

    const ecf::TotaisDia d = ecf.totaisDia();
    EXPECT_EQ(d.vendaBruta, r(10 + 20 + 6 + 1 + 8 + 4.25));
    EXPECT_EQ(d.cancelamentos, r(20 + 8 + 4.25));
    EXPECT_EQ(d.vendaLiquida(), r(17));
    Currency soma;
    for (const Currency& v : d.porAliquota)
        soma += v;
    EXPECT_EQ(soma, r(17));
    EXPECT_EQ(d.porAliquota.value("T01"), r(10));
    EXPECT_EQ(d.porAliquota.value("F1"), r(7));
    EXPECT_EQ(d.porAliquota.value("S05"), Currency());
    EXPECT_EQ(d.porForma.value("Dinheiro"), r(17));
    EXPECT_EQ(d.sangria, r(5));
    EXPECT_EQ(d.suprimento, r(50));
    EXPECT_EQ(d.cupons, 3);
    EXPECT_EQ(d.cuponsCancelados, 2);
    EXPECT_EQ(ecf.grandeTotal(), r(49.25)); // cancellations never take from the grand total

    ASSERT_TRUE(ecf.reducaoZ().ok());
    const ecf::RegistroZ& z = ecf.memoriaFiscal().last();
    EXPECT_EQ(z.totais.vendaLiquida(), r(17));
    EXPECT_EQ(z.totais.sangria, r(5));
    EXPECT_EQ(z.cooInicial, 1);
    EXPECT_EQ(z.cooFinal, ecf.coo());
}

// A Z with a coupon open cancels the coupon first.
TEST_F(EmuladorTest, ZCancelsTheOpenCoupon) {
    ImpressoraEmulada ecf;
    ASSERT_TRUE(ecf.abreCupom().ok());
    ASSERT_TRUE(ecf.vendeItem(item("1", "A", "01", 1, 8)).ok());
    ASSERT_TRUE(ecf.reducaoZ().ok());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.memoriaFiscal().last().totais.cancelamentos, r(8));
    EXPECT_EQ(ecf.memoriaFiscal().last().totais.vendaLiquida(), Currency());
}

// The day ends with its Z: no sale after it that day, and a day left open blocks sales the day after.
TEST_F(EmuladorTest, DayRulesOfTheReductionZ) {
    win::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    ImpressoraEmulada ecf;
    vende(ecf, 3);
    win::Clock::setNow(QDateTime(QDate(2026, 3, 11), QTime(9, 0)));
    EXPECT_EQ(ecf.abreCupom().erro, Erro::ReducaoZPendente);
    EXPECT_EQ(ecf.sangria(r(1)).erro, Erro::ReducaoZPendente);
    EXPECT_TRUE(ecf.leituraX().ok());
    ASSERT_TRUE(ecf.reducaoZ().ok());
    EXPECT_EQ(ecf.memoriaFiscal().last().data, QDate(2026, 3, 10)); // the day of the movement
    vende(ecf, 4);                                                  // the 11th is still open
    ASSERT_TRUE(ecf.reducaoZ().ok());
    EXPECT_EQ(ecf.abreCupom().erro, Erro::DiaEncerrado);
    win::Clock::setNow(QDateTime(QDate(2026, 3, 12), QTime(8, 0)));
    EXPECT_TRUE(ecf.abreCupom().ok());
    win::Clock::resetOffset();
}

TEST_F(EmuladorTest, FiscalMemoryReadsByDatesAndByReductionNumbers) {
    ImpressoraEmulada ecf;
    for (int dia = 1; dia <= 3; ++dia) {
        win::Clock::setNow(QDateTime(QDate(2026, 5, dia), QTime(12, 0)));
        vende(ecf, dia);
        ASSERT_TRUE(ecf.reducaoZ().ok());
    }
    QList<ecf::RegistroZ> lidos;
    ASSERT_TRUE(ecf.leituraMemoriaFiscal(QDate(2026, 5, 2), QDate(2026, 5, 3), &lidos).ok());
    ASSERT_EQ(lidos.size(), 2);
    EXPECT_EQ(lidos[0].crz, 2);
    EXPECT_EQ(lidos[1].totais.vendaLiquida(), r(3));
    ASSERT_TRUE(ecf.leituraMemoriaFiscal(1, 2, &lidos).ok());
    ASSERT_EQ(lidos.size(), 2);
    EXPECT_EQ(lidos[1].data, QDate(2026, 5, 2));
    EXPECT_EQ(lidos[1].grandeTotal, r(3));
    EXPECT_EQ(ecf.leituraMemoriaFiscal(3, 1).erro, Erro::ParametroInvalido);
    EXPECT_TRUE(bobina(ecf).contains(QString::fromUtf8("LEITURA DA MEMÓRIA FISCAL")));
    EXPECT_TRUE(bobina(ecf).contains("CRZ 0002  02/05/2026"));
    win::Clock::resetOffset();
}

// Each fault asked for is reported, changes nothing, and queries fail only on faults of the link.
TEST_F(EmuladorTest, EachInjectedFaultIsReported) {
    struct Caso {
        ecf::Falha falha;
        Erro erro;
        bool consultaFalha;
    };
    for (const Caso& c : {Caso{ecf::Falha::SemPapel, Erro::SemPapel, false},
                          Caso{ecf::Falha::ForaDeLinha, Erro::ForaDeLinha, true},
                          Caso{ecf::Falha::Recusa, Erro::Recusado, false},
                          Caso{ecf::Falha::PortaNaoAbre, Erro::PortaNaoAbre, true},
                          Caso{ecf::Falha::TempoEsgotado, Erro::TempoEsgotado, true}}) {
        ImpressoraEmulada ecf;
        const int coo = ecf.coo();
        ecf.simulaFalha(c.falha, 77);
        const ecf::Resultado r1 = ecf.abreCupom();
        EXPECT_EQ(r1.erro, c.erro) << int(c.falha);
        EXPECT_FALSE(r1.texto.isEmpty());
        EXPECT_EQ(r1.codigo == 77, c.falha == ecf::Falha::Recusa);
        EXPECT_EQ(ecf.ultimoResultado().erro, c.erro);
        EXPECT_EQ(ecf.consulta().ok(), !c.consultaFalha);
        EXPECT_EQ(ecf.abrePorta().ok(), !c.consultaFalha);
        EXPECT_EQ(ecf.coo(), coo);
        EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
        ecf.limpaFalha();
        EXPECT_TRUE(ecf.abreCupom().ok());
        ASSERT_TRUE(ecf.cancelaCupom().ok());
    }
}

TEST_F(EmuladorTest, FaultForSomeCommandsOnlyThenClears) {
    ImpressoraEmulada ecf;
    ecf.simulaFalha(ecf::Falha::SemPapel, 0, 2);
    EXPECT_TRUE(ecf.consulta().ok()); // a query does not use up the fault
    EXPECT_EQ(ecf.abreCupom().erro, Erro::SemPapel);
    EXPECT_EQ(ecf.leituraX().erro, Erro::SemPapel);
    EXPECT_TRUE(ecf.leituraX().ok());
}

// The settings keys make a running program's printer fail until they are removed.
TEST_F(EmuladorTest, FaultFromTheSettings) {
    ImpressoraEmulada ecf;
    win::Settings::setValue("ECFEmulado/Falha", "Recusa");
    win::Settings::setValue("ECFEmulado/CodigoRecusa", 1234);
    const ecf::Resultado r1 = ecf.leituraX();
    EXPECT_EQ(r1.erro, Erro::Recusado);
    EXPECT_EQ(r1.codigo, 1234);
    win::Settings::setValue("ECFEmulado/Falha", "foradelinha");
    EXPECT_EQ(ecf.consulta().erro, Erro::ForaDeLinha);
    win::Settings::remove("ECFEmulado/Falha");
    EXPECT_TRUE(ecf.leituraX().ok());
}

TEST_F(EmuladorTest, ProgramsRatesIntoFreeSlotsUntilTheTableIsFull) {
    ImpressoraEmulada ecf;
    int posicao = 0;
    ASSERT_TRUE(ecf.programaAliquota(r(17.5), false, &posicao).ok());
    EXPECT_EQ(posicao, 6);
    EXPECT_EQ(ecf.aliquotas()[5].taxa, r(17.5));
    ASSERT_TRUE(ecf.programaAliquota(r(3), true, &posicao).ok());
    EXPECT_EQ(ecf.aliquotas()[6].tipo, QLatin1Char('S'));
    EXPECT_EQ(ecf.programaAliquota(r(100), false).erro, Erro::ParametroInvalido);
    for (int k = 8; k <= 16; ++k)
        ASSERT_TRUE(ecf.programaAliquota(r(k), false).ok());
    EXPECT_EQ(ecf.programaAliquota(r(1), false).erro, Erro::TabelaCheia);
    vende(ecf, 1, "S07");
    EXPECT_EQ(ecf.programaAliquota(r(1), false).erro, Erro::EstadoInvalido); // not with movement in the day
}

TEST_F(EmuladorTest, ReportsLinkedReceiptAndManagementReport) {
    ImpressoraEmulada ecf;
    EXPECT_EQ(ecf.abreVinculado("TEF", r(10), {}).erro, Erro::EstadoInvalido); // no coupon yet
    vende(ecf, 10);
    ASSERT_TRUE(ecf.abreVinculado("TEF", r(10), "000001").ok());
    ASSERT_TRUE(ecf.imprimeLinha("VIA DO CLIENTE").ok());
    ASSERT_TRUE(ecf.fechaRelatorio().ok());
    ASSERT_TRUE(ecf.abreGerencial("01").ok());
    EXPECT_EQ(ecf.abreCupom().erro, Erro::EstadoInvalido);
    ASSERT_TRUE(ecf.imprimeLinha("linha do relatório").ok());
    ASSERT_TRUE(ecf.fechaRelatorio().ok());
    EXPECT_EQ(ecf.fechaRelatorio().erro, Erro::EstadoInvalido);
    EXPECT_EQ(ecf.coo(), 3);
    const QString papel = bobina(ecf);
    EXPECT_TRUE(papel.contains(QString::fromUtf8("COMPROVANTE CRÉDITO OU DÉBITO")));
    EXPECT_TRUE(papel.contains("VIA DO CLIENTE"));
    EXPECT_TRUE(papel.contains(QString::fromUtf8("RELATÓRIO GERENCIAL")));
}

TEST_F(EmuladorTest, NonFiscalReceiptGoesToItsOwnTotal) {
    ImpressoraEmulada ecf;
    ASSERT_TRUE(ecf.abreRecebimento().ok());
    ASSERT_TRUE(ecf.registraRecebimento("01", r(30)).ok());
    ASSERT_TRUE(ecf.efetuaPagamento("Dinheiro", r(30)).ok());
    ASSERT_TRUE(ecf.terminaFechamento({}).ok());
    EXPECT_EQ(ecf.totaisDia().naoFiscal, r(30));
    EXPECT_EQ(ecf.totaisDia().vendaBruta, Currency());
    EXPECT_EQ(ecf.grandeTotal(), Currency());
    EXPECT_EQ(ecf.totaisDia().porForma.value("Dinheiro"), r(30));
}

// When the state file can be neither read nor written the command is refused, not reported as done.
TEST_F(EmuladorTest, CommandThatCannotBeKeptIsUndone) {
    ImpressoraEmulada ecf;
    vende(ecf, 2);
    ASSERT_TRUE(QFile::remove(ecf.arquivoEstado()));
    ASSERT_TRUE(QDir().mkpath(ecf.arquivoEstado())); // a folder where the file should go
    EXPECT_EQ(ecf.abreCupom().erro, Erro::EstadoIlegivel);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.coo(), 1);
}

// One surcharge and one discount per coupon, in either order, until the first payment.
TEST_F(EmuladorTest, OneSurchargeAndOneDiscountBeforePaying) {
    ImpressoraEmulada ecf;
    ASSERT_TRUE(ecf.abreCupom().ok());
    ASSERT_TRUE(ecf.vendeItem(item("1", "A", "01", 1, 10)).ok());
    ASSERT_TRUE(ecf.acrescimoDesconto(false, true, r(10)).ok()); // 10 % of 10,00
    EXPECT_EQ(ecf.acrescimoDesconto(false, false, r(1)).erro, Erro::EstadoInvalido);
    ASSERT_TRUE(ecf.acrescimoDesconto(true, false, r(2)).ok());
    EXPECT_EQ(ecf.totalDocumento(), r(11));
    ASSERT_TRUE(ecf.efetuaPagamento("Dinheiro", r(11)).ok());
    ASSERT_TRUE(ecf.terminaFechamento({}).ok());
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), r(11));
    EXPECT_EQ(ecf.totaisDia().porAliquota.value("T01"), r(11));
}

// A slot chosen by number may be reprogrammed, but only on a day without movement.
TEST_F(EmuladorTest, ProgramsARateIntoAChosenSlot) {
    ImpressoraEmulada ecf;
    ASSERT_TRUE(ecf.programaAliquotaEm(3, r(17), false).ok());
    EXPECT_EQ(ecf.aliquotas()[2].taxa, r(17));
    EXPECT_EQ(ecf.programaAliquotaEm(0, r(17), false).erro, Erro::ParametroInvalido);
    vende(ecf, 1);
    EXPECT_EQ(ecf.programaAliquotaEm(3, r(18), false).erro, Erro::EstadoInvalido);
}

// An item's value: cut to the cent on a printer as it comes, rounded half up from its third decimal on one
// whose port is set to round (a shop weighing on a Toledo or Filizola scale). The mode is kept in the
// printer's memory and a change of the port's setting takes hold only once the day has no movement.
TEST_F(EmuladorTest, ItemValueCutOrRoundedAsThePortIsSet) {
    const struct {
        double quantidade, preco;
        double cortado, arredondado;
    } casos[] = {
        {1.25, 32.90, 41.12, 41.13}, // 41,125
        {2.5, 3.99, 9.97, 9.98},     // 9,975
        {1.5, 1.99, 2.98, 2.99},     // 2,985
        {0.333, 3, 0.99, 1.00},      // 0,999
        {1.005, 12.99, 13.05, 13.06}, // 13,05495: rounded from its third decimal, 13,055
        {2, 1.99, 3.98, 3.98},
    };
    const auto vendeTudo = [&casos](ImpressoraEmulada& ecf, bool arredonda) {
        ASSERT_TRUE(ecf.abreCupom().ok());
        for (const auto& c : casos) {
            ASSERT_TRUE(ecf.vendeItem(item("1", "QUEIJO", "II", c.quantidade, c.preco)).ok());
            EXPECT_EQ(ecf.itens().last().bruto, r(arredonda ? c.arredondado : c.cortado))
                << c.quantidade << " x " << c.preco << (arredonda ? " arredondado" : " cortado");
        }
        ASSERT_TRUE(ecf.cancelaCupom().ok());
    };
    {
        ImpressoraEmulada ecf;
        EXPECT_FALSE(ecf.arredonda());
        vendeTudo(ecf, false);
    }
    testsupport::escrevePortas(QStringLiteral("[COM1]\nArredondamento=Arredonda\n"));
    {
        // The day has moved: the memory keeps cutting until the reduction Z.
        ImpressoraEmulada ecf;
        vendeTudo(ecf, false);
        ASSERT_TRUE(ecf.reducaoZ().ok());
    }
    win::Clock::setNow(win::Clock::now().addDays(1));
    ImpressoraEmulada ecf;
    vendeTudo(ecf, true);
    EXPECT_TRUE(ecf.arredonda());
    // Kept in the memory: the port set back to cut changes nothing while the day has movement.
    testsupport::escrevePortas(QStringLiteral("[COM1]\nArredondamento=Trunca\n"));
    ImpressoraEmulada depois;
    EXPECT_TRUE(depois.arredonda());
    vendeTudo(depois, true);
}

} // namespace

} // namespace unidade_emuladortest_ecf
