// The items of a nota and what they move: the stock as a quantity is left (and given back when the line is
// entered again or dropped), the operations outside the establishment, serial numbers with their guarantee,
// lines typed by hand in the item edit dialog, and the taxes of each document's own fiscal code.
#include "VendaDevolFixture.h"

#include "notas/EditItem.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"

#include <QToolButton>

namespace notastest {

namespace {

class VendaDevolItensTest : public VendaDevolFixture {
protected:
    QStringList dias() const {
        return linhas("MVTOPROD.DB", {"PRODUTO", "ENTRADA", "SAIDA", "SALDO"}, "PRODUTO;DATA");
    }
};

// A line entered again with its quantity left as it was leaves the stock as it was: the old quantity given
// back and the same taken again are written with the line's post, together, so the stock never shows the
// line half typed.
TEST_F(VendaDevolItensTest, QuantidadeReentradaSemMudarNaoMoveOEstoque) {
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    item("123", "2");
    ASSERT_EQ(saldo("000123"), 48);
    teclas("123{Enter}");
    ASSERT_EQ(foco(), "DBEdit_quantidade");
    EXPECT_EQ(saldo("000123"), 48); // nothing moves while the line is typed
    teclas("{Enter}");
    EXPECT_EQ(saldo("000123"), 48);
    teclas("{Enter}{Enter}{Enter}");
    EXPECT_EQ(foco(), "Edit_Produto");
    EXPECT_EQ(saldo("000123"), 48);
    EXPECT_EQ(dias(), QStringList{"000123 0 2 48"});
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO", "QUANTIDADE"}), QStringList{"000123 2"});
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// A fiscal code of an operation outside the establishment moves no stock.
TEST_F(VendaDevolItensTest, ForaDoEstabelecimentoNaoMoveEstoque) {
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5904"));
    item("123", "3");
    item("123", "4");
    clica(tela->bbtn_grava);
    EXPECT_EQ(saldo("000123"), 50);
    EXPECT_TRUE(dias().isEmpty());
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO", "QUANTIDADE"}), QStringList{"000123 4"});
}

// A line left half typed (its quantity not yet posted) and dropped when the screen is closed moves no
// stock; the header typed so far is kept, the line is not stored. A line entered again and dropped keeps
// its stored quantity's stock.
TEST_F(VendaDevolItensTest, ItemAbandonadoDevolveOEstoque) {
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    item("777", "1");
    teclas("123{Enter}4{Enter}");
    ASSERT_EQ(foco(), "DBEdit_vlrunitario");
    ASSERT_EQ(saldo("000123"), 50);
    tela->close();
    EXPECT_EQ(saldo("000123"), 50);
    EXPECT_EQ(dias(), (QStringList{"000777 0 1 49"}));
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO", "QUANTIDADE"}), QStringList{"000777 1"});
    EXPECT_EQ(linhas("VENDDEVO.DB", {"CONTROLE", "COD_CLIENTE", "CFOP"}), QStringList{"2 000001 5102"});

    // Opened again: the stored line is entered, changed, and dropped.
    abreTela();
    tela->wwtbl_venddevol->Last();
    clicaAba(tela->AbaSuperior->tabBar(), 1);
    clicaAba(tela->AbaInferior, 2);
    ASSERT_EQ(foco(), "Edit_Produto");
    EXPECT_EQ(tela->Edit_Produto->text(), "");
    teclas("777{Enter}");
    tela->DBEdit_quantidade->selectAll();
    teclas("6{Enter}");
    ASSERT_EQ(saldo("000777"), 49);
    tela->close();
    EXPECT_EQ(saldo("000777"), 49);
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO", "QUANTIDADE"}), QStringList{"000777 1"});
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// With serial numbers on, each line asks for one: stored with the nota's customer, date and the end of
// the guarantee (30 days a month; a product marked inactive, "I", has none); a number already sold is
// refused and the line stays open.
TEST_F(VendaDevolItensTest, NumerosDeSerieComGarantia) {
    ajuste("NroSerie", true);
    bde::Table* p = f->wwtbl_produto;
    for (auto [codigo, meses] : {std::pair{"000123", "12"}, std::pair{"000777", "I"}}) {
        ASSERT_TRUE(p->Locate("CODIGO", {codigo}));
        p->Edit();
        p->FieldByName("MESES_GRNT").SetAsString(meses);
        p->Post();
    }
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    dialogs.input("SN-001", "Entre com o Nº de Série:");
    item("123", "1");
    dialogs.input("SN-777", "Entre com o Nº de Série:");
    item("777", "1");
    clica(tela->bbtn_grava);

    // The same product's number again, on another nota.
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("2", "6102"));
    dialogs.input("SN-001", "Entre com o Nº de Série:");
    dialogs.answer("Nro.de Série Já lançado.", vcl::mrOk);
    teclas("123{Enter}1{Enter}{Enter}{Enter}{Enter}");
    EXPECT_EQ(foco(), "DBEdit_vlrdesconto");
    EXPECT_EQ(tela->wwTbl_venditem->State(), bde::DataSetState::Insert);
    dialogs.input("SN-002", "Entre com o Nº de Série:");
    teclas("{Enter}");
    EXPECT_EQ(foco(), "Edit_Produto");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhas("VENDGRNT.DB",
                     {"CONTROLE", "COD_PRODUTO", "NRO_SERIE", "COD_CLIENTE", "DT_NOTA", "VCTO_GRNT"},
                     "CONTROLE;COD_PRODUTO"),
              (QStringList{"2 000123 SN-001 000001 15/03/2024 10/03/2025",
                           "2 000777 SN-777 000001 15/03/2024 15/03/2024",
                           "3 000123 SN-002 000002 15/03/2024 10/03/2025"}));
}

// A line typed by hand in "E&dita Item" with "&Desativa Cálculo" checked keeps its values when the line is
// calculated again and when the nota is totalled with another line.
TEST_F(VendaDevolItensTest, ItemEditadoAMaoMantemOsValores) {
    abreTela();
    inicia("B", "40");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    item("123", "2");
    tela->wwDBGrid2->setFocus();
    testsupport::quandoAbrirModal<notas::TItemEdit>([](notas::TItemEdit& d) {
        EXPECT_TRUE(d.DBCheckBox1->isChecked());
        EXPECT_EQ(testsupport::focusName(), "DBEdit_vlrunitario");
        d.DBEdit_vlrtotal->setFocus();
        d.DBEdit_vlrtotal->selectAll();
        testsupport::typeKeys(d.DBEdit_vlrtotal, "30.00{Enter}");
        d.DBEdit_vlricms->setFocus();
        d.DBEdit_vlricms->selectAll();
        testsupport::typeKeys(d.DBEdit_vlricms, "1,11{Enter}");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    clica(tela->BBtn_EdReg);
    ASSERT_TRUE(testsupport::showActive(tela));
    tela->Edit_Produto->setFocus();
    item("777", "1");
    clica(tela->bbtn_grava);
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO", "VL_TOTAL", "VL_ICMS", "EDITA"}, "CONTROLE;COD_PRODUTO"),
              (QStringList{"000123 30 1,11 Nao", "000777 2 0,34 "}));
    EXPECT_EQ(linhas("VENDDEVO.DB", {"TOT_NOTA", "VL_ICM"}), QStringList{"32 1,45"});

    // With the box unchecked the line is worked out again.
    tela->wwDBGrid1->setFocus();
    clicaAba(tela->AbaSuperior->tabBar(), 1);
    clicaAba(tela->AbaInferior, 2);
    tela->wwTbl_venditem->First();
    testsupport::quandoAbrirModal<notas::TItemEdit>([](notas::TItemEdit& d) {
        QTest::mouseClick(d.DBCheckBox1, Qt::LeftButton);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    clica(tela->BBtn_EdReg);
    clica(tela->bbtn_grava);
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO", "VL_TOTAL", "VL_ICMS", "EDITA"}, "CONTROLE;COD_PRODUTO"),
              (QStringList{"000123 25 4,25 Sim", "000777 2 0,34 "}));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// Each document's items are taxed by its own fiscal code: a code that calculates no ICMS leaves its lines
// without it, and moving to a nota of another code takes that code's switches, whatever code was checked
// last on the screen.
TEST_F(VendaDevolItensTest, ChavesDoCfopDoDocumentoAtual) {
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5949"));
    item("123", "1");
    clica(tela->bbtn_grava);
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    clica(tela->bbtn_grava);
    EXPECT_EQ(tela->CalcIcms, "Sim");

    // Back to the first nota by the navigator: its own switches.
    clicaAba(tela->AbaSuperior->tabBar(), 1);
    clica(tela->navegador->Buttons(vcl::nbPrior));
    EXPECT_EQ(tela->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger(), 2);
    EXPECT_EQ(tela->CalcIcms, "Não");
    clicaAba(tela->AbaInferior, 2);
    item("777", "1");
    clica(tela->navegador->Buttons(vcl::nbNext));
    EXPECT_EQ(tela->CalcIcms, "Sim");
    clicaAba(tela->AbaInferior, 2);
    item("777", "1");
    clica(tela->bbtn_grava);
    EXPECT_EQ(linhas("VENDITEM.DB", {"CONTROLE", "COD_PRODUTO", "VL_ICMS"}, "CONTROLE;COD_PRODUTO"),
              (QStringList{"2 000123 ", "2 000777 ", "3 000777 0,34"}));
}

// With prices from price tables the chosen table's price is proposed and the line keeps the table's code;
// a product missing from the table is refused with the cursor on the item grid.
TEST_F(VendaDevolItensTest, PrecoDaTabelaEscolhida) {
    parametros({{"LOCL_PRECO", "Tabela"}});
    linha(f->wwtbl_tblpreco, {{"CODIGO", "01"}, {"NOME", "ATACADO"}});
    linha(f->wwtbl_tblpreco, {{"CODIGO", "02"}, {"NOME", "VAREJO"}});
    linha(f->wwtbl_precotbl, {{"CODIGO", "02"}, {"COD_PRODUTO", "000123"}, {"VALOR_UNI", 11.0}});
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    EXPECT_TRUE(tela->wwDBLCombo_tabelas->isEnabled());
    // The table chosen in "Tabelas": the second one. Leaving the empty product field sends the cursor to
    // "&Grava" first.
    tela->wwDBLCombo_tabelas->setFocus();
    ASSERT_EQ(foco(), "bbtn_grava");
    tela->wwDBLCombo_tabelas->setFocus();
    testsupport::typeKeys(tela->wwDBLCombo_tabelas, "{F2}V{Down}{Enter}");
    EXPECT_EQ(tela->wwDBLCombo_tabelas->text(), "VAREJO");
    // The list closed; the screen is the active window again.
    ASSERT_TRUE(testsupport::showActive(tela));
    teclas("{Enter}");
    ASSERT_EQ(foco(), "Edit_Produto");
    dialogs.answer(QStringLiteral("Produto não Cadastrado na Tabela Selecionada"), vcl::mrOk);
    teclas("777{Enter}");
    EXPECT_EQ(foco(), "wwDBGrid2");
    EXPECT_EQ(dialogs.pending(), 0);
    tela->Edit_Produto->setFocus();
    item("123", "2");
    clica(tela->bbtn_grava);
    // The product the table lacks left no row of its own.
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO", "VL_UNITARIO", "TBL_PRECO", "QUANTIDADE"},
                     "CONTROLE;COD_PRODUTO"),
              QStringList{"000123 11 02 2"});
}

} // namespace

} // namespace notastest
