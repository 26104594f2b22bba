/*
 * Sets up the carriers' register, which is almost wholly described by data: the description names
 * the table, the list columns, the edit fields and the messages, and the base form does the rest.
 * The constructor hands that description to the base and then attaches the document checks to the
 * finished controls. AjustaCampos adds the input masks, first those shared with other registers of
 * people and then the one for the licence plate.
 */
#include "Auto0053.h"

#include "Pessoas.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

namespace masterdata {

namespace {

// The address block comes from the same helpers as in the sellers' register, so a change there
// shows in both.
DescricaoCadastro descricaoAuto0053() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("Tcad_trans");
    d.titulo = QStringLiteral("Cadastro de Transportador");
    d.tabela = QStringLiteral("wwTbl_trans");
    d.sequencia = QStringLiteral("TRA");
    d.colunas = Junta<vcl::GridColumn>(
        {{{"CODIGO", QStringLiteral("Código"), 6}, {"NOME", QStringLiteral("Nome"), 40}},
         ColunasDeEndereco(30),
         {{"CPF", QStringLiteral("CPF"), 14},
          {"CGC", QStringLiteral("CGC"), 18},
          {"INSCRICAO", QStringLiteral("Inscr.Estadual"), 15},
          {"FONE", QStringLiteral("Fone"), 30},
          {"FAX", QStringLiteral("Fax"), 30}}});
    d.campos = Junta<CampoCadastro>({{{QStringLiteral("Nome"), "NOME", TipoCampo::Texto, 40}},
                                     CamposDeEndereco(30, QStringLiteral("CEP")),
                                     {{QStringLiteral("E-Mail"), "EMAIL", TipoCampo::Texto, 40},
                                      {QStringLiteral("Fone"), "FONE", TipoCampo::Texto, 20},
                                      {QStringLiteral("Fax"), "FAX", TipoCampo::Texto, 20, {}, 1, true},
                                      {QStringLiteral("Celular"), "CELULAR", TipoCampo::Texto, 20},
                                      {QStringLiteral("CPF"), "CPF", TipoCampo::Texto, 15},
                                      {QStringLiteral("CGC"), "CGC", TipoCampo::Texto, 19, {}, 1, true},
                                      {QStringLiteral("Inscr.Estadual"), "INSCRICAO", TipoCampo::Texto, 15},
                                      {QStringLiteral("Placas"), "PLACA", TipoCampo::Texto, 9, {}, 1, true},
                                      {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6}}});
    d.perguntaExclusao = QStringLiteral("Confirma exclusão de Transportador ?");
    d.ajuda = 22;
    d.dicaIncluir = QStringLiteral("Inclui Novo Transportador");
    d.dicaExclui = QStringLiteral("Exclui Transportador");
    d.saidas = {{"INSCRICAO", ""}};
    d.ordemParaConsulta = false;
    d.incluirMudaBotoes = false;
    d.novoMudaBotoes = true;
    d.setas = true;
    return d;
}

} // namespace

Tcad_trans::Tcad_trans(QWidget* owner) : TCadastro(owner, descricaoAuto0053()) {
    // Needs the controls that the base constructor has built from the description, so it cannot
    // come any earlier.
    ConfereDocumentos(*this, true);
}

void Tcad_trans::AjustaCampos(bde::Table& t) {
    MascarasDePessoa(t);
    // Up to three letters, a hyphen and up to four digits, none of them compulsory. The 1 keeps
    // the hyphen in the stored value, so ABC1234 as typed is kept as ABC-1234, eight characters;
    // the underscore marks blank positions.
    t.FieldByName(QStringLiteral("PLACA")).EditMask = QStringLiteral("lll-9999;1;_");
}

} // namespace masterdata
