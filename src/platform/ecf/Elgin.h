/*
 * Tabulates one driver's calls for receipts, linked receipts, non-fiscal receivings, management
 * reports and cash movements, and expands the table twice in namespace ecf. Linked receipts and
 * management reports are printed in steps, with an Abre entry to start, a Usa entry that takes
 * text and a Fecha entry to end. RetornoImpressora gives back a numeric code and a text through
 * two references, apart from the int it returns. Three entries with the prefix Wind_ sit in the
 * same table as the Elgin_ ones and so go through the same two expansions.
 */
#pragma once
// The driver library Elgin.
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_ELGIN(X)                                                                                         \
    X(int, Elgin_RetornoImpressora, (int& codigo, QByteArray& texto), (codigo, texto))                       \
    X(int, Elgin_AbreCupom, (const QByteArray& cpf), (cpf))                                                  \
    X(int, Elgin_VendeItem,                                                                                  \
      (const QByteArray& codigo, const QByteArray& descricao, const QByteArray& aliquota,                    \
       const QByteArray& tipoQuantidade, const QByteArray& quantidade, int casasDecimais,                    \
       const QByteArray& valorUnitario, const QByteArray& tipoDesconto, const QByteArray& desconto),         \
      (codigo, descricao, aliquota, tipoQuantidade, quantidade, casasDecimais, valorUnitario, tipoDesconto,  \
       desconto))                                                                                            \
    X(int, Elgin_CancelaItemGenerico, (const QByteArray& numeroItem), (numeroItem))                          \
    X(int, Elgin_CancelaCupom, (), ())                                                                       \
    X(int, Elgin_AcrescimoDescontoSubtotalMFD,                                                               \
      (const QByteArray& acrescimoDesconto, const QByteArray& tipoAcrescimoDesconto,                         \
       const QByteArray& valor),                                                                             \
      (acrescimoDesconto, tipoAcrescimoDesconto, valor))                                                     \
    X(int, Elgin_EfetuaFormaPagamento, (const QByteArray& formaPagamento, const QByteArray& valor),          \
      (formaPagamento, valor))                                                                               \
    X(int, Elgin_TerminaFechamentoCupom, (const QByteArray& mensagem), (mensagem))                           \
    X(int, Elgin_RetornoAliquotas, (QByteArray & aliquotas), (aliquotas))                                    \
    X(int, Elgin_AbreComprovanteNaoFiscalVinculado,                                                          \
      (const QByteArray& formaPagamento, const QByteArray& valor, const QByteArray& numeroCupom),            \
      (formaPagamento, valor, numeroCupom))                                                                  \
    X(int, Elgin_UsaComprovanteNaoFiscalVinculado, (const QByteArray& texto), (texto))                       \
    X(int, Elgin_FechaComprovanteNaoFiscalVinculado, (), ())                                                 \
    X(int, Elgin_AbreRecebimentoNaoFiscalMFD,                                                                \
      (const QByteArray& cpf, const QByteArray& nome, const QByteArray& endereco), (cpf, nome, endereco))    \
    X(int, Elgin_EfetuaRecebimentoNaoFiscalMFD,                                                              \
      (const QByteArray& indiceTotalizador, const QByteArray& valor), (indiceTotalizador, valor))            \
    X(int, Elgin_AbreRelatorioGerencialMFD, (const QByteArray& indice), (indice))                            \
    X(int, Elgin_UsaRelatorioGerencialMFD, (const QByteArray& texto), (texto))                               \
    X(int, Elgin_FechaRelatorioGerencial, (), ())                                                            \
    X(int, Elgin_NumeroCupom, (QByteArray & numeroCupom), (numeroCupom))                                     \
    X(int, Elgin_AcionaGaveta, (), ())                                                                       \
    X(int, Elgin_Sangria, (const QByteArray& valor), (valor))                                                \
    X(int, Elgin_Suprimento, (const QByteArray& valor, const QByteArray& formaPagamento),                    \
      (valor, formaPagamento))                                                                               \
    X(int, Elgin_ReducaoZ, (const QByteArray& data, const QByteArray& hora), (data, hora))                   \
    X(int, Elgin_LeituraX, (), ())                                                                           \
    X(int, Wind_EnviaComando, (const QByteArray& comando, int tamanho), (comando, tamanho))                  \
    X(int, Wind_EnviaBuffer, (const QByteArray& texto), (texto))                                             \
    X(int, Wind_ImprimeCodigoBarrasCODABAR, (const QByteArray& codigo), (codigo))

namespace ecf {

// Closing a receipt is spread over three entries here: AcrescimoDescontoSubtotalMFD for the
// surcharge or discount, EfetuaFormaPagamento for a payment and TerminaFechamentoCupom, which
// takes just the final message. Wind_EnviaComando takes tamanho as an int of its own next to the
// bytes; nothing in the table derives it from comando, so the caller supplies both.
// EfetuaRecebimentoNaoFiscalMFD takes indiceTotalizador before valor, both byte arrays, so
// exchanged arguments compile. A backslash continues the macro on the next line; the last entry
// has none, so appending an entry means adding one there first.
ECF_INTERFACE(Elgin, ECF_ELGIN)
ECF_GRAVADO(Elgin, ECF_ELGIN)

} // namespace ecf
