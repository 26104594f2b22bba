#pragma once
// How the order screens last printed an order: "Pedd" as an order, "Orca" as a quote (empty until one
// prints). The sale screen's order-style printout of a nota reads it for its signature lines.
#include <QString>

namespace core {

extern QString TipoRelPedido;

} // namespace core
