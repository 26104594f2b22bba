#include "Notas.h"

#include "Auto0021.h"
#include "Auto0035.h"
#include "core/Registry.h"

namespace notas {

void RegistraNotas() {
    core::RegisterForm(QStringLiteral("TVenda_devol"), [](QWidget* owner) -> vcl::TForm* {
        auto* tela = new TVenda_devol(owner);
        Venda_devol = tela;
        return tela;
    });
    core::RegisterForm(QStringLiteral("TCad_NotasConfig"),
                       [](QWidget* owner) -> vcl::TForm* { return new TCad_NotasConfig(owner); });
}

} // namespace notas
