#include "EdicoesBalcao.h"

#include "core/Registry.h"

namespace editions {

void RegistraEdicoesBalcao() {}

} // namespace editions
