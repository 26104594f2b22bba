#pragma once
// The driver library CONVECF (Sweda S7000 and ST200).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_CONVECF(X)

namespace ecf {

ECF_INTERFACE(Convecf, ECF_CONVECF)
ECF_GRAVADO(Convecf, ECF_CONVECF)

} // namespace ecf
