#pragma once
// The program block after the check for another running copy: the data a fresh folder needs, the login,
// the main form with the forms that live as long as it. The caller shows the main form.
namespace core {

class TT_Inicial;

TT_Inicial* IniciaPrograma();

}  // namespace core
