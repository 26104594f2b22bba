#pragma once
// The arithmetic of a purchase note's postings: an item's cost price with its freight share, the sale
// prices raised by their margins, the average cost blended with the purchase, and the payables split over
// the payment form's terms. Amounts are worked in ten-thousandths, as the stored values are read back.
#include "platform/rtl/Currency.h"

#include <QList>
#include <optional>

namespace finance {

// What the cost of a purchased item is made of.
struct ItemComprado {
    double quantidade = 0;
    double unitario = 0;
    double percDesconto = 0;
    double percAcrescimo = 0;
    double percIpi = 0;
    double percIcms = 0;
};

// The freight of a note that did not include it, shared by the item's part of the note total and spread
// over its units; zero when the freight is included (or the note or item has no value to share by).
rtl::Currency FretePorUnidade(const ItemComprado& item, bool freteIncluso, double totalNota, double frete);

// The cost price: the unit price less discount plus surcharge, IPI and the freight share, in cents; an
// item taxed at exactly 12 % ICMS gets 6 % added (left unrounded).
double CustoDaCompra(const ItemComprado& item, bool freteIncluso, double totalNota, double frete);

// A sale price after the margin over the cost: raised when cost plus margin is above it, never lowered;
// a margin not above zero leaves it. `custoDigitado` is the cost as the box shows it, `precoCusto` the
// stored cost price.
double PrecoPelaMargem(double custoDigitado, double precoCusto, double margem, double precoAtual);

// The average cost after a purchase already in the stock `saldo`: the stock before it valued at the old
// average plus the item total, over the stock; capped at the cost price. Nothing when the stock is not
// above zero.
std::optional<double> CustoMedio(double saldo, double quantidade, double totalItem, double custoMedio,
                                 double precoCusto);

// The payables of a note over `prazos` terms: each the total over the terms in cents, the first absorbing
// what the rounding left over, up or down, so they always add up to the total.
QList<rtl::Currency> ParcelasDaCompra(rtl::Currency total, int prazos);

} // namespace finance
