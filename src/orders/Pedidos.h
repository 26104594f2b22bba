#pragma once
// The order and load screens, registered by their class names at start.

namespace orders {

void RegistraPedidos();
// The class names RegistraPedidos registers, ending with a null.
const char* const* TelasDosPedidos();

} // namespace orders
