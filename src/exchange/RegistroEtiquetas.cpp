/*
 * Registers six label forms through one template, and besides them a preview routine under the
 * name of the customer sheet.
 */
#include "RegistroEtiquetas.h"

#include "BaseEtiquetas.h"
#include "Etiquetas.h"
#include "FEtiq.h"
#include "RelatorioEtiquetas.h"
#include "U_Etiq.h"
#include "U_ImpBarras.h"

#include "core/Registry.h"

namespace exchange {

namespace {

// Class and name are passed separately and the compiler cannot compare them, so a renamed class
// needs both changed.
template <class Tela> void registraEtiqueta(const char* classe) {
    core::RegisterForm(QLatin1String(classe), [](QWidget* owner) -> vcl::TForm* { return new Tela(owner); });
}

} // namespace

void RegistraEtiquetas() {
    registraEtiqueta<TF_Etiq>("TF_Etiq");
    registraEtiqueta<TF_Etiqueta>("TF_Etiqueta");
    registraEtiqueta<TF_CodBarras>("TF_CodBarras");
    registraEtiqueta<TFEitqCli>("TFEitqCli");
    registraEtiqueta<TFEtiquetas>("TFEtiquetas");
    registraEtiqueta<TFBase>("TFBase");
    // The menu opens the customer sheet's preview, never the form.
    core::RegisterRoutine(QStringLiteral("TFEitqCli"), core::Rotina::Preview, &TFEitqCli::Previa);
}

} // namespace exchange
