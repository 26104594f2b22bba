#pragma once
// The finance screens, registered by their class names at start.

namespace finance {

void RegistraFinanceiro();
// The class names registered, ending with nullptr (tests take them out again).
const char* const* TelasDoFinanceiro();

} // namespace finance
