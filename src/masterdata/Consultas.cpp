/*
 * Makes the customer and product forms creatable by class name. One function enters a factory for
 * each form in the core registry, and the other hands out a constant table of names. Registration
 * has to run before a form is requested by its name.
 */
#include "Consultas.h"

#include "Auto0013.h"
#include "ConsCliPedidos.h"
#include "ConsSaldos1.h"
#include "ConsSaldos3.h"
#include "ConsultaClientes.h"
#include "ConsultaClientes1.h"
#include "ConsultaProdutos.h"
#include "U_ConsCli1.h"
#include "U_ConsCli2.h"
#include "U_ConsCli3.h"
#include "U_ConsProd.h"
#include "core/Registry.h"

namespace masterdata {

namespace {

// The closing nullptr marks the end, so a reader needs no count; new names go before it.
const char* const kTelasConsultas[] = {
    "TCad_Clientes",    "TConsProduto",         "TF_ConsClientes", "TF_ConsClientes1", "TF_ConsClientes2",
    "TF_ConsClientes3", "TConsClientesPedidos", "TConsClientes",   "TConsClientes1",   nullptr};

// The lambda captures nothing and builds a T for the owner it is given. The name must be the class
// name of T, as callers ask for the form by that text.
template <class T> void registraConsulta(const char* classe) {
    core::RegisterForm(QLatin1String(classe), [](QWidget* owner) -> vcl::TForm* { return new T(owner); });
}

} // namespace

void RegistraClientesEConsultas() {
    registraConsulta<TCad_Clientes>("TCad_Clientes");
    registraConsulta<TConsProduto>("TConsProduto");
    registraConsulta<TF_ConsClientes>("TF_ConsClientes");
    registraConsulta<TF_ConsClientes1>("TF_ConsClientes1");
    registraConsulta<TF_ConsClientes2>("TF_ConsClientes2");
    registraConsulta<TF_ConsClientes3>("TF_ConsClientes3");
    registraConsulta<TConsClientesPedidos>("TConsClientesPedidos");
    registraConsulta<TConsClientes>("TConsClientes");
    registraConsulta<TConsClientes1>("TConsClientes1");
    registraConsulta<TF_ConsProd>("TF_ConsProd");
    registraConsulta<TF_ConsSaldos1>("TF_ConsSaldos1");
    registraConsulta<TF_ConsSaldos3>("TF_ConsSaldos3");
}

const char* const* TelasDosClientesEConsultas() {
    return kTelasConsultas;
}

} // namespace masterdata
