/*
 * Pure calculations over the values passed in, with no state kept between calls. Amounts are
 * scaled to ten-thousandths and rounded to whole counts at intermediate steps, so the order of the
 * roundings affects the result. The cost calculation calls the freight one for its per-unit share;
 * the margin, average and instalment functions stand alone.
 */
#include "ComprasLancamentos.h"

namespace finance {

using rtl::Currency;
using rtl::Round;

namespace {

// A ten-thousandths count as stored with two (or three) decimals.
double emCasas(double decimosMilesimos, int casas) {
    const double passo = casas == 2 ? 100.0 : 10.0;
    return double(Round(decimosMilesimos / passo)) * passo / double(Currency::Scale);
}

} // namespace

Currency FretePorUnidade(const ItemComprado& item, bool freteIncluso, double totalNota, double frete) {
    if (freteIncluso || totalNota == 0 || item.quantidade == 0) return {};
    // The item's share of the note, in ten-thousandths of a percent.
    const qint64 parte = Round(item.quantidade * item.unitario * 100.0 / totalNota * 10000.0);
    // Freight 50 with a 25 % share: 50 * 250000 * 0.01 = 125000, or 12.50; over 10 units, 1.25
    // each.
    const qint64 freteDoItem = Round(frete * double(parte) * 0.01);
    return Currency::fromTenThousandths(Round(double(freteDoItem) / item.quantidade));
}

double CustoDaCompra(const ItemComprado& item, bool freteIncluso, double totalNota, double frete) {
    const qint64 f = FretePorUnidade(item, freteIncluso, totalNota, frete).tenThousandths();
    const qint64 u = Round(item.unitario * 10000.0);
    // Discount, surcharge and IPI each apply to the plain unit price, not to one another's result.
    const qint64 d = Round(item.percDesconto * double(u) * 0.01);
    const qint64 a = Round(double(u) * item.percAcrescimo * 0.01);
    const qint64 i = Round(double(u) * item.percIpi * 0.01);
    double custo = emCasas(item.unitario * 10000.0 - double(d) + double(a) + double(i) + double(f), 2);
    if (item.percIcms == 12) custo += custo * 6 * 0.01;
    return custo;
}

double PrecoPelaMargem(double custoDigitado, double precoCusto, double margem, double precoAtual) {
    if (margem <= 0) return precoAtual;
    // The margin is taken on the typed cost but added to the stored one.
    const qint64 m = Round(custoDigitado * margem * 0.01 * 10000.0);
    const double novo = precoCusto * 10000.0 + double(m);
    if (novo > precoAtual * 10000.0) return emCasas(novo, 2);
    return precoAtual;
}

std::optional<double> CustoMedio(double saldo, double quantidade, double totalItem, double custoMedio,
                                 double precoCusto) {
    if (saldo <= 0) return std::nullopt;
    // `saldo` already includes the purchase. With stock 10, bought 4 for 12 and old average 2: (12
    // + 6 * 2) / 10 = 2.4.
    const qint64 anterior = Round((saldo - quantidade) * 10000.0);
    const qint64 valorAnterior = Round(custoMedio * double(anterior));
    const qint64 medio = Round((totalItem * 10000.0 + double(valorAnterior)) / saldo);
    if (double(medio) > precoCusto * 10000.0) return precoCusto;
    return emCasas(double(medio), 3);
}

QList<Currency> ParcelasDaCompra(Currency total, int prazos) {
    QList<Currency> parcelas;
    // Also guards the division and the access to the first element below.
    if (prazos <= 0) return parcelas;
    const Currency parcela = Currency::fromDouble(total.toDouble() / prazos).roundToCents();
    Currency soma;
    for (int n = 0; n < prazos; ++n) {
        parcelas.append(parcela);
        soma = soma + parcela;
    }
    // 100 over 3 terms sums to 99.99, so the first becomes 33.34; 200 sums to 200.01, giving
    // 66.66.
    parcelas[0] = parcelas[0] - (soma - total);
    return parcelas;
}

} // namespace finance
