/*
 * Sets up the payment type register on top of the short-list screen. A free function describes the
 * table, its columns and texts, the base constructor builds the screen from that, and the derived
 * constructor adds the one extra field, a radio group bound to the same data source.
 */
#include "CadastroTPagto.h"

#include "platform/vcl/DBControls.h"

#include <QFormLayout>

namespace masterdata {

namespace tpagto {

DescricaoLista descricaoTPagto() {
    DescricaoLista d;
    d.classe = QStringLiteral("TCadTPagto");
    d.titulo = QStringLiteral("Cadastro Tipos de Pagamento");
    d.tabela = QStringLiteral("TPagto");
    d.colunas = {{"Codigo", QStringLiteral("Código"), 6},
                 {"Tipo", QStringLiteral("Descrição"), 32},
                 {"Baixa", QStringLiteral("Baixa"), 5}};
    d.rotuloTexto = QStringLiteral("Descrição");
    d.campoTexto = QStringLiteral("Tipo");
    d.dicaIncluir = QStringLiteral("Inclui Novo Código Fiscal");
    d.dicaExclui = QStringLiteral("Exclui Código Fiscal ");
    d.perguntaExclusao = QStringLiteral("Confirma exclusão de Tipo de Pagamento ?");
    d.modal = true;
    return d;
}

} // namespace tpagto

// The description is a free function because it is needed before this object exists. The body
// relies on Manutencao, wwsrc, m_campos and DBEdit_texto, which the base has set by then.
TCadTPagto::TCadTPagto(QWidget* owner) : TListaCurta(owner, tpagto::descricaoTPagto()) {
    RadioBaixa = new vcl::TDBRadioGroup(Manutencao);
    RadioBaixa->setObjectName(QStringLiteral("RadioBaixa"));
    RadioBaixa->setTitle(QStringLiteral("Contas a Receber"));
    RadioBaixa->SetItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    RadioBaixa->SetColumns(2);
    RadioBaixa->SetDataSource(wwsrc);
    RadioBaixa->SetDataField(QStringLiteral("Baixa"));
    m_campos->addRow(RadioBaixa);
    setTabOrder(DBEdit_texto, RadioBaixa);
}

} // namespace masterdata
