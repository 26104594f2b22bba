// The load invoicing's arithmetic: its item rule (the ICMS rate by the customer's state against the firm's,
// the trade-in table "09" without ICMS, the tax switches of the fiscal code), its nota totals (the trade-in
// lines out of the total, the commission by each source, freight with its ICMS) and its stock posting
// (running balances, the day's book mark left as it was).
#include "../platform/bde/EngineTest.h"
#include "core/SharedTables.h"
#include "core/ValidacCalculos.h"
#include "core/ValidacLancamentos.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "support/TestRoot.h"

#include <QDate>

using namespace core;

namespace cargacalculos_test {

// The database is asked for by the table's own name, and both names are set before Open, which
// needs them to find the table.
void abreCarga(bde::Table& t, const char* nome) {
    t.SetDatabaseName(sharedTableDatabase(nome));
    t.SetTableName(nome);
    t.Open();
}

// Base of the load tests: SetUp opens the ten tables they share and writes the firm's row.
// CargaItemTest and CargaNotaTest add their own data on top, while the stock test uses this
// fixture as it is.
class CargaCalculosTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure in the base SetUp leaves just that function, so without this check the
        // tables would be opened on an engine that did not start.
        if (HasFatalFailure()) return;
        declareSharedTables();
        // The first entry spells out std::pair so that the compiler can deduce the list's element
        // type; the entries after it may then be plain braces. The pairs hold pointers because the
        // tables are members that the loop opens in place.
        for (auto [t, nome] : {std::pair{&itens, "VENDITEM.DB"},
                               {&tributos, "APRDTRIB.DB"},
                               {&clientes, "ACADCLIE.DB"},
                               {&parametros, "PARAMETR.DB"},
                               {&fornecedores, "ACADFORN.DB"},
                               {&precos, "PRECOTBL.DB"},
                               {&produtos, "ACADPROD.DB"},
                               {&vendedores, "ACADVEND.DB"},
                               {&notas, "VENDDEVO.DB"},
                               {&dias, "MVTOPROD.DB"}})
            abreCarga(*t, nome);
        // The tests share this one PARAMETR row. parametro() edits the current row, so it has to
        // exist before a test sets a field.
        parametros.Append();
        parametros.FieldByName("UF").SetAsString("RS");
        parametros.Post();
    }
    // Changes one field of the firm's row and posts it, so that the calculation reads a stored
    // value. The change stays for later cases of the same test, so a case that depends on a field
    // must set it itself.
    void parametro(const char* campo, const QVariant& v) {
        parametros.Edit();
        parametros.FieldByName(campo).SetValue(v);
        parametros.Post();
    }

    bde::Table itens, tributos, clientes, parametros, fornecedores, precos, produtos, vendedores, notas, dias;
};

// ---------------------------------------------------------------- the item rule

struct LinhaCarga {
    // The defaults describe 1 x 100.00 of table "01", sold by a firm in RS to a registered
    // customer of SC, with a product rate of 17 %. A case changes what it is about and then gives
    // its expected values.
    const char* nome;
    const char* ufFirma = "RS";
    const char* ufTributo = "RS"; // the product's tax row
    // reduIcm is the percentage of the base that remains, not the part taken off: 60 turns a base
    // of 100.00 into 60.00, and 0 means no reduction.
    double percIcm = 17, reduIcm = 0, percIpi = 0;
    const char* ufCliente = "SC";
    // The state registration. Whether it is empty decides between 12 % and 17 % for a customer
    // outside the firm's state.
    const char* inscricao = "1234";
    bool icmIpi = false;
    double q = 1, u = 100, d = 0;
    const char* tabela = "01";
    double percIcmsAntes = 0; // what the import took from the product's first tax row
    const char *icms = "Sim", *funrural = "Não", *ipi = "Não";
    // Goes to ALIQ_FUNR of the firm's row, not to the line; the FUNRURAL switch has to be "Sim" as
    // well for it to count.
    double aliqFunr = 0;
    // Expected.
    double total, vlIpi, percIcms, reduIcms, baseIcms, vlIcms, vlFunr;
};

class CargaItemTest : public CargaCalculosTest {
protected:
    // Takes one case through the rule from start to end: it writes the firm's parameters, the tax
    // row, two customers and the line, calls CalculaItemSemImpostos with the load rules, posts the
    // line and compares the stored fields.
    void roda(const LinhaCarga& c) {
        SCOPED_TRACE(c.nome);
        // The cases share one fixture, so the rows of the case before must go first; otherwise its
        // tax row for P1 or its customer 000001 could be found instead of the new one.
        for (bde::Table* t : {&itens, &tributos, &clientes})
            t->EmptyTable();
        // PARAMETR is not emptied between cases, so its state and FUNRURAL rate are written again
        // for each of them.
        parametro("UF", c.ufFirma);
        parametro("ALIQ_FUNR", c.aliqFunr);
        tributos.Append();
        tributos.FieldByName("COD_PROD").SetAsString("P1");
        tributos.FieldByName("UF").SetAsString(c.ufTributo);
        tributos.FieldByName("PERC_ICM").SetAsFloat(c.percIcm);
        tributos.FieldByName("REDU_ICM").SetAsFloat(c.reduIcm);
        tributos.FieldByName("PERC_IPI").SetAsFloat(c.percIpi);
        tributos.Post();
        // Another customer, registered in the firm's state, where the customers' table may stand.
        for (const auto& [codigo, uf, inscricao] :
             {std::tuple{"000002", c.ufFirma, "999"}, std::tuple{"000001", c.ufCliente, c.inscricao}}) {
            clientes.Append();
            clientes.FieldByName("CODIGO").SetAsString(codigo);
            clientes.FieldByName("UF").SetAsString(uf);
            clientes.FieldByName("INSCRICAO").SetAsString(inscricao);
            clientes.FieldByName("ICM_IPI").SetAsBoolean(c.icmIpi);
            clientes.Post();
        }
        // Puts the customers' table on its first row, wherever the last Post left it, so that the
        // rule starts from the same position in each case.
        clientes.First();
        itens.Append();
        itens.FieldByName("CONTROLE").SetAsInteger(1);
        itens.FieldByName("COD_PRODUTO").SetAsString("P1");
        itens.FieldByName("COD_CLIENTE").SetAsString("000001");
        // Marks the line as a customer's. The customer's ICM_IPI flag, which brings the IPI into
        // the ICMS base, counts for such lines.
        itens.FieldByName("CLI_FORN").SetAsString("Cliente");
        itens.FieldByName("QUANTIDADE").SetAsFloat(c.q);
        itens.FieldByName("VL_UNITARIO").SetAsFloat(c.u);
        itens.FieldByName("VL_DESC").SetAsFloat(c.d);
        itens.FieldByName("TBL_PRECO").SetAsString(c.tabela);
        // The rate the line already holds before the calculation. It matters when the product's
        // own rate is 0, where the load rule keeps it.
        itens.FieldByName("PERC_ICMS").SetAsFloat(c.percIcmsAntes);
        itens.Post();
        // The switches are converted from UTF-8 because "Não" has a character outside ASCII. Their
        // order is ICMS, FUNRURAL, IPI, and swapping two would still compile.
        CalculaItemSemImpostos(itens, tributos, clientes, parametros, fornecedores, QString::fromUtf8(c.icms),
                               QString::fromUtf8(c.funrural), QString::fromUtf8(c.ipi),
                               RegrasItemSemImpostos::carga());
        // The rule leaves the line being edited, so the caller has to post it; the checks below
        // then read the stored values.
        itens.Post();
        auto v = [&](const char* campo) { return itens.FieldByName(campo).AsFloat(); };
        EXPECT_NEAR(v("VL_TOTAL"), c.total, 1e-9);
        EXPECT_NEAR(v("VL_IPI"), c.vlIpi, 1e-9);
        EXPECT_NEAR(v("PERC_ICMS"), c.percIcms, 1e-9);
        EXPECT_NEAR(v("REDU_ICMS"), c.reduIcms, 1e-9);
        EXPECT_NEAR(v("BASE_ICMS"), c.baseIcms, 1e-9);
        EXPECT_NEAR(v("VL_ICMS"), c.vlIcms, 1e-9);
        EXPECT_NEAR(v("VL_FUNR"), c.vlFunr, 1e-9);
    }
};

TEST_P(CargaItemTest, TaxesOfALoadNotaLine) {
    auto caso = [](const char* nome) {
        LinhaCarga c;
        c.nome = nome;
        return c;
    };
    std::vector<LinhaCarga> casos;
    {
        LinhaCarga c = caso("10 x 5.00 less 2.00 with IPI 10 %: the IPI on the discounted line");
        // 10 x 5.00 = 50.00, less 2.00 for the whole line, not per unit, gives 48.00. The IPI is
        // 10 % of that, 4.80, and the total 52.80; on the undiscounted 50.00 the IPI would be
        // 5.00.
        c.q = 10, c.u = 5, c.d = 2, c.percIpi = 10, c.ipi = "Sim", c.icms = "Não";
        c.total = 52.8, c.vlIpi = 4.8;
        casos.push_back(c);
    }
    {
        LinhaCarga c = caso("a registered customer of another state: 12 %");
        // The customer's SC differs from the firm's RS and the registration is filled in, so 12 %
        // replaces the product's 17 %.
        c.total = 100, c.percIcms = 12, c.baseIcms = 100, c.vlIcms = 12;
        casos.push_back(c);
    }
    {
        LinhaCarga c = caso("an unregistered customer of another state: 17 %");
        c.inscricao = "", c.total = 100, c.percIcms = 17, c.baseIcms = 100, c.vlIcms = 17;
        casos.push_back(c);
    }
    {
        LinhaCarga c = caso("a reduction of 60: the base 60.00, the percentage kept in REDU_ICMS");
        // The reduction changes the base and not the rate: 100.00 x 60 % = 60.00, and 12 % of that
        // is 7.20.
        c.reduIcm = 60, c.total = 100, c.percIcms = 12, c.reduIcms = 60, c.baseIcms = 60, c.vlIcms = 7.2;
        casos.push_back(c);
    }
    {
        LinhaCarga c = caso("the trade-in table \"09\": no ICMS under the switch \"Sim\"");
        // The ICMS switch keeps its default "Sim" here, so it is the table code alone that stops
        // the tax.
        c.tabela = "09", c.total = 100;
        casos.push_back(c);
    }
    {
        LinhaCarga c = caso("the ICMS switch \"Não\": no ICMS on any table");
        c.icms = "Não", c.total = 100;
        casos.push_back(c);
    }
    {
        LinhaCarga c = caso("the firm in SC: a customer of SC pays its own state's 17 %");
        // The state compared is the one in PARAMETR, not a fixed RS: with firm and customer both
        // in SC the sale is internal and 17 % stays.
        c.ufFirma = "SC", c.ufTributo = "SC", c.ufCliente = "SC";
        c.total = 100, c.percIcms = 17, c.baseIcms = 100, c.vlIcms = 17;
        casos.push_back(c);
    }
    {
        LinhaCarga c = caso("the firm in SC: a registered customer of RS is of another state");
        c.ufFirma = "SC", c.ufTributo = "SC", c.ufCliente = "RS";
        c.total = 100, c.percIcms = 12, c.baseIcms = 100, c.vlIcms = 12;
        casos.push_back(c);
    }
    {
        LinhaCarga c = caso("the firm in SC: only the tax row of SC counts");
        // The only tax row is for RS while the firm is in SC, so no row applies. The total stays
        // 100.00; had the RS row been taken, its IPI of 10 % would have made it 110.00.
        c.ufFirma = "SC", c.ufTributo = "RS", c.percIpi = 10, c.ipi = "Sim";
        c.total = 100;
        casos.push_back(c);
    }
    {
        LinhaCarga c = caso("a product rate of 0: the line's rate kept, the base reduced");
        // A rate of 0 in the tax row does not end the ICMS here: the line's own 12 % is used on
        // 100.00 x 50 % = 50.00, which gives 6.00.
        c.percIcm = 0, c.reduIcm = 50, c.percIcmsAntes = 12;
        c.total = 100, c.percIcms = 12, c.reduIcms = 50, c.baseIcms = 50, c.vlIcms = 6;
        casos.push_back(c);
    }
    {
        LinhaCarga c = caso("a customer taxed on the IPI too: the IPI in the ICMS base");
        // The IPI of 10.00 joins the base: 110.00 x 12 % = 13.20. The ICMS is not added to the
        // total, which stays at 110.00.
        c.icmIpi = true, c.percIpi = 10, c.ipi = "Sim";
        c.total = 110, c.vlIpi = 10, c.percIcms = 12, c.baseIcms = 110, c.vlIcms = 13.2;
        casos.push_back(c);
    }
    {
        LinhaCarga c = caso("FUNRURAL 2 % off the line");
        // FUNRURAL is deducted, unlike the IPI: 2 % of 100.00 is 2.00, and the total falls to
        // 98.00.
        c.funrural = "Sim", c.aliqFunr = 2, c.icms = "Não";
        c.total = 98, c.vlFunr = 2;
        casos.push_back(c);
    }
    for (const LinhaCarga& c : casos)
        roda(c);
}

// ---------------------------------------------------------------- the nota totals

struct ItemDaCarga {
    const char* produto;
    // Results as the item rule would have stored them. The totals are tested apart from that rule,
    // so total need not equal q x u.
    double q, u, total, icms, ipi;
    const char* tabela;
};

// Products, price table and seller carry different commission rates, so the amount shows which
// source was used. totaliza() then adds up the lines that item() wrote into the header from
// cabecalho().
class CargaNotaTest : public CargaCalculosTest {
protected:
    void SetUp() override {
        CargaCalculosTest::SetUp();
        if (HasFatalFailure()) return;
        for (const auto& [codigo, comis] : {std::pair{"P1", 2.0}, {"P2", 4.0}, {"P3", 8.0}}) {
            produtos.Append();
            produtos.FieldByName("CODIGO").SetAsString(codigo);
            produtos.FieldByName("PERC_COMIS").SetAsFloat(comis);
            produtos.Post();
        }
        for (const auto& [tabela, produto, comis] : {std::tuple{"01", "P1", 5.0}, {"01", "P3", 9.0}}) {
            precos.Append();
            precos.FieldByName("CODIGO").SetAsString(tabela);
            precos.FieldByName("COD_PRODUTO").SetAsString(produto);
            precos.FieldByName("PERC_COMIS").SetAsFloat(comis);
            precos.Post();
        }
        vendedores.Append();
        vendedores.FieldByName("CODIGO").SetAsString("000001");
        vendedores.FieldByName("COMISSAO").SetAsFloat(5);
        vendedores.FieldByName("COMISSAO1").SetAsFloat(6);
        vendedores.Post();
    }
    void item(const ItemDaCarga& i) {
        itens.Append();
        itens.FieldByName("CONTROLE").SetAsInteger(1);
        itens.FieldByName("SEQ_PRODUTO").SetAsInteger(itens.RecordCount() + 1);
        itens.FieldByName("COD_PRODUTO").SetAsString(i.produto);
        itens.FieldByName("QUANTIDADE").SetAsFloat(i.q);
        itens.FieldByName("VL_UNITARIO").SetAsFloat(i.u);
        itens.FieldByName("VL_TOTAL").SetAsFloat(i.total);
        itens.FieldByName("VL_ICMS").SetAsFloat(i.icms);
        itens.FieldByName("VL_IPI").SetAsFloat(i.ipi);
        // Keeps the stored base in line with a 10 % IPI: a tax of 100 gets a base of 1 000.
        itens.FieldByName("BASE_IPI").SetAsFloat(i.ipi * 10);
        itens.FieldByName("TBL_PRECO").SetAsString(i.tabela);
        itens.Post();
    }
    void cabecalho(double frete, double icmFrete, const char* fpagto = "") {
        notas.Append();
        notas.FieldByName("CONTROLE").SetAsInteger(1);
        notas.FieldByName("DT_EMISS").SetAsDate(QDate(2026, 5, 4));
        notas.FieldByName("FPAGTO").SetAsString(fpagto);
        notas.FieldByName("VL_FRETE").SetAsFloat(frete);
        notas.FieldByName("ICM_FRETE").SetAsFloat(icmFrete);
        // Percentages on the header leave the ICMS total as the lines make it.
        notas.FieldByName("PERC_DESC").SetAsFloat(10);
        notas.Post();
    }
    double campo(const char* nome) { return notas.FieldByName(nome).AsFloat(); }
    void totaliza() {
        // No seller is written on the header, so the commission comes from the row this table
        // stands on, and it has to stand on one.
        vendedores.First();
        TotalizaNota(itens, parametros, precos, produtos, vendedores, notas, RegrasTotalizaNota::carga());
        // TotalizaNota leaves the header unposted for its caller.
        notas.Post();
    }
};

TEST_P(CargaNotaTest, TradeInLinesFreightAndTheProductsTotal) {
    item({"P1", 10, 100, 1000, 120, 0, "01"});
    // The trade-in line's 50.00 stays out of the total, and its ICMS of 6.00 is taken off the
    // other line's 120.00. The freight adds 50 x 12 % = 6.00, so VL_ICM ends at 120.00.
    item({"P2", 2, 25, 50, 6, 0, "09"});
    cabecalho(50, 12);
    totaliza();
    EXPECT_NEAR(campo("TOT_NOTA"), 1050, 1e-9);      // the trade-in line out, the freight in
    EXPECT_NEAR(campo("TOT_PROD"), 1050, 1e-9);      // the same value as the total
    EXPECT_NEAR(campo("VL_ICM"), 120 - 6 + 6, 1e-9); // the trade-in's ICMS off, the freight's 12 % on
    EXPECT_NEAR(campo("BASE_ICMS"), 1000, 1e-9);     // without the freight
    // Every product of the nota gets its date of last sale.
    for (const char* p : {"P1", "P2"})
        EXPECT_EQ(produtos.Lookup("CODIGO", {p}, "ULTM_VENDA").toDate(), QDate(2026, 5, 4)) << p;
    // P3 has no line on the nota, so its date must stay empty.
    EXPECT_FALSE(produtos.Lookup("CODIGO", {"P3"}, "ULTM_VENDA").toDate().isValid());
}

TEST_P(CargaNotaTest, CommissionFromEachSource) {
    // Lines: P1 10 x 100 worth 800 with 100 of IPI (table 01: 5 %, product 2 %), P3 1 x 100 of table 02 (no
    // such price-table row; product 8 %), P4 1 x 100 of table 01 (not a product; no price-table row). The
    // lines' total is 1 000 with 100 of IPI.
    const struct {
        const char* local;
        const char* fpagto;
        double comissao;
    } casos[] = {
        {"Vendedor", "", 45},       // (1 000 - 100) x COMISSAO 5 %
        {"Vendedor", "000001", 54}, // COMISSAO1 with a payment form
        {"Tabela", "", 50},         // 5 % of P1's 10 x 100; rows not found give 0, not the current row's 9 %
        {"Produto", "", 28},        // 2 % of 10 x 100 + 8 % of 100; P4 is not a product: 0
        {"Nenhum", "", 0},
    };
    // The line's VL_TOTAL of 800 differs from its 10 x 100 on purpose: the seller's commission is
    // worked on the stored totals less IPI, the other two sources on quantity times price.
    item({"P1", 10, 100, 800, 0, 100, "01"});
    item({"P3", 1, 100, 100, 0, 0, "02"});
    item({"P4", 1, 100, 100, 0, 0, "01"});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.local);
        parametro("LOCL_COMIS", c.local);
        // cabecalho() appends CONTROLE 1 again, so the header of the case before has to go first.
        notas.EmptyTable();
        cabecalho(0, 0, c.fpagto);
        precos.Last(); // the current price-table row is P3's, at 9 %
        // P4 has no product row, so it must give 0 and not the rate of the row the table happens
        // to stand on.
        produtos.Last();
        totaliza();
        EXPECT_NEAR(campo("VL_COMISS"), c.comissao, 1e-9);
    }
}

// ---------------------------------------------------------------- stock

TEST_P(CargaCalculosTest, StockPostingKeepsRunningBalancesAndTheBookMark) {
    produtos.Append();
    produtos.FieldByName("CODIGO").SetAsString("P1");
    produtos.FieldByName("SALDO_INI").SetAsFloat(50);
    // The product's 40 need not match the last day's 45 below. A posting shifts both by the
    // quantity moved, and the test follows them separately.
    produtos.FieldByName("SALDO_ATU").SetAsFloat(40);
    produtos.Post();
    const QDate d1(2026, 5, 3), d2(2026, 5, 4), d3(2026, 5, 6);
    // The rows form a running balance from 50: less 8 is 42, less 2 is 40, plus 5 is 45. The 5th
    // of May has no row, which the reversal below relies on.
    for (const auto& [dia, entrada, saida, saldo, marca] :
         {std::tuple{d1, 0.0, 8.0, 42.0, "N"}, {d2, 0.0, 2.0, 40.0, ""}, {d3, 5.0, 0.0, 45.0, "N"}}) {
        dias.Append();
        dias.FieldByName("PRODUTO").SetAsString("P1");
        dias.FieldByName("DATA").SetAsDate(dia);
        dias.FieldByName("ENTRADA").SetAsFloat(entrada);
        dias.FieldByName("SAIDA").SetAsFloat(saida);
        dias.FieldByName("SALDO").SetAsFloat(saldo);
        dias.FieldByName("AUXILIAR").SetAsString(marca);
        dias.Post();
    }
    auto dia = [&](const QDate& d) {
        dias.SetIndexFieldNames("PRODUTO;DATA");
        // FindKey searches by the fields of the current index, hence the index set just before. A
        // fatal ASSERT cannot be used in a lambda that returns a value.
        EXPECT_TRUE(dias.FindKey({"P1", d}));
        return std::tuple{dias.FieldByName("ENTRADA").AsFloat(), dias.FieldByName("SAIDA").AsFloat(),
                          dias.FieldByName("SALDO").AsFloat(), dias.FieldByName("AUXILIAR").AsString()};
    };
    auto saldoAtual = [&] { return produtos.Lookup("CODIGO", {"P1"}, "SALDO_ATU").toDouble(); };

    // A sale of 3 on a day with 2 out already: that day and every later one 3 lower, the marks untouched.
    AtualizaEstoque("+", "5", "P1", d2, 3, dias, produtos, MarcaDoDia::NaoMarca);
    EXPECT_EQ(saldoAtual(), 37);
    EXPECT_EQ(dia(d1), std::tuple(0.0, 8.0, 42.0, QString("N")));
    // The day's exits go from 2 to 5 and its balance from 40 to 37, while the day before it stays
    // as it was.
    EXPECT_EQ(dia(d2), std::tuple(0.0, 5.0, 37.0, QString()));
    EXPECT_EQ(dia(d3), std::tuple(5.0, 0.0, 42.0, QString("N")));

    // Its reversal on a day without a row: a new row, taken back from the exits.
    AtualizaEstoque("-", "6", "P1", QDate(2026, 5, 5), 3, dias, produtos, MarcaDoDia::NaoMarca);
    EXPECT_EQ(saldoAtual(), 40);
    // The new row starts from the balance of the last earlier day, 37, and adds the 3 returned:
    // 40. The quantity stands as an exit of -3 and not as an entry, so the exits of the period
    // cancel out.
    EXPECT_EQ(dia(QDate(2026, 5, 5)), std::tuple(0.0, -3.0, 40.0, QString()));
    EXPECT_EQ(dia(d3), std::tuple(5.0, 0.0, 45.0, QString("N")));

    // An entry (any other operation) raises the balance and the day's ENTRADA.
    AtualizaEstoque("+", "1", "P1", d1, 4, dias, produtos, MarcaDoDia::NaoMarca);
    EXPECT_EQ(saldoAtual(), 44);
    // A posting on the earliest day: ENTRADA becomes 4 and the balance 42 + 4 = 46, with the exits
    // left at 8. The last day rises by the same 4, from 45 to 49.
    EXPECT_EQ(dia(d1), std::tuple(4.0, 8.0, 46.0, QString("N")));
    EXPECT_EQ(dia(d3), std::tuple(5.0, 0.0, 49.0, QString("N")));
}

// Parameterised tests run only for a fixture that is instantiated, so a new fixture with TEST_P
// cases needs its own line here.
VALDORA_ON_BOTH_ENGINES(CargaItemTest);
VALDORA_ON_BOTH_ENGINES(CargaNotaTest);
VALDORA_ON_BOTH_ENGINES(CargaCalculosTest);

} // namespace cargacalculos_test
