#include "BemaVend.h"

#include "BemaVendRotinas.h"

namespace counter {

void TVenda_balcao::iniciaDialogo() {}

bool TVenda_balcao::DialogoFechamento(QChar, double, double) {
    AvisoNaoDisponivel(QStringLiteral("O fechamento do cupom na impressora"));
    return false;
}

} // namespace counter
