#include "Notas.h"

#include "Auto0035.h"

#include "core/Registry.h"

namespace notas {

void RegistraNotas() {
    core::RegisterForm(QStringLiteral("TCad_NotasConfig"),
                       [](QWidget* owner) -> vcl::TForm* { return new TCad_NotasConfig(owner); });
}

} // namespace notas
