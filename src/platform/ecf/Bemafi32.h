/*
 * Lists the functions of the library once, as the macro ECF_BEMAFI32, and expands that list into
 * an interface and a class that records calls. Each entry carries its parameters twice: the typed
 * list goes into the declarations, the bare names are what the recorder receives, so both must
 * keep the same order. Every entry returns an int, so texts and numbers from the printer come back
 * through the QByteArray& and int& parameters. The list is one spliced line: a // comment inside
 * it would swallow the entries below.
 */
#pragma once
// The driver library BEMAFI32 (Bematech MP-2100). Bematech_FI_RetornoImpressoraMFD gives the status of the
// last command: ACK, ST1, ST2 and, in ST3, the printer's own error number (0 when it was carried out).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_BEMAFI32(X)                                                                                      \
    X(int, Bematech_FI_AbreCupom, (const QByteArray& cpf), (cpf))                                            \
    X(int, Bematech_FI_VendeItem,                                                                            \
      (const QByteArray& codigo, const QByteArray& descricao, const QByteArray& aliquota,                    \
       const QByteArray& tipoQuantidade, const QByteArray& quantidade, int casasDecimais,                    \
       const QByteArray& valorUnitario, const QByteArray& tipoDesconto, const QByteArray& desconto),         \
      (codigo, descricao, aliquota, tipoQuantidade, quantidade, casasDecimais, valorUnitario, tipoDesconto,  \
       desconto))                                                                                            \
    X(int, Bematech_FI_CancelaItemGenerico, (const QByteArray& numeroItem), (numeroItem))                    \
    X(int, Bematech_FI_CancelaCupom, (), ())                                                                 \
    X(int, Bematech_FI_IniciaFechamentoCupom,                                                                \
      (const QByteArray& acrescimoDesconto, const QByteArray& tipoAcrescimoDesconto,                         \
       const QByteArray& valor),                                                                             \
      (acrescimoDesconto, tipoAcrescimoDesconto, valor))                                                     \
    X(int, Bematech_FI_EfetuaFormaPagamento, (const QByteArray& formaPagamento, const QByteArray& valor),    \
      (formaPagamento, valor))                                                                               \
    X(int, Bematech_FI_TerminaFechamentoCupom, (const QByteArray& mensagem), (mensagem))                     \
    X(int, Bematech_FI_FechaCupom,                                                                           \
      (const QByteArray& formaPagamento, const QByteArray& acrescimoDesconto,                                \
       const QByteArray& tipoAcrescimoDesconto, const QByteArray& valorAcrescimoDesconto,                    \
       const QByteArray& valorPago, const QByteArray& mensagem),                                             \
      (formaPagamento, acrescimoDesconto, tipoAcrescimoDesconto, valorAcrescimoDesconto, valorPago,          \
       mensagem))                                                                                            \
    X(int, Bematech_FI_RetornoAliquotas, (QByteArray & aliquotas), (aliquotas))                              \
    X(int, Bematech_FI_AbreComprovanteNaoFiscalVinculado,                                                    \
      (const QByteArray& formaPagamento, const QByteArray& valor, const QByteArray& numeroCupom),            \
      (formaPagamento, valor, numeroCupom))                                                                  \
    X(int, Bematech_FI_UsaComprovanteNaoFiscalVinculado, (const QByteArray& texto), (texto))                 \
    X(int, Bematech_FI_AbreRelatorioGerencialMFD, (const QByteArray& indice), (indice))                      \
    X(int, Bematech_FI_UsaRelatorioGerencialMFD, (const QByteArray& texto), (texto))                         \
    X(int, Bematech_FI_FechaRelatorioGerencial, (), ())                                                      \
    X(int, Bematech_FI_AbreRecebimentoNaoFiscalMFD,                                                          \
      (const QByteArray& cpf, const QByteArray& nome, const QByteArray& endereco), (cpf, nome, endereco))    \
    X(int, Bematech_FI_EfetuaRecebimentoNaoFiscalMFD,                                                        \
      (const QByteArray& indiceTotalizador, const QByteArray& valor), (indiceTotalizador, valor))            \
    X(int, Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD,                                              \
      (const QByteArray& acrescimoDesconto, const QByteArray& tipoAcrescimoDesconto,                         \
       const QByteArray& valorAcrescimo, const QByteArray& valorDesconto),                                   \
      (acrescimoDesconto, tipoAcrescimoDesconto, valorAcrescimo, valorDesconto))                             \
    X(int, Bematech_FI_FechaRecebimentoNaoFiscalMFD, (const QByteArray& mensagem), (mensagem))               \
    X(int, Bematech_FI_NumeroCupom, (QByteArray & numeroCupom), (numeroCupom))                               \
    X(int, Bematech_FI_AcionaGaveta, (), ())                                                                 \
    X(int, Bematech_FI_Sangria, (const QByteArray& valor), (valor))                                          \
    X(int, Bematech_FI_Suprimento, (const QByteArray& valor, const QByteArray& formaPagamento),              \
      (valor, formaPagamento))                                                                               \
    X(int, Bematech_FI_ReducaoZ, (const QByteArray& data, const QByteArray& hora), (data, hora))             \
    X(int, Bematech_FI_LeituraX, (), ())                                                                     \
    X(int, Bematech_FI_RetornoImpressoraMFD, (int& ack, int& st1, int& st2, int& st3), (ack, st1, st2, st3)) \
    X(int, Bematech_FI_ImpressaoCarne,                                                                       \
      (const QByteArray& titulo, const QByteArray& valores, const QByteArray& datas, int quantidadeParcelas, \
       const QByteArray& texto, const QByteArray& cliente, const QByteArray& cpf,                            \
       const QByteArray& numeroCupom, int vias, int assinatura),                                             \
      (titulo, valores, datas, quantidadeParcelas, texto, cliente, cpf, numeroCupom, vias, assinatura))

namespace ecf {

// Both expansions take the same list, so an entry added above becomes a pure virtual function that
// each concrete implementation must supply, while Bemafi32Gravado gets its override by itself.
// Scripted values are found by the function's name and by positions counted from 0 over all its
// parameters: preenche("Bematech_FI_RetornoImpressoraMFD", 3, 11) makes the next call hand back 11
// in st3, and the log shows the st3 that went in. Without a script, reference parameters keep the
// caller's values and the result is the recorder's default, 0 at the start. The Gravador is held
// by reference and must outlive the object.
ECF_INTERFACE(Bemafi32, ECF_BEMAFI32)
ECF_GRAVADO(Bemafi32, ECF_BEMAFI32)

} // namespace ecf
