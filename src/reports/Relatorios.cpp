#include "Relatorios.h"

#include "Auts1214.h"
#include "Auts2214.h"
#include "Auts3214.h"
#include "Auts4214.h"
#include "auts1215.h"
#include "ContasPorVendedor.h"
#include "RelatorioVendasDiaraia.h"
#include "TabelasTrabalho.h"

#include "core/Registry.h"

namespace reports {

namespace {
template <class T> void registra(const char* classe) {
    core::RegisterForm(QLatin1String(classe), [](QWidget* owner) -> vcl::TForm* { return new T(owner); });
}
} // namespace

void RegistraRelatorios() {
    registra<TSelR_VendasCli>("TSelR_VendasCli");
    registra<TSelR_VendasProd>("TSelR_VendasProd");
    registra<TSelR_VendasPraca>("TSelR_VendasPraca");
    registra<TSelR_VendasVendedor>("TSelR_VendasVendedor");
    registra<TSelR_CusvaABCVendas>("TSelR_CusvaABCVendas");
    DeclaraTabelasTrabalho();
    core::RegisterForm(QStringLiteral("TResumoDia"),
                       [](QWidget* o) -> vcl::TForm* { return new TResumoDia(o); });
    core::RegisterForm(QStringLiteral("TContasVendedor"),
                       [](QWidget* o) -> vcl::TForm* { return new TContasVendedor(o); });
}

} // namespace reports
