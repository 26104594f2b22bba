#pragma once
// The nota sales' screens, registered by their class names at start.

namespace notas {

void RegistraNotas();

} // namespace notas
