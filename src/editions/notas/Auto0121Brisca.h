#pragma once
// The Brisca nota print: the items at 3 % ICMS in a block of their own, those whose rate rounds to 3 out of
// the products total that prints, the tax rows' exempt and substituted products in the additional data, and
// the bases and tax by rate net of the nota's discount.
#include "Auto0121Quenor.h"

namespace editions {

class TTela_ImprNotaBrisca : public TTela_ImprNotaQuenor {
    Q_OBJECT
public:
    explicit TTela_ImprNotaBrisca(QWidget* owner);
};

} // namespace editions
