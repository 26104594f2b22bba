/*
 * Prints the Lirna nota with the Quenor form; as no special-rate test is set, the stored products
 * total prints unchanged.
 */
#include "Auto0121Lirna.h"

namespace editions {

namespace {

OpcoesImprNota opcoesLirna() {
    OpcoesImprNota o = TTela_ImprNotaQuenor::opcoesQuenor();
    o.codigoNoNome = false;
    o.regras.notasDeReducao = false;
    return o;
}

} // namespace

TTela_ImprNotaLirna::TTela_ImprNotaLirna(QWidget* owner)
    : TTela_ImprNotaQuenor(owner, QStringLiteral("Tela_ImprNotaLirna"), opcoesLirna()) {}

} // namespace editions
