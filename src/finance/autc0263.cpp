/*
 * Sets up the register of patrimonial locations over wwtbl_local: descricaoLocais lists the table,
 * columns, fields and texts, and TCadastro receives that list in its constructor and does the
 * rest.
 */
#include "autc0263.h"

namespace finance {

namespace {

masterdata::DescricaoCadastro descricaoLocais() {
    using masterdata::TipoCampo;
    masterdata::DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_Local");
    d.titulo = QStringLiteral("Cadastro de Locais Patrimoniais");
    d.tabela = QStringLiteral("wwtbl_local");
    d.sequencia = QStringLiteral("LOC");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6}, {"NOME", QStringLiteral("Nome"), 39}};
    d.campos = {
        {QStringLiteral("Nome"), "NOME", TipoCampo::Texto, 30},
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
    };
    // The screen was made from the praças' one and kept its texts.
    d.perguntaExclusao = QStringLiteral("Confirma exclusão de Praça ?");
    d.ajuda = 28;
    d.dicaIncluir = QStringLiteral("Inclui Nova Praça");
    d.dicaExclui = QStringLiteral("Exclui Praça ");
    d.saidas = {{"NOME", ""}};
    d.cancelaParaIncluir = true;
    d.escreveCodigo = true;
    return d;
}

} // namespace

// The description comes from a free function because it is needed before the base class is
// constructed, when no member may be used yet.
TCad_Local::TCad_Local(QWidget* owner) : TCadastro(owner, descricaoLocais()) {}

} // namespace finance
