#include "Intercambio.h"

#include "ImporTXT.h"
#include "ImprimeCodigoBarras.h"
#include "Sintegra.h"

#include "core/Registry.h"

namespace exchange {

void RegistraIntercambio() {
    core::RegisterForm(QStringLiteral("TFImprimeCod"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFImprimeCod(owner); });
    RegistraImporTXT();
    RegistraSintegra();
}

} // namespace exchange
