/*
 * Lists the driver's functions once, and the two macros at the end turn that list into code, so
 * both work from the same names and signatures. Params and args each sit in parentheses so that
 * their commas do not split a macro argument, and a function without parameters still needs both
 * empty pairs. The args repeat the parameter names in the same order. Every entry returns an int,
 * and DAR_Resposta alone takes a QByteArray it can change, with tamanho beside it.
 */
#pragma once
// The driver library fs345_32 (older Daruma library).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_FS345_32(X)                                                                                      \
    X(int, DAR_AbreSerial, (const QByteArray& configuracao), (configuracao))                                 \
    X(int, DAR_Resposta, (QByteArray & resposta, int tamanho), (resposta, tamanho))                          \
    X(int, DAR_Erro, (), ())                                                                                 \
    X(int, DAR_AbreCupomFiscal, (const QByteArray& espera), (espera))                                        \
    X(int, DAR_Desc2Lin13Dig,                                                                                \
      (const QByteArray& aliquota, const QByteArray& codigo, const QByteArray& tipoDesconto,                 \
       const QByteArray& desconto, const QByteArray& precoUnitario, const QByteArray& quantidade,            \
       const QByteArray& separador, const QByteArray& descricao, const QByteArray& espera),                  \
      (aliquota, codigo, tipoDesconto, desconto, precoUnitario, quantidade, separador, descricao, espera))   \
    X(int, DAR_CancelaItem, (const QByteArray& numeroItem, const QByteArray& espera), (numeroItem, espera))  \
    X(int, DAR_CancelaDoc, (const QByteArray& espera), (espera))                                             \
    X(int, DAR_Subtotal, (const QByteArray& espera), (espera))                                               \
    X(int, DAR_Totaliza, (const QByteArray& tipo, const QByteArray& valor, const QByteArray& espera),        \
      (tipo, valor, espera))                                                                                 \
    X(int, DAR_DescFormPag,                                                                                  \
      (const QByteArray& forma, const QByteArray& valor, const QByteArray& texto, const QByteArray& espera), \
      (forma, valor, texto, espera))                                                                         \
    X(int, DAR_FechaCupom, (const QByteArray& mensagem, const QByteArray& espera), (mensagem, espera))       \
    X(int, DAR_LeAliquotas, (const QByteArray& espera), (espera))                                            \
    X(int, DAR_LinhaX, (const QByteArray& texto, const QByteArray& espera), (texto, espera))                 \
    X(int, DAR_AbreGaveta, (), ())                                                                           \
    X(int, DAR_ReducaoZ, (const QByteArray& dataHora, const QByteArray& espera), (dataHora, espera))         \
    X(int, DAR_LeituraX, (const QByteArray& espera), (espera))

namespace ecf {

// ECF_FS345_32 is handed over by name and expands only where it is applied to an X. A new entry at
// the end of the list needs a backslash on the line before it. Where espera is taken it comes
// last, and DAR_Desc2Lin13Dig has precoUnitario before quantidade; these share one type, so
// swapped arguments would still compile.
ECF_INTERFACE(Fs345_32, ECF_FS345_32)
ECF_GRAVADO(Fs345_32, ECF_FS345_32)

} // namespace ecf
