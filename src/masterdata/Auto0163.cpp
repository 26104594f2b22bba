/*
 * Describes the product group register as data and hands it to TCadastro; the class adds no
 * behaviour of its own, so a change to this register is normally a change to the descriptor.
 */
#include "Auto0163.h"

namespace masterdata {

namespace {

DescricaoCadastro descricaoAuto0163() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("Tgrupo_prods");
    d.titulo = QStringLiteral("Cadastro de Grupos de Produtos");
    d.tabela = QStringLiteral("wwTbl_grpprods");
    d.sequencia = QStringLiteral("GPR");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6}, {"DESCRICAO", QStringLiteral("Descrição"), 39}};
    // The list shows only code and description; the three commissions and the discount appear just
    // as edit fields. The field names must match the table's, since they are what ties a control
    // to its data.
    d.campos = {
        {QStringLiteral("Descrição"), "DESCRICAO", TipoCampo::Texto, 30},
        {QStringLiteral("Comissão Preço 1"), "COMISSAO_PRECO1", TipoCampo::Texto, 8},
        {QStringLiteral("Comissão Preço 2"), "COMISSAO_PRECO2", TipoCampo::Texto, 8},
        {QStringLiteral("Comissão Preço 3"), "COMISSAO_PRECO3", TipoCampo::Texto, 8},
        {QStringLiteral("Desconto Max."), "DESCONTO", TipoCampo::Texto, 8},
        {QStringLiteral("Codigo"), "CODIGO", TipoCampo::Texto, 6},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão do Grupo de Produtos ?");
    d.ajuda = 27;
    d.dicaIncluir = QStringLiteral("Inclui Novo Grupo de Produtos");
    d.dicaExclui = QStringLiteral("Exclui Grupo de Produto");
    d.ordemParaConsulta = false;
    return d;
}

} // namespace

Tgrupo_prods::Tgrupo_prods(QWidget* owner) : TCadastro(owner, descricaoAuto0163()) {}

} // namespace masterdata
