#include "Intercambio.h"

#include "core/Registry.h"

namespace exchange {

void RegistraIntercambio() {}

} // namespace exchange
