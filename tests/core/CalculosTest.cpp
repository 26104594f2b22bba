// The item and nota arithmetic under the rules of each screen that uses it: line values, IPI, ICMS with and
// without reduction, FUNRURAL, the nota's discounts and surcharges, commissions and the last-sale date.
#include "../platform/bde/EngineTest.h"
#include "core/SharedTables.h"
#include "core/ValidacCalculos.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "support/TestRoot.h"

#include <QDate>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace core;

namespace calculos_test {

// Sets the database, found by the table's name, and the table name before opening. The last-sale
// test uses it too, for a second cursor on the product table.
void abreTabela(bde::Table& t, const char* nome) {
    t.SetDatabaseName(sharedTableDatabase(nome));
    t.SetTableName(nome);
    t.Open();
}

// Base of the item and the nota tests: opens the shared tables and writes the one row of the firm,
// in RS. The tax rows are chosen by that state.
class CalculosTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tables must not be opened if the base SetUp failed; a fatal failure there returns
        // from that function but not from this one.
        if (HasFatalFailure()) return;
        declareSharedTables();
        abreTabela(itens, "VENDITEM.DB");
        abreTabela(tributos, "APRDTRIB.DB");
        abreTabela(clientes, "ACADCLIE.DB");
        abreTabela(parametros, "PARAMETR.DB");
        abreTabela(fornecedores, "ACADFORN.DB");
        abreTabela(precos, "PRECOTBL.DB");
        abreTabela(produtos, "ACADPROD.DB");
        abreTabela(vendedores, "ACADVEND.DB");
        abreTabela(notas, "VENDDEVO.DB");
        parametros.Append();
        parametros.FieldByName("RAZAO_SOCIAL").SetAsString("LOJA");
        parametros.FieldByName("UF").SetAsString("RS");
        parametros.Post();
    }
    // Edits the firm's single row in place. The value stays until it is set again, so tests that
    // run several cases write the fields they depend on for each case.
    void parametro(const char* campo, const QVariant& v) {
        parametros.Edit();
        parametros.FieldByName(campo).SetValue(v);
        parametros.Post();
    }

public:
    // Public because the calculations in the case tables are free functions and lambdas that take
    // a CalculosTest and work on its tables directly.
    bde::Table itens, tributos, clientes, parametros, fornecedores, precos, produtos, vendedores, notas;
};

// ---------------------------------------------------------------- item lines

struct Entrada {
    // 2 x 50.00 with 10.00 of discount, chosen so that the rule sets give different results: those
    // that take the discount off work on 90.00, the standard one on 100.00.
    double q = 2, u = 50, d = 10;
    // Percentages of the product's tax row, with redu the part of the ICMS base that remains (0
    // for no reduction). funrural is written to the firm's parameters instead.
    double ipi = 10, icm = 17, redu = 0, funrural = 0;
    // temTributo false leaves the product with just its row for SC, which is not the firm's state.
    bool temTributo = true, icmIpi = false;
    const char* cliForn = "Cliente";
    const char* tabela = "01";
    const char* ufCliente = "SC";
    const char* inscricao = "123456";
    // "Nao" marks a line typed by hand, which the standard rule leaves untouched.
    const char* edita = "";
    // An IPI already stored on the line. The rule without taxes adds it to the total as it stands:
    // 90.00 + 5.00 = 95.00.
    double ipiGuardado = 0;
};

struct Saida {
    // The expected values are given by position in the case tables, so a field added in the middle
    // would shift the numbers in each row after it without a compile error when the count still
    // fits.
    double total, ttprod, baseIpi, vlIpi, percIcms, reduIcms, baseIcms, vlIcms, funrural;
};

struct CasoItem {
    const char* nome;
    Entrada e;
    // Wraps the calculation with its rules already bound. The three texts are the ICMS, FUNRURAL
    // and IPI switches, in the order the calculations take them.
    std::function<void(CalculosTest&, const QString& icms, const QString& funr, const QString& ipi)> calcula;
    const char *icms, *funrural, *ipi;
    Saida s;
};

// Runs item cases: roda() writes the data of one case, calls the calculation the case carries and
// compares nine fields of the line.
class ItemTest : public CalculosTest {
protected:
    void roda(const CasoItem& c) {
        SCOPED_TRACE(c.nome);
        // The cases of a test share the tables. Without emptying them, an earlier tax row or
        // customer with the same code could be picked up.
        for (bde::Table* t : {&itens, &tributos, &clientes})
            t->EmptyTable();
        parametro("ALIQ_FUNR", c.e.funrural);
        if (c.e.temTributo) {
            tributos.Append();
            tributos.FieldByName("COD_PROD").SetAsString("P1");
            tributos.FieldByName("UF").SetAsString("RS");
            // This code and CLAS_FISC are copied to the line by the calculation;
            // WeightsAndTaxCodesOfTheLine checks them.
            tributos.FieldByName("COD_STRIB").SetAsString("000");
            tributos.FieldByName("CLAS_FISC").SetAsString("A");
            tributos.FieldByName("PERC_IPI").SetAsFloat(c.e.ipi);
            tributos.FieldByName("PERC_ICM").SetAsFloat(c.e.icm);
            tributos.FieldByName("REDU_ICM").SetAsFloat(c.e.redu);
            tributos.Post();
        }
        // Another state's row of the product is never taken.
        tributos.Append();
        tributos.FieldByName("COD_PROD").SetAsString("P1");
        tributos.FieldByName("UF").SetAsString("SC");
        // Rates of 99 make a wrong choice plain: an IPI taken from this row would nearly double
        // the line's total.
        tributos.FieldByName("PERC_ICM").SetAsFloat(99);
        tributos.FieldByName("PERC_IPI").SetAsFloat(99);
        tributos.Post();
        // Customer 000002, of PR and without a registration, is a decoy. The line names 000001, so
        // the rule has to search by COD_CLIENTE.
        for (const auto& [codigo, uf, inscricao] :
             {std::tuple{"000002", "PR", ""}, std::tuple{"000001", c.e.ufCliente, c.e.inscricao}}) {
            clientes.Append();
            clientes.FieldByName("CODIGO").SetAsString(codigo);
            clientes.FieldByName("UF").SetAsString(uf);
            clientes.FieldByName("INSCRICAO").SetAsString(inscricao);
            clientes.FieldByName("ICM_IPI").SetAsBoolean(c.e.icmIpi);
            clientes.Post();
        }
        itens.Append();
        itens.FieldByName("CONTROLE").SetAsInteger(1);
        itens.FieldByName("COD_PRODUTO").SetAsString("P1");
        itens.FieldByName("COD_CLIENTE").SetAsString("000001");
        itens.FieldByName("QUANTIDADE").SetAsFloat(c.e.q);
        itens.FieldByName("VL_UNITARIO").SetAsFloat(c.e.u);
        itens.FieldByName("VL_DESC").SetAsFloat(c.e.d);
        // Weights of one unit. The calculation multiplies them by the quantity, so 1.5 becomes 3
        // for a quantity of 2.
        itens.FieldByName("TT_PBRUTO").SetAsFloat(1.5);
        itens.FieldByName("TT_PLIQUI").SetAsFloat(1.25);
        itens.FieldByName("CLI_FORN").SetAsString(c.e.cliForn);
        itens.FieldByName("TBL_PRECO").SetAsString(c.e.tabela);
        itens.FieldByName("EDITA").SetAsString(c.e.edita);
        itens.FieldByName("VL_IPI").SetAsFloat(c.e.ipiGuardado);
        // No calculation here gives -1, so the value shows whether the total was written. The
        // hand-typed line is expected to keep it.
        itens.FieldByName("VL_TOTAL").SetAsFloat(-1);
        itens.Post();
        c.calcula(*this, QString::fromUtf8(c.icms), QString::fromUtf8(c.funrural), QString::fromUtf8(c.ipi));
        // A calculated line is left in edit for the caller to post. One marked "Nao" is left out
        // of this check, as the rule does not touch it.
        if (QLatin1String(c.e.edita) != QLatin1String("Nao")) {
            EXPECT_EQ(itens.State(), bde::DataSetState::Edit);
        }
        // Posts the pending edit, or does nothing if there is none, so the values below are read
        // from the stored row in both cases.
        itens.CheckBrowseMode();
        auto v = [&](const char* campo) { return itens.FieldByName(campo).AsFloat(); };
        // The tolerance only absorbs floating-point noise. It is far smaller than the
        // ten-thousandth the amounts are kept to, so a missing rounding still fails the case.
        EXPECT_NEAR(v("VL_TOTAL"), c.s.total, 1e-9);
        EXPECT_NEAR(v("VL_TTPROD"), c.s.ttprod, 1e-9);
        EXPECT_NEAR(v("BASE_IPI"), c.s.baseIpi, 1e-9);
        EXPECT_NEAR(v("VL_IPI"), c.s.vlIpi, 1e-9);
        EXPECT_NEAR(v("PERC_ICMS"), c.s.percIcms, 1e-9);
        EXPECT_NEAR(v("REDU_ICMS"), c.s.reduIcms, 1e-9);
        EXPECT_NEAR(v("BASE_ICMS"), c.s.baseIcms, 1e-9);
        EXPECT_NEAR(v("VL_ICMS"), c.s.vlIcms, 1e-9);
        EXPECT_NEAR(v("VL_FUNR"), c.s.funrural, 1e-9);
    }
};

// Binds one rule set to CalculaItem. The rules are captured by value because the function outlives
// this call. The cast needs t to be an ItemTest, which holds as roda() passes itself.
auto item(RegrasCalculaItem r) {
    return [r](CalculosTest& t, const QString& a, const QString& b, const QString& c) {
        auto& f = static_cast<ItemTest&>(t);
        CalculaItem(f.itens, f.tributos, f.clientes, f.parametros, f.fornecedores, a, b, c, r);
    };
}

// The same binding for CalculaItemSemImpostos. Despite its name that calculation can apply taxes:
// under the counter-sale rules the switches turn them on, giving 90.00 + 9.00 of IPI = 99.00 with
// "Sim", and 90.00 with "Não".
auto semImpostos(RegrasItemSemImpostos r) {
    return [r](CalculosTest& t, const QString& a, const QString& b, const QString& c) {
        auto& f = static_cast<ItemTest&>(t);
        CalculaItemSemImpostos(f.itens, f.tributos, f.clientes, f.parametros, f.fornecedores, a, b, c, r);
    };
}

// Starts from the default line and changes a few fields in place, so that a case in the table
// states just what sets it apart.
Entrada com(std::function<void(Entrada&)> muda) {
    Entrada e;
    muda(e);
    return e;
}

TEST_P(ItemTest, LinesUnderEachScreensRules) {
    // CalculaItem under its standard rules ignores the three switches: the case with all of them
    // on "Não" expects the same numbers as the one with "Sim".
    const auto padrao = item(RegrasCalculaItem::padrao());
    // Under the standard rules the price is already net: the line is 2 x 50.00 = 100.00, VL_TTPROD
    // adds the discount back to 110.00 and the IPI of 10.00 makes the total 110.00. Brisca takes
    // the discount off first: 90.00, IPI 9.00, total 99.00. Quenor reduces the goods before adding
    // the IPI to the base: 90.00 x 50 % + 9.00 = 54.00, and 12 % of that is 6.48. Lirna takes 40 %
    // of the line outside RS: 36.00 x 12 % = 4.32.
    const CasoItem casos[] = {
        // The standard line: 2 x 50 with 10 of discount, IPI 10 %, ICMS 17 %.
        {"padrão", {}, padrao, "Sim", "Sim", "Sim", {110, 110, 100, 10, 17, 0, 100, 17, 0}},
        {"padrão: the switches are taken as Sim",
         {},
         padrao,
         "Não",
         "Não",
         "Não",
         {110, 110, 100, 10, 17, 0, 100, 17, 0}},
        {"padrão: ICMS base reduced to 41.67 %",
         com([](Entrada& e) { e.redu = 41.67; }),
         padrao,
         "Sim",
         "Sim",
         "Sim",
         {110, 110, 100, 10, 17, 41.67, 41.67, 7.0839, 0}},
        {"padrão: customer with IPI in the ICMS base",
         com([](Entrada& e) { e.icmIpi = true; }),
         padrao,
         "Sim",
         "Sim",
         "Sim",
         {110, 110, 100, 10, 17, 0, 110, 18.7, 0}},
        {"padrão: a supplier never puts IPI in the base",
         com([](Entrada& e) { e.icmIpi = true, e.cliForn = "Fornece"; }),
         padrao,
         "Sim",
         "Sim",
         "Sim",
         {110, 110, 100, 10, 17, 0, 100, 17, 0}},
        {"padrão: FUNRURAL 2.3 %",
         com([](Entrada& e) { e.funrural = 2.3; }),
         padrao,
         "Sim",
         "Sim",
         "Sim",
         {107.7, 110, 100, 10, 17, 0, 100, 17, 2.3}},
        {"padrão: product without ICMS",
         com([](Entrada& e) { e.icm = 0; }),
         padrao,
         "Sim",
         "Sim",
         "Sim",
         {110, 110, 100, 10, 0, 0, 0, 0, 0}},
        {"padrão: no tax row for the firm's state",
         com([](Entrada& e) { e.temTributo = false; }),
         padrao,
         "Sim",
         "Sim",
         "Sim",
         {100, 110, 0, 0, 0, 0, 0, 0, 0}},
        {"padrão: a line typed by hand",
         com([](Entrada& e) { e.edita = "Nao"; }),
         padrao,
         "Sim",
         "Sim",
         "Sim",
         {-1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"padrão: values kept to the ten-thousandth",
         com([](Entrada& e) { e.q = 3, e.u = 33.333, e.d = 0; }),
         padrao,
         "Sim",
         "Sim",
         "Sim",
         {109.9989, 99.999, 99.999, 9.9999, 17, 0, 99.999, 16.9998, 0}},
        {"Brisca: discount off the total, ICMS even at rate 0",
         com([](Entrada& e) { e.icm = 0; }),
         item(RegrasCalculaItem::brisca()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 0, 0, 90, 0, 0}},
        {"Brisca",
         {},
         item(RegrasCalculaItem::brisca()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 17, 0, 90, 15.3, 0}},
        {"Brisca: the total with the IPI, less the FUNRURAL",
         com([](Entrada& e) { e.funrural = 2; }),
         item(RegrasCalculaItem::brisca()),
         "Sim",
         "Sim",
         "Sim",
         {97.2, 100, 90, 9, 17, 0, 90, 15.3, 1.8}},
        {"Brisca: no tax row for the firm's state, only the totals",
         com([](Entrada& e) { e.temTributo = false, e.funrural = 2; }),
         item(RegrasCalculaItem::brisca()),
         "Sim",
         "Sim",
         "Sim",
         {90, 100, 0, 0, 0, 0, 0, 0, 0}},
        {"KORD: no final total with the taxes",
         com([](Entrada& e) { e.funrural = 2; }),
         item(RegrasCalculaItem::kord()),
         "Sim",
         "Sim",
         "Sim",
         {90, 100, 90, 9, 17, 0, 90, 15.3, 1.8}},
        {"nota reissue: every value in cents",
         com([](Entrada& e) { e.q = 3, e.u = 33.333, e.d = 0; }),
         item(RegrasCalculaItem::reemissao()),
         "Sim",
         "Sim",
         "Sim",
         {110, 99.999, 100, 10, 17, 0, 100, 17, 0}},
        // The reissue's worked cases beside the standard rules' results for the same line.
        {"nota reissue: 3 x 1,10 with IPI 7 % stores 0,23 and 3,53",
         com([](Entrada& e) { e.q = 3, e.u = 1.10, e.d = 0, e.ipi = 7, e.icm = 0; }),
         item(RegrasCalculaItem::reemissao()),
         "Sim",
         "Sim",
         "Sim",
         {3.53, 3.3, 3.3, 0.23, 0, 0, 0, 0, 0}},
        {"padrão: 3 x 1,10 with IPI 7 % stores 0,231 and 3,531",
         com([](Entrada& e) { e.q = 3, e.u = 1.10, e.d = 0, e.ipi = 7, e.icm = 0; }),
         padrao,
         "Sim",
         "Sim",
         "Sim",
         {3.531, 3.3, 3.3, 0.231, 0, 0, 0, 0, 0}},
        {"nota reissue: VL_TTPROD without the discount",
         com([](Entrada& e) { e.q = 2, e.u = 10, e.d = 5, e.ipi = 0, e.icm = 0; }),
         item(RegrasCalculaItem::reemissao()),
         "Sim",
         "Sim",
         "Sim",
         {20, 20, 20, 0, 0, 0, 0, 0, 0}},
        {"padrão: VL_TTPROD with the discount added",
         com([](Entrada& e) { e.q = 2, e.u = 10, e.d = 5, e.ipi = 0, e.icm = 0; }),
         padrao,
         "Sim",
         "Sim",
         "Sim",
         {20, 25, 20, 0, 0, 0, 0, 0, 0}},
        {"nota reissue: ICMS rate, reduction and FUNRURAL unrounded, base, tax and total in cents",
         com([](Entrada& e) { e.icm = 17.125, e.redu = 41.675, e.funrural = 2.345; }),
         item(RegrasCalculaItem::reemissao()),
         "Sim",
         "Sim",
         "Sim",
         {107.66, 100, 100, 10, 17.125, 41.675, 41.68, 7.14, 2.345}},
        {"without taxes",
         com([](Entrada& e) { e.ipiGuardado = 5; }),
         semImpostos(RegrasItemSemImpostos::padrao()),
         "Sim",
         "Sim",
         "Sim",
         {95, 100, 0, 5, 0, 0, 0, 0, 0}},
        {"counter sale: all three switches",
         {},
         semImpostos(RegrasItemSemImpostos::cupom()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 17, 0, 90, 15.3, 0}},
        {"counter sale: IPI and FUNRURAL only",
         com([](Entrada& e) { e.funrural = 2; }),
         semImpostos(RegrasItemSemImpostos::cupom()),
         "Não",
         "Sim",
         "Sim",
         {97.2, 100, 90, 9, 0, 0, 0, 0, 1.8}},
        {"counter sale: no switch",
         com([](Entrada& e) { e.funrural = 2; }),
         semImpostos(RegrasItemSemImpostos::cupom()),
         "Não",
         "Não",
         "Não",
         {90, 100, 0, 0, 0, 0, 0, 0, 0}},
        // The line total to three decimals, halves away from zero; a third decimal of 5 stays on the line.
        {"Urano: 1 x 1,0625 gives 1,063",
         com([](Entrada& e) { e.q = 1, e.u = 1.0625, e.d = 0, e.temTributo = false; }),
         semImpostos(RegrasItemSemImpostos::urano()),
         "Sim",
         "Nao",
         "Sim",
         {1.063, 1.0625, 0, 0, 0, 0, 0, 0, 0}},
        {"Urano: 1 x 1.234,5625 gives 1.234,563",
         com([](Entrada& e) { e.q = 1, e.u = 1234.5625, e.d = 0, e.temTributo = false; }),
         semImpostos(RegrasItemSemImpostos::urano()),
         "Sim",
         "Nao",
         "Sim",
         {1234.563, 1234.5625, 0, 0, 0, 0, 0, 0, 0}},
        {"Urano: a third decimal of 5 kept, the final total unrounded",
         com([](Entrada& e) { e.q = 3, e.u = 1.115, e.d = 0; }),
         semImpostos(RegrasItemSemImpostos::urano()),
         "Sim",
         "Sim",
         "Sim",
         {3.6795, 3.345, 3.345, 0.3345, 17, 0, 3.345, 0.5686, 0}},
        {"Urano: three decimals",
         com([](Entrada& e) { e.q = 1, e.u = 1.2344, e.d = 0; }),
         semImpostos(RegrasItemSemImpostos::urano()),
         "Sim",
         "Sim",
         "Sim",
         {1.3578, 1.2344, 1.234, 0.1234, 17, 0, 1.234, 0.2098, 0}},
        {"Quenor: registered customer of another state",
         {},
         semImpostos(RegrasItemSemImpostos::quenor()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 12, 0, 90, 10.8, 0}},
        {"Quenor: unregistered customer of another state",
         com([](Entrada& e) { e.inscricao = ""; }),
         semImpostos(RegrasItemSemImpostos::quenor()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 17, 0, 90, 15.3, 0}},
        {"Quenor: customer within RS",
         com([](Entrada& e) { e.ufCliente = "RS"; }),
         semImpostos(RegrasItemSemImpostos::quenor()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 17, 0, 90, 15.3, 0}},
        {"Quenor: reduced base and IPI in it",
         com([](Entrada& e) { e.redu = 50, e.icmIpi = true; }),
         semImpostos(RegrasItemSemImpostos::quenor()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 12, 50, 54, 6.48, 0}},
        {"Quenor: 100,00 with the base reduced to 41,67 %",
         com([](Entrada& e) { e.q = 1, e.u = 100, e.d = 0, e.ipi = 0, e.redu = 41.67; }),
         semImpostos(RegrasItemSemImpostos::quenor()),
         "Sim",
         "Sim",
         "Sim",
         {100, 100, 100, 0, 12, 41.67, 41.67, 5.0004, 0}},
        // A product without ICMS carries none; REDU_ICMS holds the reduced amount, BASE_ICMS the base
        // unless on a customer line without ICM_IPI.
        {"Quenor: product without ICMS, customer line",
         com([](Entrada& e) { e.icm = 0, e.redu = 20; }),
         semImpostos(RegrasItemSemImpostos::quenor()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 0, 18, 0, 0, 0}},
        {"Quenor: product without ICMS, customer with IPI in the base",
         com([](Entrada& e) { e.icm = 0, e.redu = 20, e.icmIpi = true; }),
         semImpostos(RegrasItemSemImpostos::quenor()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 0, 18, 27, 0, 0}},
        {"Quenor: product without ICMS, supplier line",
         com([](Entrada& e) { e.icm = 0, e.cliForn = "Fornece"; }),
         semImpostos(RegrasItemSemImpostos::quenor()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 0, 90, 90, 0, 0}},
        {"Quenor: a customer not registered is one of another state without a registration",
         {},
         [](CalculosTest& t, const QString& a, const QString& b, const QString& c) {
             // Points the line at a customer that has no row. With nothing found there is neither
             // a state nor a registration, and the result is the 17 % of an unregistered customer
             // instead of 12 %.
             t.itens.Edit();
             t.itens.FieldByName("COD_CLIENTE").SetAsString("000099");
             t.itens.Post();
             // Builds the Quenor calculation and calls it at once, because the line had to be
             // changed after roda() had written it and before the rule runs.
             semImpostos(RegrasItemSemImpostos::quenor())(t, a, b, c);
         },
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 17, 0, 90, 15.3, 0}},
        {"Lirna: 40 % of the line outside RS",
         {},
         semImpostos(RegrasItemSemImpostos::lirna()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 12, 0, 36, 4.32, 0}},
        {"Lirna: 100,00 of a registered customer of another state: base 40,00, ICMS 4,80",
         com([](Entrada& e) { e.q = 1, e.u = 100, e.d = 0, e.ipi = 0; }),
         semImpostos(RegrasItemSemImpostos::lirna()),
         "Sim",
         "Sim",
         "Sim",
         {100, 100, 100, 0, 12, 0, 40, 4.8, 0}},
        {"Lirna: none within RS, the reduced amount in REDU_ICMS",
         com([](Entrada& e) { e.ufCliente = "RS", e.redu = 50; }),
         semImpostos(RegrasItemSemImpostos::lirna()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 0, 45, 0, 0, 0}},
        {"Lirna: product without ICMS, written as a line within RS",
         com([](Entrada& e) { e.icm = 0, e.icmIpi = true; }),
         semImpostos(RegrasItemSemImpostos::lirna()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 0, 90, 99, 0, 0}},
        {"load invoicing: a trade-in line has no ICMS",
         com([](Entrada& e) { e.tabela = "09"; }),
         semImpostos(RegrasItemSemImpostos::carga()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 0, 0, 0, 0, 0}},
        {"load invoicing: any other table has it under the ICMS switch",
         {},
         semImpostos(RegrasItemSemImpostos::carga()),
         "Sim",
         "Sim",
         "Sim",
         {99, 100, 90, 9, 12, 0, 90, 10.8, 0}},
        {"nota reissue without taxes: the total in cents",
         com([](Entrada& e) { e.q = 3, e.u = 33.333, e.d = 0; }),
         semImpostos(RegrasItemSemImpostos::reemissao()),
         "Sim",
         "Sim",
         "Sim",
         {100, 99.999, 0, 0, 0, 0, 0, 0, 0}},
    };
    // The order of the cases does not matter: roda() empties the item, tax and customer tables and
    // sets the FUNRURAL rate before each one.
    for (const CasoItem& c : casos)
        roda(c);
}

TEST_P(ItemTest, WeightsAndTaxCodesOfTheLine) {
    // Runs the standard case for its side effects on fields that the nine compared values do not
    // cover; the line is still the current row afterwards.
    roda({"padrão",
          {},
          item(RegrasCalculaItem::padrao()),
          "Sim",
          "Sim",
          "Sim",
          {110, 110, 100, 10, 17, 0, 100, 17, 0}});
    // The weight per unit times the quantity: 1.5 x 2. A second calculation would start from the 3
    // now stored in the same field.
    EXPECT_DOUBLE_EQ(itens.FieldByName("TT_PBRUTO").AsFloat(), 3);
    EXPECT_DOUBLE_EQ(itens.FieldByName("TT_PLIQUI").AsFloat(), 2.5);
    // Both codes stand on the RS row alone, so finding them on the line shows that the firm's row
    // was the one read.
    EXPECT_EQ(itens.FieldByName("COD_SITTRIB").AsString(), "000");
    EXPECT_EQ(itens.FieldByName("CLAS_FISC").AsString(), "A");
    // The search by product and state sets this index and leaves it set, which a caller that goes
    // on using the tax table must expect.
    EXPECT_EQ(tributos.IndexFieldNames(), "COD_PROD;UF");
}

// A caller that wants the product's first tax row too has it read first: taken as the line's when it is of
// the firm's state, the firm's state's row searched for otherwise. The line and where the tax rows are left
// are the search's alone, told or not (without a row of the firm's state they stay where they were).
TEST_P(ItemTest, PrimeiroTributoDoProdutoSoQuandoEDoEstado) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, double>> linhas; // the product's rows: state, ICMS
        // What the calculation should report through its optional pointer: true when the product's
        // first row by state is already the firm's.
        bool noPrimeiro;
        const char* onde; // the tax row the rows stand on after the line
        double icms;
    };
    // The index sorts by product and then state, so PR and an empty state come before RS and make
    // the first row a foreign one, while SC comes after it. With no RS row for P1 the cursor is
    // expected to remain on P0, and the ICMS rate is 0.
    const Caso casos[] = {
        {"só o do estado", {{"RS", 17}}, true, "P1 RS", 17},
        {"outro estado antes", {{"PR", 12}, {"RS", 17}}, false, "P1 RS", 17},
        {"outro estado depois", {{"RS", 17}, {"SC", 12}}, true, "P1 RS", 17},
        {"sem estado antes", {{"", 5}, {"RS", 17}}, false, "P1 RS", 17},
        {"só de outro estado", {{"PR", 12}}, false, "P0 RS", 0},
        {"nenhum", {}, false, "P0 RS", 0},
    };
    for (const Caso& c : casos) {
        // Each case runs without and with the pointer. The rate, the total and the row the cursor
        // ends on must be the same both times; only the report differs.
        for (const bool diz : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (diz ? " (told)" : ""));
            for (bde::Table* t : {&itens, &tributos})
                t->EmptyTable();
            // P0 gives the cursor a place to start that belongs to another product. Its rate of 4
            // would show in PERC_ICMS if the current row were taken without a search.
            std::vector<std::pair<const char*, std::pair<const char*, double>>> todas{{"P0", {"RS", 4}}};
            for (const auto& l : c.linhas)
                todas.push_back({"P1", l});
            for (const auto& [produto, linha] : todas) {
                tributos.Append();
                tributos.FieldByName("COD_PROD").SetAsString(produto);
                tributos.FieldByName("UF").SetAsString(linha.first);
                tributos.FieldByName("PERC_ICM").SetAsFloat(linha.second);
                tributos.Post();
            }
            itens.Append();
            itens.FieldByName("CONTROLE").SetAsInteger(1);
            itens.FieldByName("COD_PRODUTO").SetAsString("P1");
            itens.FieldByName("QUANTIDADE").SetAsFloat(2);
            itens.FieldByName("VL_UNITARIO").SetAsFloat(50);
            itens.Post();
            // The index is set before the cursor is placed, so that the search starts from a known
            // order and a known row.
            tributos.SetIndexFieldNames("COD_PROD;UF");
            ASSERT_TRUE(tributos.Locate("COD_PROD", {"P0"}));
            // Starts as false and is renewed for each run, so when no pointer is passed it has to
            // be false still.
            bool noPrimeiro = false;
            // The FUNRURAL switch is off, and no IPI rate was written, so the total is the plain 2
            // x 50.00 whichever tax row is used.
            CalculaItemSemImpostos(itens, tributos, clientes, parametros, fornecedores, "Sim", "Nao", "Sim",
                                   RegrasItemSemImpostos::cupom(), diz ? &noPrimeiro : nullptr);
            EXPECT_EQ(noPrimeiro, diz && c.noPrimeiro);
            // Product and state joined into one text, so that a single comparison tells which row
            // the tax table was left on.
            EXPECT_EQ(tributos.FieldByName("COD_PROD").AsString() + QLatin1Char(' ') +
                          tributos.FieldByName("UF").AsString(),
                      QString::fromUtf8(c.onde));
            itens.CheckBrowseMode();
            EXPECT_DOUBLE_EQ(itens.FieldByName("PERC_ICMS").AsFloat(), c.icms);
            EXPECT_DOUBLE_EQ(itens.FieldByName("VL_TOTAL").AsFloat(), 100);
        }
    }
}

// ---------------------------------------------------------------- nota totals

struct Linha {
    const char* produto;
    // The line as already calculated: the totals read these stored amounts and do not work them
    // out again. The values are given by position, so their order matters to each call of linha().
    double q, u, desc, total, baseIcms, icms, percIcms, baseIpi, ipi, funr, pb, pl;
    const char* tabela;
    // Amounts of tax substitution. Among the rule sets tested here the nota reissue alone is
    // expected to carry them to the header.
    double baseSubst, vlSubst;
};

struct Cabecalho {
    // Expected header fields, given by position. With the default lines the totals depend on which
    // discount a rule set takes: 10.00 is the sum of the lines' own, 13.00 the one typed on the
    // header.
    double baseIcms, baseIpi, totProd, vlDesc, vlIpi, vlIcm, percFunr, vlrFunr, pb, pl, totNota;
    double comissao, baseSubst, vlSubst;
};

struct CasoNota {
    const char* nome;
    RegrasTotalizaNota regras;
    // The surcharge percentage, the one header input that differs between the cases of the first
    // totals test; the other inputs are fixed in cabecalho().
    double percAcre;
    Cabecalho c;
};

// Prepares two calculated lines, P1 of table "01" and P2 of the trade-in table "09", with
// commission rates that differ by source. A test writes a header with cabecalho(), calls
// totaliza() and reads the unposted result.
class NotaTest : public CalculosTest {
protected:
    void SetUp() override {
        CalculosTest::SetUp();
        if (HasFatalFailure()) return;
        // PERC_FUNR on the header is expected to be this parameter. VLR_FUNR is instead the sum of
        // the lines, 0 + 0.60.
        parametro("ALIQ_FUNR", 2.0);
        parametro("LOCL_COMIS", "Tabela");
        // The dates cover three situations for the last sale: P1 has none, P2 has one after the
        // nota's 10th of March, and P3 is not on the nota.
        for (const auto& [codigo, comis, venda] :
             {std::tuple{"P1", 2.0, QDate()}, std::tuple{"P2", 4.0, QDate(2026, 3, 20)},
              std::tuple{"P3", 0.0, QDate(2026, 1, 1)}}) {
            produtos.Append();
            produtos.FieldByName("CODIGO").SetAsString(codigo);
            produtos.FieldByName("PERC_COMIS").SetAsFloat(comis);
            // An invalid date leaves the field unset instead of writing an empty value, which
            // stands for a product that was not sold before.
            if (venda.isValid()) produtos.FieldByName("ULTM_VENDA").SetAsDate(venda);
            produtos.Post();
        }
        for (const auto& [tabela, produto, comis] :
             {std::tuple{"01", "P1", 5.0}, std::tuple{"09", "P2", 10.0}}) {
            precos.Append();
            precos.FieldByName("CODIGO").SetAsString(tabela);
            precos.FieldByName("COD_PRODUTO").SetAsString(produto);
            precos.FieldByName("PERC_COMIS").SetAsFloat(comis);
            precos.Post();
        }
        vendedores.Append();
        vendedores.FieldByName("CODIGO").SetAsString("V1");
        vendedores.FieldByName("COMISSAO").SetAsFloat(3);
        vendedores.FieldByName("COMISSAO1").SetAsFloat(4);
        vendedores.Post();
        // P1: 2 x 50, 10 of discount, ICMS 17 on 100, IPI 10. P2: 1 x 30 of the trade-in table, ICMS 3 %.
        linha({"P1", 2, 50, 10, 110, 100, 17, 17, 100, 10, 0, 4, 3, "01", 50, 3.333});
        // The 30.00 line is left out by two rule sets for different reasons: load invoicing goes
        // by its table "09", Brisca by its ICMS rate of 3 %. Their ICMS totals differ, 18.50
        // against 17.46.
        linha({"P2", 1, 30, 0, 30, 30, 0.9, 3, 0, 0, 0.6, 1, 1, "09", 0, 0});
    }
    void linha(const Linha& l) {
        itens.Append();
        itens.FieldByName("CONTROLE").SetAsInteger(1);
        // Numbers the lines from the rows already there, so lines of one nota get different
        // sequence numbers without the caller giving them.
        itens.FieldByName("SEQ_PRODUTO").SetAsInteger(itens.RecordCount() + 1);
        itens.FieldByName("COD_PRODUTO").SetAsString(l.produto);
        auto n = [&](const char* campo, double v) { itens.FieldByName(campo).SetAsFloat(v); };
        n("QUANTIDADE", l.q);
        n("VL_UNITARIO", l.u);
        n("VL_DESC", l.desc);
        n("VL_TOTAL", l.total);
        n("BASE_ICMS", l.baseIcms);
        n("VL_ICMS", l.icms);
        n("PERC_ICMS", l.percIcms);
        n("BASE_IPI", l.baseIpi);
        n("VL_IPI", l.ipi);
        n("VL_FUNR", l.funr);
        n("TT_PBRUTO", l.pb);
        n("TT_PLIQUI", l.pl);
        n("BASE_SUBST", l.baseSubst);
        n("VL_SUBST", l.vlSubst);
        itens.FieldByName("TBL_PRECO").SetAsString(l.tabela);
        itens.Post();
    }
    // Freight 20 with ICMS 12 %, charges 5 without, 10 % discount and 2.00 of surcharge on the nota; the
    // header's own discount is 13.00.
    void cabecalho(double percAcre, const char* fpagto = "") {
        // Called once per case, so the header of the case before is removed and the nota keeps a
        // single row with CONTROLE 1.
        notas.EmptyTable();
        notas.Append();
        auto n = [&](const char* campo, double v) { notas.FieldByName(campo).SetAsFloat(v); };
        notas.FieldByName("CONTROLE").SetAsInteger(1);
        notas.FieldByName("DT_EMISS").SetAsDate(QDate(2026, 3, 10));
        notas.FieldByName("FPAGTO").SetAsString(fpagto);
        n("VL_FRETE", 20);
        n("ICM_FRETE", 12);
        // The charges enter the nota's total, but with ICM_ENC at 0 they add nothing to the ICMS
        // or its base, unlike the freight.
        n("ENC_FIN", 5);
        n("ICM_ENC", 0);
        n("TOT_SERV", 0);
        // Affects the ICMS total and not the nota's value: (17.90 + 2.40 of freight) x 90 % =
        // 18.27. With a PERC_ACRE of 5 the surcharge is used instead: 20.30 x 1.05 = 21.315.
        n("PERC_DESC", 10);
        n("PERC_ACRE", percAcre);
        n("VLR_ACRE", 2);
        // Differs from the lines' sum of 10.00 on purpose, so the result tells which of the two
        // discounts a rule set takes off.
        n("VL_DESC", 13);
        notas.Post();
    }
    // Leaves the header unposted, so a test can look at the result and then drop it with Cancel.
    void totaliza(const RegrasTotalizaNota& r) {
        // The seller's rate is read from the current row, as the header names no seller; this
        // makes sure the table stands on one.
        vendedores.First();
        TotalizaNota(itens, parametros, precos, produtos, vendedores, notas, r);
    }
};

TEST_P(NotaTest, TotalsUnderEachScreensRules) {
    using R = RegrasTotalizaNota;
    // For the standard total the lines give 140.00, plus 20.00 of freight, 5.00 of charges and
    // 2.00 of surcharge, less 10.00 of discount: 157.00. The counter sale takes the header's 13.00
    // off instead: 154.00. Quenor leaves the surcharge out as well: 152.00. Lirna has neither
    // discount nor surcharge: 165.00. The reissue adds 3.333 of substitution to the standard
    // total, in cents: 160.33.
    const CasoNota casos[] = {
        {"padrão", R::padrao(), 0, {150, 100, 130, 10, 10, 18.27, 2, 0.6, 5, 4, 157, 0, 0, 0}},
        {"padrão: the surcharge wins over the discount",
         R::padrao(),
         5,
         {150, 100, 130, 10, 10, 21.315, 2, 0.6, 5, 4, 157, 0, 0, 0}},
        {"counter sale", R::cupom(), 0, {150, 100, 130, 13, 10, 18.27, 2, 0.6, 5, 4, 154, 8, 0, 0}},
        {"Urano", R::urano(), 0, {150, 100, 130, 13, 10, 18.27, 2, 0.6, 5, 4, 154, 8, 0, 0}},
        {"Quenor", R::quenor(), 0, {127, 100, 130, 13, 10, 18.27, 2, 0.6, 5, 4, 152, 8, 0, 0}},
        {"Brisca: lines of ICMS 3 % out, the discount's share off",
         R::brisca(),
         0,
         {127, 100, 130, 13, 10, 17.46, 2, 0.6, 5, 4, 152, 8, 0, 0}},
        {"KORD: only lines of 2.5 % out",
         R::kord(),
         0,
         {127, 100, 130, 13, 10, 18.27, 2, 0.6, 5, 4, 152, 8, 0, 0}},
        {"load invoicing: the trade-in line out",
         R::carga(),
         0,
         {97, 100, 122, 13, 10, 18.5, 2, 0.6, 5, 4, 122, 8, 0, 0}},
        {"Lirna: no discount", R::lirna(), 5, {150, 100, 130, 10, 10, 20.3, 2, 0.6, 5, 4, 165, 8, 0, 0}},
        {"nota reissue: cents and substitution",
         R::reemissao(),
         0,
         {150, 100, 130, 10, 10, 18.27, 2, 0.6, 5, 4, 160.33, 0, 50, 3.33}},
        {"nota reissue: the ICMS total unrounded",
         R::reemissao(),
         5,
         {150, 100, 130, 10, 10, 21.315, 2, 0.6, 5, 4, 160.33, 0, 50, 3.33}},
    };
    for (const CasoNota& c : casos) {
        SCOPED_TRACE(c.nome);
        cabecalho(c.percAcre);
        totaliza(c.regras);
        EXPECT_NE(notas.State(), bde::DataSetState::Browse); // left for the caller to post
        auto v = [&](const char* campo) { return notas.FieldByName(campo).AsFloat(); };
        // The standard base is the lines' 130.00 plus the freight of 20.00. Quenor, Brisca and
        // KORD use the lines' total less the header's discount, 140.00 - 13.00 = 127.00, and load
        // invoicing does so without the trade-in line: 97.00.
        EXPECT_NEAR(v("BASE_ICMS"), c.c.baseIcms, 1e-9);
        EXPECT_NEAR(v("BASE_IPI"), c.c.baseIpi, 1e-9);
        // The lines' total less their IPI: 140.00 - 10.00 = 130.00. Load invoicing stores the
        // nota's total here instead, 110.00 + 25.00 - 13.00 = 122.00.
        EXPECT_NEAR(v("TOT_PROD"), c.c.totProd, 1e-9);
        EXPECT_NEAR(v("VL_DESC"), c.c.vlDesc, 1e-9);
        EXPECT_NEAR(v("VL_IPI"), c.c.vlIpi, 1e-9);
        // Brisca drops the line at 3 %: (17.00 + 2.40) x 90 % = 17.46. Load invoicing takes the
        // trade-in line's 0.90 off the other line's ICMS and ignores the percentage: 17.00 - 0.90
        // + 2.40 = 18.50.
        EXPECT_NEAR(v("VL_ICM"), c.c.vlIcm, 1e-9);
        EXPECT_NEAR(v("PERC_FUNR"), c.c.percFunr, 1e-9);
        EXPECT_NEAR(v("VLR_FUNR"), c.c.vlrFunr, 1e-9);
        // The weights count both lines under each rule set, even where the trade-in line stays out
        // of the total.
        EXPECT_NEAR(v("TT_PBRUTO"), c.c.pb, 1e-9);
        EXPECT_NEAR(v("TT_PLIQUI"), c.c.pl, 1e-9);
        EXPECT_NEAR(v("TOT_NOTA"), c.c.totNota, 1e-9);
        // 0 for the standard rules and the reissue, which are expected to store no commission.
        EXPECT_NEAR(v("VL_COMISS"), c.c.comissao, 1e-9);
        EXPECT_NEAR(v("BASE_SUBST"), c.c.baseSubst, 1e-9);
        EXPECT_NEAR(v("VL_SUBST"), c.c.vlSubst, 1e-9);
        // Drops the unposted totals, so the header table is out of edit before cabecalho() empties
        // it for the next case.
        notas.Cancel();
    }
}

// Substitution values of 1,20 and 3,40 give VL_SUBST 4,60 and a TOT_NOTA 4,60 above the standard one.
TEST_P(NotaTest, ReissueAddsTheSubstitutionToTheTotal) {
    // Replaces the two lines of SetUp with ones that have no taxes or discount, so the
    // substitution is what sets the two totals apart.
    itens.EmptyTable();
    linha({"P1", 1, 10, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, "01", 8, 1.2});
    linha({"P3", 2, 5, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, "01", 20, 3.4});
    cabecalho(0);
    totaliza(RegrasTotalizaNota::padrao());
    // The total without substitution, kept as the reference because the second run works on the
    // same header.
    const double padrao = notas.FieldByName("TOT_NOTA").AsFloat();
    // Goes back to the header as it was posted, so the reissue starts from the same input and not
    // from the first run's results.
    notas.Cancel();
    totaliza(RegrasTotalizaNota::reemissao());
    EXPECT_NEAR(notas.FieldByName("VL_SUBST").AsFloat(), 4.6, 1e-9);
    // The bases are added up in the same way as the amounts: 8.00 + 20.00 = 28.00.
    EXPECT_NEAR(notas.FieldByName("BASE_SUBST").AsFloat(), 28, 1e-9);
    EXPECT_NEAR(notas.FieldByName("TOT_NOTA").AsFloat() - padrao, 4.6, 1e-9);
    notas.Cancel();
}

// Runs each commission source under the counter-sale and the load rules. They differ for the
// seller alone: the counter sale pays on 140.00 - 10.00 = 130.00 and the loads on 110.00 - 10.00 =
// 100.00. By product or price table the trade-in line still earns commission in both.
TEST_P(NotaTest, CommissionBySellerProductOrPriceTable) {
    const struct {
        const char *local, *fpagto;
        double cupom, carga;
    } casos[] = {
        {"Tabela", "", 8, 8},        // 100 x 5 % + 30 x 10 %
        {"Produto", "", 3.2, 3.2},   // 100 x 2 % + 30 x 4 %
        {"Vendedor", "", 3.9, 3},    // (lines - IPI) x COMISSAO; the trade-in line is out of the loads'
        {"Vendedor", "001", 5.2, 4}, // COMISSAO1 when there is a payment form
        {"", "", 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.local) + " " + c.fpagto);
        // Replaces the "Tabela" of SetUp. With an empty source, the last case, no commission is
        // paid.
        parametro("LOCL_COMIS", c.local);
        for (const auto& [regras, esperado] : {std::pair{RegrasTotalizaNota::cupom(), c.cupom},
                                               std::pair{RegrasTotalizaNota::carga(), c.carga}}) {
            // The form of payment goes on the header, where a filled FPAGTO selects COMISSAO1, 4
            // %, in place of COMISSAO, 3 %: 130.00 x 4 % = 5.20.
            cabecalho(0, c.fpagto);
            totaliza(regras);
            EXPECT_NEAR(notas.FieldByName("VL_COMISS").AsFloat(), esperado, 1e-9);
            notas.Cancel();
        }
    }
}

// A coupon's header is kept in the printer's cents; the Urano's keeps the lines' third decimal and raises
// only a third decimal of 5.
TEST_P(NotaTest, UranoKeepsTheLinesThirdDecimalOnlyA5Raised) {
    // The lines of SetUp would hide the small decimals this test is about, so they are replaced by
    // two whose sum is 11.1249.
    itens.EmptyTable();
    linha({"P1", 1, 10.1245, 0, 10.1245, 0, 0, 0, 0, 0, 0, 0, 0, "01", 0, 0});
    linha({"P1", 1, 1.0004, 0, 1.0004, 0, 0, 0, 0, 0, 0, 0, 0, "01", 0, 0});
    cabecalho(0);
    totaliza(RegrasTotalizaNota::cupom());
    EXPECT_NEAR(notas.FieldByName("TOT_NOTA").AsFloat(), 25.12, 1e-9); // 11.1249 + 25 - 13 + 2
    notas.Cancel();
    totaliza(RegrasTotalizaNota::urano());
    // The same lines and header as above, without the rounding to cents. The third decimal is a 4,
    // so nothing is raised and 25.1249 stays.
    EXPECT_NEAR(notas.FieldByName("TOT_NOTA").AsFloat(), 25.1249, 1e-9);
    notas.Cancel();
}

// The customer editions' worked cases, each on a header holding only what the case sets.
TEST_P(NotaTest, EditionTotals) {
    struct LinhaDaEdicao {
        // total is the line after its discount, and desc is added back for the unit price below,
        // so the line written stays consistent: 9.00 with a discount of 1.00 is 1 x 10.00.
        double total, percIcms, icms, desc;
    };
    struct CabecalhoDaEdicao {
        double percDesc, percAcre, vlDesc, frete, encargos, servicos, acrescimo;
    };
    struct Esperado {
        double vlIcm, vlDesc, totNota, baseIcms, totProd;
    };
    using R = RegrasTotalizaNota;
    // nada leaves each input at 0, so the result comes from the lines alone. semItens holds 4 of
    // discount, 20 of freight, 5 of charges, 3 of services and 2 of surcharge.
    const CabecalhoDaEdicao nada{}, semItens{0, 0, 4, 20, 5, 3, 2};
    // Urano counts a line of 12.345 as 12.346 in the nota's total, so two give 24.692, while base
    // and products keep 24.69. Lirna replaces the header's discount of 99 with the lines' 3.00 and
    // leaves the total at 27.00. Without items Brisca gives 20 + 5 + 3 - 4 = 24 and a base of 0 -
    // 4 = -4, Urano adds the surcharge for 26, and Lirna, without the discount, reaches 28.
    const struct {
        const char* nome;
        RegrasTotalizaNota regras;
        // May be empty: a nota without lines still has to get its totals from the header's own
        // amounts.
        std::vector<LinhaDaEdicao> linhas;
        CabecalhoDaEdicao cab;
        Esperado e;
    } casos[] = {
        // Brisca leaves out a rate that rounds (to even) to 3, Kord exactly 2.5.
        {"Brisca 2,5 % in", R::brisca(), {{100, 2.5, 1, 0}}, nada, {1, 0, 100, 100, 100}},
        {"Brisca 3 % out", R::brisca(), {{100, 3, 1, 0}}, nada, {0, 0, 100, 100, 100}},
        {"Brisca 3,4 % out", R::brisca(), {{100, 3.4, 1, 0}}, nada, {0, 0, 100, 100, 100}},
        {"Brisca 3,5 % in", R::brisca(), {{100, 3.5, 1, 0}}, nada, {1, 0, 100, 100, 100}},
        {"Kord 2,5 % out", R::kord(), {{100, 2.5, 1, 0}}, nada, {0, 0, 100, 100, 100}},
        {"Kord 3 % in", R::kord(), {{100, 3, 1, 0}}, nada, {1, 0, 100, 100, 100}},
        {"Urano 12,345 + 12,345",
         R::urano(),
         {{12.345, 0, 0, 0}, {12.345, 0, 0, 0}},
         nada,
         {0, 0, 24.692, 24.69, 24.69}},
        {"Urano 10 after 12,345 still 10",
         R::urano(),
         {{12.345, 0, 0, 0}, {10, 0, 0, 0}},
         nada,
         {0, 0, 22.346, 22.345, 22.345}},
        {"Quenor PERC_DESC 10 on ICMS 50",
         R::quenor(),
         {{100, 17, 50, 0}},
         {10, 0, 0, 0, 0, 0, 0},
         {45, 0, 100, 100, 100}},
        {"Quenor PERC_ACRE 10 wins",
         R::quenor(),
         {{100, 17, 50, 0}},
         {10, 10, 0, 0, 0, 0, 0},
         {55, 0, 100, 100, 100}},
        {"Lirna VL_DESC 1 + 2 not taken off again",
         R::lirna(),
         {{9, 0, 0, 1}, {18, 0, 0, 2}},
         {0, 0, 99, 0, 0, 0, 0},
         {0, 3, 27, 27, 30}},
        // Without items every sum is 0: the total is freight + charges + services - discount (+ surcharge).
        {"Brisca without items", R::brisca(), {}, semItens, {0, 4, 24, -4, 0}},
        {"Kord without items", R::kord(), {}, semItens, {0, 4, 24, -4, 0}},
        {"Quenor without items", R::quenor(), {}, semItens, {0, 4, 24, -4, 0}},
        {"Urano without items", R::urano(), {}, semItens, {0, 4, 26, 0, 0}},
        {"Lirna without items", R::lirna(), {}, semItens, {0, 0, 28, 0, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the lines of SetUp or of the case before; for a case without lines the table
        // must really be empty.
        itens.EmptyTable();
        for (const LinhaDaEdicao& l : c.linhas)
            linha({"P1", 1, l.total + l.desc, l.desc, l.total, l.total, l.icms, l.percIcms, 0, 0, 0, 0, 0,
                   "01", 0, 0});
        // The header is built here because cabecalho() brings its own freight, charges and
        // discounts, which would mix into the worked amounts.
        notas.EmptyTable();
        notas.Append();
        auto n = [&](const char* campo, double v) { notas.FieldByName(campo).SetAsFloat(v); };
        notas.FieldByName("CONTROLE").SetAsInteger(1);
        n("PERC_DESC", c.cab.percDesc);
        n("PERC_ACRE", c.cab.percAcre);
        n("VL_DESC", c.cab.vlDesc);
        // No ICMS rate is written for the freight, so it enters the total but not the ICMS or its
        // base.
        n("VL_FRETE", c.cab.frete);
        n("ENC_FIN", c.cab.encargos);
        n("TOT_SERV", c.cab.servicos);
        n("VLR_ACRE", c.cab.acrescimo);
        notas.Post();
        totaliza(c.regras);
        auto v = [&](const char* campo) { return notas.FieldByName(campo).AsFloat(); };
        EXPECT_NEAR(v("VL_ICM"), c.e.vlIcm, 1e-9);
        EXPECT_NEAR(v("VL_DESC"), c.e.vlDesc, 1e-9);
        EXPECT_NEAR(v("TOT_NOTA"), c.e.totNota, 1e-9);
        EXPECT_NEAR(v("BASE_ICMS"), c.e.baseIcms, 1e-9);
        EXPECT_NEAR(v("TOT_PROD"), c.e.totProd, 1e-9);
        // The lines are written with 0 in each of these fields, so a value other than 0 could only
        // have come from an earlier case or another column.
        for (const char* soma : {"BASE_IPI", "VL_IPI", "VLR_FUNR", "TT_PBRUTO", "TT_PLIQUI"})
            EXPECT_NEAR(v(soma), 0, 1e-9) << soma;
        notas.Cancel();
    }
}

TEST_P(NotaTest, EveryProductOfTheNotaGetsItsLastSaleDate) {
    produtos.Locate("CODIGO", {"P3"}); // where the caller left the product table
    cabecalho(0);
    // The nota is of the 10th of March. P1 had no date and takes it, while P2 already holds the
    // 20th and keeps it.
    totaliza(RegrasTotalizaNota::padrao());
    notas.Post();
    // Reads by product code without moving the table's cursor, so the checks do not disturb the
    // state tested after them.
    auto venda = [&](const char* p) { return produtos.Lookup("CODIGO", {p}, "ULTM_VENDA").toDate(); };
    EXPECT_EQ(venda("P1"), QDate(2026, 3, 10));
    EXPECT_EQ(venda("P2"), QDate(2026, 3, 20)); // a later date is never moved back
    EXPECT_EQ(venda("P3"), QDate(2026, 1, 1));  // not on the nota
    // The dates must be posted by the time the totals are done; a product left in edit would pass
    // a pending change on to the caller.
    EXPECT_EQ(produtos.State(), bde::DataSetState::Browse);
    EXPECT_TRUE(itens.Eof() || itens.RecordCount() == 2);
}

// A caller that keeps its marks may name the product row its search read: a product whose row there holds
// the nota's date or a later one is left as it is, and only then. Sold on the 10th, again on the 10th and on
// the 11th; the row read being another product's, or one being typed, tells nothing about the product sold.
TEST_P(NotaTest, LastSaleMarkTrustsOnlyTheSoldProductsRowAsRead) {
    // Each case sets P1's stored date, the row a second cursor has read and the nota's date, and
    // then expects the date P1 ends with. Skipping the update is right when the row read is P1's
    // own, as stored, with a date not before the nota's.
    const struct {
        const char* nome;
        QDate p1Antes;      // P1's date as stored before the nota
        const char* lidoEm; // the product the search left its cursor on
        QDate digitada;     // typed on that row and not posted (invalid: none)
        QDate emissao;
        QDate p1Depois;
    } casos[] = {
        {"never sold", {}, "P1", {}, QDate(2026, 3, 10), QDate(2026, 3, 10)},
        {"sold again the same day", QDate(2026, 3, 10), "P1", {}, QDate(2026, 3, 10), QDate(2026, 3, 10)},
        {"sold on a later day", QDate(2026, 3, 10), "P1", {}, QDate(2026, 3, 11), QDate(2026, 3, 11)},
        {"the row read is another product's, later", {}, "P2", {}, QDate(2026, 3, 10), QDate(2026, 3, 10)},
        {"a later date typed only", {}, "P1", QDate(2026, 3, 30), QDate(2026, 3, 10), QDate(2026, 3, 10)},
    };
    // A second cursor on the product table, apart from the one the totals work with. It plays the
    // part of the caller's search.
    bde::Table lido;
    abreTabela(lido, "ACADPROD.DB");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The case before may have moved P1's date, so the starting date is written again, or
        // cleared where the product was not sold yet.
        ASSERT_TRUE(produtos.Locate("CODIGO", {"P1"}));
        produtos.Edit();
        if (c.p1Antes.isValid())
            produtos.FieldByName("ULTM_VENDA").SetAsDate(c.p1Antes);
        else
            produtos.FieldByName("ULTM_VENDA").Clear();
        produtos.Post();
        // Placed after the update above is posted, so the row read holds the date this case starts
        // from.
        ASSERT_TRUE(lido.Locate("CODIGO", {c.lidoEm}));
        if (c.digitada.isValid()) {
            // Left unposted on purpose: the cursor shows the 30th of March while the stored row
            // has no date. Trusting the typed value would leave P1 without its sale of the 10th.
            lido.Edit();
            lido.FieldByName("ULTM_VENDA").SetAsDate(c.digitada);
        }
        cabecalho(0);
        // cabecalho() dates the nota on the 10th of March, so the case's own date is written over
        // it before the totals run.
        notas.Edit();
        notas.FieldByName("DT_EMISS").SetAsDate(c.emissao);
        notas.Post();
        // New for each case, so product codes marked in one do not carry over to the next.
        // produtoLido only points at the cursor, which has to stay open while the totals run.
        UltimasVendasMarcadas marcadas;
        marcadas.produtoLido = &lido;
        vendedores.First();
        TotalizaNota(itens, parametros, precos, produtos, vendedores, notas, RegrasTotalizaNota::padrao(),
                     &marcadas);
        notas.Post();
        // Discards the typed date, so the cursor can be placed on a row again in the next case.
        if (lido.State() != bde::DataSetState::Browse) lido.Cancel();
        EXPECT_EQ(produtos.Lookup("CODIGO", {"P1"}, "ULTM_VENDA").toDate(), c.p1Depois);
        // The 20th of March is later than both nota dates used here, so P2 must not change,
        // whichever row the caller had read.
        EXPECT_EQ(produtos.Lookup("CODIGO", {"P2"}, "ULTM_VENDA").toDate(), QDate(2026, 3, 20));
        // P1 counts as marked even where its date needed no change, as in the second sale on the
        // same day.
        EXPECT_TRUE(marcadas.codigos.contains("P1"));
    }
}

// Instantiates the two fixtures that have TEST_P cases. CalculosTest is only their base and has
// none of its own, so it needs no line.
VALDORA_ON_BOTH_ENGINES(ItemTest);
VALDORA_ON_BOTH_ENGINES(NotaTest);

} // namespace calculos_test
