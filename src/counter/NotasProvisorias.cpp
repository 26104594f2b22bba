#include "NotasProvisorias.h"

#include "BemaVendRotinas.h"
#include "core/Auto0000.h"

namespace counter {

TImprBloquetosProvisoria::TImprBloquetosProvisoria(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("Impr_Bloquetos"));
    SetCaption(QStringLiteral("Impressão de Bloquetos/Duplicatas"));
}

void TImprBloquetosProvisoria::FormShow() {
    core::TT_Inicial& f = *core::T_Inicial;
    BloquetoDoCupom = f.BloquetoDoCupom;
    CupomRecebido = f.BloquetoDoCupom ? f.CupomEscolhido : QString();
    f.BloquetoDoCupom = false;
    AvisoNaoDisponivel(CupomRecebido.isEmpty()
                           ? QStringLiteral("A impressão de bloquetos")
                           : QStringLiteral("A impressão dos bloquetos do cupom ") + CupomRecebido);
}

} // namespace counter
