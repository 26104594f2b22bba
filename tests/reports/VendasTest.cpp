// The sales reports and the ABC curve driven as a user drives them, on a small month of sales: cash and
// term notas, a cancelled and a commission-marked nota, an internal transfer, an item with an EDITA mark,
// a seller, a customer and a product not registered, groups with and without a goal, a nota of total
// zero. Text reports are compared line for line with what is written here by hand.
#include "ImpressoraTeste.h"

#include "core/MainFormFixture.h"
#include "core/RelGrupos.h"
#include "core/SharedTables.h"
#include "platform/bde/Query.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "reports/Auts1214.h"
#include "reports/Auts2214.h"
#include "reports/Auts3214.h"
#include "reports/Auts4214.h"
#include "reports/auts1215.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace reports;

namespace {

// Builds one expected print line from column and text pairs, counting columns from 0. Blanks are
// added only while the line is shorter than the wanted column, so the pairs must come in ascending
// order; text that has already run past a column is neither cut nor overwritten, and the next part
// simply follows it. For example, {0, "000010"} then {21, "ARROZ"} gives six digits, fifteen
// blanks and the name.
QString Lv(std::initializer_list<std::pair<int, QString>> partes) {
    QString s;
    for (const auto& [coluna, texto] : partes) {
        if (s.size() < coluna) s += QString(coluna - s.size(), QLatin1Char(' '));
        s += texto;
    }
    return s;
}
// The number helpers go through FormataNumero with the mask constants instead of literal text, so
// the expected lines check which figure stands at which column, and any padding the mask produces
// is carried along. The band report tests spell their figures out instead.
QString v(double x) {
    return FormataNumero(kMascaraValor, x);
}
QString q(double x) {
    return FormataNumero(kMascaraQuantidade, x);
}
QString p(double x) {
    return FormataNumero(kMascaraPercentual, x);
}
QString regra(char c, int n) {
    return QString(n, QLatin1Char(c));
}

// Shared state of the tests: SetUp fills the tables, abre opens one report form into tela, gera
// presses its button, and the result is read from saida for text reports or from paginas for band
// reports. The expected figures in the tests are sums over the rows written in SetUp, so a changed
// or added row there shifts several of them at once.
class VendasTest : public testsupport::MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // Fixed date at the end of the month being reported, so that nothing in a run depends on
        // the day the tests are executed.
        win::Clock::setNow(QDateTime(QDate(2026, 3, 31), QTime(12, 0)));
        umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", QStringLiteral("LOJA TESTE"));
        // The factory and the hooks below stand in for the printer, the print dialog and the
        // preview, so no run waits for a user. The lambdas capture this fixture, which is why
        // TearDown has to put empty ones back.
        SetFabricaImpressoraTexto(
            [this](QWidget*) { return std::make_unique<reportstest::ImpressoraTeste>(saida); });
        report::SetPrintDialogHook([](QPrinter&, QWidget*) { return true; });
        // Keeps the pages of the band report after the run; the band tests read them through
        // paginas.lines(0).
        report::SetPreviewHook([this](report::TQuickRep& r, QWidget*) { paginas = r.Pages(); });
        // Customer 000009, sellers 000002 and 000009, product 000099 and praça 000002 appear in
        // the sales below but are deliberately absent from the registers.
        linhas("ACADCLIE", {"CODIGO", "NOME"}, {{"000001", "ANA SILVA"}, {"000002", "BRUNO COSTA"}});
        // SABAO has an empty group, which is a different case from a product that is not
        // registered. SALDO_ATU is the stock the curve titles call Loja and SALDO_ATU3 the one
        // they call Depósito; FEIJAO has none in the first, which gives the stock curves a group
        // with value zero.
        linhas("ACADPROD", {"CODIGO", "NOME", "GRUPO", "PRECO_CUST", "PRECO_VEND", "SALDO_ATU", "SALDO_ATU3"},
               {{"000010", "ARROZ", "000001", 2, 3, 10, 5},
                {"000020", "FEIJAO", "000002", 4, 6, 0, 2},
                {"000030", "SABAO", "", 1, 2, 3, 0}});
        linhas("ACADGPRD", {"CODIGO", "DESCRICAO"}, {{"000001", "ALIMENTOS"}, {"000002", "GRAOS"}});
        linhas("ACADVEND", {"CODIGO", "NOME"}, {{"000001", "CARLA"}});
        linhas("ACADPRAC", {"CODIGO", "NOME"}, {{"000001", "CENTRO"}});
        // The single goal, for seller 000001 in group 000001; every other seller and group pair
        // must print a goal of zero and no percentage.
        linhas("Metas", {"VENDEDOR", "GRUPO", "META"}, {{"000001", "000001", 100}});
        // FEIJAO has two rows with the same tax situation in different states. This pair is what
        // makes its items count twice in the tax situation report.
        linhas("APRDTRIB", {"COD_PROD", "UF", "TRIBUTO"},
               {{"000010", "SP", "Tributado"}, {"000020", "SP", "Isento"}, {"000020", "MG", "Isento"}});
        // What sets the notas apart: 1 is plain cash, 2 has an FPAGTO and another currency, 3 is
        // cancelled through OBSERV1 "Canc.", 4 carries the mark "P" in the same field, 5 is a
        // transfer by its CFOP 5.152, and 6 has total zero with an unregistered customer and
        // seller. Each report drops a different subset, so the totals show which notas it read.
        linhas("VENDDEVO",
               {"CONTROLE", "NRO_NOTA", "SER_NOTA", "DT_EMISS", "COD_CLIENTE", "VENDEDOR", "CFOP", "FPAGTO",
                "TOT_NOTA", "VL_COMISS", "OBSERV1", "PRACA_CLI", "MOEDA", "AUXILIAR"},
               {{1, "000101", "1", "05/03/2026", "000001", "000001", "5.102", "", 55, 2.75, "", "000001",
                 "REAL", "1"},
                {2, "000102", "1", "06/03/2026", "000002", "000001", "5.102", "000002", 30, 1.5, "", "000001",
                 "DOLAR", "2"},
                {3, "000103", "1", "07/03/2026", "000001", "000001", "5.102", "", 20, 1, "Canc.", "000001",
                 "REAL", "1"},
                {4, "000104", "1", "07/03/2026", "000002", "000002", "5.102", "", 10, 0.5, "P", "000001",
                 "REAL", "1"},
                {5, "000105", "1", "08/03/2026", "000001", "000001", "5.152", "", 40, 0, "", "000001", "REAL",
                 "1"},
                {6, "000106", "1", "09/03/2026", "000009", "000009", "5.102", "", 0, 0, "", "000002", "REAL",
                 "1"}});
        // The items add up to their nota: for nota 1, 20 + 30 + 5 = 55, where the FEIJAO item is 1
        // x 31 less a discount of 1. The SABAO item is the one marked "S" in EDITA.
        linhas(
            "VENDITEM",
            {"CONTROLE", "NRO_NOTA", "SER_NOTA", "COD_CLIENTE", "VENDEDOR", "DT_NOTA", "COD_PRODUTO",
             "QUANTIDADE", "VL_UNITARIO", "VL_DESC", "VL_ICMS", "VL_IPI", "VL_TOTAL", "PERC_ICMS", "EDITA"},
            {{1, "000101", "1", "000001", "000001", "05/03/2026", "000010", 2, 10, 0, 3.4, 0, 20, 17, ""},
             {1, "000101", "1", "000001", "000001", "05/03/2026", "000020", 1, 31, 1, 3.6, 0.5, 30, 12, ""},
             {1, "000101", "1", "000001", "000001", "05/03/2026", "000030", 1, 5, 0, 0, 0, 5, 0, "S"},
             {2, "000102", "1", "000002", "000001", "06/03/2026", "000010", 3, 10, 0, 5.1, 0, 30, 17, ""},
             {3, "000103", "1", "000001", "000001", "07/03/2026", "000020", 2, 10, 0, 2.4, 0, 20, 12, ""},
             {4, "000104", "1", "000002", "000002", "07/03/2026", "000010", 1, 10, 0, 1.7, 0, 10, 17, ""},
             {5, "000105", "1", "000001", "000001", "08/03/2026", "000020", 4, 10, 0, 4.8, 0, 40, 12, ""},
             {6, "000106", "1", "000009", "000009", "09/03/2026", "000099", 1, 0, 0, 0, 0, 0, 0, ""}});
    }
    // The form goes first, while the main form it was built on and the recorder still exist; the
    // hooks are cleared afterwards because they point into this fixture, which is about to be
    // destroyed.
    void TearDown() override {
        tela.reset();
        SetFabricaImpressoraTexto({});
        report::SetPrintDialogHook({});
        report::SetPreviewHook({});
        MainFormFixture::TearDown();
    }

    // Appends one record per row through the shared table, setting just the fields named in
    // campos, so rows may be as sparse as a test needs. Values are matched to fields by position,
    // and the index is not checked: a row needs at least as many values as there are field names.
    // It only adds, so a second call for the same nota gives a further item.
    static void linhas(const char* tabela, std::initializer_list<const char*> campos,
                       std::initializer_list<std::vector<QVariant>> valores) {
        bde::Table t;
        core::openSharedTable(t, QLatin1String(tabela));
        for (const auto& r : valores) {
            t.Append();
            int i = 0;
            for (const char* c : campos) {
                const QVariant& x = r[size_t(i++)];
                bde::Field& f = t.FieldByName(QLatin1String(c));
                // Text, dates included, is written as a string and everything else as a float.
                // Whole numbers such as CONTROLE therefore also go through SetAsFloat.
                if (x.typeId() == QMetaType::QString || x.typeId() == QMetaType::Char ||
                    x.typeId() == QMetaType::QByteArray || QByteArray(x.typeName()) == "const char*")
                    f.SetAsString(x.toString());
                else
                    f.SetAsFloat(x.toDouble());
            }
            t.Post();
        }
    }

    // Opens a report form and sets the period to March 2026. Whatever the form reads while it is
    // being created, such as core::RelatorioEscolhido, must be set before this call. The reference
    // returned belongs to tela and dangles once tela is reset or abre is called again.
    template <class T> T& abre() {
        tela.reset(new T(f.get()));
        tela->FormCreate();
        // Gives the recorder the status bar of this form, so that the message shown when printing
        // starts can be checked after the form has already cleared it.
        saida.status = tela->StatusBar1;
        EXPECT_TRUE(testsupport::showActive(tela.get()));
        tela->MaskEdit1->SetText(QStringLiteral("01/03/2026"));
        tela->MaskEdit2->SetText(QStringLiteral("31/03/2026"));
        return static_cast<T&>(*tela);
    }
    // Clicks near the left edge, on the round mark: a radio button reacts only over its mark and
    // label, so the centre of a wide button with a short label could miss.
    static void clica(QRadioButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Runs the report through its button. The printed lines and bold records are emptied first, so
    // a test may call this repeatedly and compare only the latest run. paginas is not emptied
    // here; it keeps its content until the next preview replaces it.
    void gera() {
        saida.linhasImpressas.clear();
        saida.negrito.clear();
        QTest::mouseClick(tela->BBtn_gerar, Qt::LeftButton);
    }
    QString texto() const { return saida.linhasImpressas.join(QLatin1Char('\n')); }
    static QString esperado(const QStringList& l) { return l.join(QLatin1Char('\n')); }

    reportstest::Impresso saida;
    report::PageModel paginas;
    // Declared last and so destroyed first, before the recorder and the pages that a run writes
    // to.
    std::unique_ptr<TSelR_Base> tela;
};

// Items per customer: the EDITA-marked item listed, cancelled notas too (items are read without headers),
// an unregistered customer and product print empty names, totals in their own columns.
TEST_F(VendasTest, SalesPerCustomerTextListsEveryItemByCustomer) {
    // Nothing but the period is set, so the default choices of the form give the text report over
    // all customers.
    auto& t = abre<TSelR_VendasCli>();
    gera();
    const auto item = [](const char* nf, const char* data, const char* cod, const char* nome, double qt,
                         double un, double de, double to) {
        return Lv({{0, QLatin1String(nf)},
                  {10, QStringLiteral("1")},
                  {14, QLatin1String(data)},
                  {26, QLatin1String(cod)},
                  {34, QLatin1String(nome)},
                  {75, q(qt)},
                  {85, v(un)},
                  {95, v(de)},
                  {109, v(to)}});
    };
    // Totals sit one column to the right of the item figures, at 96 and 110 against 95 and 109,
    // except the quantity, which stays at 75.
    const auto total = [](const char* r, double qt, double de, double to) {
        return Lv({{10, QLatin1String(r)}, {75, q(qt)}, {96, v(de)}, {110, v(to)}});
    };
    // ANA SILVA adds up to 2 + 1 + 1 + 2 + 4 = 10 units and 115, with the cancelled nota 3 and the
    // transfer nota 5 counted. The short rule starts at column 73 and is 47 wide, so it ends at
    // column 120 like the full one. For the unregistered customer the code prints blank as well as
    // the name, although the item itself holds 000009.
    EXPECT_EQ(texto(), esperado({
                           "Cliente.: 000001 - ANA SILVA",
                           item("000101", "05/03/2026", "000010", "ARROZ", 2, 10, 0, 20),
                           item("000101", "05/03/2026", "000020", "FEIJAO", 1, 31, 1, 30),
                           item("000101", "05/03/2026", "000030", "SABAO", 1, 5, 0, 5),
                           item("000103", "07/03/2026", "000020", "FEIJAO", 2, 10, 0, 20),
                           item("000105", "08/03/2026", "000020", "FEIJAO", 4, 10, 0, 40),
                           Lv({{73, regra('=', 47)}}),
                           total("Total Cliente......................", 10, 1, 115),
                           "",
                           "Cliente.: 000002 - BRUNO COSTA",
                           item("000102", "06/03/2026", "000010", "ARROZ", 3, 10, 0, 30),
                           item("000104", "07/03/2026", "000010", "ARROZ", 1, 10, 0, 10),
                           Lv({{73, regra('=', 47)}}),
                           total("Total Cliente......................", 4, 0, 40),
                           "",
                           "Cliente.:  - ",
                           item("000106", "09/03/2026", "", "", 1, 0, 0, 0),
                           Lv({{73, regra('=', 47)}}),
                           total("Total Cliente......................", 1, 0, 0),
                           "",
                           regra('=', 120),
                           total("Total Geral........................", 15, 1, 155),
                           "<salto>",
                       }));
    EXPECT_EQ(saida.cabecalho.Title1, "LOJA TESTE");
    EXPECT_EQ(saida.cabecalho.Title2, "Rel. Vendas P/ Cliente");
    EXPECT_TRUE(saida.cabecalho.Right2.isEmpty());
    EXPECT_TRUE(t.StatusBar1->currentMessage().isEmpty());
    EXPECT_EQ(saida.statusAoIniciar, "Gerando Relatório!!!       Aguarde....");
}

// The caller key of the customer lookup is held while the screen is open.
TEST_F(VendasTest, SalesPerCustomerHoldsTheCallerKeyWhileOpen) {
    auto& t = abre<TSelR_VendasCli>();
    EXPECT_EQ(f->TelaChamadora, "RELVENDAS");
    // Closing the form has to release the key, otherwise the main form would still name this
    // screen as the caller.
    t.Close();
    EXPECT_TRUE(f->TelaChamadora.isEmpty());
}

// The graphic customer report leaves out the EDITA-marked item and totals per customer.
TEST_F(VendasTest, SalesPerCustomerBandReportGroupsAndTotals) {
    auto& t = abre<TSelR_VendasCli>();
    // The second button of RadioGroup2 selects the band report; its output arrives through the
    // preview hook in paginas, not in saida.
    clica(t.RadioGroup2->Buttons(1));
    gera();
    const QString todas = paginas.lines(0).join('\n');
    EXPECT_TRUE(todas.contains(QStringLiteral("Cliente: 000001  ANA SILVA"))) << todas.toStdString();
    EXPECT_FALSE(todas.contains(QStringLiteral("SABAO")));
    // Without the SABAO item the customer falls from 10 units and 115 in the text report to 9 and
    // 110, and the general total from 15 and 155 to 14 and 150.
    EXPECT_TRUE(todas.contains(QStringLiteral("Total do Cliente 9,000 1,00 110,00"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("TOTAL GERAL 14,000 1,00 150,00"))) << todas.toStdString();
    // The customer range was left untouched, so the selection box shows the full span.
    EXPECT_TRUE(todas.contains(QStringLiteral("Cliente 000001 a 999999")));
}

// Simple: one line per registered product, notas not cancelled and no transfers, the last unit price.
TEST_F(VendasTest, SalesPerProductSimpleOneLinePerProduct) {
    abre<TSelR_VendasProd>();
    gera();
    const auto produto = [](const char* cod, const char* nome, double qt, double un, double ic, double de,
                            double ip, double to) {
        return Lv({{0, QLatin1String(cod)},
                  {21, QLatin1String(nome)},
                  {60, q(qt)},
                  {71, v(un)},
                  {80, v(ic)},
                  {89, v(de)},
                  {99, v(ip)},
                  {109, v(to)}});
    };
    // ARROZ is 2 + 3 = 5 units, from notas 1 and 2: nota 4, marked "P", is left out along with the
    // cancelled one. FEIJAO keeps just the item of nota 1, since its other two belong to the
    // cancelled nota and the transfer. The SABAO item marked "S" does count here, unlike in the
    // band reports. Total: 50 + 30 + 5 = 85.
    EXPECT_EQ(texto(), esperado({
                           produto("000010", "ARROZ", 5, 10, 8.5, 0, 0, 50),
                           produto("000020", "FEIJAO", 1, 31, 3.6, 1, 0.5, 30),
                           produto("000030", "SABAO", 1, 5, 0, 0, 0, 5),
                           regra('=', 121),
                           Lv({{10, QStringLiteral("Total Geral..................................")},
                              {60, q(7)},
                              {81, v(12.1)},
                              {90, v(1)},
                              {100, v(0.5)},
                              {110, v(85)}}),
                           "<salto>",
                       }));
    EXPECT_EQ(saida.cabecalho.Right2, "Período: 01/03/2026 a 31/03/2026");
    EXPECT_TRUE(saida.negrito.isEmpty()); // no group line before the first product
}

// Complete: a line per item under its product, a product typed short is padded and compared whole.
TEST_F(VendasTest, SalesPerProductCompleteForOneProductTypedShort) {
    auto& t = abre<TSelR_VendasProd>();
    t.Edit_CodigoI->setFocus();
    // The Tab matters: leaving the field is what pads "10" to "000010", and the report compares
    // the whole code.
    testsupport::typeKeys(t.Edit_CodigoI, QStringLiteral("10{Tab}"));
    EXPECT_EQ(t.Edit_CodigoI->text(), "000010");
    clica(t.RadioGroup1->Buttons(1));
    gera();
    // The unit price is fixed at 10 and discount and IPI at 0, because both ARROZ items listed
    // have these values.
    const auto item = [](const char* nf, const char* data, const char* cli, double qt, double ic, double to) {
        return Lv({{0, QLatin1String(nf)},
                  {10, QStringLiteral("1")},
                  {14, QLatin1String(data)},
                  {25, QLatin1String(cli)},
                  {60, q(qt)},
                  {70, v(10)},
                  {80, v(ic)},
                  {90, v(0)},
                  {100, v(0)},
                  {110, v(to)}});
    };
    const auto total = [](const char* r, double qt, double ic, double to) {
        return Lv({{10, QLatin1String(r)}, {60, q(qt)}, {81, v(ic)}, {90, v(0)}, {100, v(0)}, {110, v(to)}});
    };
    // The product total equals the ARROZ line of the simple report, 5 units and 50, since the same
    // notas are read. The general total repeats it because one product was selected.
    EXPECT_EQ(texto(), esperado({
                           "Produto.: 000010 - ARROZ",
                           item("000101", "05/03/2026", "ANA SILVA", 2, 3.4, 20),
                           item("000102", "06/03/2026", "BRUNO COSTA", 3, 5.1, 30),
                           Lv({{58, regra('=', 63)}}),
                           total("Total Produto................................", 5, 8.5, 50),
                           "",
                           regra('=', 121),
                           total("Total Geral..................................", 5, 8.5, 50),
                           "<salto>",
                       }));
}

// An item cancelled at the counter keeps its row, marked "C": the product reports (simple, complete and
// per tax situation) print what they printed without it.
TEST_F(VendasTest, SalesPerProductLeaveOutAnItemCancelledAtTheCounter) {
    auto& t = abre<TSelR_VendasProd>();
    // The expected texts are the form's own output before the extra item exists, kept in the order
    // 0, 1, 2 so that the report type also serves as the index into the list.
    QStringList antes;
    for (int tipo : {0, 1, 2}) {
        clica(t.RadioGroup1->Buttons(tipo));
        // Chosen after the radio button, since the combo is enabled only while the tax situation
        // report is selected.
        if (tipo == 2) t.ComboBox3->setCurrentIndex(3); // "Tributado com 17%"
        gera();
        antes << texto();
    }
    // The added item lies in nota 2, which all three reports read, and has product, date and rate
    // that would match. Were it counted, ARROZ in the simple report would go from 5 units to 9 and
    // from 50 to 90.
    linhas(
        "VENDITEM",
        {"CONTROLE", "SEQ_PRODUTO", "NRO_NOTA", "SER_NOTA", "COD_CLIENTE", "VENDEDOR", "DT_NOTA",
         "COD_PRODUTO", "QUANTIDADE", "VL_UNITARIO", "VL_DESC", "VL_ICMS", "VL_IPI", "VL_TOTAL", "PERC_ICMS",
         "EDITA"},
        {{2, 9, "000102", "1", "000002", "000001", "06/03/2026", "000010", 4, 10, 0, 6.8, 0, 40, 17, "C"}});
    for (int tipo : {0, 1, 2}) {
        clica(t.RadioGroup1->Buttons(tipo));
        if (tipo == 2) t.ComboBox3->setCurrentIndex(3);
        gera();
        EXPECT_EQ(texto(), antes.at(tipo)) << tipo;
    }
}

// Tax situations: items read without their headers; an item counts once per matching tax row.
TEST_F(VendasTest, SalesPerTaxSituationCountsAnItemPerMatchingTaxRow) {
    auto& t = abre<TSelR_VendasProd>();
    // The combo must follow the choice of report: disabled at the start, enabled once the tax
    // situation is selected.
    EXPECT_FALSE(t.ComboBox3->isEnabled());
    clica(t.RadioGroup1->Buttons(2));
    EXPECT_TRUE(t.ComboBox3->isEnabled());
    t.ComboBox3->setCurrentIndex(5); // "Isento"
    gera();
    EXPECT_EQ(saida.cabecalho.Right3, "Tributação dos Produtos de: Isento");
    EXPECT_EQ(saida.cabecalho.Title2, "Rel. Vendas P/ Tributação");
    // Four entries: the single product, the rule, the general total and the closing "<salto>".
    ASSERT_EQ(saida.linhasImpressas.size(), 4);
    EXPECT_TRUE(saida.linhasImpressas[0].startsWith(QStringLiteral("000020               FEIJAO")));
    // b, e and g (the cancelled nota's item too), each twice: quantity 14, total 180.
    EXPECT_EQ(saida.linhasImpressas[2],
              Lv({{10, QStringLiteral("Total Geral..................................")},
                 {60, q(14)},
                 {81, v(21.6)},
                 {90, v(2)},
                 {100, v(1)},
                 {110, v(180)}}));

    t.ComboBox3->setCurrentIndex(3); // "Tributado com 17%": a bound number, not SQL text
    gera();
    // ARROZ has one matching tax row, so nothing doubles here: 2 + 3 + 1 = 6 units, 60 in total
    // and ICMS 3.4 + 5.1 + 1.7 = 10.2. The item of nota 4 is included although the simple report
    // drops it, because the mark "P" stands in the header.
    EXPECT_EQ(saida.linhasImpressas[0], Lv({{0, QStringLiteral("000010")},
                                           {21, QStringLiteral("ARROZ")},
                                           {60, q(6)},
                                           {71, v(10)},
                                           {80, v(10.2)},
                                           {89, v(0)},
                                           {99, v(0)},
                                           {109, v(60)}}));
}

// Notas per seller: cash and term columns, no percentage on a nota of total zero, an unregistered seller
// grouped under an empty header; cancelled, commission-marked and transfer notas left out.
TEST_F(VendasTest, CommissionsPerSellerText) {
    // Has to be set before the form opens; the same form class serves both the commission and the
    // sales report, and its title already depends on this value.
    core::RelatorioEscolhido = QStringLiteral("Comissoes");
    auto& t = abre<TSelR_VendasVendedor>();
    EXPECT_EQ(t.windowTitle(), "Relatório Comissões das Vendas");
    gera();
    // The cash and term totals stand under their columns 62 and 72, with the overall total at
    // column 40.
    const auto totalVend = [](double tot, double vista, double prazo, double com) {
        return Lv({{0, QStringLiteral("Total do Vendedor....................")},
                  {40, v(tot)},
                  {62, v(vista)},
                  {72, v(prazo)},
                  {91, v(com)}});
    };
    // Notas 1, 2 and 6 remain. Nota 1 has no FPAGTO and goes to the cash column, nota 2 has one
    // and goes to the term column. The percentage is commission over total, 2.75 x 100 / 55 = 5
    // and 1.5 x 100 / 30 = 5; for nota 6 the division would be by zero, so column 85 stays blank.
    EXPECT_EQ(texto(),
              esperado({
                  "Vendedor(a): 000001 - CARLA",
                  Lv({{0, QStringLiteral("ANA SILVA")},
                     {50, QStringLiteral("05/03/2026")},
                     {62, v(55)},
                     {85, p(5)},
                     {91, v(2.75)}}),
                  Lv({{0, QStringLiteral("BRUNO COSTA")},
                     {50, QStringLiteral("06/03/2026")},
                     {72, v(30)},
                     {85, p(5)},
                     {91, v(1.5)}}),
                  "",
                  totalVend(85, 55, 30, 4.25),
                  "",
                  regra('-', 101),
                  "Vendedor(a):  - ",
                  Lv({{50, QStringLiteral("09/03/2026")}, {62, v(0)}, {91, v(0)}}),
                  "",
                  totalVend(0, 0, 0, 0),
                  "",
                  regra('-', 101),
                  "",
                  Lv({{0, QStringLiteral("Total Geral.......................")}, {40, v(85)}, {91, v(4.25)}}),
                  "",
                  "<salto>",
              }));
    EXPECT_EQ(saida.largura, 101);
    // The gauge ends at 3, the number of notas printed, not at the six in the table.
    EXPECT_EQ(t.Gauge1->value(), 3);
}

// Sales per seller and group against the goals; a second run replaces the first run's rows.
TEST_F(VendasTest, SellerGroupsAgainstGoalsAndASecondRunPrintsOnlyItsOwn) {
    core::RelatorioEscolhido = QStringLiteral("Vendedor");
    auto& t = abre<TSelR_VendasVendedor>();
    EXPECT_EQ(t.windowTitle(), "Relatório Vendas por Vendedor");
    clica(t.RadioGroup1->Buttons(1));
    gera();
    // A group without a goal has no percentage, but its line is still filled with blanks up to
    // column 90. The empty last part adds that padding, which the line for line comparison needs.
    const auto linha = [](const char* g, const char* n, double qt, double meta, double to) {
        return Lv({{0, QLatin1String(g)},
                  {7, QLatin1String(n)},
                  {42, q(qt)},
                  {57, v(meta)},
                  {72, v(to)},
                  {90, {}}});
    };
    // The unregistered product falls into group 999999, while SABAO, registered without a group,
    // gets an empty code. For CARLA, ARROZ gives 5 units and 50 from notas 1 and 2, which is 50
    // percent of the goal of 100. FEIJAO is 1 unit, as the cancelled nota and the transfer are
    // left out. Seller 000009 comes before 000001, so the order is not by ascending code.
    EXPECT_EQ(texto(), esperado({
                           "Vendedor(a): 000009 - ",
                           linha("999999", "", 1, 0, 0),
                           "",
                           "Vendedor(a): 000001 - CARLA",
                           linha("", "", 1, 0, 5),
                           Lv({{0, QStringLiteral("000001")},
                              {7, QStringLiteral("ALIMENTOS")},
                              {42, q(5)},
                              {57, v(100)},
                              {72, v(50)},
                              {89, FormataNumero(QStringLiteral("###,##0.0"), 50)}}),
                           linha("000002", "GRAOS", 1, 0, 30),
                           "",
                           "<salto>",
                       }));

    // Shortens the period to nota 1 alone, dated on the very last day of it, so this also shows
    // that the end date is inclusive.
    t.MaskEdit2->SetText(QStringLiteral("05/03/2026"));
    gera();
    EXPECT_FALSE(texto().contains(QStringLiteral("000009")));
    bde::Table grupos;
    grupos.SetDatabaseName(core::kBaseRelGrupos);
    grupos.SetTableName(QStringLiteral("RelGrupos.db"));
    grupos.Open();
    // Nota 1 fills three groups: empty, 000001 and 000002. The first run left four rows in this
    // table, so any that survived would raise the count.
    EXPECT_EQ(grupos.RecordCount(), 3);
    EXPECT_TRUE(texto().contains(Lv({{0, QStringLiteral("000001")},
                                    {7, QStringLiteral("ALIMENTOS")},
                                    {42, q(2)},
                                    {57, v(100)},
                                    {72, v(20)},
                                    {89, FormataNumero(QStringLiteral("###,##0.0"), 20)}})));
}

// The seller band reports: items by seller, or notas with commissions under the currency box.
TEST_F(VendasTest, SellerBandReportsByCommand) {
    core::RelatorioEscolhido = QStringLiteral("Vendedor");
    auto& t = abre<TSelR_VendasVendedor>();
    clica(t.RadioGroup2->Buttons(1));
    gera();
    QString todas = paginas.lines(0).join('\n');
    EXPECT_TRUE(todas.contains(QStringLiteral("Vendas por Vendedor")));
    EXPECT_TRUE(todas.contains(QStringLiteral("Vendedor: 000001  CARLA")));
    EXPECT_FALSE(todas.contains(QStringLiteral("SABAO"))); // the EDITA-marked item
    // All items except the one marked "S", so the cancelled nota, the "P" nota and the transfer
    // are counted, unlike in the text report by group: 15 - 1 = 14 units and 155 - 5 = 150.
    EXPECT_TRUE(todas.contains(QStringLiteral("TOTAL GERAL 14,000 150,00"))) << todas.toStdString();
    // Destroys the first form before the choice of report and the setting change, so the next one
    // is created under the new values. The reference t must not be used from here on.
    tela.reset();

    core::RelatorioEscolhido = QStringLiteral("Comissoes");
    ajuste("Auxiliar", QStringLiteral("Sim"));
    auto& c = abre<TSelR_VendasVendedor>();
    clica(c.RadioGroup2->Buttons(1));
    // The currency box is what limits the notas; its text is repeated in the report as "MOEDA:
    // REAL".
    c.Moeda->setText(QStringLiteral("REAL"));
    gera();
    todas = paginas.lines(0).join('\n');
    EXPECT_TRUE(todas.contains(QStringLiteral("Comissões de Vendas")));
    EXPECT_TRUE(todas.contains(QStringLiteral("MOEDA: REAL"))) << todas.toStdString();
    // Notas 1, 5 (a transfer, listed by the band report) and 6; the DOLAR nota filtered out.
    EXPECT_TRUE(todas.contains(QStringLiteral("TOTAL GERAL 95,00 2,75"))) << todas.toStdString();
}

// Notas per praça: a band report only, with and without a currency.
TEST_F(VendasTest, SalesPerPracaBandReport) {
    // No currency is entered, so REAL and DOLAR notas are summed together and the word MOEDA must
    // not appear.
    auto& t = abre<TSelR_VendasPraca>();
    EXPECT_TRUE(t.RadioGroup2->isHidden());
    gera();
    const QString todas = paginas.lines(0).join('\n');
    EXPECT_TRUE(todas.contains(QStringLiteral("Praça: 000001  CENTRO"))) << todas.toStdString();
    // 55 + 30 + 40 = 125 from notas 1, 2 and 5. The transfer counts, while the cancelled nota and
    // the one marked "P" do not; with the latter the sum would be 135.
    EXPECT_TRUE(todas.contains(QStringLiteral("Total da Praça 125,00"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("TOTAL GERAL 125,00")));
    EXPECT_FALSE(todas.contains(QStringLiteral("MOEDA")));
    EXPECT_TRUE(saida.linhasImpressas.isEmpty());
}

// The ABC curve of sales: items of unregistered products, EDITA marks and "Contra Nota" left out; a group
// without code; the running percentage ends at 100.
TEST_F(VendasTest, AbcCurveOfSales) {
    linhas("VENDDEVO", {"CONTROLE", "TIPO_NOTA"}, {{7, "Contra Nota"}});
    // The SABAO item of 15 has no EDITA mark and is what produces the row without a group, since
    // the product's other sale is marked "S". The 100 for ARROZ belongs to the "Contra Nota" and
    // would put ALIMENTOS first if it were counted.
    linhas("VENDITEM", {"CONTROLE", "DT_NOTA", "COD_PRODUTO", "VL_TOTAL"},
           {{2, "06/03/2026", "000030", 15}, {7, "06/03/2026", "000010", 100}});
    auto& t = abre<TSelR_CusvaABCVendas>();
    // Price and stock choices have no meaning for the sales curve, so this group stays disabled
    // until the stock curve is selected.
    EXPECT_FALSE(t.RadioGroup2->isEnabled());
    gera();
    EXPECT_EQ(saida.cabecalho.Title2, "Rel. Curva ABC de Vendas");
    EXPECT_EQ(saida.cabecalho.Right3, "Período: 01/03/2026 a 31/03/2026");
    EXPECT_EQ(saida.largura, 90);
    // Largest group first. The columns are the group's value, the running value, the running
    // percentage and the group's own percentage. GRAOS is 30 + 20 + 40 = 90, cancelled and
    // transfer items included, and ALIMENTOS 20 + 30 + 10 = 60. Out of 165, the second row runs to
    // 150 / 165 = 90.9091 percent, with 60 / 165 = 36.3636 as its own share.
    EXPECT_EQ(texto(), esperado({
                           Lv({{0, QStringLiteral("000002")},
                              {8, QStringLiteral("GRAOS")},
                              {43, v(90)},
                              {58, v(90)},
                              {73, p(54.5455)},
                              {83, p(54.5455)}}),
                           Lv({{0, QStringLiteral("000001")},
                              {8, QStringLiteral("ALIMENTOS")},
                              {43, v(60)},
                              {58, v(150)},
                              {73, p(90.9091)},
                              {83, p(36.3636)}}),
                           Lv({{43, v(15)}, {58, v(165)}, {73, p(100)}, {83, p(9.0909)}}),
                           "<salto>",
                       }));
}

// The four stock curves, each as its own title and product of price and stock.
TEST_F(VendasTest, AbcCurveOfStockForEachPriceAndPlace) {
    // Each value is price times stock: ARROZ at cost in Loja is 2 x 10 = 20, at sale price in
    // Depósito 3 x 5 = 15. SABAO has stock in Loja but no group, and no row or total includes it.
    // ALIMENTOS is the larger in every case, so the order of rows stays the same.
    const struct {
        int preco, local;
        const char* titulo;
        double a, b; // ALIMENTOS, GRAOS
    } casos[] = {
        {0, 0, "Rel. Curva ABC do Estoque p/ Preço de Custo - Loja", 20, 0},
        {0, 1, "Rel. Curva ABC do Estoque p/ Preço de Custo - Depósito", 10, 8},
        {1, 0, "Rel. Curva ABC do Estoque p/ Preço de Venda - Loja", 30, 0},
        {1, 1, "Rel. Curva ABC do Estoque p/ Preço de Venda - Depósito", 15, 12},
    };
    auto& t = abre<TSelR_CusvaABCVendas>();
    clica(t.RadioGroup1->Buttons(1));
    EXPECT_TRUE(t.RadioGroup2->isEnabled());
    for (const auto& c : casos) {
        clica(t.RadioGroup2->Buttons(c.preco));
        clica(t.RadioGroup3->Buttons(c.local));
        gera();
        const double tot = c.a + c.b;
        EXPECT_EQ(saida.cabecalho.Title2, QString::fromUtf8(c.titulo));
        // A group worth zero is still printed: in both Loja cases GRAOS shows 0 with a share of 0,
        // and the running percentage is already 100 on the first row.
        EXPECT_EQ(texto(), esperado({
                               Lv({{0, QStringLiteral("000001")},
                                  {8, QStringLiteral("ALIMENTOS")},
                                  {43, v(c.a)},
                                  {58, v(c.a)},
                                  {73, p(c.a * 100 / tot)},
                                  {83, p(c.a * 100 / tot)}}),
                               Lv({{0, QStringLiteral("000002")},
                                  {8, QStringLiteral("GRAOS")},
                                  {43, v(c.b)},
                                  {58, v(tot)},
                                  {73, p(100)},
                                  {83, p(c.b * 100 / tot)}}),
                               "<salto>",
                           }))
            << c.titulo;
    }
}

// Equal totals both print, and with no stock anywhere every figure is zero.
TEST_F(VendasTest, AbcCurveOfStockWithEqualTotalsAndWithNoStock) {
    bde::Table prod;
    core::openSharedTable(prod, QStringLiteral("ACADPROD"));
    ASSERT_TRUE(prod.Locate(QStringLiteral("CODIGO"), {QStringLiteral("000020")}));
    prod.Edit();
    // Raises FEIJAO to 4 x 5 = 20 at cost, the same as ARROZ with 2 x 10. A curve that kept one
    // group per total would lose one of them.
    prod.FieldByName(QStringLiteral("SALDO_ATU")).SetAsFloat(5);
    prod.Post();
    auto& t = abre<TSelR_CusvaABCVendas>();
    clica(t.RadioGroup1->Buttons(1));
    gera();
    ASSERT_EQ(saida.linhasImpressas.size(), 3);
    // Compared from column 43 on, past the code and name, so the test does not fix which of the
    // two tied groups comes first. The figures are 20, running 40, 100 percent and a share of 50.
    EXPECT_TRUE(
        saida.linhasImpressas[1].endsWith(Lv({{43, v(20)}, {58, v(40)}, {73, p(100)}, {83, p(50)}}).mid(43)));

    // Empties only SALDO_ATU; the Depósito stock stays. The zeros expected below therefore also
    // depend on Loja being the default choice of the form.
    for (prod.First(); !prod.Eof(); prod.Next()) {
        prod.Edit();
        prod.FieldByName(QStringLiteral("SALDO_ATU")).SetAsFloat(0);
        prod.Post();
    }
    // The grand total is now zero and would be the divisor of both percentages; the groups must
    // still be listed, with 0 in place of a quotient.
    gera();
    ASSERT_EQ(saida.linhasImpressas.size(), 3);
    for (int i : {0, 1})
        EXPECT_EQ(saida.linhasImpressas[i].mid(43),
                  Lv({{43, v(0)}, {58, v(0)}, {73, p(0)}, {83, p(0)}}).mid(43));
}

// The graphic product report: the product's first 6 characters, notas not cancelled (transfers kept),
// the product and fiscal code in the selection box.
TEST_F(VendasTest, SalesPerProductBandReportKeepsTransfers) {
    auto& t = abre<TSelR_VendasProd>();
    // setText bypasses the padding done on leaving the field, so seven characters reach the
    // report. It searches by the first six, 000020, yet shows the text as typed in the selection
    // box.
    t.Edit_CodigoI->setText(QStringLiteral("0000209"));
    clica(t.RadioGroup2->Buttons(1));
    gera();
    const QString todas = paginas.lines(0).join('\n');
    EXPECT_TRUE(todas.contains(QStringLiteral("Produto: 000020  FEIJAO"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("Produto 0000209"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("Cod.Fiscal"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("000105"))) << "the transfer nota is listed";
    EXPECT_FALSE(todas.contains(QStringLiteral("000103"))) << "the cancelled nota is not";
    // FEIJAO from notas 1 and 5: 1 + 4 = 5 units, ICMS 3.6 + 4.8 = 8.4, discount 1, IPI 0.5 and 30
    // + 40 = 70. The simple text report gives 1 unit for the same product because it drops the
    // transfer.
    EXPECT_TRUE(todas.contains(QStringLiteral("TOTAL GERAL 5,000 8,40 1,00 0,50 70,00")))
        << todas.toStdString();
    EXPECT_TRUE(saida.linhasImpressas.isEmpty());
}

} // namespace
