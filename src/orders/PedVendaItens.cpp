// The lines of a sale order: the product, its quantity and the unit price that the complements set, the
// line computation and the order total after every line stored.
#include "PedVenda.h"

#include "AjusteQtde.h"
#include "PedidoRotinas.h"
#include "Producao.h"
#include "TelaPedido.h"
#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace orders {

// Only the typing controls are emptied; no table is touched, so Edit_ValorExit calls this after it
// has tried to store the line.
void TFPedVenda::limpaEntrada() {
    Edit_Produto->clear();
    Edit_Quantidade->clear();
    Edit_Valor->clear();
    lbl_total->clear();
    PanelEstoque->hide();
}

// The computation every line goes through before it is stored: its discount, IPI for the customer's state,
// weights and total; the line keeps no load of its own (the order's code finds it).
QString TFPedVenda::motivoDaLinha(bde::Table& linha) {
    // The empty price table leaves TBL_PRECO as the line has it, while the null load is written
    // into CARGA. The result is empty when the line was computed and holds the reason when it was
    // refused.
    return CalculaLinhaDaCarga(linha, UfDoPedido(*pedidos()), QString(), QVariant());
}

// The lines, the service, less the order's discount; the order is stored.
void TFPedVenda::totaliza() {
    bde::Table* t = pedidos();
    try {
        editaPedido();
        // Lines of 500.00, a service of 50.00 and a discount of 20.00 give 530.00.
        t->FieldByName(QStringLiteral("VLR_TOTAL"))
            .SetAsFloat(somaDasLinhas() + t->FieldByName(QStringLiteral("VLR_SERV")).AsFloat() -
                        t->FieldByName(QStringLiteral("VL_DESC")).AsFloat());
        t->Post();
        // Post ends the edit state, so the order is put back into it and its data-bound fields can
        // go on being changed.
        t->Edit();
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

void TFPedVenda::Edit_ProdutoEnterKey() {
    // A limit of zero or less means no limit. At the limit this only warns and moves the focus to
    // the discount; the append in Edit_ProdutoExit is where a further line gets refused.
    const int limite = limiteDeItens();
    if (temPedido() && limite > 0 && tbl_item->RecordCount() >= limite) {
        aviso(QStringLiteral("Atingiu limite máximo de items por nota"));
        DBEdit_descperc->setFocus();
    }
    wwDBLCD_tabela->setEnabled(true);
}

void TFPedVenda::Edit_ProdutoExit() {
    if (!temPedido()) return;
    QString codigo = Edit_Produto->text().trimmed();
    // Leaving the field empty ends the typing of lines. With nothing pending, the current line is
    // put in edit first so that postaLinha has a record to store.
    if (codigo.isEmpty()) {
        try {
            if (!linhaPendente() && !tbl_item->IsEmpty()) tbl_item->Edit();
            postaLinha();
        } catch (const bde::EDatabaseError& e) {
            erro(e);
        }
        DBEdit_descperc->setFocus();
        return;
    }
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        // From here on the lookups, the Locate and the stored field all use the code this returns,
        // not the text as typed.
        codigo = CodigoDoProduto(codigo);
        const QVariant cadastro = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"),
                                             {codigo}, QStringLiteral("NOME;PRECO_VEND;SALDO_ATU"));
        // An unknown product keeps the focus here and returns before any pending line is
        // discarded.
        if (cadastro.isNull()) {
            aviso(QStringLiteral("Produto não Cadastrado"));
            Edit_Produto->setFocus();
            return;
        }
        const QVariantList p = cadastro.toList();
        QString nome = p.value(0).toString();
        double preco = p.value(1).toDouble();
        lbl_estoque->setText(rtl::FormatFloat(QStringLiteral("###,##0.000"), p.value(2).toDouble()));
        lbl_vlproduto->setText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), p.value(1).toDouble()));
        lbl_vltabela->clear();
        // The table's price replaces the product's own: with PRECO_VEND 10.00 and VALOR_UNI 9.50
        // the labels show both and the line takes 9.50. The table's description replaces the name
        // only when it has one, and a product missing from the table makes no line.
        if (precoDeTabela()) {
            const QString tabela = tabelaDePreco();
            const QVariant v = LeCadastro(QStringLiteral("PRECOTBL.DB"), QStringLiteral("CODIGO;COD_PRODUTO"),
                                          {tabela, codigo}, QStringLiteral("VALOR_UNI;DESCRICAO"));
            if (v.isNull()) {
                aviso(QStringLiteral("Produto não Cadastrado na Tabela Selecionada"));
                descartaLinhaPendente();
                wwDBGrid_itens->setFocus();
                return;
            }
            const QVariantList l = v.toList();
            preco = l.value(0).toDouble();
            if (!l.value(1).toString().isEmpty()) nome = l.value(1).toString();
            lbl_vltabela->setText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), preco));
        }
        // An unfinished line is dropped before the cursor is refreshed and moved, so that it does
        // not get mixed with the line of this product.
        descartaLinhaPendente();
        tbl_item->Refresh();
        // A product the order already has is the line changed, never a second line.
        if (tbl_item->Locate(QStringLiteral("COD_PRODUTO"), {codigo})) {
            tbl_item->Edit();
        } else {
            tbl_item->Append();
            tbl_item->FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(codigo);
        }
        Edit_Valor->setText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), preco));
        // The record stays pending from here until Edit_ValorExit writes the quantity and posts
        // it. A line that already existed also takes the current price and description.
        tbl_item->FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(preco);
        tbl_item->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(nome);
        Edit_Produto->setText(codigo);
        if (f.wwtbl_produto->Active()) f.wwtbl_produto->Locate(QStringLiteral("CODIGO"), {codigo});
    } catch (const bde::EDatabaseError& e) {
        // The line limit refuses the append.
        descartaLinhaPendente();
        aviso(e.message());
        Edit_Produto->setFocus();
        return;
    }
    Edit_Quantidade->setFocus();
}

void TFPedVenda::Edit_QuantidadeEnter() {
    PanelEstoque->show();
    // Each entry starts again from one unit, also on a line that already has a quantity; the text
    // is selected so that typing replaces it.
    Edit_Quantidade->setText(QStringLiteral("1,000"));
    Edit_Quantidade->selectAll();
}

void TFPedVenda::Edit_QuantidadeExit() {
    StatusLinha->clear();
    const QString produto = ProdutoDigitado();
    if (produto.isEmpty()) return;
    const QVariant v = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {produto},
                                  QStringLiteral("SALDO_ATU;EST_MINIMO"));
    if (v.isNull()) return;
    const QVariantList l = v.toList();
    // With 10 in stock and a minimum of 4, a quantity of 7 leaves 3 and warns, while 6 leaves
    // exactly 4 and does not. The line is not refused.
    if (l.value(0).toDouble() - QuantidadeDigitada() < l.value(1).toDouble()) {
        aviso(QStringLiteral("Produto Atingiu Estoque Mínimo"));
        Edit_Valor->setFocus();
    }
}

// The complements of the line, beside the screen.
void TFPedVenda::Edit_ValorEnter() {
    // The dialog works on the pending line, so without one it is not opened. The previous dialog
    // is deleted first, which keeps a single one alive.
    if (!linhaPendente()) return;
    delete m_complementos;
    m_complementos = new TFAjusteQtde(this);
    m_complementos->Show();
}

void TFPedVenda::Edit_ValorExit() {
    PanelEstoque->hide();
    if (!linhaPendente()) return;
    try {
        // A value the fields refuse returns with the line still pending and the complements dialog
        // still open.
        tbl_item->FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(QuantidadeDigitada());
        tbl_item->FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(ValorDigitado(Edit_Valor->text()));
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return;
    }
    delete m_complementos;
    const bool gravou = postaLinha();
    limpaEntrada();
    StatusLinha->clear();
    Edit_Produto->setFocus();
    const int limite = limiteDeItens();
    // The count already includes the line just stored: with a limit of 20, storing the 20th sends
    // the focus to the discount instead of the next product.
    if (gravou && limite > 0 && tbl_item->RecordCount() >= limite) {
        aviso(QStringLiteral("Atingiu limite máximo de items por nota"));
        DBEdit_descperc->setFocus();
    }
}

void TFPedVenda::BtnExcluirProdutoClick() {
    if (!temPedido()) return;
    // Dropping the unfinished line first makes the deletion act on a stored one.
    descartaLinhaPendente();
    if (tbl_item->IsEmpty()) return;
    if (vcl::MessageDlg(QStringLiteral("Confirma Exclusão do Produto ?"), vcl::mtConfirmation,
                        vcl::mbYesNo) != vcl::mrYes)
        return;
    try {
        ExcluiLinhaDeVenda(*tbl_item);
        // The open production lines are reread once the line is gone, and the total is then made
        // from the lines that remain; a failed deletion returns before both.
        if (core::T_Inicial->ProdPed->Active()) core::T_Inicial->ProdPed->Refresh();
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return;
    }
    totaliza();
}

void TFPedVenda::dadosDoPadronizado(ImportacaoPadronizado& dados) {
    // True makes ImportaPadronizado read PRECO_VEND of the product; false makes it read PRECOTBL
    // under tabelaPreco.
    dados.precoDoProduto = !precoDeTabela();
    dados.tabelaPreco = tabelaDePreco();
}

void TFPedVenda::BtnVendasClick() {
    TFAjusteProdutos lista(this);
    lista.ShowModal();
}

} // namespace orders
