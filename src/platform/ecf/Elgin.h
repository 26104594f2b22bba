#pragma once
// The driver library Elgin.
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_ELGIN(X)

namespace ecf {

ECF_INTERFACE(Elgin, ECF_ELGIN)
ECF_GRAVADO(Elgin, ECF_ELGIN)

} // namespace ecf
