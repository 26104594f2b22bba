#include "Financeiro.h"

#include "Auto0032.h"
#include "Auto0042.h"
#include "core/Registry.h"

namespace finance {

void RegistraFinanceiro() {
    core::RegisterForm(QStringLiteral("TCad_MovCaixa"),
                       [](QWidget* owner) -> vcl::TForm* { return new TCad_MovCaixa(owner); });
    core::RegisterForm(QStringLiteral("TCad_MovBanc"),
                       [](QWidget* owner) -> vcl::TForm* { return new TCad_MovBanc(owner); });
}

} // namespace finance
