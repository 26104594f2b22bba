// The arithmetic of a purchase's postings: cost price, sale prices, average cost and payables.
#include "finance/ComprasLancamentos.h"

#include <gtest/gtest.h>

namespace {

using finance::ItemComprado;
using rtl::Currency;

struct CasoDeCusto {
    const char* nome;
    ItemComprado item;
    bool freteIncluso;
    double totalNota, frete;
    double custo;
};

// Discount, surcharge and IPI on the unit price, the freight share of a note that left it out, and the
// 6 % added at ICMS 12 (left unrounded).
TEST(ComprasLancamentosTest, CostPriceWithAndWithoutFreight) {
    const CasoDeCusto casos[] = {
        {"discount and IPI at ICMS 18", {10, 10.00, 10, 0, 5, 18}, true, 1000, 0, 9.50},
        {"the same at ICMS 12", {10, 10.00, 10, 0, 5, 12}, true, 1000, 0, 10.07},
        {"surcharge", {4, 2.50, 0, 10, 0, 0}, true, 10, 0, 2.75},
        {"freight left out: 20 % of 50.00 over 10 units", {10, 20.00, 0, 0, 0, 0}, false, 1000, 50, 21.00},
        {"freight included adds nothing", {10, 20.00, 0, 0, 0, 0}, true, 1000, 50, 20.00},
        {"a note without total shares no freight", {10, 20.00, 0, 0, 0, 0}, false, 0, 50, 20.00},
        {"cents rounded", {3, 1.3333, 0, 0, 0, 0}, true, 4, 0, 1.33},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(finance::CustoDaCompra(c.item, c.freteIncluso, c.totalNota, c.frete), c.custo);
    }
    EXPECT_EQ(finance::FretePorUnidade({10, 20.00, 0, 0, 0, 0}, false, 1000, 50), Currency::fromUnits(1));
}

// A margin over the cost raises a sale price and never lowers it.
TEST(ComprasLancamentosTest, SalePricesAreOnlyRaised) {
    struct Caso {
        double custo, margem, preco, esperado;
    };
    const Caso casos[] = {
        {10.00, 30, 12.00, 13.00}, {10.00, 30, 15.00, 15.00}, {10.00, 0, 12.00, 12.00},
        {10.00, 30, 13.00, 13.00}, {9.99, 12.5, 0, 11.24},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preco);
        EXPECT_DOUBLE_EQ(finance::PrecoPelaMargem(c.custo, c.custo, c.margem, c.preco), c.esperado);
    }
}

// The stock before the purchase at the old average, plus the item, over the stock; capped at the cost.
TEST(ComprasLancamentosTest, AverageCostWithItsCap) {
    struct Caso {
        double saldo, quantidade, total, medio, custo;
        std::optional<double> esperado;
    };
    const Caso casos[] = {
        {20, 10, 120.00, 10.000, 12.00, 11.000},      {20, 10, 120.00, 10.000, 10.50, 10.50},
        {10, 10, 95.00, 7.000, 10.00, 9.500},         {3, 2, 10.00, 1.000, 9.99, 3.667},
        {0, 10, 120.00, 10.000, 12.00, std::nullopt}, {-5, 10, 120.00, 10.000, 12.00, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.saldo);
        const auto m = finance::CustoMedio(c.saldo, c.quantidade, c.total, c.medio, c.custo);
        ASSERT_EQ(m.has_value(), c.esperado.has_value());
        if (m) {
            EXPECT_DOUBLE_EQ(*m, *c.esperado);
        }
    }
}

// Each payable is the total over the terms in cents; the first takes the rounding's remainder.
TEST(ComprasLancamentosTest, PayablesAddUpToTheTotal) {
    struct Caso {
        double total;
        int prazos;
        QList<double> parcelas;
    };
    const Caso casos[] = {
        {100.00, 3, {33.34, 33.33, 33.33}},
        {100.01, 3, {33.33, 33.34, 33.34}},
        {100.00, 1, {100.00}},
        {0.05, 2, {0.02, 0.03}},
        {100.00, 0, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        QList<double> obtidas;
        for (Currency p : finance::ParcelasDaCompra(Currency::fromDouble(c.total), c.prazos))
            obtidas.append(p.toDouble());
        EXPECT_EQ(obtidas, c.parcelas);
    }
}

} // namespace
