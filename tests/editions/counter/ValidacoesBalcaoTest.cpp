// The counter editions' units hand their own rules to the core: their item line and nota totals, their stock
// posting without the day mark and the editions' order of PreencheZeros. The rules' cases are the core's.
#include "EdicaoFixture.h"
#include "editions/counter/ValidaBRISCA.h"
#include "editions/counter/ValidaKORD.h"
#include "editions/counter/ValidacUrano.h"

namespace edicoes_test {

namespace {

class ValidacoesBalcaoTest : public EdicaoFixture {};

// One line per unit, showing its own rules beside the standard routine's result for the same line.
TEST_F(ValidacoesBalcaoTest, ItemLineOfEachUnit) {
    const struct {
        const char* nome;
        RotinaDaLinha rotina, padrao;
        Linha linha;
        ValoresDaLinha esperado, doPadrao;
    } casos[] = {
        {"Brisca: discount off the total, IPI in it and FUNRURAL withheld",
         ValidaBRISCA::CalculaItem,
         calculaItemPadrao,
         {.funrural = 2},
         {97.2, 17, 0, 90, 15.3},
         {108, 17, 0, 100, 17}},
        {"Kord: the total stays quantity x price - discount",
         ValidaKORD::CalculaItem,
         calculaItemPadrao,
         {.funrural = 2},
         {90, 17, 0, 90, 15.3},
         {108, 17, 0, 100, 17}},
        {"Urano: 1 x 1,0625 gives 1,063",
         ValidacUrano::CalculaItemSemImpostos,
         semImpostosPadrao,
         {.q = 1, .u = 1.0625, .d = 0, .temTributo = false},
         {1.063, 0, 0, 0, 0},
         {1.0625, 0, 0, 0, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        esperaLinha(calcula(c.rotina, c.linha), c.esperado);
        esperaLinha(calcula(c.padrao, c.linha), c.doPadrao);
    }
}

// Brisca leaves the 3 % line out of the ICMS and takes the header discount's share off it, Kord keeps the
// line; the Urano raises a third decimal of 5. The standard routine sums every line and the lines' discounts.
TEST_F(ValidacoesBalcaoTest, NotaTotalsOfEachUnit) {
    const std::vector<LinhaCalculada> tresPorCento{{100, 3, 1, 0}, {100, 17, 10, 0}};
    const Cabecalho desconto{0, 0, 20, 0, 0, 0, 0};
    const struct {
        const char* nome;
        RotinaDaNota rotina;
        std::vector<LinhaCalculada> linhas;
        Cabecalho cab;
        ValoresDaNota esperado, doPadrao;
    } casos[] = {
        {"Brisca", ValidaBRISCA::TotalizaNota, tresPorCento, desconto, {9, 20, 180}, {11, 0, 200}},
        {"Kord", ValidaKORD::TotalizaNota, tresPorCento, desconto, {9.9, 20, 180}, {11, 0, 200}},
        {"Urano 12,345 + 12,345",
         ValidacUrano::TotalizaNota,
         {{12.345, 0, 0, 0}, {12.345, 0, 0, 0}},
         {},
         {0, 0, 24.692},
         {0, 0, 24.69}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        esperaNota(totaliza(c.rotina, c.linhas, c.cab), c.esperado);
        esperaNota(totaliza(totalizaPadrao, c.linhas, c.cab), c.doPadrao);
    }
}

TEST_F(ValidacoesBalcaoTest, StockPostingLeavesTheDayMark) {
    const struct {
        const char* nome;
        RotinaDeEstoque rotina;
    } unidades[] = {
        {"Brisca", ValidaBRISCA::AtualizaEstoque},
        {"Kord", ValidaKORD::AtualizaEstoque},
        {"Urano", ValidacUrano::AtualizaEstoque},
    };
    for (const auto& u : unidades) {
        SCOPED_TRACE(u.nome);
        esperaSemMarca(u.rotina);
    }
}

// Width, decimals, value: 123 becomes the nota number 000123; a longer number is not cut.
TEST_F(ValidacoesBalcaoTest, PreencheZerosTakesWidthDecimalsAndValue) {
    for (auto preenche : {ValidaBRISCA::PreencheZeros, ValidaKORD::PreencheZeros}) {
        EXPECT_EQ(preenche(6, 0, 123), "000123");
        EXPECT_EQ(preenche(6, 0, 1234567), "1234567");
        EXPECT_EQ(preenche(10, 2, 12.5), "0000012.50");
    }
}

} // namespace

} // namespace edicoes_test
