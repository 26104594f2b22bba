#include "Auto0021Kord.h"

#include "editions/counter/ValidaKORD.h"

namespace editions {

QPointer<TVenda_devolKord> Venda_devolKord;

namespace {

const notas::RotinasDaEdicao kRotinasKord = {ValidaKORD::AtualizaEstoque, ValidaKORD::CalculaItem,
                                             ValidaKORD::TotalizaNota};

} // namespace

notas::TVenda_devol::Opcoes TVenda_devolKord::opcoesKord() {
    Opcoes o;
    o.segundoLivro = false;
    o.caixaMoeda = false;
    o.tipoPagamento = false;
    o.tipoNosTitulos = false;
    o.editaItem = false;
    o.receitaECarne = false;
    o.impressaoDoPedido = false;
    o.consultasPorTecla = false;
    o.servico = true;
    o.campoDoPedido = false;
    o.volumesAntes = true;

    o.contaAoIncluir = false;
    o.vendedorDoCliente = false;
    o.avisaCupom = true;
    o.saltoDaObservacao = 81;
    o.larguraDoLayout = true;
    o.observacaoAoTransportador = true;

    o.transferencia = false;
    o.mantemPreco = true;
    o.nomeDoProduto = true;
    o.estoqueMinimo = notas::EstoqueMinimo::AvisaEPropoe;
    o.rotinas = &kRotinasKord;

    // Cash is posted only by the installments; a nota without items stores none.
    o.caixaNaGravacao = false;
    o.linhaSemItens = false;

    o.pedidoRestrito = false;
    o.telaDoBalcao = QStringLiteral("Venda_balcaoKORD");
    return o;
}

TVenda_devolKord::TVenda_devolKord(QWidget* owner)
    : TVenda_devol(owner, QStringLiteral("TVenda_devolKord"), opcoesKord()) {
    setObjectName(QStringLiteral("Venda_devolKord"));
    Venda_devolKord = this;
}

} // namespace editions
