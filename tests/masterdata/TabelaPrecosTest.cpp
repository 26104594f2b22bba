// The price tables and the readjustment driven as a user drives them: codes, the import with its
// questions, items typed into the grid, deleting, and a readjustment over a range.
#include "ProdutoFixture.h"
#include "core/controls/Feedback.h"
#include "masterdata/Auto0083.h"
#include "masterdata/ReajPrec.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/MaskEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using masterdata::TCad_tabelaprecos;
using masterdata::TReaj_precos;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

class TabelaPrecosTest : public testsupport::ProdutoFixture {
protected:
    TCad_tabelaprecos* abreTabelas() {
        sequencia(QStringLiteral("TBP"), 1);
        return abre<TCad_tabelaprecos>(QStringLiteral("AUTO0083"), QStringLiteral("Item_tabelasPrecosClick"));
    }
    QVariant item(const QString& tabela, const QString& prod, const char* campo = "VALOR_UNI") {
        bde::Table itens;
        core::openSharedTable(itens, QStringLiteral("PRECOTBL"));
        if (!itens.Locate("CODIGO;COD_PRODUTO", {tabela, prod})) return QStringLiteral("none");
        return itens.FieldByName(QLatin1String(campo)).Value();
    }
    int contaItens(const QString& tabela = {}) {
        bde::Table i;
        core::openSharedTable(i, QStringLiteral("PRECOTBL"));
        int n = 0;
        for (i.First(); !i.Eof(); i.Next())
            n += tabela.isEmpty() || i.FieldByName("CODIGO").AsString() == tabela;
        return n;
    }
    // "&Incluir", the code, the name; the table stays on the maintenance page.
    void novaTabela(TCad_tabelaprecos* t, const QString& codigo, const QString& nome, bool desconto) {
        clica(t->Bbtn_incluir);
        typeKeys(t->Edit_codigo, codigo + QStringLiteral("{Tab}"));
        ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
        substitui(t->Controle("NOME"), nome);
        auto* tipo = static_cast<vcl::TDBRadioGroup*>(t->Controle("TIPO"));
        clica(tipo->Buttons(desconto ? 1 : 0));
    }
};

// "5" finds or makes "05"; an empty code numbers from "TBP".
TEST_F(TabelaPrecosTest, CodesArePaddedToTwoOrNumbered) {
    TCad_tabelaprecos* t = abreTabelas();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Caption(), "Cadastro de Tabelas de Preços");
    novaTabela(t, "5", "VAREJO", false);
    EXPECT_EQ(t->Edit(QStringLiteral("PERC"))->Text(), "0,00");
    clica(t->Bbtn_grava);
    novaTabela(t, "", "ATACADO", true);
    clica(t->Bbtn_grava);
    EXPECT_EQ(f->wwtbl_tblpreco->Lookup("CODIGO", {"05"}, "NOME").toString(), "VAREJO");
    EXPECT_EQ(f->wwtbl_tblpreco->Lookup("CODIGO", {"01"}, "TIPO").toString(), "desconto");
    EXPECT_FALSE(t->Edit_codigo->isEnabled());
}

// The import: price 2 with 10 % "Desconto" or "Acréscimo", without the percentage question when the
// percentage is 0, code and name only when prices are not copied, nothing twice, and products without a
// positive balance skipped when asked.
TEST_F(TabelaPrecosTest, ImportFillsTheTableFromTheProducts) {
    produto("000001", "TELHA", 40,
            {{"PRECO_VEND2", 50.0}, {"PERC_COMIS", 3.0}, {"SALDO_ATU", 1.0}, {"GRUPO", "000001"}});
    produto("000002", "TIJOLO", 8, {{"PRECO_VEND2", 10.0}, {"SALDO_ATU", -2.0}});
    TCad_tabelaprecos* t = abreTabelas();
    ASSERT_NE(t, nullptr);
    novaTabela(t, "1", "DESC", true);
    substitui(t->Controle("PERC"), "10");
    clica(t->Sel->button(1));
    dialogs.answer("Confirma Inclusão de Todos os Produtos nesta Tabela ?", vcl::mrYes)
        .answer("Incluir com o Preco e Comissao informado no Cadastro ?", vcl::mrYes)
        .answer("Aplicar Percentual Informado nos Preços ?", vcl::mrYes);
    clica(t->Bbtn_importa);
    EXPECT_DOUBLE_EQ(item("01", "000001").toDouble(), 45);
    EXPECT_DOUBLE_EQ(item("01", "000001", "PERC_COMIS").toDouble(), 3);
    EXPECT_EQ(item("01", "000001", "GRUPO_PROD").toString(), "000001");
    EXPECT_DOUBLE_EQ(item("01", "000002").toDouble(), 9);
    dialogs.answer(vcl::mrYes).answer(vcl::mrYes).answer(vcl::mrYes);
    clica(t->Bbtn_importa);
    EXPECT_EQ(contaItens("01"), 2) << "an import adds nothing twice";
    clica(t->Bbtn_grava);

    novaTabela(t, "2", "ACRE", false);
    substitui(t->Controle("PERC"), "10");
    clica(t->Sel->button(1));
    t->CheckBox1->setChecked(true);
    dialogs.answer(vcl::mrYes).answer(vcl::mrYes).answer(vcl::mrYes);
    clica(t->Bbtn_importa);
    EXPECT_DOUBLE_EQ(item("02", "000001").toDouble(), 55);
    EXPECT_EQ(item("02", "000002").toString(), "none") << "balance -2 is not imported";
    clica(t->Bbtn_grava);

    novaTabela(t, "3", "ZERO", false);
    clica(t->Sel->button(1));
    dialogs.answer(vcl::mrYes).answer(vcl::mrYes); // no question about the percentage
    clica(t->Bbtn_importa);
    EXPECT_DOUBLE_EQ(item("03", "000001").toDouble(), 50);
    clica(t->Bbtn_grava);

    novaTabela(t, "4", "SEM PRECO", false);
    dialogs.answer(vcl::mrYes).answer(vcl::mrNo);
    clica(t->Bbtn_importa);
    EXPECT_EQ(item("04", "000001", "NOME_PROD").toString(), "TELHA");
    EXPECT_TRUE(item("04", "000001").isNull());
    EXPECT_EQ(dialogs.pending(), 0);
}

// An item typed into the grid takes the product's name and the table's price (a "desconto" table takes
// the percentage off); an unregistered product is refused and the stored item stays as it was. Deleting
// the table removes its items; "Excluir " only the current one.
TEST_F(TabelaPrecosTest, TypedItemsFollowTheTableAndUnknownProductsAreRefused) {
    produto("000001", "TELHA", 10);
    produto("000002", "TIJOLO", 4);
    tabela("01", "desconto", 10);
    tabela("02", "acréscimo", 0);
    linha(f->wwtbl_precotbl, {{"CODIGO", "02"}, {"COD_PRODUTO", "000002"}, {"VALOR_UNI", 4.0}});
    TCad_tabelaprecos* t = abreTabelas();
    ASSERT_NE(t, nullptr);
    f->wwtbl_tblpreco->Locate("CODIGO", {"01"});
    t->wwDBGrid1DblClick();
    t->wwDBGrid2->setFocus();
    QTest::keyClick(t->wwDBGrid2, Qt::Key_Insert);
    typeKeys(t->wwDBGrid2, "000001{Enter}");
    QTest::qWait(0);
    clica(t->Bbtn_grava);
    EXPECT_EQ(item("01", "000001", "NOME_PROD").toString(), "TELHA");
    EXPECT_DOUBLE_EQ(item("01", "000001").toDouble(), 9);
    EXPECT_EQ(item("01", "000001", "GRUPO_PROD").toString(), "");
    t->wwDBGrid1DblClick();
    t->wwDBGrid2->setFocus();

    dialogs.answer("Produto não Cadastrado", vcl::mrOk);
    QTest::keyClick(t->wwDBGrid2, Qt::Key_Insert);
    t->wwDBGrid2->setCurrentIndex(t->wwDBGrid2->model()->index(t->wwDBGrid2->currentIndex().row(), 0));
    typeKeys(t->wwDBGrid2, "999999{Enter}");
    QTest::qWait(0);
    EXPECT_EQ(contaItens("01"), 1);
    EXPECT_EQ(dialogs.pending(), 0);

    clica(t->Bbtn_grava);
    f->wwtbl_tblpreco->Locate("CODIGO", {"02"});
    t->wwDBGrid1DblClick();
    clica(t->Bbtn_excluir_item);
    EXPECT_EQ(contaItens("02"), 0);
    EXPECT_EQ(contaItens("01"), 1);
    clica(t->Bbtn_grava);
    f->wwtbl_tblpreco->Locate("CODIGO", {"01"});
    t->wwDBGrid1DblClick();
    dialogs.answer("Confirma exclusão desta Tabela de Preços ?", vcl::mrYes);
    clica(t->Bbtn_exclui);
    EXPECT_EQ(contaItens(), 0);
    EXPECT_TRUE(f->wwtbl_tblpreco->Lookup("CODIGO", {"01"}, "NOME").isNull());
}

class ReajusteTest : public testsupport::ProdutoFixture {
protected:
    // Opens the dialog from its menu and drives it while it runs.
    void reajusta(std::function<void(TReaj_precos&)> drive) {
        modulo(QStringLiteral("REAJPREC"), 1);
        quandoAbrir<TReaj_precos>([drive](TReaj_precos& d) {
            drive(d);
            d.Bbtn_sair->click();
        });
        f->Comando(QStringLiteral("ReajustedePrec1Click"));
    }
    double preco(const QString& codigo, const char* campo) {
        return f->wwtbl_produto->Lookup("CODIGO", {codigo}, QLatin1String(campo)).toDouble();
    }
};

// A group range moves exactly the products in it, all three prices; without a group or supplier a
// product falls outside every range; a second press finds the percentage back at zero. The meter is empty
// until the run moves it (it used to open at 50 %).
TEST_F(ReajusteTest, ProductsInTheGroupRangeAreRaised) {
    for (const char* g : {"000001", "000002"})
        linha(f->wwTbl_grpprods, {{"CODIGO", g}, {"DESCRICAO", g}});
    produto("000001", "A", 10,
            {{"PRECO_VEND2", 20.0}, {"PRECO_VEND3", 0.0}, {"GRUPO", "000001"}, {"FORNECEDOR", "000001"}});
    produto("000002", "B", 10, {{"GRUPO", "000002"}, {"FORNECEDOR", "000001"}});
    produto("000003", "C", 10, {{"GRUPO", "000001"}});
    reajusta([&](TReaj_precos& d) {
        EXPECT_EQ(d.Caption(), "Reajuste de Preços");
        EXPECT_EQ(d.NeatoMeter1->Completed(), 0);
        substitui(d.Edit_grupo, "000001");
        substitui(d.DBEdit_perc, "10");
        EXPECT_EQ(d.lbl_grupo->text(), "000001");
        dialogs.answer("Reajuste de Preços Executado", vcl::mrOk);
        d.BitBtn1->click();
        EXPECT_EQ(d.NeatoMeter1->Completed(), 100);
        dialogs.answer("Percentual deve ser maior que Zero(0)", vcl::mrOk);
        d.BitBtn1->click();
    });
    EXPECT_DOUBLE_EQ(preco("000001", "PRECO_VEND"), 11);
    EXPECT_DOUBLE_EQ(preco("000001", "PRECO_VEND2"), 22);
    EXPECT_DOUBLE_EQ(preco("000001", "PRECO_VEND3"), 0);
    EXPECT_DOUBLE_EQ(preco("000002", "PRECO_VEND"), 10);
    EXPECT_DOUBLE_EQ(preco("000003", "PRECO_VEND"), 10) << "no supplier: outside the range";
    EXPECT_EQ(dialogs.pending(), 0);
}

// The price tables' branch: only the items of the table typed change, with a discount; the products stay.
TEST_F(ReajusteTest, ItemsOfOneTableAreLowered) {
    tabela("05", "acréscimo", 0);
    tabela("06", "acréscimo", 0);
    produto("000001", "A", 10, {{"GRUPO", "000001"}, {"FORNECEDOR", "000001"}});
    for (const char* t : {"05", "06"})
        linha(f->wwtbl_precotbl, {{"CODIGO", t},
                                  {"COD_PRODUTO", "000001"},
                                  {"VALOR_UNI", 20.0},
                                  {"GRUPO_PROD", "000001"},
                                  {"FORNE_PROD", "000001"}});
    reajusta([&](TReaj_precos& d) {
        d.SetTabelas(true);
        d.SetDesconto(true);
        substitui(d.Edit_tabela, "05");
        substitui(d.DBEdit_perc, "10");
        dialogs.answer("Reajuste de Preços Executado", vcl::mrOk);
        d.BitBtn1->click();
    });
    bde::Table i;
    core::openSharedTable(i, QStringLiteral("PRECOTBL"));
    ASSERT_TRUE(i.Locate("CODIGO", {"05"}));
    EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_UNI").AsFloat(), 18);
    ASSERT_TRUE(i.Locate("CODIGO", {"06"}));
    EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_UNI").AsFloat(), 20);
    EXPECT_DOUBLE_EQ(preco("000001", "PRECO_VEND"), 10);
    EXPECT_TRUE(f->wwtbl_parametros->IsEmpty() || f->wwtbl_parametros->FieldByName("FLOAT_LIVRE").IsNull())
        << "the percentage never goes into the shared parameters row";
}

} // namespace

namespace {

// The consultation page lists every table's items by product name and shows the registered price 1 of the
// current item's product as the user moves.
TEST_F(TabelaPrecosTest, ConsultationShowsTheRegisteredPrice) {
    produto("000001", "TELHA", 10);
    produto("000002", "ARAME", 4.5);
    tabela("01", "acréscimo", 0);
    linha(f->wwtbl_precotbl,
          {{"CODIGO", "01"}, {"COD_PRODUTO", "000001"}, {"NOME_PROD", "TELHA"}, {"VALOR_UNI", 11.0}});
    linha(f->wwtbl_precotbl,
          {{"CODIGO", "01"}, {"COD_PRODUTO", "000002"}, {"NOME_PROD", "ARAME"}, {"VALOR_UNI", 5.0}});
    TCad_tabelaprecos* t = abreTabelas();
    ASSERT_NE(t, nullptr);
    clicaAba(t, 2);
    EXPECT_EQ(focusName(), "wwKeyCombo2");
    EXPECT_EQ(t->wwtbl_precotbl2->FieldByName("NOME_PROD").AsString(), "ARAME");
    EXPECT_EQ(t->lbl_preco->text(), "4,50");
    t->wwDBGrid3->setFocus();
    typeKeys(t->wwDBGrid3, "{Down}");
    EXPECT_EQ(t->lbl_preco->text(), "10,00");
}

} // namespace
