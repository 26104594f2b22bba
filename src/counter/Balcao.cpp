#include "Balcao.h"

#include "BuscaCupom.h"
#include "BuscarClientes.h"
#include "DialogosVenda.h"
#include "GeraParc.h"
#include "LancaCheques.h"
#include "U_ConsCupom.h"
#include "core/Registry.h"

namespace counter {

namespace {

template <class T> void registra(const char* classe) {
    core::RegisterForm(QLatin1String(classe), [](QWidget* owner) -> vcl::TForm* { return new T(owner); });
}

} // namespace

void RegistraBalcao() {
    registra<TGeraParcelas>("TGeraParcelas");
    registra<TFBuscaCliente>("TFBuscaCliente");
    registra<TFObservacoesCliente>("TFObservacoesCliente");
    registra<TFLancaCheques2>("TFLancaCheques2");
    registra<TFCaixaFechado>("TFCaixaFechado");
    registra<TFConfirma>("TFConfirma");
    registra<TConfiguraCarne>("TConfiguraCarne");
    registra<TFBuscaCupom>("TFBuscaCupom");
    registra<TF_ConsCupom>("TF_ConsCupom");
}

} // namespace counter
