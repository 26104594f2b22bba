/*
 * Fixes the shared accounts screen to the payables side and picks the band report class for the
 * requested type.
 */
#include "AutS0124.h"

namespace reports {

TSelR_CtasPagar::TSelR_CtasPagar(QWidget* owner) : TSelR_Contas(owner, LadoContas::Pagar) {
    setObjectName(QStringLiteral("TSelR_CtasPagar"));
}

TRel_Contas* TSelR_CtasPagar::CriaGrafico(int tipo, const CriteriosContas& c) {
    switch (tipo) {
    case ContasPorParceiro:
        return new TRel_CtasPagarFornec(this, c);
    case ContasQuitadas:
        return new TRel_CtasPagarPagaS(this, c);
    case ContasExtrato:
        return new TRel_CtasPagarExtrato(this, c);
    // ContasAbertas, like any type without its own case, gets the open accounts.
    default:
        return new TRel_CtasPagar(this, c);
    }
}

} // namespace reports
