#include "Intercambio.h"

#include "ImporTXT.h"

#include "core/Registry.h"

namespace exchange {

void RegistraIntercambio() {
    RegistraImporTXT();
}

} // namespace exchange
