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
    ASSERT_EQ(focusName(), "DBEdit_dtentra");
    typeKeys(t->DBEdit_dtentra, "{Home}05032024{Enter}");
    ASSERT_EQ(focusName(), "DBEdit_cfop");
    dialogs.answer("Código Fiscal Inválido para este Fornecedor", vcl::mrOk);
    typeKeys(t->DBEdit_cfop, "1.10.2{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_cfop");
    EXPECT_EQ(dialogs.pending(), 0);
    dialogs.answer("Código Fiscal não Cadastrado !!", vcl::mrOk);
    typeKeys(t->DBEdit_cfop, "{Home}{Del}{Del}{Del}{Del}{Del}{Del}2.99.9{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    typeKeys(t->DBEdit_cfop, "{Home}{Del}{Del}{Del}{Del}{Del}{Del}2102{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_obser");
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
    typeKeys(t->DBEdit_dtentra, "{Home}05032024{Enter}");
    ASSERT_EQ(focusName(), "DBEdit_cfop");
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

// A serial number already received for the product with this note is refused; "&Lançar" is refused without
// a payment form or terms and otherwise splits the total over the terms, the first absorbing the cents;
// "&Grava" stops at each total that does not match, with the note stored, and then posts the payables, the
// average once however often it is saved, and the history; deleting the note takes only its own history.
TEST_F(ComprasTest, SerialsPayablesChecksAverageAndHistory) {
    bde::Table produtos;
    core::openSharedTable(produtos, QStringLiteral("ACADPROD.DB"));
    ASSERT_TRUE(produtos.Locate(QStringLiteral("CODIGO"), {QStringLiteral("000001")}));
    produtos.Edit();
    produtos.FieldByName(QStringLiteral("SALDO_ATU")).SetAsFloat(10);
    produtos.FieldByName(QStringLiteral("CUSTO_MINI")).SetAsFloat(10);
    produtos.FieldByName(QStringLiteral("PRECO_CUST")).SetAsFloat(20);
    produtos.Post();
    // A sale and another supplier's purchase with the same number.
    linha(f->wwtbl_Histo, {{"COD_PRODUTO", "000001"},
                           {"TIPO", "2"},
                           {"NRO_NOTA", "000123"},
                           {"SER_NOTA", "A"},
                           {"CONTROLE", 1},
                           {"NOME_CLI", "JOAO DA SILVA"}});
    linha(f->wwtbl_Histo, {{"COD_PRODUTO", "000001"},
                           {"TIPO", "1"},
                           {"NRO_NOTA", "000123"},
                           {"SER_NOTA", "A"},
                           {"NOME_CLI", "FABRICA CARIOCA"}});
    auto* t = abreCompras();
    ASSERT_NE(t, nullptr);
    chavesDaNota(t, "123", "A", "2", "1");
    cabecalho(t, "1.10.2", "100,01");
    clicaAba(t->AbaInferior, 1);
    item(t, "1", "10", "12");
    t->GridItens->setFocus();
    t->GridGarantias->setFocus();
    typeKeys(t->GridGarantias, "S1{Enter}");
    dialogs.answer("Nro.de Série Já lançado.", vcl::mrOk);
    typeKeys(t->GridGarantias, "S1{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    typeKeys(t->GridGarantias, "{Esc}{Esc}");
    EXPECT_EQ(linhas("COMPGRNT.DB", {"PRODUTO", "NRO_SERIE", "DT_NOTA", "VCTO_GRNT"}),
              QStringList{"000001 S1 01/03/2024 30/04/2024"});

    clicaAba(t->AbaInferior, 2);
    ASSERT_EQ(focusName(), "B_fpgt");
    dialogs.answer("Escolha a Forma de Pagamento.", vcl::mrOk);
    clica(t->bbtn_lancar);
    typeKeys(t->B_fpgt, "000003{Enter}");
    dialogs.answer("Forma de Pagamento sem Prazos Cadastrados.", vcl::mrOk);
    clica(t->bbtn_lancar);
    EXPECT_EQ(dialogs.pending(), 0);
    t->B_fpgt->setFocus();
    t->B_fpgt->clear();
    typeKeys(t->B_fpgt, "000002{Enter}");
    clica(t->bbtn_lancar);
    const QStringList campos = {"DOCUMENTO", "VENCTO", "VALOR", "FORMA_PAGTO", "MOEDA"};
    EXPECT_EQ(linhas("CTAPAGAR.DB", campos),
              (QStringList{"000123/1 31/03/2024 33,33 000002 REAIS", "000123/2 30/04/2024 33,34 000002 REAIS",
                           "000123/3 30/05/2024 33,34 000002 REAIS"}));

    // The items add up to 120 against a note of 100,01: the save stops with the note stored.
    clicaAba(t->AbaInferior, 1);
    dialogs.answer("Valor Total da Nota não Confere com Total dos Itens...", vcl::mrOk);
    clica(t->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhas("LCOMPRAS.DB", {"NRO_NOTA", "TOT_NOTA", "D_TOTNT"}), QStringList{"000123 100,01 120"});
    clicaAba(t->AbaInferior, 0);
    substitui(t->DBEdit_totnota, "120");
    substitui(t->DBEdit_vlicm, "5");
    clicaAba(t->AbaInferior, 1);
    dialogs.answer("Valor do ICM da Nota não Confere com Valor do ICM dos Itens...", vcl::mrOk);
    clica(t->bbtn_grava);
    clicaAba(t->AbaInferior, 0);
    substitui(t->DBEdit_vlicm, "0");
    substitui(t->DBEdit_vlipi, "1");
    clicaAba(t->AbaInferior, 1);
    dialogs.answer("Valor do IPI da Nota não Confere com Valor do IPI dos Itens...", vcl::mrOk);
    clica(t->bbtn_grava);
    clicaAba(t->AbaInferior, 0);
    substitui(t->DBEdit_vlipi, "0");
    clicaAba(t->AbaInferior, 1);
    dialogs.answer("Total de Parcelas não Confere com Total da Nota....", vcl::mrOk);
    clica(t->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(t->AbaInferior->ActivePageIndex(), 2);
    clica(t->bbtn_lancar);
    clica(t->bbtn_grava);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(linhas("CTAPAGAR.DB", {"DOCUMENTO", "VALOR", "VL_SALDO", "NOM_FORNEC", "DAT_NOTA"}),
              (QStringList{"000123/1 40 40 ATACADO PAULISTA 01/03/2024",
                           "000123/2 40 40 ATACADO PAULISTA 01/03/2024",
                           "000123/3 40 40 ATACADO PAULISTA 01/03/2024"}));
    // Stock 20 after 10 bought for 120 over an old average of 10: 11.
    EXPECT_EQ(linhas("ACADPROD.DB", {"CODIGO", "SALDO_ATU", "CUSTO_MINI", "ULTM_COMPRA"}).first(),
              "000001 20 11 01/03/2024");
    // Saved again: the item is not blended a second time, and its history is written once.
    QTest::mouseDClick(t->wwDBGrid1->viewport(), Qt::LeftButton, {},
                       t->wwDBGrid1->visualRect(t->wwDBGrid1->model()->index(0, 0)).center());
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    clica(t->bbtn_grava);
    EXPECT_EQ(linhas("ACADPROD.DB", {"CODIGO", "CUSTO_MINI"}).first(), "000001 11");
    const QStringList historico = {"TIPO",     "NRO_NOTA", "SER_NOTA", "QUANTIDADE",
                                   "VL_TOTAL", "ESTOQUE",  "NOME_CLI", "AUXILIAR"};
    EXPECT_EQ(linhas("HistoPro.DB", historico, "REGISTRO"),
              (QStringList{"2 000123 A    JOAO DA SILVA ", "1 000123 A    FABRICA CARIOCA ",
                           "1 000123 A 10 120 20 ATACADO PAULISTA S"}));

    // Deleting the note: its stock, serials, payables and history go; the sale's and the other
    // supplier's history stay.
    QTest::mouseDClick(t->wwDBGrid1->viewport(), Qt::LeftButton, {},
                       t->wwDBGrid1->visualRect(t->wwDBGrid1->model()->index(0, 0)).center());
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrYes);
    clica(t->bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    for (const char* tabela : {"LCOMPRAS.DB", "COMPITEM.DB", "COMPGRNT.DB", "CTAPAGAR.DB"})
        EXPECT_TRUE(linhas(tabela, {"NRO_NOTA"}).isEmpty()) << tabela;
    EXPECT_EQ(linhas("ACADPROD.DB", {"CODIGO", "SALDO_ATU"}).first(), "000001 10");
    EXPECT_EQ(linhas("HistoPro.DB", {"TIPO", "NOME_CLI"}, "REGISTRO"),
              (QStringList{"2 JOAO DA SILVA", "1 FABRICA CARIOCA"}));
}

// Second-book mode: a book-2 purchase leaves the product's stock alone and moves only the day row, which a
// book-1 purchase of the same day shares; a cash purchase (no payment form) posts its total to the book's
// cash once, however often it is saved, and deleting it takes the movement and its balance out.
TEST_F(ComprasTest, SecondBookCashPurchaseSavedTwice) {
    umaLinha(f->T_AjusteSist, "Auxiliar", "Sim");
    auto* t = abreCompras();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->B1->isVisible());
    chavesDaNota(t, "123", "A", "2", "1");
    cabecalho(t, "1.10.2", "30", "1.1.02");
    clicaAba(t->AbaInferior, 1);
    item(t, "1", "10", "3");
    clica(t->bbtn_grava);
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 0);

    chavesDaNota(t, "124", "A", "2", "2");
    cabecalho(t, "1.10.2", "50", "1.1.02");
    clicaAba(t->AbaInferior, 1);
    item(t, "1", "5", "10");
    clica(t->bbtn_grava);
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(linhas("ACADPROD.DB", {"CODIGO", "SALDO_ATU"}).first(), "000001 10");
    EXPECT_EQ(linhas("MVTOPROD.DB", {"PRODUTO", "DATA", "ENTRADA", "AUXILIAR"}),
              QStringList{"000001 05/03/2024 15 S"});
    const QStringList caixaDepois = caixa();
    const QStringList saldosDepois = saldosCaixa();
    ASSERT_EQ(caixaDepois.size(), 2);
    EXPECT_TRUE(caixaDepois[0].startsWith("000123 15/03/2024 1.1.02 30 ")) << caixaDepois[0].toStdString();
    EXPECT_TRUE(caixaDepois[1].startsWith("000124 15/03/2024 1.1.02 50 ")) << caixaDepois[1].toStdString();
    EXPECT_TRUE(caixaDepois[1].endsWith(" 2")) << caixaDepois[1].toStdString();
    EXPECT_EQ(saldosDepois.size(), 2);

    // The book-2 note saved again: the same movement, the same balance.
    clica(t->B2);
    EXPECT_EQ(t->lbl->text(), "Estoque 2");
    ASSERT_EQ(linhas("LCOMPRAS.DB", {"NRO_NOTA"}).size(), 2);
    QTest::mouseDClick(t->wwDBGrid1->viewport(), Qt::LeftButton, {},
                       t->wwDBGrid1->visualRect(t->wwDBGrid1->model()->index(0, 0)).center());
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(t->wwTbl_compras->FieldByName("NRO_NOTA").AsString(), "000124");
    clica(t->bbtn_grava);
    EXPECT_EQ(caixa(), caixaDepois);
    EXPECT_EQ(saldosCaixa(), saldosDepois);

    // Deleted: its movement goes and the book's balance is back where it was.
    clica(t->B2);
    QTest::mouseDClick(t->wwDBGrid1->viewport(), Qt::LeftButton, {},
                       t->wwDBGrid1->visualRect(t->wwDBGrid1->model()->index(0, 0)).center());
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrYes);
    clica(t->bbtn_exclui);
    EXPECT_EQ(caixa(), QStringList{caixaDepois[0]});
    EXPECT_EQ(linhas("MVTOPROD.DB", {"PRODUTO", "ENTRADA", "AUXILIAR"}), QStringList{"000001 10 S"});
    for (const QString& s : saldosCaixa())
        if (s.endsWith(" 2")) {
            EXPECT_TRUE(s.contains(" 0 0 ")) << s.toStdString();
        }
}

// With the cost switches on: the cost box gives the cost price from the line (the 6 % at ICMS 12) and its
// code letters, the sale prices are raised by their margins only when asked and never lowered, and the
// price tables take the new first price ("desconto" 10 % of 13,00 is 11,70, "acréscimo" 14,30; a table
// without a percentage keeps its row).
TEST_F(ComprasTest, CostSalePricesAndPriceTables) {
    umaLinha(f->T_AjusteSist, "Calcula_Custo", true);
    umaLinha(f->T_AjusteSist, "ConsSaldos", true);
    umaLinha(f->T_AjusteSist, "LetrasCusto", "ABCDEFGHIJ");
    bde::Table produtos;
    core::openSharedTable(produtos, QStringLiteral("ACADPROD.DB"));
    ASSERT_TRUE(produtos.Locate(QStringLiteral("CODIGO"), {QStringLiteral("000001")}));
    produtos.Edit();
    produtos.FieldByName(QStringLiteral("PRECO_VEND")).SetAsFloat(13);
    produtos.FieldByName(QStringLiteral("MARGEM_LUCRO2")).SetAsFloat(30);
    produtos.FieldByName(QStringLiteral("PRECO_VEND2")).SetAsFloat(12);
    produtos.FieldByName(QStringLiteral("MARGEM_LUCRO3")).SetAsFloat(30);
    produtos.FieldByName(QStringLiteral("PRECO_VEND3")).SetAsFloat(15);
    produtos.Post();
    ASSERT_TRUE(produtos.Locate(QStringLiteral("CODIGO"), {QStringLiteral("000002")}));
    produtos.Edit();
    produtos.FieldByName(QStringLiteral("MARGEM_LUCRO")).SetAsFloat(30);
    produtos.FieldByName(QStringLiteral("PRECO_VEND")).SetAsFloat(1);
    produtos.Post();
    linha(f->wwtbl_tblpreco, {{"CODIGO", "01"}, {"NOME", "ATACADO"}, {"TIPO", "desconto"}, {"PERC", 10.0}});
    linha(f->wwtbl_tblpreco, {{"CODIGO", "02"}, {"NOME", "PRAZO"}, {"TIPO", "acréscimo"}, {"PERC", 10.0}});
    linha(f->wwtbl_tblpreco, {{"CODIGO", "03"}, {"NOME", "LIVRE"}, {"TIPO", "acréscimo"}});
    bde::Table precos;
    core::openSharedTable(precos, QStringLiteral("PRECOTBL.DB"));
    linha(&precos, {{"CODIGO", "03"}, {"COD_PRODUTO", "000001"}, {"VALOR_UNI", 9.99}});

    auto* t = abreCompras();
    ASSERT_NE(t, nullptr);
    chavesDaNota(t, "123", "A", "2", "1");
    cabecalho(t, "1.10.2", "100");
    clicaAba(t->AbaInferior, 1);
    dialogs.answer("Deseja Atualizar Preços de Venda ?", vcl::mrYes);
    item(t, "1", "10", "10", "10", "", "12", "5");
    EXPECT_EQ(dialogs.pending(), 0);
    // 10,00 less 10 % plus 5 % IPI is 9,50; at ICMS 12 the 6 % makes it 10,07; 30 % over 10,07 raises 12,00
    // to 13,09 and leaves 15,00; the first price has no margin and stays 13,00.
    EXPECT_EQ(linhas("ACADPROD.DB", {"CODIGO", "PRECO_COMPRA", "PRECO_CUST", "LOCALIZACAO", "PRECO_VEND",
                                     "PRECO_VEND2", "PRECO_VEND3", "ULTM_COMPRA"})
                  .first(),
              "000001 10 10,07 AJ,JG 13 13,09 15 01/03/2024");
    EXPECT_EQ(linhas("PRECOTBL.DB", {"CODIGO", "COD_PRODUTO", "NOME_PROD", "VALOR_UNI"}, "CODIGO"),
              (QStringList{"01 000001 PARAFUSO 11,7", "02 000001 PARAFUSO 14,3", "03 000001  9,99"}));

    // Answered No: the sale prices stay as they are.
    dialogs.answer("Deseja Atualizar Preços de Venda ?", vcl::mrNo);
    item(t, "2", "1", "1");
    EXPECT_EQ(linhas("ACADPROD.DB", {"CODIGO", "PRECO_VEND"}).at(1), "000002 1");
}

// A code that does not work out ICMS skips the ICMS boxes; the item dialog takes values typed by hand and
// switches the line's calculation off.
TEST_F(ComprasTest, CodeWithoutIcmsAndTheItemDialog) {
    auto* t = abreCompras();
    ASSERT_NE(t, nullptr);
    chavesDaNota(t, "123", "A", "2", "1");
    cabecalho(t, "1.99.9", "100");
    clicaAba(t->AbaInferior, 1);
    t->Edit_Produto->setFocus();
    typeKeys(t->Edit_Produto, "1{Enter}");
    typeKeys(t->DBEdit_quantidade, "4{Enter}5{Enter}{Enter}{Enter}{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_percipi");
    EXPECT_FALSE(t->DBEdit_percicms->isEnabled());
    typeKeys(t->DBEdit_percipi, "{Enter}{Enter}{Enter}{Enter}{Enter}");
    EXPECT_EQ(linhas("COMPITEM.DB", {"COD_PRODUTO", "VL_TOTAL"}), QStringList{"000001 20"});

    testsupport::quandoAbrirModal<finance::TItemEdit1>([](finance::TItemEdit1& d) {
        EXPECT_EQ(d.windowTitle(), "Edita Item da Nota");
        EXPECT_TRUE(d.CheckEdita->isChecked());
        EXPECT_EQ(focusName(), "DBEdit_vlunitario");
        typeKeys(d.DBEdit_vlunitario, "{Enter}{Enter}{Enter}{Enter}");
        ASSERT_EQ(focusName(), "DBEdit_vltotal");
        d.DBEdit_vltotal->selectAll();
        typeKeys(d.DBEdit_vltotal, "19.5{Enter}");
        clica(d.BitBtn1);
    });
    t->GridItens->setFocus();
    clica(t->bbtn_edita);
    EXPECT_EQ(linhas("COMPITEM.DB", {"COD_PRODUTO", "VL_TOTAL", "EDITA"}), QStringList{"000001 19,5 Nao"});
    EXPECT_EQ(linhas("LCOMPRAS.DB", {"D_TOTNT"}), QStringList{"19,5"});
}
} // namespace

} // namespace contastest
