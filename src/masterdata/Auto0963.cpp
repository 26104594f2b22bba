/*
 * Describes the register of bank operations, each marked as debit or credit, and hands it to
 * TCadastro, which runs the screen; no behaviour is added here.
 */
#include "Auto0963.h"

namespace masterdata {

namespace {

DescricaoCadastro descricaoAuto0963() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_operbanc");
    d.titulo = QStringLiteral("Cadastro de Operações");
    d.tabela = QStringLiteral("wwtbl_opbanc");
    d.sequencia = QStringLiteral("OPB");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6},
                 {"DESCRICAO", QStringLiteral("Descrição"), 30},
                 {"DEBI_CRED", QStringLiteral("Débito/Crédito"), 7}};
    // DEBI_CRED is picked from two radio buttons and not typed, so the user can choose only Débito
    // or Crédito. The grid lists the same column, so the choice can be seen without opening the
    // record.
    d.campos = {
        {QStringLiteral("Descrição"), "DESCRICAO", TipoCampo::Texto, 40},
        {QStringLiteral("Débito/Crédito"),
         "DEBI_CRED",
         TipoCampo::Radio,
         0,
         {QStringLiteral("Débito"), QStringLiteral("Crédito")},
         2},
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão da Operação Bancária ?");
    d.ajuda = 35;
    d.dicaIncluir = QStringLiteral("Inclui Nova Operação Bancária");
    d.dicaExclui = QStringLiteral("Exclui Operação Bancária");
    d.saidas = {{"DEBI_CRED", ""}};
    d.consultaAntesCodigo = true;
    d.cancelaParaIncluir = true;
    d.escreveCodigo = true;
    return d;
}

} // namespace

TCad_operbanc::TCad_operbanc(QWidget* owner) : TCadastro(owner, descricaoAuto0963()) {}

} // namespace masterdata
