/*
 * Lists the library's four calls once, as an X-macro of return type, name, parameters and
 * arguments, and gives that one list to both macros taken from Biblioteca.h, so the two expansions
 * agree on names, types and order. A call is therefore changed in the list alone, and its last two
 * groups must keep the same names in the same order. The packet of the read call is a non-const
 * reference because it carries bytes back.
 */
#pragma once
// The driver library SerialMFD (Sweda ST120 command strings).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_SERIALMFD(X)                                                                                     \
    X(int, ECFOpenSerial,                                                                                    \
      (int porta, int velocidade, int tempo, int tentativas, int controle, const QByteArray& canal),         \
      (porta, velocidade, tempo, tentativas, controle, canal))                                               \
    X(int, ECFCloseSerial, (), ())                                                                           \
    X(int, ECFWriteSerial, (const QByteArray& comando, int tamanho, const QByteArray& canal),                \
      (comando, tamanho, canal))                                                                             \
    X(int, ECFReadSerial, (QByteArray & pacote, int tamanho, const QByteArray& canal),                       \
      (pacote, tamanho, canal))

namespace ecf {

ECF_INTERFACE(SerialMFD, ECF_SERIALMFD)
ECF_GRAVADO(SerialMFD, ECF_SERIALMFD)

} // namespace ecf
