#include "Auto0121Brisca.h"

#include "platform/rtl/Currency.h"

namespace editions {

namespace {

OpcoesImprNota opcoesBrisca() {
    OpcoesImprNota o = TTela_ImprNotaQuenor::opcoesQuenor();
    o.codigoNoNome = false;
    o.filtroEspecial = QStringLiteral("PERC_ICMS=3");
    o.filtroOutros = QStringLiteral("PERC_ICMS<>3");
    // The total goes by the rate rounded, the blocks by the exact rate: a 3.2 item lists with the others.
    o.especial = [](double aliquota) { return rtl::Round(aliquota) == 3; };
    o.regras.pelaTributacao = true;
    o.descontoNasBases = true;
    return o;
}

} // namespace

TTela_ImprNotaBrisca::TTela_ImprNotaBrisca(QWidget* owner)
    : TTela_ImprNotaQuenor(owner, QStringLiteral("Tela_ImprNotaBrisca"), opcoesBrisca()) {}

} // namespace editions
