#pragma once
// The driver library Daruma32 (newer Daruma library).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_DARUMA32(X)

namespace ecf {

ECF_INTERFACE(Daruma32, ECF_DARUMA32)
ECF_GRAVADO(Daruma32, ECF_DARUMA32)

} // namespace ecf
