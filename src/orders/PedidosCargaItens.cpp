// The lines of an order of a load: the product, its price table ("09" gives the goods free), quantity,
// price and discount, the line computation and the order's total after every change of a line.
#include "PedidosCarga.h"

#include "PedidoRotinas.h"
#include "TelaPedido.h"
#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/SpinEdit.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace orders {

// The typing sequence goes on at `alvo` when `de` was left with Enter or Tab (the focus went to the
// control that follows it); a click elsewhere keeps the focus where the clerk put it.
void TFPedidos::segue(QWidget* de, QWidget* alvo) {
    QWidget* agora = QApplication::focusWidget();
    QWidget* seguinte = nullptr;
    for (qsizetype i = m_ordem.indexOf(de) + 1; i > 0 && i < m_ordem.size(); ++i)
        if (m_ordem[i]->isEnabled() && m_ordem[i]->isVisible()) {
            seguinte = m_ordem[i];
            break;
        }
    if (agora && agora != de && agora != seguinte && agora != alvo) return;
    alvo->setFocus();
}

void TFPedidos::limpaEntrada() {
    Edit_Produto->clear();
    for (QLineEdit* e : {Edit_Quantidade, Edit_Valor, Edit_Perc, Edit_VlDesc})
        e->clear();
    PanelPreco->hide();
}

QString TFPedidos::motivoDaLinha(bde::Table& linha) {
    bde::Table* t = pedidos();
    return CalculaLinhaDaCarga(linha, UfDoPedido(*t), m_repostando ? QString() : tabela(),
                               t->FieldByName(QStringLiteral("CARGA")).Value());
}

// Stores the pending line and totals the order again, the typed discount kept as it was; a line its
// computation refuses is dropped with the reason.
bool TFPedidos::postaLinha() {
    if (!temPedido() || !linhaPendente()) return false;
    bde::Table* t = pedidos();
    rtl::Currency desconto;
    try {
        desconto = DescontoDigitado(*t);
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return false;
    }
    if (!GravaLinhaDoPedido(*tbl_item, m_linhaRecusada)) return false;
    try {
        TotalizaPedidoDaCarga(*t, desconto, true);
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
    return true;
}

void TFPedidos::totaliza() {
    retotaliza(true);
}

void TFPedidos::excluiLinha() {
    if (!temPedido()) return;
    try {
        descartaLinhaPendente();
        if (tbl_item->IsEmpty()) return;
        const rtl::Currency desconto = DescontoDigitado(*pedidos());
        tbl_item->Delete();
        TotalizaPedidoDaCarga(*pedidos(), desconto, true);
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

void TFPedidos::Edit_ProdutoExit() {
    if (!temPedido()) return;
    QString codigo = Edit_Produto->text().trimmed();
    if (codigo.isEmpty()) {
        // The current line is stored again, computed anew.
        try {
            if (!linhaPendente() && !tbl_item->IsEmpty()) tbl_item->Edit();
            m_repostando = tbl_item->State() == bde::DataSetState::Edit;
            postaLinha();
        } catch (const bde::EDatabaseError& e) {
            erro(e);
        }
        m_repostando = false;
        segue(Edit_Produto, DBEdit_descperc);
        return;
    }
    try {
        codigo = CodigoDoProduto(codigo);
        const QVariant nome = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {codigo},
                                         QStringLiteral("NOME"));
        if (nome.isNull()) {
            aviso(QStringLiteral("Produto não Cadastrado"));
            Edit_Produto->setFocus();
            return;
        }
        descartaLinhaPendente();
        tbl_item->Refresh();
        tbl_item->Last();
        const double seq = tbl_item->IsEmpty() ? 0 : tbl_item->FieldByName(QStringLiteral("SEQ")).AsFloat();
        tbl_item->Append();
        tbl_item->FieldByName(QStringLiteral("SEQ")).SetAsFloat(seq + 1);
        tbl_item->FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(codigo);
        tbl_item->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(nome.toString());
        Edit_Produto->setText(codigo);
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return;
    }
    if (Edit_Tabela->isEnabled()) {
        segue(Edit_Produto, Edit_Tabela);
    } else {
        // Without price tables the product's price is taken at once.
        Edit_TabelaExit();
        segue(Edit_Produto, Edit_Quantidade);
    }
}

void TFPedidos::Edit_TabelaExit() {
    if (!linhaPendente()) return;
    QString tab = tabela();
    if (tab.isEmpty() || !Edit_Tabela->isEnabled()) tab = QStringLiteral("00");
    core::TT_Inicial& f = *core::T_Inicial;
    const QString produto = tbl_item->FieldByName(QStringLiteral("COD_PRODUTO")).AsString();
    // A line opened from the grid keeps its price while its table stays the same.
    if (tbl_item->State() == bde::DataSetState::Edit &&
        tbl_item->FieldByName(QStringLiteral("TBL_PRECO")).AsString() == tab)
        return;
    try {
        const double doProduto = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"),
                                            {produto}, QStringLiteral("PRECO_VEND"))
                                     .toDouble();
        double preco = doProduto;
        lbl_vltabela->clear();
        if (precoDeTabela()) {
            if (f.wwtbl_tblpreco->Active()) f.wwtbl_tblpreco->Locate(QStringLiteral("CODIGO"), {tab});
            const QVariant v = LeCadastro(QStringLiteral("PRECOTBL.DB"), QStringLiteral("CODIGO;COD_PRODUTO"),
                                          {tab, produto}, QStringLiteral("VALOR_UNI"));
            if (!produto.isEmpty() && v.isNull()) {
                aviso(QStringLiteral("Produto não Cadastrado na Tabela Selecionada"));
                // The line is not half-typed into the order.
                descartaLinhaPendente();
                limpaEntrada();
                wwDBGrid_itens->setFocus();
                return;
            }
            preco = rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("0.00"), v.toDouble()));
            lbl_vltabela->setText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v.toDouble()));
        }
        lbl_vlproduto->setText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), doProduto));
        Edit_Valor->setText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), preco));
        tbl_item->FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(preco);
        tbl_item->FieldByName(QStringLiteral("TBL_PRECO")).SetAsString(tab);
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

void TFPedidos::Edit_QuantidadeEnter() {
    PanelPreco->show();
    // A line opened from the grid keeps its own quantity; a new line starts at one.
    if (tbl_item->State() != bde::DataSetState::Edit) Edit_Quantidade->setText(QStringLiteral("1,000"));
    Edit_Quantidade->selectAll();
}

// Enter in the quantity: a line of a price table other than "09", without F2 for the price, is stored at
// once; otherwise the price is typed.
void TFPedidos::Edit_QuantidadeEnterKey() {
    const bool digitaPreco = m_digitaPreco;
    m_digitaPreco = false;
    if (!linhaPendente()) {
        Edit_Valor->setFocus();
        return;
    }
    try {
        tbl_item->FieldByName(QStringLiteral("QUANTIDADE"))
            .SetAsFloat(ValorDigitado(Edit_Quantidade->text()));
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return;
    }
    if (digitaPreco || tabela() == QLatin1String("09")) {
        Edit_Valor->setFocus();
        return;
    }
    postaLinha();
    limpaEntrada();
    Edit_Produto->setFocus();
}

void TFPedidos::Edit_PercExit() {
    const double perc = ValorDigitado(Edit_Perc->text());
    if (!(perc > 0)) return;
    const double valor =
        ValorDigitado(Edit_Quantidade->text()) * ValorDigitado(Edit_Valor->text()) * perc * 0.01;
    Edit_VlDesc->setText(rtl::FormatFloat(QStringLiteral("###,##0.00"), valor));
}

void TFPedidos::Edit_VlDescExit() {
    if (!linhaPendente()) return;
    try {
        tbl_item->FieldByName(QStringLiteral("PERC_DESC")).SetAsFloat(ValorDigitado(Edit_Perc->text()));
        tbl_item->FieldByName(QStringLiteral("VL_DESC")).SetAsFloat(ValorDigitado(Edit_VlDesc->text()));
        tbl_item->FieldByName(QStringLiteral("QUANTIDADE"))
            .SetAsFloat(ValorDigitado(Edit_Quantidade->text()));
        tbl_item->FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(ValorDigitado(Edit_Valor->text()));
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return;
    }
    postaLinha();
    limpaEntrada();
    segue(Edit_VlDesc, Edit_Produto);
}

void TFPedidos::wwDBGrid_itensDblClick() {
    if (!temPedido() || linhaPendente() || tbl_item->IsEmpty()) return;
    auto valor = [this](const char* nome) { return tbl_item->FieldByName(QLatin1String(nome)).AsFloat(); };
    Edit_Produto->setText(tbl_item->FieldByName(QStringLiteral("COD_PRODUTO")).AsString());
    Edit_Tabela->setText(tbl_item->FieldByName(QStringLiteral("TBL_PRECO")).AsString());
    Edit_Quantidade->setText(rtl::FormatFloat(QStringLiteral("0.000"), valor("QUANTIDADE")));
    Edit_Valor->setText(rtl::FormatFloat(QStringLiteral("###,##0.00"), valor("VL_UNITARIO")));
    Edit_Perc->setText(rtl::FormatFloat(QStringLiteral("0.00"), valor("PERC_DESC")));
    Edit_VlDesc->setText(rtl::FormatFloat(QStringLiteral("###,##0.00"), valor("VL_DESC")));
    try {
        tbl_item->Edit();
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return;
    }
    (Edit_Tabela->isEnabled() ? static_cast<QWidget*>(Edit_Tabela) : static_cast<QWidget*>(Edit_Quantidade))
        ->setFocus();
}

void TFPedidos::dadosDoPadronizado(ImportacaoPadronizado& dados) {
    dados.precoDoProduto = !precoDeTabela();
    dados.tabelaPreco = tabela().isEmpty() ? QStringLiteral("00") : tabela();
}

} // namespace orders
