#include "Relatorios.h"

#include "AutS0124.h"
#include "AutS0224.h"

#include "core/Registry.h"

namespace reports {

namespace {
template <class T> void registra(const char* classe) {
    core::RegisterForm(QLatin1String(classe), [](QWidget* o) -> vcl::TForm* { return new T(o); });
}
} // namespace

void RegistraRelatorios() {
    registra<TSelR_CtasPagar>("TSelR_CtasPagar");
    registra<TSelR_CtasReceber>("TSelR_CtasReceber");
}

} // namespace reports
