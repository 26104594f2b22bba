#pragma once
// The production lines of the sale orders (ProdPedi.db): one row per complement of an order line, with its
// quantity as typed, its value, the loaded quantity, and the order's load and emission mark. They follow
// their order: stored with its load and mark on every save, deleted with the order or with their line.
#include <QString>
#include <QVariant>

namespace bde {
class Table;
}

namespace orders {

// A complement's quantity as the decimal number its text holds ("2,5" is 2.5); 0 for no number.
double QtdeProducao(const QString& texto);

// Every production row of the order takes the order's load and emission mark, in one transaction.
void GravaProducaoDoPedido(const QString& pedido, const QVariant& carga, const QString& emitido);

// Deletes the sale order `pedidos` stands on with its production rows, its lines and its installments, in one
// transaction; lines and installments of another load under the same code stay.
void ExcluiPedidoDeVenda(bde::Table& pedidos);

// Deletes the current line of an order's lines (`linhas`) with the production rows of its product, in one
// transaction.
void ExcluiLinhaDeVenda(bde::Table& linhas);

} // namespace orders
