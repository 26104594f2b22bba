#pragma once
// The label screens and routines, registered with the main form's commands.

namespace exchange {

void RegistraEtiquetas();

} // namespace exchange
