#pragma once
// The counter-sale screens of the customer editions, registered by their class names at start.

namespace editions {

void RegistraEdicoesBalcao();

} // namespace editions
