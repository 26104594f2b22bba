/*
 * Holds the call table of a driver whose sale is built from separate calls for header, items,
 * subtotal changes, payments and closing, and expands it twice in namespace ecf. Quantities,
 * prices and register values are passed as text, while a few type selectors are plain ints.
 * LeRegistrador is the one entry with an output: its first argument names the register and its
 * second, a non-const reference, takes the value read.
 */
#pragma once
// The driver library DLL2EFC3 (Urano 1EFC and 2EFC).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_DLL2EFC3(X)                                                                                      \
    X(int, InicializaDLL, (const QByteArray& porta), (porta))                                                \
    X(int, ImprimeCabecalho, (), ())                                                                         \
    X(int, VendaItem,                                                                                        \
      (const QByteArray& codigo, const QByteArray& descricao, const QByteArray& quantidade,                  \
       const QByteArray& precoUnitario, const QByteArray& aliquota, const QByteArray& unidade,               \
       const QByteArray& tipo),                                                                              \
      (codigo, descricao, quantidade, precoUnitario, aliquota, unidade, tipo))                               \
    X(int, CancelaItem, (const QByteArray& texto, const QByteArray& numeroItem), (texto, numeroItem))        \
    X(int, CancelaCupom, (const QByteArray& operador, int tipo), (operador, tipo))                           \
    X(int, CancelaVenda, (const QByteArray& tipo), (tipo))                                                   \
    X(int, AvancaLinhas, (const QByteArray& linhas), (linhas))                                               \
    X(int, AcrescimoSubtotal, (const QByteArray& tipo, const QByteArray& texto, const QByteArray& valor),    \
      (tipo, texto, valor))                                                                                  \
    X(int, DescontoSubtotal, (const QByteArray& tipo, const QByteArray& texto, const QByteArray& valor),     \
      (tipo, texto, valor))                                                                                  \
    X(int, Pagamento,                                                                                        \
      (const QByteArray& codigoForma, const QByteArray& nomeForma, const QByteArray& valor,                  \
       const QByteArray& tipo),                                                                              \
      (codigoForma, nomeForma, valor, tipo))                                                                 \
    X(int, Propaganda, (const QByteArray& tipo, const QByteArray& texto), (tipo, texto))                     \
    X(int, FechaCupom, (int tipo), (tipo))                                                                   \
    X(int, LeRegistrador, (const QByteArray& registrador, QByteArray& valor), (registrador, valor))          \
    X(int, AbreGaveta, (), ())                                                                               \
    X(int, Relatorio_XZ, (const QByteArray& tipo), (tipo))                                                   \
    X(int, FinalizaRelatorio, (int tipo), (tipo))

namespace ecf {

// The parameter called tipo changes its C++ type between entries: it is an int in CancelaCupom,
// FechaCupom and FinalizaRelatorio, and a byte array in the others that have it, such as
// CancelaVenda and Relatorio_XZ. A new entry has to use the type the driver function takes, since
// both expansions inherit it. AcrescimoSubtotal and DescontoSubtotal share one signature, so the
// compiler cannot tell a surcharge from a discount if the names are exchanged.
ECF_INTERFACE(Dll2Efc3, ECF_DLL2EFC3)
ECF_GRAVADO(Dll2Efc3, ECF_DLL2EFC3)

} // namespace ecf
