/*
 * Pairs form class names with small factories and hands each pair to the core's form registry.
 * Nothing is built during registration: a form, with its tables and controls, comes into being
 * when its factory is called with an owner widget.
 */
#include "Estoque.h"

#include "Auto0073.h"
#include "Auto0863.h"
#include "Auto1063.h"
#include "CadComplemento.h"
#include "CadConceitos.h"
#include "CadastroTPagto.h"
#include "EstoqueAjuste.h"
#include "EstoqueAuxiliar.h"
#include "PrecosLiberacao.h"
#include "RelAjusteEst.h"
#include "core/Registry.h"

namespace masterdata {

// Has to run before a screen is asked for by name. A new screen needs its header included above
// and one more entry here.
void RegistraTelasDeEstoque() {
    // The text is the lookup key and the compiler does not check it against the class built beside
    // it, so renaming a class means changing both. The lambda captures nothing, so it can outlive
    // this call.
    core::RegisterForm(QStringLiteral("TCad_padroniz"),
                       [](QWidget* owner) -> vcl::TForm* { return new TCad_padroniz(owner); });
    core::RegisterForm(QStringLiteral("TAltProdutos"),
                       [](QWidget* owner) -> vcl::TForm* { return new TAltProdutos(owner); });
    core::RegisterForm(QStringLiteral("TCadTPagto"),
                       [](QWidget* owner) -> vcl::TForm* { return new TCadTPagto(owner); });
    core::RegisterForm(QStringLiteral("TFComplemento"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFComplemento(owner); });
    core::RegisterForm(QStringLiteral("TFConceito"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFConceito(owner); });
    core::RegisterForm(QStringLiteral("TCad_CtaCorr"),
                       [](QWidget* owner) -> vcl::TForm* { return new TCad_CtaCorr(owner); });
    core::RegisterForm(QStringLiteral("TCad_bancos"),
                       [](QWidget* owner) -> vcl::TForm* { return new TCad_bancos(owner); });
    core::RegisterForm(QStringLiteral("TF_AjusteEst"),
                       [](QWidget* owner) -> vcl::TForm* { return new TF_AjusteEst(owner); });
    core::RegisterForm(QStringLiteral("TF_AjusteAuxiliar"),
                       [](QWidget* owner) -> vcl::TForm* { return new TF_AjusteAuxiliar(owner); });
    core::RegisterForm(QStringLiteral("TRelAjusteEst"),
                       [](QWidget* owner) -> vcl::TForm* { return new TRelAjusteEst(owner); });
}

} // namespace masterdata
