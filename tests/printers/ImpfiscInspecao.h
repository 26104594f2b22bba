/*
 * Wraps one component and hands out references to its private members, so a test can read what an
 * exchange left there or set the state an operation starts from. The accessors return the live
 * fields, not copies: a write through one changes the component at once.
 */
#pragma once
// The component's private state as the tests see it: the fields the exchanges fill and the operations read.
#include "printers/Impfisc.h"

namespace printers {

// Reaching private members needs TPrgFisc to name this exact type, in this namespace, as a friend.
struct TPrgFiscInspecao {
    explicit TPrgFiscInspecao(TPrgFisc& p) : p(p) {}
    // Held by reference and not owned, so the component must outlive this object. A temporary is
    // enough for one look, since the reference an accessor returns points into the component and
    // not into the temporary.
    TPrgFisc& p;

    int& FRetorno() { return p.FRetorno; }
    int& FRetornoDaruma() { return p.FRetornoDaruma; }
    int& FPortaUrano() { return p.FPortaUrano; }
    int& FErro() { return p.FErro; }
    QString& FStatusMP20() { return p.FStatusMP20; }
    QString& FComandoMP20() { return p.FComandoMP20; }
    QString& FResposta() { return p.FResposta; }
    QByteArray& FComando() { return p.FComando; }
    int& FAck() { return p.FAck; }
    int& FSt1() { return p.FSt1; }
    int& FSt2() { return p.FSt2; }
    QString& FErroExtendido() { return p.FErroExtendido; }
    int& FRetornoSerial() { return p.FRetornoSerial; }
    QByteArray& FRespostaST120() { return p.FRespostaST120; }
    QByteArray& FDadosST120() { return p.FDadosST120; }
    QByteArray& FTextoST120() { return p.FTextoST120; }
    std::array<QString, 20>& FNomesST120() { return p.FNomesST120; }
    QByteArray& FBlocoD4() { return p.FBlocoD4; }
    QByteArray& FBlocoA4() { return p.FBlocoA4; }
    QByteArray& FBlocoS1() { return p.FBlocoS1; }
    QByteArray& FCabecalhoST120() { return p.FCabecalhoST120; }
    QString& FMensagemST120() { return p.FMensagemST120; }
    QByteArray& FDadosCONVECF() { return p.FDadosCONVECF; }
    QByteArray& FAliquotasST200() { return p.FAliquotasST200; }
    QByteArray& FDescricaoFormasST200() { return p.FDescricaoFormasST200; }
    QByteArray& FAliquotasIndiceST200() { return p.FAliquotasIndiceST200; }
    QByteArray& FTotalizadoresST200() { return p.FTotalizadoresST200; }
    QByteArray& FFormasST200() { return p.FFormasST200; }
    QByteArray& FTotaisVendaST200() { return p.FTotaisVendaST200; }
    QByteArray& FRecebimentosST200() { return p.FRecebimentosST200; }
    QByteArray& FGerenciaisST200() { return p.FGerenciaisST200; }
};

} // namespace printers
