/*
 * A plain TRel_Base that differs only in its object name.
 */
#include "AutR2424.h"

namespace reports {

TRel_TotaisConta::TRel_TotaisConta(TSelR_Base* tela, const DefinicaoRelatorio& d) : TRel_Base(tela, d) {
    setObjectName(QStringLiteral("TRel_TotaisConta"));
}

} // namespace reports
