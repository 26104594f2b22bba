/*
 * Leaves all the work to TRel_Base and sets the object name.
 */
#include "AutR2425.h"

namespace reports {

TRel_TotaisContaPatri::TRel_TotaisContaPatri(TSelR_Base* tela, const DefinicaoRelatorio& d)
    : TRel_Base(tela, d) {
    setObjectName(QStringLiteral("TRel_TotaisContaPatri"));
}

} // namespace reports
