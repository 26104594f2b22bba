#pragma once
// The nota-sale screens and nota prints of the customer editions, registered by their class names at start.

namespace editions {

void RegistraEdicoesNota();

} // namespace editions
