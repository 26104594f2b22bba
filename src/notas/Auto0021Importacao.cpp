// The requests other screens hand the sale screen: a fiscal coupon to turn into a nota (the counter
// sale's nota command) and an order to import (the order screens and the main form's import commands).
#include "Auto0021.h"

#include "core/Auto0000.h"
#include "counter/BemaVendRotinas.h"

namespace notas {

bool TVenda_devol::atendePedidos() {
    core::TT_Inicial& f = *core::T_Inicial;
    if (f.CupomParaNota && !f.CupomEscolhido.isEmpty())
        counter::AvisoNaoDisponivel(QStringLiteral("A emissão de nota fiscal a partir do cupom ") +
                                    f.CupomEscolhido);
    if (f.ImportaPedido) {
        counter::AvisoNaoDisponivel(QStringLiteral("A importação do pedido ") + f.PedidoImportar);
        // Read and cleared as the screen is shown; nothing was imported.
        f.ImportaPedido = false;
        core::ImportouPedido = false;
    }
    return false;
}

void TVenda_devol::encerraPedidos() {
    // The coupon-to-nota mode ends with the screen.
    core::T_Inicial->CupomParaNota = false;
}

void TVenda_devol::preparaImportacao() {
    counter::AvisoNaoDisponivel(QStringLiteral("A importação de pedidos"));
}

} // namespace notas
