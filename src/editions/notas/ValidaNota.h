#pragma once
// The routines of the Quenor nota-sale screen: the editions' checks, postings and numbers, the next code of
// a register, the ICMS rate by the customer's state and registration, and the nota totals from the header's
// discount with VL_ICM by the discount and surcharge percentages.
#include "editions/counter/ValidacEdicoes.h"

namespace ValidaNota {
using namespace editions::lancamentos;
using namespace editions::verificacoes;
using core::ProximoCodigo;
inline constexpr auto& CalculaItemSemImpostos =
    editions::CalculaItemSemImpostos<&core::RegrasItemSemImpostos::quenor>;
inline constexpr auto& TotalizaNota = editions::TotalizaNota<&core::RegrasTotalizaNota::quenor>;
} // namespace ValidaNota
