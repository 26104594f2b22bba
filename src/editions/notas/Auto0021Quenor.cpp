#include "Auto0021Quenor.h"

#include "Auto0021Kord.h"
#include "ValidaNota.h"
#include "orders/Producao.h"

namespace editions {

QPointer<TVenda_devolQuenor> Venda_devolQuenor;

namespace {

const notas::RotinasDaEdicao kRotinasQuenor = {ValidaNota::AtualizaEstoque,
                                               ValidaNota::CalculaItemSemImpostos, ValidaNota::TotalizaNota};

} // namespace

notas::TVenda_devol::Opcoes TVenda_devolQuenor::opcoesQuenor() {
    Opcoes o = TVenda_devolKord::opcoesKord();
    o.rotinas = &kRotinasQuenor;
    o.processoInicial = ImportacaoPedido;
    o.telaDoBalcao = QStringLiteral("Venda_balcao");
    // Issuing: no discount line in OBSERV3; the print shows the code before the name by itself.
    o.descontoNaObservacao = false;
    o.impressaoDaEdicao = QStringLiteral("TTela_ImprNotaQuenor");
    o.estoqueMinimo = notas::EstoqueMinimo::AvisaEPara;
    // The observations: 160 each, no jump to OBSERV3 and no width from the layout; Enter goes on to OBSERV3.
    o.larguraDasObservacoes = 160;
    o.saltoDaObservacao = 161;
    o.larguraDoLayout = false;
    o.nomeDoProduto = false;
    // The import: "5.11.x" proposed in RS and "6.12.x" elsewhere, the nota taking "5.11.x" / "6.11.x".
    o.importacao.cfopsPropostos = {QStringLiteral("5.11.0"), QStringLiteral("5.11.1"),
                                   QStringLiteral("6.12.0"), QStringLiteral("6.12.1")};
    o.cfopsDaNota = {QStringLiteral("5.11.0"), QStringLiteral("5.11.1"), QStringLiteral("6.11.0"),
                     QStringLiteral("6.11.1")};
    o.qtdeDoComplemento = orders::QtdeProducao;
    return o;
}

TVenda_devolQuenor::TVenda_devolQuenor(QWidget* owner)
    : TVenda_devol(owner, QStringLiteral("TVenda_devolQuenor"), opcoesQuenor()) {
    setObjectName(QStringLiteral("Venda_devolQuenor"));
    Venda_devolQuenor = this;
}

} // namespace editions
