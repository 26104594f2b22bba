#pragma once
// The routines of the Lirna nota-sale screen: the editions' checks, postings and numbers, no ICMS within RS
// and 40 % of the line in the base outside it, and the nota totals without a header discount.
#include "editions/counter/ValidacEdicoes.h"

namespace validacLirna {
using namespace editions::lancamentos;
using namespace editions::verificacoes;
inline constexpr auto& CalculaItemSemImpostos =
    editions::CalculaItemSemImpostos<&core::RegrasItemSemImpostos::lirna>;
inline constexpr auto& TotalizaNota = editions::TotalizaNota<&core::RegrasTotalizaNota::lirna>;
} // namespace validacLirna
