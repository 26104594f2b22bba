#pragma once
// The product and customer lookups and queries, offered to the menus and callers by their class names.
namespace masterdata {

void RegistraConsultas();
// The class names registered, ending with nullptr.
const char* const* TelasDasConsultas();

} // namespace masterdata
