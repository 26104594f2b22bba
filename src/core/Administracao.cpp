/*
 * Ties form class names to factories, so that a screen can be created from its name alone. A
 * separate list gives the same names to callers that need to walk them.
 */
#include "Administracao.h"

#include "AltRepre.h"
#include "Auto0015.h"
#include "Auto0025.h"
#include "Registry.h"
#include "TelaLog.h"
#include "TelaMostraNiver.h"
#include "TelaVerificaSenha.h"
#include "U_AjusteSist.h"
#include "VerSenha.h"

namespace core {

namespace {

// The captureless lambda only builds the form, handing it the owner it receives; each F needs a
// constructor taking a QWidget*.
template <class F> void registraAdm(const char* classe) {
    RegisterForm(QLatin1String(classe), [](QWidget* owner) -> vcl::TForm* { return new F(owner); });
}

// The closing nullptr marks the end, since callers get no count; a screen added here also needs
// its registration below.
const char* const kTelasAdministracao[] = {"TParametros",     "TF_AjusteSist",  "TFLog",
                                           "TMostraNiver",    "TInforma",       "TAlteraRepres",
                                           "TFVerificaSenha", "TVerificaSenha", nullptr};

} // namespace

const char* const* TelasDaAdministracao() {
    return kTelasAdministracao;
}

void RegistraAdministracao() {
    registraAdm<TParametros>("TParametros");
    registraAdm<TF_AjusteSist>("TF_AjusteSist");
    registraAdm<TFLog>("TFLog");
    registraAdm<TMostraNiver>("TMostraNiver");
    registraAdm<TInforma>("TInforma");
    registraAdm<TAlteraRepres>("TAlteraRepres");
    registraAdm<TFVerificaSenha>("TFVerificaSenha");
    registraAdm<TVerificaSenha>("TVerificaSenha");
}

} // namespace core
