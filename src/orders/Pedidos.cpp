#include "Pedidos.h"

#include "Auto0041.h"
#include "AutorizaPreco.h"
#include "TelaSenha.h"
#include "core/Registry.h"

namespace orders {

namespace {

const char* const kTelasPedidos[] = {"TPedd_OS", "TFAutoriza", "TFSenha", nullptr};

} // namespace

void RegistraPedidos() {
    core::RegisterForm(QStringLiteral("TPedd_OS"),
                       [](QWidget* owner) -> vcl::TForm* { return new TPedd_OS(owner); });
    core::RegisterForm(QStringLiteral("TFAutoriza"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFAutoriza(owner); });
    core::RegisterForm(QStringLiteral("TFSenha"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFSenha(owner); });
}

const char* const* TelasDosPedidos() {
    return kTelasPedidos;
}

} // namespace orders
