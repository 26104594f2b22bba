// An order printed as a coupon: the order form drives the counter-sale screen's own handlers with the
// order's items, customer and installments, as an operator would.
#include "VendaBalcaoFixture.h"

#include "counter/U_Imp.h"
#include "counter/U_ImpPed.h"

#include "platform/win/CodePage.h"

#include <QLabel>

namespace vendabalcaotest {

using testsupport::focusName;

namespace {

// The customer dialog's walk-in fields, as the counter sale reads them, without the customer register.
class ConsClientesSimples : public vcl::TForm {
public:
    explicit ConsClientesSimples(QWidget* owner) : vcl::TForm(owner) {
        for (const char* nome :
             {"Codigo1", "Nome1", "Endereco1", "Cidade1", "Uf1", "Cep1", "Cpf1", "IE1", "Telefone1"})
            (new QLineEdit(this))->setObjectName(QLatin1String(nome));
    }
};

class PedidoCupomTest : public VendaBalcaoFixture {
protected:
    void SetUp() override {
        VendaBalcaoFixture::SetUp();
        counter::RegistraImpPed();
        core::RegisterForm(QStringLiteral("TF_ConsClientes"),
                           [](QWidget* owner) -> vcl::TForm* { return new ConsClientesSimples(owner); });
        linha(f->wwtbl_clientes, {{"CODIGO", "000015"},
                                  {"NOME", "JOSE DA SILVA"},
                                  {"ENDERECO", "RUA A 10"},
                                  {"CIDADE", "LAGES"},
                                  {"UF", "SC"}});
        pedido("000123", "000015");
        itemPedido("000123", "000123", 2, 11.9);
        itemPedido("000123", "000777", 3, 1.5);
        pedido("000124", "000015"); // no items
        f->PedidoParaCupom = true;
    }
    void TearDown() override {
        if (impped) {
            impped->hide();
            delete impped;
        }
        for (const char* c : {"TF_ImpPed", "TF_Imp", "TF_ConsClientes"})
            core::UnregisterForm(QLatin1String(c));
        VendaBalcaoFixture::TearDown();
    }
    void pedido(const QString& codigo, const QString& cliente, const QVariantMap& mais = {}) {
        QVariantMap campos{{"CODIGO", codigo}, {"CLIENTE", cliente}, {"DATA", QDate(2024, 3, 14)}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            campos[it.key()] = it.value();
        linha(f->wwtbl_pedidos, campos);
    }
    void itemPedido(const QString& pedido, const QString& produto, double quantidade, double preco) {
        linha(f->wwtbl_pedditem, {{"PEDIDO", pedido},
                                  {"COD_PRODUTO", produto},
                                  {"QUANTIDADE", quantidade},
                                  {"VL_UNITARIO", preco}});
    }
    // The counter-sale screen as the menu opens it, then this form over it.
    void abrePedido() {
        abreTela();
        impped = new counter::TF_ImpPed(nullptr);
        impped->SetVenda(tela);
        impped->FormCreate();
        impped->Show();
        ASSERT_TRUE(testsupport::showActive(impped));
    }
    void converte(const QString& codigo) {
        if (!impped->isActiveWindow()) {
            ASSERT_TRUE(testsupport::showActive(impped));
        }
        impped->Pedido->setFocus();
        impped->Pedido->selectAll();
        testsupport::typeKeys(impped->Pedido, codigo + "{Enter}");
        QTest::mouseClick(impped->btok, Qt::LeftButton);
    }

    QString bobina() {
        libs->impressora.sincroniza();
        return win::readTextLines(libs->impressora.arquivoBobina()).join(QLatin1Char('\n'));
    }

    QPointer<counter::TF_ImpPed> impped;
};

// Shown, the form offers the last order; leaving the field pads a typed number to six digits.
TEST_F(PedidoCupomTest, NumeroDoPedidoCompletadoComZeros) {
    abrePedido();
    impped->Pedido->setFocus();
    impped->Pedido->selectAll();
    testsupport::typeKeys(impped->Pedido, "123{Tab}");
    EXPECT_EQ(impped->Pedido->text(), "000123");
    EXPECT_EQ(focusName(), "btok");
}

// An order that is not there, or has no items, opens no coupon.
TEST_F(PedidoCupomTest, PedidoInexistenteOuSemItensNaoAbreCupom) {
    abrePedido();
    dialogs.answer("Dados Incorretos...Não encontrou Pedido!!!", vcl::mrOk);
    converte("999");
    dialogs.answer("Problema...Não encontrou Itens...", vcl::mrOk);
    converte("124");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_TRUE(itensGravados().isEmpty());
}

// The order's items reach the printer and the sale at the order's prices and quantities, whatever the
// register's price, and the order's customer is the sale's and is printed on the closed coupon.
TEST_F(PedidoCupomTest, ItensEClienteDoPedidoNoCupom) {
    abrePedido();
    converte("123");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 2 11,9 23,8", "2 000777 3 1,5 4,5"}));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 28.3);
    EXPECT_EQ(cab("COD_CLIENTE").toString(), "000015");
    EXPECT_EQ(cab("NOME_CLI").toString(), "JOSE DA SILVA");
    EXPECT_TRUE(bobina().contains("JOSE DA SILVA")) << bobina().toStdString();
    EXPECT_EQ(focusName(), "Pedido");
}

// A walk-in order's typed name and address become the coupon's customer data.
TEST_F(PedidoCupomTest, ConsumidorDoPedidoLevaNomeEEndereco) {
    pedido("000200", "999999",
           {{"NOM_CLI", "MARIA AVULSA"},
            {"ENDERECO", "RUA DAS FLORES 5"},
            {"CIDADE", "CURITIBANOS"},
            {"UF", "SC"},
            {"CEP", "89520-000"},
            {"CGC", "123.456.789-09"},
            {"TELEFONE", "4932450000"}});
    itemPedido("000200", "000777", 1, 1.99);
    abrePedido();
    converte("200");
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(cab("COD_CLIENTE").toString(), "999999");
    EXPECT_EQ(cab("NOME_CLI").toString(), "MARIA AVULSA");
    for (const char* texto : {"MARIA AVULSA", "RUA DAS FLORES 5", "CURITIBANOS", "123.456.789-09"})
        EXPECT_TRUE(bobina().contains(QLatin1String(texto))) << texto << "\n" << bobina().toStdString();
    EXPECT_FALSE(f->ClienteCadastrado);
}

// An order with items, a discount by value and three agreed installments (a down payment and two more)
// on a payment form of three terms: the coupon's sale rows, its receivables and the paper roll follow the
// order, the installments taking the order's dates and values instead of the computed split.
TEST_F(PedidoCupomTest, PedidoComDescontoEParcelasViraCupom) {
    linha(f->wwtbl_Fpagto, {{"CODIGO", "000003"}, {"NOME", "TRES VEZES"}, {"ARREDOND", "Última Parcela"}});
    for (int dias : {0, 30, 60})
        linha(f->tbl_prazos, {{"FPAGTO", "000003"}, {"DIAS", dias}});
    linha(f->wwTbl_vendedor, {{"CODIGO", "000012"}, {"NOME", "ANA"}});
    pedido("000300", "000015",
           {{"VENDEDOR", "000012"}, {"FORM_PAGTO", "000003"}, {"VL_DESC", 3.3}, {"VLR_TOTAL", 25.0}});
    itemPedido("000300", "000123", 2, 11.9);
    itemPedido("000300", "000777", 3, 1.5);
    bde::Table parcelas;
    parcelas.SetDatabaseName("KALMIRO");
    parcelas.SetTableName("PARCELAS.DB");
    const QDate datas[] = {QDate(2024, 3, 15), QDate(2024, 4, 10), QDate(2024, 5, 10)}; // down payment today
    const double valores[] = {12.5, 7.5, 5.0};
    for (int i = 0; i < 3; ++i)
        linha(&parcelas, {{"Pedido", "000300"},
                          {"Documento", QStringLiteral("000300/%1").arg(i + 1)},
                          {"Data", datas[i]},
                          {"Valor", valores[i]}});
    abrePedido();
    converte("300");
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum)
        << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 2 11,9 23,8", "2 000777 3 1,5 4,5"}));
    EXPECT_DOUBLE_EQ(cab("VL_DESC").toDouble(), 3.3);
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 25.0);
    EXPECT_EQ(cab("VENDEDOR").toString(), "000012");
    EXPECT_EQ(cab("COD_CLIENTE").toString(), "000015");
    const int controle = cab("CONTROLE").toInt();
    bde::Table receber;
    receber.SetDatabaseName("KALMIRO1");
    receber.SetTableName("CTARECEB.DB");
    receber.Open();
    QStringList titulos;
    for (receber.First(); !receber.Eof(); receber.Next())
        if (receber.FieldByName("CONTROLE").AsInteger() == controle)
            titulos << receber.FieldByName("VENCTO").AsString() + " " +
                           receber.FieldByName("VALOR").AsString();
    EXPECT_EQ(titulos, (QStringList{"15/03/2024 12,5", "10/04/2024 7,5", "10/05/2024 5"}));
    const QString papel = bobina();
    for (const char* texto : {"ARROZ 5KG", "SABAO EM BARRA", "3,30", "25,00"})
        EXPECT_TRUE(papel.contains(QLatin1String(texto))) << texto << "\n" << papel.toStdString();
}

// The progress window shows the order while the coupon is printed; closing the form ends the
// order-to-coupon mode and the counter-sale screen with it.
TEST_F(PedidoCupomTest, FecharEncerraModoPedido) {
    counter::TF_Imp progresso;
    progresso.Mostra("000123", 2, "000003", 1234.5);
    EXPECT_EQ(progresso.LTotal->text(), "1.234,50");
    EXPECT_EQ(progresso.LItens->text(), "2");
    progresso.FormActivate();
    EXPECT_TRUE(progresso.LPedido->text().isEmpty());

    abrePedido();
    QTest::mouseClick(impped->btfechar, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f->PedidoParaCupom);
    EXPECT_TRUE(impped.isNull());
    EXPECT_TRUE(tela.isNull());
}

} // namespace

} // namespace vendabalcaotest
