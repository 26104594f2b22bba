// The product listings driven from their screen as a user drives it: each text kind read from what the
// text printer hands its preview (the bytes the printer receives) and compared with fixtures written out
// by hand from the page layout; the inventory's date and page checks; the product band reports and the
// price table through their pages.
#include "TextoImpresso.h"
#include "core/MainFormFixture.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "printers/tools/ImpressoraPrintFast.h"
#include "reports/Auts0334.h"
#include "reports/Auts0834.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <map>

using namespace reports;
using reportstest::bytes;
using reportstest::CRLF;
using reportstest::FIM_NEGRITO;
using reportstest::juntaLinhas;
using reportstest::L;
using reportstest::NEGRITO;
using reportstest::R;
using testsupport::ScriptedDialogs;

namespace {

// ---- fixtures written by hand

struct PaginaProdutos {
    // Width of the page in columns, 132 for the stock lists and 126 for the inventory; the header
    // places the firm, the title and the page number from it.
    int largura;
    QString titulo;
    // Kept as a QString and turned back into printer bytes by the header builder, so an accented
    // caption has to survive that round trip.
    QString colunas; // the captions line as printed
    // The default is the date SetUp puts on the clock. The inventory test overrides it, because
    // that report prints the date typed on its screen.
    QString data = QStringLiteral("05/03/2026");
};

// Builds the five entries that open a page: firm line, title, a one-space line, captions and a
// rule of dashes. The firm and title are centred by integer division: at width 132 LOJA MODELO has
// 11 characters and starts at 66 - 5 = 61. The page number is zero-padded to four digits and
// starts four columns before the edge, so page 7 ends the line as "Pagina: 0007".
QList<QByteArray> cabecalhoProdutos(const PaginaProdutos& p, int numero) {
    const QString firma = QStringLiteral("LOJA MODELO");
    const int w = p.largura;
    return {L({{0, p.data},
               {11, "14:30:05"},
               {w / 2 - int(firma.size()) / 2, firma},
               {w - 12, "Pagina:"},
               {w - 4, QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'))}}),
            L({{0, ""}, {w / 2 - int(p.titulo.size()) / 2, p.titulo}, {w, ""}}), " ", bytes(p.colunas),
            QByteArray(w, '-')};
}

// L gives bytes, and fromLatin1 makes one character of each byte, so the captions keep their
// columns even when they hold accented letters.
const QString kColunasPreco = QString::fromLatin1(L({{5, "Codigo"},
                                                     {20, "Produto"},
                                                     {60, "Referencia"},
                                                     {85, "Unid."},
                                                     {91, "Vlr Vista"},
                                                     {102, "Vlr Prazo"},
                                                     {115, "Estoque"}}));

// One product line of the price list, shared by the tests of that list. The values come already
// formatted, with a decimal comma, so a change in the report's number format shows up as a
// difference here instead of being followed by the fixture.
QByteArray preco(const char* cod, const char* nome, const char* ref, const char* un, const char* vista,
                 const char* prazo, const char* estoque) {
    // The fields start a column or more away from some captions: the cash price field covers
    // columns 90 to 99 while its caption starts at 91.
    return L({{5, cod},
              {20, nome},
              {60, ref},
              {85, un},
              {90, R(vista, 10)},
              {100, R(prazo, 10)},
              {112, R(estoque, 10)}});
}

// The digit in the name is the product code, and there is no Pr3 because product 000003 is marked
// "I" and stays out of this list. The last value is the sum of the two stocks saved in SetUp: 10 +
// 2 = 12,000 here and 100 - 5 = 95,000 for product 000004.
const QByteArray Pr1 = preco("000001", "MARTELO", "M-1", "UN", "25,50", "27,00", "12,000");
const QByteArray Pr2 = preco("000002", "SERROTE", "S-2", "UN", "40,00", "44,00", "3,000");
const QByteArray Pr4 = preco("000004", "PARAFUSO 6MM", "", "CX", "12,00", "13,00", "95,000");
const QByteArray Pr5 = preco("000005", "PARAFUSO 8MM", "", "CX", "14,00", "15,00", "0,000");
const QByteArray Pr6 = preco("000006", "TINTA BRANCA", "TB", "GL", "80,00", "88,00", "5,000");
// Group lines as bare text. The tests add the bold marks themselves, since where the closing mark
// goes depends on the print mode.
const QByteArray G101 = "Grupo.: 000101 - FERRAMENTAS";
const QByteArray G102 = "Grupo.: 000102 - PARAFUSOS";
const QByteArray G201 = "Grupo.: 000201 - TINTAS";

// ---- the screen

class ProdutosTest : public testsupport::MainFormFixture {
protected:
    // Sets up what the expected pages take for granted: the clock, the firm's name, the page size,
    // the text printer and the records. The base runs first because the very next steps use its
    // main form f.
    void SetUp() override {
        MainFormFixture::SetUp();
        // The header fixtures spell out this date and time, so changing them here means changing
        // PaginaProdutos, cabecalhoProdutos and gera too.
        win::Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 5)));
        umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", QStringLiteral("LOJA MODELO"));
        // The width has to agree with the 132 used in the price list fixtures. With 60 lines the
        // short listings fit one page; tests about page breaks set a smaller QLinhas before they
        // open the screen.
        ajuste("TLargura", 132);
        ajuste("QLinhas", 60);
        // Makes the text reports print through the PrintFast printer, whose preview gera reads.
        // TearDown takes the factory out again so that it does not reach other tests.
        SetFabricaImpressoraTexto(printer_tools::CriaImpressoraPrintFast);
        grava("ACADGPRD.DB", {{"CODIGO", "000101"}, {"DESCRICAO", "FERRAMENTAS"}});
        grava("ACADGPRD.DB", {{"CODIGO", "000102"}, {"DESCRICAO", "PARAFUSOS"}});
        grava("ACADGPRD.DB", {{"CODIGO", "000201"}, {"DESCRICAO", "TINTAS"}});
        grava("ACADFORN.DB", {{"CODIGO", "000001"}, {"NOME", "AÇO FORTE"}});
        grava("ACADFORN.DB", {{"CODIGO", "000002"}, {"NOME", "BOA COR"}});
        // Each product is there for an edge: 000003 is marked "I" and has no stock, 000005 has two
        // stocks that cancel out (5 - 5), and 000002, 000005 and 000006 have a total equal to
        // their minimum. Groups and suppliers cross each other, so sorting by one breaks up the
        // other. Changing a number here changes expected lines in several tests.
        const struct {
            const char *cod, *nome, *ref, *un, *grupo, *forn;
            double vista, prazo, saldo, saldo3, minimo, custo;
            const char* meses;
        } produtos[] = {
            {"000001", "MARTELO", "M-1", "UN", "000101", "000001", 25.5, 27, 10, 2, 5, 15, ""},
            {"000002", "SERROTE", "S-2", "UN", "000101", "000002", 40, 44, 3, 0, 3, 20, ""},
            {"000003", "ALICATE", "A-3", "UN", "000101", "000001", 18, 19.8, 0, 0, 1, 9, "I"},
            {"000004", "PARAFUSO 6MM", "", "CX", "000102", "000001", 12, 13, 100, -5, 50, 6, ""},
            {"000005", "PARAFUSO 8MM", "", "CX", "000102", "000002", 14, 15, 5, -5, 0, 7, ""},
            {"000006", "TINTA BRANCA", "TB", "GL", "000201", "000002", 80, 88, 4, 1, 5, 50, ""},
        };
        bde::Table t;
        t.SetTableName(QStringLiteral("ACADPROD.DB"));
        t.Open();
        for (const auto& p : produtos) {
            t.Append();
            // The values are of mixed types, text and double, so they travel as QVariant and one
            // loop can set them all.
            const std::pair<const char*, QVariant> campos[] = {
                {"CODIGO", p.cod},        {"NOME", p.nome},         {"REFERENCIA", p.ref},
                {"UNIDADE", p.un},        {"GRUPO", p.grupo},       {"FORNECEDOR", p.forn},
                {"PRECO_VEND", p.vista},  {"PRECO_VEND2", p.prazo}, {"SALDO_ATU", p.saldo},
                {"SALDO_ATU3", p.saldo3}, {"EST_MINIMO", p.minimo}, {"PRECO_CUST", p.custo},
                {"MESES_GRNT", p.meses}};
            for (const auto& [campo, valor] : campos)
                t.FieldByName(QLatin1String(campo)).SetValue(valor);
            t.Post();
        }
    }
    // The screen was built on the main form f, so it is destroyed here before the base fixture
    // takes its own things down.
    void TearDown() override {
        tela.reset();
        SetFabricaImpressoraTexto({});
        report::SetPrintDialogHook({});
        // The band report fixture installs a preview hook that captures its own this pointer. It
        // has to be gone before that object is destroyed, or a later preview would call into a
        // dead fixture.
        report::SetPreviewHook({});
        MainFormFixture::TearDown();
    }

    // Appends one record to the named table and posts it. Fields not given are simply not set,
    // which is how the rows of price table 04 come to have no OBS.
    static void grava(const char* tabela, std::initializer_list<std::pair<const char*, QVariant>> campos) {
        bde::Table t;
        t.SetTableName(QLatin1String(tabela));
        t.Open();
        t.Append();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(QLatin1String(campo)).SetValue(valor);
        t.Post();
    }

    // Opens a fresh screen and replaces the previous one, so a reference from an earlier call is
    // dead after the next. FormCreate is called by hand, before the window is shown. A window that
    // does not become active is recorded as a failure but does not stop the test.
    TSelR_produtos& abre() {
        tela.reset(new TSelR_produtos(f.get()));
        tela->FormCreate();
        EXPECT_TRUE(testsupport::showActive(tela.get()));
        return *tela;
    }

    static void clica(QRadioButton* b) {
        // Clicks near the left edge, on the round indicator. A radio button reacts only within its
        // indicator and label, so a click in the middle of a wide one could miss.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    // Clicks "&Gerar" and gives the raw lines the preview received, closing it.
    QList<QByteArray> gera() {
        // These two are filled in by the timer below while the click is still being handled, and
        // are read once it returns.
        QList<QByteArray> linhas;
        bool vista = false;
        printers::TPrintFast* pf = printer_tools::PrintFastDe(tela->PrintFast1.get());
        // Has to be queued before the click: the preview runs inside the click handler, and the
        // timer fires from the event loop that runs there. Queued afterwards, nothing would read
        // or close the preview.
        QTimer::singleShot(0, [&] {
            printers::TPFPreview* p = pf ? pf->PreviewAtual() : nullptr;
            // Leaves vista false, so a report that opened no preview fails with the message below
            // rather than with a crash here.
            if (!p || !p->isVisible()) return;
            vista = true;
            // Copies the lines before closing, while the preview still exists.
            linhas = p->RichEdit2.Lines;
            p->Close();
        });
        QTest::mouseClick(tela->BBtn_gerar, Qt::LeftButton);
        EXPECT_TRUE(vista) << "no preview";
        // Passes the lines on with the same time that cabecalhoProdutos prints, so the header can
        // be compared as a whole.
        return reportstest::comHora(linhas, QStringLiteral("14:30:05"));
    }

    std::unique_ptr<TSelR_produtos> tela;
};

// "Nova Página": a group that ends exactly at a page's end is followed by no blank line (and no empty
// page); one that ends short of it is followed by blank lines up to it. Products marked "I" stay out.
TEST_F(ProdutosTest, PriceListNewPagePerGroupEndingAtAndShortOfThePageEnd) {
    const PaginaProdutos pg{132, QStringLiteral("Rel. Lista de Preços"), kColunasPreco};
    struct Caso {
        // Value for the QLinhas setting, which counts header and body lines together.
        int qLinhas;
        QList<QByteArray> corpo;
    };
    // Builds the header again for each page number, since that number is the one thing in it that
    // changes.
    const auto pagina = [&](int n) { return cabecalhoProdutos(pg, n); };
    // Three body lines a page (11 lines, 8 of header): each of the first two groups fills its page.
    QList<QByteArray> exato = pagina(1);
    // The bold-closing mark opens the line after the group line instead of ending the group line
    // itself. With its heading and two products the group takes three lines, the whole body of the
    // page.
    exato << NEGRITO + G101 << FIM_NEGRITO + Pr1 << Pr2;
    // The form feed leads the first header line of the next page, so that line is added on its own
    // and the other four follow through mid(1).
    exato << "\x0C" + pagina(2)[0];
    exato << pagina(2).mid(1) << NEGRITO + G102 << FIM_NEGRITO + Pr4 << Pr5;
    exato << "\x0C" + pagina(3)[0];
    // The last group is not filled up: its two lines are followed at once by the closing bytes,
    // here and in the case below, although the page has room left.
    exato << pagina(3).mid(1) << NEGRITO + G201 << FIM_NEGRITO + Pr6 << "\x12\x0C";
    // Four body lines a page: one blank line ends each of the first two groups' pages.
    QList<QByteArray> curto = pagina(1);
    // Heading and two products make three of the four body lines, and the empty entry is the
    // fourth.
    curto << NEGRITO + G101 << FIM_NEGRITO + Pr1 << Pr2 << "";
    curto << "\x0C" + pagina(2)[0];
    curto << pagina(2).mid(1) << NEGRITO + G102 << FIM_NEGRITO + Pr4 << Pr5 << "";
    curto << "\x0C" + pagina(3)[0];
    curto << pagina(3).mid(1) << NEGRITO + G201 << FIM_NEGRITO + Pr6 << "\x12\x0C";
    for (const Caso& c : {Caso{11, exato}, Caso{12, curto}}) {
        SCOPED_TRACE(c.qLinhas);
        // Set before abre, so that the new screen and its report work with this page length.
        ajuste("QLinhas", c.qLinhas);
        TSelR_produtos& t = abre();
        // This box is "Nova Página" on the screen.
        t.CheckBox1->setChecked(true);
        QList<QByteArray> esperado = c.corpo;
        // The opening byte belongs to the job, not to the page, so it goes on the first header
        // line alone and not into cabecalhoProdutos.
        esperado.first().prepend("\x0F");
        EXPECT_EQ(juntaLinhas(gera()), juntaLinhas(esperado));
    }
}

// Ordered by supplier, the group line still comes at every change of group between two products.
TEST_F(ProdutosTest, PriceListBySupplierRepeatsTheGroupLineAtEachChange) {
    // Keeps the 60 lines from SetUp, so the ten body lines fit on one page and no page break mixes
    // with the repeated headings.
    TSelR_produtos& t = abre();
    t.ComboBox2->setCurrentIndex(1); // "Por Fornecedor"
    const PaginaProdutos pg{132, QStringLiteral("Rel. Lista de Preços"), kColunasPreco};
    QList<QByteArray> esperado = cabecalhoProdutos(pg, 1);
    esperado.first().prepend("\x0F");
    // Supplier 000001: MARTELO (101), PARAFUSO 6MM (102); supplier 000002: SERROTE (101), 8MM (102), TINTA.
    esperado << NEGRITO + G101 << FIM_NEGRITO + Pr1 << NEGRITO + G102 << FIM_NEGRITO + Pr4 << NEGRITO + G101
             << FIM_NEGRITO + Pr2 << NEGRITO + G102 << FIM_NEGRITO + Pr5 << NEGRITO + G201
             << FIM_NEGRITO + Pr6 << "\x12\x0C";
    EXPECT_EQ(juntaLinhas(gera()), juntaLinhas(esperado));
}

// "Quebra por Grupo": in the memory mode, groups 000101 and 000102 (family 01) share a page, 000201 starts
// page 2; every code is a line of its own and the pages are numbered from 1.
TEST_F(ProdutosTest, PriceListPagedByGroupFamilyInTheMemoryMode) {
    // Short enough to matter, yet the expected first page holds two headings and four products
    // with no blank lines before the form feed.
    ajuste("QLinhas", 16);
    TSelR_produtos& t = abre();
    // This box is "Quebra por Grupo", which switches the report to the memory mode.
    t.CheckBox2->setChecked(true);
    const PaginaProdutos pg{132, QStringLiteral("Rel. Lista de Preços"), kColunasPreco};
    // In this mode the opening byte, the bold-closing mark, the form feed and the closing bytes
    // are entries of their own. In the normal mode they share a line with text or with each other,
    // so the two expected lists cannot be built by the same code.
    QList<QByteArray> esperado = {"\x0F"};
    esperado << cabecalhoProdutos(pg, 1) << NEGRITO + G101 << FIM_NEGRITO << Pr1 << Pr2 << NEGRITO + G102
             << FIM_NEGRITO << Pr4 << Pr5 << "\x0C" << cabecalhoProdutos(pg, 2) << NEGRITO + G201
             << FIM_NEGRITO << Pr6 << "\x12"
             << "\x0C";
    EXPECT_EQ(juntaLinhas(gera()), juntaLinhas(esperado));

    // The next report is back to the work file and page 1.
    t.CheckBox2->setChecked(false);
    // RadioGroup1 picks the report by position: 0 price list, 1 stock position, 2 minimum stock, 3
    // inventory, 4 listing, 5 by product name. Tests that do not touch it get the price list.
    clica(t.RadioGroup1->Buttons(1));
    const QList<QByteArray> posicao = gera();
    ASSERT_FALSE(posicao.isEmpty());
    // The literal is split on purpose: a hexadecimal escape takes in as many hex digits as follow,
    // so "\x0F05" would be read as one escape. The opening byte sharing a line with the date also
    // shows that the memory mode is off again.
    EXPECT_TRUE(posicao.first().startsWith("\x0F"
                                           "05/03/2026"));
    EXPECT_TRUE(posicao.first().endsWith("Pagina: 0001"));
}

// The stock position, its columns and groups; and the listing with the first tax row of each product.
TEST_F(ProdutosTest, StockPositionAndListingLines) {
    // SP is saved before RS, yet the listing is expected to show the RS row (17, Isento). "First"
    // therefore means first by state, not first entered.
    grava("APRDTRIB.DB", {{"COD_PROD", "000001"}, {"UF", "SP"}, {"PERC_ICM", 18}, {"TRIBUTO", "Tributado"}});
    grava("APRDTRIB.DB", {{"COD_PROD", "000001"}, {"UF", "RS"}, {"PERC_ICM", 17}, {"TRIBUTO", "Isento"}});
    TSelR_produtos& t = abre();
    // Limits the report to group 000101, which leaves MARTELO and SERROTE; ALICATE is in the group
    // too but is marked "I".
    t.Edit_grupoI->setText(QStringLiteral("000101"));
    t.Edit_GrupoF->setText(QStringLiteral("000101"));
    clica(t.RadioGroup1->Buttons(1));
    const PaginaProdutos pos{132, QStringLiteral("Rel. Posição do Estoque"),
                             QString::fromLatin1(L({{5, "Codigo"},
                                                    {20, "Produto"},
                                                    {60, "Unidade"},
                                                    {70, "Preço Custo"},
                                                    {85, "Preço Venda"},
                                                    {100, "Estoque Atual"}}))};
    QList<QByteArray> esperado = cabecalhoProdutos(pos, 1);
    esperado.first().prepend("\x0F");
    // Stock prints as the sum of both balances, 10 + 2 = 12,000 for MARTELO, although the band
    // version of this report shows the first balance alone.
    esperado << NEGRITO + G101
             << FIM_NEGRITO + L({{5, "000001"},
                                 {20, "MARTELO"},
                                 {60, "UN"},
                                 {71, R("15,00", 10)},
                                 {86, R("25,50", 10)},
                                 {102, R("12,000", 11)}})
             << L({{5, "000002"},
                   {20, "SERROTE"},
                   {60, "UN"},
                   {71, R("20,00", 10)},
                   {86, R("40,00", 10)},
                   {102, R("3,000", 11)}})
             << "\x12\x0C";
    EXPECT_EQ(juntaLinhas(gera()), juntaLinhas(esperado));

    // The range stays at group 000101, so the listing covers the same two products.
    clica(t.RadioGroup1->Buttons(4));
    const QList<QByteArray> listagem = gera();
    // Looks up the heading and checks the lines after it by position, so this part does not depend
    // on the listing's own header.
    const int i = int(listagem.indexOf(NEGRITO + G101));
    ASSERT_GE(i, 0);
    // value() gives an empty array past the end, so a listing that is too short fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(listagem.value(i + 1), FIM_NEGRITO + L({{5, "000001"},
                                                      {20, "MARTELO"},
                                                      {74, "UN"},
                                                      {79, R("15,00", 10)},
                                                      {89, R("25,50", 10)},
                                                      {101, " 17"},
                                                      {105, "Isento"}}));
    // SERROTE has no tax row: the rate prints as 0 and the tax text stays empty, and nothing is
    // carried over from MARTELO above it.
    EXPECT_EQ(listagem.value(i + 2), L({{5, "000002"},
                                        {20, "SERROTE"},
                                        {74, "UN"},
                                        {79, R("20,00", 10)},
                                        {89, R("40,00", 10)},
                                        {101, "  0"},
                                        {105, ""}}));
}

// The minimum list takes a stock equal to its minimum, and the products marked "I" too; no group lines.
TEST_F(ProdutosTest, MinimumStockListAtEquality) {
    // Both balances count here. PARAFUSO 8MM has 5 - 5 = 0 against a minimum of 0 and is listed,
    // while its first balance of 5 alone would keep it out. MARTELO (12 against 5) and PARAFUSO
    // 6MM (95 against 50) are above their minimum and must not appear.
    TSelR_produtos& t = abre();
    clica(t.RadioGroup1->Buttons(2));
    const PaginaProdutos pg{
        132, QStringLiteral("Relação de Produtos/Estoque Mínimo"),
        QString::fromLatin1(
            L({{5, "Codigo"}, {20, "Produto"}, {80, "Unid"}, {91, "Saldo Atual"}, {112, "Est.Minimo"}}))};
    const auto linha = [](const char* cod, const char* nome, const char* ref, const char* un,
                          const char* saldo, const char* minimo) {
        // Quantities have two decimals in this list, against three in the price list and the stock
        // position.
        return L({{5, cod}, {20, nome}, {60, ref}, {80, un}, {92, R(saldo, 10)}, {112, R(minimo, 10)}});
    };
    QList<QByteArray> esperado = cabecalhoProdutos(pg, 1);
    esperado.first().prepend("\x0F");
    esperado << linha("000002", "SERROTE", "S-2", "UN", "3,00", "3,00")
             << linha("000003", "ALICATE", "A-3", "UN", "0,00", "1,00")
             << linha("000005", "PARAFUSO 8MM", "", "CX", "0,00", "0,00")
             << linha("000006", "TINTA BRANCA", "TB", "GL", "5,00", "5,00") << "\x12\x0C";
    EXPECT_EQ(juntaLinhas(gera()), juntaLinhas(esperado));

    // The group and supplier ranges bound it as well.
    t.Edit_grupoI->setText(QStringLiteral("000102"));
    // The upper ends keep their 999999. PARAFUSO 8MM is inside both ranges, SERROTE falls out by
    // its group, and ALICATE by its group and its supplier.
    t.Edit_FornI->setText(QStringLiteral("000002"));
    const QList<QByteArray> limitado = gera();
    EXPECT_TRUE(limitado.contains(linha("000005", "PARAFUSO 8MM", "", "CX", "0,00", "0,00")));
    EXPECT_FALSE(limitado.contains(linha("000002", "SERROTE", "S-2", "UN", "3,00", "3,00")));
    EXPECT_FALSE(limitado.contains(linha("000003", "ALICATE", "A-3", "UN", "0,00", "1,00")));
}

// The inventory: the date typed in the header, pages from the number typed; without "Com Saldo Zerado" a
// product whose two stocks add up to nothing is left out, with it every product prints.
TEST_F(ProdutosTest, InventoryWithAndWithoutZeroStock) {
    // As in the listing test, the row for RS is the one expected, so MARTELO shows 010 in the ST
    // column and not 000.
    grava("APRDTRIB.DB", {{"COD_PROD", "000001"}, {"UF", "SP"}, {"COD_STRIB", "000"}});
    grava("APRDTRIB.DB", {{"COD_PROD", "000001"}, {"UF", "RS"}, {"COD_STRIB", "010"}});
    TSelR_produtos& t = abre();
    clica(t.RadioGroup1->Buttons(3));
    // The panel with the date and first page must appear when the inventory is chosen. This is an
    // ASSERT because the rest of the test types into it.
    ASSERT_TRUE(t.Panel1->isVisible());
    // The date starts as the clock's date, so typing another one below proves that the header
    // takes the typed one.
    EXPECT_EQ(t.Data->Text(), "05/03/2026");
    EXPECT_TRUE(t.RadioGroup3->isEnabled());
    t.Data->SetText(QStringLiteral("28/02/2026"));
    t.Pagina->setText(QStringLiteral("7"));
    // This report is 126 columns wide even though TLargura is 132, so centring and page number are
    // worked out from 126.
    const PaginaProdutos pg{126, QStringLiteral("Relatório do Inventário p/ Preço de Custo"),
                            QString::fromLatin1(L({{0, "Codigo"},
                                                   {20, "Descrição"},
                                                   {72, "ST"},
                                                   {76, "Unid."},
                                                   {83, "Saldo Atual"},
                                                   {98, "Preço Custo"},
                                                   {115, "Valor Total"}})),
                            QStringLiteral("28/02/2026")};
    const auto linha = [](const char* cod, const char* nome, const char* st, const char* un,
                          const char* saldo, const char* preco, const char* valor) {
        return L({{0, cod},
                  {20, nome},
                  {72, st},
                  {76, un},
                  {83, R(saldo, 11)},
                  {98, R(preco, 11)},
                  {116, R(valor, 10)}});
    };
    // The total is 180 + 60 + 570 + 250 = 1.060,00. The label and its dots fill 11 + 79 = 90
    // columns, and the amount ends at 112 + 14 = 126, the page's edge, where the values above it
    // end too. Products without stock add nothing, so one total serves both passes.
    const QByteArray total =
        L({{0, QStringLiteral("TOTAL GERAL") + QString(79, QLatin1Char('.'))}, {112, R("1.060,00", 14)}});
    for (bool zerado : {false, true}) {
        SCOPED_TRACE(zerado);
        t.Saldo->setChecked(zerado);
        // Page 7 is expected in both passes: printing does not move the typed number on.
        QList<QByteArray> esperado = cabecalhoProdutos(pg, 7);
        esperado.first().prepend("\x0F");
        // The value is total stock times cost: 12 x 15 = 180,00. Products without a tax row have
        // an empty ST.
        esperado << linha("000001", "MARTELO", "010", "UN", "12,000", "15,000", "180,00")
                 << linha("000002", "SERROTE", "", "UN", "3,000", "20,000", "60,00");
        // ALICATE is marked "I" and still prints once zero stock is allowed, so the mark does not
        // keep a product out of the inventory.
        if (zerado) esperado << linha("000003", "ALICATE", "", "UN", "0,000", "9,000", "0,00");
        esperado << linha("000004", "PARAFUSO 6MM", "", "CX", "95,000", "6,000", "570,00");
        // Zero as a sum, 5 - 5, not as a first balance; this tells a test on the total from a test
        // on SALDO_ATU.
        if (zerado) esperado << linha("000005", "PARAFUSO 8MM", "", "CX", "0,000", "7,000", "0,00");
        esperado << linha("000006", "TINTA BRANCA", "", "GL", "5,000", "50,000", "250,00") << "" << total
                 << "\x12\x0C";
        EXPECT_EQ(juntaLinhas(gera()), juntaLinhas(esperado));
    }
}

// A date that is not one, or a first page that is not a number, stops the inventory before it prints.
TEST_F(ProdutosTest, InventoryRefusesABadDateOrPageBeforePrinting) {
    TSelR_produtos& t = abre();
    clica(t.RadioGroup1->Buttons(3));
    ScriptedDialogs dialogs;
    printers::TPrintFast* pf = printer_tools::PrintFastDe(t.PrintFast1.get());
    // Each case has one bad field and one good one, so the message and the focused field can be
    // tied to a single check.
    struct {
        const char *data, *pagina, *mensagem, *foco;
    } casos[] = {{"31/02/2026", "1", "Data Inválida", "Data"},
                 {"28/02/2026", "x1", "Página Inicial deve ser Numérica", "Pagina"}};
    for (const auto& c : casos) {
        t.Data->SetText(QLatin1String(c.data));
        t.Pagina->setText(QLatin1String(c.pagina));
        // The answer is lined up before the click, because the message box opens while the click
        // is being handled.
        dialogs.answer(QString::fromUtf8(c.mensagem), vcl::mrOk);
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        // The screen must put the user back in the field that was refused.
        EXPECT_EQ(testsupport::focusName(), QLatin1String(c.foco));
        EXPECT_EQ(pf->PreviewAtual(), nullptr); // nothing started
    }
    // Nothing left over means that both messages were really shown.
    EXPECT_EQ(dialogs.pending(), 0);
}

// "Por Nome do Produto": every product whose name starts with the text, in name order, whatever the
// ranges; an empty text lists them all; the text is a key range, never a pattern.
TEST_F(ProdutosTest, ProductsByNamePrefix) {
    TSelR_produtos& t = abre();
    clica(t.RadioGroup1->Buttons(5));
    // Prints a new report at each call and gives the product codes in printed order. A product
    // line has its code at column 5, after five blanks, and the first one under a group line also
    // carries the bold-closing mark in front. Group and header lines match neither form.
    const auto codigos = [&] {
        QStringList out;
        for (const QByteArray& l : gera())
            if (l.startsWith("     0000") || l.startsWith(FIM_NEGRITO + "     0000"))
                out << QString::fromLatin1(l.mid(l.indexOf("0000"), 6));
        return out;
    };
    t.Edit1->setText(QStringLiteral("PARAFUSO"));
    EXPECT_EQ(codigos(), (QStringList{"000004", "000005"}));
    t.Edit1->setText(QStringLiteral("%"));
    // No name starts with a percent sign. The report must still open its preview, since gera fails
    // without one, but with no product lines in it.
    EXPECT_TRUE(codigos().isEmpty());
    t.Edit1->clear();
    // ALICATE comes first by name, so products marked "I" are part of this report.
    EXPECT_EQ(codigos(), (QStringList{"000003", "000001", "000004", "000005", "000002", "000006"}));
    // The name order is set on the table the other reports share, so it has to be put back after
    // printing.
    EXPECT_EQ(t.tbl_produtos->IndexFieldNames(), "CODIGO"); // back in code order
}

// The range edits as the register listings check them; entering one selects its text.
TEST_F(ProdutosTest, RangeEditsAreCheckedOnLeaving) {
    TSelR_produtos& t = abre();
    ScriptedDialogs dialogs;
    // Replaces the field's text by keyboard and leaves with Tab, since the checks run on leaving;
    // setting the text alone would not trigger them. An empty text leaves the field blank.
    const auto digita = [](QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        testsupport::typeKeys(e, QStringLiteral("{Del}") + texto + QStringLiteral("{Tab}"));
    };
    // Padded with zeros to six digits, the form in which codes are stored, so that text order and
    // number order agree.
    digita(t.Edit_grupoI, QStringLiteral("12"));
    EXPECT_EQ(t.Edit_grupoI->text(), "000012");
    EXPECT_EQ(testsupport::focusName(), "Edit_GrupoF");
    // The text is selected on arrival, so the next typing replaces the 999999 it starts with.
    EXPECT_EQ(t.Edit_GrupoF->selectedText(), "999999");
    dialogs.answer(QStringLiteral("Codigo Final deve ser maior ou igual ao Inicial"), vcl::mrOk);
    // Compared with the 12 typed before: 5 is lower, so the message comes and the focus does not
    // move on.
    digita(t.Edit_GrupoF, QStringLiteral("5"));
    EXPECT_EQ(testsupport::focusName(), "Edit_GrupoF");
    digita(t.Edit_GrupoF, QStringLiteral("12")); // equal to the initial: accepted
    dialogs.answer(QStringLiteral("Codigo Inicial não pode estar em Branco"), vcl::mrOk);
    digita(t.Edit_FornI, QString());
    EXPECT_EQ(testsupport::focusName(), "Edit_FornI");
    // Meant for the "9a" typed two steps below. The 1 typed first is accepted and must not use it
    // up.
    dialogs.answer(QStringLiteral("Código Final deve ser Numérico"), vcl::mrOk);
    digita(t.Edit_FornI, QStringLiteral("1"));
    digita(t.Edit_FornF, QStringLiteral("9a"));
    EXPECT_EQ(testsupport::focusName(), "Edit_FornF");
    // Accepted because the initial supplier is now 1; the refused text is replaced completely.
    digita(t.Edit_FornF, QStringLiteral("9"));
    EXPECT_EQ(dialogs.pending(), 0);
}

// ---- band reports

class ProdutosGraficoTest : public ProdutosTest {
protected:
    void SetUp() override {
        ProdutosTest::SetUp();
        // Accepts the print dialog without showing it, so a band report can run unattended.
        report::SetPrintDialogHook([](QPrinter&, QWidget*) { return true; });
        // Stands in for the preview window: keeps a copy of the pages, which each later report
        // overwrites, and counts the calls so that a test can tell that no report ran.
        report::SetPreviewHook([this](report::TQuickRep& r, QWidget*) {
            paginas = r.Pages();
            ++previews;
        });
    }
    // The lines under the column captions, page after page.
    QStringList corpo(const QString& cabecalhoColunas) const {
        QStringList out;
        // Pages are numbered from 1. The captions are looked for on each page, since they repeat
        // at the top.
        for (int p = 1; p <= paginas.pageCount; ++p) {
            const QStringList l = paginas.lines(p);
            const int i = int(l.indexOf(cabecalhoColunas));
            EXPECT_GE(i, 0) << "page " << p;
            // If the captions are missing, i is -1 and the whole page is taken, so the comparison
            // that follows shows what was printed.
            out << l.mid(i + 1);
        }
        return out;
    }
    report::PageModel paginas;
    int previews = 0;
};

// The price list by each break: group bands, supplier bands, or both; the "I" products are in it.
TEST_F(ProdutosGraficoTest, PriceListByEachBreak) {
    TSelR_produtos& t = abre();
    // The second choice of RadioGroup2 prints the band report in place of the text one.
    clica(t.RadioGroup2->Buttons(1));
    // Leaves TINTA BRANCA out, so two groups and two suppliers remain and each group has products
    // from both.
    t.Edit_grupoI->setText(QStringLiteral("000101"));
    t.Edit_GrupoF->setText(QStringLiteral("000102"));
    const QString cab = QStringLiteral("Codigo Produto Referência Unid. Valor Vista Valor Prazo");
    const QStringList porGrupo = {"Grupo: 000101  FERRAMENTAS",        "000001 MARTELO M-1 UN 25,50 27,00",
                                  "000002 SERROTE S-2 UN 40,00 44,00", "000003 ALICATE A-3 UN 18,00 19,80 I",
                                  "Grupo: 000102  PARAFUSOS",          "000004 PARAFUSO 6MM CX 12,00 13,00",
                                  "000005 PARAFUSO 8MM CX 14,00 15,00"};
    const QStringList porFornecedor = {
        "Fornecedor: 000001 AÇO FORTE",        "000001 MARTELO M-1 UN 25,50 27,00",
        "000003 ALICATE A-3 UN 18,00 19,80 I", "000004 PARAFUSO 6MM CX 12,00 13,00",
        "Fornecedor: 000002 BOA COR",          "000002 SERROTE S-2 UN 40,00 44,00",
        "000005 PARAFUSO 8MM CX 14,00 15,00"};
    // The group is the outer break and the supplier the inner one, so supplier bands start again
    // under the second group.
    const QStringList ambos = {"Grupo: 000101  FERRAMENTAS",         "Fornecedor: 000001  AÇO FORTE",
                               "000001 MARTELO M-1 UN 25,50 27,00",  "000003 ALICATE A-3 UN 18,00 19,80 I",
                               "Fornecedor: 000002  BOA COR",        "000002 SERROTE S-2 UN 40,00 44,00",
                               "Grupo: 000102  PARAFUSOS",           "Fornecedor: 000001  AÇO FORTE",
                               "000004 PARAFUSO 6MM CX 12,00 13,00", "Fornecedor: 000002  BOA COR",
                               "000005 PARAFUSO 8MM CX 14,00 15,00"};
    const QStringList* esperados[] = {&porGrupo, &porFornecedor, &ambos};
    // The index is the position in ComboBox2: 0 by group, 1 by supplier, 2 by both.
    for (int quebra = 0; quebra < 3; ++quebra) {
        SCOPED_TRACE(quebra);
        t.ComboBox2->setCurrentIndex(quebra);
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        EXPECT_EQ(corpo(cab).join('\n'), esperados[quebra]->join('\n'));
        if (quebra == 1) { // the supplier band alone: caption, code and name at 4, 72 and 119
            const report::PrintedItem* rotulo = paginas.find(QStringLiteral("Fornecedor:"));
            ASSERT_TRUE(rotulo);
            // Offsets are taken from the caption, so page margins do not matter: 72 - 4 = 68 for
            // the code and 119 - 4 = 115 for the name. A text that is not on the line reads as 0
            // and fails the check.
            std::map<QString, double> naLinha; // the band's items by text, from the caption's left
            // Items count as being on the same line when they share the page and their tops differ
            // by less than half a unit.
            for (const report::PrintedItem& i : paginas.items)
                if (i.page == rotulo->page && std::abs(i.rect.top() - rotulo->rect.top()) < 0.5)
                    naLinha[i.text] = i.rect.left() - rotulo->rect.left();
            EXPECT_NEAR(naLinha[QStringLiteral("000001")], 68, 0.01);
            EXPECT_NEAR(naLinha[QStringLiteral("AÇO FORTE")], 115, 0.01);
        }
    }
    // The header states the ranges in use. The supplier range was never touched, so it shows the
    // limits the screen starts with.
    EXPECT_TRUE(paginas.lines(1).join('|').contains(QStringLiteral("Grupo 000101 a 000102")));
    EXPECT_TRUE(paginas.lines(1).join('|').contains(QStringLiteral("Fornecedor 000001 a 999999")));

    // "Nova Página" puts each group on its own page.
    t.ComboBox2->setCurrentIndex(0);
    t.CheckBox1->setChecked(true);
    QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
    // Groups 000101 and 000102 are in the range, hence two pages.
    EXPECT_EQ(paginas.pageCount, 2);
}

// The stock position and the inventory (every product, the ranges only shown) as band reports; the
// minimum list has none.
TEST_F(ProdutosGraficoTest, StockPositionInventoryAndKindsWithoutABandReport) {
    TSelR_produtos& t = abre();
    clica(t.RadioGroup2->Buttons(1));
    // A single group, so that the stock position is seen to obey the range and the inventory after
    // it to ignore it.
    t.Edit_grupoI->setText(QStringLiteral("000201"));
    t.Edit_GrupoF->setText(QStringLiteral("000201"));
    clica(t.RadioGroup1->Buttons(1));
    QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
    // Stock is the first balance alone, 4,000; the text reports add the second one and print 5,000
    // for this product.
    EXPECT_EQ(corpo(QStringLiteral("Código Nome P. Custo Estoque Atual Unid. P. Venda")),
              (QStringList{"Grupo: 000201  TINTAS", "000006 TINTA BRANCA 50,00 4,000 GL 80,00"}));

    clica(t.RadioGroup1->Buttons(3));
    QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
    const QStringList inv = corpo(QStringLiteral("Código Nome Custo Médio Estoque Atual Unid. Valor Total"));
    // Six products and the total line, in spite of the range set above. An ASSERT, because the
    // lines are then read by index.
    ASSERT_EQ(inv.size(), 7);
    EXPECT_EQ(inv[0], "000001 MARTELO 15,0000 10,000 UN 150,00");
    EXPECT_TRUE(inv[6].startsWith(QStringLiteral("Total Geral....")));
    EXPECT_TRUE(inv[6].endsWith(QStringLiteral(" 1.045,00"))); // 150+60+0+600+35+200: the shop's stock

    // Earlier reports in this test have already been counted, so the check compares with this
    // number rather than with zero.
    const int antes = previews;
    for (int tipo : {2, 4, 5}) {
        clica(t.RadioGroup1->Buttons(tipo));
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
    }
    EXPECT_EQ(previews, antes);
}

// ---- price tables

class TabelaPrecosTest : public ProdutosGraficoTest {
protected:
    // Adds table 03 with four items, one of them marked in OBS, and a single item under table 04.
    // The 10.125 is there to need all three decimals the report prints.
    void SetUp() override {
        ProdutosGraficoTest::SetUp();
        grava("TBLPRECO.DB", {{"CODIGO", "03"}, {"NOME", "ATACADO"}});
        const struct {
            const char *cod, *nome, *grupo, *forn, *obs;
            double valor;
        } itens[] = {{"000001", "MARTELO", "000101", "000001", "", 22.5},
                     {"000002", "SERROTE", "000101", "000002", "", 36},
                     {"000004", "PARAFUSO 6MM", "000102", "000001", "", 10.125},
                     {"000006", "TINTA BRANCA", "000201", "000002", "X", 70}}; // marked: left out
        for (const auto& i : itens)
            grava("PRECOTBL.DB", {{"CODIGO", "03"},
                                  {"COD_PRODUTO", i.cod},
                                  {"NOME_PROD", i.nome},
                                  {"GRUPO_PROD", i.grupo},
                                  {"FORNE_PROD", i.forn},
                                  {"OBS", i.obs},
                                  {"VALOR_UNI", i.valor}});
        // The same product under another table at a price of 1; if the report mixed tables,
        // MARTELO would appear twice or at the wrong price.
        grava("PRECOTBL.DB", {{"CODIGO", "04"},
                              {"COD_PRODUTO", "000001"},
                              {"NOME_PROD", "MARTELO"},
                              {"GRUPO_PROD", "000101"},
                              {"FORNE_PROD", "000001"},
                              {"VALOR_UNI", 1}});
    }
    // Opens the price table screen in the same way as abre does the products screen; the reference
    // lasts until the next call or TearDown.
    TSelR_TblPrecos& abreTabela() {
        tabela.reset(new TSelR_TblPrecos(f.get()));
        tabela->FormCreate();
        EXPECT_TRUE(testsupport::showActive(tabela.get()));
        return *tabela;
    }
    void TearDown() override {
        // Before the base TearDown, for the same reason as tela: the screen was built on the main
        // form.
        tabela.reset();
        ProdutosGraficoTest::TearDown();
    }
    std::unique_ptr<TSelR_TblPrecos> tabela;
};

// A code typed as 3 becomes 03 and shows the table's name; an unknown or non-numeric code is refused.
TEST_F(TabelaPrecosTest, TableCodeIsPaddedAndLookedUp) {
    TSelR_TblPrecos& t = abreTabela();
    ScriptedDialogs dialogs;
    // The table code has the focus from the start, which the other test relies on when it moves
    // the focus away to set off the check.
    EXPECT_EQ(testsupport::focusName(), "Edit_tblI");
    EXPECT_FALSE(t.DBText_TblI->isVisible());
    dialogs.answer(QStringLiteral("Tabela não pode estar em branco"), vcl::mrOk);
    // With no code typed, the button itself must refuse and start no report.
    QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
    EXPECT_EQ(previews, 0);
    // Each pair is a text and the message it must bring; 7 is a number but no such table was
    // saved, and x is not a number.
    for (const auto& [texto, mensagem] : {std::pair{"7", "Tabela de Preço não Cadastrada !!"},
                                          std::pair{"x", "Código Inicial deve ser Numérico"}}) {
        dialogs.answer(QString::fromUtf8(mensagem), vcl::mrOk);
        t.Edit_tblI->setFocus();
        t.Edit_tblI->selectAll();
        testsupport::typeKeys(t.Edit_tblI,
                              QStringLiteral("{Del}") + QLatin1String(texto) + QStringLiteral("{Tab}"));
        // A refused code keeps the focus, which is why the valid code below can be typed without
        // setting it again.
        EXPECT_EQ(testsupport::focusName(), "Edit_tblI");
    }
    t.Edit_tblI->selectAll();
    testsupport::typeKeys(t.Edit_tblI, QStringLiteral("{Del}3{Tab}"));
    // Table codes have two digits, unlike the six of groups and suppliers.
    EXPECT_EQ(t.Edit_tblI->text(), "03");
    EXPECT_EQ(t.DBText_TblI->text(), "ATACADO");
    EXPECT_TRUE(t.DBText_TblI->isVisible());
    EXPECT_EQ(dialogs.pending(), 0);
}

// One table by each break; the items marked in Obs and the other tables' stay out.
TEST_F(TabelaPrecosTest, PriceTableByEachBreak) {
    TSelR_TblPrecos& t = abreTabela();
    // Setting the text does not run the check; moving the focus to the next field does, and that
    // turns 3 into 03. The ASSERT guards this, since the report looks for the items by that code.
    t.Edit_tblI->setText(QStringLiteral("3"));
    t.Edit_grupoI->setFocus();
    ASSERT_EQ(t.Edit_tblI->text(), "03");
    const QString cab = QStringLiteral("Codigo Produto Referência Unid. Valor");
    // Reference and unit are not in the price table's rows saved above, so they have to come from
    // the product record. Prices have three decimals here, and TINTA BRANCA is missing because of
    // its mark in OBS.
    const QStringList esperados[] = {
        {"Grupo: 000101  FERRAMENTAS", "000001 MARTELO M-1 UN 22,500", "000002 SERROTE S-2 UN 36,000",
         "Grupo: 000102  PARAFUSOS", "000004 PARAFUSO 6MM CX 10,125"},
        {"Fornecedor: 000001 AÇO FORTE", "000001 MARTELO M-1 UN 22,500", "000004 PARAFUSO 6MM CX 10,125",
         "Fornecedor: 000002 BOA COR", "000002 SERROTE S-2 UN 36,000"},
        {"Grupo: 000101  FERRAMENTAS", "Fornecedor: 000001  AÇO FORTE", "000001 MARTELO M-1 UN 22,500",
         "Fornecedor: 000002  BOA COR", "000002 SERROTE S-2 UN 36,000", "Grupo: 000102  PARAFUSOS",
         "Fornecedor: 000001  AÇO FORTE", "000004 PARAFUSO 6MM CX 10,125"},
    };
    for (int quebra = 0; quebra < 3; ++quebra) {
        SCOPED_TRACE(quebra);
        // The focus has to enter the box before the choice and leave it after, since the group box
        // gets its title on leaving.
        t.ComboBox2->setFocus();
        t.ComboBox2->setCurrentIndex(quebra);
        t.BBtn_gerar->setFocus(); // leaving the break names the box
        // Breaking by both keeps the group title; the supplier title belongs to the second choice
        // alone.
        EXPECT_EQ(t.GroupBox2->title(), quebra == 1 ? " Quebra por Fornecedor " : " Quebra por Grupo ");
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        EXPECT_EQ(corpo(cab).join('\n'), esperados[quebra].join('\n'));
        EXPECT_TRUE(paginas.find(QStringLiteral("03 - ATACADO")));
    }
}

} // namespace
