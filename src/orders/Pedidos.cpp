#include "Pedidos.h"

#include "Auto0041.h"
#include "core/Registry.h"

namespace orders {

namespace {

const char* const kTelasPedidos[] = {"TPedd_OS", nullptr};

} // namespace

void RegistraPedidos() {
    core::RegisterForm(QStringLiteral("TPedd_OS"),
                       [](QWidget* owner) -> vcl::TForm* { return new TPedd_OS(owner); });
}

const char* const* TelasDosPedidos() {
    return kTelasPedidos;
}

} // namespace orders
