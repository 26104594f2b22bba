#include "BemaVend.h"

#include "BemaVendRotinas.h"

namespace counter {

void TVenda_balcao::iniciaComandos() {}

void TVenda_balcao::btnotaClick() {
    AvisoNaoDisponivel(QStringLiteral("A emissão de nota a partir do cupom"));
}

void TVenda_balcao::SpeedButton3Click() {
    AvisoNaoDisponivel(QStringLiteral("A emissão de carnês"));
}

void TVenda_balcao::EmiteRecibo1() {}

void TVenda_balcao::ConfImpr() {}

void TVenda_balcao::ConfImpr1() {}

} // namespace counter
