/*
 * Supplies the table, columns and texts of the product complement screen to TListaCurta, which
 * receives them once in its constructor.
 */
#include "CadComplemento.h"

namespace masterdata {

namespace complemento {

DescricaoLista descricaoComplemento() {
    DescricaoLista d;
    d.classe = QStringLiteral("TFComplemento");
    d.titulo = QStringLiteral("Cadastro de Complementos de Produtos");
    d.tabela = QStringLiteral("Complemento");
    d.colunas = {{"Codigo", QStringLiteral("Código"), 6}, {"Complemento", QStringLiteral("Complemento"), 50}};
    d.rotuloTexto = QStringLiteral("Complemento");
    // This field is also the second column of the list, so a new field name in the table has to be
    // changed in both places.
    d.campoTexto = QStringLiteral("Complemento");
    d.larguraTexto = 50;
    d.dicaIncluir = QStringLiteral("Inclui Nova Situação Tributária");
    d.dicaExclui = QStringLiteral("Exclui Situação Tributária");
    d.perguntaExclusao = QStringLiteral("Confirma exclusão do Complemento ?");
    return d;
}

} // namespace complemento

TFComplemento::TFComplemento(QWidget* owner) : TListaCurta(owner, complemento::descricaoComplemento()) {}

} // namespace masterdata
