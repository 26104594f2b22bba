#include "EdicoesNota.h"

#include "core/Registry.h"

namespace editions {

void RegistraEdicoesNota() {}

} // namespace editions
