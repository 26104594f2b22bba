/*
 * Fixes the shared accounts screen to the receivables side and picks the band report class for the
 * requested type.
 */
#include "AutS0224.h"

namespace reports {

TSelR_CtasReceber::TSelR_CtasReceber(QWidget* owner) : TSelR_Contas(owner, LadoContas::Receber) {
    setObjectName(QStringLiteral("TSelR_CtasReceber"));
}

TRel_Contas* TSelR_CtasReceber::CriaGrafico(int tipo, const CriteriosContas& c) {
    switch (tipo) {
    case ContasPorParceiro:
        return new TRel_CtasReceberCliente(this, c);
    case ContasQuitadas:
        return new TRel_CtasRecebRecebidas(this, c);
    case ContasExtrato:
        return new TRel_CtasRecebExtrato(this, c);
    // ContasAbertas has no case of its own; it and unknown types get the open accounts.
    default:
        return new TRel_CtasReceber(this, c);
    }
}

} // namespace reports
