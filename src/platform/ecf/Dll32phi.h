#pragma once
// The driver library dll32phi (Schalter).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_DLL32PHI(X)

namespace ecf {

ECF_INTERFACE(Dll32phi, ECF_DLL32PHI)
ECF_GRAVADO(Dll32phi, ECF_DLL32PHI)

} // namespace ecf
