#pragma once
// The finance screens, registered by their class names at start.

namespace finance {

void RegistraFinanceiro();

} // namespace finance
