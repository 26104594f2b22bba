#pragma once
// The Kord nota print: the items at 2.5 % ICMS in a block of their own and out of the products total that
// prints, the tax rows' exempt and substituted products in the additional data, OBSERV2 over two lines.
#include "Auto0121Quenor.h"

namespace editions {

class TTela_ImprNotaKORD : public TTela_ImprNotaQuenor {
    Q_OBJECT
public:
    explicit TTela_ImprNotaKORD(QWidget* owner);
};

} // namespace editions
