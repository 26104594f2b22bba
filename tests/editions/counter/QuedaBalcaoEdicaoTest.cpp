// The family-A counter screen killed (SIGKILL, as a power cut) with a coupon open: right after the printer
// opened it, with an item's row and stock committed but the printer not asked yet, and right after the
// printer took an item. At the next opening the screen resumes the sale from its own marks: each item's row,
// its stock posting and the header's total are there together or not at all, and the day agrees with the
// printer.
#include "BalcaoEdicaoFixture.h"

#include "counter/EtapasDaQueda.h"

#include "platform/ecf/Emulador.h"
#include "platform/rtl/Format.h"
#include "support/CaseName.h"
#include "support/Child.h"
#include "support/conferencia/ConfereDia.h"

#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QDir>
#include <QProcess>

#include <csignal>

namespace balcaoedicaotest {

namespace {

// The steps with a coupon open: after the printer opened it, and before and after the printer takes each item.
const char* const kEtapas[] = {"abertura", "item1_gravado", "item1_impresso", "item2_gravado",
                               "item2_impresso"};

} // namespace

// A coupon of 123 x 2 and 777 x 3 on the edition's screen; the child dies at the step named in args[0].
VALDORA_CHILD(edicao_morre_na_etapa) {
    const vendabalcaotest::queda::Etapa* etapa = vendabalcaotest::queda::etapaDe(args.value(0));
    if (!etapa) return 2;
    vendabalcaotest::TodasAsCaixas caixas;
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    auto principal = vendabalcaotest::queda::PrincipalQueMorre(libs, etapa);
    auto* tela = new editions::TVenda_balcaoBrisca(nullptr);
    vendabalcaotest::queda::AbreCupomNoFilho(tela);
    vendabalcaotest::queda::registra(tela, QStringLiteral("123"), QStringLiteral("2"));
    vendabalcaotest::queda::registra(tela, QStringLiteral("777"), QStringLiteral("3"));
    return 3;
}

// A credit sale of 123 x 8 to customer 15 in the form 003060 on the edition's screen (the Pelt's with
// args[1] "pelt"), with the day files on; the child dies at the closing's step named in args[0].
VALDORA_CHILD(edicao_morre_no_fechamento) {
    const vendabalcaotest::queda::Etapa* etapa = vendabalcaotest::queda::etapaDe(args.value(0));
    if (!etapa) return 2;
    vendabalcaotest::TodasAsCaixas caixas;
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    auto principal = vendabalcaotest::queda::PrincipalQueMorre(libs, etapa);
    counter::TVenda_balcao* tela = nullptr;
    if (args.value(1) == QLatin1String("pelt"))
        tela = new editions::TVenda_balcaoPelt(nullptr);
    else
        tela = new editions::TVenda_balcaoBrisca(nullptr);
    vendabalcaotest::queda::AbreCupomNoFilho(tela);
    vendabalcaotest::queda::registra(tela, QStringLiteral("123"), QStringLiteral("8"));
    tela->Edit_Produto->clear();
    tela->EditVlrEnter();
    vendabalcaotest::queda::APrazoPelosHandlers(tela);
    tela->BBtn_fechar2->setEnabled(true);
    vendabalcaotest::queda::g_fechando = true;
    tela->BBtn_fechar2Click();
    return 3;
}

namespace {

class QuedaFechamentoEdicaoTest : public BalcaoEdicaoFixture,
                                  public ::testing::WithParamInterface<const char*> {
protected:
    // The child killed at the closing's step of the test's parameter, on the screen `tela` ("pelt": the
    // Pelt's, else the family A's), with the accounting folder there.
    void morreNoFechamento(const QString& telaDoFilho) {
        QDir().mkpath(win::mapPath(QStringLiteral("\\ZGA")));
        win::Settings::setValue(QStringLiteral("Programas/Zga050"), QStringLiteral("/bin/true"));
        std::unique_ptr<QProcess> filho(
            testsupport::startChild("edicao_morre_no_fechamento", {QLatin1String(GetParam()), telaDoFilho}));
        ASSERT_TRUE(filho->waitForFinished(120000));
        ASSERT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();
    }
    // Another sale after the restart, then the day against the printer.
    void outraVendaEConfere(const vendabalcaotest::CaixaQueOlhaAImpressora& caixas) {
        abreCupom();
        item("777", "1");
        fechaAVista();
        EXPECT_FALSE(tela->CupomAberto) << caixas.textos.join('|').toStdString();
        const conferencia::Resultado r =
            conferencia::ConfereDia(root.path(), QStringLiteral("COM1"), QStringLiteral("Máquina 01"));
        EXPECT_TRUE(r.confere()) << r.diferencas.join('\n').toStdString()
                                 << "\ncaixas: " << caixas.textos.join('|').toStdString();
    }
};

// Killed once the printer closed the credit coupon, before or after its postings: the next opening
// finishes the sale once (one cash line for the down payment, its titles, one sales record) and the day
// agrees with the printer.
TEST_P(QuedaFechamentoEdicaoTest, UmLancamentoEUmRegistro) {
    parametros({{"IMPRESSORA", "Bematech"}});
    ajuste("Estoque", true);
    ASSERT_NO_FATAL_FAILURE(morreNoFechamento({}));

    vendabalcaotest::CaixaQueOlhaAImpressora caixas(libs->impressora);
    abre();
    EXPECT_FALSE(tela->CupomAberto) << caixas.textos.join('|').toStdString();
    EXPECT_EQ(linhas("TBLCAIXA.DB", {}, {"VALOR"}, "KALMIRO").size(), 1);
    EXPECT_EQ(titulos().size(), 3);
    QFile vendas(win::mapPath(QStringLiteral("\\ZGA\\VENT1503.TXT")));
    ASSERT_TRUE(vendas.open(QIODevice::ReadOnly));
    EXPECT_EQ(vendas.readAll().count("\r\n"), 1);
    outraVendaEConfere(caixas);
}

INSTANTIATE_TEST_SUITE_P(Etapas, QuedaFechamentoEdicaoTest, ::testing::Values("fechado", "lancado"),
                         testsupport::caseNames([](const char* e) { return e; }));

class QuedaFechamentoPeltTest : public QuedaFechamentoEdicaoTest {};

// The Pelt screen killed once the printer closed the credit coupon, before or after its postings: at the
// next start no closed coupon is left without its sale rows; the sale is finished once (one cash line, its
// titles, VENT.TXT and the coupon's lines in the day file) and the day agrees with the printer.
TEST_P(QuedaFechamentoPeltTest, CupomFechadoTemSuaVenda) {
    parametros({{"IMPRESSORA", "Bematech"}, {"CODF_PROD", "Sequenc"}});
    ASSERT_NO_FATAL_FAILURE(morreNoFechamento(QStringLiteral("pelt")));

    vendabalcaotest::CaixaQueOlhaAImpressora caixas(libs->impressora);
    abrePelt();
    EXPECT_FALSE(tela->CupomAberto) << caixas.textos.join('|').toStdString();
    EXPECT_EQ(linhas("TBLCAIXA.DB", {}, {"VALOR"}, "KALMIRO").size(), 1);
    EXPECT_EQ(titulos().size(), 3);
    EXPECT_EQ(itensGravados(), QStringList{"1 000123 8 12,5 100"});
    QFile vendas(win::mapPath(QStringLiteral("\\ZGA\\VENT.TXT")));
    ASSERT_TRUE(vendas.open(QIODevice::ReadOnly));
    EXPECT_EQ(vendas.readAll().count("\r\n"), 1);
    EXPECT_FALSE(QFile::exists(win::mapPath(QStringLiteral("\\ZGA\\VENT1503.TXT"))));
    QFile cupons(win::mapPath(QStringLiteral("\\ZGA\\ECF1503.TXT")));
    ASSERT_TRUE(cupons.open(QIODevice::ReadOnly));
    EXPECT_EQ(cupons.readAll().count("\r\n"), 3); // header, item, trailer: once
    outraVendaEConfere(caixas);
}

INSTANTIATE_TEST_SUITE_P(Etapas, QuedaFechamentoPeltTest, ::testing::Values("fechado", "lancado"),
                         testsupport::caseNames([](const char* e) { return e; }));

class QuedaBalcaoEdicaoTest : public BalcaoEdicaoFixture, public ::testing::WithParamInterface<const char*> {};

// Wherever it was killed, the sale goes on at the next opening; every item row left has its stock posted
// once and is in the header's total, and the day agrees with the printer to the cent.
TEST_P(QuedaBalcaoEdicaoTest, LinhaEstoqueECabecalhoJuntosEAVendaContinua) {
    parametros({{"IMPRESSORA", "Bematech"}});
    std::unique_ptr<QProcess> filho(
        testsupport::startChild("edicao_morre_na_etapa", {QLatin1String(GetParam())}));
    ASSERT_TRUE(filho->waitForFinished(120000));
    ASSERT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();

    vendabalcaotest::CaixaQueOlhaAImpressora caixas(libs->impressora);
    abre();
    ASSERT_TRUE(tela->CupomAberto) << caixas.textos.join('|').toStdString();
    EXPECT_EQ(tela->Edit_Produto->isEnabled(), true);
    // Each product's stock is what its rows still sold, no more and no less.
    const auto confereEstoque = [this](const char* produto) {
        double vendido = 0;
        for (const QString& linha : itensGravados()) {
            const QStringList c = linha.split(QLatin1Char(' '));
            if (c.value(1) == QLatin1String(produto) && c.size() == 5) vendido += rtl::StrToFloat(c.value(2));
        }
        EXPECT_DOUBLE_EQ(estoque(QLatin1String(produto)).value(0).toDouble(), -vendido)
            << produto << " " << itensGravados().join('|').toStdString();
    };
    confereEstoque("000123");
    confereEstoque("000777");
    item("777", "1");
    fechaAVista();
    EXPECT_FALSE(tela->CupomAberto) << caixas.textos.join('|').toStdString();
    confereEstoque("000123");
    confereEstoque("000777");
    const conferencia::Resultado r =
        conferencia::ConfereDia(root.path(), QStringLiteral("COM1"), QStringLiteral("Máquina 01"));
    EXPECT_TRUE(r.confere()) << r.diferencas.join('\n').toStdString() << "\ncaixas: "
                             << caixas.textos.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Etapas, QuedaBalcaoEdicaoTest, ::testing::ValuesIn(kEtapas),
                         testsupport::caseNames([](const char* e) { return e; }));

} // namespace

} // namespace balcaoedicaotest
