#pragma once
// The Lirna nota print: the Quenor print without the reduced-base notes and with the name as recorded.
#include "Auto0121Quenor.h"

namespace editions {

class TTela_ImprNotaLirna : public TTela_ImprNotaQuenor {
    Q_OBJECT
public:
    explicit TTela_ImprNotaLirna(QWidget* owner);
};

} // namespace editions
