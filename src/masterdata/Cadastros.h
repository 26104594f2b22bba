#pragma once
// The registers of master data, offered to the menus by their class names.
namespace masterdata {

void RegistraCadastros();
// The class names registered, ending with nullptr.
const char* const* TelasDosCadastros();

} // namespace masterdata
