#include "BemaVend.h"

#include "BemaVendRotinas.h"

namespace counter {

void TVenda_balcao::iniciaFechamento() {}

void TVenda_balcao::BBtn_fecharClick() {
    AvisoNaoDisponivel(QStringLiteral("O fechamento do cupom"));
    Edit_Produto->setFocus();
}

void TVenda_balcao::BBtn_fechar2Click() {
    AvisoNaoDisponivel(QStringLiteral("A finalização do cupom"));
}

void TVenda_balcao::AtualizaParcelas() {}

void TVenda_balcao::FazHistorico() {}

} // namespace counter
