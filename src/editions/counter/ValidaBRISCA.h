#pragma once
// The routines of the Brisca counter-sale and nota-sale screens: the editions' shared list, with the line
// discount off the total, ICMS even at rate 0, and the nota's ICMS without the lines whose rate rounds to 3
// and less the header discount's share.
#include "editions/counter/ValidacEdicoes.h"

namespace ValidaBRISCA {
using namespace editions::balcao;
inline constexpr auto& CalculaItem = editions::CalculaItem<&core::RegrasCalculaItem::brisca>;
inline constexpr auto& TotalizaNota = editions::TotalizaNota<&core::RegrasTotalizaNota::brisca>;
} // namespace ValidaBRISCA
