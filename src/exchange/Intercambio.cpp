#include "Intercambio.h"

#include "ImporTXT.h"
#include "Sintegra.h"

#include "core/Registry.h"

namespace exchange {

void RegistraIntercambio() {
    RegistraImporTXT();
    RegistraSintegra();
}

} // namespace exchange
