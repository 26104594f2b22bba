#pragma once
// The text printouts of an order: the order and the quote of the order screen, the order of the sale-orders
// screen, and the load printout of every order of a load with its production lines. Each reads the order
// through cursors of its own.
#include <QString>

class QWidget;

namespace printers {
class TPrintFast;
}

namespace orders {

// The page header and size of an order printout from the parameters and system adjustments; false (after
// the printer's own message) when the report cannot start.
bool IniciaImpressaoPedido(printers::TPrintFast& pf, const QString& titulo2);

// The order or (orcamento) the quote of the order screen, as text.
void ImprimePedidoTexto(printers::TPrintFast& pf, const QString& codigo, bool orcamento);

// The order of the sale-orders screen ("Orçamento"), for the customer typed.
void ImprimePedidoDeVenda(QWidget* owner, const QString& codigo, const QString& cliente);

// Every order of the load, with its production lines to be loaded ("PEDIDOS - CARGA:").
void ImprimeCarga(printers::TPrintFast& pf, qint64 carga);

} // namespace orders
