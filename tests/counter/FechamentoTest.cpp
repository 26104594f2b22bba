// The closing page of the counter sale as a cashier fills it, and the closing of the coupon: the sale's
// postings, a printer that does not close, a closing pressed again, and a closing the program did not
// finish.
#include "FechamentoFixture.h"

#include "counter/GeraParc.h"
#include "platform/vcl/DBControls.h"
#include "support/CaseName.h"

#include <QLabel>
#include <QStatusBar>

namespace vendabalcaotest {

using testsupport::focusName;

namespace {

const QString kSemDialogo =
    QStringLiteral("O fechamento do cupom na impressora ainda não está disponível nesta versão.");

class FechamentoTest : public FechamentoFixture {};

// Enter on the empty product field shows the closing page with the focus on the discount percent; a
// 10 % discount on 200,00 and a 5 % surcharge after it give 180,00 and 189,00; entering the discount again
// takes it back out first.
TEST_F(FechamentoTest, DescontoEAcrescimoPercentuais) {
    vendaNoFechamento({{"123", "16"}});
    EXPECT_EQ(tela->caderno_balcao->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "DBEdit_DescPerc");
    EXPECT_EQ(tela->Bar->currentMessage(), "Desconto do Cupom em Percentual.");
    EXPECT_DOUBLE_EQ(cabecalho("TOT_NOTA"), 200.0);
    digita(tela->DBEdit_DescPerc, "10{Enter}");
    EXPECT_DOUBLE_EQ(cabecalho("VL_DESC"), 20.0);
    EXPECT_DOUBLE_EQ(cabecalho("TOT_NOTA"), 180.0);
    EXPECT_FALSE(tela->DBEdit_DescVlr->isEnabled());
    EXPECT_EQ(focusName(), "DBEdit_vlrPago");
    EXPECT_EQ(tela->DBEdit_vlrPago->text(), "180,00");

    digita(tela->DBEdit_vlrPago, "{Enter}");
    EXPECT_EQ(focusName(), "Cliente1");
    tela->DBEdit_AcrPerc->setFocus();
    digita(tela->DBEdit_AcrPerc, "5{Enter}");
    EXPECT_DOUBLE_EQ(cabecalho("VLR_ACRE"), 9.0);
    EXPECT_DOUBLE_EQ(cabecalho("TOT_NOTA"), 189.0);
    EXPECT_EQ(focusName(), "DBEdit_vlrPago");

    digita(tela->DBEdit_vlrPago, "{Enter}");
    tela->DBEdit_DescPerc->setFocus();
    EXPECT_EQ(focusName(), "DBEdit_DescPerc");
    EXPECT_DOUBLE_EQ(cabecalho("VL_DESC"), 0.0);
    EXPECT_DOUBLE_EQ(cabecalho("TOT_NOTA"), 209.0);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// Values instead of percents: a discount of 15,00 with the percent at 0 leads to the surcharge percent;
// a surcharge value leads to the amount paid; paying 50,00 on 45,50 leaves 4,50 of change.
TEST_F(FechamentoTest, DescontoPorValorEPagamentoComTroco) {
    vendaNoFechamento({{"123", "4"}});
    digita(tela->DBEdit_DescPerc, "{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_DescVlr");
    digita(tela->DBEdit_DescVlr, "15{Enter}");
    EXPECT_DOUBLE_EQ(cabecalho("TOT_NOTA"), 35.0);
    EXPECT_EQ(focusName(), "DBEdit_AcrPerc");
    digita(tela->DBEdit_AcrPerc, "{Enter}");
    digita(tela->DBEdit_AcrVlr, "10.5{Enter}");
    EXPECT_DOUBLE_EQ(cabecalho("VLR_ACRE"), 10.5);
    EXPECT_DOUBLE_EQ(cabecalho("TOT_NOTA"), 45.5);
    EXPECT_EQ(focusName(), "DBEdit_vlrPago");
    digita(tela->DBEdit_vlrPago, "50{Enter}");
    EXPECT_DOUBLE_EQ(cabecalho("TROCO"), 4.5);
    EXPECT_EQ(focusName(), "Cliente1");
    EXPECT_TRUE(f->ClienteCadastrado);

    tela->DBEdit_vlrPago->setFocus();
    tela->DBEdit_vlrPago->selectAll();
    digita(tela->DBEdit_vlrPago, "40{Enter}");
    EXPECT_DOUBLE_EQ(cabecalho("TROCO"), -5.5);
}

// The seller typed as 12 is 000012 and gives the seller line of the coupon; an unknown one is refused.
TEST_F(FechamentoTest, VendedorELinhaDoCupom) {
    vendaNoFechamento({{"123", "1"}});
    enterAte(tela->wwDBLCD_vendedor);
    dialogs.answer("Vendedor não Cadastrado !!", vcl::mrOk);
    digita(tela->wwDBLCD_vendedor, "77{Enter}");
    EXPECT_EQ(focusName(), "wwDBLCD_vendedor");
    tela->wwDBLCD_vendedor->selectAll();
    digita(tela->wwDBLCD_vendedor, "12{Enter}");
    EXPECT_EQ(tela->wwtbl_vendas->FieldByName("VENDEDOR").AsString(), "000012");
    ASSERT_GE(tela->LinhasCupom.size(), 7);
    EXPECT_EQ(tela->LinhasCupom[6], "Vend:012" + QString(39, ' '));
    EXPECT_TRUE(tela->DBText_vend->isVisible());
    EXPECT_EQ(focusName(), "wwDBLCD_formapagto");
}

// An empty payment form becomes 000000 and generates nothing; a credit form asks for the customer first,
// then writes its installments and leads to the closing button; an unknown form is refused.
TEST_F(FechamentoTest, FormaDePagamentoEParcelas) {
    vendaNoFechamento({{"123", "8"}});
    enterAte(tela->wwDBLCD_formapagto);
    EXPECT_EQ(tela->wwDBLCD_formapagto->text(), "000000");
    tela->wwDBLCD_formapagto->clear();
    digita(tela->wwDBLCD_formapagto, "{Enter}");
    EXPECT_EQ(tela->wwtbl_vendas->FieldByName("FPAGTO").AsString(), "000000");
    EXPECT_FALSE(tela->BBtn_geraparc->isEnabled());
    EXPECT_EQ(focusName(), "TipoPagamento");
    EXPECT_TRUE(titulos().isEmpty());

    tela->wwDBLCD_formapagto->setFocus();
    tela->wwDBLCD_formapagto->selectAll();
    dialogs.answer("Para Vendas a Prazo é Necessário Informar o Cliente!", vcl::mrOk);
    digita(tela->wwDBLCD_formapagto, "3060{Enter}");
    EXPECT_EQ(focusName(), "wwDBLCD_formapagto");
    EXPECT_TRUE(titulos().isEmpty());
    tela->wwDBLCD_formapagto->clear();

    tela->Cliente1->setFocus();
    EXPECT_EQ(focusName(), "TipoPagamento");
    tela->Cliente1->setFocus();
    digita(tela->Cliente1, "15{Enter}");
    EXPECT_EQ(focusName(), "wwDBLCD_vendedor");
    EXPECT_EQ(tela->wwtbl_vendas->FieldByName("COD_CLIENTE").AsString(), "000015");
    digita(tela->wwDBLCD_vendedor, "{Enter}");
    tela->wwDBLCD_formapagto->selectAll();
    dialogs.answer("Forma de Pagamento não Cadastrada !!", vcl::mrOk);
    digita(tela->wwDBLCD_formapagto, "9{Enter}");
    EXPECT_TRUE(titulos().isEmpty());

    tela->wwDBLCD_formapagto->selectAll();
    digita(tela->wwDBLCD_formapagto, "3060{Enter}");
    EXPECT_EQ(titulos(), (QStringList{"101 000001/1 15/03/2024 33,33 0 33,33 0",
                                      "101 000001/2 14/04/2024 33,33 33,33  30",
                                      "101 000001/3 14/05/2024 33,34 33,34  60"}));
    QApplication::processEvents();
    EXPECT_EQ(focusName(), "wwDBGrid2");
    EXPECT_TRUE(tela->GradeVisitada);
    EXPECT_EQ(dialogs.texts().size(), 2) << dialogs.texts().join('|').toStdString();
}

} // namespace

} // namespace vendabalcaotest
