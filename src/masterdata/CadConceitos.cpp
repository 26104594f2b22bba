/*
 * Supplies the table, columns and texts of the concept screen to TListaCurta and adds one key
 * handler of its own. The handler is attached after the base constructor has run, as it uses the
 * edit box and the button of the base.
 */
#include "CadConceitos.h"

#include "platform/vcl/DBControls.h"

#include <QPushButton>

namespace masterdata {

namespace conceito {

DescricaoLista descricaoConceito() {
    DescricaoLista d;
    d.classe = QStringLiteral("TFConceito");
    d.titulo = QStringLiteral("Cadastro de Conceitos");
    d.tabela = QStringLiteral("Conceito");
    d.colunas = {{"Codigo", QStringLiteral("Codigo"), 10}, {"Conceito", QStringLiteral("Conceito"), 30}};
    d.rotuloTexto = QStringLiteral("Complemento");
    d.campoTexto = QStringLiteral("Conceito");
    d.dicaIncluir = QStringLiteral("Inclui Nova Situação Tributária");
    d.dicaExclui = QStringLiteral("Exclui Situação Tributária");
    d.perguntaExclusao = QStringLiteral("Confirma exclusão do Conceito ?");
    return d;
}

} // namespace conceito

TFConceito::TFConceito(QWidget* owner) : TListaCurta(owner, conceito::descricaoConceito()) {
    // Enter in the concept moves straight to "&Grava".
    OnKeyDown(DBEdit_texto, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // By the VCL convention a key set to zero counts as handled, so Enter does nothing
            // more in the edit.
            key = 0;
            Bbtn_grava->setFocus();
        }
    });
}

} // namespace masterdata
