/*
 * Ties each finance screen's class name to a function that creates it, so that a screen can be
 * opened by name.
 */
#include "Financeiro.h"

#include "Autc0042.h"
#include "Auto0011.h"
#include "Auto0012.h"
#include "Auto0022.h"
#include "Auto0032.h"
#include "Auto0042.h"
#include "Cobranca.h"
#include "Comissoes.h"
#include "autc0263.h"
#include "core/Registry.h"

namespace finance {

namespace {

// The lambda captures nothing; T alone decides which screen is created, anew at each call, with
// owner passed to its constructor.
template <class T> void registra(const char* classe) {
    core::RegisterForm(QLatin1String(classe), [](QWidget* owner) -> vcl::TForm* { return new T(owner); });
}

} // namespace

const char* const* TelasDoFinanceiro() {
    // Must name the same classes as RegistraFinanceiro(); a reader of the list stops at the
    // nullptr.
    static const char* const telas[] = {"TCtas_receber", "TCtas_pagar", "TCad_MovCaixa", "TCad_MovBanc",
                                        "TCompras",      "TFComissao",  "TCad_Local",    "TCad_MovContab",
                                        "TFCobranca",    nullptr};
    return telas;
}

void RegistraFinanceiro() {
    registra<TCtas_receber>("TCtas_receber");
    registra<TCtas_pagar>("TCtas_pagar");
    registra<TCad_MovCaixa>("TCad_MovCaixa");
    registra<TCad_MovBanc>("TCad_MovBanc");
    registra<TCompras>("TCompras");
    registra<TFComissao>("TFComissao");
    registra<TCad_Local>("TCad_Local");
    registra<TCad_MovContab>("TCad_MovContab");
    registra<TFCobranca>("TFCobranca");
}

} // namespace finance
