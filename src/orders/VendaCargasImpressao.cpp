#include "ImprimeNotaCarga.h"
#include "VendaCargas.h"

namespace orders {

void Tfvendascargas::abreImpressaoNota() {
    // Owned by this screen and modal on its current nota, the one just numbered.
    TTela_ImprNotaCargas tela(this);
    tela.ShowModal();
}

} // namespace orders
