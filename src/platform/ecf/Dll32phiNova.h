#pragma once
// The driver library dll32phi_nova (Schalter, newer).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_DLL32PHINOVA(X)

namespace ecf {

ECF_INTERFACE(Dll32phiNova, ECF_DLL32PHINOVA)
ECF_GRAVADO(Dll32phiNova, ECF_DLL32PHINOVA)

} // namespace ecf
