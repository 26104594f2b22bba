#pragma once
// The routines of the Kord counter-sale and nota-sale screens: as the Brisca's, but the line total stays
// quantity x price - discount, and the nota's ICMS leaves out the lines of exactly 2.5 %.
#include "editions/counter/ValidacEdicoes.h"

namespace ValidaKORD {
using namespace editions::balcao;
inline constexpr auto& CalculaItem = editions::CalculaItem<&core::RegrasCalculaItem::kord>;
inline constexpr auto& TotalizaNota = editions::TotalizaNota<&core::RegrasTotalizaNota::kord>;
} // namespace ValidaKORD
