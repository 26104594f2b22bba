// The order screen typed into as a clerk does, on a new shop's data: orders for registered, walk-in and
// transfer customers, their lines at each price column and stock place, the checks on stock, price and
// the line limit, the header's discount and surcharge, saving, deleting and the list's date filter.
#include "PedidoFixture.h"

#include "core/TelaVerificaSenha.h"
#include "core/VerSenha.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/SpinEdit.h"
#include "support/Modal.h"

#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

namespace pedidostest {

// The refusal says where the payment types are registered.
const char* const kSemTipoDePagamento =
    "Informe o Tipo de Pagamento!\rOs tipos são cadastrados em Cadastros, Referenciais, Tipos de Pagamento.";

namespace {

class PedidoTelaTest : public PedidoFixture {
protected:
    void SetUp() override {
        PedidoFixture::SetUp();
        vendedor("000001", "JOAO VENDEDOR");
        tipoPagamento("DINHEIRO");
        linha(f->wwTbl_grpprods, {{"CODIGO", "000001"},
                                  {"DESCRICAO", "CIMENTOS"},
                                  {"DESCONTO", 10},
                                  {"COMISSAO_PRECO1", 1},
                                  {"COMISSAO_PRECO2", 2},
                                  {"COMISSAO_PRECO3", 3}});
        produto("000010", "CIMENTO 50KG", 10,
                {{"PRECO_VEND2", 12},
                 {"PRECO_VEND3", 14},
                 {"PRECO_CUST", 7.5},
                 {"GRUPO", "000001"},
                 {"PESO_BRUTO", 50},
                 {"PESO_LIQUI", 49},
                 {"SALDO_ATU", 5},
                 {"SALDO_ATU3", 2}});
        linha(f->tbl_prdtrib, {{"COD_PROD", "000010"}, {"UF", "SC"}, {"PERC_IPI", 10}});
        linha(f->tbl_prdtrib, {{"COD_PROD", "000010"}, {"UF", "PR"}, {"PERC_IPI", 5}});
        cliente("000015", "JOSE DA SILVA", {{"CPF", "123.456.789-09"}, {"COBR_ENDER", "RUA DA COBRANCA 1"}});
    }
    QString codigoAtual() const { return f->wwtbl_pedidos->FieldByName("CODIGO").AsString(); }
};

// An order for a registered customer: the customer's price column and CPF, the line computed with its
// discount, IPI, weights and commission, the total and the installments of the payment form, all stored.
// The items grid shows every column at the screen's opening size ("Vlr.Total" used to be cut at the edge).
TEST_F(PedidoTelaTest, PedidoDeClienteCadastradoGravaCabecalhoLinhasEParcelas) {
    umaLinha(f->wwtbl_clientes, "AVALISTA", "2");
    forma("000002", "30/60 DIAS", 0, {30, 60});
    abre();
    EXPECT_EQ(tela->Caption(), "Pedidos e Ordem de Serviço");
    EXPECT_EQ(focusName(), "Bbtn_incluir");
    novoPedido("15", "000001", "000002");
    EXPECT_EQ(tela->lbl_cliente->text(), "JOSE DA SILVA");
    EXPECT_EQ(focusName(), "Edit_Produto");
    EXPECT_EQ(tela->wwDBGrid_itens->horizontalScrollBar()->maximum(), 0);
    item("10", "3", "", "5");
    EXPECT_EQ(focusName(), "Edit_Produto");
    clica(tela->Bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    const QString codigo = "P00001";
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "CLIENTE").toString(), "000015");
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "NOM_CLI").toString(), "JOSE DA SILVA");
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "PRECO").toDouble(), 2);
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "IE").toString(), "123.456.789-09");
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "CGC").toString(), "RUA DA COBRANCA 1");
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "TIPO").toString(), "Pedido");
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "GERADO").toString(), "Não");
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "VENDEDOR").toString(), "000001");
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "TIPO_PAGAMENTO").toString(), "DINHEIRO");
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "DATA").toDate(), win::Clock::today());
    EXPECT_NEAR(valor("ACADPEDD", "CODIGO", codigo, "VLR_TOTAL").toDouble(), 37.62, 1e-9);
    EXPECT_NEAR(valor("ACADPEDD", "CODIGO", codigo, "COMISSAO").toDouble(), 0.7524, 1e-9);
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", codigo,
                     {"SEQ", "COD_PRODUTO", "DESCRICAO", "QUANTIDADE", "VL_UNITARIO", "PERC_DESC", "VL_DESC",
                      "TBL_PRECO", "PRECO", "PESO_BRU", "PESO_LIQ"}),
              QStringList{"1 000010 CIMENTO 50KG 3 11,4 5 1,8 L 2 150 147"});
    const QDate hoje = win::Clock::today();
    EXPECT_EQ(linhas("Parcelas", "Pedido", codigo, {"Documento", "Data", "Valor"}),
              (QStringList{"P00001/1 " + hoje.addDays(30).toString("dd/MM/yyyy") + " 18,81",
                           "P00001/2 " + hoje.addDays(60).toString("dd/MM/yyyy") + " 18,81"}));
}

// Each line's arithmetic, by the customer's price column (the transfer customer: cost price, no
// commission), the stock place and the state's IPI rate.
TEST_F(PedidoTelaTest, ContaDasLinhasPorColunaDePrecoLocalEIPI) {
    cliente("000020", "CLIENTE PRECO 3", {{"AVALISTA", "3"}, {"UF", "PR"}, {"CPF", "1"}});
    cliente("000021", "CLIENTE SEM COLUNA", {{"UF", "RS"}, {"CPF", "1"}});
    cliente("000016", "CLIENTE PRECO 3 SC", {{"AVALISTA", "3"}, {"CPF", "1"}});
    cliente("001840", "TRANSFERENCIA", {{"AVALISTA", "2"}, {"CPF", "1"}});
    struct Caso {
        const char* cliente;
        const char* qtde;
        const char* preco;
        const char* desconto;
        bool deposito;
        const char*
            esperado; // PRECO TBL_PRECO VL_UNITARIO VL_DESC VL_PRODS PERC_IPI VL_IPI VL_TOTAL COMISSAO
    } casos[] = {
        // Price column 3 (14,00), shop stock, 10 % IPI in SC.
        {"16", "2", "", "0", false, "3 L 14 0 28 10 2,8 30,8 0,924"},
        // The price typed above the list price is kept; a discount under the group's ceiling.
        {"16", "1", "15,00", "10", false, "3 L 13,5 1,5 13,5 10 1,35 14,85 0,4455"},
        // Column 3 in PR: 5 % IPI; from the warehouse.
        {"20", "2", "", "0", true, "3 D 14 0 28 5 1,4 29,4 0,882"},
        // No column of the customer's own: column 1; no IPI row for RS.
        {"21", "1", "", "0", false, "1 L 10 0 10 0 0 10 0,1"},
        // The transfer customer: no column, the cost price, no commission.
        {"1840", "2", "", "0", false, " L 7,5 0 15 10 1,5 16,5 0"},
    };
    abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        novoPedido(c.cliente);
        item("10", c.qtde, c.preco, c.desconto, c.deposito);
        const QString codigo = codigoAtual();
        clica(tela->Bbtn_grava);
        EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", codigo,
                         {"PRECO", "TBL_PRECO", "VL_UNITARIO", "VL_DESC", "VL_PRODS", "PERC_IPI", "VL_IPI",
                          "VL_TOTAL", "COMISSAO"}),
                  QStringList{c.esperado});
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(linhas("ACADPEDD", "CODIGO", "P00005", {"PRECO"}), QStringList{""});
}

// A walk-in buyer typed in the customer lookup (F2): the lookup writes the buyer into the order; a CPF
// and a CNPJ are both kept in CGC, and the line takes the IPI of the typed state.
TEST_F(PedidoTelaTest, ConsumidorComCpfOuCnpjDigitadoNaConsulta) {
    abre();
    const std::pair<const char*, const char*> documentos[] = {{"Cpf1", "123.456.789-09"},
                                                              {"Edit1", "12.345.678/0001-95"}};
    for (const auto& [campo, documento] : documentos) {
        clica(tela->Bbtn_incluir);
        digita(tela->wwDBLCD_tipopagto, "DINHEIRO{Tab}");
        clica(tela->cliente);
        typeKeys(tela->cliente, "{F2}");
        auto* consulta = masterdata::TF_ConsClientes::Ultima();
        ASSERT_NE(consulta, nullptr);
        ASSERT_TRUE(testsupport::showActive(consulta));
        digita(consulta->Nome1, "MARIA AVULSA");
        digita(consulta->Endereco1, "RUA DAS FLORES 5");
        digita(consulta->Cidade1, "CURITIBA");
        digita(consulta->Uf1, "PR");
        digita(consulta->Cep1, "80000-000");
        digita(consulta->findChild<QLineEdit*>(QLatin1String(campo)), QLatin1String(documento));
        digita(consulta->Telefone1, "4132320000");
        clica(consulta->BTOK);
        ASSERT_TRUE(testsupport::showActive(f.get()));
        EXPECT_EQ(focusName(), "cliente");
        typeKeys(tela->cliente, "{Tab}");
        EXPECT_EQ(tela->lbl_cliente->text(), "MARIA AVULSA");
        typeKeys(tela, "1{Tab}");
        item("10", "2");
        const QString codigo = codigoAtual();
        clica(tela->Bbtn_grava);
        EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "CLIENTE").toString(), "999999");
        EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "NOM_CLI").toString(), "MARIA AVULSA");
        EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "ENDERECO").toString(), "RUA DAS FLORES 5");
        EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "UF").toString(), "PR");
        EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "CGC").toString(), QLatin1String(documento));
        EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "TELEFONE").toString(), "4132320000");
        EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", codigo, {"VL_UNITARIO", "PERC_IPI", "VL_TOTAL"}),
                  QStringList{"10 5 21"});
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// A price under the list price is put back, except for the products sold below it; a higher one stays.
TEST_F(PedidoTelaTest, PrecoMinimoEProdutosLiberados) {
    produto("000390", "SERVICO DIVERSO", 10);
    abre();
    novoPedido("15");
    digita(tela->Edit_Produto, "10{Enter}");
    typeKeys(tela, "{Enter}2{Enter}");
    EXPECT_EQ(tela->Edit_Valor->text(), "10,00");
    dialogs.answer("Valor Unitário Inferior ao Permitido !!!", vcl::mrOk);
    typeKeys(tela, "9,99{Enter}");
    EXPECT_EQ(tela->Edit_Valor->text(), "10,00");
    EXPECT_EQ(focusName(), "Edit_Valor");
    typeKeys(tela, "10,50{Enter}0{Enter}");
    item("390", "1", "9,00");
    clica(tela->Bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", "P00001", {"COD_PRODUTO", "VL_UNITARIO"}),
              (QStringList{"000010 10,5", "000390 9"}));
}

// The stock of the line's place: the shop's for "L", the warehouse's for "D". Yes drops the line, No goes
// back to the quantity.
TEST_F(PedidoTelaTest, PerguntaDeEstoqueDaLojaEDoDeposito) {
    abre();
    novoPedido("15");
    dialogs.answer("Quantidade Não Disponível na Loja!\rDeseja Cancelar esse Item?    ", vcl::mrYes);
    digita(tela->Edit_Produto, "10{Enter}");
    typeKeys(tela, "{Enter}6{Enter}");
    EXPECT_EQ(focusName(), "Edit_Produto");
    EXPECT_EQ(tela->Edit_Produto->text(), "");
    EXPECT_EQ(tela->tbl_item->State(), bde::DataSetState::Browse);

    dialogs.answer("Quantidade Não Disponível no Depósito!\rDeseja Cancelar esse Item?    ", vcl::mrNo);
    digita(tela->Edit_Produto, "10{Enter}");
    typeKeys(tela, "{Down}{Enter}3{Enter}");
    EXPECT_EQ(focusName(), "Edit_Quantidade");
    typeKeys(tela, "2{Enter}{Enter}0{Enter}");
    clica(tela->Bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", "P00001", {"COD_PRODUTO", "QUANTIDADE", "TBL_PRECO"}),
              QStringList{"000010 2 D"});
}

// Lines per nota: the line after the limit is refused; a new shop, with no limit set, takes any number.
TEST_F(PedidoTelaTest, LimiteDeLinhasPorNota) {
    produto("000011", "AREIA", 4);
    produto("000012", "BRITA", 5);
    abre();
    novoPedido("15");
    for (const char* p : {"10", "11", "12"})
        item(QLatin1String(p), "1");
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", "P00001", {"COD_PRODUTO"}).size(), 3);
    clica(tela->Bbtn_grava);

    parametro("QT_ITENSNF", 2);
    novoPedido("15");
    item("10", "1");
    item("11", "1");
    dialogs.answer("Atingiu limite de Itens por Nota Fiscal", vcl::mrOk);
    digita(tela->Edit_Produto, "12{Enter}");
    EXPECT_EQ(tela->tbl_item->State(), bde::DataSetState::Browse);
    clica(tela->Bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", "P00002", {"COD_PRODUTO"}), (QStringList{"000010", "000011"}));
}

// The header's discount and surcharge, left twice, each apply once; a line posted afterwards gives the
// sum of the lines again. A discount typed in money fills its percent.
TEST_F(PedidoTelaTest, DescontoEAcrescimoDeixadosDuasVezes) {
    produto("000011", "AREIA", 25, {{"GRUPO", "000001"}});
    cliente("000030", "SEM IPI", {{"UF", "RS"}, {"CPF", "1"}});
    abre();
    novoPedido("30");
    item("11", "4"); // 100,00
    auto total = [&] { return f->wwtbl_pedidos->FieldByName("VLR_TOTAL").AsFloat(); };
    EXPECT_DOUBLE_EQ(total(), 100);
    for (int vez = 0; vez < 2; ++vez) {
        digita(tela->DBEdit_descperc, "10{Tab}");
        EXPECT_DOUBLE_EQ(total(), 90) << vez;
        EXPECT_EQ(focusName(), "cliente");
    }
    for (int vez = 0; vez < 2; ++vez) {
        digita(tela->DBEdit_acreperc, "5{Tab}");
        EXPECT_DOUBLE_EQ(total(), 94.5) << vez;
    }
    EXPECT_DOUBLE_EQ(f->wwtbl_pedidos->FieldByName("VL_DESC").AsFloat(), 10);
    EXPECT_DOUBLE_EQ(f->wwtbl_pedidos->FieldByName("VL_ACRE").AsFloat(), 4.5);
    item("11", "1");
    EXPECT_DOUBLE_EQ(total(), 125);
    EXPECT_DOUBLE_EQ(f->wwtbl_pedidos->FieldByName("VL_DESC").AsFloat(), 10);

    // A discount in money only: its percent comes from the lines' sum.
    novoPedido("30");
    item("11", "2"); // 50,00
    digita(tela->DBEdit_descperc, "{Tab}");
    EXPECT_EQ(focusName(), "DBEdit_descvlr");
    typeKeys(tela, "5{Tab}");
    EXPECT_DOUBLE_EQ(f->wwtbl_pedidos->FieldByName("PER_DESC").AsFloat(), 10);
    EXPECT_DOUBLE_EQ(total(), 45);
    clica(tela->Bbtn_grava);
    EXPECT_DOUBLE_EQ(valor("ACADPEDD", "CODIGO", "P00002", "VLR_TOTAL").toDouble(), 45);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// Saving without a payment type is refused and keeps the order on its page.
TEST_F(PedidoTelaTest, GravarSemTipoDePagamentoRecusado) {
    abre();
    novoPedido("15", "000001", {}, {});
    item("10", "1");
    dialogs.answer(kSemTipoDePagamento, vcl::mrOk);
    clica(tela->Bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "wwDBLCD_tipopagto");
    dialogs.answer(kSemTipoDePagamento, vcl::mrOk);
    clica(tela->BtnPedido);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(valor("ACADPEDD", "CODIGO", "P00001", "TIPO_PAGAMENTO").isNull());
    EXPECT_EQ(focusName(), "wwDBLCD_tipopagto");
    typeKeys(tela, "DINHEIRO{Tab}");
    clica(tela->Bbtn_grava);
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", "P00001", "TIPO_PAGAMENTO").toString(), "DINHEIRO");
}

// Deleting asks for the password of the user "GERAL" where the shop has one: a wrong one deletes nothing,
// the right one deletes the order with its lines and installments; without "GERAL" nobody is asked.
TEST_F(PedidoTelaTest, ExclusaoComSenhaDoGeral) {
    forma("000002", "30/60 DIAS", 0, {30, 60});
    abre();
    novoPedido("15", "000001", "000002");
    item("10", "2");
    clica(tela->Bbtn_grava);
    novoPedido("15", "000001", "000002");
    item("10", "1");
    clica(tela->Bbtn_grava);
    ASSERT_EQ(linhas("Parcelas", "Pedido", "P00001", {"Documento"}).size(), 2);

    usuario("GERAL", 5, "segredo");
    auto exclui = [&](const QString& codigo, const QString& senha, bool negada = false) {
        ASSERT_TRUE(f->wwtbl_pedidos->Locate("CODIGO", {codigo}));
        aba(1);
        dialogs.answer("Confirma exclusão do Pedido/Ordem de Serviço ?", vcl::mrYes);
        if (negada) dialogs.answer("Senha Inválida! Exclusão Negada!", vcl::mrOk);
        if (!senha.isNull())
            testsupport::quandoAbrirModal<core::TVerificaSenha>([senha](core::TVerificaSenha& p) {
                EXPECT_EQ(p.Caption(), "Confirmação para Exclusão");
                typeKeys(p.Edit1, senha + "{Enter}");
            });
        clica(tela->Bbtn_exclui);
    };
    exclui("P00001", "errada", true);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 1);
    EXPECT_FALSE(valor("ACADPEDD", "CODIGO", "P00001", "CODIGO").isNull());

    exclui("P00001", "segredo");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 0);
    EXPECT_TRUE(valor("ACADPEDD", "CODIGO", "P00001", "CODIGO").isNull());
    EXPECT_TRUE(linhas("PEDDITEM", "PEDIDO", "P00001", {"COD_PRODUTO"}).isEmpty());
    EXPECT_TRUE(linhas("Parcelas", "Pedido", "P00001", {"Documento"}).isEmpty());
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", "P00002", {"COD_PRODUTO"}).size(), 1);

    f->wwtbl_usuarios->Locate("NOME", {"GERAL"});
    f->wwtbl_usuarios->Delete();
    exclui("P00002", QString());
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(valor("ACADPEDD", "CODIGO", "P00002", "CODIGO").isNull());
    EXPECT_TRUE(linhas("Parcelas", "Pedido", "P00002", {"Documento"}).isEmpty());

    // A later order of a deleted code starts with nothing of the old one.
    novoPedido("15", "000001", {}, "DINHEIRO");
    EXPECT_EQ(codigoAtual(), "P00001");
    EXPECT_EQ(tela->tbl_item->RecordCount(), 0);
    EXPECT_EQ(tela->tbl_parcelas->RecordCount(), 0);
}

// A user who is not a supervisor sees the orders from 01/01/2006 on, whichever list button is pressed; a
// supervisor named in the system adjustments sees every order. The next code counts the hidden ones too.
TEST_F(PedidoTelaTest, FiltroDeDataEProximoCodigoSobreTodosOsPedidos) {
    linha(f->wwtbl_pedidos, {{"CODIGO", "P00001"}, {"DATA", QDate(2005, 12, 31)}, {"GERADO", "Não"}});
    linha(f->wwtbl_pedidos, {{"CODIGO", "P00002"}, {"DATA", QDate(2024, 3, 1)}, {"GERADO", "Não"}});
    linha(f->wwtbl_pedidos, {{"CODIGO", "P00003"}, {"DATA", QDate(2024, 3, 2)}, {"GERADO", "Sim"}});
    auto lista = [&] {
        QStringList out;
        bde::Table* t = f->wwtbl_pedidos;
        for (t->First(); !t->Eof(); t->Next())
            out << t->FieldByName("CODIGO").AsString();
        return out;
    };
    abre();
    EXPECT_EQ(lista(), (QStringList{"P00002", "P00003"}));
    clica(tela->BtnPendentes);
    EXPECT_EQ(lista(), QStringList{"P00002"});
    clica(tela->BtnTodos);
    EXPECT_EQ(lista(), (QStringList{"P00002", "P00003"}));
    clica(tela->BtnPendentes);
    clica(tela->Bbtn_incluir);
    EXPECT_EQ(codigoAtual(), "P00004");
    dialogs.answer(kSemTipoDePagamento, vcl::mrOk);
    clica(tela->Bbtn_grava); // no payment type: the order stays as it was created
    EXPECT_FALSE(tela->BtnLiberar->isVisible());
    tela->Close();
    EXPECT_EQ(f->wwtbl_pedidos->Filter(), "(DATA>='01/01/2006') and (Gerado<>\"Sim\")")
        << "the list stays as the screen left it";

    ajuste("UsuariosSupervisores", "BIA, ANA");
    abre();
    EXPECT_EQ(lista(), (QStringList{"P00001", "P00002", "P00003", "P00004"}));
    EXPECT_TRUE(tela->BtnLiberar->isVisible());
    dialogs.answer("Pedido P00004 Liberado!", vcl::mrOk);
    clica(tela->BtnLiberar);
    EXPECT_EQ(dialogs.pending(), 0);
}

// A discount above the product group's ceiling waits for a supervisor's confirmation (refused here); a
// supervisor gives it without one.
TEST_F(PedidoTelaTest, DescontoAcimaDoLimiteDoGrupo) {
    abre();
    novoPedido("15");
    digita(tela->Edit_Produto, "10{Enter}");
    dialogs.answer("Senha Inválida !!!", vcl::mrOk);
    testsupport::quandoAbrirModal<core::TFVerificaSenha>(
        [](core::TFVerificaSenha& d) { QTest::mouseClick(d.BtnCancelar, Qt::LeftButton); });
    typeKeys(tela, "{Enter}1{Enter}{Enter}10,5{Enter}");
    EXPECT_EQ(focusName(), "Edit_Desconto");
    EXPECT_EQ(tela->tbl_item->State(), bde::DataSetState::Insert);
    typeKeys(tela, "10{Enter}");
    EXPECT_EQ(focusName(), "Edit_Produto");
    clica(tela->Bbtn_grava);
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", "P00001", {"PERC_DESC"}), QStringList{"10"});

    ajuste("UsuariosSupervisores", "ANA");
    novoPedido("15");
    item("10", "1", "", "25");
    clica(tela->Bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", "P00002", {"PERC_DESC", "VL_UNITARIO"}), QStringList{"25 7,5"});
}

// A last code that is no number stops "&Incluir" with the number routine's message; nothing is made.
TEST_F(PedidoTelaTest, UltimoCodigoQueNaoENumero) {
    linha(f->wwtbl_pedidos, {{"CODIGO", "PXYZ01"}, {"DATA", QDate(2024, 3, 1)}});
    abre();
    dialogs.answer("'XYZ01' is not a valid integer value.", vcl::mrOk);
    clica(tela->Bbtn_incluir);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(linhas("ACADPEDD", "CODIGO", "PXYZ01", {"CODIGO"}).size(), 1);
    bde::Table t;
    t.SetTableName("ACADPEDD");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 1);
}

} // namespace

} // namespace pedidostest
