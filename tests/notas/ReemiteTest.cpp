// The nota reissue screen driven by keys and clicks on a new shop's data: a nota re-entered with items that
// move no stock, substitution values, a service with its ISS, a bank and a foreign-trade fiscal code; a
// typed number kept at printing; the second-book cash entry of "&Grava"; an order imported without stock
// and the deletion of an imported order's nota; the item editor and the product lookup on this screen while
// the sale screen is open; two workstations recording second-book notas at once.
#include "ImpressaoPrevia.h"
#include "ReemiteFixture.h"

#include "core/controls/Feedback.h"
#include "masterdata/ConsultaProdutos.h"
#include "notas/EditItem.h"
#include "notas/EmitirNotaQuilta.h"
#include "notas/ReNota.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "printers/printfast.h"
#include "support/Child.h"

#include <QColor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProcess>
#include <QSet>

#include <cmath>
#include <cstdio>
#include <memory>

namespace notastest {

namespace {

class ReemiteTelaTest : public ReemiteFixture {
protected:
    // The day's cash balances added up, credits less debits.
    static double saldoDoDia() {
        double s = 0;
        for (const QString& l : linhas(QStringLiteral("SLDCAIXA.DB"), {"CREDITO", "DEBITO"})) {
            const QStringList v = l.split(' ');
            s += rtl::StrToFloat(v.value(0)) - rtl::StrToFloat(v.value(1));
        }
        return s;
    }
};

} // namespace

// A nota re-entered on the reissue: its items move no stock and carry their description and substitution
// values; the price of an item already priced stays; the nota price of the register is proposed; a code
// beginning with "2" is refused for a customer of the firm's state and one beginning with "3" taken; the
// service value gives its ISS and the total; the bank is stored in MOEDA and named; a typed number is kept
// when the nota is printed, and the series counter does not move.
TEST_F(ReemiteTelaTest, NotaReemitidaSemEstoqueComSubstituicaoServicoEBanco) {
    abreReemissao();
    inicia("1");
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    teclas("1{Enter}");
    if (foco() == QLatin1String("DBEdit_nomecli")) teclas("{Enter}");
    ASSERT_EQ(foco(), "wwDBLCD_vendedor");
    teclas("{Enter}");
    ASSERT_EQ(foco(), "wwDBLCD_cfop");
    dialogs.answer("Código Fiscal Inválido para este Cliente", vcl::mrOk);
    teclas("2202{Enter}");
    ASSERT_EQ(foco(), "wwDBLCD_cfop");
    tela->wwDBLCD_cfop->selectAll();
    teclas("3102{Enter}");
    ASSERT_EQ(foco(), "wwDBLCD_formapagto") << dialogs.texts().join('|').toStdString();
    teclas("{Enter}{Enter}");
    ASSERT_EQ(foco(), "DBEdit_dtsaida");
    teclas("{Enter}{Enter}1{Enter}{Enter}{Enter}S{Enter}{Enter}{Enter}{Enter}");
    teclas("{Enter}{Enter}");
    ASSERT_EQ(foco(), "Edit_Produto");
    ASSERT_NO_FATAL_FAILURE(itemReemite("123", "2", "", "20", "3,4"));
    ASSERT_NO_FATAL_FAILURE(itemReemite("777", "1", "2,5", "", ""));
    EXPECT_EQ(dialogs.pending(), 0);

    // No stock moved, and the nota price proposed.
    EXPECT_EQ(saldo("000123"), 50);
    EXPECT_EQ(saldo("000777"), 50);
    EXPECT_TRUE(linhas(QStringLiteral("MVTOPROD.DB"), {"COD_PRODUTO"}).isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("VENDITEM.DB"),
                     {"COD_PRODUTO", "VL_UNITARIO", "BASE_SUBST", "VL_SUBST", "DESPROD"},
                     QStringLiteral("COD_PRODUTO")),
              (QStringList{"000123 11 20 3,4 ARROZ 5KG REF-5", "000777 2,5   SABAO EM BARRA"}));
    EXPECT_DOUBLE_EQ(tela->wwtbl_venddevol->FieldByName("VL_SUBST").AsFloat(), 3.4);
    EXPECT_DOUBLE_EQ(tela->wwtbl_venddevol->FieldByName("TOT_NOTA").AsFloat(), 22 + 2.5 + 3.4);

    // The item typed again: its price stays though the register's changed, and its description follows
    // the register.
    reemiteProduto("000123", {{"PRECONOTA", 99.0}, {"NOME", "ARROZ TIPO 1"}});
    tela->Produtos->Refresh();
    core::T_Inicial->wwtbl_produto->Refresh();
    ASSERT_NO_FATAL_FAILURE(itemReemite("123", "3", "", "", ""));
    EXPECT_EQ(linhas(QStringLiteral("VENDITEM.DB"), {"COD_PRODUTO", "QUANTIDADE", "VL_UNITARIO", "DESPROD"},
                     QStringLiteral("COD_PRODUTO"))
                  .value(0),
              "000123 3 11 ARROZ TIPO 1 REF-5");
    EXPECT_EQ(saldo("000123"), 50);

    // The service and its description, then the bank.
    clicaAba(tela->AbaInferior, 0);
    testsupport::quandoAbrirModal<QDialog>([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Descrição do Serviço");
        auto* memo = d.findChild<vcl::TDBMemo*>();
        ASSERT_TRUE(memo);
        memo->setFocus();
        testsupport::typeKeys(memo, "MONTAGEM");
        QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    clica(re->Button1);
    ASSERT_TRUE(testsupport::showActive(tela));
    EXPECT_EQ(foco(), "DBEdit_vlrservico");
    digitaEm(re->DBEdit_vlrservico, "100");
    EXPECT_EQ(tela->wwtbl_venddevol->FieldByName("TOT_ISS").AsFloat(), 5.0);
    EXPECT_DOUBLE_EQ(tela->wwtbl_venddevol->FieldByName("TOT_NOTA").AsFloat(), 33 + 2.5 + 3.4 + 100);
    digitaEm(re->DBEdit_vlrservico, "0");
    EXPECT_EQ(tela->wwtbl_venddevol->FieldByName("TOT_ISS").AsFloat(), 0.0);
    digitaEm(re->DBEdit_vlrservico, "40");
    digitaEm(tela->wwDBLookupComboDlg1, "001");
    EXPECT_EQ(re->NewBanco->text(), "BANCO DO BRASIL");
    // A number typed for the nota.
    digitaEm(tela->DBEdit10, "555");
    clica(tela->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(cabecalhoReemite("MOEDA"), "001");
    EXPECT_EQ(cabecalhoReemite("SERVICO"), "MONTAGEM");
    EXPECT_EQ(cabecalhoReemite("TOT_ISS"), "2");
    EXPECT_EQ(cabecalhoReemite("CFOP"), "3102");

    // Printed on paper (no NF-e generator here), under the number typed.
    abreNotaNaPagina(0);
    const QByteArray impresso = impressoPelaPrevia(
        [] { return notas::FImprimirQuilta ? notas::FImprimirQuilta->PrintFast1->PreviewAtual() : nullptr; },
        [this] { clica(tela->BBtn_ImpNF); }, root.path() + QStringLiteral("/saidas/LPT1.prn"));
    EXPECT_TRUE(impresso.contains("555")) << impresso.toStdString();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(cabecalhoReemite("NRO_NOTA"), "555");
    EXPECT_EQ(campo("PARAMETR.DB", "SERIE1", "1", "PROX_S1"), "120");
    EXPECT_EQ(saldo("000123"), 50);
}

// "&Grava" and the second cash book, one nota paid at once (no payment form) per case: with the switch off
// nothing is counted; with it on the nota's total is counted once in its book however often it is recorded,
// and a changed total moves the same movement; with a bank chosen nothing is counted and the list keeps its
// book.
TEST_F(ReemiteTelaTest, GravaLancaOLivroAuxiliarUmaVez) {
    const struct {
        const char* nome;
        const char* auxiliar;
        const char* banco;
        QStringList movimentos;
        const char* livro;
    } casos[] = {
        {"switch off", "Não", "", {}, "Geral"},
        {"switch on", "Sim", "", {"1 25 1.01.001 1"}, "Conta 1"},
        {"switch on and a bank", "Sim", "001", {}, "Geral"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"VENDDEVO.DB", "VENDITEM.DB", "TBLCAIXA.DB", "SLDCAIXA.DB"}) {
            bde::Table limpa;
            limpa.SetDatabaseName(QStringLiteral("KALMIRO"));
            limpa.SetTableName(QLatin1String(t));
            limpa.Open();
            limpa.EmptyTable();
        }
        reemiteAjuste(QLatin1String(c.auxiliar));
        abreReemissao();
        inicia("1");
        ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
        ASSERT_NO_FATAL_FAILURE(itemReemite("123", "2", "12,5"));
        teclas("{Enter}");
        if (*c.banco) {
            clicaAba(tela->AbaInferior, 0);
            digitaEm(tela->wwDBLookupComboDlg1, QLatin1String(c.banco));
        }
        clica(tela->bbtn_grava);
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(tela->lbl->text(), c.livro);
        // Recorded again: counted once.
        tela->B3Click();
        abreNotaNaPagina(0);
        clica(tela->bbtn_grava);
        EXPECT_EQ(linhas(QStringLiteral("TBLCAIXA.DB"), {"AUXILIAR", "VALOR", "CONTA", "CTRL_LCTS"}),
                  c.movimentos);
        double saldoDoLivro = 0;
        for (const QString& l : linhas(QStringLiteral("SLDCAIXA.DB"), {"AUXILIAR", "CREDITO", "DEBITO"})) {
            const QStringList v = l.split(' ');
            EXPECT_EQ(v.value(0), "1");
            saldoDoLivro += rtl::StrToFloat(v.value(1)) - rtl::StrToFloat(v.value(2));
        }
        EXPECT_DOUBLE_EQ(std::abs(saldoDoLivro), c.movimentos.isEmpty() ? 0 : 25);
        if (!c.movimentos.isEmpty()) {
            // One more unit: the same movement takes the new total, the day balance with it.
            tela->B3Click();
            abreNotaNaPagina(2);
            ASSERT_NO_FATAL_FAILURE(itemReemite("777", "1", "5"));
            teclas("{Enter}");
            clica(tela->bbtn_grava);
            EXPECT_EQ(linhas(QStringLiteral("TBLCAIXA.DB"), {"VALOR", "CTRL_LCTS"}), QStringList{"30 1"});
            EXPECT_DOUBLE_EQ(std::abs(saldoDoDia()), 30);
        }
        tela->hide();
        delete tela;
    }
}

// A nota of the second book paid at once, recorded (its cash entry of 25), opened again and given one more
// unit, then its window closed: it is recorded as "&Sair" records it, the cash entry and the day balance
// taking the new total of 30 with the header.
TEST_F(ReemiteTelaTest, FechadaPelaJanelaComOutroTotalGravaComoSair) {
    reemiteAjuste(QStringLiteral("Sim"));
    abreReemissao();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    ASSERT_NO_FATAL_FAILURE(itemReemite("123", "2", "12,5"));
    teclas("{Enter}");
    clica(tela->bbtn_grava);
    tela->B3Click();
    abreNotaNaPagina(2);
    ASSERT_NO_FATAL_FAILURE(itemReemite("777", "1", "5"));
    teclas("{Enter}");
    EXPECT_TRUE(tela->close());
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(cabecalhoReemite("TOT_NOTA"), "30");
    EXPECT_EQ(linhas(QStringLiteral("TBLCAIXA.DB"), {"VALOR", "CTRL_LCTS"}), QStringList{"30 1"});
    EXPECT_DOUBLE_EQ(std::abs(saldoDoDia()), 30);
}

// Deleting the nota of an imported order hands the order back ("Não"), deletes the nota whole and gives
// nothing back to stock (it took nothing).
TEST_F(ReemiteTelaTest, ExclusaoDaNotaDeUmPedidoLiberaOPedido) {
    linha(f->wwtbl_pedidos, {{"CODIGO", "000007"}, {"GERADO", "Sim"}, {"CLIENTE", "000001"}});
    linha(f->wwtbl_pedidos, {{"CODIGO", "000008"}, {"GERADO", "Sim"}, {"CLIENTE", "000001"}});
    abreReemissao();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    ASSERT_NO_FATAL_FAILURE(itemReemite("123", "2", "12,5"));
    teclas("{Enter}");
    // The order it was imported from, as the import leaves it.
    clicaAba(tela->AbaInferior, 1);
    digitaEm(tela->DBEdit17, "7");
    clica(tela->bbtn_grava);
    EXPECT_EQ(cabecalhoReemite("PEDD_IMP"), "000007");
    abreNotaNaPagina(0);
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrYes);
    clica(tela->bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(linhas(QStringLiteral("VENDDEVO.DB"), {"CONTROLE"}).isEmpty());
    EXPECT_TRUE(linhas(QStringLiteral("VENDITEM.DB"), {"CONTROLE"}).isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("ACADPEDD.DB"), {"CODIGO", "GERADO"}, QStringLiteral("CODIGO")),
              (QStringList{"000007 Não", "000008 Sim"}));
    EXPECT_EQ(saldo("000123"), 50);
    EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(foco(), "bbtn_incluir");
}

// With the sale screen open too, F6 in the reissue's product box and "E&dita Item" act on the reissue: the
// code chosen lands in its product box, and the editor changes its current item.
TEST_F(ReemiteTelaTest, ConsultaEEditorAgemNaReemissaoComAVendaAberta) {
    venda = qobject_cast<notas::TVenda_devol*>(
        core::CreateRegisteredForm(QStringLiteral("TVenda_devol"), nullptr));
    ASSERT_TRUE(venda);
    venda->Show();
    abreReemissao();
    // A series numbered by hand: its items may be edited.
    inicia("M10", "44");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    ASSERT_NO_FATAL_FAILURE(itemReemite("123", "2", "12,5"));
    ASSERT_EQ(foco(), "Edit_Produto");
    testsupport::quandoAbrirModal<masterdata::TConsProduto>(
        [](masterdata::TConsProduto& t) { testsupport::typeKeys(t.Localizar1, "SABAO{Enter}{Enter}"); });
    QTest::keyClick(tela->Edit_Produto, Qt::Key_F6);
    if (!tela->isActiveWindow()) {
        ASSERT_TRUE(testsupport::showActive(tela));
    }
    EXPECT_EQ(tela->Edit_Produto->text(), "000777");
    EXPECT_EQ(venda->Edit_Produto->text(), "");

    tela->Edit_Produto->clear();
    ASSERT_TRUE(tela->wwTbl_venditem->Locate("COD_PRODUTO", {"000123"}));
    testsupport::quandoAbrirModal<notas::TItemEdit>([](notas::TItemEdit& d) {
        d.DBEdit_vlrtotal->setFocus();
        d.DBEdit_vlrtotal->selectAll();
        testsupport::typeKeys(d.DBEdit_vlrtotal, "50{Enter}");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    clica(tela->BBtn_EdReg);
    EXPECT_EQ(linhas(QStringLiteral("VENDITEM.DB"), {"CONTROLE", "QUANTIDADE", "VL_TOTAL"}),
              QStringList{"2 2 50"});
    EXPECT_EQ(saldo("000123"), 50);
}

namespace {

// A workstation recording `n` second-book notas paid at once on the reissue, one after another.
VALDORA_CHILD(reemite_livro_auxiliar) {
    const int n = args.value(0).toInt();
    int falhas = 0;
    vcl::DialogScript caixas([&falhas](const QString& m) {
        ++falhas;
        fprintf(stderr, "%s\n", qPrintable(m));
    });
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    notas::RegistraNotas();
    QPointer<notas::TVenda_devol> tela =
        qobject_cast<notas::TVenda_devol*>(core::CreateRegisteredForm(QStringLiteral("TReemite"), nullptr));
    tela->Show();
    if (!testsupport::showActive(tela)) return 5;
    auto em = [](const char* esperado) { return testsupport::focusName() == QLatin1String(esperado); };
    for (int i = 0; i < n && falhas == 0; ++i) {
        tela->B3Click();
        QTest::mouseClick(tela->bbtn_incluir, Qt::LeftButton);
        testsupport::typeKeys(tela, QStringLiteral("{Enter}{Enter}{Enter}"));
        if (!em("wwDBLCD_cliente")) return 6;
        testsupport::typeKeys(tela, QStringLiteral("1{Enter}"));
        if (em("DBEdit_nomecli")) testsupport::typeKeys(tela, QStringLiteral("{Enter}"));
        testsupport::typeKeys(tela, QStringLiteral("{Enter}5102{Enter}{Enter}{Enter}"));
        if (!em("DBEdit_dtsaida")) return 7;
        testsupport::typeKeys(tela,
                              QStringLiteral("{Enter}{Enter}1{Enter}{Enter}{Enter}S{Enter}{Enter}{Enter}"
                                             "{Enter}{Enter}{Enter}"));
        if (!em("Edit_Produto")) return 8;
        testsupport::typeKeys(tela, QStringLiteral("123{Enter}1{Enter}"));
        tela->DBEdit_vlrunitario->selectAll();
        testsupport::typeKeys(tela, QStringLiteral("10{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"));
        if (!em("bbtn_grava")) return 9;
        QTest::mouseClick(tela->bbtn_grava, Qt::LeftButton);
    }
    delete tela.data();
    return falhas == 0 ? 0 : 4;
}

class ReemiteImportacaoTest : public ReemiteFixture {};

class ReemiteEstacoesTest : public ReemiteFixture {};

} // namespace

// The reissue's order import: the order's header, items and installments, without what only the sale
// takes from an order (invoice date, place, commission, payment type, item sequence, the internal transfer's
// code and second stock) and without stock; each item keeps the order's description (the register's when the
// order has none); the red meter counts percent; a second import is refused.
TEST_F(ReemiteImportacaoTest, PedidoImportadoSemEstoqueComADescricaoDoPedido) {
    dadosDePedidos();
    pedido("000045", "001840", "000001",
           {{"DATA_FATURA", QDate(2024, 3, 10)}, {"COMISSAO", 7.5}, {"VL_DESC", 1234.5}});
    itemPedido("000045", 1, "000123", 2.0, 12.5, "ARROZ AGULHINHA DO PEDIDO");
    itemPedido("000045", 2, "000777", 1.0, 2.0, "SABAO NEUTRO DO PEDIDO");
    itemPedido("000045", 3, "7891234567895", 1.0, 8.0);
    parcelaPedido("000045", 1, QDate(2024, 4, 20), 100.0);
    parcelaPedido("000045", 2, QDate(2024, 5, 20), 150.0);
    abreReemissao();
    QList<int> medidor;
    auto posta = tela->wwTbl_venditem->AfterPost;
    tela->wwTbl_venditem->AfterPost = [&](bde::Table& t) {
        posta(t);
        medidor << tela->Percexec->Completed();
    };
    clica(tela->RG_Processo->Buttons(notas::TVenda_devol::ImportacaoPedido));
    clica(tela->bbtn_incluir);
    ASSERT_EQ(foco(), "Edit_Pedd");
    teclas("45{Enter}");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(foco(), "wwDBLCD_cliente") << dialogs.texts().join('|').toStdString();
    // Each item posted as the meter stood after the one before: 0, a third, two thirds; then back to 0.
    EXPECT_EQ(medidor, (QList<int>{0, 33, 66}));
    EXPECT_EQ(tela->Percexec->Total(), 100);
    EXPECT_EQ(tela->Percexec->Completed(), 0);
    EXPECT_EQ(tela->Percexec->ForeColor(), QColor(Qt::red));
    // As the import wrote them: the date typed, the code of the default fiscal codes, nothing of the sale's
    // own fields; each item with the order's description, or the register's.
    EXPECT_EQ(linhas(QStringLiteral("VENDDEVO.DB"), {"CFOP", "DT_EMISS", "TPAGTO", "PRACA_CLI", "VL_COMISS"}),
              QStringList{"5101 15/03/2024   "});
    EXPECT_EQ(linhas(QStringLiteral("VENDITEM.DB"),
                     {"COD_PRODUTO", "SEQ_PRODUTO", "QUANTIDADE", "DT_NOTA", "DESPROD"},
                     QStringLiteral("COD_PRODUTO")),
              (QStringList{"000123  2 15/03/2024 ARROZ AGULHINHA DO PEDIDO",
                           "000777  1 15/03/2024 SABAO NEUTRO DO PEDIDO",
                           "7891234567895  1 15/03/2024 FEIJAO PRETO 1KG"}));
    clica(tela->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();

    EXPECT_EQ(linhas(QStringLiteral("VENDDEVO.DB"),
                     {"SER_NOTA", "NRO_NOTA", "COD_CLIENTE", "PEDD_IMP", "FPAGTO", "TOT_NOTA"}),
              QStringList{"M10  001840 000045 000001 250"});
    EXPECT_EQ(cabecalhoReemite("OBSERV2"),
              "Nº:000045 Vend:000001 Carga:12    Desconto Promocional: R$1.234,50");
    for (const char* p : {"000123", "000777", "7891234567895"}) {
        EXPECT_EQ(saldo(QLatin1String(p)), 50) << p;
        EXPECT_EQ(campo("ACADPROD.DB", "CODIGO", QLatin1String(p), "SALDO_ATU2").toDouble(), 0) << p;
    }
    EXPECT_TRUE(linhas(QStringLiteral("MVTOPROD.DB"), {"COD_PRODUTO"}).isEmpty());
    EXPECT_EQ(
        linhas(QStringLiteral("CTARECEB.DB"), {"DOCUMENTO", "VENCTO", "VALOR"}, QStringLiteral("DOCUMENTO")),
        (QStringList{"000045/1 20/04/2024 100", "000045/2 20/05/2024 150"}));
    EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", "000045", "GERADO"), "Sim");

    dialogs.answer(QStringLiteral("Pedido selecionado já gerou Nota Fiscal"), vcl::mrOk);
    clica(tela->RG_Processo->Buttons(notas::TVenda_devol::ImportacaoPedido));
    clica(tela->bbtn_incluir);
    teclas("45{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(foco(), "Edit_Pedd");
    EXPECT_EQ(linhas(QStringLiteral("VENDDEVO.DB"), {"CONTROLE"}).size(), 1);
}

// Two workstations record 20 second-book notas of 10,00 each at once: 40 movements with 40 control
// numbers, each of 10,00 in book "1", and the day balance of the book 400,00.
TEST_F(ReemiteEstacoesTest, DuasEstacoesLancamOLivroAuxiliarSemSePerder) {
    reemiteAjuste(QStringLiteral("Sim"));
    std::unique_ptr<QProcess> a(testsupport::startChild(QStringLiteral("reemite_livro_auxiliar"), {"20"}));
    std::unique_ptr<QProcess> b(testsupport::startChild(QStringLiteral("reemite_livro_auxiliar"), {"20"}));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(540000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QStringList movimentos = linhas(QStringLiteral("TBLCAIXA.DB"), {"AUXILIAR", "VALOR"});
    EXPECT_EQ(movimentos.size(), 40);
    EXPECT_EQ(QSet<QString>(movimentos.begin(), movimentos.end()), QSet<QString>{"1 10"});
    const QStringList controles = linhas(QStringLiteral("TBLCAIXA.DB"), {"CTRL_LCTS"});
    EXPECT_EQ(QSet<QString>(controles.begin(), controles.end()).size(), 40);
    const QStringList notas = linhas(QStringLiteral("VENDDEVO.DB"), {"CTRL_LCTCX"});
    EXPECT_EQ(QSet<QString>(notas.begin(), notas.end()), QSet<QString>(controles.begin(), controles.end()));
    double s = 0;
    for (const QString& l : linhas(QStringLiteral("SLDCAIXA.DB"), {"AUXILIAR", "CREDITO", "DEBITO"})) {
        const QStringList v = l.split(' ');
        EXPECT_EQ(v.value(0), "1");
        s += rtl::StrToFloat(v.value(1)) - rtl::StrToFloat(v.value(2));
    }
    EXPECT_DOUBLE_EQ(std::abs(s), 400);
}

} // namespace notastest
