/*
 * Builds the Brisca sale screen from the Kord screen's options, replacing those that differ before
 * the shared TVenda_devol constructor receives them. The screen has no behaviour of its own here
 * beyond its options, its object name and the global pointer.
 */
#include "Auto0021Brisca.h"

#include "Auto0021Kord.h"
#include "editions/counter/ValidaBRISCA.h"

namespace editions {

QPointer<TVenda_devolBrisca> Venda_devolBrisca;

namespace {

const notas::RotinasDaEdicao kRotinasBrisca = {ValidaBRISCA::AtualizaEstoque, ValidaBRISCA::CalculaItem,
                                               ValidaBRISCA::TotalizaNota};

} // namespace

notas::TVenda_devol::Opcoes TVenda_devolBrisca::opcoesBrisca() {
    // A change to the Kord options reaches this screen too, unless the field is set again below.
    Opcoes o = TVenda_devolKord::opcoesKord();
    // Only the address is stored, so the routine table must outlive the screens; at namespace
    // scope it does.
    o.rotinas = &kRotinasBrisca;
    // OBSERV2 alone, 160 wide: no jump, no layout width; Enter or leaving it goes to the carrier.
    o.observacao3 = false;
    o.larguraDasObservacoes = 160;
    o.larguraDoLayout = false;
    o.descontoNaObservacao = false;
    o.estoqueMinimo = notas::EstoqueMinimo::AvisaEPara;
    o.impressaoDaEdicao = QStringLiteral("TTela_ImprNotaBrisca");
    o.telaDoBalcao = QStringLiteral("Venda_balcaoBrisca");
    return o;
}

TVenda_devolBrisca::TVenda_devolBrisca(QWidget* owner)
    : TVenda_devol(owner, QStringLiteral("TVenda_devolBrisca"), opcoesBrisca()) {
    setObjectName(QStringLiteral("Venda_devolBrisca"));
    // The newest screen replaces the previous one here, and the QPointer turns null by itself when
    // that screen is destroyed.
    Venda_devolBrisca = this;
}

} // namespace editions
