#pragma once
// The driver library dll32phi_nova (Schalter, newer).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_DLL32PHINOVA(X)                                                                                  \
    X(int, ecfFimTransVinc, (const QByteArray& operador, const QByteArray& forma), (operador, forma))        \
    X(int, ecfInicCNFVinculado,                                                                              \
      (const QByteArray& numeroCupom, const QByteArray& forma, const QByteArray& valor),                     \
      (numeroCupom, forma, valor))

namespace ecf {

ECF_INTERFACE(Dll32phiNova, ECF_DLL32PHINOVA)
ECF_GRAVADO(Dll32phiNova, ECF_DLL32PHINOVA)

} // namespace ecf
