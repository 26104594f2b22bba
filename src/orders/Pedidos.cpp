/*
 * Puts ten order and load screens into the form registry, each under its class name as text with a
 * factory that builds the form for a given owner. Code that holds only a name can then open a
 * screen without including its header, as the load order screen does when it opens the customer
 * consultation. The same names are also kept as a null-ended list for callers that need to walk
 * them.
 */
#include "Pedidos.h"

#include "Auto0041.h"
#include "AutorizaPreco.h"
#include "PedVenda.h"
#include "PedidosCarga.h"
#include "RelatorioDeCargas.h"
#include "RelatorioProducao.h"
#include "Remanejo.h"
#include "TelaSenha.h"
#include "VendaCargas.h"
#include "core/Registry.h"

namespace orders {

namespace {

// The closing null is the only end mark, because callers receive a bare pointer and no count.
// Nothing ties this list to the registrations below, so a new screen has to be entered in both.
const char* const kTelasPedidos[] = {"TPedd_OS",         "TFAutoriza",     "TFSenha",    "TFPedidos",
                                     "TRelatorioCargas", "Tfvendascargas", "TFPedVenda", "TPedidosPraca",
                                     "TRelProducao",     "TFRemanejo",     nullptr};

} // namespace

// Each factory runs when its form is asked for, so registering builds no widget and opens no
// table.
void RegistraPedidos() {
    core::RegisterForm(QStringLiteral("TPedd_OS"),
                       [](QWidget* owner) -> vcl::TForm* { return new TPedd_OS(owner); });
    core::RegisterForm(QStringLiteral("TFAutoriza"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFAutoriza(owner); });
    core::RegisterForm(QStringLiteral("TFSenha"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFSenha(owner); });
    core::RegisterForm(QStringLiteral("TFPedidos"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFPedidos(owner); });
    core::RegisterForm(QStringLiteral("TRelatorioCargas"),
                       [](QWidget* owner) -> vcl::TForm* { return new TRelatorioCargas(owner); });
    core::RegisterForm(QStringLiteral("Tfvendascargas"),
                       [](QWidget* owner) -> vcl::TForm* { return new Tfvendascargas(owner); });
    core::RegisterForm(QStringLiteral("TFPedVenda"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFPedVenda(owner); });
    core::RegisterForm(QStringLiteral("TPedidosPraca"),
                       [](QWidget* owner) -> vcl::TForm* { return new TPedidosPraca(owner); });
    core::RegisterForm(QStringLiteral("TRelProducao"),
                       [](QWidget* owner) -> vcl::TForm* { return new TRelProducao(owner); });
    core::RegisterForm(QStringLiteral("TFRemanejo"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFRemanejo(owner); });
}

// The array is static: the caller reads up to the null and must not free it.
const char* const* TelasDosPedidos() {
    return kTelasPedidos;
}

} // namespace orders
