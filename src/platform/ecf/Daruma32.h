/*
 * Describes a driver's functions once, as an X-macro table, and has two macros expand that table
 * inside namespace ecf. An entry carries the return type, the name, the parameter list and the
 * same parameters as a plain argument list, so one expansion can declare a function while another
 * forwards a call to it. Text and amounts travel as QByteArray, and results come back through
 * non-const references such as numeroCupom, aliquotas or the trio ack, st1 and st2, apart from the
 * int that is returned. The table has to be defined before the lines that expand it.
 */
#pragma once
// The driver library Daruma32 (newer Daruma library).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_DARUMA32(X)                                                                                      \
    X(int, Daruma_FI_AbrePortaSerial, (), ())                                                                \
    X(int, Daruma_FI_AbreCupom, (const QByteArray& cpf), (cpf))                                              \
    X(int, Daruma_FI_NumeroCupom, (QByteArray & numeroCupom), (numeroCupom))                                 \
    X(int, Daruma_FI_VendeItem,                                                                              \
      (const QByteArray& codigo, const QByteArray& descricao, const QByteArray& aliquota,                    \
       const QByteArray& tipoQuantidade, const QByteArray& quantidade, int casasDecimais,                    \
       const QByteArray& valorUnitario, const QByteArray& tipoDesconto, const QByteArray& desconto),         \
      (codigo, descricao, aliquota, tipoQuantidade, quantidade, casasDecimais, valorUnitario, tipoDesconto,  \
       desconto))                                                                                            \
    X(int, Daruma_FI_CancelaItemGenerico, (const QByteArray& numeroItem), (numeroItem))                      \
    X(int, Daruma_FI_CancelaCupom, (), ())                                                                   \
    X(int, Daruma_FI_IniciaFechamentoCupom,                                                                  \
      (const QByteArray& acrescimoDesconto, const QByteArray& tipoAcrescimoDesconto,                         \
       const QByteArray& valor),                                                                             \
      (acrescimoDesconto, tipoAcrescimoDesconto, valor))                                                     \
    X(int, Daruma_FI_EfetuaFormaPagamento, (const QByteArray& formaPagamento, const QByteArray& valor),      \
      (formaPagamento, valor))                                                                               \
    X(int, Daruma_FI_FechaCupom,                                                                             \
      (const QByteArray& formaPagamento, const QByteArray& acrescimoDesconto,                                \
       const QByteArray& tipoAcrescimoDesconto, const QByteArray& valorAcrescimoDesconto,                    \
       const QByteArray& valorPago, const QByteArray& mensagem),                                             \
      (formaPagamento, acrescimoDesconto, tipoAcrescimoDesconto, valorAcrescimoDesconto, valorPago,          \
       mensagem))                                                                                            \
    X(int, Daruma_FI_RetornoAliquotas, (QByteArray & aliquotas), (aliquotas))                                \
    X(int, Daruma_FI_RelatorioGerencial, (const QByteArray& texto), (texto))                                 \
    X(int, Daruma_FI_FechaRelatorioGerencial, (), ())                                                        \
    X(int, Daruma_FI_AbreComprovanteNaoFiscalVinculado,                                                      \
      (const QByteArray& formaPagamento, const QByteArray& valor, const QByteArray& numeroCupom),            \
      (formaPagamento, valor, numeroCupom))                                                                  \
    X(int, Daruma_FI_UsaComprovanteNaoFiscalVinculado, (const QByteArray& texto), (texto))                   \
    X(int, Daruma_FI_FechaComprovanteNaoFiscalVinculado, (), ())                                             \
    X(int, Daruma_FI_AcionaGaveta, (), ())                                                                   \
    X(int, Daruma_FI_Sangria, (const QByteArray& valor), (valor))                                            \
    X(int, Daruma_FI_Suprimento, (const QByteArray& valor, const QByteArray& formaPagamento),                \
      (valor, formaPagamento))                                                                               \
    X(int, Daruma_FI_ReducaoZ, (const QByteArray& data, const QByteArray& hora), (data, hora))               \
    X(int, Daruma_FI_LeituraX, (), ())                                                                       \
    X(int, Daruma_FI_RetornoImpressora, (int& ack, int& st1, int& st2), (ack, st1, st2))                     \
    X(int, Daruma_FI_RetornaErroExtendido, (QByteArray & erroExtendido), (erroExtendido))

namespace ecf {

// Both lines below receive the same table, so a function added to or dropped from it changes both
// expansions together. Params and args are wrapped in parentheses because a comma outside them
// would split the entry into more macro arguments; a function without parameters writes () twice.
// For Sangria, ret, Name and params side by side give int Daruma_FI_Sangria(const QByteArray&
// valor), and Name followed by args gives the call Daruma_FI_Sangria(valor). Args must keep the
// order of params: in VendeItem eight of the nine parameters are byte arrays, so most swaps would
// still compile.
ECF_INTERFACE(Daruma32, ECF_DARUMA32)
ECF_GRAVADO(Daruma32, ECF_DARUMA32)

} // namespace ecf
