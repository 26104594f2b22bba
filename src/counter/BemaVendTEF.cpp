#include "BemaVend.h"

#include "BemaVendRotinas.h"

namespace counter {

void TVenda_balcao::iniciaTEF() {}

void TVenda_balcao::VerificaTEF_Pendente() {
    AvisoNaoDisponivel(QStringLiteral("A recuperação de transações TEF pendentes"));
}

void TVenda_balcao::ValidaTEF() {
    AvisoNaoDisponivel(QStringLiteral("O pagamento com cartão"));
    TEFAprovado = false;
}

void TVenda_balcao::ContinuaTEF() {}

void TVenda_balcao::SpeedButton8Click() {
    AvisoNaoDisponivel(QStringLiteral("O pagamento com cartão"));
}

} // namespace counter
