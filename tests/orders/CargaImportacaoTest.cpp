// A load's orders become notas through "&Importar" as the clerk runs it: the settings dialog, the notas'
// numbers, headers, items and stock, receivables and cash, the orders marked, the notas saved; the
// refusals; "Gerar &Parcelas" and the check of the installments; two workstations and one killed mid-load.
#include "PedidoFixture.h"

#include "orders/ConfiguraNota.h"
#include "orders/VendaCargas.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/MaskEdit.h"
#include "reports/SelecaoRelatorio.h"
#include "support/Child.h"
#include "support/Modal.h"

#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <memory>
#include <tuple>

namespace cargaimportacaotest {

using testsupport::focusName;
using testsupport::typeKeys;

using pedidostest::aberta;
using pedidostest::poe;
using pedidostest::todas;

namespace {

// A load of `n` orders of two items each (order codes 000001.. in load 7), as the orders-per-load screen
// leaves them.
void cargaDePedidos(int n, int carga = 7) {
    for (int i = 1; i <= n; ++i) {
        const QString codigo = QString::number(i).rightJustified(6, '0');
        poe("ACADPEDD.DB", {{"CODIGO", codigo},
                            {"CARGA", carga},
                            {"CLIENTE", "000012"},
                            {"VENDEDOR", "000001"},
                            {"GERADO", "Não"},
                            {"EMITIDO", "N"},
                            {"TPAGTO", "DINHEIRO"}});
        for (int s = 1; s <= 2; ++s)
            poe("PEDDITEM.DB", {{"PEDIDO", codigo},
                                {"CARGA", carga},
                                {"SEQ", s},
                                {"COD_PRODUTO", "000001"},
                                {"DESCRICAO", "ARROZ 5KG"},
                                {"QUANTIDADE", 1.0},
                                {"VL_UNITARIO", 20.0},
                                {"TBL_PRECO", "01"}});
    }
}

} // namespace

class CargaImportacaoTest : public pedidostest::PedidoFixture {
protected:
    orders::Tfvendascargas* vc = nullptr;

    void SetUp() override {
        PedidoFixture::SetUp();
        if (HasFatalFailure()) return;
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        parametro("UF", "RS");
        parametro("CTACX_VENDAS", "1.01.001");
        parametro("CX_VENDAS", true);
        registro(f->wwTbl_PlanoCta,
                 {{"CODIGO", "1.01.001"}, {"NOME", "CAIXA VENDAS"}, {"DEB_CRE", "Débito"}});
        vendedor("000001", "ANA");
        vendedor("000002", "BRUNO");
        cliente("000012", "MERCADO DO PORTO", {{"UF", "RS"}, {"PRACA", "0007"}, {"VENDEDOR", "000002"}});
        cliente("000013", "ARMAZEM CATARINA", {{"UF", "SC"}, {"INSCRICAO", "123"}});
        for (const char* c : {"5.12.0", "5.12.1", "6.12.0"})
            linha(f->wwTbl_cfop, {{"CODIGO", c},
                                  {"DESCRICAO", QStringLiteral("VENDA %1").arg(c)},
                                  {"CALC_ICMS", "Não"},
                                  {"CALC_IPI", "Não"},
                                  {"CALC_FUNR", "Não"},
                                  {"FORA_ESTB", "Não"}});
        linha(f->wwTbl_trans, {{"CODIGO", "000003"}, {"NOME", "CAMINHAO AZUL"}});
        produto("000001", "ARROZ 5KG", 20, {{"SALDO_ATU", 100}});
        produto("000002", "FEIJAO 1KG", 8, {{"SALDO_ATU", 5}});
        linha(f->TPagto, {{"Codigo", 1}, {"Tipo", "DINHEIRO"}, {"Baixa", "Sim"}});
        linha(f->TPagto, {{"Codigo", 2}, {"Tipo", "CHEQUE"}, {"Baixa", "Não"}});
    }

    void abreTela() {
        vc = telaDoComando<orders::Tfvendascargas>(QStringLiteral("EmitirNotaFiscal1Click"));
        ASSERT_NE(vc, nullptr);
    }
    // The load typed and Enter; the settings dialog filled by keys and "&Importar Carga" clicked (or closed
    // by its box when `fecha`).
    void importa(const QString& carga, const QString& emissao = "14032024", bool fecha = false) {
        clica(vc->Carga);
        vc->Carga->selectAll();
        testsupport::quandoAbrirModal<orders::TConfNota>([emissao, fecha](orders::TConfNota& d) {
            EXPECT_EQ(d.DataSaida->EditText(), "15/03/2024");
            if (fecha) {
                d.Close();
                return;
            }
            QTest::mouseClick(d.DataEmissao, Qt::LeftButton);
            d.DataEmissao->selectAll();
            typeKeys(d.DataEmissao, (emissao.isEmpty() ? QString("{Del}") : emissao) + "{Enter}");
            EXPECT_EQ(focusName(), "DataSaida");
            typeKeys(d.DataSaida, "{Down}");
            EXPECT_EQ(focusName(), "HoraSaida");
            typeKeys(d.HoraSaida, "{Up}");
            EXPECT_EQ(focusName(), "DataSaida");
            typeKeys(d.DataSaida, "{Down}{Down}");
            EXPECT_EQ(focusName(), "Entregador");
            typeKeys(d.Entregador, "000003{Enter}");
            EXPECT_EQ(focusName(), "Veiculo");
            typeKeys(d.Veiculo, "CAMINHAO AZUL");
            QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        });
        typeKeys(vc->Carga, carga + "{Enter}");
        QApplication::setActiveWindow(f.get());
        QTest::qWait(0);
    }
    static void mestre(int proximo) {
        std::unique_ptr<bde::Table> t(aberta("ACADMEST.DB"));
        ASSERT_TRUE(t->Locate("MST_CADS", {"CTR"}));
        t->Edit();
        t->FieldByName("MST_PROX").SetValue(proximo);
        t->Post();
    }
    QString nota(int controle, const char* campo) {
        return valor("VENDDEVO.DB", "CONTROLE", controle, campo).toString();
    }
};

// Three pending orders (emitted "S", "N" and blank) become three notas in code order with the control
// numbers past those in use and "SF" numbers past those in use; the order already invoiced and the order of
// another load stay; the header carries the order, the dialog's settings, the customer's name and the
// order's seller; a second run finds nothing.
TEST_F(CargaImportacaoTest, PendingOrdersBecomeNumberedNotasOnce) {
    cargaDePedidos(4);
    cargaDePedidos(1, 8);
    poe("VENDDEVO.DB", {{"CONTROLE", 101}, {"SER_NOTA", "CF"}});
    poe("VENDDEVO.DB", {{"CONTROLE", 102}, {"SER_NOTA", "CF"}});
    poe("VENDDEVO.DB", {{"CONTROLE", 50}, {"SER_NOTA", "SF"}, {"NRO_NOTA", "000005"}});
    mestre(100);
    parametro("PROX_S2", 5);
    std::unique_ptr<bde::Table> pedidos(aberta("ACADPEDD.DB"));
    for (auto [codigo, campo, valor] :
         {std::tuple{"000001", "EMITIDO", "S"}, {"000003", "EMITIDO", ""}, {"000004", "GERADO", "Sim"}}) {
        ASSERT_TRUE(pedidos->Locate("CODIGO;CARGA", {codigo, 7}));
        pedidos->Edit();
        pedidos->FieldByName(campo).SetValue(valor);
        pedidos->Post();
    }
    ASSERT_TRUE(pedidos->Locate("CODIGO;CARGA", {"000002", 7}));
    pedidos->Edit();
    pedidos->FieldByName("VL_DESC").SetValue(4.5);
    pedidos->Post();

    ASSERT_NO_FATAL_FAILURE(abreTela());
    dialogs.answer("Carga Importada", vcl::mrOk);
    importa("7");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhas("VENDDEVO.DB", "CARGA", 7, {"CONTROLE", "PEDD_IMP", "SER_NOTA", "NRO_NOTA"}),
              QStringList({"100 000001 M10 ", "103 000002 SF 000006", "104 000003 SF 000007"}));
    EXPECT_EQ(valor("ACADMEST.DB", "MST_CADS", "CTR", "MST_PROX").toInt(), 105);
    EXPECT_EQ(f->wwtbl_parametros->FieldByName("PROX_S2").AsInteger(), 7);
    QStringList marcados = todas("ACADPEDD.DB", {"CODIGO", "CARGA", "GERADO"});
    marcados.sort();
    EXPECT_EQ(marcados,
              QStringList({"000001 7 Sim", "000001 8 Não", "000002 7 Sim", "000003 7 Sim", "000004 7 Sim"}));
    const std::pair<const char*, QVariant> cabecalho[] = {{"DT_EMISS", QDate(2024, 3, 14)},
                                                          {"DT_SAIDA", QDate(2024, 3, 15)},
                                                          {"HR_SAIDA", "10:30"},
                                                          {"COD_TRANS", "000003"},
                                                          {"PLACA", "CAMINHAO"},
                                                          {"CTA_FRETE", "Emitente"},
                                                          {"CFOP", "5.12.0"},
                                                          {"VENDEDOR", "000001"},
                                                          {"NOME_CLI", "MERCADO DO PORTO"},
                                                          {"PRACA_CLI", "0007"},
                                                          {"CLI_FORN", "Cliente"},
                                                          {"TIPO_NOTA", "Importacao"}};
    for (const auto& [campo, esperado] : cabecalho)
        EXPECT_EQ(valor("VENDDEVO.DB", "CONTROLE", 103, campo), esperado) << campo;
    EXPECT_EQ(nota(103, "OBSERV2"), "Nº:000002 Carga:7    Desconto Promocional: R$4,50");
    // Items with the date of the import, their stock, the sums and one history row each.
    EXPECT_EQ(linhas("VENDITEM.DB", "CONTROLE", 103, {"SEQ_PRODUTO", "COD_PRODUTO", "QUANTIDADE", "DT_NOTA"}),
              QStringList({"1 000001 1 15/03/2024", "2 000001 1 15/03/2024"}));
    EXPECT_EQ(nota(103, "TOT_NOTA"), "35.5");
    EXPECT_EQ(nota(103, "NTQUANTID"), "2");
    EXPECT_EQ(linhas("HistoPro.DB", "CONTROLE", 103, {"COD_PRODUTO"}).size(), 2);
    EXPECT_EQ(valor("ACADPROD.DB", "CODIGO", "000001", "SALDO_ATU").toDouble(), 94.0);
    EXPECT_EQ(linhas("MVTOPROD.DB", "PRODUTO", "000001", {"DATA", "SAIDA", "AUXILIAR"}),
              QStringList({"15/03/2024 6 "}));
    EXPECT_EQ(vc->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "bbtn_incluir");

    dialogs.answer("Nenhum pedido da carga foi importado.", vcl::mrOk);
    importa("7", "14032024", true);
    EXPECT_EQ(todas("VENDDEVO.DB", {"CONTROLE"}).size(), 6);
    EXPECT_EQ(dialogs.pending(), 0);
}

// A customer of another state with a payment form needs 6.12.1: missing from the register, that order is
// refused and counted, the others are imported; a blank emission date leaves DT_EMISS empty.
TEST_F(CargaImportacaoTest, MissingFiscalCodeRefusesOnlyThatOrder) {
    cargaDePedidos(2);
    forma("000001", "A VISTA", 0, {0});
    std::unique_ptr<bde::Table> pedidos(aberta("ACADPEDD.DB"));
    ASSERT_TRUE(pedidos->Locate("CODIGO;CARGA", {"000001", 7}));
    pedidos->Edit();
    pedidos->FieldByName("CLIENTE").SetValue("000013");
    pedidos->FieldByName("FORM_PAGTO").SetValue("000001");
    pedidos->Post();
    ASSERT_NO_FATAL_FAILURE(abreTela());
    // The message names the code looked for and where it is registered.
    dialogs.answer("Código Fiscal não Cadastrado: 6.12.1 (pedido 000001).\rCadastre-o em Cadastros, "
                   "Referenciais, Códigos Fiscais.",
                   vcl::mrOk);
    dialogs.answer("Carga Importada", vcl::mrOk);
    dialogs.answer("Pedidos não importados: 1.", vcl::mrOk);
    importa("7", "");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(todas("VENDDEVO.DB", {"PEDD_IMP", "DT_EMISS", "CFOP"}), QStringList({"000002  5.12.0"}));
    EXPECT_EQ(todas("ACADPEDD.DB", {"CODIGO", "GERADO"}), QStringList({"000001 Não", "000002 Sim"}));
    EXPECT_EQ(todas("VENDITEM.DB", {"DT_NOTA"}), QStringList({"15/03/2024", "15/03/2024"}));
}

// A shop that registered its load codes without the dots ("5120") and a customer whose state was typed in
// lower case: the code is found by its digits and kept as registered, the customer is of the shop's state;
// each item is taxed at its product's rate, the rate it prints (18 % and 12 %, not 17 % for both), and the
// nota's ICMS is their sum.
TEST_F(CargaImportacaoTest, CodigoPelosDigitosEAliquotaDeCadaProduto) {
    for (const char* c : {"5120", "5121"})
        linha(f->wwTbl_cfop, {{"CODIGO", c},
                              {"DESCRICAO", "VENDA"},
                              {"CALC_ICMS", "Sim"},
                              {"CALC_IPI", "Não"},
                              {"CALC_FUNR", "Não"},
                              {"FORA_ESTB", "Não"}});
    std::unique_ptr<bde::Table> cfops(aberta("ACADCFOP.DB"));
    while (cfops->Locate("CODIGO", {"5.12.0"}))
        cfops->Delete();
    cliente("000014", "MERCADO DA SERRA", {{"UF", "rs"}});
    linha(f->tbl_prdtrib, {{"COD_PROD", "000001"}, {"UF", "RS"}, {"PERC_ICM", 18.0}, {"COD_STRIB", "000"}});
    linha(f->tbl_prdtrib, {{"COD_PROD", "000002"}, {"UF", "RS"}, {"PERC_ICM", 12.0}, {"COD_STRIB", "000"}});
    poe("ACADPEDD.DB", {{"CODIGO", "000001"},
                        {"CARGA", 7},
                        {"CLIENTE", "000014"},
                        {"VENDEDOR", "000001"},
                        {"TPAGTO", "DINHEIRO"}});
    const std::tuple<int, const char*, double, double> itens[] = {{1, "000001", 5, 20}, {2, "000002", 5, 8}};
    for (const auto& [seq, produto, qtde, preco] : itens)
        poe("PEDDITEM.DB", {{"PEDIDO", "000001"},
                            {"CARGA", 7},
                            {"SEQ", seq},
                            {"COD_PRODUTO", produto},
                            {"QUANTIDADE", qtde},
                            {"VL_UNITARIO", preco},
                            {"TBL_PRECO", "01"}});
    ASSERT_NO_FATAL_FAILURE(abreTela());
    dialogs.answer("Carga Importada", vcl::mrOk);
    importa("7");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(todas("VENDDEVO.DB", {"CFOP", "TOT_NOTA", "VL_ICM"}), QStringList({"5120 140 22,8"}));
    EXPECT_EQ(todas("VENDITEM.DB", {"COD_PRODUTO", "PERC_ICMS", "BASE_ICMS", "VL_ICMS"}),
              QStringList({"000001 18 100 18", "000002 12 40 4,8"}));
}

// A fiscal code whose "Calcula ICMS" is "Não" (the shop's 5.12.0 here) leaves every line and the nota
// without ICMS, although the product's tax row carries a rate; so after the nota is opened, given freight
// and recorded again.
TEST_F(CargaImportacaoTest, CodigoSemCalculoDeIcmsDeixaANotaSemIcms) {
    linha(f->tbl_prdtrib, {{"COD_PROD", "000001"}, {"UF", "RS"}, {"PERC_ICM", 18.0}, {"COD_STRIB", "000"}});
    cargaDePedidos(1);
    ASSERT_NO_FATAL_FAILURE(abreTela());
    dialogs.answer("Carga Importada", vcl::mrOk);
    importa("7");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    const QStringList semIcms = {"000001 0 0 0", "000001 0 0 0"};
    EXPECT_EQ(todas("VENDITEM.DB", {"COD_PRODUTO", "PERC_ICMS", "BASE_ICMS", "VL_ICMS"}), semIcms);
    EXPECT_EQ(todas("VENDDEVO.DB", {"CFOP", "TOT_NOTA", "BASE_ICMS", "VL_ICM"}),
              QStringList({"5.12.0 40 0 0"}));

    vcl::TwwDBGrid* g = vc->wwDBGrid1;
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->currentIndex()).center());
    ASSERT_EQ(vc->AbaSuperior->ActivePageIndex(), 1);
    QTest::mouseClick(vc->AbaInferior, Qt::LeftButton, {}, vc->AbaInferior->tabRect(1).center());
    clica(vc->DBEdit_frete);
    vc->DBEdit_frete->selectAll();
    typeKeys(vc->DBEdit_frete, "10{Tab}");
    clica(vc->bbtn_grava);
    EXPECT_EQ(todas("VENDITEM.DB", {"COD_PRODUTO", "PERC_ICMS", "BASE_ICMS", "VL_ICMS"}), semIcms);
    EXPECT_EQ(todas("VENDDEVO.DB", {"TOT_NOTA", "BASE_ICMS", "VL_ICM"}), QStringList({"50 0 0"}));
}

// The load field takes a number only, and only the process "Importação Pedido/O.S." imports: otherwise
// nothing is written.
TEST_F(CargaImportacaoTest, BadLoadOrOtherProcessWritesNothing) {
    cargaDePedidos(1);
    ASSERT_NO_FATAL_FAILURE(abreTela());
    dialogs.answer("Número de Carga Inválido.", vcl::mrOk);
    clica(vc->Carga);
    typeKeys(vc->Carga, "7 or 1=1{Enter}");
    EXPECT_EQ(focusName(), "Carga");
    QTest::mouseClick(vc->RG_Processo->Buttons(1), Qt::LeftButton);
    EXPECT_EQ(focusName(), "bbtn_incluir");
    dialogs.answer("Para importar a carga, o Processo deve ser \"Importação Pedido/O.S.\".", vcl::mrOk);
    clica(vc->Carga);
    vc->Carga->selectAll();
    typeKeys(vc->Carga, "7{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(todas("VENDDEVO.DB", {"CONTROLE"}).isEmpty());
    EXPECT_EQ(todas("ACADPEDD.DB", {"GERADO"}), QStringList({"Não"}));
}

// Stock: a shortage drops the item with its two messages, exactly enough stock is taken to 0, a product no
// longer registered is dropped naming its code; two lines of one product make one day row; a fiscal code
// that moves no stock leaves the balances.
TEST_F(CargaImportacaoTest, StockShortageGoneProductAndFiscalCodeWithoutStock) {
    parametro("ESTQ_NEGAT", "Não");
    poe("ACADPEDD.DB", {{"CODIGO", "000001"}, {"CARGA", 7}, {"CLIENTE", "000012"}, {"VENDEDOR", "000001"}});
    const struct {
        int seq;
        const char* produto;
        double qtde;
    } linhasDoPedido[] = {{1, "000002", 6}, {2, "000001", 60}, {3, "000099", 1}, {4, "000001", 40}};
    for (const auto& l : linhasDoPedido)
        poe("PEDDITEM.DB", {{"PEDIDO", "000001"},
                            {"CARGA", 7},
                            {"SEQ", l.seq},
                            {"COD_PRODUTO", l.produto},
                            {"QUANTIDADE", l.qtde},
                            {"VL_UNITARIO", 1.0},
                            {"TBL_PRECO", "01"}});
    ASSERT_NO_FATAL_FAILURE(abreTela());
    dialogs.answer("Não há Estoque suficiente em FEIJAO 1KG", vcl::mrOk);
    dialogs.answer("FEIJAO 1KG não será incluído na Nota.", vcl::mrOk);
    dialogs.answer("Produto 000099 não Cadastrado. Item não será incluído na Nota.", vcl::mrOk);
    dialogs.answer("Carga Importada", vcl::mrOk);
    importa("7");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(todas("VENDITEM.DB", {"SEQ_PRODUTO", "QUANTIDADE"}), QStringList({"2 60", "4 40"}));
    EXPECT_EQ(valor("ACADPROD.DB", "CODIGO", "000001", "SALDO_ATU").toDouble(), 0.0);
    EXPECT_EQ(valor("ACADPROD.DB", "CODIGO", "000002", "SALDO_ATU").toDouble(), 5.0);
    EXPECT_EQ(todas("MVTOPROD.DB", {"PRODUTO", "SAIDA"}), QStringList({"000001 100"}));
    // The order is invoiced all the same.
    EXPECT_EQ(todas("ACADPEDD.DB", {"GERADO"}), QStringList({"Sim"}));

    // A fiscal code outside the establishment: items written, no stock moved, no shortage asked.
    registro(f->wwTbl_cfop, {{"CODIGO", "5.12.0"}, {"FORA_ESTB", "Sim"}});
    cargaDePedidos(1, 9);
    poe("PEDDITEM.DB", {{"PEDIDO", "000001"},
                        {"CARGA", 9},
                        {"SEQ", 3},
                        {"COD_PRODUTO", "000002"},
                        {"QUANTIDADE", 50.0},
                        {"VL_UNITARIO", 1.0}});
    dialogs.answer("Carga Importada", vcl::mrOk);
    importa("9");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(todas("VENDITEM.DB", {"SEQ_PRODUTO"}).size(), 5);
    EXPECT_EQ(valor("ACADPROD.DB", "CODIGO", "000002", "SALDO_ATU").toDouble(), 5.0);
    EXPECT_EQ(todas("MVTOPROD.DB", {"PRODUTO", "SAIDA"}), QStringList({"000001 100"}));
}

// A payment form of terms 0 and 30 with the order's two installments: the receivables carry the order's
// documents, dates and values, the first (paid at once) is in the cash book under a new control number and
// settled at saving; a type without receivables leaves none; without the cash-book switch no movement.
TEST_F(CargaImportacaoTest, ReceivablesFromTheOrderAndTheCashFirstInstallment) {
    forma("000001", "ENTRADA + 30", 0, {0, 30});
    cargaDePedidos(3);
    std::unique_ptr<bde::Table> pedidos(aberta("ACADPEDD.DB"));
    for (auto [codigo, tipo] :
         {std::pair{"000001", "DINHEIRO"}, {"000002", "CHEQUE"}, {"000003", "DINHEIRO"}}) {
        ASSERT_TRUE(pedidos->Locate("CODIGO;CARGA", {codigo, 7}));
        pedidos->Edit();
        pedidos->FieldByName("FORM_PAGTO").SetValue("000001");
        pedidos->FieldByName("TPAGTO").SetValue(tipo);
        pedidos->Post();
    }
    poe("Parcelas.db", {{"Pedido", "000001"},
                        {"Carga", 7},
                        {"Documento", "P00001/1"},
                        {"Data", QDate(2024, 3, 15)},
                        {"Valor", 15.0}});
    poe("Parcelas.db", {{"Pedido", "000001"},
                        {"Carga", 7},
                        {"Documento", "P00001/2"},
                        {"Data", QDate(2024, 4, 20)},
                        {"Valor", 25.0}});
    poe("Parcelas.db", {{"Pedido", "000003"},
                        {"Carga", 6},
                        {"Documento", "OUTRA"},
                        {"Data", QDate(2024, 5, 1)},
                        {"Valor", 40.0}});
    mestre(1);
    ASSERT_NO_FATAL_FAILURE(abreTela());
    dialogs.answer("Carga Importada", vcl::mrOk);
    importa("7");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhas("CTARECEB.DB", "CONTROLE", 1,
                     {"DOCUMENTO", "VENCTO", "VALOR", "COD_PARC", "VL_SALDO", "VL_PAGTO", "NOM_CLIENTE"}),
              QStringList({"P00001/1 15/03/2024 15 0 0 15 MERCADO DO PORTO",
                           "P00001/2 20/04/2024 25 30 25  MERCADO DO PORTO"}));
    const int ctrl = nota(1, "CTRL_LCTCX").toInt();
    EXPECT_GT(ctrl, 0);
    EXPECT_EQ(nota(1, "CONTA"), "1.01.001");
    // The type "CHEQUE" keeps no receivable; the third order's installments are of another load.
    EXPECT_TRUE(linhas("CTARECEB.DB", "CONTROLE", 2, {"DOCUMENTO"}).isEmpty());
    EXPECT_EQ(linhas("CTARECEB.DB", "CONTROLE", 3, {"VALOR"}), QStringList({"20", "20"}));
    const QStringList caixa = todas("TBLCAIXA.DB", {"CTRL_LCTS", "DOCUMENTO", "VALOR", "DATA"});
    EXPECT_TRUE(caixa.contains(QString("%1 P00001/1 15 15/03/2024").arg(ctrl)))
        << caixa.join('|').toStdString();
    QSet<QString> controles;
    for (const QString& l : caixa)
        controles.insert(l.section(' ', 0, 0));
    EXPECT_EQ(controles.size(), caixa.size());

    parametro("CX_VENDAS", false);
    cargaDePedidos(1, 8);
    ASSERT_TRUE(pedidos->Locate("CODIGO;CARGA", {"000001", 8}));
    pedidos->Edit();
    pedidos->FieldByName("FORM_PAGTO").SetValue("000001");
    pedidos->Post();
    const int movimentos = todas("TBLCAIXA.DB", {"VALOR"}).size();
    dialogs.answer("Carga Importada", vcl::mrOk);
    importa("8");
    EXPECT_EQ(todas("TBLCAIXA.DB", {"VALOR"}).size(), movimentos);
    EXPECT_EQ(dialogs.pending(), 0);

    // Twelve monthly terms and the order's twelve installments of its load: each receivable in its place.
    QList<int> meses;
    for (int m = 1; m <= 12; ++m)
        meses << 30 * m;
    forma("000002", "12 VEZES", 0, meses);
    cargaDePedidos(1, 9);
    ASSERT_TRUE(pedidos->Locate("CODIGO;CARGA", {"000001", 9}));
    pedidos->Edit();
    pedidos->FieldByName("FORM_PAGTO").SetValue("000002");
    pedidos->Post();
    QStringList esperadas;
    for (int k = 1; k <= 12; ++k) {
        const QDate vence = QDate(2024, 4, 10).addMonths(k - 1);
        const double valor = k < 12 ? 3.0 : 7.0;
        poe("Parcelas.db", {{"Pedido", "000001"},
                            {"Carga", 9},
                            {"Documento", QString("P1/%1").arg(k)},
                            {"Data", vence},
                            {"Valor", valor}});
        esperadas << QString("P1/%1 %2 %3").arg(k).arg(vence.toString("dd/MM/yyyy")).arg(valor);
    }
    dialogs.answer("Carga Importada", vcl::mrOk);
    importa("9");
    EXPECT_EQ(dialogs.pending(), 0);
    const QString controle = todas("VENDDEVO.DB", {"CARGA", "CONTROLE"})
                                 .filter(QRegularExpression("^9 "))
                                 .value(0)
                                 .section(' ', 1);
    QStringList recebiveis = linhas("CTARECEB.DB", "CONTROLE", controle, {"DOCUMENTO", "VENCTO", "VALOR"});
    recebiveis.sort();
    esperadas.sort();
    EXPECT_EQ(recebiveis, esperadas);
}

// "Gerar &Parcelas" twice before saving: one cash movement for the nota and the day's balance counted once;
// installments that do not add up to the total are refused when their grid is left, at the two-decimal
// edge; "Trebuco" writes the due dates in words.
TEST_F(CargaImportacaoTest, GeneratingTwiceKeepsOneCashMovementAndTheGridChecksTheTotal) {
    ajuste("Versoes", "Trebuco");
    forma("000001", "ENTRADA + 30", 0, {0, 30});
    cargaDePedidos(1);
    std::unique_ptr<bde::Table> pedidos(aberta("ACADPEDD.DB"));
    ASSERT_TRUE(pedidos->Locate("CODIGO;CARGA", {"000001", 7}));
    pedidos->Edit();
    pedidos->FieldByName("FORM_PAGTO").SetValue("000001");
    pedidos->Post();
    ASSERT_NO_FATAL_FAILURE(abreTela());
    dialogs.answer("Carga Importada", vcl::mrOk);
    importa("7");
    const QStringList antes = todas("TBLCAIXA.DB", {"CTRL_LCTS", "VALOR"});
    const QStringList saldoAntes = todas("SLDCAIXA.DB", {"DT_CAIXA", "DEBITO", "CREDITO"});
    ASSERT_EQ(antes.size(), 1);
    vcl::TwwDBGrid* g = vc->wwDBGrid1;
    clica(g);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->currentIndex()).center());
    ASSERT_EQ(vc->AbaSuperior->ActivePageIndex(), 1);
    QTest::mouseClick(vc->AbaInferior, Qt::LeftButton, {}, vc->AbaInferior->tabRect(3).center());
    ASSERT_EQ(focusName(), "btn_geraparc");
    clica(vc->btn_geraparc);
    clica(vc->btn_geraparc);
    EXPECT_EQ(todas("TBLCAIXA.DB", {"CTRL_LCTS", "VALOR"}), antes);
    EXPECT_EQ(todas("SLDCAIXA.DB", {"DT_CAIXA", "DEBITO", "CREDITO"}), saldoAntes);
    EXPECT_EQ(linhas("CTARECEB.DB", "CONTROLE", 1, {"COMPH_CX"}),
              QStringList({"VENC.: 14 de Março de 2024", "VENC.: 13 de Abril de 2024"}));

    // 40,00 of total: 20 + 20.004 reads 40,00 and passes; 20 + 20.01 does not. The grid is left by
    // turning to the first tab.
    bde::Table& r = *vc->wwTbl_ctasreceber;
    for (auto [segunda, recusa] : {std::pair{20.004, false}, {20.01, true}}) {
        SCOPED_TRACE(segunda);
        QTest::mouseClick(vc->AbaInferior, Qt::LeftButton, {}, vc->AbaInferior->tabRect(3).center());
        r.Last();
        r.Edit();
        r.FieldByName("VALOR").SetValue(segunda);
        r.Post();
        clica(vc->wwDBGrid3->viewport());
        ASSERT_EQ(focusName(), "wwDBGrid3");
        if (recusa) dialogs.answer("Parcelas não conferem com total da nota...", vcl::mrOk);
        QTest::mouseClick(vc->AbaInferior, Qt::LeftButton, {}, vc->AbaInferior->tabRect(0).center());
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(vc->AbaInferior->currentIndex(), recusa ? 3 : 0);
    }
}

// ---------------------------------------------------------------- two workstations

namespace {

// A workstation that imports the load given: the screen opened from the main form, the load typed and the
// dialog confirmed; it says "ok" on its output when the import ends.
VALDORA_CHILD(importa_carga) {
    int falhas = 0;
    vcl::DialogScript caixas([&falhas](const QString& m) {
        ++falhas;
        fprintf(stderr, "%s\n", qPrintable(m));
    });
    for (int i = 0; i < 1000; ++i)
        caixas.answer(vcl::mrOk);
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    orders::RegistraPedidos();
    QPointer<orders::Tfvendascargas> tela = qobject_cast<orders::Tfvendascargas*>(
        core::CreateRegisteredForm(QStringLiteral("Tfvendascargas"), nullptr));
    if (!tela) return 5;
    tela->Show();
    if (!testsupport::showActive(tela)) return 6;
    QTimer confirma;
    confirma.setInterval(5);
    QObject::connect(&confirma, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<orders::TConfNota*>(QApplication::activeModalWidget()))
            d->BitBtn1->click();
    });
    confirma.start();
    tela->Carga->setText(args.value(0));
    tela->bbtn_incluirClick();
    printf("ok\n");
    fflush(stdout);
    delete tela.data();
    for (const QString& m : caixas.texts())
        if (m != QLatin1String("Carga Importada") && !m.startsWith(QLatin1String("Nenhum pedido"))) {
            fprintf(stderr, "%s\n", qPrintable(m));
            return 4;
        }
    return falhas == 0 ? 0 : 4;
}

} // namespace

class CargaEstacoesTest : public CargaImportacaoTest {
protected:
    // Every order of the load is either invoiced with exactly one nota, whole (header, two items, one history
    // row each, its stock), or pending with no nota at all.
    void confereCadaPedidoInteiro(int n) {
        const QStringList notas = todas("VENDDEVO.DB", {"PEDD_IMP", "CONTROLE", "NRO_NOTA"});
        QSet<QString> pedidos, numeros, controles;
        for (const QString& l : notas) {
            const QString pedido = l.section(' ', 0, 0);
            EXPECT_FALSE(pedidos.contains(pedido)) << "order converted twice: " << pedido.toStdString();
            pedidos.insert(pedido);
            controles.insert(l.section(' ', 1, 1));
            numeros.insert(l.section(' ', 2, 2));
            const QString controle = l.section(' ', 1, 1);
            EXPECT_EQ(linhas("VENDITEM.DB", "CONTROLE", controle, {"SEQ_PRODUTO"}).size(), 2)
                << l.toStdString();
            EXPECT_EQ(linhas("HistoPro.DB", "CONTROLE", controle, {"COD_PRODUTO"}).size(), 2)
                << l.toStdString();
        }
        EXPECT_EQ(numeros.size(), notas.size());
        EXPECT_EQ(controles.size(), notas.size());
        for (const QString& l : todas("ACADPEDD.DB", {"CODIGO", "GERADO"}))
            EXPECT_EQ(l.section(' ', 1, 1) == "Sim", pedidos.contains(l.section(' ', 0, 0)))
                << l.toStdString();
        EXPECT_DOUBLE_EQ(valor("ACADPROD.DB", "CODIGO", "000001", "SALDO_ATU").toDouble(),
                         100000.0 - 2 * notas.size());
        EXPECT_LE(notas.size(), n);
    }
    void SetUp() override {
        CargaImportacaoTest::SetUp();
        registro(f->wwtbl_produto, {{"CODIGO", "000001"}, {"SALDO_ATU", 100000.0}});
    }
};

// Two workstations import one load at once: every order is converted exactly once.
TEST_F(CargaEstacoesTest, TwoWorkstationsConvertEachOrderOnce) {
    cargaDePedidos(40);
    std::unique_ptr<QProcess> a(testsupport::startChild(QStringLiteral("importa_carga"), {"7"}));
    std::unique_ptr<QProcess> b(testsupport::startChild(QStringLiteral("importa_carga"), {"7"}));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(540000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    confereCadaPedidoInteiro(40);
    EXPECT_EQ(todas("VENDDEVO.DB", {"CONTROLE"}).size(), 40);
}

// A workstation killed while it imports leaves each order converted whole or untouched; a second run
// converts the rest.
TEST_F(CargaEstacoesTest, KilledMidLoadLeavesWholeOrdersAndASecondRunEndsIt) {
    cargaDePedidos(120);
    std::unique_ptr<QProcess> p(testsupport::startChild(QStringLiteral("importa_carga"), {"7"}));
    // Killed once some notas are stored, whatever it is doing then.
    for (int i = 0; i < 6000 && p->state() != QProcess::NotRunning; ++i) {
        if (todas("VENDDEVO.DB", {"CONTROLE"}).size() >= 5) break;
        p->waitForFinished(50);
    }
    p->kill();
    p->waitForFinished(60000);
    const int antes = todas("VENDDEVO.DB", {"CONTROLE"}).size();
    EXPECT_LT(antes, 120) << "the import ended before it was killed";
    confereCadaPedidoInteiro(120);
    std::unique_ptr<QProcess> q(testsupport::startChild(QStringLiteral("importa_carga"), {"7"}));
    ASSERT_TRUE(q->waitForFinished(540000));
    EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
    confereCadaPedidoInteiro(120);
    EXPECT_EQ(todas("VENDDEVO.DB", {"CONTROLE"}).size(), 120);
}

} // namespace cargaimportacaotest
