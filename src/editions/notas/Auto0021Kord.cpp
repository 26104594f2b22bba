#include "Auto0021Kord.h"

#include "editions/counter/ValidaKORD.h"

namespace editions {

QPointer<TVenda_devolKord> Venda_devolKord;

namespace {

// The edition's item rules with every amount in cents: the books, the nota's taxes and its print take cents.
core::RegrasCalculaItem regrasDaNota() {
    core::RegrasCalculaItem r = core::RegrasCalculaItem::kord();
    r.dinheiroEmCentavos = true;
    return r;
}

const notas::RotinasDaEdicao kRotinasKord = {ValidaKORD::AtualizaEstoque, editions::CalculaItem<&regrasDaNota>,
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

    // Cash is posted only by the installments; a nota without items stores none; the product history is
    // written at each recording.
    o.caixaNaGravacao = false;
    o.historicoNaGravacao = true;
    o.linhaSemItens = false;
    // Issuing: no installments, tax observation or volumes of its own; the discount in OBSERV3.
    o.parcelasNaImpressao = false;
    o.observacaoTributaria = false;
    o.volumesNaImpressao = false;
    o.descontoNaObservacao = true;
    o.impressaoDaEdicao = QStringLiteral("TTela_ImprNotaKORD");
    o.pedidoVoltaNaExclusao = true;
    o.pedidoSoDaImportacao = true;
    o.estoqueDoCupom = true;

    o.pedidoRestrito = false;
    o.telaDoBalcao = QStringLiteral("Venda_balcaoKORD");
    o.importacao.dataDaFatura = false;
    o.importacao.camposDaVenda = false;
    o.importacao.descricaoDoPedido = true;
    o.importacao.medidorEmPercentual = true;
    o.importacao.numeroDoPedido = false;
    o.importacao.cfopsPropostos = {QStringLiteral("5.12.0"), QStringLiteral("5.12.1"),
                                   QStringLiteral("6.12.0"), QStringLiteral("6.12.1")};
    o.importacao.itemSemEstoqueSai = true;

    return o;
}

TVenda_devolKord::TVenda_devolKord(QWidget* owner)
    : TVenda_devol(owner, QStringLiteral("TVenda_devolKord"), opcoesKord()) {
    setObjectName(QStringLiteral("Venda_devolKord"));
    Venda_devolKord = this;
}

} // namespace editions
