// Counter sales on the printer models whose day could not be finished, driven by the cashier's keys: the
// port the installation chose, a refused opening after the day's Z, the Sweda ST120's rates and payment
// forms, the down-payment receipt of the MP-20 pair, and a day whose mapa resumo must equal its Z.
#include "FechamentoFixture.h"

#include "platform/ecf/Emulador.h"
#include "platform/vcl/DBControls.h"
#include "platform/win/CodePage.h"
#include "printers/Impfisc.h"
#include "printers/tools/ConfBema.h"
#include "printers/tools/Registro.h"
#include "support/CaseName.h"

#include <QDir>

namespace vendabalcaotest {

namespace {

class VendaPorModeloTest : public FechamentoFixture {
protected:
    // The printer's paper roll since the test began, one printed row a line.
    QStringList bobinaLinhas() {
        libs->impressora.sincroniza();
        return win::readTextLines(libs->impressora.arquivoBobina());
    }
    // A cash sale of the items paid with the total, closed by the keys and "Finalizar Cupom".
    void vendaAVista(const QList<std::pair<QString, QString>>& itens) {
        if (!tela) abreTela();
        cupomNoFechamento(itens);
        enterAte(tela->DBEdit_vlrPago);
        digita(tela->DBEdit_vlrPago, "{Enter}");
        finaliza();
    }
    void ociosa() {
        EXPECT_EQ(tela->caderno_balcao->ActivePageIndex(), 0);
        EXPECT_TRUE(tela->Bbtn_abrir->isEnabled());
        EXPECT_TRUE(tela->bbtn_sair->isEnabled());
        EXPECT_FALSE(tela->CupomAberto);
        EXPECT_FALSE(tela->Edit_Produto->isEnabled());
    }
    // The component of the main form on the program's own kind of library set, whose printer is the one
    // of the port the screens configure.
    void impressoraSegueAPorta() {
        delete f->PrgFisc1;
        f->PrgFisc1 = new printers::TPrgFisc(libs->conjunto(true), f.get());
    }
};

// ---- the port the installation chose

class PortaConfiguradaTest : public VendaPorModeloTest, public ::testing::WithParamInterface<const char*> {};

// COM2 chosen: the sale's coupon is in COM2's memory and on its roll; COM1's printer never saw it.
TEST_P(PortaConfiguradaTest, CupomNaImpressoraDaPorta) {
    parametros({{"IMPRESSORA", GetParam()}, {"IF_PORTA", 1}});
    impressoraSegueAPorta();
    vendaAVista({{"123", "2"}});
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    ecf::ImpressoraEmulada com1(QStringLiteral("COM1")), com2(QStringLiteral("COM2"));
    EXPECT_EQ(com2.totaisDia().cupons, 1);
    EXPECT_EQ(com2.totaisDia().vendaLiquida(), rtl::Currency::fromUnits(25));
    EXPECT_TRUE(win::readTextLines(com2.arquivoBobina()).join('\n').contains("ARROZ 5KG"));
    EXPECT_EQ(com1.totaisDia().cupons, 0);
    EXPECT_FALSE(QFile::exists(com1.arquivoBobina()));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 25.0);
}

INSTANTIATE_TEST_SUITE_P(Modelos, PortaConfiguradaTest,
                         ::testing::Values("Bematech 2100", "Epson", "Daruma2", "Elgin"),
                         testsupport::caseNames([](const char* c) { return c; }));

// ---- an opening refused after the day's Z

class AberturaAposReducaoTest : public VendaPorModeloTest,
                                public ::testing::WithParamInterface<const char*> {};

// F5 after the Z: why, in the printer's words, and the screen idle; the screen opened again loads its
// rates as before.
TEST_P(AberturaAposReducaoTest, DizPorqueEFicaParada) {
    parametros({{"IMPRESSORA", GetParam()}});
    ASSERT_TRUE(libs->impressora.reducaoZ().ok());
    const bool b2100 = QLatin1String(GetParam()) == QLatin1String("Bematech 2100");
    const QString motivo = QStringLiteral("O cupom não foi aberto: Redução Z do dia já emitida");
    for (int vez = 0; vez < 2; ++vez) {
        abreTela();
        EXPECT_FALSE(tela->ErroAliquotas) << dialogs.texts().join('|').toStdString();
        if (b2100) dialogs.answer("Erro de Execução na Função. Verifique!", vcl::mrOk);
        dialogs.answer(motivo, vcl::mrOk);
        teclas(tela->Bbtn_abrir, "{F5}");
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        ociosa();
        EXPECT_EQ(testsupport::focusName(), "Bbtn_abrir");
        tela->hide();
        delete tela;
    }
    bde::Table v;
    v.SetDatabaseName("KALMIRO1");
    v.SetTableName("VENDDEVO.DB");
    v.Open();
    EXPECT_TRUE(v.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modelos, AberturaAposReducaoTest, ::testing::Values("Bematech 2100", "Daruma2"),
                         testsupport::caseNames([](const char* c) { return c; }));

// ---- Sweda ST120

// The 18 % and exempt items go to the rates the printer keeps; the payment form sent is the number the
// payment type begins with, read from the printer; a refused item leaves no row, however often Enter is
// pressed.
TEST_F(VendaPorModeloTest, SwedaST120FechaComAliquotasEFormasDaImpressora) {
    parametros({{"IMPRESSORA", "Sweda ST120"}});
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    EXPECT_EQ(tela->TipoPagamento->text(), "01-Dinheiro");
    item("777", "2");
    item("1234");
    libs->impressora.simulaFalha(ecf::Falha::Recusa, 21, 1);
    dialogs.answer("Erro: 0021", vcl::mrOk);
    item("777");
    EXPECT_EQ(dialogs.pending(), 0);
    teclas(tela->Edit_Produto, "{F3}");
    EXPECT_EQ(itensGravados(), (QStringList{"1 000777 2 1,99 3,98", "2 001234 1 10 10"}));
    libs->impressora.sincroniza();
    EXPECT_EQ(itensImpressora(), (QStringList{"000777 T01 2 x 1.99", "001234 I1 1 x 10"}));
    ASSERT_EQ(tela->caderno_balcao->ActivePageIndex(), 1);
    enterAte(tela->DBEdit_vlrPago);
    tela->DBEdit_vlrPago->selectAll();
    digita(tela->DBEdit_vlrPago, "20{Enter}");
    finaliza();
    EXPECT_EQ(dialogs.texts(), QStringList{"Erro: 0021"}); // the refused item's, nothing from the close
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(libs->impressora.totaisDia().porForma.value("Dinheiro"), rtl::Currency::fromDouble(13.98));
    EXPECT_EQ(tela->caderno_balcao->ActivePageIndex(), 0);
    EXPECT_DOUBLE_EQ(cab("TROCO").toDouble(), 6.02);
    EXPECT_EQ(caixa(), QStringList{"000001 15/03/2024 VENDA  13,98 1.1.01 500"});
}

// ---- the MP-20 pair's down-payment receipt

class ReciboEntradaTest : public VendaPorModeloTest, public ::testing::WithParamInterface<const char*> {};

// The receipt of the down payment runs past what one command carries: it prints whole, to its last line.
TEST_P(ReciboEntradaTest, ImprimeInteiro) {
    parametros({{"IMPRESSORA", GetParam()}});
    ajuste("EmiteParc", true);
    ajuste("PosicaoTotalizador", "SU"); // the amount registered as a supply before the receipt
    vendaAPrazo();
    dialogs.answer("Emitir CARNÊ?", vcl::mrYes);
    finaliza();
    EXPECT_EQ(dialogs.pending(), 0);
    const QString roll = bobinaLinhas().join('\n');
    EXPECT_TRUE(roll.contains("TICKET DE PRESTACOES")) << roll.toStdString();
    EXPECT_TRUE(roll.contains("***********  R   E   C    I   B   O  ***********") ||
                roll.contains("*** RECIBO DE PAGAMENTO ***"))
        << roll.toStdString();
    EXPECT_TRUE(roll.contains("         VLR.PAGO..:      33,33")) << roll.toStdString();
    EXPECT_TRUE(roll.contains("    ***  OBRIGADO VOLTE SEMPRE  ***")) << roll.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modelos, ReciboEntradaTest, ::testing::Values("Bematech", "Bematech II"),
                         testsupport::caseNames([](const char* c) { return c; }));

// ---- the day's mapa resumo against its Z

class MapaDoDiaTest : public VendaPorModeloTest {
protected:
    void SetUp() override {
        VendaPorModeloTest::SetUp();
        printer_tools::RegistraFerramentasImpressora();
        ajuste("Mapa", true);
    }
    void TearDown() override {
        for (const char* nome : {"TConfig_Bematech", "TConfig_Urano", "TMapaResumo", "TSelR_MapaResumo"})
            core::UnregisterForm(QLatin1String(nome));
        VendaPorModeloTest::TearDown();
    }
    double mapa(const char* campo) {
        bde::Table t;
        t.SetDatabaseName("KALMIRO");
        t.SetTableName("MapaRes.db");
        t.Open();
        t.Last();
        return t.FieldByName(QLatin1String(campo)).AsFloat();
    }
};

// Cash with change, a discount, credit with a customer, an item cancelled, a coupon cancelled: the Z
// taken from the printer tools writes a mapa whose totals are the Z's. The 18 % item has no column: it is
// in the gross, the book value and the Z's own rate total, in no base and no ICMS of the mapa.
TEST_F(MapaDoDiaTest, TotaisDoMapaSaoOsDaReducao) {
    vendaAVista({{"123", "2"}, {"777", "3"}}); // 25,00 at 7 %, 5,97 at 18 %
    cupomNoFechamento({{"123", "4"}});         // 50,00 less 10 %
    digita(tela->DBEdit_DescPerc, "10{Enter}");
    digita(tela->DBEdit_vlrPago, "{Enter}");
    finaliza();
    cupomAPrazo(); // 100,00 at 7 % on credit
    finaliza();
    // 10,00 exempt and 12,50 at 7 %, the first cancelled.
    teclas(tela->Bbtn_abrir, "{F5}");
    item("1234");
    item("123");
    dialogs.input("1", "Entre com o Item a ser Cancelado:");
    QTest::mouseClick(tela->BBtn_cancelaUlt, Qt::LeftButton);
    teclas(tela->Edit_Produto, "{F3}");
    enterAte(tela->DBEdit_vlrPago);
    digita(tela->DBEdit_vlrPago, "{Enter}");
    finaliza();
    // A coupon of 12,50 cancelled while open.
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123");
    QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join('|').toStdString(); // the item's number

    auto* ferramentas = qobject_cast<printer_tools::TConfig_Bematech*>(
        core::CreateRegisteredForm(QStringLiteral("TConfig_Bematech"), nullptr));
    ASSERT_TRUE(ferramentas);
    ferramentas->Show();
    dialogs.answer("Confirma execução de Redução Z ?", vcl::mrYes);
    QTest::mouseClick(ferramentas->BitBtn6, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    delete ferramentas;

    libs->impressora.sincroniza();
    ASSERT_EQ(libs->impressora.memoriaFiscal().size(), 1);
    const ecf::TotaisDia& z = libs->impressora.memoriaFiscal().last().totais;
    EXPECT_DOUBLE_EQ(z.vendaBruta.toDouble(), 215.97);
    EXPECT_DOUBLE_EQ(mapa("VendaBruta"), z.vendaBruta.toDouble());
    EXPECT_DOUBLE_EQ(mapa("Cancelamentos"), z.cancelamentos.toDouble());
    EXPECT_DOUBLE_EQ(mapa("Descontos"), z.descontos.toDouble());
    EXPECT_DOUBLE_EQ(mapa("ValorContabil"), z.vendaLiquida().toDouble());
    EXPECT_DOUBLE_EQ(mapa("Isento"), 0);
    // 25,00 + 45,00 + 100,00 + 12,50 at 7 %; the 5,97 at 18 % in no base.
    EXPECT_DOUBLE_EQ(mapa("BC7"), 182.5);
    EXPECT_NEAR(mapa("IcmsDebitado"), 182.5 * 0.07, 0.006);
    EXPECT_EQ(z.porAliquota.value("T01"), rtl::Currency::fromDouble(5.97));
    EXPECT_EQ(z.porAliquota.value("T03"), rtl::Currency::fromDouble(182.5));
}

} // namespace

} // namespace vendabalcaotest
