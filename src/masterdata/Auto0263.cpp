/*
 * Supplies the descriptor from which TCadastro sets up the praça register, with no code of its own
 * beyond that.
 */
#include "Auto0263.h"

namespace masterdata {

namespace {

// Returns a fresh descriptor by value, so instances share no state through it. CODIGO comes first
// among the list columns but last among the edit fields.
DescricaoCadastro descricaoAuto0263() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_praca");
    d.titulo = QStringLiteral("Cadastro de Praças");
    d.tabela = QStringLiteral("wwtbl_praca");
    d.sequencia = QStringLiteral("PRA");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6}, {"NOME", QStringLiteral("Nome"), 39}};
    d.campos = {
        {QStringLiteral("Nome"), "NOME", TipoCampo::Texto, 30},
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão de Praça ?");
    d.ajuda = 28;
    d.dicaIncluir = QStringLiteral("Inclui Nova Praça");
    d.dicaExclui = QStringLiteral("Exclui Praça");
    d.saidas = {{"NOME", ""}};
    d.cancelaParaIncluir = true;
    d.escreveCodigo = true;
    return d;
}

} // namespace

TCad_praca::TCad_praca(QWidget* owner) : TCadastro(owner, descricaoAuto0263()) {}

} // namespace masterdata
