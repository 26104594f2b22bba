#include "Intercambio.h"

#include "ImprimeCodigoBarras.h"
#include "RegistroEtiquetas.h"

#include "core/Registry.h"

namespace exchange {

void RegistraIntercambio() {
    core::RegisterForm(QStringLiteral("TFImprimeCod"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFImprimeCod(owner); });
    RegistraEtiquetas();
}

} // namespace exchange
