#pragma once
// The amounts on the emulated printer's roll, as FormatFloat writes them: several on every line it prints,
// so an amount it holds exactly is written straight from its digits, anything else through FormatFloat.
#include "platform/rtl/Currency.h"

#include <QString>

namespace ecf {

// "#,##0.00": thousands grouped, two decimals, rounded half away from zero.
QString valorBobina(rtl::Currency c);
// "0.000": three decimals, no grouping.
QString quantidadeBobina(rtl::Currency c);

} // namespace ecf
