/*
 * Describes the register of históricos, a code and a description, and hands it to TCadastro, which
 * runs the screen; no behaviour is added here.
 */
#include "Auto0663.h"

namespace masterdata {

namespace {

DescricaoCadastro descricaoAuto0663() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("Tcad_historicos");
    d.titulo = QStringLiteral("Cadastro de Históricos");
    d.tabela = QStringLiteral("wwtbl_historicos");
    d.sequencia = QStringLiteral("HIS");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6}, {"DESCRICAO", QStringLiteral("Descrição"), 39}};
    // DESCRICAO is given 39 in the grid and 30 here. The two are set independently, so changing
    // one does not carry over to the other.
    d.campos = {
        {QStringLiteral("Descrição"), "DESCRICAO", TipoCampo::Texto, 30},
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão de Histórico ?");
    d.ajuda = 32;
    d.dicaIncluir = QStringLiteral("Inclui Novo Histórico");
    d.dicaExclui = QStringLiteral("Exclui Histórico");
    d.saidas = {{"DESCRICAO", ""}};
    d.cancelaParaIncluir = true;
    d.escreveCodigo = true;
    return d;
}

} // namespace

Tcad_historicos::Tcad_historicos(QWidget* owner) : TCadastro(owner, descricaoAuto0663()) {}

} // namespace masterdata
