#include "Financeiro.h"

namespace finance {

void RegistraFinanceiro() {}

} // namespace finance
