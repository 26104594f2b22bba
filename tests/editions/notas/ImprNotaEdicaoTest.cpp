// The nota prints of the editions on notas recorded on the sale screen (created through the registry, as the
// main form's nota button creates it) and numbered by its "&Imprime ": each print opened through the
// registry on the nota the screen stands on, as an edition's "&Imprime " opens it, and "&OK" pressed; what
// each row of a small hand-written layout printed, and where, read from the page model and from the PDF; the
// nota's tables as they were.
#include "core/controls/Feedback.h"
#include "editions/notas/Auto0121Brisca.h"
#include "editions/notas/Auto0121KORD.h"
#include "editions/notas/Auto0121Lirna.h"
#include "editions/notas/Auto0121Quenor.h"
#include "editions/notas/EdicoesNota.h"
#include "notas/EmitirNota.h"
#include "notas/FormularioLayout.h"
#include "notas/ImpressaoPrevia.h"
#include "notas/VendaDevolFixture.h"
#include "platform/report/ReportFixture.h"
#include "platform/win/Paths.h"
#include "printers/printfast.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>

namespace imprnotaedicaotest {

namespace {

using layouttest::mmX;
using layouttest::mmY;
using layouttest::textos;

// A name that fills NOME_CLI's 50 characters.
const QString kNome = QStringLiteral("COOPERATIVA AGRICOLA DOS PRODUTORES DO VALE DO SUL");
// 100 characters: 60 on the row's line, 40 below.
const QString kObserv2 = QStringLiteral("MERCADORIA ENTREGUE NA PROPRIEDADE DO CLIENTE CONFORME PEDIDO ") +
                         QStringLiteral("E CONFERIDA PELO MOTORISTA NA ENTREGA.");

class ImprNotaEdicaoTest : public notastest::VendaDevolFixture {
protected:
    void SetUp() override {
        VendaDevolFixture::SetUp();
        editions::RegistraEdicoesNota();
        dadosDePedidos();
        parametros({{"PATHNTCONS", "NF1"}, {"PATHNTA1", "NF2"}, {"PROX_S1", 120}, {"PROX_S2", 300}});
        ajuste("EspacoFat", 10);
        registro(f->wwtbl_clientes, {{"CODIGO", "000001"}, {"NOME", kNome}, {"CPF", "123.456.789-09"}});
        registro(f->wwtbl_clientes,
                 {{"CODIGO", "000002"}, {"CPF", "   .   .   -"}, {"CGC", "12.345.678/0001-90"}});
        // Seven terms: seven receivables.
        linha(f->wwtbl_Fpagto, {{"CODIGO", "000007"}, {"NOME", "SETE VEZES"}});
        for (int dias : {30, 60, 90, 120, 150, 180, 210})
            linha(f->tbl_prazos, {{"FPAGTO", "000007"}, {"DIAS", dias}});
        poe("ACADTRAN.DB", {{"CODIGO", "000001"}, {"NOME", "TRANSPORTES RAPIDO"}});
        poe("ACADOBSR.DB", {{"CODIGO", "000001"}, {"DESCRICAO", "MERCADORIA CONFERIDA"}});
        // Rates for the special blocks (2.5 and 3, and a 3.2 that rounds to 3), reduced bases, a product
        // exempt by its tax row and one under substitution by its row and by its code.
        struct Produto {
            const char *codigo, *nome;
            double preco, icms, reducao;
            const char *situacao, *tributo;
        } const produtos[] = {
            {"000201", "ADUBO FOLIAR", 100, 17, 60, "020", "Tributado"},
            {"000202", "SEMENTE MILHO", 20, 2.5, 50, "020", "Tributado"},
            {"000203", "CALCARIO", 30, 3, 0, "000", "Tributado"},
            {"000204", "GESSO AGRICOLA", 40, 3.2, 0, "000", "Tributado"},
            {"000205", "OLEO 2 TEMPOS", 15, 0, 0, "06", "Subst. Tributária"},
            {"000206", "MUDA CITRICA", 8, 0, 0, "040", "Isento"},
        };
        for (const Produto& p : produtos) {
            produto(QLatin1String(p.codigo), QLatin1String(p.nome), p.preco, p.preco / 2);
            ASSERT_TRUE(f->tbl_prdtrib->Locate("COD_PROD", {QLatin1String(p.codigo)}));
            regrava(*f->tbl_prdtrib, {{"PERC_ICM", p.icms},
                                      {"REDU_ICM", p.reducao},
                                      {"COD_STRIB", p.situacao},
                                      {"TRIBUTO", p.tributo}});
        }
        layout("NF1", "MODELO NF1", 2100, 2970);
        layout("NF2", "MODELO NF2", 2159, 2794);
    }
    void TearDown() override {
        for (const char* c :
             {"TTela_ImprNotaQuenor", "TTela_ImprNotaKORD", "TTela_ImprNotaBrisca", "TTela_ImprNotaLirna"})
            core::UnregisterForm(QLatin1String(c));
        VendaDevolFixture::TearDown();
    }

    static void poe(const char* tabela, const QVariantMap& campos) {
        bde::Table t;
        t.SetTableName(QLatin1String(tabela));
        t.Open();
        t.Append();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }

    // A hand-written layout: faturas three a line on two lines, a second item block ("4..." rows), the
    // places of the additional data, and last a row in a larger font.
    static void layout(const char* nome, const char* titulo, int largura, int comprimento) {
        poe("NOTACAPA.DB", {{"TIPO_CONF", "Nota"},
                            {"NOME_NOTA", nome},
                            {"QTDE_FAT", 3},
                            {"QTDE_FATL", 2},
                            {"LARG_FORM", largura},
                            {"COMP_FORM", comprimento},
                            {"QTLIN_SERV", 2},
                            {"LARGU_SERV", 300}});
        struct Linha {
            const char *chave, *tabela, *campo, *tipo;
            double tamanho, y, x, fonte;
            const char* imprimir;
        } const linhas[] = {
            {"0TITULO", "", titulo, "S", 0, 10, 19, 8, "Sim"},
            {"0NRO_NOTA1", "VENDAS", "NRO_NOTA", "S", 0, 20, 870, 8, "Sim"},
            {"0SAIDA_X", "", "X", "S", 0, 40, 613, 8, "Sim"},
            {"0ENTRA_X", "", "X", "S", 0, 33, 700, 8, "Sim"},
            {"1RAZAO", "VENDAS", "NOME_CLI", "S", 0, 223, 19, 8, "Sim"},
            {"1CGC_CPF", "CLIENTE", "CGC", "S", 0, 223, 630, 8, "Sim"},
            {"2DOCTO", "RECEBER", "DOCUMENTO", "S", 0, 375, 19, 8, "Sim"},
            {"3CODIGO", "ITEMS", "COD_PRODUTO", "S", 0, 495, 1, 8, "Sim"},
            {"3DESCRICAO", "PRODUTO", "NOME", "S", 0, 495, 100, 8, "Sim"},
            {"3VLRUNIT", "ITEMS", "VL_UNITARIO", "F", 0, 495, 590, 8, "Sim"},
            {"9SERIE", "PRODUTO", "UNIDADE", "S", 0, 495, 440, 8, "Sim"},
            {"4CODIGO", "ITEMS", "COD_PRODUTO", "S", 0, 800, 1, 8, "Sim"},
            {"4VLRTOTAL", "ITEMS", "VL_TOTAL", "F", 0, 800, 710, 8, "Sim"},
            {"4DESCSERV", "VENDAS", "SERVICO", "M", 0, 920, 50, 8, "Sim"},
            {"3LBL_DESC", "", "Descontos:", "S", 0, 978, 70, 8, "Sim"},
            {"3VL_DESC", "VENDAS", "VL_DESC", "F", 0, 978, 710, 8, "Sim"},
            {"5TOTPRODS", "VENDAS", "TOT_PROD", "F", 0, 1053, 870, 8, "Sim"},
            {"6RAZAO_T", "TRANSP", "NOME", "S", 0, 1166, 19, 8, "Sim"},
            {"7OBSERV1", "OBSERV", "DESCRICAO", "S", 0, 1350, 19, 8, "Sim"},
            {"7OBSERV2", "VENDAS", "OBSERV2", "S", 60, 1380, 19, 8, "Sim"},
            // Places only: found by their key whatever IMPRIMIR says.
            {"9z4", "", "", "S", 0, 1250, 19, 8, "Não"},
            {"9z1", "", "", "S", 0, 1500, 19, 8, "Não"},
            {"9z2", "", "", "S", 0, 1540, 19, 8, "Não"},
            {"9z3", "", "", "S", 0, 1540, 500, 8, "Não"},
            {"8NRO_NOTA2", "VENDAS", "NRO_NOTA", "S", 0, 1585, 870, 10, "Sim"},
        };
        for (const Linha& l : linhas)
            poe("NOTAITEM.DB", {{"NOME_NOTA", nome},
                                {"CHAVE", l.chave},
                                {"TABELA", l.tabela},
                                {"CAMPO", l.campo},
                                {"TPCAMPO", l.tipo},
                                {"TAMANHO", l.tamanho},
                                {"LINHA", l.y},
                                {"COLUNA", l.x},
                                {"TMFONTE", l.fonte},
                                {"IMPRIMIR", l.imprimir}});
    }

    // An item with a discount in percent.
    void itemComDesconto(const QString& produto, const QString& quantidade, const QString& desconto) {
        ASSERT_EQ(foco(), "Edit_Produto");
        teclas(produto + "{Enter}");
        ASSERT_EQ(foco(), "DBEdit_quantidade") << dialogs.texts().join('|').toStdString();
        tela->DBEdit_quantidade->selectAll();
        teclas(quantidade + "{Enter}");
        ASSERT_EQ(foco(), "DBEdit_vlrunitario");
        teclas("{Enter}");
        ASSERT_EQ(foco(), "DBEdit_percdesc") << dialogs.texts().join('|').toStdString();
        teclas(desconto + "{Enter}{Enter}");
    }
    // "&Imprime " of the sale screen: numbered, and printed from the text printer's preview.
    void numera() {
        notas::FImprimir = nullptr;
        notastest::impressoPelaPrevia(
            [] { return notas::FImprimir ? notas::FImprimir->PrintFast1->PreviewAtual() : nullptr; },
            [this] { clica(tela->BBtn_ImpNF); }, root.path() + QStringLiteral("/saidas/LPT1.prn"));
        ASSERT_FALSE(tela->wwtbl_venddevol->FieldByName("NRO_NOTA").AsString().isEmpty())
            << dialogs.texts().join('|').toStdString();
    }
    // Nota A, series 1: six items typed out of their products' order, four with 10 % off, seven
    // receivables; the carrier, the standard observation and a long OBSERV2 put on the recorded nota.
    void notaA() {
        inicia("1");
        ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102", {}, "000007"));
        for (auto [produto, desconto] :
             {std::pair{"205", "10"}, std::pair{"201", "10"}, std::pair{"204", "0"}, std::pair{"202", "10"},
              std::pair{"203", "0"}, std::pair{"206", "10"}})
            ASSERT_NO_FATAL_FAILURE(itemComDesconto(QLatin1String(produto), "1", QLatin1String(desconto)));
        teclas("{Enter}");
        clica(tela->bbtn_grava);
        ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        regrava(*tela->wwtbl_venddevol,
                {{"COD_TRANS", "000001"}, {"OBSERV1", "000001"}, {"OBSERV2", kObserv2}});
        ASSERT_NO_FATAL_FAILURE(numera());
    }

    // The print of that class opened on the screen's nota and driven by `acao`; the form it laid out.
    template <class T>
    report::PageModel imprime(const char* classe, const std::function<void(T&)>& acao = {}) {
        report::PageModel m;
        testsupport::quandoAbrirModal<T>([&m, acao](T& t) {
            EXPECT_EQ(t.windowTitle(), "Impressão da Nota Fiscal");
            if (acao) {
                acao(t);
            } else {
                QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
                EXPECT_EQ(t.NeatoMeter1->Completed(), 100);
            }
            if (t.Impressao()) m = t.Impressao()->Paginas();
        });
        vcl::TForm* print = core::CreateRegisteredForm(QLatin1String(classe), tela);
        EXPECT_TRUE(qobject_cast<T*>(print)) << classe;
        if (print) print->ShowModal();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m;
    }

    // Every field of the nota's rows, to see that a print wrote nothing.
    static QStringList retrato() {
        QStringList r;
        for (const char* tabela : {"VENDDEVO.DB", "VENDITEM.DB", "CTARECEB.DB"}) {
            bde::Table t;
            t.SetTableName(QLatin1String(tabela));
            t.Open();
            for (t.First(); !t.Eof(); t.Next()) {
                QStringList l;
                for (const bde::FieldDef& d : t.def().fields)
                    l << t.FieldByName(d.name).AsString();
                r << l.join(QLatin1Char('|'));
            }
        }
        return r;
    }
    static QString pdf() { return win::rootFolder() + "/saidas/pagina.pdf"; }
    // The PDF's page size in points, as pdfinfo reads it.
    static QSizeF tamanhoPdf() {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf()});
        p.waitForFinished(30000);
        const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                           .match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    }
};

} // namespace

// The Quenor print, the model, of a typed nota of the first series and of an imported order of the second:
// the layout of each series, the exit mark, the customer's code before the name within its 50 characters
// and the stored name untouched, the CPF or (for a CPF left as its mask) the CGC, six of seven faturas in two
// lines of three, the items by product whatever order they were typed in, the serial row once before its
// run, amounts ending where their mask ends, the discount, carrier and observation rows only when the nota
// has them, the services text cut at its lines; the additional data after the rows in the last row's font
// or before them in 8 points; the PDF on the layout's paper; the Lirna print without reduction notes; a
// missing layout named and "&Cancela" printing nothing; nothing written to the nota by any of it.
TEST_F(ImprNotaEdicaoTest, QuenorPrintOfRecordedNotasAndTheLirnaNotes) {
    ASSERT_EQ(kNome.size(), 50);
    pedido("000045", "000002", "000007",
           {{"SERV_EXE", QString("MONTAGEM DO PULVERIZADOR E REGULAGEM DOS BICOS ").repeated(4)},
            {"VLR_TOTAL", 60.0}});
    itemPedido("000045", 1, "000203", 2, 30);
    ASSERT_NO_FATAL_FAILURE(abreTela());
    ASSERT_NO_FATAL_FAILURE(notaA());
    const QStringList antes = retrato();

    struct Caso {
        bool comeco;
        double passoNotas, fonte;
    } const casos[] = {{false, 44, 10}, {true, 40, 8}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "DadosComeco " << c.comeco);
        ajuste("DadosComeco", c.comeco);
        QFile::remove(pdf());
        const report::PageModel m = imprime<editions::TTela_ImprNotaQuenor>(
            "TTela_ImprNotaQuenor", [](editions::TTela_ImprNotaQuenor& t) {
                EXPECT_EQ(t.Label1->text() + t.lbl_nota->text() + t.Label4->text() + t.lbl_serie->text(),
                          "Imprimir Nota Fiscal 000120/1");
                QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
                EXPECT_EQ(t.NeatoMeter1->Completed(), 100);
            });
        ASSERT_EQ(m.pageCount, 1);
        EXPECT_NEAR(m.pageSize.width(), 210, 1e-9);
        struct Linha {
            const char* chave;
            QStringList textos;
        } const linhas[] = {
            {"0TITULO", {"MODELO NF1"}},
            {"0NRO_NOTA1", {"000120"}},
            {"0SAIDA_X", {"X"}},
            {"0ENTRA_X", {}},
            {"1RAZAO", {"000001-" + kNome.left(43)}},
            {"1CGC_CPF", {"123.456.789-09"}},
            {"2DOCTO", {"000120/1", "000120/2", "000120/3", "000120/4", "000120/5", "000120/6"}},
            {"3CODIGO", {"000201", "000202", "000203", "000204", "000205", "000206"}},
            {"9SERIE", {"UN", "UN", "UN", "UN", "UN", "UN", "UN"}},
            {"3VLRUNIT", {"100,00", "20,00", "30,00", "40,00", "15,00", "8,00"}},
            {"4CODIGO", {"000201", "000202", "000203", "000204", "000205", "000206"}},
            {"3LBL_DESC", {"Descontos:"}},
            {"3VL_DESC", {"14,30"}},
            {"5TOTPRODS", {"213,00"}},
            {"6RAZAO_T", {"TRANSPORTES RAPIDO"}},
            {"7OBSERV1", {"MERCADORIA CONFERIDA"}},
            {"7OBSERV2", {kObserv2.left(60)}},
            {"9z4", {"ICMs Red.Base Calculo em 60,00%", "ICMs Red.Base Calculo em 50,00%"}},
            // The ICMS bases of the lines less their own discounts.
            {"9z1", {"I: 57,00 D: 0,00 S: 15,00"}},
            {"9z3", {"17%: 54,00 ICM: 9,18", "25%: 0,00 ICM: 0,00"}},
        };
        for (const Linha& l : linhas)
            EXPECT_EQ(textos(m, l.chave), l.textos) << l.chave;

        // Six faturas: 2100 tenths of a millimetre are 992 dots, 330 a column, less the gap of 10.
        const auto faturas = m.itemsOf(QStringLiteral("2DOCTO"));
        ASSERT_EQ(faturas.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(faturas[i]->rect.left(), mmX(19 + (i % 3) * 320), 1e-6) << i;
            EXPECT_NEAR(faturas[i]->rect.top(), mmY(375 + (i / 3) * 21), 1e-6) << i;
        }
        const auto unitarios = m.itemsOf(QStringLiteral("3VLRUNIT"));
        for (const report::PrintedItem* it : unitarios)
            EXPECT_NEAR(it->rect.right(), unitarios[0]->rect.right(), 1e-6) << it->text.toStdString();
        const auto notas4 = m.itemsOf(QStringLiteral("9z4"));
        ASSERT_EQ(notas4.size(), 2u);
        EXPECT_NEAR(notas4[1]->rect.top() - notas4[0]->rect.top(), mmY(c.passoNotas), 1e-6);
        EXPECT_EQ(notas4[0]->font.pointSizeF(), c.fonte);
        EXPECT_EQ(m.items.front().control.startsWith("9z"), c.comeco);
        EXPECT_EQ(m.items.back().control.startsWith("9z"), !c.comeco);

        // The PDF on the layout's paper, its texts read back.
        const QSizeF pontos = tamanhoPdf();
        EXPECT_NEAR(pontos.width(), 595.28, 0.5);
        EXPECT_NEAR(pontos.height(), 841.89, 0.5);
        const std::vector<QStringList> paginas = reporttest::pdfLines(pdf());
        ASSERT_EQ(paginas.size(), 1u);
        const QString texto = paginas[0].join(' ').simplified();
        for (const report::PrintedItem& it : m.items)
            EXPECT_TRUE(texto.contains(it.text.simplified())) << it.text.toStdString();
    }

    // Lirna: the reduced parts still in I, no notes.
    report::PageModel m = imprime<editions::TTela_ImprNotaLirna>("TTela_ImprNotaLirna");
    EXPECT_EQ(textos(m, "9z4"), QStringList{});
    EXPECT_EQ(textos(m, "9z1"), QStringList{"I: 57,00 D: 0,00 S: 15,00"});
    EXPECT_EQ(textos(m, "1RAZAO"), QStringList{kNome});
    EXPECT_EQ(retrato(), antes);

    // The imported order: series M10 (the second series) prints with PATHNTA1; no carrier, observation or
    // discount; a CPF that is only its mask gives the CGC; the services text in its two lines.
    clica(tela->RG_Processo->Buttons(notas::TVenda_devol::ImportacaoPedido));
    clica(tela->bbtn_incluir);
    ASSERT_EQ(foco(), "Edit_Pedd");
    teclas("45{Enter}");
    clica(tela->bbtn_grava);
    ASSERT_NO_FATAL_FAILURE(numera());
    m = imprime<editions::TTela_ImprNotaQuenor>("TTela_ImprNotaQuenor");
    const QStringList servico =
        notas::LinhasDoMemo(tela->wwtbl_venddevol->FieldByName("SERVICO").AsString(), 300);
    ASSERT_GT(servico.size(), 2);
    struct Linha {
        const char* chave;
        QStringList textos;
    } const linhasB[] = {
        {"0TITULO", {"MODELO NF2"}},
        {"0NRO_NOTA1", {"000300"}},
        {"1RAZAO", {"000002-MARIA SOUZA"}},
        {"1CGC_CPF", {"12.345.678/0001-90"}},
        {"3CODIGO", {"000203"}},
        {"4DESCSERV", servico.mid(0, 2)},
        {"3LBL_DESC", {}},
        {"3VL_DESC", {}},
        {"6RAZAO_T", {}},
        {"7OBSERV1", {}},
    };
    for (const Linha& l : linhasB)
        EXPECT_EQ(textos(m, l.chave), l.textos) << l.chave;

    // A layout the parameters name that NOTACAPA.DB lacks: named, and nothing prints; "&Cancela" prints
    // nothing either.
    parametros({{"PATHNTA1", "SUMIDO"}});
    QFile::remove(pdf());
    dialogs.answer("Configuração de impressão \"SUMIDO\" não encontrada. Nada foi impresso.", vcl::mrOk);
    m = imprime<editions::TTela_ImprNotaQuenor>(
        "TTela_ImprNotaQuenor",
        [](editions::TTela_ImprNotaQuenor& t) { QTest::mouseClick(t.BitBtn1, Qt::LeftButton); });
    EXPECT_TRUE(m.items.empty());
    m = imprime<editions::TTela_ImprNotaQuenor>(
        "TTela_ImprNotaQuenor",
        [](editions::TTela_ImprNotaQuenor& t) { QTest::mouseClick(t.BitBtn2, Qt::LeftButton); });
    EXPECT_TRUE(m.items.empty());
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_EQ(dialogs.pending(), 0);

    // A return recorded without items keeps an item row without product: the entry mark only, and no
    // item run prints.
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "1202"));
    teclas("{Enter}");
    clica(tela->bbtn_grava);
    const int controle = tela->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger();
    {
        bde::Table itens;
        itens.SetTableName("VENDITEM.DB");
        itens.Open();
        ASSERT_TRUE(itens.Locate("CONTROLE", {controle}));
        ASSERT_EQ(itens.FieldByName("COD_PRODUTO").AsString(), "");
    }
    m = imprime<editions::TTela_ImprNotaQuenor>("TTela_ImprNotaQuenor");
    for (const char* chave : {"0SAIDA_X", "3CODIGO", "3VLRUNIT", "3DESCRICAO", "4CODIGO", "9SERIE"})
        EXPECT_EQ(textos(m, chave), QStringList{}) << chave;
    EXPECT_EQ(textos(m, "0ENTRA_X"), QStringList{"X"});
    EXPECT_EQ(dialogs.pending(), 0);
}

// Kord and Brisca: the special rate's items in the block of the "4" rows and the others in the rest (a 3.2
// item with the others on the Brisca print), the products total printed without them (the 3.2 item out of
// it on the Brisca print) while the stored total stays; Kord's OBSERV2 over two lines 15 dots apart; the
// additional data after the rows leaving the special items out, before the rows counting them; an item
// substituted by its code and its tax row counted once; Brisca's bases and tax net of its 10 % discount; a
// print stopped by a field the layout names wrongly leaving the nota as it was.
TEST_F(ImprNotaEdicaoTest, KordAndBriscaSpecialRateBlocksAndTotals) {
    ASSERT_EQ(kObserv2.size(), 100);
    ASSERT_NO_FATAL_FAILURE(abreTela());
    ASSERT_NO_FATAL_FAILURE(notaA());
    const QStringList antes = retrato();

    struct Caso {
        const char* classe;
        bool comeco;
        QStringList outros, especiais;
        QString total;
        QStringList observ2, z4;
        QString z1, z17;
    } const casos[] = {
        {"TTela_ImprNotaKORD",
         false,
         {"000201", "000203", "000204", "000205", "000206"},
         {"000202"},
         "193,00",
         {kObserv2.left(60), kObserv2.mid(60)},
         {"ICMs Red.Base Calculo em 60,00%"},
         "I: 54,00 D: 0,00 S: 15,00",
         "17%: 54,00 ICM: 9,18"},
        {"TTela_ImprNotaKORD",
         true,
         {"000201", "000203", "000204", "000205", "000206"},
         {"000202"},
         "193,00",
         {kObserv2.left(60), kObserv2.mid(60)},
         {"ICMs Red.Base Calculo em 60,00%", "ICMs Red.Base Calculo em 50,00%"},
         "I: 65,00 D: 0,00 S: 15,00",
         "17%: 54,00 ICM: 9,18"},
        {"TTela_ImprNotaBrisca",
         false,
         {"000201", "000202", "000204", "000205", "000206"},
         {"000203"},
         "143,00",
         {kObserv2.left(60)},
         {"ICMs Red.Base Calculo em 60,00%", "ICMs Red.Base Calculo em 50,00%"},
         "I: 65,00 D: 0,00 S: 15,00",
         "17%: 48,60 ICM: 8,26"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.classe << " DadosComeco " << c.comeco);
        ajuste("DadosComeco", c.comeco);
        const report::PageModel m = imprime<editions::TTela_ImprNotaQuenor>(c.classe);
        EXPECT_EQ(textos(m, "3CODIGO"), c.outros);
        EXPECT_EQ(textos(m, "4CODIGO"), c.especiais);
        EXPECT_EQ(textos(m, "5TOTPRODS"), QStringList{c.total});
        EXPECT_EQ(textos(m, "7OBSERV2"), c.observ2);
        EXPECT_EQ(textos(m, "9z4"), c.z4);
        EXPECT_EQ(textos(m, "9z1"), QStringList{c.z1});
        EXPECT_EQ(textos(m, "9z3").value(0), c.z17);
        EXPECT_EQ(textos(m, "1RAZAO"), QStringList{kNome});
        const auto observ = m.itemsOf(QStringLiteral("7OBSERV2"));
        if (observ.size() == 2) {
            EXPECT_NEAR(observ[1]->rect.top() - observ[0]->rect.top(), mmY(15), 1e-6);
        }
        // The special block starts at its own row, a line per item.
        const auto especiais = m.itemsOf(QStringLiteral("4CODIGO"));
        ASSERT_EQ(especiais.size(), 1u);
        EXPECT_NEAR(especiais[0]->rect.top(), mmY(800), 1e-6);
        EXPECT_EQ(retrato(), antes);
    }

    // A field the layout names wrongly stops the print with the engine's message: nothing prints, nothing
    // of the nota changes.
    poe("NOTAITEM.DB", {{"NOME_NOTA", "NF1"},
                        {"CHAVE", "5ERRADO"},
                        {"TABELA", "VENDAS"},
                        {"CAMPO", "TOT_PRODUTOS"},
                        {"TPCAMPO", "F"},
                        {"LINHA", 1100},
                        {"COLUNA", 870},
                        {"TMFONTE", 8},
                        {"IMPRIMIR", "Sim"}});
    QFile::remove(pdf());
    dialogs.answer(vcl::mrOk);
    imprime<editions::TTela_ImprNotaKORD>("TTela_ImprNotaKORD", [](editions::TTela_ImprNotaKORD& t) {
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    });
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().contains("TOT_PRODUTOS")) << dialogs.texts().last().toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_EQ(retrato(), antes);
}

// End to end on the Brisca and Lirna screens: a nota typed by keys, recorded, numbered by "&Imprime ",
// which opens the edition's own print on it; "&OK" lays the nota out on its series' layout (the number, the
// items, Brisca's of 3 % in their own block, the 160-character observation's first 60) and changes nothing
// of it.
TEST_F(ImprNotaEdicaoTest, BriscaAndLirnaScreensIssueTheirPrints) {
    const QString observacao = kObserv2 + QString(60, QLatin1Char('X'));
    const struct {
        const char *tela, *impressao, *numero;
        QStringList bloco3, bloco4; // Brisca's items of 3 % print in the second block
    } casos[] = {{"TVenda_devolBrisca", "TTela_ImprNotaBrisca", "000120", {"000201"}, {"000203"}},
                 {"TVenda_devolLirna", "TTela_ImprNotaLirna", "000121", {"000201", "000203"}, {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela);
        tela = qobject_cast<notas::TVenda_devol*>(core::CreateRegisteredForm(QLatin1String(c.tela), nullptr));
        ASSERT_TRUE(tela);
        tela->Show();
        ASSERT_TRUE(testsupport::showActive(tela));
        clica(tela->RG_Processo->Buttons(0));
        clica(tela->bbtn_incluir);
        teclas("{Enter}1{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_cliente");
        teclas("2{Enter}");
        if (foco() == QLatin1String("DBEdit_nomecli")) teclas("{Enter}");
        teclas("1{Enter}6102{Enter}{Enter}{Enter}");
        ASSERT_EQ(foco(), "DBEdit_dtsaida");
        teclas("{Enter}{Enter}1{Enter}{Enter}{Enter}S{Enter}{Enter}{Enter}{Enter}{Enter}");
        ASSERT_EQ(foco(), "DBEdit_obser");
        teclas(observacao + "{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_transp");
        teclas("1{Enter}{Enter}");
        if (foco() != QLatin1String("Edit_Produto")) QTest::mouseClick(tela->Edit_Produto, Qt::LeftButton);
        for (const char* produto : {"203", "201"})
            ASSERT_NO_FATAL_FAILURE(itemComDesconto(QLatin1String(produto), "2", "0"));
        teclas("{Enter}");
        clica(tela->bbtn_grava);
        ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        const int controle = tela->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger();
        ASSERT_TRUE(tela->wwtbl_venddevol->Locate("CONTROLE", {controle}));
        abreNaPagina(0);

        QStringList antes;
        report::PageModel m;
        testsupport::quandoAbrirModal<editions::TTela_ImprNotaQuenor>([&](editions::TTela_ImprNotaQuenor& t) {
            EXPECT_EQ(t.metaObject()->className(), "editions::" + QByteArray(c.impressao));
            EXPECT_EQ(t.lbl_nota->text(), c.numero);
            antes = retrato();
            QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
            if (t.Impressao()) m = t.Impressao()->Paginas();
        });
        clica(tela->BBtn_ImpNF);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(campo("VENDDEVO.DB", "CONTROLE", controle, "NRO_NOTA"), c.numero);
        EXPECT_EQ(retrato(), antes);
        ASSERT_EQ(m.pageCount, 1);
        EXPECT_EQ(textos(m, "0NRO_NOTA1"), QStringList{c.numero});
        EXPECT_EQ(textos(m, "3CODIGO"), c.bloco3);
        if (!c.bloco4.isEmpty()) {
            EXPECT_EQ(textos(m, "4CODIGO"), c.bloco4);
        }
        EXPECT_EQ(textos(m, "7OBSERV2"), QStringList{observacao.left(60)});
        fecha(tela);
    }
}

} // namespace imprnotaedicaotest
