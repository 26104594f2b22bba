#pragma once
// The driver library InterfaceEpson.
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_INTERFACEEPSON(X)

namespace ecf {

ECF_INTERFACE(InterfaceEpson, ECF_INTERFACEEPSON)
ECF_GRAVADO(InterfaceEpson, ECF_INTERFACEEPSON)

} // namespace ecf
