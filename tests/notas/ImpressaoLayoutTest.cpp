// The layout printer over a small nota: what each row prints and where, read from the page model; the
// layout chosen by series; the PDF read back; and the rules of the forms of receivables.
#include "FormularioLayout.h"
#include "NotaFixture.h"

#include "notas/ImpressaoLayout.h"
#include "platform/bde/Table.h"
#include "platform/report/ReportFixture.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

using notas::ImpressoraLayout;

namespace notastest {

namespace {

using layouttest::mmX;
using layouttest::mmY;
using layouttest::textos;

const report::PrintedItem* unico(const report::PageModel& m, const char* chave) {
    const auto itens = m.itemsOf(QLatin1String(chave));
    EXPECT_EQ(itens.size(), 1u) << chave;
    return itens.empty() ? nullptr : itens.front();
}

class ImpressaoNotaTest : public NotaFixture {
protected:
    const report::PageModel& imprime(const char* layout = "MODELO1", int controle = 1) {
        impressora = std::make_unique<ImpressoraLayout>();
        QString erro;
        EXPECT_TRUE(impressora->Abre(QLatin1String(layout), &erro)) << erro.toStdString();
        notas::FontesNota fontes(controle);
        impressora->Imprime(fontes);
        return impressora->Paginas();
    }
    std::unique_ptr<ImpressoraLayout> impressora;
};

} // namespace

// Each generated nota row prints its source's value at its place, in dots turned into millimetres, on the
// layout's own paper; rows not to print, unplaced rows and the marks of the other direction print nothing.
TEST_F(ImpressaoNotaTest, NotaRowsPrintTheirValuesWhereTheLayoutPlacesThem) {
    linhaDoLayout("MODELO1", "8NRO_NOTA2", {{"IMPRIMIR", "sim"}});
    linhaDoLayout("MODELO1", "1RAZAO", {{"TAMANHO", 3.0}});
    const report::PageModel& m = imprime();

    EXPECT_EQ(m.pageCount, 1);
    EXPECT_NEAR(m.pageSize.width(), 219.9, 1e-9);
    EXPECT_NEAR(m.pageSize.height(), 305.8, 1e-9);
    const report::PrintedItem* numero = unico(m, "0NRO_NOTA1");
    ASSERT_TRUE(numero);
    EXPECT_EQ(numero->text, "000123");
    EXPECT_NEAR(numero->rect.left(), mmX(870), 1e-6);
    EXPECT_NEAR(numero->rect.top(), mmY(20), 1e-6);
    EXPECT_EQ(numero->font.family(), "DejaVu Sans Mono");

    struct Caso {
        const char* chave;
        QStringList textos;
    } casos[] = {
        {"8NRO_NOTA2", {}},  // IMPRIMIR "sim": the comparison is exact
        {"3REFERENCI", {}},  // placed at 0
        {"9SERIE", {}},      // generated without a column
        {"0SAIDA_X", {"X"}}, // CFOP 5...: an outgoing nota
        {"0ENTRA_X", {}},
        {"1RAZAO", {"ABC"}},              // TAMANHO 3
        {"1CGC_CPF", {"123.456.789-09"}}, // the customer's CPF, the CGC being empty
        {"0NAT_OPER", {"VENDA DE MERCADORIA"}},
        {"1EMISSAO", {"02/03/2026"}},
        {"6FRETE_CTA", {"2"}}, // paid by the recipient
        {"6RAZAO_T", {"TRANSPORTES RAPIDO"}},
        {"7OBSERV1", {"MERCADORIA CONFERIDA"}},
        {"7LBL_VEND", {"Vendedor:"}},
        {"7NOM_VEND", {"ANA"}},
        {"3LBL_DESC", {"Descontos:"}},
        {"3VL_DESC", {"7,50"}},
        {"5TOTPRODS", {"3.426,40"}},
        {"3PBRUTO", {"12,50"}}, // a header weight keeps the money mask
        {"4ALIQISS", {"5,00"}},
        {"1EMPRCGC", {"11.222.333/0001-81"}},
        {"3CODIGO", {"P1", "P2", "P3"}},
        {"3UNIDADE", {"UN", "KG", "PC"}},
        {"3QUANTIDAD", {"10,000", "2,500", "1,000"}}, // the quantity mask of the settings
        {"3ALIQICM", {"17", "07", "12"}},             // "###00"
        {"3VLRUNIT", {"1,50", "1.234,56", "325,00"}},
        {"3DESCRICAO",
         {QStringLiteral("PARAFUSO").leftJustified(31), QStringLiteral("ARRUELA").leftJustified(31),
          QStringLiteral("MOTOR ELETRICO").leftJustified(31) + "SN-0001"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textos(m, c.chave), c.textos) << c.chave;

    // Item rows go one printed line (8 points at 144 dots: 16 dots, and 5 more) down per item.
    const auto codigos = m.itemsOf(QStringLiteral("3CODIGO"));
    ASSERT_EQ(codigos.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(codigos[i]->rect.top(), mmY(495 + 21 * i), 1e-6) << i;

    // Amounts end where the mask "###,##0.00" drawn at the row's column would end.
    const auto unitarios = m.itemsOf(QStringLiteral("3VLRUNIT"));
    ASSERT_EQ(unitarios.size(), 3u);
    const double fim = mmX(590) + 10 * (unitarios[0]->rect.width() / 4);
    for (const report::PrintedItem* it : unitarios)
        EXPECT_NEAR(it->rect.right(), fim, 1e-6) << it->text.toStdString();
    EXPECT_NEAR(unico(m, "3VL_DESC")->rect.right(), mmX(710) + unitarios[0]->rect.width() / 4 * 10, 1e-6);
}

// What a nota lacks prints nothing: an incoming nota shows the entry mark; without a customer, a carrier,
// an observation or a discount their rows stay blank; a CPF left as its empty mask gives the empty CGC.
TEST_F(ImpressaoNotaTest, RowsOfWhatTheNotaLacksPrintNothing) {
    struct Caso {
        const char* nome;
        Campos nota;
        Campos cliente;
        QStringList saida, entrada, cgc, transp, desconto, observ;
    } casos[] = {
        {"entrada sem cliente nem transportador",
         {{"CFOP", "1.20.2"},
          {"COD_CLIENTE", QVariant()},
          {"COD_TRANS", QVariant()},
          {"VL_DESC", 0.0},
          {"OBSERV1", QVariant()}},
         {},
         {},
         {"X"},
         {},
         {},
         {},
         {}},
        {"CPF apenas com a máscara",
         {},
         {{"CPF", "   .   .   -"}},
         {"X"},
         {},
         {""},
         {"TRANSPORTES RAPIDO"},
         {"7,50"},
         {"MERCADORIA CONFERIDA"}},
        {"CGC e CPF preenchidos",
         {},
         {{"CGC", "44.555.666/0001-77"}},
         {"X"},
         {},
         {"123.456.789-09"},
         {"TRANSPORTES RAPIDO"},
         {"7,50"},
         {"MERCADORIA CONFERIDA"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apaga("VENDDEVO.DB");
        apaga("ACADCLIE.DB");
        notaPadrao();
        clientePadrao();
        if (c.nota.size()) altera("VENDDEVO.DB", "CONTROLE", 1, c.nota);
        if (c.cliente.size()) altera("ACADCLIE.DB", "CODIGO", "000010", c.cliente);
        const report::PageModel& m = imprime();
        EXPECT_EQ(textos(m, "0SAIDA_X"), c.saida);
        EXPECT_EQ(textos(m, "0ENTRA_X"), c.entrada);
        EXPECT_EQ(textos(m, "1CGC_CPF"), c.cgc);
        EXPECT_EQ(textos(m, "6RAZAO_T"), c.transp);
        EXPECT_EQ(textos(m, "3VL_DESC"), c.desconto);
        EXPECT_EQ(textos(m, "3LBL_DESC").size(), c.desconto.size());
        EXPECT_EQ(textos(m, "7OBSERV1"), c.observ);
        EXPECT_EQ(textos(m, "1ENDERECO").isEmpty(), c.cgc.isEmpty());
    }
}

// The faturas fill QTDE_FAT columns a line, a column (page width div QTDE_FAT less ESPACOFAT) apart, and
// stop after QTDE_FATL lines; a count of columns below one is one column.
TEST_F(ImpressaoNotaTest, FaturaGridWrapsAndStopsAtItsLines) {
    // 2199 tenths of a millimetre at 120 dots an inch are 1038 dots.
    struct Caso {
        int colunas, linhas, titulos;
        std::vector<std::pair<double, double>> lugares; // dots
    } casos[] = {
        {3, 2, 5, {{19, 375}, {355, 375}, {691, 375}, {19, 396}, {355, 396}}},
        {3, 2, 7, {{19, 375}, {355, 375}, {691, 375}, {19, 396}, {355, 396}, {691, 396}}},
        {0, 2, 5, {{19, 375}, {19, 396}}},
        {2, 0, 5, {{19, 375}, {528, 375}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.colunas << " x " << c.linhas << ", " << c.titulos);
        apaga("CTARECEB.DB");
        for (int i = 1; i <= c.titulos; ++i)
            receber(1, i, QDate(2026, 4, i), 10.0 * i);
        bde::Table capa;
        capa.SetTableName(QStringLiteral("NOTACAPA.DB"));
        capa.Open();
        ASSERT_TRUE(capa.FindKey({QStringLiteral("MODELO1")}));
        capa.Edit();
        capa.FieldByName(QStringLiteral("QTDE_FAT")).SetAsInteger(c.colunas);
        capa.FieldByName(QStringLiteral("QTDE_FATL")).SetAsInteger(c.linhas);
        capa.Post();
        const report::PageModel& m = imprime();
        const auto docs = m.itemsOf(QStringLiteral("2DOCTO"));
        ASSERT_EQ(docs.size(), c.lugares.size());
        for (size_t i = 0; i < docs.size(); ++i) {
            EXPECT_EQ(docs[i]->text, QStringLiteral("000123/%1").arg(i + 1));
            EXPECT_NEAR(docs[i]->rect.left(), mmX(c.lugares[i].first), 1e-6) << i;
            EXPECT_NEAR(docs[i]->rect.top(), mmY(c.lugares[i].second), 1e-6) << i;
        }
        // The due dates and values of each fatura stand beside its document.
        EXPECT_EQ(m.itemsOf(QStringLiteral("2VENCTO")).size(), docs.size());
        EXPECT_EQ(m.itemsOf(QStringLiteral("2VENCTO"))[0]->text, "01/04/2026");
        EXPECT_EQ(m.itemsOf(QStringLiteral("2FATVLR")).size(), docs.size());
    }
}

// The services text is wrapped as the sale screen's memo shows it LARGU_SERV pixels wide, and prints at most
// QTLIN_SERV lines, one printed line apart.
TEST_F(ImpressaoNotaTest, ServicesTextIsCutAtItsLines) {
    const QStringList todas = notas::LinhasDoMemo(QLatin1String(kServico), 650);
    ASSERT_GE(todas.size(), 3);
    const report::PageModel& m = imprime();
    const auto linhas = m.itemsOf(QStringLiteral("4DESCSERV"));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0]->text, todas[0]);
    EXPECT_EQ(linhas[1]->text, todas[1]);
    EXPECT_TRUE(todas[0].startsWith("MONTAGEM DO MOTOR"));
    EXPECT_NEAR(linhas[1]->rect.top() - linhas[0]->rect.top(), mmY(21), 1e-6);

    // Wrapping keeps words whole, keeps the paragraphs, and cuts a word wider than the memo.
    EXPECT_EQ(notas::LinhasDoMemo(QStringLiteral("UM DOIS\r\nTRES"), 650), (QStringList{"UM DOIS", "TRES"}));
    const QStringList estreito = notas::LinhasDoMemo(QStringLiteral("ABCDEFGHIJ KL"), 30);
    EXPECT_EQ(estreito.join(QString()).remove(' '), "ABCDEFGHIJKL");
    for (const QString& l : estreito)
        EXPECT_LE(l.size(), 4) << l.toStdString();
}

// A nota of the parameters' SERIE1 prints with PATHNTCONS, any other with PATHNTA1; a layout that does not
// exist is named in the message and nothing prints.
TEST_F(ImpressaoNotaTest, LayoutChosenBySeriesAndAMissingOneNamed) {
    EXPECT_EQ(notas::LayoutDaNota("1"), "CONSUMIDOR");
    EXPECT_EQ(notas::LayoutDaNota("2"), "MODELO1");
    EXPECT_EQ(notas::LayoutDaNota("M10"), "MODELO1");

    const QString pdf = win::rootFolder() + "/saidas/pagina.pdf";
    QString erro;
    altera("VENDDEVO.DB", "CONTROLE", 1, {{"SER_NOTA", "1"}});
    EXPECT_FALSE(notas::ImprimeNota(1, &erro));
    EXPECT_EQ(erro, "Configuração de impressão \"CONSUMIDOR\" não encontrada. Nada foi impresso.");
    EXPECT_FALSE(QFile::exists(pdf));

    layoutPadrao("CONSUMIDOR", "Nota", {});
    EXPECT_TRUE(notas::ImprimeNota(1, &erro)) << erro.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(notas::ImprimeNota(99, &erro));
    EXPECT_EQ(erro, "Nota não encontrada (controle 99). Nada foi impresso.");
}

// The nota as the page printer saves it: a PDF of the layout's paper whose text reads back.
TEST_F(ImpressaoNotaTest, NotaSavedAsPdfReadsBack) {
    QString erro;
    ASSERT_TRUE(notas::ImprimeNota(1, &erro)) << erro.toStdString();
    const QString pdf = win::rootFolder() + "/saidas/pagina.pdf";
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString saida = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch tamanho =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(saida);
    ASSERT_TRUE(tamanho.hasMatch()) << saida.toStdString();
    EXPECT_NEAR(tamanho.captured(1).toDouble(), 219.9 / 25.4 * 72, 0.5);
    EXPECT_NEAR(tamanho.captured(2).toDouble(), 305.8 / 25.4 * 72, 0.5);

    const std::vector<QStringList> paginas = reporttest::pdfLines(pdf);
    ASSERT_EQ(paginas.size(), 1u);
    const QString texto = paginas[0].join('\n');
    for (const char* esperado : {"000123", "VENDA DE MERCADORIA", "ABC COMERCIO LTDA", "123.456.789-09",
                                 "1.234,56", "MOTOR ELETRICO", "SN-0001", "000123/1", "TRANSPORTES RAPIDO"})
        EXPECT_TRUE(texto.contains(QLatin1String(esperado))) << esperado << "\n" << texto.toStdString();
}

// ---- forms of receivables

namespace {

class ImpressaoTituloTest : public NotaFixture {
protected:
    void SetUp() override {
        NotaFixture::SetUp();
        layoutPadrao("BLOQ", "Bloqueto", {{"DATRS_COB", "PAGAVEL EM QUALQUER BANCO"}},
                     QStringLiteral("Documento"));
        layoutPadrao("DUPL", "Duplicat", {{"DLINH_EXT", 2}, {"DLARG_EXT", 40}});
        altera("ACADCLIE.DB", "CODIGO", "000010",
               {{"COBR_ENDER", "CAIXA POSTAL 99"}, {"COBR_UF", "SC"}, {"CGC", "44.555.666/0001-77"}});
        receberes.SetTableName(QStringLiteral("CTARECEB.DB"));
        receberes.Open();
    }

    const report::PageModel& imprime(const char* layout, notas::OpcoesLayout opcoes, int formularios = 1) {
        opcoes.modo = notas::ModoLayout::Titulo;
        opcoes.hoje = QDate(2026, 3, 10);
        impressora = std::make_unique<ImpressoraLayout>(std::move(opcoes));
        QString erro;
        EXPECT_TRUE(impressora->Abre(QLatin1String(layout), &erro)) << erro.toStdString();
        receberes.First();
        for (int i = 0; i < formularios; ++i, receberes.Next()) {
            notas::FontesTitulo fontes(receberes);
            impressora->Imprime(fontes);
        }
        return impressora->Paginas();
    }

    static int proxS1() {
        bde::Table p;
        p.SetTableName(QStringLiteral("PARAMETR.DB"));
        p.Open();
        return p.FieldByName(QStringLiteral("PROX_S1")).AsInteger();
    }

    bde::Table receberes;
    std::unique_ptr<ImpressoraLayout> impressora;
};

QStringList textosDaPagina(const report::PageModel& m, const char* chave, int pagina) {
    QStringList out;
    for (const report::PrintedItem* it : m.itemsOf(QLatin1String(chave), pagina))
        out << it->text;
    return out;
}

} // namespace

// A bloqueto a page per receivable: the billing address where the customer has one, the plain one where
// not, the layout's place of payment, and a document row that takes the next PROX_S1 for each form.
TEST_F(ImpressaoTituloTest, BloquetoPrintsBillingAddressAndTakesADocumentNumberPerForm) {
    const report::PageModel& m = imprime("BLOQ", {}, 2);
    EXPECT_EQ(m.pageCount, 2);
    EXPECT_NEAR(m.pageSize.width(), 183.0, 1e-9);
    EXPECT_NEAR(m.pageSize.height(), 102.0, 1e-9);
    EXPECT_EQ(textosDaPagina(m, "1NRODOCT", 1), QStringList{"501"});
    EXPECT_EQ(textosDaPagina(m, "1NRODOCT", 2), QStringList{"502"});
    EXPECT_EQ(proxS1(), 503);
    EXPECT_EQ(textosDaPagina(m, "4ENDERE", 1), QStringList{"CAIXA POSTAL 99"}); // COBR_ENDER
    EXPECT_EQ(textosDaPagina(m, "4CIDADE", 1), QStringList{"CAXIAS DO SUL"});   // COBR_CIDAD empty
    EXPECT_EQ(textosDaPagina(m, "4UF", 1), QStringList{"SC"});
    EXPECT_EQ(textosDaPagina(m, "4CEP", 1), QStringList{"95000-000"});
    EXPECT_EQ(textosDaPagina(m, "4CGCCPF", 1), QStringList{"44.555.666/0001-77"});
    EXPECT_EQ(textosDaPagina(m, "1ALOCPG", 1), QStringList{"PAGAVEL EM QUALQUER BANCO"});
    EXPECT_EQ(textosDaPagina(m, "2VLRDOC", 2), QStringList{"683,78"});
    EXPECT_EQ(textosDaPagina(m, "0VENCTO", 2), QStringList{"01/05/2026"});
    EXPECT_EQ(textosDaPagina(m, "3INSTR1", 1), QStringList{""});
    // The bloqueto's rows print in the font they name.
    EXPECT_EQ(m.itemsOf(QStringLiteral("4ENDERE"))[0]->font.family(), "MS Sans Serif");
}

// Under the edition that keeps its documents, the document prints as it stands and PROX_S1 stays; an empty
// place of payment gives the customer's town.
TEST_F(ImpressaoTituloTest, DocumentKeptAndPlaceOfPaymentFromTheCustomer) {
    altera("NOTACAPA.DB", "NOME_NOTA", "BLOQ", {{"DATRS_COB", QVariant()}});
    notas::OpcoesLayout opcoes;
    opcoes.documentoComoEsta = true;
    const report::PageModel& m = imprime("BLOQ", opcoes);
    EXPECT_EQ(textosDaPagina(m, "1NRODOCT", 1), QStringList{"000123/1"});
    EXPECT_EQ(proxS1(), 501);
    EXPECT_EQ(textosDaPagina(m, "1ALOCPG", 1), QStringList{"CAXIAS DO SUL"});
}

// A duplicata: the nota's number with the year, the nota's values, and the amount in words over the lines
// the layout allows.
TEST_F(ImpressaoTituloTest, DuplicataNumberWithYearAndAmountInWords) {
    const report::PageModel& m = imprime("DUPL", {});
    EXPECT_EQ(textosDaPagina(m, "11NRO_NT", 1), QStringList{"000123/26"});
    EXPECT_EQ(textosDaPagina(m, "10VLR_NT", 1), QStringList{"3.418,90"});
    EXPECT_EQ(textosDaPagina(m, "00EMISSAO", 1), QStringList{"02/03/2026"});
    EXPECT_EQ(textosDaPagina(m, "35PRACA_PG", 1), QStringList{"CAXIAS DO SUL"});
    EXPECT_EQ(textosDaPagina(m, "13NRO_DUP", 1), QStringList{"501"});
    const QStringList extenso = textosDaPagina(m, "40EXTEN", 1);
    ASSERT_EQ(extenso.size(), 2);
    EXPECT_EQ(extenso[0].size(), 40);
    EXPECT_TRUE(extenso.join(QString()).startsWith(" SEISCENTOS E OITENTA E  TRES"));

    altera("NOTACAPA.DB", "NOME_NOTA", "DUPL", {{"DLINH_EXT", 0}});
    EXPECT_EQ(textosDaPagina(imprime("DUPL", {}), "40EXTEN", 1).size(), 1);
}

// An amount too large for the words stops its form before anything prints and before a number is taken.
TEST_F(ImpressaoTituloTest, AmountTooLargeForWordsStopsTheForm) {
    altera("CTARECEB.DB", "DOCUMENTO", "000123/1", {{"VALOR", 1e9}});
    notas::OpcoesLayout opcoes;
    opcoes.modo = notas::ModoLayout::Titulo;
    ImpressoraLayout impressora(opcoes);
    QString erro;
    ASSERT_TRUE(impressora.Abre("DUPL", &erro));
    receberes.First();
    notas::FontesTitulo fontes(receberes);
    EXPECT_THROW(impressora.Imprime(fontes), notas::ErroLayout);
    EXPECT_EQ(impressora.Paginas().pageCount, 0);
    EXPECT_TRUE(impressora.Paginas().items.empty());
    EXPECT_EQ(proxS1(), 501);
}

// The amount in words: each group's words, the currency in the singular and plural, cents alone, the fill,
// a short line justified at its gaps, and the refusals.
TEST(ExtensoTitulo, WordsAndLines) {
    struct Caso {
        double valor;
        int largura;
        QStringList linhas;
    } casos[] = {
        {1000.00, 100, {QStringLiteral(" UM MIL REAIS").leftJustified(100, '*'), QString(100, '*')}},
        {0.50, 100, {QStringLiteral(" CINQUENTA CENTAVOS").leftJustified(100, '*'), QString(100, '*')}},
        {1.00, 30, {QStringLiteral(" UM REAL").leftJustified(30, '*'), QString(30, '*')}},
        {0.01, 40, {QStringLiteral(" UM CENTAVO").leftJustified(40, '*'), QString(40, '*')}},
        {1000.00, 20, {" UM    MIL     REAIS", QString(20, '*')}},
        {2100115.00,
         200,
         {QStringLiteral(" DOIS MILHOES CEM MIL E CENTO E QUINZE REAIS").leftJustified(200, '*'),
          QString(200, '*')}},
        {1001.50,
         200,
         {QStringLiteral(" UM MIL UM REAIS  E CINQUENTA CENTAVOS").leftJustified(200, '*'),
          QString(200, '*')}},
    };
    for (const Caso& c : casos) {
        QStringList linhas;
        QString erro;
        ASSERT_TRUE(notas::ExtensoTitulo(c.valor, c.largura, &linhas, &erro)) << c.valor;
        EXPECT_EQ(linhas, c.linhas) << c.valor;
    }
    QStringList linhas;
    QString erro;
    EXPECT_TRUE(notas::ExtensoTitulo(999999999.99, 300, &linhas, &erro));
    EXPECT_FALSE(notas::ExtensoTitulo(1e9, 300, &linhas, &erro));
    EXPECT_EQ(erro, "Valor 1.000.000.000,00 acima de 999.999.999,99: não pode ser escrito por extenso.");
    EXPECT_FALSE(notas::ExtensoTitulo(-1, 300, &linhas, &erro));
    EXPECT_EQ(erro, "O valor deve ser maior ou igual a 0,00");
}

} // namespace notastest

namespace notastest {

// The amount in words of the forms by layout, group by group: hundreds ("CEM" alone), tens, teens and
// units with the blanks their words carry, "MIL", "MILHAO" and "MILHOES", "REAL" only for one real, cents
// alone and after the reais; on a line wide enough, the words and then "*" to the end of both lines.
TEST(ExtensoTitulo, EachGroupInWords) {
    const struct {
        double valor;
        const char* palavras;
    } casos[] = {
        {1, " UM REAL"},
        {2, " DOIS REAIS"},
        {3, "  TRES REAIS"},
        {10, " DEZ REAIS"},
        {12, "  DOZE REAIS"},
        {19, " DEZENOVE REAIS"},
        {20, " VINTE REAIS"},
        {21, " VINTE E UM REAIS"},
        {45, " QUARENTA E  CINCO REAIS"},
        {100, " CEM REAIS"},
        {101, " CENTO E UM REAIS"},
        {110, " CENTO E DEZ REAIS"},
        {116, " CENTO E DEZESSEIS REAIS"},
        {999, " NOVECENTOS E NOVENTA E  NOVE REAIS"},
        {1000, " UM MIL REAIS"},
        {1001, " UM MIL E UM REAIS"},
        {11000, " ONZE MIL REAIS"},
        {1000000, " UM MILHAO REAIS"},
        {1000001, " UM MILHAO UM REAIS"},
        {2000000, " DOIS MILHOES REAIS"},
        {1234567.89,
         " UM MILHAO DUZENTOS E TRINTA E  QUATRO MIL QUINHENTOS E SESSENTA E  SETE REAIS  E OITENTA E  "
         "NOVE CENTAVOS"},
        {0.01, " UM CENTAVO"},
        {0.5, " CINQUENTA CENTAVOS"},
        {0.99, " NOVENTA E  NOVE CENTAVOS"},
        {1.01, " UM REAL  E UM CENTAVO"},
    };
    for (const auto& c : casos) {
        QStringList linhas;
        QString erro;
        ASSERT_TRUE(notas::ExtensoTitulo(c.valor, 200, &linhas, &erro)) << c.valor;
        EXPECT_EQ(linhas,
                  (QStringList{QString::fromLatin1(c.palavras).leftJustified(200, '*'), QString(200, '*')}))
            << c.valor;
    }
}

// The words laid into two lines of the layout's width: cut inside a word, a line short of its width by up
// to 20 justified at its rightmost gaps, the largest amount accepted losing what passes two lines, and
// the refusal of one thousand million and of what rounds to it.
TEST(ExtensoTitulo, LinesJustifiedAndTheLargestAmount) {
    const struct {
        double valor;
        int largura;
        QStringList linhas;
    } casos[] = {
        {1234567.89,
         60,
         {" UM MILHAO DUZENTOS E TRINTA E  QUATRO MIL QUINHENTOS E SESS",
          "ENTA  E   SETE   REAIS    E   OITENTA   E    NOVE   CENTAVOS"}},
        {2010.50, 60, {" DOIS    MIL    DEZ    REAIS     E    CINQUENTA     CENTAVOS", QString(60, '*')}},
        {999999999.99,
         60,
         {" NOVECENTOS E NOVENTA E  NOVE MILHOES NOVECENTOS E NOVENTA E",
          "  NOVE MIL NOVECENTOS E NOVENTA E  NOVE REAIS  E  NOVENTA  E"}},
        {100, 30, {" CEM                     REAIS", QString(30, '*')}},
    };
    for (const auto& c : casos) {
        QStringList linhas;
        QString erro;
        ASSERT_TRUE(notas::ExtensoTitulo(c.valor, c.largura, &linhas, &erro)) << c.valor;
        EXPECT_EQ(linhas, c.linhas) << c.valor;
    }
    QStringList linhas;
    QString erro;
    for (double recusado : {1e9, 999999999.996, 12345678901.0}) {
        EXPECT_FALSE(notas::ExtensoTitulo(recusado, 60, &linhas, &erro)) << recusado;
        EXPECT_TRUE(erro.endsWith("acima de 999.999.999,99: não pode ser escrito por extenso.")) << recusado;
    }
}

// The words print on DLINH_EXT + 1 lines, at most two, each one line step below the one before.
TEST_F(ImpressaoTituloTest, WordsPrintOnTheLinesTheLayoutAllows) {
    for (const auto& [linhasExt, esperadas] : {std::pair{0, 1}, {1, 2}, {2, 2}, {3, 2}}) {
        altera("NOTACAPA.DB", "NOME_NOTA", "DUPL", {{"DLINH_EXT", linhasExt}});
        const auto itens = imprime("DUPL", {}).itemsOf(QStringLiteral("40EXTEN"));
        ASSERT_EQ(int(itens.size()), esperadas) << linhasExt;
        if (esperadas == 2) {
            EXPECT_GT(itens[1]->rect.top(), itens[0]->rect.top());
        }
    }
}

} // namespace notastest
