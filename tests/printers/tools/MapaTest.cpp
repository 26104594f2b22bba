// The day's mapa from the sales, and the row written around the Z reduction.
#include "MapaFixture.h"

#include "core/SharedTables.h"
#include "printers/tools/Mapa.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

namespace unidade_mapatest {

using printer_tools::RegraMapa;
using printer_tools::TotaisMapa;
using rtl::Currency;

class MapaTest : public testsupport::RootTest {
protected:
    void SetUp() override {
        core::declareSharedTables();
        printer_tools::DeclaraMapaRes();
    }
    static Currency r(double v) { return Currency::fromDouble(v); }

    static QList<QVariantList> linhasDoMapa() { return mapatest::linhasDoMapa(); }
};

struct Esperado {
    const char* nome;
    RegraMapa regra;
    double bruta, cancelamentos, descontos, contabil;
};
inline void PrintTo(const Esperado& e, std::ostream* os) {
    *os << e.nome;
}

class MapaDoDiaTest : public MapaTest, public ::testing::WithParamInterface<Esperado> {};

// Hand-computed: the discounted sale is 100,00 gross with its items at 90 %, the cancelled one counts its
// total (plus discount) once, the nota and the other day count nothing; the two rules differ in how the
// gross and the discounts of the zero-total sale come out, and the printer tools' rule counts the item
// cancelled on the printer (10,00) in the gross and the cancellations, as the printer's Z does.
TEST_P(MapaDoDiaTest, DayOfSalesGivesTheHandComputedFigures) {
    mapatest::diaDeVendas();
    const Esperado& e = GetParam();
    const TotaisMapa t = printer_tools::SomaMapaDoDia(e.regra, win::Clock::today(), QStringLiteral("SP"));
    EXPECT_EQ(t.vendaBruta, r(e.bruta));
    EXPECT_EQ(t.cancelamentos, r(e.cancelamentos));
    EXPECT_EQ(t.descontos, r(e.descontos));
    EXPECT_EQ(t.valorContabil(), r(e.contabil));
    EXPECT_EQ(t.bc7, Currency());
    EXPECT_EQ(t.bc12, r(8));
    EXPECT_EQ(t.bc17, r(45));
    EXPECT_EQ(t.bc25, Currency());
    EXPECT_EQ(t.diferido, r(27));
    EXPECT_EQ(t.isento, r(18));
    EXPECT_EQ(t.soma(), r(98));
    EXPECT_DOUBLE_EQ(t.icms(), 8.61); // 8 x 12% + 45 x 17%
}

INSTANTIATE_TEST_SUITE_P(Regras, MapaDoDiaTest,
                         ::testing::Values(Esperado{"Bematech", RegraMapa::Bematech, 150, 50, 15, 85},
                                           Esperado{"Urano", RegraMapa::Urano, 140, 40, 10, 90}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(MapaTest, TheFirmsStateDecidesTheTaxOfProductsWithoutRate) {
    mapatest::diaDeVendas();
    const TotaisMapa t =
        printer_tools::SomaMapaDoDia(RegraMapa::Urano, win::Clock::today(), QStringLiteral("MG"));
    EXPECT_EQ(t.diferido, r(18));
    EXPECT_EQ(t.isento, r(27));
}

TEST_F(MapaTest, DiscountPercentageIsRebuiltOnTheGross) {
    mapatest::venda(1, "000001", "CF", win::Clock::today(), 0, 90, 10);
    mapatest::item(1, "000001", "P1", 50, 17);
    const TotaisMapa t =
        printer_tools::SomaMapaDoDia(RegraMapa::Bematech, win::Clock::today(), QStringLiteral("SP"));
    EXPECT_EQ(t.vendaBruta, r(100));
    EXPECT_EQ(t.bc17, r(45));
}

// Rows chain their coupon ranges and counters; a refused reduction keeps nothing, and its retry takes
// the next number as if the refusal had not happened.
TEST_F(MapaTest, RowsChainAndARefusedReductionLeavesNoRow) {
    TotaisMapa t;
    t.vendaBruta = r(140);
    t.bc17 = r(45);
    printer_tools::LinhaMapa l{QStringLiteral("CAIXA 1"), win::Clock::today(), 10};
    EXPECT_EQ(printer_tools::GravaMapaComReducao(t, l, [] { return true; }), 1);
    l.cooFinal = 15;
    EXPECT_EQ(printer_tools::GravaMapaComReducao(t, l, [] { return false; }), 0);
    EXPECT_EQ(linhasDoMapa().size(), 1);
    EXPECT_EQ(printer_tools::GravaMapaComReducao(t, l, [] { return true; }), 2);
    const QList<QVariantList> linhas = linhasDoMapa();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], (QVariantList{1, QStringLiteral("CAIXA 1"), 1, 10, 1, 140.0, 7.65, 140.0, 45.0}));
    EXPECT_EQ(linhas[1], (QVariantList{2, QStringLiteral("CAIXA 1"), 11, 15, 2, 140.0, 7.65, 140.0, 45.0}));
}

TEST_F(MapaTest, TypedValuesLoseTheirThousandsDots) {
    EXPECT_DOUBLE_EQ(printer_tools::ValorDoTexto(QStringLiteral("1.234,56")), 1234.56);
    EXPECT_DOUBLE_EQ(printer_tools::ValorDoTexto(QString()), 0);
    EXPECT_DOUBLE_EQ(printer_tools::ValorDoTexto(QStringLiteral("abc")), 0);
}

} // namespace unidade_mapatest
