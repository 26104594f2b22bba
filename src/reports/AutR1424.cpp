/*
 * Only passes the owner, the options and its name to TRel_Fluxo.
 */
#include "AutR1424.h"

namespace reports {

TRel_FluxoCaixa::TRel_FluxoCaixa(QWidget* owner, const OpcoesFluxoGrafico& o)
    : TRel_Fluxo(owner, o, QStringLiteral("TRel_FluxoCaixa")) {}

} // namespace reports
