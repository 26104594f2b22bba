// Sales closed from the cashier's keys to the printer's paper roll, on printers of different families:
// the rows every table holds afterwards, a printer that refuses the close, and the program killed between
// the printer's close and the sale's postings.
#include "FechamentoFixture.h"

#include "platform/ecf/EmuladoBemafi32.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/win/CodePage.h"
#include "printers/Impfisc.h"
#include "support/CaseName.h"
#include "support/Child.h"

#include <QDir>
#include <QProcess>

#include <algorithm>
#include <csignal>

namespace vendabalcaotest {

namespace {

QString bobina(ecf::ImpressoraEmulada& impressora) {
    QFile f(impressora.arquivoBobina());
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The printer's lines are 48 columns wide: a text may run on into the next line.
    return QString::fromLatin1(f.readAll()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

class FechamentoPontaAPontaTest : public FechamentoFixture,
                                  public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FechamentoFixture::SetUp();
        parametros({{"IMPRESSORA", GetParam()}});
        // The Urano models keep their rates in a file: the printer's own, 7 % third.
        if (QString::fromLatin1(GetParam()).startsWith(QLatin1String("Urano"))) {
            ASSERT_TRUE(win::writeTextFile(win::mapPath("c:\\Sistema\\Aliquotas.txt"),
                                           {"18,00", "12,00", "07,00", "25,00"}));
        }
    }
    // The printer's rows of the closed coupon.
    QStringList linhasBobina() {
        libs->impressora.sincroniza();
        return win::readTextLines(libs->impressora.arquivoBobina());
    }
    void pagaEFinaliza(const QString& pago) {
        enterAte(tela->DBEdit_vlrPago);
        tela->DBEdit_vlrPago->selectAll();
        digita(tela->DBEdit_vlrPago, pago + "{Enter}");
        finaliza();
    }
    void ociosa() {
        EXPECT_EQ(tela->caderno_balcao->ActivePageIndex(), 0);
        EXPECT_TRUE(tela->Bbtn_abrir->isEnabled());
        EXPECT_TRUE(tela->bbtn_sair->isEnabled());
        EXPECT_FALSE(tela->CupomAberto);
        EXPECT_TRUE(tela->BBtn_fechar2->isEnabled());
        EXPECT_EQ(tela->ContaItens, 0);
        EXPECT_EQ(focusName(), "Bbtn_abrir");
        libs->impressora.sincroniza();
        EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    }
    static QString focusName() { return testsupport::focusName(); }
};

// 4 x 12,50 paid with 60,00: 10,00 of change, 50,00 in the cash book.
TEST_P(FechamentoPontaAPontaTest, VendaAVistaComTroco) {
    vendaNoFechamento({{"123", "4"}});
    pagaEFinaliza("60");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    ociosa();
    EXPECT_DOUBLE_EQ(cab("VLR_PAGO").toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(cab("TROCO").toDouble(), 10.0);
    EXPECT_EQ(cab("CTRL_LCTCX").toInt(), 500);
    EXPECT_EQ(itensGravados(), QStringList{"1 000123 4 12,5 50"});
    EXPECT_EQ(historico(), QStringList{"101 000123 2 15/03/2024 000001 CF 4 12,5 50 "});
    EXPECT_TRUE(titulos().isEmpty());
    EXPECT_TRUE(pagamentos().isEmpty());
    EXPECT_EQ(caixa(), QStringList{"000001 15/03/2024 VENDA  50 1.1.01 500"});
    EXPECT_EQ(saldos(), QStringList{"15/03/2024 50  50"});
    EXPECT_EQ(libs->impressora.totaisDia().vendaLiquida(), rtl::Currency::fromUnits(50));
    EXPECT_TRUE(bobina(libs->impressora).contains("OBRIGADO PELA PREFERENCIA"));
    EXPECT_FALSE(QFile::exists(pendente()));
}

// A 10 % discount on 200,00 reaches the printer and the cash book.
TEST_P(FechamentoPontaAPontaTest, Desconto) {
    vendaNoFechamento({{"123", "16"}});
    digita(tela->DBEdit_DescPerc, "10{Enter}");
    digita(tela->DBEdit_vlrPago, "{Enter}");
    finaliza();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    ociosa();
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 180.0);
    EXPECT_DOUBLE_EQ(cab("VL_DESC").toDouble(), 20.0);
    EXPECT_EQ(libs->impressora.totaisDia().descontos, rtl::Currency::fromUnits(20));
    EXPECT_EQ(caixa(), QStringList{"000001 15/03/2024 VENDA  180 1.1.01 500"});
    EXPECT_EQ(saldos(), QStringList{"15/03/2024 180  180"});
}

// A 5 % surcharge on 200,00 reaches the printer and the cash book.
TEST_P(FechamentoPontaAPontaTest, Acrescimo) {
    vendaNoFechamento({{"123", "16"}});
    enterAte(tela->DBEdit_AcrPerc);
    digita(tela->DBEdit_AcrPerc, "5{Enter}");
    digita(tela->DBEdit_vlrPago, "{Enter}");
    finaliza();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    ociosa();
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 210.0);
    EXPECT_DOUBLE_EQ(cab("VLR_ACRE").toDouble(), 10.0);
    EXPECT_EQ(libs->impressora.totaisDia().acrescimos, rtl::Currency::fromUnits(10));
    EXPECT_EQ(caixa(), QStringList{"000001 15/03/2024 VENDA  210 1.1.01 500"});
}

// 100,00 in three installments, the first paid at the counter: the titles settled, the payment row,
// the down payment in the cash book and the due dates on the coupon.
TEST_P(FechamentoPontaAPontaTest, VendaAPrazoComEntrada) {
    vendaAPrazo();
    finaliza();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    ociosa();
    EXPECT_EQ(titulos(), (QStringList{"101 000001/1 15/03/2024 33,33 0 33,33 0",
                                      "101 000001/2 14/04/2024 33,33 33,33  30",
                                      "101 000001/3 14/05/2024 33,34 33,34  60"}));
    EXPECT_EQ(pagamentos(), QStringList{"101 000001/1 33,33 15/03/2024"});
    EXPECT_EQ(historico(), QStringList{"101 000123 2 15/03/2024 000001 CF 8 12,5 100 JOSE DA SILVA"});
    EXPECT_EQ(caixa(), QStringList{"000001 15/03/2024 VENDA JOSE DA SILVA 33,33 1.1.01 500"});
    EXPECT_EQ(cab("FPAGTO").toString(), "003060");
    EXPECT_EQ(cab("COD_CLIENTE").toString(), "000015");
    if (QLatin1String(GetParam()) == QLatin1String("Bematech 2100")) {
        EXPECT_DOUBLE_EQ(cab("VLR_PAGO").toDouble(), 33.33);
    }
    const QString roll = bobina(libs->impressora);
    // The Urano EFC models print the first rows of the message only, before the installments.
    if (!QString::fromLatin1(GetParam()).startsWith(QLatin1String("Urano"))) {
        EXPECT_TRUE(roll.contains("33,33")) << roll.toStdString();
        EXPECT_TRUE(roll.contains("33,34")) << roll.toStdString();
    }
    // The payments make the total, none of nothing.
    rtl::Currency pago;
    for (const rtl::Currency& v : libs->impressora.totaisDia().porForma) {
        EXPECT_GT(v, rtl::Currency());
        pago += v;
    }
    EXPECT_EQ(pago, rtl::Currency::fromUnits(100));
    // The message's rows are cut between words: the signature starts a row of its own.
    const QStringList linhas = linhasBobina();
    if (roll.contains("Assinatura")) {
        EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [](const QString& l) {
            return l.startsWith("Assinatura:");
        })) << linhas.join('\n').toStdString();
    }
}

// A cash sale's seller line opens its own row, never cut at its start.
TEST_P(FechamentoPontaAPontaTest, LinhaDoVendedorInteira) {
    vendaNoFechamento({{"123", "1"}});
    enterAte(tela->wwDBLCD_vendedor);
    digita(tela->wwDBLCD_vendedor, "12");
    finaliza(); // leaving the seller builds its line; no payment form, a cash sale
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    const QStringList linhas = linhasBobina();
    EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [](const QString& l) {
        return l.startsWith("Vend:012");
    })) << linhas.join('\n').toStdString();
}

// 10 % off 25,88 and 1,250 kg at 32,90 in a shop without a scale: every amount of the sale is the
// printer's, to the cent, on the screen, in the sale, in the cash book and on the roll (2,588 of discount
// and 41,125 of an item were kept with their third decimal while the coupon printed 2,59 and 41,13; the
// item is cut to 41,12 by both). The products' total is the items' as the printer valued them, 67,00 (not
// quantity times price, 67,005, rounded to 67,01).
TEST_P(FechamentoPontaAPontaTest, ValoresEmCentavosComoAImpressora) {
    produto("000258", "ARROZ 5KG", 25.88, "UN");
    tributo("000258", "Tributado", 7);
    produto("000329", "QUEIJO", 32.9, "KG");
    tributo("000329", "Isento", 0);
    vendaNoFechamento({{"258", "1"}, {"329", "1,250"}});
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 67.0);
    digita(tela->DBEdit_DescPerc, "10{Enter}");
    EXPECT_EQ(tela->DBEdit6->text(), "60,30");
    tela->DBEdit_vlrPago->selectAll();
    digita(tela->DBEdit_vlrPago, "70{Enter}");
    EXPECT_EQ(tela->DBEdit_troco->text(), "9,70");
    finaliza();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    ociosa();
    EXPECT_EQ(itensGravados(), (QStringList{"1 000258 1 25,88 25,88", "2 000329 1,25 32,9 41,12"}));
    EXPECT_EQ(QStringList({cab("TOT_PROD").toString(), cab("VL_DESC").toString(), cab("TOT_NOTA").toString(),
                           cab("VLR_PAGO").toString(), cab("TROCO").toString()}),
              (QStringList{"67", "6.7", "60.3", "70", "9.7"}));
    EXPECT_EQ(caixa(), QStringList{"000001 15/03/2024 VENDA  60,3 1.1.01 500"});
    EXPECT_EQ(saldos(), QStringList{"15/03/2024 60,3  60,3"});
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.totaisDia().vendaLiquida(), rtl::Currency::fromCents(6030));
    const QString roll = bobina(libs->impressora);
    for (const char* v : {"41,12", "6,70", "60,30", "9,70"})
        EXPECT_TRUE(roll.contains(QLatin1String(v))) << v << " " << roll.toStdString();
}

// 10 % off 22,45 is 2,245 of discount: the sale, its installments and the cash book take the discount
// and total the printer made, whichever way the model takes half a cent (the header kept 20,205, the
// coupon said 20,20 and the installments and the cash book took 20,21).
TEST_P(FechamentoPontaAPontaTest, DescontoDeMeioCentavoComoAImpressora) {
    produto("002245", "CAFE 1KG", 22.45, "UN");
    tributo("002245", "Tributado", 7);
    for (const bool aPrazo : {false, true}) {
        SCOPED_TRACE(aPrazo ? "a prazo" : "a vista");
        libs->impressora.sincroniza();
        const rtl::Currency descontosAntes = libs->impressora.totaisDia().descontos;
        const rtl::Currency liquidaAntes = libs->impressora.totaisDia().vendaLiquida();
        if (!tela)
            vendaNoFechamento({{"2245", "1"}});
        else
            cupomNoFechamento({{"2245", "1"}});
        digita(tela->DBEdit_DescPerc, "10{Enter}");
        if (aPrazo) {
            aPrazoComEntrada();
        } else {
            digita(tela->DBEdit_vlrPago, "{Enter}");
        }
        finaliza();
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        ociosa();
        libs->impressora.sincroniza();
        const rtl::Currency desconto = libs->impressora.totaisDia().descontos - descontosAntes;
        const rtl::Currency total = libs->impressora.totaisDia().vendaLiquida() - liquidaAntes;
        EXPECT_EQ((total + desconto).toDouble(), 22.45);
        EXPECT_EQ(cab("VL_DESC").toDouble(), desconto.toDouble());
        EXPECT_EQ(cab("TOT_NOTA").toDouble(), total.toDouble());
        const int controle = cab("CONTROLE").toInt();
        rtl::Currency parcelas;
        for (const QString& v : linhas("CTARECEB.DB", {}, {"CONTROLE", "VALOR"}))
            if (v.section(' ', 0, 0).toInt() == controle)
                parcelas += rtl::Currency::fromDouble(rtl::StrToFloat(v.section(' ', 1, 1)));
        if (aPrazo) {
            EXPECT_EQ(parcelas.toDouble(), total.toDouble());
        } else {
            const QString ultimo = caixa().value(caixa().size() - 1);
            EXPECT_EQ(rtl::StrToFloat(ultimo.section(' ', -3, -3)), total.toDouble()) << ultimo.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Familias, FechamentoPontaAPontaTest,
                         ::testing::Values("Bematech 2100", "Daruma2", "Elgin", "Sweda", "Schalter",
                                           "Bematech II", "Bematech", "Epson", "Sweda ST120", "Urano2EFC",
                                           "Urano1EFC"),
                         testsupport::caseNames([](const char* c) { return c; }));

class FechamentoRecusaTest : public FechamentoFixture {};

// The Urano's close carries no discount: one typed is refused before anything is posted or sent, and the
// sale closes once it is taken off, at the total the coupon prints.
TEST_F(FechamentoRecusaTest, UranoNaoFechaComDesconto) {
    parametros({{"IMPRESSORA", "Urano"}});
    ASSERT_TRUE(
        win::writeTextFile(win::mapPath("c:\\Sistema\\Aliquotas.txt"), {"18,00", "12,00", "07,00", "25,00"}));
    vendaNoFechamento({{"123", "16"}});
    digita(tela->DBEdit_DescPerc, "10{Enter}");
    digita(tela->DBEdit_vlrPago, "{Enter}");
    dialogs.answer(
        "Esta impressora fiscal não registra desconto nem acréscimo no cupom. Retire-os para fechar "
        "a venda.",
        vcl::mrOk);
    finaliza();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_TRUE(tela->CupomAberto);
    EXPECT_EQ(testsupport::focusName(), "DBEdit_DescPerc");

    tela->DBEdit_DescPerc->selectAll();
    digita(tela->DBEdit_DescPerc, "0{Enter}");
    enterAte(tela->DBEdit_vlrPago);
    digita(tela->DBEdit_vlrPago, "{Enter}");
    finaliza();
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 200.0);
    EXPECT_EQ(caixa(), QStringList{"000001 15/03/2024 VENDA  200 1.1.01 500"});
}

// The printer refuses the close: the sale stays open and unposted in the cash book; the cashier presses
// the closing again and the coupon closes, with one cash posting and one set of history rows.
TEST_F(FechamentoRecusaTest, ImpressoraRecusaEOperadorTentaDeNovo) {
    RecusaFechamento& recusa = impressoraRecusaFechamento();
    vendaNoFechamento({{"123", "4"}});
    enterAte(tela->DBEdit_vlrPago);
    digita(tela->DBEdit_vlrPago, "50{Enter}");
    dialogs.answer(vcl::mrOk); // the printer's refusal, as the component reports it
    finaliza();
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_TRUE(tela->CupomAberto);
    EXPECT_TRUE(tela->BBtn_fechar2->isEnabled());
    EXPECT_EQ(tela->caderno_balcao->ActivePageIndex(), 1);
    EXPECT_FALSE(QFile::exists(pendente()));

    recusa.recusar = false;
    finaliza();
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(caixa(), QStringList{"000001 15/03/2024 VENDA  50 1.1.01 500"});
    EXPECT_EQ(historico().size(), 1);
    EXPECT_EQ(tela->caderno_balcao->ActivePageIndex(), 0);
    EXPECT_EQ(dialogs.pending(), 0);
}

// A credit sale whose close the printer refused and the cashier closed again: the day sales files hold
// the sale once.
TEST_F(FechamentoRecusaTest, NovaTentativaGravaAVendaDoDiaUmaVez) {
    ajuste("Estoque", true);
    QDir().mkpath(win::mapPath("\\ZGA"));
    RecusaFechamento& recusa = impressoraRecusaFechamento();
    vendaAPrazo();
    {
        TodasAsCaixas caixas; // the printer's refusal; the accounting batch that is not installed
        finaliza();
    }
    libs->impressora.sincroniza();
    ASSERT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
    recusa.recusar = false;
    {
        TodasAsCaixas caixas;
        finaliza();
    }
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    for (const char* nome : {"\\ZGA\\VENT1503.TXT", "\\ZGA\\VENT.TXT"}) {
        QFile arquivo(win::mapPath(QString::fromLatin1(nome)));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome;
        EXPECT_EQ(arquivo.readAll().count("\r\n"), 1) << nome;
    }
}

// BEMAFI32 that kills its own process as soon as the printer has closed the coupon.
class MorreAposFechamento : public ecf::EmuladoBemafi32 {
public:
    using ecf::EmuladoBemafi32::EmuladoBemafi32;
    int Bematech_FI_FechaCupom(const QByteArray& forma, const QByteArray& ad, const QByteArray& tipo,
                               const QByteArray& valor, const QByteArray& pago,
                               const QByteArray& mensagem) override {
        const int r = EmuladoBemafi32::Bematech_FI_FechaCupom(forma, ad, tipo, valor, pago, mensagem);
        if (r == 1) std::raise(SIGKILL);
        return r;
    }
};

} // namespace

VALDORA_CHILD(fecha_e_morre) {
    (void)args;
    vcl::DialogScript caixas;
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    MorreAposFechamento matador(libs.impressora);
    VendaFilha venda = VendaNoFilho(libs, matador, QStringLiteral("4"));
    FechaNoFilho(*venda.tela, QStringLiteral("50"));
    return 3; // the printer did not close the coupon
}

namespace {

class FechamentoQuedaTest : public FechamentoFixture {};

// Killed after the printer's close: the sale's rows are there, and the next start, reading on the printer
// that the coupon came out (nobody is asked), posts the cash book; no closed coupon is left without its sale.
TEST_F(FechamentoQuedaTest, QuedaEntreImpressoraELancamentos) {
    std::unique_ptr<QProcess> filho(testsupport::startChild("fecha_e_morre"));
    ASSERT_TRUE(filho->waitForFinished(120000));
    EXPECT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(itensGravados(), QStringList{"1 000123 4 12,5 50"});
    EXPECT_EQ(historico().size(), 1);
    EXPECT_TRUE(QFile::exists(pendente()));
    EXPECT_TRUE(caixa().isEmpty());

    dialogs.answer("A venda do Cupom 000001, fechado na impressora antes da interrupção, foi concluída.",
                   vcl::mrOk);
    abreTela();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(caixa(), QStringList{"000001 15/03/2024 VENDA  50 1.1.01 500"});
    EXPECT_EQ(saldos(), QStringList{"15/03/2024 50  50"});
    EXPECT_DOUBLE_EQ(cab("VLR_PAGO").toDouble(), 50.0);
    EXPECT_FALSE(QFile::exists(pendente()));
}

} // namespace

} // namespace vendabalcaotest
