#include "Pedidos.h"

namespace orders {

void RegistraPedidos() {}

} // namespace orders
