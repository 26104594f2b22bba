#include "BemaVend.h"

#include "BemaVendRotinas.h"

namespace counter {

void TVenda_balcao::BBtn_cancelaUltClick() {
    AvisoNaoDisponivel(QStringLiteral("O cancelamento de itens"));
}

void TVenda_balcao::Bbtn_cancelacupomClick() {
    AvisoNaoDisponivel(QStringLiteral("O cancelamento do cupom"));
}

void TVenda_balcao::Exclui_aleatorio() {}

} // namespace counter
