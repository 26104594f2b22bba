#pragma once
// The driver library Mp20fi32 (MP-20 command strings).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_MP20FI32(X)                                                                                      \
    X(int, IniPortaStr, (const QByteArray& porta), (porta))                                                  \
    X(int, FormataTX, (const QByteArray& comando), (comando))                                                \
    X(int, Le_Variaveis, (QByteArray & variaveis), (variaveis))

namespace ecf {

ECF_INTERFACE(Mp20fi32, ECF_MP20FI32)
ECF_GRAVADO(Mp20fi32, ECF_MP20FI32)

} // namespace ecf
