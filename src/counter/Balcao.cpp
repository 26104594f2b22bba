#include "Balcao.h"

#include "BuscarClientes.h"
#include "DialogosVenda.h"
#include "GeraParc.h"
#include "LancaCheques.h"
#include "core/Registry.h"

namespace counter {

void RegistraBalcao() {
    core::RegisterForm(QStringLiteral("TGeraParcelas"),
                       [](QWidget* owner) { return new TGeraParcelas(owner); });
}

} // namespace counter
