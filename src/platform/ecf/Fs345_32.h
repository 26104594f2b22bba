#pragma once
// The driver library fs345_32 (older Daruma library).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_FS345_32(X)

namespace ecf {

ECF_INTERFACE(Fs345_32, ECF_FS345_32)
ECF_GRAVADO(Fs345_32, ECF_FS345_32)

} // namespace ecf
