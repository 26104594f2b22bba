#pragma once
// The driver library Mp20fi32 (MP-20 command strings).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_MP20FI32(X)

namespace ecf {

ECF_INTERFACE(Mp20fi32, ECF_MP20FI32)
ECF_GRAVADO(Mp20fi32, ECF_MP20FI32)

} // namespace ecf
