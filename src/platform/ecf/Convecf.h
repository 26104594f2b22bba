/*
 * Declares the library from one list: the macro ECF_CONVECF holds an entry per function, and two
 * expansions turn it into the interface Convecf and its recording class. Opening and closing the
 * port take no arguments, so the port is chosen outside these calls. Each function with a
 * QByteArray& fills that single buffer and returns an int, so the text and the return code reach
 * the caller separately. The function names share the prefix ECF_ with the declaring macros, so a
 * new entry must not be named like one of them, such as ECF_GRAVA, or the preprocessor would
 * expand it.
 */
#pragma once
// The driver library CONVECF (Sweda S7000 and ST200).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_CONVECF(X)                                                                                       \
    X(int, ECF_AbrePortaSerial, (), ())                                                                      \
    X(int, ECF_FechaPortaSerial, (), ())                                                                     \
    X(int, ECF_AbreCupom, (int tipo), (tipo))                                                                \
    X(int, ECF_VendeItem,                                                                                    \
      (const QByteArray& codigo, const QByteArray& descricao, const QByteArray& aliquota,                    \
       const QByteArray& tipoQuantidade, const QByteArray& quantidade, int casasDecimais,                    \
       const QByteArray& valorUnitario, const QByteArray& tipoDesconto, const QByteArray& desconto),         \
      (codigo, descricao, aliquota, tipoQuantidade, quantidade, casasDecimais, valorUnitario, tipoDesconto,  \
       desconto))                                                                                            \
    X(int, ECF_CancelaItemGenerico, (const QByteArray& numeroItem), (numeroItem))                            \
    X(int, ECF_CancelaCupom, (), ())                                                                         \
    X(int, ECF_IniciaFechamentoCupom,                                                                        \
      (const QByteArray& acrescimoDesconto, const QByteArray& tipoAcrescimoDesconto,                         \
       const QByteArray& valor),                                                                             \
      (acrescimoDesconto, tipoAcrescimoDesconto, valor))                                                     \
    X(int, ECF_EfetuaFormaPagamentoDescricaoForma,                                                           \
      (const QByteArray& formaPagamento, const QByteArray& valor, int tipo), (formaPagamento, valor, tipo))  \
    X(int, ECF_TerminaFechamentoCupom, (const QByteArray& mensagem), (mensagem))                             \
    X(int, ECF_FechaCupom,                                                                                   \
      (const QByteArray& formaPagamento, const QByteArray& acrescimoDesconto,                                \
       const QByteArray& tipoAcrescimoDesconto, const QByteArray& valorAcrescimoDesconto,                    \
       const QByteArray& valorPago, const QByteArray& mensagem),                                             \
      (formaPagamento, acrescimoDesconto, tipoAcrescimoDesconto, valorAcrescimoDesconto, valorPago,          \
       mensagem))                                                                                            \
    X(int, ECF_RetornaCOO, (QByteArray & numeroCupom), (numeroCupom))                                        \
    X(int, ECF_AcionaGaveta, (), ())                                                                         \
    X(int, ECF_Sangria, (const QByteArray& valor), (valor))                                                  \
    X(int, ECF_Suprimento, (const QByteArray& valor, const QByteArray& formaPagamento),                      \
      (valor, formaPagamento))                                                                               \
    X(int, ECF_ReducaoZ, (const QByteArray& data, const QByteArray& hora), (data, hora))                     \
    X(int, ECF_LeituraX, (), ())                                                                             \
    X(int, ECF_RetornoAliquotas, (QByteArray & dados), (dados))                                              \
    X(int, ECF_VerificaDescricaoFormasPagamento, (QByteArray & dados), (dados))                              \
    X(int, ECF_LerAliquotasComIndice, (QByteArray & dados), (dados))                                         \
    X(int, ECF_VerificaTotalizadoresNaoFiscaisEx, (QByteArray & dados), (dados))                             \
    X(int, ECF_VerificaRelatorioGerencialProgMFD, (QByteArray & dados), (dados))                             \
    X(int, ECF_VerificaFormasPagamento, (QByteArray & dados), (dados))                                       \
    X(int, ECF_TotaisVenda, (QByteArray & dados), (dados))                                                   \
    X(int, ECF_VerificaRecebimentoNaoFiscalMFD, (QByteArray & dados), (dados))

namespace ecf {

ECF_INTERFACE(Convecf, ECF_CONVECF)
ECF_GRAVADO(Convecf, ECF_CONVECF)

} // namespace ecf
