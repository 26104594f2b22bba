/*
 * Defines the chart of accounts screen on top of TCadastro: a description with a masked code, and
 * overrides of the hooks the base calls. The base calls AoIncluir and then Comp_inclusao while it
 * starts a new row, and Comp_alteracao when it goes back to the list or opens an existing row.
 */
#include "Auto1363.h"

#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBNavigator.h"

#include <QPushButton>

namespace masterdata {

namespace {

DescricaoCadastro descricaoAuto1363() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_PlanoCta");
    d.titulo = QStringLiteral("Cadastro do Plano de Contas");
    d.tabela = QStringLiteral("wwTbl_PlanoCta");
    d.largura = 8;
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 8},
                 {"NOME", QStringLiteral("Nome"), 30},
                 {"DEB_CRE", QStringLiteral("Débito/Crédito"), 7}};
    d.campos = {
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 8},
        {QStringLiteral("Nome"), "NOME", TipoCampo::Texto, 30},
        {QStringLiteral("Débito/Crédito"),
         "DEB_CRE",
         TipoCampo::Radio,
         0,
         {QStringLiteral("Débito"), QStringLiteral("Crédito")},
         2},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão da Conta ?");
    d.ajuda = 39;
    d.dicaIncluir = QStringLiteral("Inclui Nova Conta");
    d.dicaExclui = QStringLiteral("Exclui Conta");
    d.saidas = {{"DEB_CRE", ""}};
    d.ordemParaConsulta = false;
    d.gradePrimeiro = true;
    d.codigoSoComIncluir = true;
    d.cancelaParaIncluir = true;
    // The mask is 8 characters with its points, the same as d.largura and the CODIGO column. As
    // the code is kept as typed, it gets no leading zeros.
    d.mascaraCodigo = QStringLiteral("9.99.999");
    d.codigoComoDigitado = true;
    d.novoMudaBotoes = true;
    return d;
}

} // namespace

TCad_PlanoCta::TCad_PlanoCta(QWidget* owner) : TCadastro(owner, descricaoAuto1363()) {}

// Here the state procedures leave "&Sair" alone and switch the name and the record and cancel buttons.
void TCad_PlanoCta::Comp_inclusao() {
    // NovoRegistro runs this before it asks CampoPrincipal for the first enabled field, so the
    // name has to be enabled by now to receive the focus.
    Controle(QStringLiteral("NOME"))->setEnabled(true);
    Bbtn_grava->setEnabled(true);
    Bbtn_cancela->setEnabled(true);
    Bbtn_exclui->setEnabled(false);
    navegador->setEnabled(false);
}

void TCad_PlanoCta::Comp_alteracao() {
    Controle(QStringLiteral("NOME"))->setEnabled(true);
    Bbtn_grava->setEnabled(true);
    Bbtn_cancela->setEnabled(true);
    Bbtn_exclui->setEnabled(true);
    navegador->setEnabled(true);
}

// Runs while the appended row is still pending, so the user finds this value already chosen in the
// radio and may change it before recording.
void TCad_PlanoCta::AoIncluir(bool) {
    Tabela()->FieldByName(QStringLiteral("DEB_CRE")).SetAsString(QStringLiteral("Crédito"));
}

} // namespace masterdata
