/*
 * Registers the editions' sale screens and nota prints under their class names, each with a
 * function that creates the form for a given owner. The sale screens' options name their print by
 * such a text.
 */
#include "EdicoesNota.h"

#include "Auto0021Brisca.h"
#include "Auto0021Kord.h"
#include "Auto0021Lirna.h"
#include "Auto0021Quenor.h"
#include "Auto0121Brisca.h"
#include "Auto0121KORD.h"
#include "Auto0121Lirna.h"
#include "Auto0121Quenor.h"
#include "core/Registry.h"

namespace editions {

namespace {

// T must derive from vcl::TForm and be constructible from a QWidget pointer. The compiler does not
// compare the text with T, so a misspelt name still builds.
template <class T> void registra(const char* classe) {
    core::RegisterForm(QLatin1String(classe), [](QWidget* owner) -> vcl::TForm* { return new T(owner); });
}

} // namespace

void RegistraEdicoesNota() {
    core::RegisterForm(QStringLiteral("TVenda_devolKord"),
                       [](QWidget* owner) -> vcl::TForm* { return new TVenda_devolKord(owner); });
    registra<TVenda_devolBrisca>("TVenda_devolBrisca");
    registra<TVenda_devolLirna>("TVenda_devolLirna");
    registra<TVenda_devolQuenor>("TVenda_devolQuenor");
    // The nota prints, each opened by its edition's "&Imprime " on the nota the screen stands on.
    registra<TTela_ImprNotaQuenor>("TTela_ImprNotaQuenor");
    // The spelling, capitals included, must stay equal to the impressaoDaEdicao text in the
    // edition's sale options.
    registra<TTela_ImprNotaKORD>("TTela_ImprNotaKORD");
    registra<TTela_ImprNotaBrisca>("TTela_ImprNotaBrisca");
    registra<TTela_ImprNotaLirna>("TTela_ImprNotaLirna");
}

} // namespace editions
