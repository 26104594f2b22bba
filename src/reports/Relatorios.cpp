#include "Relatorios.h"

#include "Auts0334.h"
#include "Auts0834.h"
#include "RelCadastros.h"

#include "core/Registry.h"

namespace reports {

namespace {
template <class T> void registra(const char* classe) {
    core::RegisterForm(QLatin1String(classe), [](QWidget* o) -> vcl::TForm* { return new T(o); });
}
} // namespace

void RegistraRelatorios() {
    registra<TSelR_Clientes>("TSelR_Clientes");
    registra<TSelR_Fornec>("TSelR_Fornec");
    registra<TSelR_Vendedores>("TSelR_Vendedores");
    registra<TSelR_Transp>("TSelR_Transp");
    registra<TSelR_Simples>("TSelR_Simples");
    registra<TSelR_CFOP>("TSelR_CFOP");
    registra<TSelR_PlanoCta>("TSelR_PlanoCta");
    registra<TSelR_produtos>("TSelR_produtos");
    registra<TSelR_TblPrecos>("TSelR_TblPrecos");
}

} // namespace reports
