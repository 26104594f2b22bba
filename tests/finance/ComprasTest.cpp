// The purchase screen driven by keys on a new shop: the keys of a note and its checks, the items with
// their arithmetic and stock, the serial numbers, the payables, the saving with its checks and postings,
// and the deletions.
#include "ComprasFixture.h"

#include "support/Modal.h"

#include <QLabel>
#include <QRadioButton>

namespace contastest {

namespace {

class ComprasTest : public ComprasFixture {};

// The note number is padded or refused, an unknown supplier is refused, and a code of the wrong direction
// for the supplier's state is refused before the items can be reached.
TEST_F(ComprasTest, NoteKeysAndFiscalCodeRefusals) {
    auto* t = abreCompras();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Compras");
    clica(t->bbtn_incluir);
    dialogs.answer("Nota Fiscal deve ser um Número !!", vcl::mrOk);
    typeKeys(t->Edit_nota, "12a{Enter}");
    EXPECT_EQ(focusName(), "Edit_nota");
    typeKeys(t->Edit_nota, "{Bs}{Bs}{Bs}123{Enter}");
    EXPECT_EQ(t->Edit_nota->Text(), "000123");
    typeKeys(t->Auxiliar, "{Enter}A{Enter}");
    dialogs.answer("Fornecedor não Cadastrado !!", vcl::mrOk);
    typeKeys(t->Edit_Fornec, "9{Enter}");
    EXPECT_EQ(focusName(), "Edit_Fornec");
    typeKeys(t->Edit_Fornec, "{Bs}{Bs}{Bs}{Bs}{Bs}{Bs}3{Enter}");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(t->Label_fornec->text(), "FABRICA CARIOCA");
    ASSERT_EQ(focusName(), "DBEdit_dtemiss");
    typeKeys(t->DBEdit_dtemiss, "{Home}01032024{Enter}");
    dialogs.answer("Código Fiscal Inválido para este Fornecedor", vcl::mrOk);
    typeKeys(t->DBEdit_cfop, "1.10.2{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_cfop");
    EXPECT_EQ(dialogs.pending(), 0);
    dialogs.answer("Código Fiscal não Cadastrado !!", vcl::mrOk);
    typeKeys(t->DBEdit_cfop, "{Home}{Del}{Del}{Del}{Del}{Del}{Del}2.99.9{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    typeKeys(t->DBEdit_cfop, "{Home}{Del}{Del}{Del}{Del}{Del}{Del}2.10.2{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_dtentra");
    EXPECT_EQ(t->Label_cfop->text(), "COMPRA FORA");
    dialogs.answer("É necessário Gravar ou Cancelar a operação.", vcl::mrOk);
    clicaAba(t->AbaSuperior, 0);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(dialogs.pending(), 0);
    clica(t->bbtn_cancela);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_TRUE(linhas("LCOMPRAS.DB", {"NRO_NOTA"}).isEmpty());

    chavesDaNota(t, "7", "", "2");
    ASSERT_EQ(focusName(), "DBEdit_dtemiss");
    typeKeys(t->DBEdit_dtemiss, "{Home}01032024{Enter}");
    dialogs.answer("Código Fiscal Inválido para esta Operação !!!", vcl::mrOk);
    typeKeys(t->DBEdit_cfop, "2.10.2{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
}

// The line's values follow its percentages unrounded; the note's item sums follow its lines; the stock of
// book 1 follows the quantity as stored, and re-entering the quantity moves it by the change only.
TEST_F(ComprasTest, ItemArithmeticSumsAndStock) {
    linha(f->wwtbl_produto,
          {{"CODIGO", "000003"}, {"NOME", "ARRUELA"}, {"PRECO_CUST", 1.0}, {"SALDO_ATU", 0.0}});
    auto* t = abreCompras();
    ASSERT_NE(t, nullptr);
    chavesDaNota(t, "123", "A", "2", "1");
    cabecalho(t, "1.10.2", "100");
    clicaAba(t->AbaInferior, 1);
    ASSERT_EQ(focusName(), "Edit_Produto");
    struct Caso {
        const char *produto, *qtd, *unitario, *desc, *acre, *icms, *ipi;
        const char* esperado; // VL_DESC VL_ACRE VL_ICMS VL_IPI VL_TOTAL
    } casos[] = {
        {"1", "10", "2,50", "10", "5", "12", "10", "2,5 1,25 2,85 2,5 26,25"},
        {"2", "3", "1,333", "", "", "", "", "    3,999"},
        {"3", "4", "5", "", "", "18", "", "  3,6  20"},
    };
    for (const Caso& c : casos) {
        item(t, c.produto, c.qtd, c.unitario, c.desc, c.acre, c.icms, c.ipi);
        EXPECT_EQ(focusName(), "Edit_Produto") << c.produto;
        bde::Table itens;
        core::openSharedTable(itens, QStringLiteral("COMPITEM.DB"));
        ASSERT_TRUE(itens.Locate(QStringLiteral("COD_PRODUTO"),
                                 {QString::fromLatin1(c.produto).rightJustified(6, QLatin1Char('0'))}));
        QStringList v;
        for (const char* campo : {"VL_DESC", "VL_ACRE", "VL_ICMS", "VL_IPI", "VL_TOTAL"})
            v << itens.FieldByName(QLatin1String(campo)).AsString();
        EXPECT_EQ(v.join(' '), QString::fromLatin1(c.esperado)) << c.produto;
    }
    EXPECT_EQ(linhas("LCOMPRAS.DB", {"D_ICMV", "D_IPIV", "D_TOTNT"}), QStringList{"6,45 2,5 50,249"});
    EXPECT_EQ(linhas("ACADPROD.DB", {"CODIGO", "SALDO_ATU"}),
              (QStringList{"000001 10", "000002 3", "000003 4"}));
    EXPECT_EQ(
        linhas("MVTOPROD.DB", {"PRODUTO", "DATA", "ENTRADA", "SALDO", "AUXILIAR"}),
        (QStringList{"000001 05/03/2024 10 10 S", "000002 05/03/2024 3 3 S", "000003 05/03/2024 4 4 S"}));

    // 10 becomes 12: the stock moves by 2; deleting the item takes the 12 out again.
    QTest::mouseDClick(t->GridItens->viewport(), Qt::LeftButton, {},
                       t->GridItens->visualRect(t->GridItens->model()->index(0, 0)).center());
    ASSERT_EQ(focusName(), "DBEdit_quantidade");
    typeKeys(t->DBEdit_quantidade, "12{Enter}");
    EXPECT_EQ(linhas("ACADPROD.DB", {"CODIGO", "SALDO_ATU"}).first(), "000001 12");
    t->GridItens->setFocus();
    dialogs.answer("Confirma Exclusão do Produto ?", vcl::mrYes);
    clica(t->bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhas("ACADPROD.DB", {"CODIGO", "SALDO_ATU"}),
              (QStringList{"000001 0", "000002 3", "000003 4"}));
    EXPECT_EQ(linhas("COMPITEM.DB", {"COD_PRODUTO"}), (QStringList{"000002", "000003"}));
}
} // namespace

} // namespace contastest
