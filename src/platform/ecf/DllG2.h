/*
 * Tabulates a driver that is run through a generic command channel: ExecutaComando carries just a
 * driver number and a command name, so parameters are handed over beforehand through AdicionaParam
 * and results are fetched afterwards with ObtemRetornos.
 */
#pragma once
// The driver library DllG2 (Urano, named parameters).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_DLLG2(X)                                                                                         \
    X(int, DLLG2_IniciaDriver, (const QByteArray& porta), (porta))                                           \
    X(int, DLLG2_EncerraDriver, (int driver), (driver))                                                      \
    X(int, DLLG2_LimpaParams, (int driver), (driver))                                                        \
    X(int, DLLG2_AdicionaParam, (int driver, const QByteArray& nome, const QByteArray& valor, int tipo),     \
      (driver, nome, valor, tipo))                                                                           \
    X(int, DLLG2_ExecutaComando, (int driver, const QByteArray& comando), (driver, comando))                 \
    X(int, DLLG2_ObtemRetornos, (int driver, QByteArray& retornos, int tamanho), (driver, retornos, tamanho))

namespace ecf {

// The int driver leads the arguments of each entry except IniciaDriver, which takes a port
// instead.
ECF_INTERFACE(DllG2, ECF_DLLG2)
ECF_GRAVADO(DllG2, ECF_DLLG2)

} // namespace ecf
