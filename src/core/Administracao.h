#pragma once
// The screens of the system's administration: parameters and users, system adjustments, change log,
// birthday list, about box and dealer data, and the two password prompts other screens open.
namespace core {

void RegistraAdministracao();
// The class names it registers.
const char* const* TelasDaAdministracao();

} // namespace core
