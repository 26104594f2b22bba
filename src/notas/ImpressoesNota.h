#pragma once
// The sale document's plain printouts on the text printer: the nota laid out as an order (shown in the
// preview first) and the 40-column installment ticket (straight to the printer). Each prints the document
// the header dataset stands on, with the header's values as they are (an edit not yet posted included)
// and its items and receivables as stored. A customer, product, seller or payment form missing from its
// register prints blank fields.
namespace bde {
class Table;
}
namespace printers {
class TPrintFast;
}

namespace notas {

// False when the printer or the preview could not start (nothing was printed).
bool ImprimePedidoDaNota(printers::TPrintFast& pf, const bde::Table& cabecalho);
bool ImprimeCarne(printers::TPrintFast& pf, const bde::Table& cabecalho);

} // namespace notas
