#include "EdicoesNota.h"

#include "Auto0021Kord.h"
#include "core/Registry.h"

namespace editions {

void RegistraEdicoesNota() {
    core::RegisterForm(QStringLiteral("TVenda_devolKord"),
                       [](QWidget* owner) -> vcl::TForm* { return new TVenda_devolKord(owner); });
}

} // namespace editions
