/*
 * Adds nothing to TRel_Base except the object name set below.
 */
#include "AutR2324.h"

namespace reports {

TRel_TotaisOperacao::TRel_TotaisOperacao(TSelR_Base* tela, const DefinicaoRelatorio& d) : TRel_Base(tela, d) {
    setObjectName(QStringLiteral("TRel_TotaisOperacao"));
}

} // namespace reports
