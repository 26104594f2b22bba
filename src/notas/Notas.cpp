/*
 * Makes the forms of this module available by class name. RegistraNotas first calls
 * DeclaraReemissao, then ties each name to a small function that builds the form for a given
 * owner. Some of these functions also store the new form in a global pointer, through which other
 * code can reach it; the rest just return it.
 */
#include "Notas.h"

#include "Auto0021.h"
#include "Auto0035.h"
#include "DuplicataTexto.h"
#include "EmissaoNota.h"
#include "EmitirNota.h"
#include "EmitirNotaQuilta.h"
#include "ImprBloq.h"
#include "ReNota.h"
#include "Reemissao.h"
#include "RelatorioDuplicata.h"
#include "RelatorioDuplicata1.h"
#include "TelaObsNFE.h"
#include "emitirnotaquilta2.h"

#include "core/Registry.h"

namespace notas {

// Registering builds no form: each function runs only when its form is asked for. The name is a
// plain string, so it must match what the callers ask for letter by letter.
void RegistraNotas() {
    DeclaraReemissao();
    core::RegisterForm(QStringLiteral("TVenda_devol"), [](QWidget* owner) -> vcl::TForm* {
        auto* tela = new TVenda_devol(owner);
        // The global follows the latest form made: a second one replaces the pointer, and the
        // first is no longer reached through it.
        Venda_devol = tela;
        return tela;
    });
    core::RegisterForm(QStringLiteral("TReemite"), [](QWidget* owner) -> vcl::TForm* {
        auto* tela = new TReemite(owner);
        Reemite = tela;
        return tela;
    });
    // The NF-e observations: the program's start makes one, hidden; each hand-off shows its own.
    core::RegisterForm(QStringLiteral("TFObsNFE"), [](QWidget* owner) -> vcl::TForm* {
        auto* form = new TFObsNFE(owner);
        FObsNFE = form;
        return form;
    });
    // No global is kept here, so whoever asks for the form has to hold on to the pointer returned.
    core::RegisterForm(QStringLiteral("TCad_NotasConfig"),
                       [](QWidget* owner) -> vcl::TForm* { return new TCad_NotasConfig(owner); });
    core::RegisterForm(QStringLiteral("TRelDuplicata"),
                       [](QWidget* owner) -> vcl::TForm* { return new TRelDuplicata(owner); });
    core::RegisterForm(QStringLiteral("TRelReemissao"),
                       [](QWidget* owner) -> vcl::TForm* { return new TRelReemissao(owner); });
    core::RegisterForm(QStringLiteral("TRelDuplicata1"),
                       [](QWidget* owner) -> vcl::TForm* { return new TRelDuplicata1(owner); });
    core::RegisterForm(QStringLiteral("TImpr_Bloquetos"),
                       [](QWidget* owner) -> vcl::TForm* { return new TImpr_Bloquetos(owner); });
    // The text-mode nota printers, made unseen by the screens that print through them.
    core::RegisterForm(QStringLiteral("TFImprimir"), [](QWidget* owner) -> vcl::TForm* {
        auto* form = new TFImprimir(owner);
        FImprimir = form;
        return form;
    });
    core::RegisterForm(QStringLiteral("TFImprimirQuilta"), [](QWidget* owner) -> vcl::TForm* {
        auto* form = new TFImprimirQuilta(owner);
        FImprimirQuilta = form;
        return form;
    });
    // The printer of the notas of a load, from the main form's "Emissão de Nota Fiscal".
    core::RegisterForm(QStringLiteral("TEmiteNota"),
                       [](QWidget* owner) -> vcl::TForm* { return new TEmiteNota(owner); });
    // Has its own global, apart from FImprimirQuilta, so both printers can exist at once.
    core::RegisterForm(QStringLiteral("TFImprimirQuilta2"), [](QWidget* owner) -> vcl::TForm* {
        auto* form = new TFImprimirQuilta2(owner);
        FImprimirQuilta2 = form;
        return form;
    });
}

} // namespace notas
