#include "Notas.h"

namespace notas {

void RegistraNotas() {}

} // namespace notas
