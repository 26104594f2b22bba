#pragma once
// The customer register and the product and customer lookups and queries, offered to the menus and
// callers by their class names.
namespace masterdata {

void RegistraClientesEConsultas();
// The class names registered, ending with nullptr.
const char* const* TelasDosClientesEConsultas();

} // namespace masterdata
