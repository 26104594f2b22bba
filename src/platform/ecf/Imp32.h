#pragma once
// The driver library IMP32 (Urano screens).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_IMP32(X)

namespace ecf {

ECF_INTERFACE(Imp32, ECF_IMP32)
ECF_GRAVADO(Imp32, ECF_IMP32)

} // namespace ecf
