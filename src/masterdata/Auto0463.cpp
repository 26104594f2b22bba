/*
 * Describes the register of tax situations and hands that description to TCadastro, which runs the
 * screen; the class adds nothing beyond its constructor.
 */
#include "Auto0463.h"

namespace masterdata {

namespace {

DescricaoCadastro descricaoAuto0463() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("Tcad_sittrib");
    d.titulo = QStringLiteral("Cadastro de Situações Tributárias");
    d.tabela = QStringLiteral("wwtbl_sittrib");
    d.sequencia = QStringLiteral("");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6}, {"DESCRICAO", QStringLiteral("Descrição"), 39}};
    // The short DESCRICAO is a single line of text and DESCRICAO1 is a memo: two separate columns,
    // of which the grid lists only the first. CODIGO appears in both lists.
    d.campos = {
        {QStringLiteral("Nome"), "DESCRICAO", TipoCampo::Texto, 45},
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
        {QStringLiteral("Descrição"), "DESCRICAO1", TipoCampo::Memo},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão de Situação Tributária ?");
    d.ajuda = 30;
    d.dicaIncluir = QStringLiteral("Inclui Nova Situação Tributária");
    d.dicaExclui = QStringLiteral("Exclui Situação Tributária");
    d.saidas = {{"DESCRICAO1", ""}};
    d.cancelaParaIncluir = true;
    d.mascaraCodigo = QStringLiteral("999");
    d.codigoComoDigitado = true;
    return d;
}

} // namespace

Tcad_sittrib::Tcad_sittrib(QWidget* owner) : TCadastro(owner, descricaoAuto0463()) {}

} // namespace masterdata
