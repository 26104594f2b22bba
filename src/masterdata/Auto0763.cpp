/*
 * Describes the register of observations, a code and one line of text, and hands it to TCadastro,
 * which runs the screen; no behaviour is added here.
 */
#include "Auto0763.h"

namespace masterdata {

namespace {

DescricaoCadastro descricaoAuto0763() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("Tcad_observ");
    d.titulo = QStringLiteral("Cadastro de Observações");
    d.tabela = QStringLiteral("wwtbl_observ");
    d.sequencia = QStringLiteral("OBS");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6}, {"DESCRICAO", QStringLiteral("Descrição"), 40}};
    // The 40 for DESCRICAO also stands in the grid columns above. They are separate settings, so
    // both must change for them to stay equal.
    d.campos = {
        {QStringLiteral("Descrição"), "DESCRICAO", TipoCampo::Texto, 40},
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão de Observação ?");
    d.ajuda = 33;
    d.dicaIncluir = QStringLiteral("Inclui Nova Observação");
    d.dicaExclui = QStringLiteral("Exclui Observação");
    d.saidas = {{"DESCRICAO", ""}};
    d.cancelaParaIncluir = true;
    d.escreveCodigo = true;
    return d;
}

} // namespace

Tcad_observ::Tcad_observ(QWidget* owner) : TCadastro(owner, descricaoAuto0763()) {}

} // namespace masterdata
