// The load nota printed on its pre-printed form from the load screen: notas made by "&Importar", the
// printer opened on the nota the list stands on, "&OK" pressed; what each row of a small hand-written
// layout printed, and where, read from the page model and from the PDF; a missing layout named, "&Cancela",
// and the printer's own paper left as it was.
#include "CargaNotasFixture.h"

#include "core/controls/Feedback.h"
#include "notas/FormularioLayout.h"
#include "notas/ImpressaoLayout.h"
#include "orders/ImprimeNotaCarga.h"
#include "platform/report/ReportFixture.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"
#include "support/Modal.h"

#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>

#include <functional>

namespace imprimenotacargatest {

using testsupport::typeKeys;

namespace {

using layouttest::mmX;
using layouttest::mmY;
using layouttest::textos;

// A long OBSERV3: 60 characters on the row's line, the other 40 below it.
const QString kObserv3 = QStringLiteral("PRODUTOS CONFERIDOS NA ENTREGA PELO CLIENTE E PELO MOTORISTA") +
                         QStringLiteral(" SEM AVARIAS NA CARGA E COM NOTA ASSINADA");

} // namespace

class ImprimeNotaCargaTest : public cargasnotastest::CargaNotasFixture {
protected:
    void SetUp() override {
        CargaNotasFixture::SetUp();
        if (HasFatalFailure()) return;
        parametro("SERIE1", "M10");
        parametro("PATHNTCONS", "CONSUMO");
        parametro("PATHNTA1", "CARGA");
        ajuste("EspacoFat", 10);
        // A person: the CPF stands where the CGC would.
        cliente("000012", "JOAO DA SILVA", {{"UF", "RS"}, {"CPF", "123.456.789-09"}, {"VENDEDOR", "000001"}});
        for (const char* c : {"5.12.0", "5.12.1"})
            linha(f->wwTbl_cfop, {{"CODIGO", c},
                                  {"DESCRICAO", QStringLiteral("VENDA %1").arg(c)},
                                  {"CALC_ICMS", "Sim"},
                                  {"CALC_IPI", "Não"},
                                  {"CALC_FUNR", "Não"},
                                  {"FORA_ESTB", "Não"}});
        forma("000007", "SETE VEZES", 0, {30, 60, 90, 120, 150, 180, 210});
        linha(f->TPagto, {{"Codigo", 1}, {"Tipo", "BOLETO"}, {"Baixa", "Sim"}});
        // Three products with reduced bases (60, 60 and 40), one exempt and one under substitution.
        struct Produto {
            const char* codigo;
            const char* nome;
            double icms, reducao;
            const char* tributo;
        } const produtos[] = {{"000001", "ADUBO 10-10-10", 17, 60, ""},
                              {"000002", "CALCARIO", 17, 60, ""},
                              {"000003", "SEMENTE SOJA", 17, 40, ""},
                              {"000004", "MUDA CITRICA", 0, 0, "Isento"},
                              {"000005", "OLEO DIESEL", 0, 0, "Subst. Tributária"}};
        for (const Produto& p : produtos) {
            produto(p.codigo, p.nome, 10);
            gravaLinha("APRDTRIB.DB", {{"COD_PROD", p.codigo},
                                       {"UF", "RS"},
                                       {"PERC_ICM", p.icms},
                                       {"REDU_ICM", p.reducao},
                                       {"TRIBUTO", p.tributo}});
        }
        layout("CARGA", "MODELO CARGA", 2100, 2970);
        layout("CONSUMO", "CONSUMIDOR", 2159, 2794);
    }

    // A hand-written nota layout: three faturas a line on two lines, and the places of the additional data.
    static void layout(const char* nome, const char* titulo, int largura, int comprimento) {
        gravaLinha("NOTACAPA.DB", {{"TIPO_CONF", "Nota"},
                                   {"NOME_NOTA", nome},
                                   {"QTDE_FAT", 3},
                                   {"QTDE_FATL", 2},
                                   {"LARG_FORM", largura},
                                   {"COMP_FORM", comprimento}});
        struct Linha {
            const char *chave, *tabela, *campo, *tipo;
            double tamanho, y, x;
            const char* imprimir;
        } const linhas[] = {
            {"0TITULO", "", titulo, "S", 0, 10, 19, "Sim"},
            {"0NRO_NOTA1", "VENDAS", "NRO_NOTA", "S", 0, 20, 870, "Sim"},
            {"0SAIDA_X", "", "X", "S", 0, 40, 613, "Sim"},
            {"0ENTRA_X", "", "X", "S", 0, 33, 700, "Sim"},
            {"1CGC_CPF", "CLIENTE", "CGC", "S", 0, 223, 630, "Sim"},
            {"2DOCTO", "RECEBER", "DOCUMENTO", "S", 0, 375, 19, "Sim"},
            {"2FATVLR", "RECEBER", "VALOR", "F", 0, 375, 200, "Sim"},
            {"3CODIGO", "ITEMS", "COD_PRODUTO", "S", 0, 495, 1, "Sim"},
            {"3LBL_DESC", "", "Descontos:", "S", 0, 978, 70, "Sim"},
            {"3VL_DESC", "VENDAS", "VL_DESC", "F", 0, 978, 710, "Sim"},
            {"7OBSERV3", "VENDAS", "OBSERV3", "S", 60, 1440, 19, "Sim"},
            // Places only: found by their key whatever IMPRIMIR says.
            {"9z4", "", "", "S", 0, 1300, 19, "Não"},
            {"9z1", "", "", "S", 0, 1500, 19, "Não"},
            {"9z2", "", "", "S", 0, 1540, 19, "Não"},
            {"9z3", "", "", "S", 0, 1540, 500, "Não"},
        };
        for (const Linha& l : linhas)
            gravaLinha("NOTAITEM.DB", {{"NOME_NOTA", nome},
                                       {"CHAVE", l.chave},
                                       {"TABELA", l.tabela},
                                       {"CAMPO", l.campo},
                                       {"TPCAMPO", l.tipo},
                                       {"TAMANHO", l.tamanho},
                                       {"LINHA", l.y},
                                       {"COLUNA", l.x},
                                       {"TMFONTE", 8},
                                       {"IMPRIMIR", l.imprimir}});
    }

    // Load 7: order 000001 emitted ("S", a nota of the first series, with a discount and no payment form)
    // and order 000002 not (an "SF" nota of five items in seven installments), imported from the screen.
    void importaCarga() {
        pedido("000001", 7, {{"000001", 2, 10}}, {{"EMITIDO", "S"}, {"VL_DESC", 4.5}, {"TPAGTO", "BOLETO"}});
        pedido(
            "000002", 7,
            {{"000001", 10, 10}, {"000002", 5, 20}, {"000003", 1, 50}, {"000004", 2, 15}, {"000005", 1, 25}},
            {{"FORM_PAGTO", "000007"}, {"TPAGTO", "BOLETO"}});
        importa(7, 2);
    }

    int controle(const char* pedido) { return valor("VENDDEVO.DB", "PEDD_IMP", pedido, "CONTROLE").toInt(); }
    void notaAltera(const char* pedido, const QVariantMap& campos) {
        bde::Table t;
        t.SetTableName("VENDDEVO.DB");
        t.Open();
        ASSERT_TRUE(t.Locate("PEDD_IMP", {pedido}));
        t.Edit();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
        vc->wwtbl_venddevol->Refresh();
    }

    // The printer opened on the current nota, as "&Imprime " opens it, and driven by `acao`; the form it
    // laid out comes back (empty when none was).
    report::PageModel imprime(const std::function<void(orders::TTela_ImprNotaCargas&)>& acao) {
        orders::TTela_ImprNotaCargas tela(vc);
        testsupport::quandoAbrirModal<orders::TTela_ImprNotaCargas>(acao);
        tela.ShowModal();
        return tela.Impressao() ? tela.Impressao()->Paginas() : report::PageModel{};
    }
    // "&OK": the meter shows every row of the layout walked, or none when there was no layout.
    report::PageModel imprimeOk(int medidor = 100) {
        return imprime([medidor](orders::TTela_ImprNotaCargas& t) {
            EXPECT_EQ(t.windowTitle(), "Impressão da Nota Fiscal");
            QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
            EXPECT_EQ(t.NeatoMeter1->Completed(), medidor);
        });
    }
    static QString pdf() { return win::rootFolder() + "/saidas/pagina.pdf"; }
};

// The "SF" nota with the layout of PATHNTA1: the number, the exit mark only, the customer's CPF, six of its
// seven receivables in two lines of three (the gap of the settings taken off each step), no discount; the
// long OBSERV3 over two lines without additional data, on one line with it; the additional data at the end
// or at the start: the reduced bases 60 and 40 once each, exempt and substituted totals, bases by rate.
TEST_F(ImprimeNotaCargaTest, LoadNotaRowsAndAdditionalDataOnTheLayoutOfItsSeries) {
    ASSERT_NO_FATAL_FAILURE(importaCarga());
    notaAltera("000002", {{"OBSERV3", kObserv3}});
    const int nota = controle("000002");
    const QString numero = valor("VENDDEVO.DB", "CONTROLE", nota, "NRO_NOTA").toString();
    ASSERT_FALSE(numero.isEmpty());
    QStringList documentos;
    {
        bde::Table r;
        r.SetTableName("CTARECEB.DB");
        r.Open();
        r.SetRange({nota}, {nota});
        for (r.First(); !r.Eof(); r.Next())
            documentos << r.FieldByName("DOCUMENTO").AsString();
    }
    ASSERT_EQ(documentos.size(), 7);
    ASSERT_NO_FATAL_FAILURE(naNota("000002"));
    EXPECT_EQ(vc->wwtbl_venddevol->FieldByName("SER_NOTA").AsString(), "SF");

    struct Caso {
        bool adicionais, comeco;
        QStringList observ3, z4;
    } const casos[] = {
        {false, false, {kObserv3.left(60), kObserv3.mid(60)}, {}},
        {true,
         false,
         {kObserv3.left(60)},
         {"ICMs Red.Base Calculo em 60,00%", "ICMs Red.Base Calculo em 40,00%"}},
        {true,
         true,
         {kObserv3.left(60)},
         {"ICMs Red.Base Calculo em 60,00%", "ICMs Red.Base Calculo em 40,00%"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "Adicionais " << c.adicionais << " DadosComeco " << c.comeco);
        ajuste("Adicionais", c.adicionais);
        ajuste("DadosComeco", c.comeco);
        const report::PageModel m = imprimeOk();
        ASSERT_EQ(m.pageCount, 1);
        EXPECT_NEAR(m.pageSize.width(), 210, 1e-9);
        EXPECT_NEAR(m.pageSize.height(), 297, 1e-9);
        EXPECT_EQ(textos(m, "0TITULO"), QStringList{"MODELO CARGA"});
        EXPECT_EQ(textos(m, "0NRO_NOTA1"), QStringList{numero});
        EXPECT_EQ(textos(m, "0SAIDA_X"), QStringList{"X"});
        EXPECT_EQ(textos(m, "0ENTRA_X"), QStringList{});
        EXPECT_EQ(textos(m, "1CGC_CPF"), QStringList{"123.456.789-09"});
        EXPECT_EQ(textos(m, "3CODIGO"), QStringList({"000001", "000002", "000003", "000004", "000005"}));
        EXPECT_EQ(textos(m, "3LBL_DESC"), QStringList{});
        EXPECT_EQ(textos(m, "3VL_DESC"), QStringList{});

        // Six faturas: 2100 tenths of a millimetre are 992 dots, 330 a column, less the gap of 10.
        const auto faturas = m.itemsOf(QStringLiteral("2DOCTO"));
        EXPECT_EQ(textos(m, "2DOCTO"), documentos.mid(0, 6));
        ASSERT_EQ(faturas.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(faturas[i]->rect.left(), mmX(19 + (i % 3) * 320), 1e-6) << i;
            EXPECT_NEAR(faturas[i]->rect.top(), mmY(375 + (i / 3) * 21), 1e-6) << i;
        }

        const auto observ = m.itemsOf(QStringLiteral("7OBSERV3"));
        EXPECT_EQ(textos(m, "7OBSERV3"), c.observ3);
        if (observ.size() == 2) {
            EXPECT_NEAR(observ[1]->rect.top(), mmY(1460), 1e-6);
        }

        // Each reduction note a line of the font (16 dots) and 24 below the previous one.
        EXPECT_EQ(textos(m, "9z4"), c.z4);
        const auto notas4 = m.itemsOf(QStringLiteral("9z4"));
        for (size_t i = 0; i < notas4.size(); ++i)
            EXPECT_NEAR(notas4[i]->rect.top(), mmY(1300 + 40 * double(i)), 1e-6) << i;
        const QStringList z1 = c.adicionais ? QStringList{"I: 30,00 D: 0,00 S: 25,00"} : QStringList{};
        EXPECT_EQ(textos(m, "9z1"), z1);
        const QStringList z2 =
            c.adicionais ? QStringList{"07%: 0,00 ICM: 0,00", "12%: 0,00 ICM: 0,00"} : QStringList{};
        EXPECT_EQ(textos(m, "9z2"), z2);
        const QStringList z3 =
            c.adicionais ? QStringList{"17%: 140,00 ICM: 23,80", "25%: 0,00 ICM: 0,00"} : QStringList{};
        EXPECT_EQ(textos(m, "9z3"), z3);
        if (c.adicionais) {
            const auto z = m.itemsOf(QStringLiteral("9z3"));
            ASSERT_EQ(z.size(), 2u);
            EXPECT_NEAR(z[1]->rect.top(), mmY(1560), 1e-6);
            EXPECT_NEAR(z[1]->rect.left(), mmX(500), 1e-6);
            // At the start the block is printed before any row of the layout, at the end after them all.
            const QString primeiro = m.items.front().control, ultimo = m.items.back().control;
            EXPECT_EQ(primeiro.startsWith("9z"), c.comeco) << primeiro.toStdString();
            EXPECT_EQ(ultimo.startsWith("9z"), !c.comeco) << ultimo.toStdString();
        }

        // The PDF the page printer wrote holds the same texts.
        const std::vector<QStringList> paginas = reporttest::pdfLines(pdf());
        ASSERT_EQ(paginas.size(), 1u);
        const QString texto = paginas[0].join(' ').simplified();
        for (const report::PrintedItem& it : m.items)
            EXPECT_TRUE(texto.contains(it.text.simplified())) << it.text.toStdString() << "\n"
                                                              << texto.toStdString();
    }
    EXPECT_EQ(dialogs.pending(), 0);
}

// A product taxed at 18 %, a rate the block of the form has no line for: its base and tax print under the
// four rates as "Outras", so every tax of the nota is on paper.
TEST_F(ImprimeNotaCargaTest, AliquotaSemLinhaNoBlocoSaiEmOutras) {
    {
        bde::Table t;
        t.SetTableName("APRDTRIB.DB");
        t.Open();
        ASSERT_TRUE(t.Locate("COD_PROD", {"000002"}));
        t.Edit();
        t.FieldByName("PERC_ICM").SetValue(18.0);
        t.Post();
    }
    ASSERT_NO_FATAL_FAILURE(importaCarga());
    ASSERT_NO_FATAL_FAILURE(naNota("000002"));
    ajuste("Adicionais", true);
    const report::PageModel m = imprimeOk();
    EXPECT_EQ(textos(m, "9z3"),
              (QStringList{"17%: 80,00 ICM: 13,60", "25%: 0,00 ICM: 0,00", "Outras: 60,00 ICM: 10,80"}));
    const auto z = m.itemsOf(QStringLiteral("9z3"));
    ASSERT_EQ(z.size(), 3u);
    EXPECT_NEAR(z[2]->rect.top(), mmY(1580), 1e-6);
    EXPECT_EQ(dialogs.pending(), 0);
}

// The nota of the first series with the layout of PATHNTCONS: the discount and its label print, an entry
// CFOP gives the entry mark only, and with no receivables no fatura prints; the edition "Trebuco" writes
// the faturas' values as "VALOR: R$" from each fatura's own place.
TEST_F(ImprimeNotaCargaTest, FirstSeriesDiscountEntryMarkAndTrebucoFaturas) {
    ASSERT_NO_FATAL_FAILURE(importaCarga());
    // As its first printing numbered it, and a clerk made it an entry.
    notaAltera("000001", {{"NRO_NOTA", "000122"}, {"CFOP", "1.20.2"}});
    ASSERT_NO_FATAL_FAILURE(naNota("000001"));
    report::PageModel m = imprimeOk();
    EXPECT_NEAR(m.pageSize.width(), 215.9, 1e-9);
    EXPECT_EQ(textos(m, "0TITULO"), QStringList{"CONSUMIDOR"});
    EXPECT_EQ(textos(m, "0NRO_NOTA1"), QStringList{"000122"});
    EXPECT_EQ(textos(m, "0SAIDA_X"), QStringList{});
    EXPECT_EQ(textos(m, "0ENTRA_X"), QStringList{"X"});
    EXPECT_EQ(textos(m, "3LBL_DESC"), QStringList{"Descontos:"});
    EXPECT_EQ(textos(m, "3VL_DESC"), QStringList{"4,50"});
    EXPECT_EQ(textos(m, "2DOCTO"), QStringList{});
    // An empty OBSERV3 has no second line.
    EXPECT_EQ(textos(m, "7OBSERV3"), QStringList{""});

    ajuste("Versoes", "Trebuco");
    ASSERT_NO_FATAL_FAILURE(naNota("000002"));
    m = imprimeOk();
    const auto valores = m.itemsOf(QStringLiteral("2FATVLR"));
    ASSERT_EQ(valores.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(valores[i]->text.startsWith("VALOR: R$ ")) << valores[i]->text.toStdString();
        EXPECT_NEAR(valores[i]->rect.left(), mmX(200 + (i % 3) * 320), 1e-6) << i;
    }
    EXPECT_EQ(dialogs.pending(), 0);
}

// A layout the parameters name that NOTACAPA.DB lacks is named and nothing prints; "&Cancela" prints
// nothing; the printer's own paper is the same after a job, also after one that failed.
TEST_F(ImprimeNotaCargaTest, MissingLayoutCancelAndThePrintersOwnPaper) {
    ASSERT_NO_FATAL_FAILURE(importaCarga());
    ASSERT_NO_FATAL_FAILURE(naNota("000002"));
    const QPageLayout antes = QPrinter(QPrinter::HighResolution).pageLayout();

    parametro("PATHNTA1", "SUMIDO");
    dialogs.answer("Configuração de impressão \"SUMIDO\" não encontrada. Nada foi impresso.", vcl::mrOk);
    report::PageModel m = imprimeOk(0);
    EXPECT_TRUE(m.items.empty());
    EXPECT_FALSE(QFile::exists(pdf()));

    parametro("PATHNTA1", "CARGA");
    m = imprime([](orders::TTela_ImprNotaCargas& t) {
        EXPECT_TRUE(t.Label1->text().startsWith("Imprimir Nota Fiscal ")) << t.Label1->text().toStdString();
        EXPECT_TRUE(t.Label1->text().endsWith("/SF")) << t.Label1->text().toStdString();
        QTest::mouseClick(t.BitBtn2, Qt::LeftButton);
    });
    EXPECT_TRUE(m.items.empty());
    EXPECT_FALSE(QFile::exists(pdf()));

    // A printer the settings name that is not there: the job fails with its message.
    win::Settings::setValue("SaidaPagina/Tipo", "Impressora");
    win::Settings::setValue("SaidaPagina/Destino", "IMPRESSORA_INEXISTENTE");
    dialogs.answer(vcl::mrOk);
    imprimeOk();
    EXPECT_TRUE(dialogs.texts().last().contains("imprimir a nota")) << dialogs.texts().last().toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(QPrinter(QPrinter::HighResolution).pageLayout().isEquivalentTo(antes));

    win::Settings::remove("SaidaPagina/Tipo");
    win::Settings::remove("SaidaPagina/Destino");
    m = imprimeOk();
    EXPECT_NEAR(m.pageSize.width(), 210, 1e-9);
    EXPECT_TRUE(QFile::exists(pdf()));
    EXPECT_TRUE(QPrinter(QPrinter::HighResolution).pageLayout().isEquivalentTo(antes));
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace imprimenotacargatest
