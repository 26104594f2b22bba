#pragma once
// The driver library BEMAFI32 (Bematech MP-2100).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_BEMAFI32(X)

namespace ecf {

ECF_INTERFACE(Bemafi32, ECF_BEMAFI32)
ECF_GRAVADO(Bemafi32, ECF_BEMAFI32)

} // namespace ecf
