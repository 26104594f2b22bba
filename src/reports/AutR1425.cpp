/*
 * Hands everything to TRel_Fluxo, adding only its own report name.
 */
#include "AutR1425.h"

namespace reports {

TRel_FluxoPatri::TRel_FluxoPatri(QWidget* owner, const OpcoesFluxoGrafico& o)
    : TRel_Fluxo(owner, o, QStringLiteral("TRel_FluxoPatri")) {}

} // namespace reports
