// The load nota screen's "&Grava", "&Sair", "&Imprime " and "&Exclui" as the clerk presses them: the history
// rows every save rewrites, the number a nota gets at its first printing with everything that carries it,
// the deletion that gives back what the nota moved; two workstations numbering at once and a workstation
// killed while it numbers or deletes.
#include "PedidoFixture.h"

#include "orders/ConfiguraNota.h"
#include "orders/ImprimeNotaCarga.h"
#include "orders/VendaCargas.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/MaskEdit.h"
#include "support/Child.h"
#include "support/Modal.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QProcess>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>

namespace notacargatest {

using pedidostest::aberta;
using pedidostest::poe;
using pedidostest::todas;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

void altera(const QString& tabela, const QString& chave, const QVariant& valor, const QVariantMap& campos) {
    std::unique_ptr<bde::Table> t = aberta(tabela);
    for (t->First(); !t->Eof(); t->Next()) {
        if (t->FieldByName(chave).AsString() != valor.toString()) continue;
        t->Edit();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t->FieldByName(it.key()).SetValue(it.value());
        t->Post();
    }
}

// Runs `acao` closing the nota printer (any screen shown modally) as soon as it shows.
void fechandoImpressora(const std::function<void()>& acao) {
    QTimer fecha;
    fecha.setInterval(5);
    QObject::connect(&fecha, &QTimer::timeout, [] {
        if (auto* tela = qobject_cast<vcl::TForm*>(QApplication::activeModalWidget())) tela->Close();
    });
    fecha.start();
    acao();
    fecha.stop();
}

// A nota as the import leaves it before its first printing, of the order `pedido` of load 7: two items of one
// unit (the first with a serial number), three receivables "/1".."/3" and the payment row of the first.
void notaSemNumero(int controle, const QString& serie = "M10", const QString& pedido = {}) {
    poe("VENDDEVO.DB", {{"CONTROLE", controle},
                        {"SER_NOTA", serie},
                        {"CARGA", 7},
                        {"COD_CLIENTE", "000012"},
                        {"NOME_CLI", "MERCADO DO PORTO"},
                        {"VENDEDOR", "000001"},
                        {"CFOP", "5.12.0"},
                        {"CLI_FORN", "Cliente"},
                        {"TIPO_NOTA", "Importacao"},
                        {"DT_EMISS", QDate(2024, 3, 12)},
                        {"PEDD_IMP", pedido},
                        {"TOT_NOTA", 30.0}});
    for (auto [seq, produto, preco] : {std::tuple{1, "000001", 20.0}, {2, "000002", 10.0}})
        poe("VENDITEM.DB", {{"CONTROLE", controle},
                            {"SEQ_PRODUTO", seq},
                            {"COD_PRODUTO", produto},
                            {"QUANTIDADE", 1.0},
                            {"VL_UNITARIO", preco},
                            {"VL_TOTAL", preco},
                            {"TBL_PRECO", "01"},
                            {"COD_CLIENTE", "000012"},
                            {"DT_NOTA", QDate(2024, 3, 10)},
                            {"CLI_FORN", "Cliente"}});
    poe("VENDGRNT.DB", {{"CONTROLE", controle}, {"COD_PRODUTO", "000001"}, {"NRO_SERIE", "SN-1"}});
    for (int i = 1; i <= 3; ++i)
        poe("CTARECEB.DB", {{"CONTROLE", controle},
                            {"DOCUMENTO", QString("/%1").arg(i)},
                            {"COD_CLIENTE", "000012"},
                            {"VALOR", 10.0},
                            {"COD_PARC", 30 * (i - 1)}});
    poe("PARCRECE.DB",
        {{"CONTROLE", controle}, {"DOCUMENTO", "/1"}, {"RECIBO", "/1"}, {"COD_CLIENTE", "000012"}});
}

} // namespace

class NotaCargaTest : public pedidostest::PedidoFixture {
protected:
    QPointer<orders::Tfvendascargas> vc;

    void SetUp() override {
        PedidoFixture::SetUp();
        if (HasFatalFailure()) return;
        win::Clock::setNow(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        parametro("UF", "RS");
        parametro("SERIE1", "M10");
        parametro("PROX_S1", 120);
        parametro("PROX_S2", 5);
        parametro("CTACX_VENDAS", "1.01.001");
        parametro("CX_VENDAS", true);
        registro(f->wwTbl_PlanoCta,
                 {{"CODIGO", "1.01.001"}, {"NOME", "CAIXA VENDAS"}, {"DEB_CRE", "Débito"}});
        vendedor("000001", "ANA");
        cliente("000012", "MERCADO DO PORTO", {{"UF", "RS"}, {"VENDEDOR", "000001"}});
        for (const char* c : {"5.12.0", "5.12.1"})
            linha(f->wwTbl_cfop, {{"CODIGO", c},
                                  {"DESCRICAO", QStringLiteral("VENDA %1").arg(c)},
                                  {"CALC_ICMS", "Não"},
                                  {"CALC_IPI", "Não"},
                                  {"CALC_FUNR", "Não"},
                                  {"FORA_ESTB", "Não"}});
        produto("000001", "ARROZ 5KG", 20);
        produto("000002", "FEIJAO 1KG", 8);
        linha(f->TPagto, {{"Codigo", 1}, {"Tipo", "DINHEIRO"}, {"Baixa", "Sim"}});
        forma("000001", "ENTRADA + 30", 0, {0, 30});
    }

    // An order of a load with its lines (product, quantity, unit price), as the orders-per-load screen
    // leaves it; "S" in EMITIDO makes a nota of the first series.
    static void pedido(const QString& codigo, int carga,
                       const QList<std::tuple<QString, double, double>>& itens, const QString& forma = {},
                       const QString& emitido = "S") {
        poe("ACADPEDD.DB", {{"CODIGO", codigo},
                            {"CARGA", carga},
                            {"CLIENTE", "000012"},
                            {"VENDEDOR", "000001"},
                            {"GERADO", "Não"},
                            {"EMITIDO", emitido},
                            {"FORM_PAGTO", forma},
                            {"TPAGTO", "DINHEIRO"}});
        int seq = 0;
        for (const auto& [produto, qtde, preco] : itens)
            poe("PEDDITEM.DB", {{"PEDIDO", codigo},
                                {"CARGA", carga},
                                {"SEQ", ++seq},
                                {"COD_PRODUTO", produto},
                                {"QUANTIDADE", qtde},
                                {"VL_UNITARIO", preco},
                                {"TBL_PRECO", "01"}});
    }

    void abreTela() {
        vc = telaDoComando<orders::Tfvendascargas>(QStringLiteral("EmitirNotaFiscal1Click"));
        ASSERT_NE(vc, nullptr);
    }
    // The load typed and Enter, the emission date typed in the settings dialog and "&Importar Carga".
    void importa(const QString& carga, const QString& emissao) {
        clica(vc->Carga);
        vc->Carga->selectAll();
        testsupport::quandoAbrirModal<orders::TConfNota>([emissao](orders::TConfNota& d) {
            QTest::mouseClick(d.DataEmissao, Qt::LeftButton);
            d.DataEmissao->selectAll();
            typeKeys(d.DataEmissao, emissao + "{Enter}");
            QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        });
        dialogs.answer("Carga Importada", vcl::mrOk);
        typeKeys(vc->Carga, carga + "{Enter}");
        QApplication::setActiveWindow(f.get());
        QTest::qWait(0);
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // The list walked with the keys to the nota of that control number, then a double-click on it.
    void abreNota(int controle) {
        vcl::TwwDBGrid* g = vc->wwDBGrid1;
        clica(g);
        for (int i = 0; i < 50; ++i) {
            const int aqui = vc->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger();
            if (aqui == controle) break;
            typeKeys(g, aqui < controle ? "{Down}" : "{Up}");
        }
        ASSERT_EQ(vc->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger(), controle);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->currentIndex()).center());
        ASSERT_EQ(vc->AbaSuperior->ActivePageIndex(), 1);
    }
    // A button's letter with Alt, pressed where the focus is.
    static void alt(Qt::Key letra) {
        QWidget* alvo = QApplication::focusWidget();
        ASSERT_NE(alvo, nullptr);
        QTest::keyClick(alvo, letra, Qt::AltModifier);
    }
    void imprime() {
        fechandoImpressora([] { alt(Qt::Key_I); });
        // The nota printer closed: the main window is active again, as the window manager makes it.
        QApplication::setActiveWindow(f.get());
        QTest::qWait(0);
    }
    static QString campo(const QString& tabela, const QString& chave, const QVariant& valor,
                         const QString& c) {
        return aberta(tabela)->Lookup(chave, {valor}, c).toString();
    }
    static QString nota(int controle, const char* c) { return campo("VENDDEVO.DB", "CONTROLE", controle, c); }
    static int controleDoPedido(const QString& pedido) {
        return campo("VENDDEVO.DB", "PEDD_IMP", pedido, "CONTROLE").toInt();
    }
};

// ---------------------------------------------------------------- saving

using NotaCargaGravacaoTest = NotaCargaTest;

// "&Grava" rewrites the nota's history rows: one per item however often it is saved, each with the product's
// balance, the item's date, the nota's number and customer; the volume is the exact sum of the quantities;
// the screen goes back to "&Acesso" with "&Importar" focused. "&Sair" with no nota closes without writing,
// with notas it saves the current one first.
TEST_F(NotaCargaGravacaoTest, SavingTwiceKeepsOneHistoryRowPerItem) {
    ASSERT_NO_FATAL_FAILURE(abreTela());
    clica(vc->bbtn_incluir);
    alt(Qt::Key_S);
    EXPECT_TRUE(vc.isNull() || !vc->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(todas("HistoPro.DB", {"CONTROLE"}).isEmpty());

    pedido("000001", 7, {{"000001", 1.5, 20}, {"000002", 2.25, 8}, {"000001", 0.3333, 20}}, {}, "N");
    ASSERT_NO_FATAL_FAILURE(abreTela());
    importa("7", "12032024");
    const int controle = controleDoPedido("000001");
    ASSERT_GT(controle, 0);
    // The items of an "SF" nota carry its number from its first printing on; a line's money is in cents.
    const QStringList esperadas = {
        "000001 98,1667 2 10/03/2024 10/03/2024   1,5 20 30 MERCADO DO PORTO",
        "000002 97,75 2 10/03/2024 10/03/2024   2,25 8 18 MERCADO DO PORTO",
        "000001 98,1667 2 10/03/2024 10/03/2024   0,3333 20 6,67 MERCADO DO PORTO"};
    const QStringList campos = {"COD_PRODUTO", "ESTOQUE",  "TIPO",     "DATA_NOTA",
                                "DATA_NOTA1",  "NRO_NOTA", "SER_NOTA", "QUANTIDADE",
                                "VL_UNITARIO", "VL_TOTAL", "NOME_CLI"};
    EXPECT_EQ(linhas("HistoPro.DB", "CONTROLE", controle, campos), esperadas);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_NO_FATAL_FAILURE(abreNota(controle));
        alt(Qt::Key_G);
        EXPECT_EQ(vc->AbaSuperior->ActivePageIndex(), 0);
        EXPECT_EQ(focusName(), "bbtn_incluir");
        EXPECT_TRUE(vc->bbtn_sair->isEnabled());
        EXPECT_EQ(linhas("HistoPro.DB", "CONTROLE", controle, campos), esperadas);
    }
    EXPECT_EQ(nota(controle, "NTQUANTID"), "4.0833");

    // "&Sair" on a nota being edited: the change is stored with it, the history stays one row per item.
    ASSERT_NO_FATAL_FAILURE(abreNota(controle));
    clica(vc->DBEdit_nomecli);
    typeKeys(vc->DBEdit_nomecli, "{End} LTDA");
    alt(Qt::Key_S);
    EXPECT_TRUE(vc.isNull() || !vc->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nota(controle, "NOME_CLI"), "MERCADO DO PORTO LTDA");
    EXPECT_EQ(linhas("HistoPro.DB", "CONTROLE", controle, {"NOME_CLI"}),
              QStringList(3, "MERCADO DO PORTO LTDA"));
    EXPECT_EQ(dialogs.pending(), 0);
}

// ---------------------------------------------------------------- numbering

using NotaCargaNumeracaoTest = NotaCargaTest;

// The first printing numbers the nota past the numbers its series already holds (000120 and 000121 of
// "M10"; 000122 of "SF" does not block) and leaves PROX_S1 on the number given; the items, serial, history,
// receivables (000122/1..3) and payment (000122 put in front) carry it; the empty observation takes the first
// item's tax situation. The next nota finds 122 taken and gets 000123; printing again changes nothing; a nota
// of "SF" without a number counts on PROX_S2.
TEST_F(NotaCargaNumeracaoTest, FirstPrintingNumbersTheNotaAndAllThatCarriesItsNumber) {
    poe("VENDDEVO.DB", {{"CONTROLE", 1}, {"SER_NOTA", "M10"}, {"NRO_NOTA", "000120"}});
    poe("VENDDEVO.DB", {{"CONTROLE", 2}, {"SER_NOTA", "M10"}, {"NRO_NOTA", "000121"}});
    poe("VENDDEVO.DB", {{"CONTROLE", 3}, {"SER_NOTA", "SF"}, {"NRO_NOTA", "000122"}});
    poe("VENDDEVO.DB", {{"CONTROLE", 4}, {"SER_NOTA", "SF"}, {"NRO_NOTA", "000005"}});
    notaSemNumero(10);
    notaSemNumero(11);
    notaSemNumero(12, "SF");
    altera("VENDDEVO.DB", "CONTROLE", 11, {{"OBSERV2", "ENTREGA NA SEDE"}});
    poe("APRDTRIB.DB", {{"COD_PROD", "000002"}, {"UF", "RS"}, {"COD_STRIB", "40"}});
    poe("APRDTRIB.DB", {{"COD_PROD", "000001"}, {"UF", "RS"}, {"COD_STRIB", "41"}});
    poe("ACADSITT.DB", {{"CODIGO", "40"}, {"DESCRICAO1", "ISENTO CONFORME ART. 5"}});
    poe("ACADSITT.DB", {{"CODIGO", "41"}, {"DESCRICAO1", "NAO TRIBUTADO"}});

    ASSERT_NO_FATAL_FAILURE(abreTela());
    ASSERT_NO_FATAL_FAILURE(abreNota(10));
    imprime();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(nota(10, "NRO_NOTA"), "000122");
    EXPECT_EQ(vc->DBEdit10->text(), "000122");
    EXPECT_EQ(f->wwtbl_parametros->FieldByName("PROX_S1").AsInteger(), 122);
    EXPECT_EQ(f->wwtbl_parametros->FieldByName("PROX_S2").AsInteger(), 5);
    EXPECT_EQ(nota(10, "OBSERV2"), "NAO TRIBUTADO");
    EXPECT_EQ(linhas("VENDITEM.DB", "CONTROLE", 10, {"NRO_NOTA", "SER_NOTA"}),
              QStringList({"000122 M10", "000122 M10"}));
    EXPECT_EQ(linhas("VENDGRNT.DB", "CONTROLE", 10, {"NRO_NOTA", "SER_NOTA"}), QStringList({"000122 M10"}));
    EXPECT_EQ(linhas("HistoPro.DB", "CONTROLE", 10, {"COD_PRODUTO", "NRO_NOTA", "SER_NOTA"}),
              QStringList({"000001 000122 M10", "000002 000122 M10"}));
    EXPECT_EQ(linhas("CTARECEB.DB", "CONTROLE", 10, {"DOCUMENTO", "NRO_NOTA", "SER_NOTA", "VALOR"}),
              QStringList({"000122/1 000122 M10 10", "000122/2 000122 M10 10", "000122/3 000122 M10 10"}));
    EXPECT_EQ(linhas("PARCRECE.DB", "CONTROLE", 10, {"DOCUMENTO", "RECIBO", "NRO_NOTA", "SER_NOTA"}),
              QStringList({"000122/1 000122/1 000122 M10"}));

    struct Caso {
        int controle;
        const char* numero;
        int proxS1, proxS2;
        const char* observacao;
    } const casos[] = {
        {11, "000123", 123, 5, "ENTREGA NA SEDE"}, // 122 is taken now; a filled observation stays
        {10, "000122", 123, 5, "NAO TRIBUTADO"},   // printed again: the same number, no counter moves
        {12, "000006", 123, 6, "NAO TRIBUTADO"},   // "SF": PROX_S2, past its 000005
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.controle);
        vc->AbaSuperior->SetActivePage(0, true);
        ASSERT_NO_FATAL_FAILURE(abreNota(c.controle));
        imprime();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(nota(c.controle, "NRO_NOTA"), c.numero);
        EXPECT_EQ(nota(c.controle, "OBSERV2"), c.observacao);
        EXPECT_EQ(f->wwtbl_parametros->FieldByName("PROX_S1").AsInteger(), c.proxS1);
        EXPECT_EQ(f->wwtbl_parametros->FieldByName("PROX_S2").AsInteger(), c.proxS2);
        EXPECT_EQ(
            linhas("CTARECEB.DB", "CONTROLE", c.controle, {"DOCUMENTO"}),
            QStringList({QString(c.numero) + "/1", QString(c.numero) + "/2", QString(c.numero) + "/3"}));
        EXPECT_EQ(linhas("PARCRECE.DB", "CONTROLE", c.controle, {"DOCUMENTO", "RECIBO"}),
                  QStringList({QString("%1/1 %1/1").arg(c.numero)}));
    }
}

// "&Imprime " ends on the nota printer, modal on the nota just numbered; on a new shop no nota layout is
// named in the parameters, so its OK says so and prints nothing, and the number stays.
TEST_F(NotaCargaNumeracaoTest, PrintingOpensTheNotaPrinterOnTheNumberedNota) {
    poe("VENDDEVO.DB", {{"CONTROLE", 1}, {"SER_NOTA", "M10"}, {"NRO_NOTA", "000120"}});
    notaSemNumero(10);
    ASSERT_NO_FATAL_FAILURE(abreTela());
    ASSERT_NO_FATAL_FAILURE(abreNota(10));
    QString titulo;
    testsupport::quandoAbrirModal<orders::TTela_ImprNotaCargas>([&](orders::TTela_ImprNotaCargas& t) {
        titulo = t.Label1->text();
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    });
    dialogs.answer(vcl::mrOk);
    alt(Qt::Key_I);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(nota(10, "NRO_NOTA"), "000121");
    EXPECT_TRUE(titulo.contains("000121")) << titulo.toStdString();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts().constLast(), "Configuração de impressão não informada. Nada foi impresso.");
}

// A refused printing numbers nothing and writes nothing: a series other than SERIE1 and "SF" (the message
// names both, the focus returns to "&Imprime "), a blank series, or a user below the module's level.
TEST_F(NotaCargaNumeracaoTest, WrongSeriesOrLevelRefusesAndChangesNothing) {
    notaSemNumero(10);
    ASSERT_NO_FATAL_FAILURE(abreTela());
    const auto estado = [] {
        return todas("VENDDEVO.DB", {"NRO_NOTA", "SER_NOTA", "OBSERV2", "NTQUANTID"}) +
               todas("VENDITEM.DB", {"NRO_NOTA", "SER_NOTA"}) +
               todas("CTARECEB.DB", {"DOCUMENTO", "NRO_NOTA"}) +
               todas("PARCRECE.DB", {"DOCUMENTO", "RECIBO"}) + todas("PARAMETR.DB", {"PROX_S1", "PROX_S2"}) +
               todas("HistoPro.DB", {"CONTROLE"});
    };
    const struct {
        const char* serie;
        int nivel;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"X1", 1, "Para Emitir Nota Fiscal, a Série deve ser M10 ou SF.", "BBtn_ImpNF"},
        {"", 1, "Para Emitir Nota Fiscal, a Série deve ser M10 ou SF.", "BBtn_ImpNF"},
        {"M10", 9, "Módulo Nível 9. Impossível Acesso com Nível 5", "wwDBLCD_cliente"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        altera("VENDDEVO.DB", "CONTROLE", 10, {{"SER_NOTA", c.serie}});
        altera("MODLSIST.DB", "PAS", "AUTO0121", {{"NIVEL", c.nivel}});
        const QStringList antes = estado();
        vc->AbaSuperior->SetActivePage(0, true);
        vc->wwtbl_venddevol->Refresh();
        ASSERT_NO_FATAL_FAILURE(abreNota(10));
        dialogs.answer(c.mensagem, vcl::mrOk);
        imprime();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(focusName(), c.foco);
        vc->wwtbl_venddevol->Cancel();
        EXPECT_EQ(estado(), antes);
    }
}

// ---------------------------------------------------------------- deletion

using NotaCargaExclusaoTest = NotaCargaTest;

// Two items of 3 and 5 units imported on the 10th with the emission date of the 12th, paid 0 + 30 with the
// first installment in the cash book. "&Exclui" and "Sim": the stock comes back on the 12th, the cash
// movement and its day balance go, the receivables with their payments, the history and the nota go, the
// order is pending again (not its namesake of another load); the other nota of the load stays. Imported
// again, the order has one nota with one set of receivables and one cash movement.
TEST_F(NotaCargaExclusaoTest, DeletingGivesBackStockCashReceivablesAndTheOrder) {
    pedido("000001", 7, {{"000001", 3, 20}, {"000002", 5, 8}}, "000001");
    pedido("000002", 7, {{"000001", 1, 20}}, {}, "N");
    pedido("000001", 8, {{"000001", 2, 20}});
    altera("ACADPEDD.DB", "CARGA", 8, {{"GERADO", "Sim"}});
    const QStringList caixaAntes = todas("TBLCAIXA.DB", {"CTRL_LCTS", "VALOR"});
    ASSERT_NO_FATAL_FAILURE(abreTela());
    importa("7", "12032024");
    const int controle = controleDoPedido("000001");
    const int outra = controleDoPedido("000002");
    const int caixa = nota(controle, "CTRL_LCTCX").toInt();
    ASSERT_GT(caixa, 0);
    ASSERT_EQ(linhas("CTARECEB.DB", "CONTROLE", controle, {"DOCUMENTO"}).size(), 2);
    ASSERT_FALSE(linhas("PARCRECE.DB", "CONTROLE", controle, {"DOCUMENTO"}).isEmpty());
    ASSERT_EQ(linhas("TBLCAIXA.DB", "CTRL_LCTS", caixa, {"VALOR"}).size(), 1);
    EXPECT_EQ(campo("ACADPROD.DB", "CODIGO", "000001", "SALDO_ATU"), "96");
    const QString entrada = campo("TBLCAIXA.DB", "CTRL_LCTS", caixa, "VALOR");
    // The installment paid at once enters the cash, whatever the nature of its account.
    EXPECT_EQ(todas("SLDCAIXA.DB", {"DT_CAIXA", "CREDITO"}), QStringList({"10/03/2024 " + entrada}));
    const QStringList outraAntes = linhas("VENDITEM.DB", "CONTROLE", outra, {"COD_PRODUTO", "QUANTIDADE"}) +
                                   linhas("HistoPro.DB", "CONTROLE", outra, {"COD_PRODUTO"});

    win::Clock::setNow(QDateTime(QDate(2024, 3, 20), QTime(16, 0)));
    ASSERT_NO_FATAL_FAILURE(abreNota(controle));
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrYes);
    alt(Qt::Key_E);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(vc->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "bbtn_incluir");

    EXPECT_TRUE(nota(controle, "CONTROLE").isEmpty());
    for (const char* tabela : {"VENDITEM.DB", "VENDGRNT.DB", "CTARECEB.DB", "PARCRECE.DB", "HistoPro.DB"})
        EXPECT_TRUE(linhas(tabela, "CONTROLE", controle, {"CONTROLE"}).isEmpty()) << tabela;
    EXPECT_EQ(campo("ACADPROD.DB", "CODIGO", "000001", "SALDO_ATU"), "99");
    EXPECT_EQ(campo("ACADPROD.DB", "CODIGO", "000002", "SALDO_ATU"), "100");
    EXPECT_EQ(linhas("MVTOPROD.DB", "PRODUTO", "000001", {"DATA", "SAIDA"}),
              QStringList({"10/03/2024 4", "12/03/2024 -3"}));
    EXPECT_EQ(linhas("MVTOPROD.DB", "PRODUTO", "000002", {"DATA", "SAIDA"}),
              QStringList({"10/03/2024 5", "12/03/2024 -5"}));
    EXPECT_EQ(todas("TBLCAIXA.DB", {"CTRL_LCTS", "VALOR"}), caixaAntes);
    // The balance of the day the movement was counted on, not of the day of the deletion.
    EXPECT_EQ(todas("SLDCAIXA.DB", {"DT_CAIXA", "CREDITO", "SALDO"}), QStringList({"10/03/2024 0 0"}));
    QStringList pedidos = todas("ACADPEDD.DB", {"CODIGO", "CARGA", "GERADO"});
    pedidos.sort();
    EXPECT_EQ(pedidos, QStringList({"000001 7 Não", "000001 8 Sim", "000002 7 Sim"}));
    EXPECT_EQ(linhas("VENDITEM.DB", "CONTROLE", outra, {"COD_PRODUTO", "QUANTIDADE"}) +
                  linhas("HistoPro.DB", "CONTROLE", outra, {"COD_PRODUTO"}),
              outraAntes);

    // The order imported again: one nota, its own receivables and payments, one cash movement.
    importa("7", "20032024");
    const int nova = controleDoPedido("000001");
    ASSERT_GT(nova, 0);
    EXPECT_EQ(todas("VENDDEVO.DB", {"PEDD_IMP"}).filter("000001").size(), 1);
    for (const char* tabela : {"PARCRECE.DB", "CTARECEB.DB"}) {
        const QStringList controles = todas(tabela, {"CONTROLE"});
        EXPECT_EQ(QSet<QString>(controles.begin(), controles.end()), QSet<QString>({QString::number(nova)}))
            << tabela;
    }
    EXPECT_EQ(todas("TBLCAIXA.DB", {"CTRL_LCTS"}).size(), caixaAntes.size() + 1);
}

// "Não" to the question, and the button on the items page, change nothing; a fiscal code that moves no
// stock ("FORA_ESTB" "Sim") deletes the nota without touching the stock.
TEST_F(NotaCargaExclusaoTest, NoTheItemsPageAndAFiscalCodeOutsideTheStock) {
    pedido("000001", 7, {{"000001", 3, 20}, {"000002", 5, 8}}, "000001");
    ASSERT_NO_FATAL_FAILURE(abreTela());
    importa("7", "12032024");
    const int controle = controleDoPedido("000001");
    const auto estado = [] {
        return todas("VENDDEVO.DB", {"CONTROLE", "CTRL_LCTCX"}) + todas("VENDITEM.DB", {"CONTROLE"}) +
               todas("CTARECEB.DB", {"DOCUMENTO"}) + todas("PARCRECE.DB", {"DOCUMENTO"}) +
               todas("HistoPro.DB", {"CONTROLE"}) + todas("ACADPEDD.DB", {"GERADO"}) +
               todas("ACADPROD.DB", {"SALDO_ATU"}) + todas("MVTOPROD.DB", {"DATA", "SAIDA"}) +
               todas("TBLCAIXA.DB", {"CTRL_LCTS"}) + todas("SLDCAIXA.DB", {"DEBITO", "CREDITO"});
    };
    const QStringList antes = estado();

    ASSERT_NO_FATAL_FAILURE(abreNota(controle));
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrNo);
    alt(Qt::Key_E);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(vc->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "bbtn_incluir");
    vc->wwtbl_venddevol->Cancel();
    EXPECT_EQ(estado(), antes);

    ASSERT_NO_FATAL_FAILURE(abreNota(controle));
    QTest::mouseClick(vc->AbaInferior, Qt::LeftButton, {}, vc->AbaInferior->tabRect(2).center());
    ASSERT_EQ(vc->Paginas->currentIndex(), 2);
    clica(vc->bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(vc->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(estado(), antes);

    registro(f->wwTbl_cfop, {{"CODIGO", "5.12.1"}, {"FORA_ESTB", "Sim"}});
    const QStringList estoque = todas("ACADPROD.DB", {"SALDO_ATU"}) + todas("MVTOPROD.DB", {"DATA", "SAIDA"});
    QTest::mouseClick(vc->AbaInferior, Qt::LeftButton, {}, vc->AbaInferior->tabRect(0).center());
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrYes);
    clica(vc->bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(nota(controle, "CONTROLE").isEmpty());
    EXPECT_EQ(todas("ACADPROD.DB", {"SALDO_ATU"}) + todas("MVTOPROD.DB", {"DATA", "SAIDA"}), estoque);
}

// A nota whose item's product was taken out of the register since: the nota still goes, the other item's
// stock comes back.
TEST_F(NotaCargaExclusaoTest, AProductNoLongerRegisteredDoesNotKeepTheNota) {
    notaSemNumero(1);
    std::unique_ptr<bde::Table> produtos = aberta("ACADPROD.DB");
    ASSERT_TRUE(produtos->Locate("CODIGO", {"000002"}));
    produtos->Delete();
    ASSERT_NO_FATAL_FAILURE(abreTela());
    ASSERT_NO_FATAL_FAILURE(abreNota(1));
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrYes);
    alt(Qt::Key_E);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(todas("VENDDEVO.DB", {"CONTROLE"}).isEmpty());
    EXPECT_TRUE(todas("VENDITEM.DB", {"CONTROLE"}).isEmpty());
    EXPECT_EQ(campo("ACADPROD.DB", "CODIGO", "000001", "SALDO_ATU"), "101");
}

// ---------------------------------------------------------------- two workstations

namespace {

// The load nota screen of a workstation that prints (and so numbers) or deletes every nota of the file,
// walking the list up or down ("sobe"/"desce"), the printer closed as it comes; a line on its output after
// each nota.
VALDORA_CHILD(nota_carga_numera_ou_exclui) {
    const bool exclui = args.value(0) == QLatin1String("exclui");
    const bool desce = args.value(1) == QLatin1String("desce");
    int falhas = 0;
    vcl::DialogScript caixas([&falhas](const QString& m) {
        ++falhas;
        fprintf(stderr, "%s\n", qPrintable(m));
    });
    for (int i = 0; exclui && i < 10000; ++i)
        caixas.answer(QStringLiteral("Confirma Exclusão da Nota Fiscal ?"), vcl::mrYes);
    std::unique_ptr<core::TT_Inicial> principal = pedidostest::principalDoFilho();
    QPointer<orders::Tfvendascargas> tela = qobject_cast<orders::Tfvendascargas*>(
        core::CreateRegisteredForm(QStringLiteral("Tfvendascargas"), nullptr));
    if (!tela) return 5;
    tela->Show();
    if (!testsupport::showActive(tela)) return 6;
    QList<int> controles;
    for (const QString& c : todas("VENDDEVO.DB", {"CONTROLE"}))
        desce ? controles.prepend(c.toInt()) : controles.append(c.toInt());
    bde::Table& v = *tela->wwtbl_venddevol;
    for (int controle : controles) {
        if (falhas) break;
        tela->AbaSuperior->SetActivePage(0, true);
        if (v.State() != bde::DataSetState::Browse) v.Cancel();
        v.Refresh();
        if (!v.Locate(QStringLiteral("CONTROLE"), {controle})) continue;
        vcl::TwwDBGrid* g = tela->wwDBGrid1;
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->currentIndex()).center());
        if (exclui)
            QTest::mouseClick(tela->bbtn_exclui, Qt::LeftButton);
        else
            fechandoImpressora([&] { QTest::mouseClick(tela->BBtn_ImpNF, Qt::LeftButton); });
        printf("%d\n", controle);
        fflush(stdout);
    }
    delete tela.data();
    return falhas == 0 ? 0 : 4;
}

} // namespace

class NotaCargaEstacoesTest : public NotaCargaTest {
protected:
    // `n` notas of the first series not yet numbered, control numbers 1.., each of its own order of load 7
    // (invoiced), with their stock taken and their history rows.
    static void notas(int n) {
        for (int c = 1; c <= n; ++c) {
            const QString pedido = QString::number(c).rightJustified(6, '0');
            notaSemNumero(c, "M10", pedido);
            poe("ACADPEDD.DB", {{"CODIGO", pedido}, {"CARGA", 7}, {"GERADO", "Sim"}, {"CLIENTE", "000012"}});
            for (const char* produto : {"000001", "000002"})
                poe("HistoPro.DB", {{"CONTROLE", c}, {"COD_PRODUTO", produto}, {"TIPO", "2"}});
        }
        altera("ACADPROD.DB", "CODIGO", "000001", {{"SALDO_ATU", 1000.0 - n}});
    }
    // Starts the child and kills it once it has done `k` notas (or lets it end).
    static void mataDepoisDe(const QStringList& args, int k) {
        std::unique_ptr<QProcess> p(
            testsupport::startChild(QStringLiteral("nota_carga_numera_ou_exclui"), args));
        int feitas = 0;
        while (feitas < k && p->state() != QProcess::NotRunning) {
            p->waitForReadyRead(1000);
            while (p->canReadLine()) {
                p->readLine();
                ++feitas;
            }
        }
        p->kill();
        p->waitForFinished(60000);
    }
    static int quantas(const QString& tabela, const QString& campo, const QString& valor) {
        return todas(tabela, {campo}).count(valor);
    }
    // Each nota numbered whole under a number no other nota has, or not at all; the counter on the highest.
    static int confereNumeracao(int n) {
        QSet<QString> usados;
        int numeradas = 0;
        const QStringList notas = todas("VENDDEVO.DB", {"CONTROLE", "NRO_NOTA"});
        EXPECT_EQ(notas.size(), n);
        for (const QString& l : notas) {
            SCOPED_TRACE(l.toStdString());
            const QString controle = l.section(' ', 0, 0);
            const QString numero = l.section(' ', 1, 1);
            if (numero.isEmpty()) {
                EXPECT_EQ(linhas("VENDITEM.DB", "CONTROLE", controle, {"NRO_NOTA"}), QStringList({"", ""}));
                EXPECT_EQ(linhas("CTARECEB.DB", "CONTROLE", controle, {"DOCUMENTO"}),
                          QStringList({"/1", "/2", "/3"}));
                EXPECT_EQ(linhas("PARCRECE.DB", "CONTROLE", controle, {"DOCUMENTO", "RECIBO"}),
                          QStringList({"/1 /1"}));
                continue;
            }
            ++numeradas;
            EXPECT_FALSE(usados.contains(numero));
            usados.insert(numero);
            EXPECT_EQ(linhas("VENDITEM.DB", "CONTROLE", controle, {"NRO_NOTA"}),
                      QStringList({numero, numero}));
            EXPECT_EQ(linhas("VENDGRNT.DB", "CONTROLE", controle, {"NRO_NOTA"}), QStringList({numero}));
            EXPECT_EQ(linhas("HistoPro.DB", "CONTROLE", controle, {"NRO_NOTA"}),
                      QStringList({numero, numero}));
            EXPECT_EQ(linhas("CTARECEB.DB", "CONTROLE", controle, {"DOCUMENTO"}),
                      QStringList({numero + "/1", numero + "/2", numero + "/3"}));
            EXPECT_EQ(linhas("PARCRECE.DB", "CONTROLE", controle, {"DOCUMENTO", "RECIBO"}),
                      QStringList({QString("%1/1 %1/1").arg(numero)}));
        }
        if (numeradas > 0) {
            EXPECT_EQ(campo("PARAMETR.DB", "SERIE1", "M10", "PROX_S1").toInt(), 119 + numeradas);
        }
        return numeradas;
    }
};

// Two workstations printing the same 30 notas at once, one walking the list up and the other down: every nota
// is numbered once, whole, with the numbers 000120 to 000149 and none given twice.
TEST_F(NotaCargaEstacoesTest, TwoWorkstationsNumberingAtOnceNeverGiveOneNumberTwice) {
    notas(30);
    std::unique_ptr<QProcess> a(
        testsupport::startChild(QStringLiteral("nota_carga_numera_ou_exclui"), {"numera", "sobe"}));
    std::unique_ptr<QProcess> b(
        testsupport::startChild(QStringLiteral("nota_carga_numera_ou_exclui"), {"numera", "desce"}));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(540000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    EXPECT_EQ(confereNumeracao(30), 30);
    QStringList numeros = todas("VENDDEVO.DB", {"NRO_NOTA"});
    numeros.sort();
    EXPECT_EQ(numeros.first(), "000120");
    EXPECT_EQ(numeros.last(), "000149");
}

// A workstation killed while it prints notas: each nota is numbered whole or not at all.
TEST_F(NotaCargaEstacoesTest, KilledWhileNumberingLeavesEachNotaWhole) {
    notas(40);
    mataDepoisDe({"numera", "sobe"}, 12);
    const int numeradas = confereNumeracao(40);
    EXPECT_GE(numeradas, 12);
    EXPECT_LT(numeradas, 40) << "the numbering ended before it was killed";
}

// A workstation killed while it deletes notas: a nota is there whole or gone whole with its order pending
// again and its cash movement out of the book and the balance; the stock holds exactly what the notas still
// there took.
TEST_F(NotaCargaEstacoesTest, KilledWhileDeletingLeavesEachNotaWhole) {
    notas(40);
    // Each nota's first installment paid in cash, in the book and the day's balance.
    for (int c = 1; c <= 40; ++c) {
        poe("TBLCAIXA.DB", {{"DATAMOV", QDate(2024, 3, 10)},
                            {"REG", QString::number(c).rightJustified(6, '0')},
                            {"DATA", QDate(2024, 3, 10)},
                            {"DOCUMENTO", "/1"},
                            {"VALOR", 10.0},
                            {"DEB_CRE", "Crédito"},
                            {"CONTA", "1.01.001"},
                            {"CTRL_LCTS", 1000 + c}});
        altera("VENDDEVO.DB", "CONTROLE", c, {{"CTRL_LCTCX", 1000 + c}, {"CONTA", "1.01.001"}});
    }
    // Money in: the day's entries.
    poe("SLDCAIXA.DB", {{"DT_CAIXA", QDate(2024, 3, 10)}, {"CREDITO", 400.0}, {"SALDO", 400.0}});
    mataDepoisDe({"exclui", "sobe"}, 12);
    const QStringList restantes = todas("VENDDEVO.DB", {"CONTROLE"});
    EXPECT_LE(restantes.size(), 28);
    EXPECT_GT(restantes.size(), 0) << "the deletion ended before it was killed";
    for (const QString& controle : restantes) {
        SCOPED_TRACE(controle.toStdString());
        EXPECT_EQ(linhas("VENDITEM.DB", "CONTROLE", controle, {"CONTROLE"}).size(), 2);
        EXPECT_EQ(linhas("VENDGRNT.DB", "CONTROLE", controle, {"CONTROLE"}).size(), 1);
        EXPECT_EQ(linhas("CTARECEB.DB", "CONTROLE", controle, {"CONTROLE"}).size(), 3);
        EXPECT_EQ(linhas("PARCRECE.DB", "CONTROLE", controle, {"CONTROLE"}).size(), 1);
        EXPECT_EQ(linhas("HistoPro.DB", "CONTROLE", controle, {"CONTROLE"}).size(), 2);
        EXPECT_EQ(linhas("TBLCAIXA.DB", "CTRL_LCTS", 1000 + controle.toInt(), {"VALOR"}),
                  QStringList({"10"}));
    }
    const int n = restantes.size();
    EXPECT_EQ(todas("TBLCAIXA.DB", {"CTRL_LCTS"}).size(), n);
    EXPECT_EQ(todas("SLDCAIXA.DB", {"DT_CAIXA", "CREDITO"}),
              QStringList({QString("10/03/2024 %1").arg(10 * n)}));
    EXPECT_EQ(todas("VENDITEM.DB", {"CONTROLE"}).size(), 2 * n);
    EXPECT_EQ(todas("CTARECEB.DB", {"CONTROLE"}).size(), 3 * n);
    EXPECT_EQ(todas("PARCRECE.DB", {"CONTROLE"}).size(), n);
    EXPECT_EQ(todas("HistoPro.DB", {"CONTROLE"}).size(), 2 * n);
    EXPECT_EQ(quantas("ACADPEDD.DB", "GERADO", "Sim"), n);
    EXPECT_DOUBLE_EQ(campo("ACADPROD.DB", "CODIGO", "000001", "SALDO_ATU").toDouble(), 1000.0 - n);
    EXPECT_DOUBLE_EQ(campo("ACADPROD.DB", "CODIGO", "000002", "SALDO_ATU").toDouble(), 100.0 + (40 - n));
}

} // namespace notacargatest
