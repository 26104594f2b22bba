// The Pelt edition's counter screen driven by keys on the emulated printer: the cashier's cash and credit
// sales, titles above the total, an item with no printer rate, item and coupon cancels; then the tables,
// the paper roll and the two day files byte for byte, and the day agreeing with the printer to the cent.
#include "FechamentoEdicaoFixture.h"

#include "platform/win/Settings.h"
#include "support/CaseName.h"

#include <QDir>

namespace balcaoedicaotest {

namespace {

using testsupport::focusName;

class BalcaoPeltTest : public FechamentoEdicaoTest {
protected:
    void SetUp() override {
        FechamentoEdicaoTest::SetUp();
        modelo("Bematech");
        // The day files are written whatever Estoque says.
        ajuste("Estoque", false);
        ajuste("Versoes", "Pelt");
        QDir().mkpath(win::mapPath("\\ZGA"));
        win::Settings::setValue("Programas/Zga050", "/bin/true");
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(14, 5)));
        produto("000555", "PRODUTO 42,30", 42.30, "UN");
        tributo("000555", "Tributado", 7);
        produto("000200", "PRODUTO 200", 200.0, "UN");
        tributo("000200", "Tributado", 7);
    }
    // From the empty product field (Enter) to "&Finalizar Cupom": the amount paid (empty: as offered), the
    // customer, seller 12 and the payment form (empty: cash); `grade` runs on the installments' grid.
    void fechaPelt(const QString& pago, const QString& cliente, const QString& forma,
                   const std::function<void()>& grade = {}) {
        teclas(tela->Edit_Produto, "{Enter}");
        ASSERT_EQ(focusName(), "DBEdit_DescPerc");
        enterAte(tela->DBEdit_vlrPago);
        if (!pago.isEmpty()) {
            tela->DBEdit_vlrPago->selectAll();
            teclas(tela->DBEdit_vlrPago, pago);
        }
        teclas(tela->DBEdit_vlrPago, "{Enter}");
        enterAte(tela->Cliente1);
        digita(tela->Cliente1, cliente + "{Enter}");
        digita(tela->wwDBLCD_vendedor, "12{Enter}");
        tela->wwDBLCD_formapagto->selectAll();
        EXPECT_TRUE(pelt()->Panel8->isVisible());
        digita(tela->wwDBLCD_formapagto, forma + "{Enter}");
        EXPECT_FALSE(pelt()->Panel8->isVisible());
        QApplication::processEvents();
        if (focusName() == QLatin1String("wwDBGrid2")) {
            if (grade) grade();
            teclas(tela->wwDBGrid2, "{Tab}");
        }
        ASSERT_EQ(focusName(), "BBtn_fechar2") << dialogs.texts().join('|').toStdString();
        teclas(tela->BBtn_fechar2, "{Enter}");
    }
};

// 50,00 paid on 42,30: the change is 7,70, the cash book gets 42,30, and the message is the seller's line
// alone, without the promotional message; no drawer.
TEST_F(BalcaoPeltTest, AVistaComTroco) {
    abrePelt();
    abreCupom();
    item("555", "1");
    teclas(tela->Edit_Produto, "{Enter}");
    enterAte(tela->DBEdit_vlrPago);
    EXPECT_EQ(tela->DBEdit_vlrPago->text(), "42,30"); // the total offered
    tela->DBEdit_vlrPago->selectAll();
    teclas(tela->DBEdit_vlrPago, "50{Enter}");
    enterAte(tela->Cliente1);
    digita(tela->Cliente1, "{Enter}");
    digita(tela->wwDBLCD_vendedor, "12{Enter}");
    digita(tela->wwDBLCD_formapagto, "{Enter}");
    digita(tela->BBtn_fechar2, "{Enter}");
    ocioso();
    EXPECT_DOUBLE_EQ(cab("VLR_PAGO").toDouble(), 50);
    EXPECT_DOUBLE_EQ(cab("TROCO").toDouble(), 7.7);
    EXPECT_EQ(linhas("TBLCAIXA.DB", {}, {"DOCUMENTO", "VALOR"}, "KALMIRO"), QStringList{"000001 42,3"});
    const QString t = texto(ultimoCupom());
    EXPECT_TRUE(t.contains("Vend.:012")) << t.toStdString();
    EXPECT_FALSE(t.contains("OBRIGADO")) << t.toStdString();
    EXPECT_FALSE(t.contains("Nome....:")) << t.toStdString();
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.acionamentosGaveta(), 0);
    confere();
}

// A credit sale with a down payment and 0 typed as paid, on the Bematech and on a model of another family:
// the cash book gets the down payment; the coupon is paid by the titles' payment form cut to 8 with the
// total; the message is the customer block, "Pgto:", three installments filling the first row, a blank
// second row and the signature, no promotional message; VENT.TXT alone and the coupon file, byte for byte.
class PrazoPeltTest : public BalcaoPeltTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PrazoPeltTest, EntradaSemPagamento) {
    modelo(GetParam());
    abrePelt();
    abreCupom();
    item("123", "8");
    fechaPelt("0", "15", "003060");
    ocioso();
    EXPECT_EQ(linhas("TBLCAIXA.DB", {}, {"DOCUMENTO", "VALOR"}, "KALMIRO"), QStringList{"000001 33,33"});
    EXPECT_EQ(titulos(), (QStringList{"100 000001/1 15/03/2024 33,33 0 33,33 0",
                                      "100 000001/2 14/04/2024 33,33 33,33  30",
                                      "100 000001/3 14/05/2024 33,34 33,34  60"}));
    const QStringList rolo = ultimoCupom();
    const QString t = texto(rolo);
    if (QLatin1String(GetParam()) == QLatin1String("Bematech")) {
        EXPECT_TRUE(temLinha(rolo, "ENTRADA", "100,00")) << t.toStdString();
    }
    EXPECT_FALSE(t.contains("OBRIGADO")) << t.toStdString();
    // The message's rows of 48 columns (the second row of installments is all blanks).
    QStringList mensagem;
    bool dentro = false;
    for (const QString& l : rolo) {
        dentro = dentro || l.startsWith("Nome....:");
        if (dentro && !l.trimmed().isEmpty()) {
            EXPECT_LE(l.size(), 48) << l.toStdString();
            mensagem << l.trimmed();
        }
        if (l.startsWith("Assinatura:")) break;
    }
    EXPECT_EQ(
        mensagem,
        (QStringList{"Nome....: JOSE DA SILVA", "Endereco:", "Cidade..: LAGES              UF:SC CEP:",
                     "CPF/CGC.:                    IE:", "Pgto: ENTRADA 30 60                    Vend.:012",
                     "Venc.: 15/03   33,33 14/04   33,33 14/05   33,34",
                     "Assinatura:_____________________________________"}));

    EXPECT_EQ(arquivo("VENT.TXT"), QByteArray("000015"
                                              "000001"
                                              "15032024"
                                              "000010000"
                                              "012"
                                              "0"
                                              "1"
                                              "15032024"
                                              "000003333"
                                              "0"
                                              "2"
                                              "14042024"
                                              "000003333"
                                              "0"
                                              "3"
                                              "14052024"
                                              "000003334"
                                              "\r\n"));
    EXPECT_EQ(arquivo("VENT1503.TXT"), "(não existe)");
    const QByteArray dia = "0001"
                           "20240315"
                           "000001";
    const QByteArray zeros24(24, '0'), zeros16(16, '0'), zeros33(33, '0');
    EXPECT_EQ(arquivo("ECF1503.TXT"), dia +
                                          "0000"
                                          "140500"
                                          "001"
                                          "012"
                                          "00"
                                          "000015"
                                          "060"
                                          "000000" +
                                          zeros24 + "   " + zeros24 + "\r\n" + dia +
                                          "0001"
                                          "000123              "
                                          "000008000"
                                          "00000000000"
                                          "000000012500"
                                          "00000010000"
                                          " " +
                                          zeros16 + "\r\n" + dia +
                                          "9999"
                                          "003"
                                          "00000000000"
                                          "00000000000"
                                          "00000010000"
                                          "00000010000" +
                                          zeros33 + "\r\n");
    confere();
}

INSTANTIATE_TEST_SUITE_P(Modelos, PrazoPeltTest, ::testing::Values("Bematech", "Epson"),
                         [](const auto& info) { return testsupport::caseName(info.param); });

// Titles of 205,00 on a total of 200,00: the grid lets them pass, and the closing charges the 5,00 as a
// surcharge ('a'), kept in the sale's total.
TEST_F(BalcaoPeltTest, TitulosAcimaDoTotalViramAcrescimo) {
    abrePelt();
    abreCupom();
    item("200", "1");
    fechaPelt({}, "15", "030060", [this] {
        bde::Table& r = *tela->wwtbl_ctasreceber;
        const double valores[] = {68.33, 68.33, 68.34};
        int i = 0;
        for (r.First(); !r.Eof(); r.Next()) {
            r.Edit();
            r.FieldByName("VALOR").SetAsFloat(valores[i++]);
            r.Post();
        }
    });
    ocioso();
    EXPECT_DOUBLE_EQ(cab("VLR_ACRE").toDouble(), 5);
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 205);
    const QStringList rolo = ultimoCupom();
    EXPECT_TRUE(texto(rolo).contains("5,00")) << texto(rolo).toStdString();
    EXPECT_TRUE(temLinha(rolo, "30 60 90", "205,00")) << texto(rolo).toStdString();
    confere();
}

// A discount of 10,00 and a surcharge of 5,00 typed together on a cash sale of 200,00: the coupon carries
// their net, 5,00 off, and closes at the sale's total of 195,00.
TEST_F(BalcaoPeltTest, DescontoEAcrescimoJuntosVaoLiquidos) {
    abrePelt();
    abreCupom();
    item("200", "1");
    teclas(tela->Edit_Produto, "{Enter}");
    ASSERT_EQ(focusName(), "DBEdit_DescPerc");
    teclas(tela->DBEdit_DescPerc, "{Enter}");
    tela->DBEdit_DescVlr->selectAll();
    teclas(tela->DBEdit_DescVlr, "10{Enter}");
    teclas(tela->DBEdit_AcrPerc, "{Enter}");
    tela->DBEdit_AcrVlr->selectAll();
    teclas(tela->DBEdit_AcrVlr, "5{Enter}");
    enterAte(tela->Cliente1);
    digita(tela->Cliente1, "{Enter}");
    digita(tela->wwDBLCD_vendedor, "12{Enter}");
    digita(tela->wwDBLCD_formapagto, "{Enter}");
    digita(tela->BBtn_fechar2, "{Enter}");
    ocioso();
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 195);
    EXPECT_DOUBLE_EQ(cab("VL_DESC").toDouble(), 5);
    EXPECT_DOUBLE_EQ(cab("VLR_ACRE").toDouble(), 0);
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.totaisDia().vendaLiquida(), rtl::Currency::fromUnits(195));
    const QStringList rolo = ultimoCupom();
    EXPECT_TRUE(temLinha(rolo, "TOTAL R$", "195,00")) << texto(rolo).toStdString();
    confere();
}

// An item whose rate is in no printer register is written, its stock posted, then taken out again with the
// stock back; the next item takes its number.
TEST_F(BalcaoPeltTest, ItemSemAliquotaNaImpressoraSaiDeNovo) {
    produto("000999", "TAXA 33", 5.0, "UN");
    tributo("000999", "Tributado", 33);
    abrePelt();
    abreCupom();
    dialogs.answer("Alíquota deste Produto não Cadastrada na Impressora", vcl::mrOk);
    item("999", "2");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(itensGravados().isEmpty());
    EXPECT_EQ(estoque("000999").value(0), "0");
    item("123", "1");
    EXPECT_EQ(itensGravados(), QStringList{"1 000123 1 12,5 12,5"});
    fechaPelt({}, {}, {});
    ocioso();
    confere();
}

// "Cancela Itens" with an item's number gives its stock back; with a number of no item it removes nothing.
// "Cancela Último" on the credit sale: the printer first, then each item's stock, the titles and their
// payments, the down payment's cash; the coupon file gets the cancel record.
TEST_F(BalcaoPeltTest, CancelaItemECupom) {
    abrePelt();
    abreCupom();
    item("123", "2");
    item("777", "1");
    dialogs.input("2", "Entre com o Item a ser Cancelado:");
    QTest::mouseClick(tela->BBtn_cancelaUlt, Qt::LeftButton);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 2 12,5 25", "2 000777 1 1,99 1,99 C"}));
    EXPECT_EQ(estoque("000777").value(0), "0");
    // A number of no item: the printer refuses it in its own words, and nothing changes.
    dialogs.input("9", "Entre com o Item a ser Cancelado:");
    dialogs.answer("ERRO 11 -> Tipo do parametro invalido -> Impressora!", vcl::mrOk);
    QTest::mouseClick(tela->BBtn_cancelaUlt, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 2 12,5 25", "2 000777 1 1,99 1,99 C"}));
    item("123", "6");
    fechaPelt({}, "15", "003060");
    ocioso();
    EXPECT_EQ(estoque("000123").value(0), "-8");
    EXPECT_EQ(caixa().size(), 1);
    dialogs.answer("Cancelar Último Cupom Fiscal Emitido ou em Emissão ?", vcl::mrYes);
    QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(estoque("000123").value(0), "0");
    EXPECT_TRUE(titulos().isEmpty());
    EXPECT_TRUE(pagamentos().isEmpty());
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_EQ(cab("OBSERV1").toString(), "Canc.");
    EXPECT_TRUE(arquivo("ECF1503.TXT")
                    .endsWith("0001"
                              "20240315"
                              "000001"
                              "    " +
                              QByteArray(80, '0') + "\r\n"));
    confere();
}

// A credit sale to a customer typed in the lookup after one to customer 15: the lookup writes into the
// screen, the sale keeps the typed customer, and VENT.TXT keeps customer 15's record (none goes under the
// previous customer's code).
TEST_F(BalcaoPeltTest, ClienteDigitadoNaoGeraRegistro) {
    core::RegisterForm(QStringLiteral("TF_ConsClientes"),
                       [](QWidget* owner) -> vcl::TForm* { return new masterdata::TF_ConsClientes(owner); });
    abrePelt();
    abreCupom();
    item("123", "8");
    fechaPelt({}, "15", "003060");
    ocioso();
    const QByteArray registro = arquivo("VENT.TXT");
    ASSERT_TRUE(registro.startsWith("000015000001")) << registro.toStdString();

    abreCupom();
    item("777", "1");
    teclas(tela->Edit_Produto, "{Enter}");
    clienteDePassagemAPrazo();
    ocioso();
    core::UnregisterForm(QStringLiteral("TF_ConsClientes"));
    EXPECT_EQ(cab("COD_CLIENTE").toString(), "999999");
    EXPECT_EQ(cab("NOME_CLI").toString(), "CLIENTE DE PASSAGEM");
    EXPECT_TRUE(texto(ultimoCupom()).contains("Nome....: CLIENTE DE PASSAGEM"))
        << texto(ultimoCupom()).toStdString();
    EXPECT_EQ(arquivo("VENT.TXT"), registro);
    confere();
}

} // namespace
} // namespace balcaoedicaotest
