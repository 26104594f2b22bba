#pragma once
// The routines of the Urano counter sale: the postings and numbers, ValidaReal and TiraCaracter, the line
// total to three decimals with the caller's tax switches, and the nota totals that raise a line's third
// decimal of 5 and keep the header's own discount and surcharge.
#include "editions/counter/ValidacEdicoes.h"

namespace ValidacUrano {
using namespace editions::lancamentos;
using core::TiraCaracter;
using core::ValidaReal;
inline constexpr auto& CalculaItemSemImpostos =
    editions::CalculaItemSemImpostos<&core::RegrasItemSemImpostos::urano>;
inline constexpr auto& TotalizaNota = editions::TotalizaNota<&core::RegrasTotalizaNota::urano>;
} // namespace ValidacUrano
