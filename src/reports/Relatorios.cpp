#include "Relatorios.h"

#include "ContasPorVendedor.h"
#include "RelatorioVendasDiaraia.h"
#include "TabelasTrabalho.h"

#include "core/Registry.h"

namespace reports {

void RegistraRelatorios() {
    DeclaraTabelasTrabalho();
    core::RegisterForm(QStringLiteral("TResumoDia"),
                       [](QWidget* o) -> vcl::TForm* { return new TResumoDia(o); });
    core::RegisterForm(QStringLiteral("TContasVendedor"),
                       [](QWidget* o) -> vcl::TForm* { return new TContasVendedor(o); });
}

} // namespace reports
