#pragma once
// The stock adjustment screens and reports and the bank registers, offered to the menus by their class names.
namespace masterdata {

void RegistraTelasDeEstoque();

} // namespace masterdata
