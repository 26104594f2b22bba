// The additional tax data that the nota prints lay out at the places of the layout rows "9z1" to "9z4".
#include "ImpressaoLayout.h"

#include "ImpressoesRotinas.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <array>

namespace notas {

namespace {

namespace imp = impressoes;

// Two decimals appear only here; until then the sums keep the four decimals of Currency.
QString valorAdicional(rtl::Currency valor) {
    return rtl::FormatFloat(QStringLiteral("###,##0.00"), valor.toDouble());
}

// The nota's discount as a share of the products total, in percent times 10000: 0 when there is none.
qint64 parteDoDesconto(FontesLayout& fontes, const std::optional<double>& totalProdutos) {
    bde::Table* vendas = fontes.Fonte(QStringLiteral("VENDAS"));
    if (!totalProdutos || !vendas) return 0;
    const double desconto = imp::valor(*vendas, "VL_DESC");
    if (desconto == 0 || *totalProdutos == 0) return 0;
    // The share is a whole number: a discount of 10.00 on products of 200.00 is 5 %, so 50000 is
    // returned.
    return rtl::Round(desconto * 100 / *totalProdutos * 10000);
}

} // namespace

// Makes one pass over the items, placing the reduction notes as the rates are met and the totals
// after the last item. The walk starts with First and leaves the items cursor at the end, so a
// caller that needs a row afterwards must position it again. NoItem is not called, so the product
// row of `fontes` does not follow this walk; the tax row is looked up here through a cursor of its
// own.
std::vector<TextoAvulso> DadosAdic(const std::vector<LinhaLayout>& linhas, FontesLayout& fontes,
                                   const RegrasDadosAdic& regras, double tmfonte) {
    std::vector<TextoAvulso> textos;
    bde::Table* itens = fontes.Itens();
    // Without an items table the result is empty; with a table that has no rows the zero totals
    // are still placed.
    if (!itens) return textos;
    const auto posicao = [&linhas](const char* chave) -> const LinhaLayout* {
        auto it = std::find_if(linhas.begin(), linhas.end(),
                               [chave](const LinhaLayout& l) { return l.chave == QLatin1String(chave); });
        return it == linhas.end() ? nullptr : &*it;
    };
    // A place the layout lacks leaves its texts out.
    const auto poe = [&textos, tmfonte](const LinhaLayout* l, const char* chave, double abaixo,
                                        const QString& t) {
        if (l) textos.push_back({QLatin1String(chave), t, l->linha + abaixo, l->coluna, tmfonte});
    };
    // Each reduction note goes this many dots below the one before it, starting at the place of
    // "9z4" itself.
    const double passo = AlturaFonte(tmfonte) + 24;
    const qint64 desconto = parteDoDesconto(fontes, regras.descontoSobre);

    auto tributos = imp::tabela(QStringLiteral("APRDTRIB.DB"));
    std::vector<qint64> reducoes; // the distinct reduced bases printed, five at most remembered
    double abaixo = 0;
    rtl::Currency substituidas, isentas, diferidas;
    static const std::array<double, 4> taxas = {7, 12, 17, 25};
    std::array<rtl::Currency, 4> base{}, imposto{};
    rtl::Currency baseOutras, impostoOutras;
    const LinhaLayout* z4 = posicao("9z4");
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const rtl::Currency total = rtl::Currency::fromDouble(imp::valor(*itens, "VL_TOTAL"));
        const rtl::Currency baseItem = rtl::Currency::fromDouble(imp::valor(*itens, "BASE_ICMS"));
        const rtl::Currency impostoItem = rtl::Currency::fromDouble(imp::valor(*itens, "VL_ICMS"));

        const double reducao = imp::valor(*itens, "REDU_ICMS");
        // Rates are compared as whole ten-thousandths, so 33.33 becomes 333300 and equal rates
        // match whatever their last binary digits; 0 means the item has no reduction.
        const qint64 chave = rtl::Currency::fromDouble(reducao).tenThousandths();
        if (chave != 0) {
            // Counted for every reduced item, outside the test for rates already noted, since each
            // line has an untaxed part of its own.
            if (regras.reducaoIsenta) isentas += total - baseItem;
            if (std::find(reducoes.begin(), reducoes.end(), chave) == reducoes.end()) {
                if (regras.notasDeReducao) {
                    poe(z4, "9z4", abaixo,
                        QStringLiteral("ICMs Red.Base Calculo em ") +
                            rtl::FormatFloat(QStringLiteral("###,##0.00"), reducao) + QLatin1Char('%'));
                    abaixo += passo;
                }
                if (reducoes.size() < 5) reducoes.push_back(chave);
            }
        }

        const double aliquota = imp::valor(*itens, "PERC_ICMS");
        // A rate of 0 belongs to no block: it is left out here and equals none of the four fixed
        // rates below.
        if (aliquota != 0 && std::find(taxas.begin(), taxas.end(), aliquota) == taxas.end()) {
            baseOutras += baseItem;
            impostoOutras += impostoItem;
        }
        for (size_t r = 0; r < taxas.size(); ++r) {
            if (aliquota != taxas[r]) continue;
            // BASE_ICMS times the share times 0.01 is already in ten-thousandths: a base of 100.00
            // with the share 50000 gives 50000, which is 5.00, and 95.00 is added. The deduction
            // is rounded item by item, before it enters the sum.
            if (desconto > 0) {
                base[r] += baseItem - rtl::Currency::fromTenThousandths(rtl::Round(
                                          imp::valor(*itens, "BASE_ICMS") * double(desconto) * 0.01));
                imposto[r] += impostoItem - rtl::Currency::fromTenThousandths(rtl::Round(
                                                imp::valor(*itens, "VL_ICMS") * double(desconto) * 0.01));
            } else {
                base[r] += baseItem;
                imposto[r] += impostoItem;
            }
        }

        const QString situacao = imp::campo(*itens, "COD_SITTRIB");
        const bool temTributo = imp::acha(*tributos, "COD_PROD", imp::campo(*itens, "COD_PRODUTO"));
        const QString tributo = temTributo ? imp::campo(*tributos, "TRIBUTO") : QString();
        // An empty code in the rules switches that test off, so items with a blank COD_SITTRIB do
        // not match it.
        const auto peloCodigo = [&](const QString& codigo, bool soComTributo) {
            return !codigo.isEmpty() && situacao == codigo && (temTributo || !soComTributo);
        };
        const auto pelaTributacao = [&](const QString& nome) {
            return regras.pelaTributacao && temTributo && tributo == nome;
        };
        // The two tests are joined in one condition so that an item meeting both adds its total
        // once.
        if (peloCodigo(regras.situacaoIsenta, regras.situacaoComTributo) ||
            pelaTributacao(QStringLiteral("Isento")))
            isentas += total;
        if (peloCodigo(regras.situacaoDiferida, false)) diferidas += total;
        if (peloCodigo(regras.situacaoSubstituida, regras.situacaoComTributo) ||
            pelaTributacao(QStringLiteral("Subst. Tributária")))
            substituidas += total;
    }
    poe(posicao("9z1"), "9z1", 0,
        QStringLiteral("I: ") + valorAdicional(isentas) + QStringLiteral(" D: ") + valorAdicional(diferidas) +
            QStringLiteral(" S: ") + valorAdicional(substituidas));
    static const char* const rotulos[] = {"07%: ", "12%: ", "17%: ", "25%: "};
    // The index gives the place: 7 and 12 go to "9z2", 17 and 25 to "9z3", the second of each pair
    // 20 dots lower. These lines are placed even when their sums are zero.
    for (size_t r = 0; r < taxas.size(); ++r)
        poe(posicao(r < 2 ? "9z2" : "9z3"), r < 2 ? "9z2" : "9z3", r % 2 ? 20 : 0,
            QLatin1String(rotulos[r]) + valorAdicional(base[r]) + QStringLiteral(" ICM: ") +
                valorAdicional(imposto[r]));
    // Every tax on paper: the other rates under the four of the block.
    if (regras.outrasAliquotas && (!baseOutras.isZero() || !impostoOutras.isZero()))
        poe(posicao("9z3"), "9z3", 40,
            QStringLiteral("Outras: ") + valorAdicional(baseOutras) + QStringLiteral(" ICM: ") +
                valorAdicional(impostoOutras));
    return textos;
}

} // namespace notas
