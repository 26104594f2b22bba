/*
 * Builds the Lirna sale screen by copying the Kord options, changing the fields that differ and
 * passing the result to the shared TVenda_devol constructor. The routine table, the print's class
 * name and the counter screen's name travel in those options as a pointer and texts, so this unit
 * needs no include of the print or counter screens.
 */
#include "Auto0021Lirna.h"

#include "Auto0021Kord.h"
#include "validacLirna.h"

namespace editions {

QPointer<TVenda_devolLirna> Venda_devolLirna;

namespace {

// The item slot takes CalculaItemSemImpostos in place of CalculaItem; both have the same parameter
// list, so the position in this list alone decides which slot a routine fills.
const notas::RotinasDaEdicao kRotinasLirna = {validacLirna::AtualizaEstoque, validacLirna::CalculaItemSemImpostos,
                                              validacLirna::TotalizaNota};

} // namespace

notas::TVenda_devol::Opcoes TVenda_devolLirna::opcoesLirna() {
    // Fields not set below keep the Kord value, for example the four proposed fiscal codes and
    // itemSemEstoqueSai of the import.
    Opcoes o = TVenda_devolKord::opcoesKord();
    o.titulo = QStringLiteral("Vendas e Devoluções.");
    o.rotinas = &kRotinasLirna;
    o.moduloDeImpressao = QStringLiteral("AUTO0121Lirna");
    o.impressaoDaEdicao = QStringLiteral("TTela_ImprNotaLirna");
    o.telaDoBalcao = QStringLiteral("Venda_balcao");
    // OBSERV2 alone, 160 wide, leaving it goes to the carrier; no discount line at issue.
    o.observacao3 = false;
    o.larguraDasObservacoes = 160;
    o.larguraDoLayout = false;
    o.descontoNaObservacao = false;
    // Only below the minimum: warned, no price proposed.
    o.estoqueMinimo = notas::EstoqueMinimo::AvisaAbaixoEPara;
    o.nomeDoProduto = false;
    o.conceitoNaContraNota = true;
    o.produtoAposPlaca = false;
    o.duplicataNaGravacao = false;
    o.nomeNaConsultaDoProduto = true;
    o.cfopDoPedido = QStringLiteral("5.12.0");
    o.percentuaisDoPedido = false;
    o.descontoDoPedidoNoTotal = true;
    o.observacaoDoPedido = false;
    o.volumesDoPedido = false;
    // Kord turns this on, so it has to be turned off explicitly here.
    o.importacao.descricaoDoPedido = false;
    return o;
}

TVenda_devolLirna::TVenda_devolLirna(QWidget* owner)
    : TVenda_devol(owner, QStringLiteral("TVenda_devolLirna"), opcoesLirna()) {
    setObjectName(QStringLiteral("Venda_devolLirna"));
    // Points at the latest screen created; it becomes null once that screen is destroyed.
    Venda_devolLirna = this;
}

} // namespace editions
