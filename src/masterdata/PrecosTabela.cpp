/*
 * Works out the price that a price table gives a product and stores it in the table's item.
 * GravaItemDaTabela finds or creates the item and gets its unit price from ValorDaTabela.
 */
#include "PrecosTabela.h"

#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

#include <cfenv>
#include <cmath>

namespace masterdata {

double ValorDaTabela(double preco, const QString& tipo, double perc) {
    // The binary product is first cut to nine places so that a decimal tie stays a tie.
    const double decimos = std::round(perc * preco / 100.0 * 1e4 * 1e6) / 1e6;
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // At 3.33 percent of 10.50 the amount is 3496.5 ten-thousandths; the tie goes to the even
    // 3496, so the result is 10.8496, or 10.1504 as a discount. nearbyint obeys the thread's
    // rounding mode, which is why the mode is set before it and the caller's put back after.
    const double a = std::nearbyint(decimos) / 1e4;
    std::fesetround(modo);
    // Only the exact text "desconto" subtracts; any other type adds.
    return tipo == QStringLiteral("desconto") ? preco - a : preco + a;
}

void GravaItemDaTabela(bde::Table& itens, const QString& tabela, const QString& tipo, double perc,
                       const ProdutoParaTabela& produto) {
    // An item is identified by table and product together, so the same product can have one in
    // several tables.
    if (itens.Locate(QStringLiteral("CODIGO;COD_PRODUTO"), {tabela, produto.codigo})) {
        itens.Edit();
    } else {
        itens.Append();
        itens.FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(produto.codigo);
    }
    itens.FieldByName(QStringLiteral("CODIGO")).SetAsString(tabela);
    itens.FieldByName(QStringLiteral("NOME_PROD")).SetAsString(produto.nome);
    itens.FieldByName(QStringLiteral("GRUPO_PROD")).SetAsString(produto.grupo);
    itens.FieldByName(QStringLiteral("FORNE_PROD")).SetAsString(produto.fornecedor);
    itens.FieldByName(QStringLiteral("PERC_COMIS")).SetValue(produto.comissao);
    itens.FieldByName(QStringLiteral("VALOR_UNI")).SetAsFloat(ValorDaTabela(produto.preco, tipo, perc));
    itens.Post();
}

} // namespace masterdata
