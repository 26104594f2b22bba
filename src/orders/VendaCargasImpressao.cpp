#include "VendaCargas.h"

namespace orders {

void Tfvendascargas::abreImpressaoNota() {
    // The nota printer opens here, modally on the current nota.
}

} // namespace orders
