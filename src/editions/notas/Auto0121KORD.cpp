/*
 * Prints the Kord nota with the Quenor form, changing only the options that the form reads.
 */
#include "Auto0121KORD.h"

namespace editions {

namespace {

OpcoesImprNota opcoesKord() {
    OpcoesImprNota o = TTela_ImprNotaQuenor::opcoesQuenor();
    o.codigoNoNome = false;
    // The two filters and the test below must agree on the rate: the filters choose the block an
    // item is listed in, the test what leaves the products total.
    o.filtroEspecial = QStringLiteral("PERC_ICMS=2.5");
    o.filtroOutros = QStringLiteral("PERC_ICMS<>2.5");
    // 2.5 has an exact binary form, so plain equality works here; a rate of 2.51 stays in the
    // total.
    o.especial = [](double aliquota) { return aliquota == 2.5; };
    o.segundaLinha = notas::OpcoesLayout::SegundaLinha{QStringLiteral("OBSERV2"), 15};
    o.regras.pelaTributacao = true;
    return o;
}

} // namespace

TTela_ImprNotaKORD::TTela_ImprNotaKORD(QWidget* owner)
    : TTela_ImprNotaQuenor(owner, QStringLiteral("Tela_ImprNotaKORD"), opcoesKord()) {}

} // namespace editions
