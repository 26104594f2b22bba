// The closing page of the counter sale as a cashier fills it, and the closing of the coupon: the sale's
// postings, a printer that does not close, a closing pressed again, and a closing the program did not
// finish.
#include "FechamentoFixture.h"

#include "counter/BemaVendRotinas.h"
#include "counter/BuscarClientes.h"
#include "counter/DialogosVenda.h"
#include "counter/GeraParc.h"
#include "counter/LancaCheques.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/vcl/DBControls.h"
#include "platform/win/DurableFile.h"
#include "support/CaseName.h"

#include <QLabel>
#include <QStatusBar>

namespace vendabalcaotest {

using testsupport::focusName;

namespace {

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
    EXPECT_EQ(tela->DBEdit_vlrPago->text(), "189,00");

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
    // The message asks for the customer: the focus is on the customer's field.
    QApplication::processEvents();
    EXPECT_EQ(focusName(), "Cliente1");
    EXPECT_TRUE(titulos().isEmpty());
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

    // From the grid to the payment form with the mouse and back: nothing is asked (the first installment
    // is paid) and the installments stay as they are.
    tela->wwDBLCD_formapagto->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    tela->wwDBGrid2->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts().size(), 2) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(titulos(), (QStringList{"101 000001/1 15/03/2024 33,33 0 33,33 0",
                                      "101 000001/2 14/04/2024 33,33 33,33  30",
                                      "101 000001/3 14/05/2024 33,34 33,34  60"}));
}

class FechamentoCreditoTest : public FechamentoTest {};

// The printer does not close the coupon: the installments' down payment and the product history are
// written, nothing reaches the cash book, the page stays for another try; pressing it again writes no
// second history or payment row.
TEST_F(FechamentoCreditoTest, ImpressoraQueNaoFechaDeixaVendaAbertaParaNovaTentativa) {
    impressoraRecusaFechamento();
    vendaAPrazo();
    {
        TodasAsCaixas caixas;
        finaliza();
        EXPECT_FALSE(caixas.textos.isEmpty()); // the printer's refusal, as its component tells it
    }
    EXPECT_EQ(titulos(), (QStringList{"101 000001/1 15/03/2024 33,33 0 33,33 0",
                                      "101 000001/2 14/04/2024 33,33 33,33  30",
                                      "101 000001/3 14/05/2024 33,34 33,34  60"}));
    EXPECT_EQ(pagamentos(), QStringList{"101 000001/1 33,33 15/03/2024"});
    EXPECT_EQ(historico(), QStringList{"101 000123 2 15/03/2024 000001 CF 8 12,5 100 JOSE DA SILVA"});
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_TRUE(saldos().isEmpty());
    EXPECT_EQ(tela->caderno_balcao->ActivePageIndex(), 1);
    EXPECT_TRUE(tela->BBtn_fechar2->isEnabled());
    EXPECT_TRUE(tela->CupomAberto);
    EXPECT_FALSE(tela->Edit_Produto->isEnabled());
    EXPECT_EQ(tela->ContaItens, 0);
    EXPECT_EQ(tela->SituacaoCupom, "000001N");
    EXPECT_FALSE(QFile::exists(pendente()));
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);

    {
        TodasAsCaixas caixas;
        finaliza();
    }
    EXPECT_EQ(pagamentos(), QStringList{"101 000001/1 33,33 15/03/2024"});
    EXPECT_EQ(historico(), QStringList{"101 000123 2 15/03/2024 000001 CF 8 12,5 100 JOSE DA SILVA"});
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

// The history rows of the sale are replaced whatever filter the main form keeps on its history table: a
// row of another product left by an earlier try goes, another sale's rows stay.
TEST_F(FechamentoCreditoTest, HistoricoSubstituidoPeloControleMesmoComFiltro) {
    linha(f->wwtbl_Histo, {{"CONTROLE", 101}, {"COD_PRODUTO", "000777"}, {"TIPO", "2"}, {"QUANTIDADE", 1}});
    linha(f->wwtbl_Histo, {{"CONTROLE", 90}, {"COD_PRODUTO", "000777"}, {"TIPO", "2"}, {"QUANTIDADE", 3}});
    f->wwtbl_Histo->SetFilter("COD_PRODUTO='000123'");
    f->wwtbl_Histo->SetFiltered(true);
    vendaAPrazo();
    finaliza();
    EXPECT_EQ(
        linhas("HistoPro.DB", "CONTROLE;COD_PRODUTO", {"CONTROLE", "COD_PRODUTO", "QUANTIDADE"}, "KALMIRO"),
        (QStringList{"90 000777 3", "101 000123 8"}));
}

// Payment form 000000 with installments: after the printer's answer the sale's installments and payments
// are gone and the payment form is empty.
TEST_F(FechamentoTest, FormaAVistaApagaParcelasDepoisDaImpressora) {
    parametros({{"IMPRESSORA", "Daruma2"}});
    vendaNoFechamento({{"123", "2"}});
    enterAte(tela->wwDBLCD_formapagto);
    EXPECT_EQ(tela->wwDBLCD_formapagto->text(), "000000");
    digita(tela->wwDBLCD_formapagto, "{Enter}");
    ASSERT_EQ(titulos().size(), 1);
    finaliza();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(titulos().isEmpty());
    EXPECT_TRUE(pagamentos().isEmpty());
    // With its installments gone the sale posts what was paid less the change.
    EXPECT_EQ(caixa(), QStringList{"000001 15/03/2024 VENDA  25 1.1.01 500"});
    EXPECT_EQ(tela->wwtbl_vendas->FieldByName("FPAGTO").AsString(), "");
    EXPECT_EQ(tela->wwDBLCD_formapagto->text(), "");
}

// Installments due before today are told once, and the closing goes on.
TEST_F(FechamentoCreditoTest, TitulosVencidosAvisadosUmaVez) {
    vendaAPrazo();
    for (const char* doc : {"000001/2", "000001/3"}) {
        ASSERT_TRUE(tela->wwtbl_ctasreceber->Locate("DOCUMENTO", {doc}));
        tela->wwtbl_ctasreceber->Edit();
        tela->wwtbl_ctasreceber->FieldByName("VENCTO").SetAsDate(QDate(2024, 3, 1));
        tela->wwtbl_ctasreceber->Post();
    }
    dialogs.answer("Há Títulos com Vencimento anterior a Data Atual!", vcl::mrOk);
    finaliza();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(pagamentos().size(), 1);
}

// A closing the program did not finish: with the printer's close recorded the next start completes the
// postings at once; without it the printer's status tells whether the coupon is still open where it can
// (the MP-2100), and the cashier says whether it came out of the printer where it cannot (the MP-20).
struct CasoRetomada {
    const char* nome;
    const char* fase;
    const char* modelo; // of the next start; the coupon was left open on the printer
    int resposta;       // to the question, 0 when none is asked
    bool concluida;
};
void PrintTo(const CasoRetomada& c, std::ostream* os) {
    *os << c.nome;
}

class FechamentoRetomadaTest : public FechamentoFixture,
                               public ::testing::WithParamInterface<CasoRetomada> {};

TEST_P(FechamentoRetomadaTest, ProximaAberturaConcluiOuAvisa) {
    const CasoRetomada& c = GetParam();
    vendaNoFechamento({{"123", "4"}});
    enterAte(tela->DBEdit_vlrPago);
    digita(tela->DBEdit_vlrPago, "60{Enter}");
    impressoraRecusaFechamento();
    {
        TodasAsCaixas caixas;
        finaliza();
    }
    tela->wwtbl_vendas->Cancel();
    tela->hide();
    delete tela;
    // The program stopped with the coupon handed to the printer.
    ASSERT_TRUE(win::ensureFolder(win::programFolder()));
    QFile marca(pendente());
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.write(QByteArray("101\n000001\n") + c.fase + "\n");
    marca.close();

    parametros({{"IMPRESSORA", c.modelo}});
    if (c.resposta)
        dialogs.answer("O fechamento do Cupom 000001 foi interrompido. O cupom foi fechado na impressora?",
                       c.resposta);
    if (c.concluida)
        dialogs.answer("A venda do Cupom 000001, fechado na impressora antes da interrupção, foi concluída.",
                       vcl::mrOk);
    else
        dialogs.answer("A venda do Cupom 000001 continua em aberto: cancele o cupom com \"Cancela Último\".",
                       vcl::mrOk);
    abreTela();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(QFile::exists(pendente()));
    if (c.concluida) {
        EXPECT_EQ(caixa(), QStringList{"000001 15/03/2024 VENDA  50 1.1.01 500"});
        EXPECT_EQ(saldos(), QStringList{"15/03/2024 50  50"});
        EXPECT_EQ(cab("CTRL_LCTCX").toInt(), 500);
    } else {
        EXPECT_TRUE(caixa().isEmpty());
        EXPECT_TRUE(cab("CTRL_LCTCX").isNull());
    }
    EXPECT_DOUBLE_EQ(cab("VLR_PAGO").toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(cab("TROCO").toDouble(), 10.0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FechamentoRetomadaTest,
    ::testing::Values(CasoRetomada{"FechadoNaImpressora", "FECHADO", "Bematech 2100", 0, true},
                      CasoRetomada{"OperadorConfirmaOFechamento", "IMPRESSORA", "Bematech", vcl::mrYes, true},
                      CasoRetomada{"OperadorNegaOFechamento", "IMPRESSORA", "Bematech", vcl::mrNo, false},
                      CasoRetomada{"ImpressoraMostraOCupomAberto", "IMPRESSORA", "Bematech 2100", 0, false}),
    testsupport::caseNames([](const CasoRetomada& c) { return c.nome; }));

// A mark that cannot be read is reported and kept, never taken as no pending closing.
TEST_F(FechamentoTest, MarcaDanificadaEAvisadaEMantida) {
    ASSERT_TRUE(win::ensureFolder(win::programFolder()));
    QFile marca(pendente());
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.write("xyz\n");
    marca.close();
    dialogs.answer(vcl::mrOk);
    abreTela();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains("danificado"));
    EXPECT_TRUE(QFile::exists(pendente()));
}

// The closing mark on a disk that cuts it or refuses its sync: the closing stops before the printer with the
// reason told, no mark (empty or cut) is left, nothing is posted and the coupon stays open; once the disk
// has room the same closing goes through.
TEST_F(FechamentoTest, MarcaQueODiscoRecusaParaAntesDaImpressora) {
    vendaNoFechamento({{"123", "2"}});
    enterAte(tela->wwDBLCD_formapagto);
    digita(tela->wwDBLCD_formapagto, "{Enter}");
    for (const qint64 aceitos : {qint64(0), qint64(3), qint64(-1)}) {
        SCOPED_TRACE(aceitos);
        const qsizetype avisos = dialogs.texts().size();
        win::setWriteFault(QStringLiteral("FechamentoPendente.txt"), aceitos);
        dialogs.answer(vcl::mrOk);
        finaliza();
        win::setWriteFault({});
        ASSERT_EQ(dialogs.texts().size(), avisos + 1);
        const QString aviso = dialogs.texts().last();
        EXPECT_TRUE(aviso.startsWith("Não foi possível gravar o controle do fechamento em " + pendente()))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(aceitos < 0 ? "erro de leitura ou gravação no disco" : "disco cheio"))
            << aviso.toStdString();
        EXPECT_FALSE(QFile::exists(pendente()));
        EXPECT_TRUE(caixa().isEmpty());
        EXPECT_TRUE(tela->CupomAberto);
        EXPECT_TRUE(tela->BBtn_fechar2->isEnabled());
        libs->impressora.sincroniza();
        EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
    }
    finaliza();
    EXPECT_EQ(caixa().size(), 1);
    EXPECT_FALSE(QFile::exists(pendente()));
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
}

// The mark of the coupon just opened on a disk that refuses it: the cashier is told why, and the sale goes
// on (only a stop of the program would lose it).
TEST_F(FechamentoTest, MarcaDoCupomQueODiscoRecusaDizPorque) {
    abreTela();
    win::setWriteFault(QStringLiteral("CupomAberto.txt"), 0);
    dialogs.answer(vcl::mrOk);
    teclas(tela->Bbtn_abrir, "{F5}");
    win::setWriteFault({});
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0], "Não foi possível gravar " +
                                      counter::ArquivoMarca(counter::kMarcaCupomAberto) +
                                      " (disco cheio): se o programa parar, esta venda não será retomada.");
    EXPECT_TRUE(tela->CupomAberto);
    item("123", "1");
    EXPECT_DOUBLE_EQ(cabecalho("TOT_NOTA"), 12.5);
}

// The postings before the printer go together: a history the database refuses leaves the installments
// unsettled, tells the engine's message and lets the cashier press the closing again.
TEST_F(FechamentoCreditoTest, LancamentosAntesDaImpressoraTodosOuNenhum) {
    vendaAPrazo();
    bde::Database& db = *tela->wwtbl_vendas->database();
    db.exec(QStringLiteral("CREATE TRIGGER falha_historico BEFORE INSERT ON \"%1\" BEGIN "
                           "SELECT RAISE(ABORT, 'disco cheio'); END")
                .arg(db.physicalName("HistoPro")));
    const QStringList antes = titulos();
    dialogs.answer(vcl::mrOk);
    finaliza();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains("disco cheio")) << dialogs.texts()[0].toStdString();
    EXPECT_EQ(titulos(), antes);
    EXPECT_TRUE(historico().isEmpty());
    EXPECT_TRUE(tela->BBtn_fechar2->isEnabled());
    EXPECT_TRUE(tela->CupomAberto);
    EXPECT_FALSE(QFile::exists(pendente()));

    db.exec(QStringLiteral("DROP TRIGGER falha_historico"));
    finaliza();
    EXPECT_EQ(historico().size(), 1);
    EXPECT_EQ(caixa().size(), 1);
}

// The firms' own checks and payment-type defaults before anything is written.
TEST_F(FechamentoCreditoTest, PerfilExigeTipoDePagamento) {
    parametros({{"RAZAO_SOCIAL", "Raspel Comercio"}});
    vendaAPrazo();
    tela->TipoPagamento->clear();
    dialogs.answer("Informe o Tipo de Pagamento!", vcl::mrOk);
    finaliza();
    EXPECT_EQ(focusName(), "TipoPagamento");
    EXPECT_TRUE(historico().isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(FechamentoTest, PerfilPrimeiraVendaDoClienteSomenteComEntrada) {
    parametros({{"RAZAO_SOCIAL", "DUNIK LTDA"}, {"IMPRESSORA", "Daruma2"}});
    vendaNoFechamento({{"123", "8"}});
    enterAte(tela->Cliente1);
    digita(tela->Cliente1, "15{Enter}");
    digita(tela->wwDBLCD_vendedor, "{Enter}");
    tela->wwDBLCD_formapagto->selectAll();
    digita(tela->wwDBLCD_formapagto, "030060{Enter}");
    QApplication::processEvents();
    tela->TipoPagamento->setFocus();
    digita(tela->TipoPagamento, "CHEQUE{Enter}");
    dialogs.answer("ATENÇÃO: Primeira Venda para o Cliente! Somente com Entrada!", vcl::mrOk);
    finaliza();
    EXPECT_TRUE(historico().isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);

    // With an earlier sale of the customer the check passes.
    linha(f->tbl_venddevo, {{"CONTROLE", 7}, {"NRO_NOTA", "000007"}, {"COD_CLIENTE", "000015"}});
    finaliza();
    EXPECT_EQ(historico().size(), 1);
    // Closed without a down payment: nothing for the cash book.
    EXPECT_EQ(tela->caderno_balcao->ActivePageIndex(), 0);
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_TRUE(cab("CTRL_LCTCX").isNull());
    EXPECT_EQ(dialogs.pending(), 0);
}

struct CasoTipo {
    const char* nome;
    const char* firma;
    bool arquivo;     // Schalter.qv with "1" and "2"
    const char* tipo; // TPAGTO after the closing
};
void PrintTo(const CasoTipo& c, std::ostream* os) {
    *os << c.nome;
}

class FechamentoTipoTest : public FechamentoFixture, public ::testing::WithParamInterface<CasoTipo> {};

// A cash sale (no payment form) closed with the payment type of the firm's default.
TEST_P(FechamentoTipoTest, TipoDePagamentoPadrao) {
    const CasoTipo& c = GetParam();
    parametros({{"RAZAO_SOCIAL", c.firma}});
    if (c.arquivo) root.touch("c/Sistema/Schalter.qv", "1\r\n2\r\n");
    vendaNoFechamento({{"123", "1"}});
    enterAte(tela->DBEdit_vlrPago);
    digita(tela->DBEdit_vlrPago, "{Enter}");
    finaliza();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(cab("TPAGTO").toString(), c.tipo);
    EXPECT_EQ(tela->TipoPagamento->text(), c.tipo);
    EXPECT_TRUE(tela->BBtn_fechar2->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Perfis, FechamentoTipoTest,
                         ::testing::Values(CasoTipo{"Nenhum", "MERCADO BOM PRECO", false, ""},
                                           CasoTipo{"Meldra", "meldra materiais", false, "DINHEIRO"},
                                           CasoTipo{"Oskal", "OSKAL AGRO", false, "CHEQUE"},
                                           CasoTipo{"ArquivoSchalter", "MERCADO BOM PRECO", true,
                                                    "DINHEIRO"}),
                         testsupport::caseNames([](const CasoTipo& c) { return c.nome; }));

// The installments grid: a sum that differs from the total keeps the cashier in the grid; the payment
// type typed afterwards goes to every installment without one.
TEST_F(FechamentoCreditoTest, GradeConfereTotalETipoVaiParaAsParcelas) {
    vendaAPrazo();
    ASSERT_EQ(focusName(), "wwDBGrid2");
    ASSERT_TRUE(tela->wwtbl_ctasreceber->Locate("DOCUMENTO", {"000001/3"}));
    tela->wwtbl_ctasreceber->Edit();
    tela->wwtbl_ctasreceber->FieldByName("VALOR").SetAsFloat(33.33);
    tela->wwtbl_ctasreceber->Post();
    tela->BBtn_fechar2->setEnabled(false);
    dialogs.answer("Parcelas não conferem com total da nota...", vcl::mrOk);
    tela->TipoPagamento->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(focusName(), "wwDBGrid2");
    EXPECT_TRUE(tela->BBtn_fechar2->isEnabled());

    tela->wwtbl_ctasreceber->Edit();
    tela->wwtbl_ctasreceber->FieldByName("VALOR").SetAsFloat(33.34);
    tela->wwtbl_ctasreceber->Post();
    teclas(tela->wwDBGrid2, "{Tab}");
    EXPECT_EQ(focusName(), "TipoPagamento");
    ASSERT_TRUE(tela->wwtbl_ctasreceber->Locate("DOCUMENTO", {"000001/2"}));
    tela->wwtbl_ctasreceber->Edit();
    tela->wwtbl_ctasreceber->FieldByName("HIST_BANCO").SetAsString("BOLETO");
    tela->wwtbl_ctasreceber->Post();
    digita(tela->TipoPagamento, "CHEQUE{Enter}");
    EXPECT_EQ(focusName(), "BBtn_fechar2");
    EXPECT_EQ(linhas("CTARECEB.DB", "CONTROLE;DOCUMENTO", {"HIST_BANCO"}),
              (QStringList{"CHEQUE", "BOLETO", "CHEQUE"}));
    EXPECT_EQ(dialogs.pending(), 0);
}

// Changing the first installment shares the rest of the total among the others, the last taking the
// difference; changing another changes nothing else.
struct CasoParcelas {
    const char* nome;
    const char* forma;
    double primeira;
    bool outra; // the second installment is edited instead
    QStringList valores;
};
void PrintTo(const CasoParcelas& c, std::ostream* os) {
    *os << c.nome;
}

class FechamentoParcelasTest : public FechamentoFixture,
                               public ::testing::WithParamInterface<CasoParcelas> {};

TEST_P(FechamentoParcelasTest, PrimeiraParcelaRedistribui) {
    const CasoParcelas& c = GetParam();
    forma("000004", "QUATRO", {30, 60, 90, 120});
    forma("000001", "UMA", {30});
    vendaNoFechamento({{"123", "8"}});
    enterAte(tela->Cliente1);
    digita(tela->Cliente1, "15{Enter}");
    digita(tela->wwDBLCD_vendedor, "{Enter}");
    tela->wwDBLCD_formapagto->selectAll();
    digita(tela->wwDBLCD_formapagto, QString(c.forma) + "{Enter}");
    QApplication::processEvents();
    ASSERT_EQ(focusName(), "wwDBGrid2");
    bde::Table& r = *tela->wwtbl_ctasreceber;
    r.First();
    if (c.outra) r.Next();
    tela->ValorParcelaEnter();
    r.Edit();
    r.FieldByName("VALOR").SetAsFloat(c.primeira);
    r.Post();
    tela->ValorParcelaExit();
    EXPECT_EQ(linhas("CTARECEB.DB", "CONTROLE;DOCUMENTO", {"VALOR"}), c.valores);
    EXPECT_FALSE(tela->PrimeiraParcela);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FechamentoParcelasTest,
    ::testing::Values(
        CasoParcelas{"TresPrimeira40", "003060", 40, false, {"40", "30", "30"}},
        CasoParcelas{"TresPrimeira33", "003060", 33, false, {"33", "33,5", "33,5"}},
        CasoParcelas{"QuatroPrimeira10", "000004", 10, false, {"10", "30", "30", "30"}},
        CasoParcelas{"QuatroPrimeira10_01", "000004", 10.01, false, {"10,01", "30", "30", "29,99"}},
        CasoParcelas{"QuatroPrimeira10_02", "000004", 10.02, false, {"10,02", "29,99", "29,99", "30"}},
        CasoParcelas{"SegundaNaoRedistribui", "003060", 50, true, {"33,33", "50", "33,34"}},
        CasoParcelas{"UmaSo", "000001", 80, false, {"80"}}),
    testsupport::caseNames([](const CasoParcelas& c) { return c.nome; }));

// The vehicle panel: only with a customer; the plate and vehicle reach the coupon through the seller line.
TEST_F(FechamentoTest, VeiculoNaLinhaDoVendedor) {
    vendaNoFechamento({{"123", "1"}});
    tela->SpeedButton5Click();
    EXPECT_FALSE(tela->PVeiculo->isVisible());
    enterAte(tela->Cliente1);
    digita(tela->Cliente1, "15");
    tela->SpeedButton5Click();
    ASSERT_TRUE(tela->PVeiculo->isVisible());
    digita(tela->Placa, "ABC1234{Enter}");
    digita(tela->Veiculo, "CAMINHAO{Enter}");
    EXPECT_FALSE(tela->PVeiculo->isVisible());
    digita(tela->Cliente1, "{Enter}");
    digita(tela->wwDBLCD_vendedor, "12{Enter}");
    EXPECT_EQ(tela->LinhasCupom.value(6),
              "Vend:012" + QString("   Veiculo:ABC-1234 CAMINHAO").leftJustified(39, ' '));
}

// The customer's name picks another customer for the sale; the "Cliente:" label shows the customer's
// remarks; the cheques command opens over the sale's installments.
TEST_F(FechamentoCreditoTest, ClienteObservacoesECheques) {
    linha(f->wwtbl_clientes, {{"CODIGO", "000020"}, {"NOME", "MARIA SOUZA"}});
    vendaAPrazo();
    quandoAbrir<counter::TFBuscaCliente>([](counter::TFBuscaCliente& d) {
        quandoAbrir<counter::TConsulta_Clientes>(
            [](counter::TConsulta_Clientes& c) { QTest::mouseClick(c.BitBtn3, Qt::LeftButton); });
        testsupport::typeKeys(d.Localizar1, "MARIA{Enter}");
    });
    QTest::mouseClick(tela->DBText1, Qt::LeftButton);
    EXPECT_EQ(tela->wwtbl_vendas->FieldByName("COD_CLIENTE").AsString(), "000020");
    EXPECT_EQ(tela->Cliente1->text(), "000020");
    EXPECT_EQ(tela->LabelCliente->text(), "MARIA SOUZA");

    bool observacoes = false;
    quandoAbrir<counter::TFObservacoesCliente>([&](counter::TFObservacoesCliente& d) {
        observacoes = true;
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(tela->Label20, Qt::LeftButton);
    EXPECT_TRUE(observacoes);

    bool cheques = false;
    quandoAbrir<counter::TFLancaCheques2>([this, &cheques](counter::TFLancaCheques2& d) {
        cheques = d.src_Vencimentos->DataSet() == tela->wwtbl_ctasreceber;
        dialogs.answer(vcl::mrYes); // no cheques for the installments: leave all the same
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(tela->SpeedButton14, Qt::LeftButton);
    EXPECT_TRUE(cheques);
}

// The cashier types the first installment's value in the grid: the others share the rest of the total.
TEST_F(FechamentoCreditoTest, ValorDaPrimeiraParcelaDigitadoNaGrade) {
    vendaAPrazo();
    ASSERT_EQ(focusName(), "wwDBGrid2");
    tela->wwtbl_ctasreceber->First();
    teclas(tela->wwDBGrid2, "{Right}{Right}");
    teclas(tela->wwDBGrid2, "40");
    ASSERT_EQ(focusName(), "ValorParcela");
    EXPECT_TRUE(tela->PrimeiraParcela);
    teclas(tela->ValorParcela, "{Enter}");
    EXPECT_EQ(linhas("CTARECEB.DB", "CONTROLE;DOCUMENTO", {"VALOR"}), (QStringList{"40", "30", "30"}));
    EXPECT_FALSE(tela->PrimeiraParcela);
}

} // namespace

} // namespace vendabalcaotest
