// The product register driven as a user drives it: both coding modes, the tax row, the three prices and
// the price tables rewritten on record, the balance change and its log row, the supervised delete, and
// the code handed back to the counter sale.
#include "ProdutoFixture.h"
#include "core/TelaVerificaSenha.h"
#include "masterdata/Auto0033.h"
#include "masterdata/PrecosTabela.h"
#include "platform/bde/Query.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/MaskEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

using masterdata::Tcad_produto;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

class ProdutoTest : public testsupport::ProdutoFixture {
protected:
    Tcad_produto* abreProdutos() {
        modulo(QStringLiteral("CPSLDATU"), 1);
        sequencia(QStringLiteral("PRD"), 1);
        return abre<Tcad_produto>(QStringLiteral("AUTO0033"), QStringLiteral("Item_ProdClick"));
    }
    bde::Table* produtos() const { return f->wwtbl_produto; }
    QVariant campo(const QString& codigo, const char* nome) const {
        return produtos()->Lookup("CODIGO", {codigo}, QLatin1String(nome));
    }
    static void abaInferior(Tcad_produto* t, int i) {
        QTest::mouseClick(t->AbaInferior, Qt::LeftButton, {}, t->AbaInferior->tabRect(i).center());
    }
    // Incluir, the code typed (or nothing), then the name.
    void inclui(Tcad_produto* t, const QString& codigo, const QString& nome) {
        clica(t->Bbtn_incluir);
        typeKeys(t->Edit_codigo, codigo + QStringLiteral("{Tab}"));
        ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
        ASSERT_EQ(focusName(), "DBEdit_NOME");
        typeKeys(t->Controle("NOME"), nome);
    }
    double item(const QString& tabela, const QString& prod) {
        bde::Table itens;
        core::openSharedTable(itens, QStringLiteral("PRECOTBL"));
        if (!itens.Locate("CODIGO;COD_PRODUTO", {tabela, prod})) return -1;
        return itens.FieldByName("VALOR_UNI").AsFloat();
    }
    int itens(const QString& tabela) {
        bde::Table i;
        core::openSharedTable(i, QStringLiteral("PRECOTBL"));
        int n = 0;
        for (i.First(); !i.Eof(); i.Next())
            n += i.FieldByName("CODIGO").AsString() == tabela;
        return n;
    }
};

// Sequential coding: 42 becomes 000042, an empty code takes the next "PRD" number; each inclusion is
// logged under the logged-in user and stored with ALTERADO "Sim".
TEST_F(ProdutoTest, SequentialCodesArePaddedOrNumberedAndInclusionsLogged) {
    codificacao("Sequenc");
    Tcad_produto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Caption(), "Cadastro de Produtos");
    EXPECT_FALSE(t->Edit_codigo->isEnabled());
    inclui(t, "42", "PARAFUSO");
    EXPECT_FALSE(t->Bbtn_sair->isEnabled());
    clica(t->Bbtn_grava);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(campo("000042", "NOME").toString(), "PARAFUSO");
    EXPECT_EQ(campo("000042", "ALTERADO").toString(), "Sim");
    inclui(t, "", "PORCA");
    clica(t->Bbtn_grava);
    EXPECT_EQ(campo("000001", "NOME").toString(), "PORCA");
    EXPECT_EQ(logs(), QStringList({"ANA: Inclusão Produto - 000042 PARAFUSO",
                                   "ANA: Inclusão Produto - 000001 PORCA"}));
}

// Alphanumeric coding: an empty code is refused, a long code is kept exactly as typed.
TEST_F(ProdutoTest, AlphanumericCodesAreTypedAsTheyAre) {
    codificacao("AlfaNum");
    Tcad_produto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    dialogs.answer("Codificação Alfanumérica. Obrigatório informar Código", vcl::mrOk);
    typeKeys(t->Edit_codigo, "{Tab}");
    EXPECT_EQ(focusName(), "Bbtn_incluir");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    inclui(t, "7891234567890", "ARAME");
    clica(t->Bbtn_grava);
    EXPECT_EQ(campo("7891234567890", "NOME").toString(), "ARAME");
    EXPECT_EQ(dialogs.pending(), 0);
}

// Prices in three levels and the tax row typed on the prices page; on record every price table with a
// percentage gets the product's item from price 1 with the amount rounded to ten-thousandths, the table
// without a percentage is left alone.
TEST_F(ProdutoTest, RecordingWritesTheTaxRowAndRewritesThePriceTables) {
    codificacao("Sequenc");
    privilegiado("ana");
    tabela("01", "acréscimo", 10);
    tabela("02", "desconto", 10);
    tabela("03", "acréscimo", QVariant());
    tabela("04", "acréscimo", 3.333);
    tabela("05", "desconto", 3.333);
    Tcad_produto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    inclui(t, "", "CANO");
    abaInferior(t, 2);
    EXPECT_EQ(t->Paginas->currentIndex(), 2);
    EXPECT_EQ(focusName(), "DBEdit_PRECO_COMPRA");
    substitui(t->Campo("PRECO_VEND"), "10.00");
    substitui(t->Campo("PRECO_VEND2"), "20,5");
    substitui(t->Campo("PRECO_VEND3"), "30");
    substitui(t->Campo("UF"), "rs");
    substitui(t->Campo("PERC_ICM"), "17");
    substitui(t->Campo("COD_STRIB"), "000");
    clica(t->Bbtn_grava);
    EXPECT_DOUBLE_EQ(campo("000001", "PRECO_VEND").toDouble(), 10);
    EXPECT_DOUBLE_EQ(campo("000001", "PRECO_VEND2").toDouble(), 20.5);
    EXPECT_DOUBLE_EQ(campo("000001", "PRECO_VEND3").toDouble(), 30);
    bde::Table trib;
    core::openSharedTable(trib, QStringLiteral("APRDTRIB"));
    ASSERT_TRUE(trib.Locate("COD_PROD", {"000001"}));
    EXPECT_EQ(trib.FieldByName("UF").AsString(), "RS");
    EXPECT_DOUBLE_EQ(trib.FieldByName("PERC_ICM").AsFloat(), 17);
    EXPECT_DOUBLE_EQ(item("01", "000001"), 11);
    EXPECT_DOUBLE_EQ(item("02", "000001"), 9);
    EXPECT_EQ(itens("03"), 0);
    EXPECT_NEAR(item("04", "000001"), 10.3333, 1e-12);

    // 2.50 at 3.333 %: the amount 0.083325 becomes 0.0833 before it is applied.
    produtos()->Locate("CODIGO", {"000001"});
    t->wwDBGrid1->setFocus();
    t->wwDBGrid1DblClick();
    abaInferior(t, 2);
    substitui(t->Campo("PRECO_VEND"), "2,50");
    clica(t->Bbtn_grava);
    EXPECT_NEAR(item("04", "000001"), 2.5833, 1e-12);
    EXPECT_NEAR(item("05", "000001"), 2.4167, 1e-12);
    EXPECT_EQ(itens("01"), 1) << "the item is updated, not appended again";
    EXPECT_EQ(logs().last(), "ANA: Alteração Produto - 000001 CANO");
}

// After a product left on "&3 Preços", "&Incluir" opens the new one on "&1 Principal" with the focus in
// its name, which the user sees; Enter in a "Referência Técnica" left as it was moves on to the stock
// sub-page, and the group's and supplier's names show beside their codes.
TEST_F(ProdutoTest, NewProductOpensOnItsMainDataAndShowsGroupAndSupplierNames) {
    codificacao("Sequenc");
    linha(f->wwTbl_grpprods, {{"CODIGO", "000001"}, {"DESCRICAO", "FERRAGENS"}});
    linha(f->wwTbl_forn, {{"CODIGO", "000001"}, {"NOME", "METALURGICA SUL"}});
    linha(f->wwTbl_forn, {{"CODIGO", "000002"}, {"NOME", "DISTRIBUIDORA NORTE"}});
    Tcad_produto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    auto* nomeGrupo = t->findChild<QLabel*>("Label_nomegrupo");
    auto* nomeForn = t->findChild<QLabel*>("Label_nomeforn");
    ASSERT_TRUE(nomeGrupo && nomeForn);

    inclui(t, "", "PREGO");
    typeKeys(t->Controle("NOME"), "{Enter}1{Enter}");
    EXPECT_EQ(nomeGrupo->text(), "FERRAGENS");
    EXPECT_TRUE(nomeGrupo->isVisible());
    typeKeys(t->Controle("FORNECEDOR"), "2{Enter}");
    EXPECT_EQ(nomeForn->text(), "DISTRIBUIDORA NORTE");
    t->Controle("REF_TECNICA")->setFocus();
    typeKeys(t->Controle("REF_TECNICA"), "{Enter}");
    EXPECT_EQ(t->Paginas->currentIndex(), 1);
    EXPECT_EQ(focusName(), "DBEdit_ULTM_COMPRA");
    abaInferior(t, 2);
    clica(t->Bbtn_grava);
    EXPECT_EQ(campo("000001", "FORNECEDOR").toString(), "000002");

    inclui(t, "", "ARRUELA");
    EXPECT_EQ(t->Paginas->currentIndex(), 0);
    EXPECT_EQ(t->AbaInferior->currentIndex(), 0);
    EXPECT_TRUE(t->Controle("NOME")->isVisible());
    EXPECT_TRUE(nomeGrupo->text().isEmpty());
    typeKeys(t->Controle("NOME"), "{Enter}1{Enter}1{Enter}");
    EXPECT_EQ(nomeForn->text(), "METALURGICA SUL");
    clica(t->Bbtn_grava);
    EXPECT_EQ(campo("000002", "GRUPO").toString(), "000001");

    // Moving to another product shows its names.
    ASSERT_TRUE(produtos()->Locate("CODIGO", {"000001"}));
    EXPECT_EQ(nomeForn->text(), "DISTRIBUIDORA NORTE");
    EXPECT_EQ(dialogs.pending(), 0);
}

// The amount of a table's price: rounded to ten-thousandths, ties to even, never to cents.
TEST(ValorDaTabela, RoundsTheAmountToTenThousandths) {
    struct Caso {
        double preco;
        const char* tipo;
        double perc;
        double esperado;
    } casos[] = {{10, "acréscimo", 10, 11},
                 {10, "desconto", 10, 9},
                 {2.5, "acréscimo", 3.333, 2.5833},
                 {2.5, "desconto", 3.333, 2.4167},
                 {1, "acréscimo", 0.125, 1.0012},
                 {1, "acréscimo", 0.135, 1.0014},
                 {0, "desconto", 50, 0}};
    for (const Caso& c : casos)
        EXPECT_NEAR(masterdata::ValorDaTabela(c.preco, QString::fromUtf8(c.tipo), c.perc), c.esperado, 1e-12)
            << c.preco << " " << c.tipo << " " << c.perc;
}

// A privileged user changes a balance through "Alterar": the log row is written only when the product is
// recorded; "&Cancela" drops the balance and its log row. A user who is not privileged sees no buttons.
TEST_F(ProdutoTest, BalanceChangeIsLoggedOnlyWhenRecorded) {
    codificacao("Sequenc");
    produto("000001", "TELHA", 5, {{"SALDO_ATU", 2.0}});
    privilegiado("ANA");
    Tcad_produto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    produtos()->Locate("CODIGO", {"000001"});
    t->wwDBGrid1DblClick();
    abaInferior(t, 1);
    ASSERT_TRUE(t->Bbtn_alterar_loja->isVisible());
    dialogs.input("7,5", "Informe o Estoque:");
    clica(t->Bbtn_alterar_loja);
    EXPECT_EQ(dialogs.shown().last().value, "2,000");
    dialogs.answer("É necessário Gravar ou Cancelar a operação.", vcl::mrOk);
    clicaAba(t, 0);
    clica(t->Bbtn_cancela);
    EXPECT_DOUBLE_EQ(campo("000001", "SALDO_ATU").toDouble(), 2);
    EXPECT_TRUE(logs().isEmpty());

    t->wwDBGrid1DblClick();
    abaInferior(t, 1);
    dialogs.input("abc");
    dialogs.answer(vcl::mrOk);
    clica(t->Bbtn_alterar_deposito);
    dialogs.input("7,5");
    clica(t->Bbtn_alterar_deposito);
    clica(t->Bbtn_grava);
    EXPECT_DOUBLE_EQ(campo("000001", "SALDO_ATU3").toDouble(), 7.5);
    EXPECT_EQ(logs(), QStringList({"ANA: Alteração Produto - 000001 TELHA",
                                   "ANA: Alteração Estoque Depósito. Produto: 000001"}));
    EXPECT_EQ(dialogs.pending(), 0);
}

// On a new shop's first product, still being typed (the register empty): "Alterar" takes the balance as it
// does on a recorded product, and "&Grava" records both with the log row (it used to do nothing until the
// product was recorded); a unit typed "pc" is recorded "PC", as units are.
TEST_F(ProdutoTest, BalanceOfAProductBeingTyped) {
    codificacao("Sequenc");
    privilegiado("ANA");
    Tcad_produto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    inclui(t, "1", "TELHA");
    // The unit is kept in upper case, as typed in lower case.
    substitui(t->Controle("UNIDADE"), "pc");
    abaInferior(t, 1);
    ASSERT_TRUE(t->Bbtn_alterar_loja->isVisible());
    dialogs.input("100", "Informe o Estoque:");
    clica(t->Bbtn_alterar_loja);
    EXPECT_EQ(dialogs.pending(), 0);
    clica(t->Bbtn_grava);
    EXPECT_DOUBLE_EQ(campo("000001", "SALDO_ATU").toDouble(), 100);
    EXPECT_EQ(campo("000001", "UNIDADE").toString(), "PC");
    EXPECT_EQ(logs(), QStringList({"ANA: Inclusão Produto - 000001 TELHA",
                                   "ANA: Alteração Estoque Loja. Produto: 000001"}));
}

TEST_F(ProdutoTest, OrdinaryUsersCannotTouchPricesOrBalances) {
    codificacao("Sequenc");
    produto("000001", "TELHA", 5);
    Tcad_produto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    t->wwDBGrid1DblClick();
    abaInferior(t, 1);
    EXPECT_FALSE(t->Bbtn_alterar_loja->isVisible());
    QTest::keyClick(t->Campo("EST_MINIMO"), Qt::Key_F1);
    EXPECT_TRUE(static_cast<vcl::TDBEdit*>(t->Campo("SALDO_ATU"))->ReadOnly());
    abaInferior(t, 2);
    // Typing is refused once, with what makes the user privileged.
    dialogs.answer(vcl::mrOk);
    substitui(t->Campo("PRECO_VEND"), "99");
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(
        "Os preços de venda só são alterados por usuários privilegiados."));
    EXPECT_TRUE(dialogs.texts().first().contains("\"Usuário Privilegiado\" em Utilitários, Parâmetros"));
    clica(t->Bbtn_grava);
    EXPECT_DOUBLE_EQ(campo("000001", "PRECO_VEND").toDouble(), 5);
}

// The delete asks, then a supervisor's password; refused, nothing goes. Confirmed, the product and all
// its tax rows go with one log row naming the supervisor.
TEST_F(ProdutoTest, DeleteNeedsTheSupervisorAndRemovesTheTaxRows) {
    codificacao("Sequenc");
    administrador("SUPERVISOR", "ABC");
    produto("000001", "TELHA", 5);
    produto("000002", "TIJOLO", 1);
    for (const char* uf : {"RS", "SC", "PR"})
        linha(f->tbl_prdtrib, {{"COD_PROD", "000001"}, {"UF", uf}});
    linha(f->tbl_prdtrib, {{"COD_PROD", "000002"}, {"UF", "RS"}});
    Tcad_produto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    produtos()->Locate("CODIGO", {"000001"});
    t->wwDBGrid1DblClick();
    dialogs.answer("Confirma exclusão do Produto ?", vcl::mrYes);
    quandoAbrir<core::TFVerificaSenha>([](core::TFVerificaSenha& d) {
        EXPECT_EQ(d.GroupBox1->title(), "Senha para exclusão do Produto:");
        d.BtnCancelar->click();
    });
    clica(t->Bbtn_exclui);
    EXPECT_FALSE(campo("000001", "NOME").isNull());
    EXPECT_TRUE(logs().isEmpty());

    dialogs.answer("Confirma exclusão do Produto ?", vcl::mrYes);
    quandoAbrir<core::TFVerificaSenha>([](core::TFVerificaSenha& d) {
        substitui(d.Responsavel, "SUPERVISOR");
        substitui(d.Senha, "ABC");
        d.BtnContinuar->click();
    });
    clica(t->Bbtn_exclui);
    EXPECT_TRUE(campo("000001", "NOME").isNull());
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    bde::Table trib;
    core::openSharedTable(trib, QStringLiteral("APRDTRIB"));
    EXPECT_EQ(trib.RecordCount(), 1);
    EXPECT_EQ(logs(), QStringList({"SUPERVISOR: Exclusão Produto - 000001 TELHA"}));
}

// Opened by F4 from a counter sale, closing hands the current code back; from the menu nobody else is
// touched.
TEST_F(ProdutoTest, ClosingReturnsTheCodeToTheCounterSale) {
    codificacao("Sequenc");
    produto("000001", "TELHA", 5);
    produto("000002", "TIJOLO", 1);
    auto* venda = new vcl::TForm(f.get());
    venda->setObjectName("TVenda_balcao");
    auto* edit = new QLineEdit(venda);
    edit->setObjectName("Edit_Produto");
    f->CadastroDoCupom = true;
    modulo(QStringLiteral("CPSLDATU"), 1);
    auto* t = vcl::CreateForm<Tcad_produto>(venda);
    t->Show();
    produtos()->Locate("CODIGO", {"000002"});
    t->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(edit->text(), "000002");
    EXPECT_EQ(f->ProdutoEscolhido, "000002");
    EXPECT_FALSE(f->CadastroDoCupom);
    delete venda;
}

// A data folder without the module row "CPSLDATU" says so and keeps the store balance closed.
TEST_F(ProdutoTest, MissingStoreBalanceModuleIsReported) {
    codificacao("Sequenc");
    dialogs.answer(vcl::mrOk);
    Tcad_produto* t = abre<Tcad_produto>(QStringLiteral("AUTO0033"), QStringLiteral("Item_ProdClick"));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(dialogs.texts().value(0).contains("CPSLDATU"));
    EXPECT_FALSE(t->Campo("SALDO_ATU")->isEnabled());
}

} // namespace

namespace {

// The search page lists the products whose name holds the text, in name order; the text is a value, so a
// quote in it is only a character; an empty field brings every product back.
TEST_F(ProdutoTest, SearchPageFindsNamesHoldingTheText) {
    codificacao("Sequenc");
    produto("000001", "TELHA PLAN", 5);
    produto("000002", "TIJOLO", 1);
    produto("000003", "CUMEEIRA P/ TELHA", 2);
    produto("000004", "PREGO D'AGUA", 2);
    Tcad_produto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    clicaAba(t, 4);
    auto nomes = [t] {
        QStringList l;
        for (t->Query1->First(); !t->Query1->Eof(); t->Query1->Next())
            l << t->Query1->FieldByName("NOME").AsString();
        return l;
    };
    EXPECT_EQ(nomes().size(), 4);
    t->Localizar1->setFocus();
    typeKeys(t->Localizar1, "telha{Enter}");
    EXPECT_EQ(t->Localizar1->text(), "TELHA");
    EXPECT_EQ(nomes(), QStringList({"CUMEEIRA P/ TELHA", "TELHA PLAN"}));
    substitui(t->Localizar1, "D'A{Enter}");
    EXPECT_EQ(nomes(), QStringList({"PREGO D'AGUA"}));
    typeKeys(t->Localizar1, "{End}{Bs}{Bs}{Bs}");
    EXPECT_EQ(nomes().size(), 4);
}

// The movements grid shows the main book's rows only and takes no typing.
TEST_F(ProdutoTest, MovementsAreShownReadOnlyWithoutTheSecondBook) {
    codificacao("Sequenc");
    produto("000001", "TELHA", 5);
    linha(f->wwtbl_mvtoprod,
          {{"PRODUTO", "000001"}, {"DATA", QDate(2026, 12, 1)}, {"ENTRADA", 5.0}, {"AUXILIAR", "S"}});
    linha(f->wwtbl_mvtoprod,
          {{"PRODUTO", "000001"}, {"DATA", QDate(2026, 12, 2)}, {"SAIDA", 1.0}, {"AUXILIAR", "N"}});
    Tcad_produto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    clicaAba(t, 2);
    EXPECT_EQ(t->wwtbl_mvtoprod->RecordCount(), 1);
    EXPECT_TRUE(t->grid_mvto->ReadOnly());
}

// The sale history names each sale's customer from the customer register.
TEST_F(ProdutoTest, SaleHistoryNamesTheCustomer) {
    codificacao("Sequenc");
    produto("000001", "TELHA", 5);
    linha(f->wwtbl_clientes, {{"CODIGO", "000007"}, {"NOME", "JOAO DA SILVA"}});
    linha(f->tbl_venditem, {{"CONTROLE", 3},
                            {"COD_PRODUTO", "000001"},
                            {"DT_NOTA", QDate(2026, 12, 1)},
                            {"QUANTIDADE", 2.0},
                            {"COD_CLIENTE", "000007"}});
    linha(f->tbl_venditem, {{"CONTROLE", 4},
                            {"COD_PRODUTO", "000001"},
                            {"DT_NOTA", QDate(2026, 12, 2)},
                            {"QUANTIDADE", 1.0},
                            {"COD_CLIENTE", "999999"}});
    Tcad_produto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    clicaAba(t, 3);
    vcl::DBGridModel* grade = t->grid_vendas->GridModel();
    ASSERT_EQ(grade->columnCount(), 6);
    QStringList nomes;
    for (t->Vendas->First(); !t->Vendas->Eof(); t->Vendas->Next())
        nomes << t->Vendas->FieldByName("NOME_CLIENTE").AsString();
    EXPECT_EQ(nomes, (QStringList{"JOAO DA SILVA", ""}));
    t->Vendas->First();
    const int linha = t->grid_vendas->currentIndex().row();
    EXPECT_EQ(grade->data(grade->index(linha, 5), Qt::DisplayRole).toString(), "JOAO DA SILVA");
}

} // namespace

namespace {

// With the cost letters on, leaving "Preço Custo" writes the cost in letters into LOCALIZACAO, the comma
// kept; with them off the field is left alone.
TEST_F(ProdutoTest, CostInLettersGoesIntoTheNcmField) {
    codificacao("Sequenc");
    produto("000001", "TELHA", 5, {{"LOCALIZACAO", "6905.10.00"}});
    produto("000002", "TIJOLO", 5, {{"LOCALIZACAO", "6904.10.00"}});
    ajuste("ConsSaldos", true);
    ajuste("LetrasCusto", "PERNAMBUCO");
    Tcad_produto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    produtos()->Locate("CODIGO", {"000001"});
    t->wwDBGrid1DblClick();
    abaInferior(t, 2);
    substitui(t->Campo("PRECO_CUST"), "12,50{Tab}");
    clica(t->Bbtn_grava);
    EXPECT_EQ(campo("000001", "LOCALIZACAO").toString(), "PE,AO");
    EXPECT_DOUBLE_EQ(campo("000001", "PRECO_CUST").toDouble(), 12.5);

    ajuste("ConsSaldos", false);
    produtos()->Locate("CODIGO", {"000002"});
    t->wwDBGrid1DblClick();
    abaInferior(t, 2);
    substitui(t->Campo("PRECO_CUST"), "3{Tab}");
    clica(t->Bbtn_grava);
    EXPECT_EQ(campo("000002", "LOCALIZACAO").toString(), "6904.10.00");
}

} // namespace
