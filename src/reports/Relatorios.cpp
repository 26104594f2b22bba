#include "Relatorios.h"

namespace reports {

void RegistraRelatorios() {}

} // namespace reports
