// The family-A counter screen's closing, driven by keys on the emulated printer of each model it names (and
// one it does not): the coupon's message and payments on the paper roll, the installments' receipts, the
// installment grid's check, a refused close tried again, and the day files byte for byte; after each, the
// day agrees with the printer to the cent.
#include "FechamentoEdicaoFixture.h"

#include "platform/vcl/DBGrid.h"
#include "platform/win/Settings.h"
#include "support/CaseName.h"

#include <QDir>

namespace balcaoedicaotest {

namespace {

using testsupport::focusName;

// ---- cash sale

struct CasoVista {
    const char* impressora;
    QStringList linhas; // rows expected on the roll, in order
};
void PrintTo(const CasoVista& c, std::ostream* os) {
    *os << c.impressora;
}
class FechamentoVistaEdicaoTest : public FechamentoEdicaoTest, public ::testing::WithParamInterface<CasoVista> {};

// A registered customer on a cash sale: the customer block, the seller line and the promotional message close
// the coupon (FechaCupom on the models the edition names); 40 columns on the Schalter 30, whose customer
// lines lose their widest blanks. A 10 % discount on 25,88 is 2,59, on the roll and in the sale.
TEST_P(FechamentoVistaEdicaoTest, ClienteVendedorEMensagem) {
    modelo(GetParam().impressora);
    produto("000555", "PRODUTO 25,88", 25.88, "UN");
    tributo("000555", "Tributado", 7);
    abre();
    abreCupom();
    item("555", "1");
    fecha("16", {}, "10");
    ocioso();
    EXPECT_DOUBLE_EQ(cab("VL_DESC").toDouble(), 2.59);
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 23.29);
    const QStringList rolo = ultimoCupom();
    qsizetype pos = 0;
    const QString t = texto(rolo);
    for (const QString& l : GetParam().linhas) {
        const qsizetype achou = t.indexOf(l, pos);
        EXPECT_GE(achou, 0) << l.toStdString() << "\n" << t.toStdString();
        if (achou >= 0) pos = achou + l.size();
    }
    confere();
}

INSTANTIATE_TEST_SUITE_P(
    Modelos, FechamentoVistaEdicaoTest,
    ::testing::Values(
        CasoVista{"Bematech",
                  {"-2,59", "Nome....: MARIA APARECIDA DE SOUZA FERREIRA LIMA",
                   "Endereco: RUA DAS PALMEIRAS 1500   (49)3222-1111",
                   "Cidade..: SAO JOSE DO CERRI UF:SC CEP:88570-000", "CPF/CGC.:123.456.789-09     IE: ISENTO",
                   "Vend:012", "OBRIGADO PELA PREFERENCIA"}},
        // The name row loses its 37th character.
        CasoVista{"Bematech II",
                  {"-2,59", "Nome....: MARIA APARECIDA DE SOUZA FERREIRA LIA", "Vend:012",
                   "OBRIGADO PELA PREFERENCIA"}},
        CasoVista{"Schalter", {"-2,59", "Nome....: MARIA APARECIDA DE SOUZA FERREIRA LIMA", "Vend:012", "OBRIGADO"}},
        // 40 columns: the customer lines lose their widest blanks.
        CasoVista{"Schalter30",
                  {"-2,59", "Nome....: MARIA APARECIDA DE SOUZA FERRE\n", "Endereco: RUA DAS PALMEIRA (49)3222-1111",
                   "Cidade..: SAO JOSE D UF:SC CEP:88570-000", "OBRIGADO PELA PREFERENCIA"}},
        // A model the edition does not name closes by its own road, with the same message.
        CasoVista{"Bematech 2100", {"-2,59", "Nome....: MARIA APARECIDA", "Vend:012", "OBRIGADO PELA"}}),
    [](const auto& info) { return testsupport::caseName(info.param.impressora); });

// The totals the edition works out again at the closing leave a surcharge out of the total: the sale keeps
// the 2,50 the printer charged, and the ICMS is on the products.
TEST_F(FechamentoEdicaoTest, AcrescimoFicaNoTotalDoFechamento) {
    modelo("Bematech");
    abre();
    abreCupom();
    item("123", "2");
    fecha({}, {}, {}, "10");
    ocioso();
    EXPECT_DOUBLE_EQ(cab("VLR_ACRE").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 27.5);
    EXPECT_DOUBLE_EQ(cab("VL_ICM").toDouble(), 1.75);
    EXPECT_TRUE(texto(ultimoCupom()).contains("27,50")) << texto(ultimoCupom()).toStdString();
    confere();
}

// A discount and a surcharge on one coupon, which takes one adjustment: 10 % off 25,00 (2,50) and 4 % on the
// 22,50 left (0,90) go to the printer, and stay in the sale, as a discount of 1,60, so the coupon, the sale
// and the cash book hold 23,40.
TEST_F(FechamentoEdicaoTest, DescontoEAcrescimoJuntosPelaDiferenca) {
    modelo("Bematech");
    abre();
    abreCupom();
    item("123", "2");
    teclas(tela->Edit_Produto, "{F3}");
    digita(tela->DBEdit_DescPerc, "10{Enter}");
    ASSERT_EQ(focusName(), "DBEdit_vlrPago");
    // Leaving the amount paid goes on to the customer; from there back up to the surcharge.
    teclas(tela->DBEdit_vlrPago, "{Enter}");
    ASSERT_EQ(focusName(), "Cliente1");
    QTest::mouseClick(tela->DBEdit_AcrPerc, Qt::LeftButton);
    digita(tela->DBEdit_AcrPerc, "4{Enter}");
    EXPECT_EQ(tela->DBEdit6->text(), "23,40");
    enterAte(tela->Cliente1);
    digita(tela->Cliente1, "{Enter}");
    digita(tela->wwDBLCD_vendedor, "12{Enter}");
    digita(tela->wwDBLCD_formapagto, "{Enter}");
    ASSERT_EQ(focusName(), "BBtn_fechar2");
    teclas(tela->BBtn_fechar2, "{Enter}");
    ocioso();
    EXPECT_DOUBLE_EQ(cab("VL_DESC").toDouble(), 1.6);
    EXPECT_DOUBLE_EQ(cab("VLR_ACRE").toDouble(), 0);
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 23.4);
    EXPECT_TRUE(texto(ultimoCupom()).contains("23,40")) << texto(ultimoCupom()).toStdString();
    confere();
}

// ---- credit sale

struct CasoPrazo {
    const char* impressora;
    const char* entrada; // the down payment's payment line, the rest "A PRAZO"; none: all "A PRAZO"
    bool mensagem; // the customer block with the installments closes the coupon
    bool recibos;  // the installments' receipts reach the printer
};
void PrintTo(const CasoPrazo& c, std::ostream* os) {
    *os << c.impressora;
}
class FechamentoPrazoEdicaoTest : public FechamentoEdicaoTest, public ::testing::WithParamInterface<CasoPrazo> {};

// Customer 15, a down payment and two installments: Bematech pays the down payment as "ENTRADA" and the rest
// "A PRAZO", Bematech II all "A PRAZO"; the message is the customer block, the payment form and the
// installments, never the promotional message, and none on the Schalter models (whose coupon still closes
// and posts); with EmiteParc each installment's receipt follows, asked by nobody.
TEST_P(FechamentoPrazoEdicaoTest, EntradaParcelasERecibos) {
    const CasoPrazo& c = GetParam();
    modelo(c.impressora);
    ajuste("EmiteParc", true);
    abre();
    abreCupom();
    item("123", "8");
    fecha("15", "003060");
    ocioso();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    const QStringList titulos = FechamentoFixture::titulos();
    ASSERT_EQ(titulos.size(), 3);
    const double entrada = rtl::StrToFloat(titulos[0].split(' ').value(3));
    const QStringList rolo = ultimoCupom();
    const QString t = texto(rolo);
    if (c.entrada) {
        EXPECT_TRUE(temLinha(rolo, c.entrada, dinheiro(entrada))) << t.toStdString();
        EXPECT_TRUE(temLinha(rolo, "A PRAZO", dinheiro(100 - entrada))) << t.toStdString();
        EXPECT_DOUBLE_EQ(cab("VLR_PAGO").toDouble(), entrada);
    } else if (c.mensagem) {
        EXPECT_TRUE(temLinha(rolo, "A PRAZO", "100,00")) << t.toStdString();
    }
    EXPECT_FALSE(t.contains("OBRIGADO")) << t.toStdString();
    EXPECT_EQ(t.contains("Pgto: ENTRADA 30 60"), c.mensagem) << t.toStdString();
    if (c.mensagem) {
        EXPECT_TRUE(t.contains("Nome....: JOSE DA SILVA")) << t.toStdString();
        EXPECT_TRUE(t.contains("Venc.: 15/03 " + dinheiro(entrada).rightJustified(7) + " 14/04")) << t.toStdString();
        EXPECT_TRUE(t.contains("Assinatura:_____")) << t.toStdString();
    }
    EXPECT_EQ(t.count("DOC: "), c.recibos ? 3 : 0) << t.toStdString();
    EXPECT_EQ(t.count("COD. CLIENTE: 000015"), c.recibos ? 3 : 0) << t.toStdString();
    EXPECT_EQ(linhas("CTARECEB.DB", "CONTROLE;DOCUMENTO", {"VL_SALDO"}).join(' '),
              QStringLiteral("0 %1 %2").arg(titulos[1].split(' ').value(3), titulos[2].split(' ').value(3)));
    confere();
}

INSTANTIATE_TEST_SUITE_P(Modelos, FechamentoPrazoEdicaoTest,
                         ::testing::Values(CasoPrazo{"Bematech", "ENTRADA", true, true},
                                           CasoPrazo{"Bematech II", nullptr, true, true},
                                           CasoPrazo{"Schalter", nullptr, false, false},
                                           CasoPrazo{"Schalter30", nullptr, false, false},
                                           // Not named by the edition: its own road, the down payment
                                           // in cash; its library prints no receipt of this kind.
                                           CasoPrazo{"Bematech 2100", "Dinheiro", true, false}),
                         [](const auto& info) { return testsupport::caseName(info.param.impressora); });

// The installments must make the total to the cent: 33,33 + 33,33 + 33,34 close a sale of 100,00, three
// of 33,33 send the cashier back to the grid.
struct CasoGrade {
    const char* nome;
    double ultima;
    bool confere;
};
class GradeEdicaoTest : public FechamentoEdicaoTest, public ::testing::WithParamInterface<CasoGrade> {};

TEST_P(GradeEdicaoTest, ParcelasFazemOTotal) {
    const CasoGrade& c = GetParam();
    abre();
    abreCupom();
    item("123", "8");
    teclas(tela->Edit_Produto, "{F3}");
    enterAte(tela->Cliente1);
    digita(tela->Cliente1, "15{Enter}");
    digita(tela->wwDBLCD_vendedor, "12{Enter}");
    tela->wwDBLCD_formapagto->selectAll();
    digita(tela->wwDBLCD_formapagto, "030060{Enter}");
    QApplication::processEvents();
    ASSERT_EQ(focusName(), "wwDBGrid2");
    bde::Table& r = *tela->wwtbl_ctasreceber;
    double valores[] = {33.33, 33.33, c.ultima};
    int i = 0;
    for (r.First(); !r.Eof(); r.Next()) {
        r.Edit();
        r.FieldByName("VALOR").SetAsFloat(valores[i++]);
        r.Post();
    }
    if (!c.confere) dialogs.answer("Parcelas não conferem com total da nota...", vcl::mrOk);
    teclas(tela->wwDBGrid2, "{Tab}");
    QApplication::processEvents();
    EXPECT_EQ(focusName(), c.confere ? "BBtn_fechar2" : "wwDBGrid2");
    EXPECT_EQ(dialogs.pending(), 0);
    if (!c.confere) return;
    teclas(tela->BBtn_fechar2, "{Enter}");
    ocioso();
    confere();
}

INSTANTIATE_TEST_SUITE_P(Casos, GradeEdicaoTest,
                         ::testing::Values(CasoGrade{"Conferem", 33.34, true},
                                           CasoGrade{"NaoConferem", 33.33, false}),
                         testsupport::caseNames([](const CasoGrade& c) { return c.nome; }));

// ---- the day files

class ArquivosDiaEdicaoTest : public FechamentoEdicaoTest {
protected:
    void SetUp() override {
        FechamentoEdicaoTest::SetUp();
        modelo("Bematech");
        ajuste("Estoque", true);
        ajuste("Versoes", "Brisca");
        QDir().mkpath(win::mapPath("\\ZGA"));
        win::Settings::setValue("Programas/Zga050", "/bin/true");
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(14, 5)));
        core::RegisterForm(QStringLiteral("TF_ConsClientes"),
                           [](QWidget* owner) -> vcl::TForm* { return new masterdata::TF_ConsClientes(owner); });
    }
    void TearDown() override {
        core::UnregisterForm(QStringLiteral("TF_ConsClientes"));
        FechamentoEdicaoTest::TearDown();
    }
};

// A cash sale, a credit sale to customer 15, a credit sale to a customer typed in the lookup (no sales
// record: the day's record is the registered customer's alone) and that coupon cancelled afterwards: the
// sales file and the coupon file as the accounting program reads them.
TEST_F(ArquivosDiaEdicaoTest, VistaPrazoAvulsoECancelado) {
    abre();
    abreCupom();
    item("123", "2");
    teclas(tela->Edit_Produto, "{F3}");
    enterAte(tela->DBEdit_vlrPago);
    tela->DBEdit_vlrPago->selectAll();
    digita(tela->DBEdit_vlrPago, "30{Enter}");
    digita(tela->Cliente1, "{Enter}");
    digita(tela->wwDBLCD_vendedor, "12{Enter}");
    digita(tela->wwDBLCD_formapagto, "{Enter}");
    digita(tela->BBtn_fechar2, "{Enter}");
    ocioso();

    abreCupom();
    item("123", "8");
    fecha("15", "003060");
    ocioso();

    abreCupom();
    item("777", "1");
    teclas(tela->Edit_Produto, "{F3}");
    clienteDePassagemAPrazo();
    ocioso();
    dialogs.answer("Cancelar Último Cupom Fiscal Emitido ou em Emissão ?", vcl::mrYes);
    QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(dialogs.texts().filter("Emissão ?").size() == 1) << dialogs.texts().join('|').toStdString();

    // The credit sale's record: customer, coupon, date, total, seller, then each title: "0", the
    // installment's digit, due date and value.
    const QByteArray vendas = "000015"
                              "000002"
                              "15032024"
                              "000010000"
                              "012"
                              "0" "1" "15032024" "000003333"
                              "0" "2" "14042024" "000003333"
                              "0" "3" "14052024" "000003334"
                              "\r\n";
    EXPECT_EQ(arquivo("VENT.TXT"), vendas);
    EXPECT_EQ(arquivo("VENT1503.TXT"), vendas);

    const QByteArray dia = "0001"
                           "20240315";
    const QByteArray zeros24(24, '0'), zeros16(16, '0'), zeros33(33, '0');
    // Every record 102 wide: the header's customer is "00" and its six digits.
    const QByteArray esperado =
        // cash, no customer, paid 30,00
        dia + "000001" + "0000" "140500" "001" "012" "00" "000000" "000" "000000" + zeros24 + "   " + zeros24 + "\r\n" +
        dia + "000001" + "0001" "000123              " "000002000" "00000000000" "000000012500" "00000002500" " " + zeros16 + "\r\n" +
        dia + "000001" + "9999" "001" "00000000000" "00000000000" "00000002500" "00000003000" + zeros33 + "\r\n" +
        // credit to customer 15, form 003060, the down payment paid
        dia + "000002" + "0000" "140500" "001" "012" "00" "000015" "060" "000000" + zeros24 + "   " + zeros24 + "\r\n" +
        dia + "000002" + "0001" "000123              " "000008000" "00000000000" "000000012500" "00000010000" " " + zeros16 + "\r\n" +
        dia + "000002" + "9999" "003" "00000000000" "00000000000" "00000010000" "00000003333" + zeros33 + "\r\n" +
        // credit to the customer typed in the lookup, form 030060, nothing paid at the counter
        dia + "000003" + "0000" "140500" "001" "012" "00" "999999" "060" "000000" + zeros24 + "   " + zeros24 + "\r\n" +
        dia + "000003" + "0001" "000777              " "000001000" "00000000000" "000000001990" "00000000199" " " + zeros16 + "\r\n" +
        dia + "000003" + "9999" "003" "00000000000" "00000000000" "00000000199" "00000000000" + zeros33 + "\r\n" +
        // that coupon cancelled
        dia + "000003" + "    " + QByteArray(50, '0') + QByteArray(30, '0') + "\r\n";
    const QByteArray ecf = arquivo("ECF1503.TXT");
    EXPECT_EQ(ecf, esperado);
    // The same, record by record, to read a difference.
    EXPECT_EQ(QString::fromLatin1(ecf).split("\r\n"), QString::fromLatin1(esperado).split("\r\n"));
    confere();
}

// Seven titles: the message has room for six pairs and shows none, the down payment is the first title's;
// the sales record carries the first six.
TEST_F(ArquivosDiaEdicaoTest, SeteTitulos) {
    forma("000007", "SETE VEZES", {30, 60, 90, 120, 150, 180, 210});
    abre();
    abreCupom();
    item("123", "8");
    fecha("15", "000007");
    ocioso();
    const QStringList titulos = FechamentoFixture::titulos();
    ASSERT_EQ(titulos.size(), 7);
    const QString t = texto(ultimoCupom());
    EXPECT_FALSE(t.contains("Venc.:")) << t.toStdString();
    EXPECT_TRUE(t.contains("Pgto: SETE VEZES")) << t.toStdString();
    EXPECT_TRUE(temLinha(ultimoCupom(), "A PRAZO", "100,00")) << t.toStdString();
    QByteArray registro = "000015" "000001" "15032024" "000010000" "012";
    for (int i = 0; i < 6; ++i) {
        const QStringList c = titulos[i].split(' ');
        const QDate vencto = QDate::fromString(c[2], "dd/MM/yyyy");
        registro += "0" + c[1].right(1).toLatin1() + vencto.toString("ddMMyyyy").toLatin1() +
                    QByteArray::number(qRound64(rtl::StrToFloat(c[3]) * 100)).rightJustified(9, '0');
    }
    EXPECT_EQ(arquivo("VENT.TXT"), registro + "\r\n");
    confere();
}

// The printer refuses the close: nothing is posted and the sale stays on the closing page, the coupon open;
// "&Finalizar Cupom" again closes it, posted once.
TEST_F(FechamentoEdicaoTest, FechamentoRecusadoTentaDeNovo) {
    impressoraRecusaFechamento().recusar = false;
    abre();
    abreCupom();
    item("123", "2");
    teclas(tela->Edit_Produto, "{F3}");
    enterAte(tela->BBtn_fechar2);
    vendabalcaotest::TodasAsCaixas caixas;
    recusa->recusar = true;
    teclas(tela->BBtn_fechar2, "{Enter}");
    EXPECT_TRUE(tela->CupomAberto);
    EXPECT_FALSE(caixas.textos.isEmpty()); // the printer's refusal, as its component tells it
    caixas.textos.clear();
    EXPECT_TRUE(linhas("TBLCAIXA.DB", {}, {"VALOR"}, "KALMIRO").isEmpty());
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
    // The button again, with the focus: Enter tries once more.
    ASSERT_TRUE(tela->BBtn_fechar2->isEnabled());
    ASSERT_EQ(focusName(), "BBtn_fechar2");
    recusa->recusar = false;
    teclas(tela->BBtn_fechar2, "{Enter}");
    EXPECT_TRUE(caixas.textos.isEmpty()) << caixas.textos.join('|').toStdString();
    ocioso();
    EXPECT_EQ(linhas("TBLCAIXA.DB", {}, {"VALOR"}, "KALMIRO"), QStringList{"25"});
    confere();
}

}  // namespace
}  // namespace balcaoedicaotest
