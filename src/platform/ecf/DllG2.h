#pragma once
// The driver library DllG2 (Urano, named parameters).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_DLLG2(X)

namespace ecf {

ECF_INTERFACE(DllG2, ECF_DLLG2)
ECF_GRAVADO(DllG2, ECF_DLLG2)

} // namespace ecf
