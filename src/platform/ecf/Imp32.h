/*
 * Describes the driver's calls as entries of one macro list, from which the interface and its
 * recording counterpart are both made. Quantities, prices, dates and times travel as QByteArray
 * just as text does; AvancoLinha is the only entry that takes ints. LeRegistradores is the only
 * one with a reference it can write through: registrador goes in and valor is there for the
 * answer, while the other entries can report back only through their int result. LeituraMemFiscal
 * takes a date range and a reduction range together after tipo, so a caller must supply all five
 * arguments.
 */
#pragma once
// The driver library IMP32 (Urano screens).
#include "Biblioteca.h"

// X(ret, Name, (params), (args)) per function; see Biblioteca.h.
#define ECF_IMP32(X)                                                                                         \
    X(int, IniciaImpressora, (const QByteArray& porta), (porta))                                             \
    X(int, FinalizaImpressora, (), ())                                                                       \
    X(int, ImprimeCabecalho, (), ())                                                                         \
    X(int, VendaItem,                                                                                        \
      (const QByteArray& codigo, const QByteArray& descricao, const QByteArray& quantidade,                  \
       const QByteArray& precoUnitario, const QByteArray& aliquota, const QByteArray& unidade,               \
       const QByteArray& tipo),                                                                              \
      (codigo, descricao, quantidade, precoUnitario, aliquota, unidade, tipo))                               \
    X(int, DescontoItem, (const QByteArray& tipo, const QByteArray& texto, const QByteArray& valor),         \
      (tipo, texto, valor))                                                                                  \
    X(int, Pagamento, (const QByteArray& formaPagamento, const QByteArray& valor), (formaPagamento, valor))  \
    X(int, FinalizaVenda, (const QByteArray& tipo, const QByteArray& texto), (tipo, texto))                  \
    X(int, ImprimeLinhaNFiscal, (const QByteArray& texto), (texto))                                          \
    X(int, CancelaCupom, (const QByteArray& texto), (texto))                                                 \
    X(int, AcrescSubTotal, (const QByteArray& tipo, const QByteArray& texto, const QByteArray& valor),       \
      (tipo, texto, valor))                                                                                  \
    X(int, IniciaXZ, (const QByteArray& tipo), (tipo))                                                       \
    X(int, FinalizaXZ, (const QByteArray& tipo), (tipo))                                                     \
    X(int, CarregaTabAliq, (const QByteArray& indice, const QByteArray& aliquota), (indice, aliquota))       \
    X(int, LeituraMemFiscal,                                                                                 \
      (const QByteArray& tipo, const QByteArray& dataInicial, const QByteArray& dataFinal,                   \
       const QByteArray& reducaoInicial, const QByteArray& reducaoFinal),                                    \
      (tipo, dataInicial, dataFinal, reducaoInicial, reducaoFinal))                                          \
    X(int, MensagemPromocional, (const QByteArray& tipo, const QByteArray& mensagem), (tipo, mensagem))      \
    X(int, ProgramaRelogio, (const QByteArray& modo, const QByteArray& data, const QByteArray& hora),        \
      (modo, data, hora))                                                                                    \
    X(int, AvancoLinha, (int estacao, int linhas), (estacao, linhas))                                        \
    X(int, IniciaCupomNFiscal, (), ())                                                                       \
    X(int, FimCupomNFiscal, (), ())                                                                          \
    X(int, LeRegistradores, (const QByteArray& registrador, QByteArray& valor), (registrador, valor))

namespace ecf {

// An entry changed in ECF_IMP32 changes both results here together. Gravadas.h relies on the name
// Imp32Gravado and on building it from a Gravador. The seven arguments of VendaItem share one
// type, with quantidade before precoUnitario, the reverse of DAR_Desc2Lin13Dig in Fs345_32.h, so
// the order has to be checked for each library because the compiler cannot tell them apart.
// DescontoItem and AcrescSubTotal both take tipo, texto and valor in that order, while Pagamento
// ends in valor without a tipo.
ECF_INTERFACE(Imp32, ECF_IMP32)
ECF_GRAVADO(Imp32, ECF_IMP32)

} // namespace ecf
