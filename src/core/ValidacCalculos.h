#pragma once
// The item and nota arithmetic: the values and taxes of one item line, and the nota header summed from
// its lines. Amounts are worked in ten-thousandths (rtl::Currency) and stored as the tables' numbers.
// The standard screens use the routines as they are; the counter sale, the customer editions, the load
// invoicing and the nota reissue each pass their own set of rules (the named presets below).
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QSet>
#include <QString>

namespace bde {
class Database;
class Table;
} // namespace bde

namespace core {

// Rules of CalculaItem (a line with its three taxes, the caller's tax switches taken as "Sim").
struct RegrasCalculaItem {
    // The line discount taken off VL_TOTAL (and VL_TTPROD = q x u) instead of added to VL_TTPROD.
    bool descontoNoTotal = false;
    // ICMS worked out even for a product whose ICMS rate is 0.
    bool icmsSemAliquota = false;
    // VL_TOTAL finally recomputed with the line's IPI and FUNRURAL.
    bool totalComImpostos = true;
    // The IPI rate, base and value, the ICMS base and value and the final total rounded to cents; the ICMS
    // rate, its reduction and FUNRURAL stay as worked out.
    bool emCentavos = false;
    // VL_TTPROD is q x u alone, the line discount not added.
    bool produtoSemDesconto = false;
    // Every amount of the line (q x u, the totals, the IPI, ICMS and FUNRURAL bases and values) rounded to
    // cents where it is worked out; the rates as they are.
    bool dinheiroEmCentavos = false;
    // The line's own discount taken off its ICMS base (where VL_TOTAL still holds q x u).
    bool descontoNaBaseDoIcms = false;

    static RegrasCalculaItem padrao() { return {}; }
    // The sale nota: what the screen shows, the nota prints and the books receive is in cents; a line's
    // discount lowers its ICMS as the header's lowers the nota's.
    static RegrasCalculaItem nota() {
        RegrasCalculaItem r;
        r.dinheiroEmCentavos = true;
        r.descontoNaBaseDoIcms = true;
        return r;
    }
    static RegrasCalculaItem brisca() { return {true, true, true, false}; }
    static RegrasCalculaItem kord() { return {true, true, false, false}; }
    static RegrasCalculaItem reemissao() { return {false, false, true, true, true}; }
};

// Where the ICMS rate of a line comes from.
enum class AliquotaIcms {
    DoProduto,         // the product's tax row for the firm's state
    DoCliente,         // 17 within RS, 12 for a registered customer of another state, 17 otherwise
    DoClienteForaDoRS, // as DoCliente, with none within RS and 40 % of the line in the base outside it
};

// Rules of CalculaItemSemImpostos (VL_TOTAL = q x u - d).
struct RegrasItemSemImpostos {
    // The caller's IPI, ICMS and FUNRURAL switches are followed (otherwise no tax is worked out).
    bool segueChaves = false;
    // Right after the first total: three decimals, half a thousandth away from zero.
    bool totalEmTresCasas = false;
    // The final line total rounded to cents.
    bool totalEmCentavos = false;
    AliquotaIcms aliquota = AliquotaIcms::DoProduto;
    // Lines of the trade-in price table "09" carry no ICMS, whatever the ICMS switch says.
    bool icmsPelaTabela = false;
    // DoCliente: the firm's own state is the parameters' UF (otherwise "RS").
    bool estadoDaFirma = false;
    // DoCliente: a product whose rate is 0 keeps the line's PERC_ICMS and has its base worked out (the
    // reduction in REDU_ICMS all the same), instead of carrying no ICMS.
    bool semAliquotaMantemPercentual = false;
    // DoCliente: the product's own rate for the firm's state stands where the rule says 17 (a customer of
    // the firm's state, or of another state without a registration), so the rate printed is the rate taxed.
    bool aliquotaInternaDoProduto = false;
    // DoCliente: a product whose rate is 0 carries no ICMS (PERC_ICMS and VL_ICMS 0), its reduced amount
    // in REDU_ICMS and its base in BASE_ICMS, none on a customer line without ICM_IPI; the edition prints
    // read both. A line of DoClienteForaDoRS within RS, which carries none either, is written so always.
    bool semAliquotaReducaoEmValor = false;
    // As RegrasCalculaItem::dinheiroEmCentavos.
    bool dinheiroEmCentavos = false;

    static RegrasItemSemImpostos padrao() { return {}; }
    static RegrasItemSemImpostos nota() {
        RegrasItemSemImpostos r;
        r.dinheiroEmCentavos = true;
        return r;
    }
    static RegrasItemSemImpostos cupom() { return {true, false, false, AliquotaIcms::DoProduto}; }
    static RegrasItemSemImpostos urano() { return {true, true, false, AliquotaIcms::DoProduto}; }
    static RegrasItemSemImpostos quenor() {
        RegrasItemSemImpostos r{true, false, false, AliquotaIcms::DoCliente};
        r.semAliquotaReducaoEmValor = true;
        return r;
    }
    static RegrasItemSemImpostos lirna() {
        RegrasItemSemImpostos r{true, false, false, AliquotaIcms::DoClienteForaDoRS};
        r.semAliquotaReducaoEmValor = true;
        return r;
    }
    // A load nota's lines hold what its printout shows: cents.
    static RegrasItemSemImpostos carga() {
        RegrasItemSemImpostos r{true, false, false, AliquotaIcms::DoCliente, true, true, true, true};
        r.dinheiroEmCentavos = true;
        return r;
    }
    static RegrasItemSemImpostos reemissao() { return {false, false, true, AliquotaIcms::DoProduto}; }
};

// Rules of TotalizaNota.
struct RegrasTotalizaNota {
    enum class Desconto {
        DasLinhas,         // VL_DESC := the lines' discounts; TOT_NOTA takes it off and adds VLR_ACRE
        DoCabecalho,       // VL_DESC as the caller left it, taken off TOT_NOTA; VLR_ACRE added
        DoCabecalhoNaBase, // the header's VL_DESC taken off the total, which also gives BASE_ICMS;
                           // VL_DESC not written, no VLR_ACRE
        Nenhum,            // VL_DESC := the lines' discounts, TOT_NOTA takes off nothing, no VLR_ACRE
    };
    enum class IcmsDaNota {
        PelosPercentuais,    // the ICMS sum less PERC_DESC %, or plus PERC_ACRE % (which wins)
        PelaParteDoDesconto, // less the header discount's share of the products
        Soma,                // the plain ICMS sum
    };
    enum class LinhasForaDoIcms { Nenhuma, Aliquota3, Aliquota2e5 };

    Desconto desconto = Desconto::DasLinhas;
    IcmsDaNota icms = IcmsDaNota::PelosPercentuais;
    LinhasForaDoIcms foraDoIcms = LinhasForaDoIcms::Nenhuma;
    bool gravaComissao = false; // VL_COMISS by PARAMETR.LOCL_COMIS
    // Each VL_TOTAL whose third decimal is 5 summed cut after it with that digit raised to 6.
    bool totalDaLinhaEmTresCasas = false;
    bool semTabelaDeTroca = false;    // lines of price table "09" out of the totals, their ICMS taken off;
                                      // TOT_PROD := TOT_NOTA
    bool cabecalhoEmCentavos = false; // every header value rounded to cents
    // The bases, products, discounts, IPI, substitution and TOT_NOTA rounded to cents; the ICMS, FUNRURAL
    // and weights as summed.
    bool totaisEmCentavos = false;
    bool somaSubstituicao = false; // BASE_SUBST and VL_SUBST summed, VL_SUBST added to TOT_NOTA
    bool semCancelados = false;    // lines marked EDITA "C" (cancelled on the fiscal printer) left out
    // Each line's q x u taken in cents and every amount of the header rounded to cents (rates and weights
    // as they are), for lines worked out in cents.
    bool dinheiroEmCentavos = false;
    // TOT_PROD from each line's VL_TTPROD as stored (a coupon's lines hold what the printer printed)
    // instead of q x u worked out again.
    bool produtosDasLinhas = false;

    static RegrasTotalizaNota padrao() { return {}; }
    static RegrasTotalizaNota nota() {
        RegrasTotalizaNota r;
        r.dinheiroEmCentavos = true;
        return r;
    }
    // A coupon's header holds what the printer printed: cents.
    static RegrasTotalizaNota cupom() {
        RegrasTotalizaNota r;
        r.desconto = Desconto::DoCabecalho;
        r.gravaComissao = true;
        r.cabecalhoEmCentavos = true;
        r.semCancelados = true;
        return r;
    }
    // The Urano's totals keep the lines' third decimal: its header is not cut to cents.
    static RegrasTotalizaNota urano() {
        RegrasTotalizaNota r = cupom();
        r.cabecalhoEmCentavos = false;
        r.totalDaLinhaEmTresCasas = true;
        return r;
    }
    static RegrasTotalizaNota quenor() {
        RegrasTotalizaNota r;
        r.desconto = Desconto::DoCabecalhoNaBase;
        r.gravaComissao = true;
        return r;
    }
    static RegrasTotalizaNota brisca() {
        RegrasTotalizaNota r = quenor();
        r.icms = IcmsDaNota::PelaParteDoDesconto;
        r.foraDoIcms = LinhasForaDoIcms::Aliquota3;
        return r;
    }
    static RegrasTotalizaNota kord() {
        RegrasTotalizaNota r = brisca();
        r.foraDoIcms = LinhasForaDoIcms::Aliquota2e5;
        return r;
    }
    static RegrasTotalizaNota carga() {
        RegrasTotalizaNota r = quenor();
        r.icms = IcmsDaNota::Soma;
        r.semTabelaDeTroca = true;
        r.dinheiroEmCentavos = true;
        return r;
    }
    static RegrasTotalizaNota lirna() {
        RegrasTotalizaNota r;
        r.desconto = Desconto::Nenhum;
        r.icms = IcmsDaNota::Soma;
        r.gravaComissao = true;
        return r;
    }
    static RegrasTotalizaNota reemissao() {
        RegrasTotalizaNota r;
        r.totaisEmCentavos = true;
        r.somaSubstituicao = true;
        return r;
    }
};

// Computes the item row's current line (left in edit state for the caller to post): VL_TOTAL, VL_TTPROD,
// the weights, the tax situation and classification, IPI, ICMS and FUNRURAL. The switches are the texts
// "Sim" and "Não"; this routine takes all three as "Sim". A line whose EDITA is "Nao" is left as typed.
// `fornecedores` is accepted and not used.
void CalculaItem(bde::Table& itens, bde::Table& tributos, bde::Table& clientes, bde::Table& parametros,
                 bde::Table& fornecedores, const QString& icms, const QString& funrural, const QString& ipi,
                 const RegrasCalculaItem& regras = RegrasCalculaItem::padrao());
// The line's values without taxes (unless the rules follow the switches): VL_TOTAL = q x u - d plus the
// line's stored IPI, less its FUNRURAL. The line's tax row is the first of its product for the firm's state;
// `noPrimeiroDoProduto`, when given, is set when `tributos` is left on the first tax row of the product in
// the order COD_PROD;UF, of any state (a caller that wants that row too reads it no second time). The rows
// are left where the search alone leaves them.
void CalculaItemSemImpostos(bde::Table& itens, bde::Table& tributos, bde::Table& clientes,
                            bde::Table& parametros, bde::Table& fornecedores, const QString& icms,
                            const QString& funrural, const QString& ipi,
                            const RegrasItemSemImpostos& regras = RegrasItemSemImpostos::padrao(),
                            bool* noPrimeiroDoProduto = nullptr);

// Sums the document's lines into the nota header (left in edit state for the caller to post) and sets the
// last-sale date ULTM_VENDA of every product of the nota to DT_EMISS, never moving a later date back.
// `marcadas`, when given, remembers the products this caller already marked with that date: a date once
// set is never moved back, so they need no second search (a coupon totalled after every item).
struct UltimasVendasMarcadas {
    QDate data;
    QSet<QString> codigos;
    // The mark's statement and the date as stored, worked out for the last table marked and `data`.
    const bde::Database* banco = nullptr;
    QString tabela, sql, dia;
    // A cursor over the products that a search moved onto the product sold (browsing): a product whose row
    // there already holds the date, or a later one, needs no mark (a shop sells a product many times a day).
    const bde::Table* produtoLido = nullptr;
};
// Notes `codigo` as marked with `emissao` by a write of the caller's own (the stock posting of the same
// sale, in the same transaction), so the totals of that date leave it.
void AnotaUltimaVenda(UltimasVendasMarcadas& marcadas, const QString& codigo, const QDate& emissao);
// The sums of a nota's lines from which TotalizaNota writes the header. A caller that totals after every
// new line keeps them and adds only that line (TotalizaNotaComLinha) instead of summing every line again.
struct SomaDaNota {
    rtl::Currency baseIcms, baseIpi, produtos, descontos, ipi, icms, funrural, totais, baseSubst, valorSubst;
    rtl::Currency comissao;
    double pesoBruto = 0, pesoLiquido = 0;
    int linhas = 0;
};
// `soma`, when given, receives the sums of every line.
void TotalizaNota(bde::Table& itens, bde::Table& parametros, bde::Table& tabelaPrecos, bde::Table& produtos,
                  bde::Table& vendedor, bde::Table& nota,
                  const RegrasTotalizaNota& regras = RegrasTotalizaNota::padrao(),
                  UltimasVendasMarcadas* marcadas = nullptr, SomaDaNota* soma = nullptr);
// The header as TotalizaNota leaves it after one more line: the line where `itens` stands is added to
// `soma` (the sums of the nota's other lines, in their order, as TotalizaNota or this routine left them)
// and the header is written from the sums by the same rules. Only for a line appended after the others:
// a line changed or deleted needs TotalizaNota again.
void TotalizaNotaComLinha(bde::Table& itens, bde::Table& parametros, bde::Table& tabelaPrecos,
                          bde::Table& produtos, bde::Table& vendedor, bde::Table& nota, SomaDaNota& soma,
                          const RegrasTotalizaNota& regras = RegrasTotalizaNota::padrao(),
                          UltimasVendasMarcadas* marcadas = nullptr);

namespace calculos {
// Sets the order only when the table has another: setting one reads the table again from its first row.
void emOrdem(bde::Table& t, const QString& campos);
} // namespace calculos

} // namespace core
