/*
 * Gives the driver's functions as one macro list that is expanded twice at the end. Amounts go as
 * QByteArray with an int of their own after them: EPSON_Fiscal_Vender_Item has casasQuantidade for
 * the quantity and casasPreco for the unit price, and EPSON_Fiscal_Pagamento has casasDecimais for
 * valor, so a caller must keep each int in step with the text it follows. Four entries take a
 * QByteArray they can change: the rate table, the counters, the printer state, and reducao as the
 * last parameter of EPSON_RelatorioFiscal_RZ. None of these has a length beside it, as
 * DAR_Resposta in Fs345_32.h does.
 */
#pragma once
// The driver library InterfaceEpson.
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_INTERFACEEPSON(X)                                                                                \
    X(int, EPSON_Fiscal_Abrir_Cupom,                                                                         \
      (const QByteArray& cnpjCpf, const QByteArray& razaoSocial, const QByteArray& endereco1,                \
       const QByteArray& endereco2, int posicao),                                                            \
      (cnpjCpf, razaoSocial, endereco1, endereco2, posicao))                                                 \
    X(int, EPSON_Fiscal_Vender_Item,                                                                         \
      (const QByteArray& codigo, const QByteArray& descricao, const QByteArray& quantidade,                  \
       int casasQuantidade, const QByteArray& unidade, const QByteArray& precoUnitario, int casasPreco,      \
       const QByteArray& aliquota, int linhas),                                                              \
      (codigo, descricao, quantidade, casasQuantidade, unidade, precoUnitario, casasPreco, aliquota,         \
       linhas))                                                                                              \
    X(int, EPSON_Fiscal_Cancelar_Item, (const QByteArray& numeroItem), (numeroItem))                         \
    X(int, EPSON_Fiscal_Cancelar_Cupom, (), ())                                                              \
    X(int, EPSON_Fiscal_Desconto_Acrescimo_Subtotal,                                                         \
      (const QByteArray& valor, int casasDecimais, int desconto, int cancelamento),                          \
      (valor, casasDecimais, desconto, cancelamento))                                                        \
    X(int, EPSON_Fiscal_Pagamento,                                                                           \
      (const QByteArray& meioPagamento, const QByteArray& valor, int casasDecimais,                          \
       const QByteArray& descricao1, const QByteArray& descricao2),                                          \
      (meioPagamento, valor, casasDecimais, descricao1, descricao2))                                         \
    X(int, EPSON_Fiscal_Imprimir_Mensagem,                                                                   \
      (const QByteArray& linha1, const QByteArray& linha2, const QByteArray& linha3,                         \
       const QByteArray& linha4, const QByteArray& linha5, const QByteArray& linha6,                         \
       const QByteArray& linha7, const QByteArray& linha8),                                                  \
      (linha1, linha2, linha3, linha4, linha5, linha6, linha7, linha8))                                      \
    X(int, EPSON_Fiscal_Fechar_Cupom, (int cortarPapel, int adicional), (cortarPapel, adicional))            \
    X(int, EPSON_Obter_Tabela_Aliquotas, (QByteArray & aliquotas), (aliquotas))                              \
    X(int, EPSON_Obter_Contadores, (QByteArray & contadores), (contadores))                                  \
    X(int, EPSON_Impressora_Abrir_Gaveta, (), ())                                                            \
    X(int, EPSON_RelatorioFiscal_RZ,                                                                         \
      (const QByteArray& data, const QByteArray& hora, int casasDecimais, QByteArray& reducao),              \
      (data, hora, casasDecimais, reducao))                                                                  \
    X(int, EPSON_RelatorioFiscal_LeituraX, (), ())                                                           \
    X(int, EPSON_Obter_Estado_Impressora, (QByteArray & estado), (estado))                                   \
    X(int, EPSON_Vinculado_Abrir,                                                                            \
      (const QByteArray& meioPagamento, const QByteArray& valor, int casasDecimais, const QByteArray& coo),  \
      (meioPagamento, valor, casasDecimais, coo))                                                            \
    X(int, EPSON_Vinculado_Linha, (const QByteArray& texto), (texto))                                        \
    X(int, EPSON_Vinculado_Fechar, (), ())

namespace ecf {

// The list has to be defined before these two uses, and the namespace around them is where
// Gravadas.h finds InterfaceEpsonGravado. EPSON_Fiscal_Imprimir_Mensagem has eight fixed lines, so
// a shorter message still needs an argument for each. The pairs desconto and cancelamento, and
// cortarPapel and adicional, are neighbouring ints, so swapping them compiles without complaint.
// EPSON_Vinculado_Linha takes nothing but its text, and no handle passes from
// EPSON_Vinculado_Abrir to it or to EPSON_Vinculado_Fechar, so the signatures do not enforce the
// order open, lines, close; the caller has to keep it.
ECF_INTERFACE(InterfaceEpson, ECF_INTERFACEEPSON)
ECF_GRAVADO(InterfaceEpson, ECF_INTERFACEEPSON)

} // namespace ecf
