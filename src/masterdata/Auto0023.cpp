/*
 * Sets up the supplier form almost wholly from data: one function fills a description, and the
 * TCadastro constructor receives it. Field names tie the parts together, since the grid columns,
 * the edit fields, the exit pairs and the later Controle and FieldByName lookups use the same
 * strings. The class itself adds only what the description doesn't carry: document checks, key
 * handling in the memo, edit masks and the index chosen on show.
 */
#include "Auto0023.h"

#include "Pessoas.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

namespace masterdata {

namespace {

DescricaoCadastro descricaoAuto0023() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("Tcad_forn");
    d.titulo = QStringLiteral("Cadastro de Fornecedores");
    d.tabela = QStringLiteral("wwTbl_forn");
    d.sequencia = QStringLiteral("FOR");
    d.colunas = Junta<vcl::GridColumn>({{{"CODIGO", QStringLiteral("Código"), 6},
                                         {"NOME", QStringLiteral("Nome"), 30},
                                         {"RAZAO_SOCIAL", QStringLiteral("Razão Social"), 40}},
                                        ColunasDeEndereco(20),
                                        {{"CX_POSTAL", QStringLiteral("Cx.Postal"), 5},
                                         {"CGC", QStringLiteral("CGC"), 18},
                                         {"INSCRICAO", QStringLiteral("Inscr.Estadual"), 15},
                                         {"FONE", QStringLiteral("Fone"), 30},
                                         {"FAX", QStringLiteral("Fax"), 30},
                                         {"REPRESENTANTE", QStringLiteral("Representante"), 35}}});
    // Order matters. FAX and INSCRICAO have no label of their own because the entry before each
    // names both: "Fones / Fax" serves FONE and then FAX, so the pairs must stay adjacent.
    d.campos =
        Junta<CampoCadastro>({{{QStringLiteral("Nome"), "NOME", TipoCampo::Texto, 30},
                               {QStringLiteral("Razão Social"), "RAZAO_SOCIAL", TipoCampo::Texto, 40}},
                              CamposDeEndereco(20, QStringLiteral("Cep")),
                              {{QStringLiteral("Cx.Postal"), "CX_POSTAL", TipoCampo::Texto, 6, {}, 1, true},
                               {QStringLiteral("Fones / Fax"), "FONE", TipoCampo::Texto, 20},
                               {QString(), "FAX", TipoCampo::Texto, 20, {}, 1, true},
                               {QStringLiteral("CGC / Inscr.Est."), "CGC", TipoCampo::Texto, 18},
                               {QString(), "INSCRICAO", TipoCampo::Texto, 15, {}, 1, true},
                               {QStringLiteral("Representante"), "REPRESENTANTE", TipoCampo::Texto, 35},
                               {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
                               {QStringLiteral("Observações"), "OBS", TipoCampo::Memo}}});
    d.perguntaExclusao = QStringLiteral("Confirma exclusão do Fornecedor ?");
    d.ajuda = 19;
    d.dicaIncluir = QStringLiteral("Inclui Novo Fornecedor");
    d.dicaExclui = QStringLiteral("Exclui Fornecedor");
    // Pairs REPRESENTANTE directly with OBS, although CODIGO lies between them in campos.
    d.saidas = {{"REPRESENTANTE", "OBS"}, {"OBS", ""}};
    d.cancelaParaIncluir = true;
    d.escreveCodigo = true;
    d.incluirMudaBotoes = false;
    d.novoMudaBotoes = true;
    d.setas = true;
    return d;
}

} // namespace

// The base is constructed from the description before this body runs, so the OBS control can be
// looked up here. Renaming that field in campos means renaming it here too.
Tcad_forn::Tcad_forn(QWidget* owner) : TCadastro(owner, descricaoAuto0023()) {
    ConfereDocumentos(*this, false);
    // The memo keeps its arrows for moving between lines.
    SetArrowsMove(Controle(QStringLiteral("OBS")), false);
    // Enter has to start a new line inside the memo rather than jump to the next control.
    SetEnterMovesNext(Controle(QStringLiteral("OBS")), false);
}

void Tcad_forn::AjustaCampos(bde::Table& t) {
    MascarasDePessoa(t);
    // Assigned after MascarasDePessoa so this mask is the one that stands. The 1 keeps the slash
    // in the stored text: typing 123456789012 gives 123/456789012, 13 characters, within the 15
    // declared for INSCRICAO.
    t.FieldByName(QStringLiteral("INSCRICAO")).EditMask = QStringLiteral("999/999999999;1;_");
}

void Tcad_forn::FormShow() {
    TCadastro::FormShow();
    // Comes after the base call so that NOME is the index in force whatever the base selected, and
    // it is applied again at each show.
    Tabela()->SetIndexName(QStringLiteral("NOME"));
}

} // namespace masterdata
