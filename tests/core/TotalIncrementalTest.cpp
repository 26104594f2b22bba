// The nota header totalled one new line at a time gives exactly what totalling every line gives, under
// each screen's rules, over sales with odd quantities, rounding, IPI, ICMS with reduction, trade-in lines,
// freight, charges, header discounts and surcharges, commissions and substitution.
#include "core/SharedTables.h"
#include "core/ValidacCalculos.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "support/CaseName.h"
#include "support/TestRoot.h"

#include <QDate>

#include <random>
#include <vector>

using namespace core;

namespace totalincremental_test {

// Runs each sale under nine rule sets and keeps two totals side by side: a running sum that sees
// just the newest line, and a fresh sum over all lines so far. The fixture's tables are the shared
// state: they are opened and seeded once per test, while the items and the header are emptied
// again for each rule set. The order matters: the empty nota is totalled first to start the
// running sum, then each line is appended and computed, totalled incrementally, read and
// cancelled, and only then totalled in full and posted.
struct LinhaVenda {
    const char* produto;
    double q, u, d;
    const char* tabela = "01";
    // Line values forced after the line computation (0: as computed).
    double percIcms = 0, baseSubst = 0, vlSubst = 0;
};

// Filled by position, and nine neighbouring doubles give no compile error when swapped. For
// instance {7.77, 12, 2.22, 17, 10, 3.33, 5, 0, 1.11, "30"} is freight 7.77 at 12, charges 2.22 at
// 17, services 10, discount 3.33 plus 5 %, no percentage surcharge, surcharge 1.11 and payment
// form "30".
struct CabecalhoVenda {
    double frete = 0, icmFrete = 0, encargos = 0, icmEnc = 0, servicos = 0;
    double vlDesc = 0, percDesc = 0, percAcre = 0, vlrAcre = 0;
    const char* fpagto = "";
};

// The name also becomes the test's name, so it must stay unique within the suite. The commission
// place and the FUNRURAL rate are not header values: they go into the parameter row.
struct Venda {
    const char* nome;
    const char* localComissao;
    double aliquotaFunrural;
    CabecalhoVenda cab;
    std::vector<LinhaVenda> linhas;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Venda;
// without it a failure would show the parameter as raw bytes.
void PrintTo(const Venda& v, std::ostream* os) {
    *os << v.nome;
}

// Products with their tax rows (firm in RS): P1 IPI 10 % and ICMS 17 %; P2 ICMS 12 % on 41.67 % of the
// line; P3 no IPI, ICMS 7 %; P4 no tax row.
class TotalIncrementalTest : public testsupport::RootTest, public ::testing::WithParamInterface<Venda> {
protected:
    void SetUp() override {
        declareSharedTables();
        for (auto [t, nome] : {std::pair{&itens, "VENDITEM.DB"}, std::pair{&tributos, "APRDTRIB.DB"},
                               std::pair{&clientes, "ACADCLIE.DB"}, std::pair{&parametros, "PARAMETR.DB"},
                               std::pair{&fornecedores, "ACADFORN.DB"}, std::pair{&precos, "PRECOTBL.DB"},
                               std::pair{&produtos, "ACADPROD.DB"}, std::pair{&vendedores, "ACADVEND.DB"},
                               std::pair{&notas, "VENDDEVO.DB"}}) {
            t->SetDatabaseName(sharedTableDatabase(nome));
            t->SetTableName(nome);
            t->Open();
        }
        // Orders the items by nota and then by sequence, so a line appended with the next higher
        // sequence is also the last one in table order.
        itens.SetIndexFieldNames("CONTROLE;SEQ_PRODUTO");
        poe(parametros, {{"UF", "RS"}});
        // P4 is left out of the product table as well as the tax table, so its lines also exercise
        // the missing-row path for the product commission.
        for (const auto& [codigo, ipi, icm, redu, comis] :
             {std::tuple{"P1", 10.0, 17.0, 0.0, 2.5}, std::tuple{"P2", 0.0, 12.0, 41.67, 3.75},
              std::tuple{"P3", 0.0, 7.0, 0.0, 0.0}}) {
            poe(tributos, {{"COD_PROD", codigo},
                           {"UF", "RS"},
                           {"PERC_IPI", ipi},
                           {"PERC_ICM", icm},
                           {"REDU_ICM", redu}});
            poe(produtos, {{"CODIGO", codigo}, {"PERC_COMIS", comis}});
        }
        // Only the pairs 01/P1, 02/P2 and 09/P3 have a price row; a line such as P3 under table 01
        // finds none.
        for (const auto& [tabela, produto, comis] :
             {std::tuple{"01", "P1", 5.0}, std::tuple{"02", "P2", 1.33}, std::tuple{"09", "P3", 10.0}})
            poe(precos, {{"CODIGO", tabela}, {"COD_PRODUTO", produto}, {"PERC_COMIS", comis}});
        poe(vendedores, {{"CODIGO", "V1"}, {"COMISSAO", 3.3}, {"COMISSAO1", 4.4}});
        // The code must match the COD_CLIENTE that acrescenta writes in each line.
        poe(clientes, {{"CODIGO", "000001"}, {"ICM_IPI", true}});
    }

    // Adds one row to an open table. The map iterates in key order, so the fields are set
    // alphabetically and not in the order written at the call.
    static void poe(bde::Table& t, const QVariantMap& campos) {
        t.Append();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }

    // Gives each rule set the same starting point: no items, one header with the sale's inputs,
    // and the single parameter row from SetUp edited in place.
    void preparaVenda(const Venda& v) {
        itens.EmptyTable();
        notas.EmptyTable();
        parametros.Edit();
        parametros.FieldByName("LOCL_COMIS").SetAsString(v.localComissao);
        parametros.FieldByName("ALIQ_FUNR").SetAsFloat(v.aliquotaFunrural);
        parametros.Post();
        notas.Append();
        auto n = [&](const char* campo, double x) { notas.FieldByName(campo).SetAsFloat(x); };
        // The same nota number is written in each item by acrescenta, which ties the lines to this
        // header.
        notas.FieldByName("CONTROLE").SetAsInteger(1);
        notas.FieldByName("DT_EMISS").SetAsDate(QDate(2026, 3, 10));
        notas.FieldByName("FPAGTO").SetAsString(v.cab.fpagto);
        n("VL_FRETE", v.cab.frete);
        n("ICM_FRETE", v.cab.icmFrete);
        n("ENC_FIN", v.cab.encargos);
        n("ICM_ENC", v.cab.icmEnc);
        n("TOT_SERV", v.cab.servicos);
        n("VL_DESC", v.cab.vlDesc);
        n("PERC_DESC", v.cab.percDesc);
        n("PERC_ACRE", v.cab.percAcre);
        n("VLR_ACRE", v.cab.vlrAcre);
        notas.Post();
    }

    // Appends the line and computes it as the sale screens do: with every tax for odd sequence numbers,
    // with the counter sale's switches otherwise.
    void acrescenta(const LinhaVenda& l, int seq) {
        itens.Append();
        itens.FieldByName("CONTROLE").SetAsInteger(1);
        itens.FieldByName("SEQ_PRODUTO").SetAsInteger(seq);
        itens.FieldByName("COD_PRODUTO").SetAsString(l.produto);
        itens.FieldByName("COD_CLIENTE").SetAsString("000001");
        itens.FieldByName("CLI_FORN").SetAsString("Cliente");
        itens.FieldByName("TBL_PRECO").SetAsString(l.tabela);
        itens.FieldByName("QUANTIDADE").SetAsFloat(l.q);
        itens.FieldByName("VL_UNITARIO").SetAsFloat(l.u);
        itens.FieldByName("VL_DESC").SetAsFloat(l.d);
        // Neither 0.37 nor 0.1 is exact in binary, so their sums depend on how the additions are
        // made: 0.1 three times gives 0.30000000000000004. A difference in summing between the two
        // paths can thus reach the last bit.
        itens.FieldByName("TT_PBRUTO").SetAsFloat(0.37);
        itens.FieldByName("TT_PLIQUI").SetAsFloat(0.1);
        itens.Post();
        if (seq % 2)
            CalculaItem(itens, tributos, clientes, parametros, fornecedores, "Sim", "Sim", "Sim");
        else
            CalculaItemSemImpostos(itens, tributos, clientes, parametros, fornecedores, "Sim", "Nao", "Sim",
                                   RegrasItemSemImpostos::cupom());
        // Zero means "keep the computed value", so a case cannot force a zero. No Edit is called
        // here: these assignments rely on the computation above leaving the line open for editing.
        if (l.percIcms != 0) itens.FieldByName("PERC_ICMS").SetAsFloat(l.percIcms);
        if (l.baseSubst != 0) itens.FieldByName("BASE_SUBST").SetAsFloat(l.baseSubst);
        if (l.vlSubst != 0) itens.FieldByName("VL_SUBST").SetAsFloat(l.vlSubst);
        itens.Post();
    }

    // Every value the totals write in the header.
    std::vector<double> totais() {
        // Reads the header's current record, so it also sees values not yet posted. The fixed
        // field order lets two results be compared position by position.
        std::vector<double> r;
        for (const char* campo :
             {"BASE_ICMS", "BASE_IPI", "TOT_PROD", "VL_DESC", "VL_COMISS", "VL_IPI", "VL_ICM", "PERC_FUNR",
              "VLR_FUNR", "TT_PBRUTO", "TT_PLIQUI", "BASE_SUBST", "VL_SUBST", "TOT_NOTA"})
            r.push_back(notas.FieldByName(campo).AsFloat());
        return r;
    }

    bde::Table itens, tributos, clientes, parametros, fornecedores, precos, produtos, vendedores, notas;
};

struct Regra {
    const char* nome;
    RegrasTotalizaNota r;
};

// A rule set added here is checked against each sale; the name only labels failures.
const Regra kRegras[] = {
    {"padrão", RegrasTotalizaNota::padrao()},       {"cupom", RegrasTotalizaNota::cupom()},
    {"urano", RegrasTotalizaNota::urano()},         {"quenor", RegrasTotalizaNota::quenor()},
    {"brisca", RegrasTotalizaNota::brisca()},       {"kord", RegrasTotalizaNota::kord()},
    {"carga", RegrasTotalizaNota::carga()},         {"lirna", RegrasTotalizaNota::lirna()},
    {"reemissão", RegrasTotalizaNota::reemissao()},
};

// After each new line the header totalled with that line alone equals the header totalled over every
// line, to the last bit of every value; the header keeps the full total between lines.
TEST_P(TotalIncrementalTest, UmaLinhaDeCadaVezIgualAoTotalCompleto) {
    const Venda& v = GetParam();
    for (const Regra& regra : kRegras) {
        SCOPED_TRACE(regra.nome);
        preparaVenda(v);
        vendedores.First();
        // Must be new for each rule set, since it carries what earlier lines added.
        SomaDaNota soma;
        // An empty nota primes the sums, as a coupon just opened.
        TotalizaNota(itens, parametros, precos, produtos, vendedores, notas, regra.r, nullptr, &soma);
        // Stores the empty total, so that the later Cancel returns to it and not to the bare
        // header.
        notas.Post();
        int seq = 0;
        for (const LinhaVenda& l : v.linhas) {
            acrescenta(l, ++seq);
            TotalizaNotaComLinha(itens, parametros, precos, produtos, vendedores, notas, soma, regra.r);
            const std::vector<double> incremental = totais();
            // Drops the incremental result so that the full total starts from the same stored
            // header. VL_DESC is both an input and a total, so without this the second computation
            // would begin from an already changed discount.
            notas.Cancel();
            SomaDaNota completa;
            TotalizaNota(itens, parametros, precos, produtos, vendedores, notas, regra.r, nullptr, &completa);
            // Compares doubles exactly, without tolerance. A mismatch ends the whole test,
            // including the remaining rule sets, because later lines would build on a total
            // already wrong.
            ASSERT_EQ(incremental, totais()) << "line " << seq;
            EXPECT_EQ(soma.linhas, completa.linhas);
            // The full total becomes the stored header for the next line; from the incremental
            // side only soma carries over.
            notas.Post();
        }
    }
}

// The fixed seed repeats the same sale on each run, though the distribution's mapping may differ
// between standard libraries. Quantities and prices run from 0.001 to 99.999. Products cycle by 4
// and tables by 3, so all 12 pairs appear five times in 60 lines; every seventh line from the
// first has a 0.01 discount.
std::vector<LinhaVenda> muitasLinhas() {
    std::mt19937 sorteio(7);
    std::uniform_int_distribution<int> mil(1, 99999);
    const char* produtos[] = {"P1", "P2", "P3", "P4"};
    const char* tabelas[] = {"01", "02", "09"};
    std::vector<LinhaVenda> r;
    for (int i = 0; i < 60; ++i)
        r.push_back({produtos[i % 4], mil(sorteio) / 1000.0, mil(sorteio) / 1000.0, (i % 7) ? 0 : 0.01,
                     tabelas[i % 3]});
    return r;
}

// Each sale has at least two lines, so both line computations, chosen by odd or even sequence,
// meet in one nota.
INSTANTIATE_TEST_SUITE_P(
    Vendas, TotalIncrementalTest,
    ::testing::Values(
        Venda{
            "quantidades fracionadas e arredondamento",
            "",
            0,
            {},
            {{"P1", 1.5, 1.99, 0}, {"P3", 0.333, 2.997, 0}, {"P2", 3, 0.3333, 0.01}, {"P4", 2.125, 0.05, 0}}},
        Venda{"IPI, ICMS com redução e FUNRURAL",
              "",
              2.3,
              {},
              {{"P1", 7, 13.13, 1.11},
               {"P2", 1, 99999.99, 0},
               {"P1", 0.001, 0.01, 0},
               {"P2", 12.5, 3.14159, 0}}},
        Venda{"frete, encargos, serviços, desconto e acréscimo no cabeçalho",
              "",
              0,
              {7.77, 12, 2.22, 17, 10, 3.33, 5, 0, 1.11, "30"},
              {{"P1", 2, 50, 10}, {"P3", 1.75, 19.99, 0}, {"P2", 4, 0.99, 0.5}}},
        Venda{"acréscimo percentual vence o desconto",
              "",
              0,
              {0, 0, 0, 0, 0, 1.5, 10, 2.5, 0.75, ""},
              {{"P1", 3, 3.33, 0}, {"P3", 1, 0.07, 0}}},
        Venda{"tabela de troca e alíquotas fora do ICMS",
              "",
              0,
              {0, 0, 0, 0, 0, 9.99, 0, 0, 0, ""},
              {{"P3", 1, 30, 0, "09"},
               {"P1", 2, 15.5, 0, "01", 3},
               {"P2", 1.2, 8.8, 0, "02", 2.5},
               {"P3", 0.5, 7.77, 0, "09", 2.5}}},
        Venda{"comissão por tabela", "Tabela", 0, {}, {{"P1", 3, 9.99, 0, "01"}, {"P2", 1.7, 4.44, 0, "02"}}},
        Venda{"comissão por produto", "Produto", 0, {}, {{"P1", 1.3, 7.07, 0}, {"P2", 2.9, 1.01, 0.02}}},
        Venda{"comissão do vendedor a prazo",
              "Vendedor",
              0,
              {0, 0, 0, 0, 0, 0, 0, 0, 0, "30"},
              {{"P1", 1.3, 7.07, 0}, {"P3", 2, 2.22, 0}}},
        Venda{"substituição tributária",
              "",
              0,
              {},
              {{"P1", 2, 10, 0, "01", 0, 20.005, 1.7}, {"P2", 1, 5, 0, "01", 0, 5.5555, 0.9449}}},
        Venda{"sessenta itens sorteados",
              "Tabela",
              1.1,
              {1.5, 7, 0, 0, 0, 0.33, 3, 0, 0.1, ""},
              muitasLinhas()}),
    [](const auto& info) { return testsupport::caseName(info.param.nome); });

} // namespace totalincremental_test
