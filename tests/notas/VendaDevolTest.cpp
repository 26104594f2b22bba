// The sale and return screen driven by keys: notas of the own series typed, scanned and chosen from the
// product lookup, a contra nota, a nota numbered by hand and opened again by its number, and what the
// sale tables, the stock movements and the balances hold afterwards.
#include "VendaDevolFixture.h"

#include "core/Validac.h"
#include "masterdata/ConsultaProdutos.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"

#include <QLabel>

namespace notastest {

namespace {

class VendaDevolTest : public VendaDevolFixture {};

// An own-series nota: the header from the customer's register, a product typed, one scanned, one chosen
// in the product lookup (F6), and the first typed again, which edits its one line; the items, their taxes,
// the header's totals, the stock and its day row are stored.
TEST_F(VendaDevolTest, NotaDaSerie1DigitadaLidaEEscolhida) {
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    item("123", "2");
    item("7891234567895", "3");
    // F6: the lookup writes its choice into the product field, which is then left as if typed.
    testsupport::quandoAbrirModal<masterdata::TConsProduto>(
        [](masterdata::TConsProduto& c) { testsupport::typeKeys(c.Localizar1, "SAB{Enter}{Enter}"); });
    teclas("{F6}");
    EXPECT_EQ(tela->Edit_Produto->text(), "000777");
    teclas("{Enter}");
    ASSERT_EQ(foco(), "DBEdit_quantidade");
    teclas("1{Enter}{Enter}{Enter}{Enter}");
    // The first product again: its line is edited, its quantity taken back and taken anew.
    item("123", "5");
    teclas("{Enter}");
    EXPECT_EQ(foco(), "bbtn_grava");
    clica(tela->bbtn_grava);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    const QStringList cabecalho =
        linhas("VENDDEVO.DB", {"CONTROLE", "NRO_NOTA", "SER_NOTA", "DT_EMISS", "COD_CLIENTE", "NOME_CLI",
                               "PRACA_CLI", "CLI_FORN", "TIPO_NOTA", "CFOP", "VENDEDOR", "CONTA", "AUXILIAR",
                               "CTA_FRETE", "ENTREGA", "TOT_PROD", "VL_ICM", "TOT_NOTA", "MAQUINA"});
    EXPECT_EQ(cabecalho, QStringList{"2  1 15/03/2024 000001 JOAO DA SILVA 000003 Cliente Nota Fiscal 5102 "
                                     "000001 1.01.001 1 Emitente Sim 88,5 15,05 88,5 Máquina 01"});
    EXPECT_EQ(linhas("VENDITEM.DB",
                     {"CONTROLE", "COD_PRODUTO", "QUANTIDADE", "VL_UNITARIO", "VL_TOTAL", "VL_ICMS",
                      "COD_SITTRIB", "SER_NOTA", "COD_CLIENTE", "DT_NOTA", "TT_PBRUTO"},
                     "CONTROLE;COD_PRODUTO"),
              (QStringList{"2 000123 5 12,5 62,5 10,63 000 1 000001 15/03/2024 26",
                           "2 000777 1 2 2 0,34 000 1 000001 15/03/2024 5,2",
                           "2 7891234567895 3 8 24 4,08 000 1 000001 15/03/2024 15,6"}));
    EXPECT_EQ(saldo("000123"), 45);
    EXPECT_EQ(saldo("7891234567895"), 47);
    EXPECT_EQ(saldo("000777"), 49);
    EXPECT_EQ(
        linhas("MVTOPROD.DB", {"PRODUTO", "DATA", "ENTRADA", "SAIDA", "SALDO", "AUXILIAR"}, "PRODUTO;DATA"),
        (QStringList{"000123 15/03/2024 0 5 45 S", "000777 15/03/2024 0 1 49 S",
                     "7891234567895 15/03/2024 0 3 47 S"}));
    // The control number is the sequence's next; the sequence stays at the number given.
    EXPECT_EQ(campo("ACADMEST.DB", "MST_CADS", "CTR", "MST_PROX"), "2");
    EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(foco(), "bbtn_incluir");
}

// A contra nota from a supplier of another state: the partner group and the supplier's name, a CFOP of
// an entry from outside, the stock brought in.
TEST_F(VendaDevolTest, ContraNotaDeFornecedorTrazEstoque) {
    abreTela();
    inicia("A", "31", 1);
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    EXPECT_TRUE(tela->DBRG_CliForn->isEnabled());
    clica(tela->DBRG_CliForn->Buttons(1));
    EXPECT_EQ(tela->lbl_cliforn->text(), "Fornecedor");
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "2202", "1"));
    item("123", "4", "9,90");
    clica(tela->bbtn_grava);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    EXPECT_EQ(linhas("VENDDEVO.DB", {"NRO_NOTA", "SER_NOTA", "COD_CLIENTE", "NOME_CLI", "PRACA_CLI",
                                     "CLI_FORN", "TIPO_NOTA", "TOT_NOTA"}),
              QStringList{"000031 A 000001 ATACADO SUL LTDA  Fornec Contra Nota 39,6"});
    EXPECT_EQ(saldo("000123"), 54);
    EXPECT_EQ(linhas("MVTOPROD.DB", {"PRODUTO", "ENTRADA", "SAIDA", "SALDO"}), QStringList{"000123 4 0 54"});
}

// A nota of another series gets the number typed, padded; typing that number in that series again opens
// the nota on the list instead of starting another.
TEST_F(VendaDevolTest, NotaNumeradaAMaoReabertaPeloNumero) {
    abreTela();
    inicia("B", "12");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    item("123", "1");
    clica(tela->bbtn_grava);
    ASSERT_EQ(linhas("VENDDEVO.DB", {"CONTROLE", "NRO_NOTA", "SER_NOTA"}), QStringList{"2 000012 B"});

    // Another nota between: the list stands elsewhere.
    inicia("C", "5");
    ASSERT_NO_FATAL_FAILURE(cabecalho("2", "6102"));
    clica(tela->bbtn_grava);

    inicia("B", "000012");
    EXPECT_EQ(foco(), "wwDBGrid1");
    EXPECT_EQ(tela->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger(), 2);
    EXPECT_EQ(linhas("VENDDEVO.DB", {"CONTROLE", "NRO_NOTA", "SER_NOTA"}),
              (QStringList{"2 000012 B", "3 000005 C"}));
    // Opened from the list: its items are there to edit.
    QWidget* lista = tela->wwDBGrid1->viewport();
    QTest::mouseDClick(lista, Qt::LeftButton, {},
                       tela->wwDBGrid1->visualRect(tela->wwDBGrid1->currentIndex()).center());
    EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(foco(), "wwDBLCD_cliente");
    EXPECT_EQ(tela->wwTbl_venditem->RecordCount(), 1);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

} // namespace

} // namespace notastest
