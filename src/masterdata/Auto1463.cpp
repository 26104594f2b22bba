/*
 * Supplies the data that turns the general TCadastro screen into the activity type screen,
 * numbered from the sequence "TPV". The base constructor receives the description once and builds
 * the pages from it.
 */
#include "Auto1463.h"

namespace masterdata {

namespace {

DescricaoCadastro descricaoAuto1463() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_TipoAtiv");
    d.titulo = QStringLiteral("Cadastro de Tipos de Atividades");
    d.tabela = QStringLiteral("wwtbl_tipoativ");
    d.sequencia = QStringLiteral("TPV");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6}, {"DESCRICAO", QStringLiteral("Descrição"), 40}};
    d.campos = {
        {QStringLiteral("Descrição"), "DESCRICAO", TipoCampo::Texto, 30},
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão de Tipo de Atividade ?");
    d.ajuda = 40;
    d.dicaIncluir = QStringLiteral("Inclui Novo Tipo de Atividade");
    d.dicaExclui = QStringLiteral("Exclui Tipo de Atividade");
    d.saidas = {{"DESCRICAO", ""}};
    // After a cancel the code box is disabled and the focus goes to Bbtn_incluir instead of the
    // grid.
    d.cancelaParaIncluir = true;
    return d;
}

} // namespace

TCad_TipoAtiv::TCad_TipoAtiv(QWidget* owner) : TCadastro(owner, descricaoAuto1463()) {}

} // namespace masterdata
