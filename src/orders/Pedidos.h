#pragma once
// The order and load screens, registered by their class names at start.

namespace orders {

void RegistraPedidos();

} // namespace orders
