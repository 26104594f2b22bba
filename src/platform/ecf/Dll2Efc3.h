#pragma once
// The driver library DLL2EFC3 (Urano 1EFC and 2EFC).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_DLL2EFC3(X)

namespace ecf {

ECF_INTERFACE(Dll2Efc3, ECF_DLL2EFC3)
ECF_GRAVADO(Dll2Efc3, ECF_DLL2EFC3)

} // namespace ecf
