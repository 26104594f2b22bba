/*
 * Runs a tax, totalling or stock routine passed in as a function pointer against ten tables opened
 * for the test, then reads back the fields it wrote. The standard routines are wrapped to the same
 * signatures, so a test can give both kinds the same input and compare the results. calcula and
 * totaliza rebuild their rows on each call, while the firm's row and product P1 come from SetUp
 * and last through the test. esperaLinha and esperaNota then check the returned values against
 * expected ones.
 */
#pragma once
// A shop of its own for the edition units' arithmetic: the firm in RS, product P1 with its tax row for RS,
// the customer 000001 of the line, one item line and one nota header at a time. The rows run through an
// edition unit's routine and, beside it, through the standard core routine, whose result must differ.
#include "core/SharedTables.h"
#include "core/ValidacCalculos.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "support/TestRoot.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

namespace edicoes_test {

// The line: 2 x 50 with 10 of discount, IPI 10 %, ICMS 17 %, a registered customer of SC.
struct Linha {
    // Quantity, unit price and discount. The discount is an amount, not a percentage, as it goes
    // into VL_DESC: 2 x 50 is 100, less 10 leaves 90.
    double q = 2, u = 50, d = 10;
    double ipi = 10, icm = 17, redu = 0, funrural = 0;
    // When false no tax row is written, so ipi, icm and redu have no effect on the run.
    bool temTributo = true;
    const char* uf = "SC";
    const char* inscricao = "123456";
    bool icmIpi = false;
    const char* cliForn = "Cliente";
};

// calcula fills this by position and every member is a double, so a changed order here would still
// compile and mix up the values.
struct ValoresDaLinha {
    double total, percIcms, reduIcms, baseIcms, vlIcms;
};

using RotinaDaLinha = void (*)(bde::Table& itens, bde::Table& tributos, bde::Table& clientes,
                               bde::Table& parametros, bde::Table& fornecedores, const QString& icms,
                               const QString& funrural, const QString& ipi);

// A line already computed, as TotalizaNota reads it.
struct LinhaCalculada {
    // The discount is already taken off total; totaliza adds it back to get the unit price.
    double total, percIcms, vlIcms, desc;
};

// The first two are percentages and the rest amounts. Members left out at the end of a brace list
// are zero, so a test can name just the leading ones it needs.
struct Cabecalho {
    double percDesc, percAcre, vlDesc, frete, encargos, servicos, acrescimo;
};

struct ValoresDaNota {
    double vlIcm, vlDesc, totNota;
};

using RotinaDaNota = void (*)(bde::Table& itens, bde::Table& parametros, bde::Table& tabelaPrecos,
                              bde::Table& produtos, bde::Table& vendedor, bde::Table& nota);

using RotinaDeEstoque = void (*)(const QString& sinal, const QString& operacao, const QString& produto,
                                 const QDate& data, double quantidade, bde::Table& dias,
                                 bde::Table& produtos);

// The standard routines, as the edition units' are called.
inline void calculaItemPadrao(bde::Table& i, bde::Table& t, bde::Table& c, bde::Table& p, bde::Table& f,
                              const QString& icms, const QString& funrural, const QString& ipi) {
    core::CalculaItem(i, t, c, p, f, icms, funrural, ipi);
}
// Keeps the signature of RotinaDaLinha, so calcula can take it in place of an edition unit's
// routine and nothing but the routine differs between two runs.
inline void semImpostosPadrao(bde::Table& i, bde::Table& t, bde::Table& c, bde::Table& p, bde::Table& f,
                              const QString& icms, const QString& funrural, const QString& ipi) {
    core::CalculaItemSemImpostos(i, t, c, p, f, icms, funrural, ipi);
}
inline void totalizaPadrao(bde::Table& i, bde::Table& p, bde::Table& tp, bde::Table& pr, bde::Table& v,
                           bde::Table& n) {
    core::TotalizaNota(i, p, tp, pr, v, n);
}

class EdicaoFixture : public testsupport::RootTest {
protected:
    void SetUp() override {
        // Comes before the loop, which asks for each table's database by its file name.
        core::declareSharedTables();
        // Prices, sellers and suppliers are opened because the routines take them as arguments,
        // but this class puts no rows in them.
        for (auto [t, nome] :
             std::initializer_list<std::pair<bde::Table*, const char*>>{{&itens, "VENDITEM.DB"},
                                                                        {&tributos, "APRDTRIB.DB"},
                                                                        {&clientes, "ACADCLIE.DB"},
                                                                        {&parametros, "PARAMETR.DB"},
                                                                        {&fornecedores, "ACADFORN.DB"},
                                                                        {&precos, "PRECOTBL.DB"},
                                                                        {&produtos, "ACADPROD.DB"},
                                                                        {&vendedores, "ACADVEND.DB"},
                                                                        {&notas, "VENDDEVO.DB"},
                                                                        {&dias, "MVTOPROD.DB"}}) {
            t->SetDatabaseName(core::sharedTableDatabase(nome));
            t->SetTableName(nome);
            t->Open();
        }
        acrescenta(parametros, {{"RAZAO_SOCIAL", "LOJA"}, {"UF", "RS"}});
        // The balance of 10 is the starting point for the 8 that esperaSemMarca expects after an
        // exit of 2.
        acrescenta(produtos, {{"CODIGO", "P1"}, {"SALDO_INI", 10}, {"SALDO_ATU", 10}});
    }

    // Leaves the table on the row just posted. calcula and totaliza rely on this: the routine they
    // call next works on that current row.
    static void acrescenta(bde::Table& t, std::initializer_list<std::pair<const char*, QVariant>> campos) {
        t.Append();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
    }

    // The line computed by `rotina` with every tax switch on.
    ValoresDaLinha calcula(RotinaDaLinha rotina, const Linha& l) {
        // Clears the rows of an earlier call, so two routines can be run one after the other in
        // the same test without seeing each other's data.
        for (bde::Table* t : {&itens, &tributos, &clientes})
            t->EmptyTable();
        // The firm's row is edited rather than rebuilt, as it also holds the UF set in SetUp. The
        // rate is written on every call, so a funrural from an earlier line does not carry over.
        parametros.Edit();
        parametros.FieldByName("ALIQ_FUNR").SetAsFloat(l.funrural);
        parametros.Post();
        // The tax row is for RS, the firm's state, whatever the customer's UF is.
        if (l.temTributo)
            acrescenta(tributos, {{"COD_PROD", "P1"},
                                  {"UF", "RS"},
                                  {"PERC_IPI", l.ipi},
                                  {"PERC_ICM", l.icm},
                                  {"REDU_ICM", l.redu}});
        // The code must match the COD_CLIENTE of the item below, which ties the line to this
        // customer's UF, INSCRICAO and ICM_IPI.
        acrescenta(clientes,
                   {{"CODIGO", "000001"}, {"UF", l.uf}, {"INSCRICAO", l.inscricao}, {"ICM_IPI", l.icmIpi}});
        acrescenta(itens, {{"CONTROLE", 1},
                           {"COD_PRODUTO", "P1"},
                           {"COD_CLIENTE", "000001"},
                           {"CLI_FORN", l.cliForn},
                           {"QUANTIDADE", l.q},
                           {"VL_UNITARIO", l.u},
                           {"VL_DESC", l.d}});
        rotina(itens, tributos, clientes, parametros, fornecedores, "Sim", "Sim", "Sim");
        // Stores what the routine left pending in the item row before the fields are read.
        itens.Post();
        auto v = [&](const char* campo) { return itens.FieldByName(campo).AsFloat(); };
        return {v("VL_TOTAL"), v("PERC_ICMS"), v("REDU_ICMS"), v("BASE_ICMS"), v("VL_ICMS")};
    }

    // The header totalled by `rotina` over the given lines (1 x their total plus discount each).
    ValoresDaNota totaliza(RotinaDaNota rotina, const std::vector<LinhaCalculada>& linhas,
                           const Cabecalho& c) {
        itens.EmptyTable();
        // Numbers the items from 1, so lines of the same product and CONTROLE stay distinct.
        int seq = 0;
        // Quantity 1 at total plus discount keeps each row consistent: a total of 90 with a
        // discount of 10 gives a unit price of 100, and 100 less 10 is 90 again.
        for (const LinhaCalculada& l : linhas)
            acrescenta(itens, {{"CONTROLE", 1},
                               {"SEQ_PRODUTO", ++seq},
                               {"COD_PRODUTO", "P1"},
                               {"QUANTIDADE", 1},
                               {"VL_UNITARIO", l.total + l.desc},
                               {"VL_DESC", l.desc},
                               {"VL_TOTAL", l.total},
                               {"BASE_ICMS", l.total},
                               {"PERC_ICMS", l.percIcms},
                               {"VL_ICMS", l.vlIcms}});
        notas.EmptyTable();
        // Shares CONTROLE 1 with the items, the number that joins them to this header.
        acrescenta(notas, {{"CONTROLE", 1},
                           {"PERC_DESC", c.percDesc},
                           {"PERC_ACRE", c.percAcre},
                           {"VL_DESC", c.vlDesc},
                           {"VL_FRETE", c.frete},
                           {"ENC_FIN", c.encargos},
                           {"TOT_SERV", c.servicos},
                           {"VLR_ACRE", c.acrescimo}});
        rotina(itens, parametros, precos, produtos, vendedores, notas);
        notas.Post();
        auto v = [&](const char* campo) { return notas.FieldByName(campo).AsFloat(); };
        return {v("VL_ICM"), v("VL_DESC"), v("TOT_NOTA")};
    }

    // An exit of 2 of P1 posted by `rotina`: the stock moves and the day row keeps no mark, where the
    // standard posting marks it "S".
    void esperaSemMarca(RotinaDeEstoque rotina) {
        // Leaves the day table empty, so the single row counted below can come from this posting
        // alone.
        dias.EmptyTable();
        // The "+" records the movement and is not the direction of the stock: the balance falls
        // from 10 to 8.
        rotina("+", "5", "P1", QDate(2026, 3, 10), 2, dias, produtos);
        EXPECT_DOUBLE_EQ(produtos.Lookup("CODIGO", {"P1"}, "SALDO_ATU").toDouble(), 8);
        // A failure here returns at once, so the reversal at the end is not run.
        ASSERT_EQ(dias.RecordCount(), 1);
        dias.First();
        EXPECT_DOUBLE_EQ(dias.FieldByName("SAIDA").AsFloat(), 2);
        EXPECT_DOUBLE_EQ(dias.FieldByName("SALDO").AsFloat(), 8);
        EXPECT_EQ(dias.FieldByName("AUXILIAR").AsString(), "");
        // The same movement with the opposite sign takes the exit back. The product row is not
        // rebuilt between calls, and another call in the same test again needs a balance of 10.
        rotina("-", "5", "P1", QDate(2026, 3, 10), 2, dias, produtos);
    }

    bde::Table itens, tributos, clientes, parametros, fornecedores, precos, produtos, vendedores, notas, dias;
};

// Takes the computed values first and the expected ones second. The tolerance is far below a cent,
// so a rounded value does not pass for an unrounded one: 0.33 against 0.333 fails. Each field is
// checked even after an earlier one fails.
inline void esperaLinha(const ValoresDaLinha& v, const ValoresDaLinha& e) {
    EXPECT_NEAR(v.total, e.total, 1e-9);
    EXPECT_NEAR(v.percIcms, e.percIcms, 1e-9);
    EXPECT_NEAR(v.reduIcms, e.reduIcms, 1e-9);
    EXPECT_NEAR(v.baseIcms, e.baseIcms, 1e-9);
    EXPECT_NEAR(v.vlIcms, e.vlIcms, 1e-9);
}

inline void esperaNota(const ValoresDaNota& v, const ValoresDaNota& e) {
    EXPECT_NEAR(v.vlIcm, e.vlIcm, 1e-9);
    EXPECT_NEAR(v.vlDesc, e.vlDesc, 1e-9);
    EXPECT_NEAR(v.totNota, e.totNota, 1e-9);
}

} // namespace edicoes_test
