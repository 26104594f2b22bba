/*
 * Supplies the data that turns the general TCadastro screen into the currency type screen. The
 * description is filled in and handed once to the base constructor, which lays out both pages from
 * it.
 */
#include "Auto1263.h"

namespace masterdata {

namespace {

DescricaoCadastro descricaoAuto1263() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_TipoMoeda");
    d.titulo = QStringLiteral("Cadastro de Tipos de Moedas");
    d.tabela = QStringLiteral("wwTbl_Tpmoeda");
    // With a sequence named, leaving the code box blank asks for the next number of "TPM".
    d.sequencia = QStringLiteral("TPM");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6}, {"NOME", QStringLiteral("Nome"), 40}};
    d.campos = {
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
        {QStringLiteral("Nome"), "NOME", TipoCampo::Texto, 30},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão dos Tipos de Moeda ?");
    d.ajuda = 38;
    d.dicaIncluir = QStringLiteral("Inclui Novo Tipo de Moeda");
    d.dicaExclui = QStringLiteral("Exclui Tipo de Moeda");
    d.saidas = {{"NOME", ""}};
    d.ordemParaConsulta = false;
    d.gradePrimeiro = true;
    // The code box starts disabled and opens through Bbtn_incluir.
    d.codigoSoComIncluir = true;
    return d;
}

} // namespace

TCad_TipoMoeda::TCad_TipoMoeda(QWidget* owner) : TCadastro(owner, descricaoAuto1263()) {}

} // namespace masterdata
