#pragma once
// The driver library SERSWEDA (older Sweda; imported by ordinal: 1 open, 2 send and receive, 3 close).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_SERSWEDA(X)                                                                                      \
    X(int, Ordinal1, (int porta, int tempo), (porta, tempo))                                                 \
    X(QByteArray, Ordinal2, (const QByteArray& comando), (comando))                                          \
    X(int, Ordinal3, (int porta), (porta))

namespace ecf {

ECF_INTERFACE(Sersweda, ECF_SERSWEDA)
ECF_GRAVADO(Sersweda, ECF_SERSWEDA)

} // namespace ecf
