#include "Balcao.h"

#include "BemaVend.h"
#include "BuscarClientes.h"
#include "GeraParc.h"
#include "core/Registry.h"

namespace counter {

void RegistraBalcao() {
    RegistraVendaBalcao();
    core::RegisterForm(QStringLiteral("TGeraParcelas"),
                       [](QWidget* owner) { return new TGeraParcelas(owner); });
}

} // namespace counter
