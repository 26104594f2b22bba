// The nota editions' units hand their own rules to the core: their item line and nota totals, their stock
// posting without the day mark and the editions' order of PreencheZeros. The rules' cases are the core's.
#include "../counter/EdicaoFixture.h"
#include "editions/notas/ValidaNota.h"
#include "editions/notas/validacLirna.h"

namespace edicoes_test {

namespace {

class ValidacoesNotaTest : public EdicaoFixture {};

// The rate from the customer's state and registration (12 for a registered one of another state), and
// Lirna's 40 % base; the standard routine works out no tax.
TEST_F(ValidacoesNotaTest, ItemLineOfEachUnit) {
    const struct {
        const char* nome;
        RotinaDaLinha rotina;
        ValoresDaLinha esperado;
    } casos[] = {
        {"Quenor", ValidaNota::CalculaItemSemImpostos, {100, 12, 0, 100, 12}},
        {"Lirna", validacLirna::CalculaItemSemImpostos, {100, 12, 0, 40, 4.8}},
    };
    const Linha cem{.q = 1, .u = 100, .d = 0, .ipi = 0};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        esperaLinha(calcula(c.rotina, cem), c.esperado);
        esperaLinha(calcula(semImpostosPadrao, cem), {100, 0, 0, 0, 0});
    }
}

// Quenor takes the header's discount off the total and VL_ICM by PERC_DESC; Lirna writes the lines'
// discounts and takes nothing off, the ICMS unreduced. The standard routine takes the lines' discounts off.
TEST_F(ValidacoesNotaTest, NotaTotalsOfEachUnit) {
    const std::vector<LinhaCalculada> linhas{{9, 17, 20, 1}, {18, 17, 30, 2}};
    const Cabecalho cab{10, 0, 5, 0, 0, 0, 0};
    const struct {
        const char* nome;
        RotinaDaNota rotina;
        ValoresDaNota esperado;
    } casos[] = {
        {"Quenor", ValidaNota::TotalizaNota, {45, 5, 22}},
        {"Lirna", validacLirna::TotalizaNota, {50, 3, 27}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        esperaNota(totaliza(c.rotina, linhas, cab), c.esperado);
        esperaNota(totaliza(totalizaPadrao, linhas, cab), {45, 3, 24});
    }
}

TEST_F(ValidacoesNotaTest, StockPostingLeavesTheDayMark) {
    const struct {
        const char* nome;
        RotinaDeEstoque rotina;
    } unidades[] = {
        {"Quenor", ValidaNota::AtualizaEstoque},
        {"Lirna", validacLirna::AtualizaEstoque},
    };
    for (const auto& u : unidades) {
        SCOPED_TRACE(u.nome);
        esperaSemMarca(u.rotina);
    }
}

TEST_F(ValidacoesNotaTest, PreencheZerosTakesWidthDecimalsAndValue) {
    EXPECT_EQ(ValidaNota::PreencheZeros(6, 0, 123), "000123");
    EXPECT_EQ(validacLirna::PreencheZeros(6, 0, 1234567), "1234567");
}

} // namespace

} // namespace edicoes_test
