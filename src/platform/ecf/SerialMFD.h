#pragma once
// The driver library SerialMFD (Sweda ST120 command strings).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_SERIALMFD(X)

namespace ecf {

ECF_INTERFACE(SerialMFD, ECF_SERIALMFD)
ECF_GRAVADO(SerialMFD, ECF_SERIALMFD)

} // namespace ecf
