#pragma once
// What the product register and the price-table register share: the unit price a table gives a product
// from its price 1, and the writing of the product's item in a table.
#include <QString>
#include <QVariant>

namespace bde {
class Table;
}

namespace masterdata {

// The price 1 with the table's percentage added ("desconto": taken off). The amount is rounded to the
// nearest ten-thousandth (ties to even) before it is applied; the result is not rounded to cents.
double ValorDaTabela(double preco, const QString& tipo, double perc);

struct ProdutoParaTabela {
    QString codigo;
    QString nome;
    QString grupo;
    QString fornecedor;
    double preco = 0;
    QVariant comissao;
};

// Updates the product's item of the table, or appends it, with the product's data and the table's price;
// `itens` is a cursor over PRECOTBL.DB of the caller's own. The item is posted at once.
void GravaItemDaTabela(bde::Table& itens, const QString& tabela, const QString& tipo, double perc,
                       const ProdutoParaTabela& produto);

} // namespace masterdata
