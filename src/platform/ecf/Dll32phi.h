/*
 * Tabulates a driver interface that mixes commands with status queries, then expands the table
 * twice in namespace ecf. Most entries are commands returning int; ecfStatusCupom, ecfStatusImp,
 * ecfStatusAliquotas and ecfLeituraXSerial hand their answer back directly as a QByteArray. No
 * entry has a non-const reference parameter, so whatever a call reports reaches the caller through
 * its return value. Several commands take an int called modo ahead of their texts and amounts.
 * Sales pass taxa as an int, whereas ecfCargaTabAliq takes an int index and the rate itself as
 * text.
 */
#pragma once
// The driver library dll32phi (Schalter).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_DLL32PHI(X)                                                                                      \
    X(int, ecfImpCab, (int modo), (modo))                                                                    \
    X(int, ecfVendaItem, (const QByteArray& descricao, const QByteArray& valor, int taxa),                   \
      (descricao, valor, taxa))                                                                              \
    X(int, ecfVenda_Item,                                                                                    \
      (const QByteArray& codigo, const QByteArray& descricao, const QByteArray& quantidadeInteira,           \
       const QByteArray& quantidadeDecimais, const QByteArray& valorUnitario, int taxa),                     \
      (codigo, descricao, quantidadeInteira, quantidadeDecimais, valorUnitario, taxa))                       \
    X(int, ecfDescItem, (int modo, const QByteArray& texto, const QByteArray& valor), (modo, texto, valor))  \
    X(int, ecfCancItemDef, (const QByteArray& numeroItem, const QByteArray& texto), (numeroItem, texto))     \
    X(int, ecfCancDoc, (const QByteArray& operador), (operador))                                             \
    X(int, ecfSubTotal, (), ())                                                                              \
    X(int, ecfCancAcresDescSubTotal,                                                                         \
      (int acrescimo, int cancelamento, const QByteArray& texto, const QByteArray& valor),                   \
      (acrescimo, cancelamento, texto, valor))                                                               \
    X(int, ecfPagCancPag,                                                                                    \
      (int modo, const QByteArray& texto, const QByteArray& valor, int parametro1, int parametro2),          \
      (modo, texto, valor, parametro1, parametro2))                                                          \
    X(int, ecfPagamento, (int modo, const QByteArray& forma, const QByteArray& valor, int parametro),        \
      (modo, forma, valor, parametro))                                                                       \
    X(int, ecfPrazoCancPrazo,                                                                                \
      (int modo, const QByteArray& texto, const QByteArray& valor, int parametro1, int parametro2),          \
      (modo, texto, valor, parametro1, parametro2))                                                          \
    X(int, ecfImpLinha, (const QByteArray& linha), (linha))                                                  \
    X(int, ecfFimTrans, (const QByteArray& operador), (operador))                                            \
    X(int, ecfLineFeed, (int estacao, int linhas), (estacao, linhas))                                        \
    X(int, ecfAbreGaveta, (), ())                                                                            \
    X(int, ecfInicCupomNFiscal, (int modo), (modo))                                                          \
    X(int, ecfLXGerencial, (const QByteArray& operador), (operador))                                         \
    X(int, ecfCargaTabAliq, (int indice, const QByteArray& aliquota), (indice, aliquota))                    \
    X(int, ecfAcertaData, (int dia, int mes, int ano, int hora, int minuto, int segundo),                    \
      (dia, mes, ano, hora, minuto, segundo))                                                                \
    X(int, ecfReducaoZ, (const QByteArray& operador), (operador))                                            \
    X(int, ecfLeituraX, (const QByteArray& operador), (operador))                                            \
    X(int, ecfLeitMemFisc,                                                                                   \
      (int tipo, const QByteArray& inicio, const QByteArray& fim, int inicioNumero, int fimNumero,           \
       const QByteArray& operador),                                                                          \
      (tipo, inicio, fim, inicioNumero, fimNumero, operador))                                                \
    X(QByteArray, ecfStatusCupom, (), ())                                                                    \
    X(QByteArray, ecfStatusImp, (), ())                                                                      \
    X(QByteArray, ecfStatusAliquotas, (int indice), (indice))                                                \
    X(QByteArray, ecfLeituraXSerial, (), ())

namespace ecf {

// Whatever the two macros write for an entry has to work with both int and QByteArray as ret,
// because the last four entries return byte arrays. ecfVendaItem and ecfVenda_Item differ in name
// by one underscore but are separate functions: the first takes description, value and taxa, the
// second also takes a code and the quantity split into an integer and a decimal part.
// ecfPagCancPag and ecfPrazoCancPrazo have identical parameter lists, and ecfAcertaData takes six
// ints in the order day, month, year, hour, minute, second, so a mix-up in either place still
// compiles.
ECF_INTERFACE(Dll32phi, ECF_DLL32PHI)
ECF_GRAVADO(Dll32phi, ECF_DLL32PHI)

} // namespace ecf
