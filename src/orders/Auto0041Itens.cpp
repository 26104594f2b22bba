// The lines of the order screen: the product typed or chosen, its stock place, quantity, price and
// discount, the checks on stock and on the price floor, the line computation and the order's total; and
// the header's discount and surcharge.
#include "Auto0041.h"

#include "PedidoRotinas.h"
#include "TelaPedido.h"
#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/SpinEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace orders {

namespace {

// Products that may be sold below their list price.
bool semPrecoMinimo(const QString& produto) {
    // Codes are compared as whole text, leading zeros included, so "390" would not match.
    // Edit_ProdutoExit puts the code returned by CodigoDoProduto back in the field, and
    // Edit_ValorExit tests that text.
    return produto == QLatin1String("000390") || produto == QLatin1String("001390") ||
           produto == QLatin1String("002390");
}

// The number of a typed price or discount: thousands points dropped, the decimal comma read.
double numeroDigitado(QString texto) {
    // A point is dropped wherever it stands: "1.234,50" becomes "1234,50" and reads as 1234.5,
    // while "12.5" reads as 125. Text taken from a source that uses a decimal point must not come
    // through here.
    return rtl::StrToFloat(texto.remove(QLatin1Char('.')));
}

} // namespace

// Builds the product group and the row below it, then wires their keys and events. The order
// matters: each widget has to exist before montaEntrada or FilaDescontoAcrescimo receives it, and
// the handlers are attached last, when the controls they capture are in place.
void TPedd_OS::iniciaItens(QWidget* painel) {
    auto* grupo = new QGroupBox(painel);
    grupo->setObjectName(QStringLiteral("GrupoProduto"));
    QWidget* g = grupo;
    // One digit's width in the group's font is the unit for the field widths. With a digit of 7
    // pixels, a field for 10 characters is 10 * 7 + 14 = 84 pixels wide.
    const int digito = g->fontMetrics().horizontalAdvance(QLatin1Char('0'));

    criaProduto(
        g, {
               {QStringLiteral("NOME"), QStringLiteral("Nome do Produto"), 35},
               {QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
               {QStringLiteral("PRECO_VEND"), QStringLiteral("Preço 1"), 10, QStringLiteral("###,##0.00")},
               {QStringLiteral("PRECO_VEND2"), QStringLiteral("Preço 2"), 10, QStringLiteral("###,##0.00")},
               {QStringLiteral("PRECO_VEND3"), QStringLiteral("Preço 3"), 10, QStringLiteral("###,##0.00")},
               {QStringLiteral("SALDO_ATU"), QStringLiteral("Est. Loja"), 10, QStringLiteral("###,##0.000")},
               {QStringLiteral("SALDO_ATU3"), QStringLiteral("Est. Depósito"), 10,
                QStringLiteral("###,##0.000")},
               {QStringLiteral("REFERENCIA"), QStringLiteral("Referência"), 12},
           });
    DBCombo_local = new vcl::TDBComboBox(g);
    DBCombo_local->setObjectName(QStringLiteral("DBCombo_local"));
    DBCombo_local->SetItems({QStringLiteral("L"), QStringLiteral("D")});
    // The place belongs to the line and not to the order: the combo edits TBL_PRECO of the current
    // line, where "L" is the shop and "D" the deposit. Edit_QuantidadeExit reads the combo's text
    // to choose which balance to check.
    DBCombo_local->SetDataSource(wwsrc_item);
    DBCombo_local->SetDataField(QStringLiteral("TBL_PRECO"));
    auto edit = [g, digito](const char* nome, int caracteres) {
        auto* e = new QLineEdit(g);
        e->setObjectName(QLatin1String(nome));
        e->setFixedWidth(digito * caracteres + 14);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    Edit_Quantidade = edit("Edit_Quantidade", 10);
    Edit_Valor = edit("Edit_Valor", 11);
    Edit_Desconto = edit("Edit_Desconto", 6);
    // A label without a field, for its click.
    auto* preco = new vcl::TDBText(g);
    preco->setText(QStringLiteral("Preço"));
    preco->setCursor(Qt::PointingHandCursor);
    // The click is connected through the local pointer because lbl_preco is declared as a plain
    // QLabel, which has no clicked signal.
    connect(preco, &vcl::TDBText::clicked, this, &TPedd_OS::lbl_precoClick);
    lbl_preco = preco;
    lbl_preco->setObjectName(QStringLiteral("lbl_preco"));
    DBRadio_preco = new vcl::TDBRadioGroup(g);
    DBRadio_preco->setObjectName(QStringLiteral("DBRadio_preco"));
    DBRadio_preco->SetItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    DBRadio_preco->SetColumns(3);
    DBRadio_preco->SetDataSource(wwsrc_pedd);
    DBRadio_preco->SetDataField(QStringLiteral("PRECO"));
    // The group shows the order's price column but starts disabled, so the clerk cannot switch
    // columns until other code enables it.
    DBRadio_preco->setEnabled(false);
    lbl_estloja = new QLabel(g);
    lbl_estloja->setObjectName(QStringLiteral("lbl_estloja"));
    lbl_estdeposito = new QLabel(g);
    lbl_estdeposito->setObjectName(QStringLiteral("lbl_estdeposito"));

    criaLinhas(
        g,
        {
            {QStringLiteral("COD_PRODUTO"), QStringLiteral("Produto"), 10},
            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 32},
            {QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 10, QStringLiteral("#,##0.000")},
            {QStringLiteral("VL_UNITARIO"), QStringLiteral("Vlr.Unit."), 11, QStringLiteral("##,###,##0.00")},
            {QStringLiteral("PERC_DESC"), QStringLiteral("Desc."), 6, QStringLiteral("##0.00")},
            {QStringLiteral("VL_DESC"), QStringLiteral("Vlr.Desc"), 10, QStringLiteral("##,###,##0.00")},
            {QStringLiteral("VL_TOTAL"), QStringLiteral("Vlr.Total"), 12, QStringLiteral("##,###,##0.00")},
        },
        110);
    criaTotal(g, 1.8);
    DBText_total->setMinimumWidth(digito * 16);

    auto* estoques = new QHBoxLayout;
    estoques->addWidget(new QLabel(QStringLiteral("Estoque Loja:"), g));
    estoques->addWidget(lbl_estloja);
    estoques->addSpacing(20);
    estoques->addWidget(new QLabel(QStringLiteral("Estoque Depósito:"), g));
    estoques->addWidget(lbl_estdeposito);
    estoques->addStretch();
    montaEntrada(g,
                 {{QStringLiteral("Código do Produto"), Edit_Produto},
                  {QStringLiteral("Local"), DBCombo_local},
                  {QStringLiteral("Quantidade"), Edit_Quantidade},
                  {QStringLiteral("Valor Unitário"), Edit_Valor},
                  {QStringLiteral("Desconto"), Edit_Desconto}},
                 lbl_preco, DBRadio_preco, estoques);

    // Discount, surcharge, printouts and the total.
    auto dinheiro = [painel, digito](const char* nome, const char* campo, int caracteres) {
        // The helper sets the field name but no data source, so each edit made with it must be
        // given one before it can show or store anything.
        auto* e = new vcl::TDBEdit(painel);
        e->setObjectName(QLatin1String(nome));
        e->SetDataField(QLatin1String(campo));
        e->setFixedWidth(digito * caracteres + 14);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    criaAjustes(painel);
    BtnPedido = new QPushButton(QStringLiteral("Pe&dido"), painel);
    BtnPedido->setObjectName(QStringLiteral("BtnPedido"));
    BtnOrcamento = new QPushButton(QStringLiteral("&Orçamento"), painel);
    BtnOrcamento->setObjectName(QStringLiteral("BtnOrcamento"));
    // In a dialog an auto-default button answers Enter when it has the focus. These two are taken
    // out of that, since Enter is used on this screen to walk through the fields.
    for (QPushButton* b : {BtnPedido, BtnOrcamento})
        b->setAutoDefault(false);

    // Present but hidden on this screen.
    GrupoServico = new QGroupBox(painel);
    GrupoServico->setObjectName(QStringLiteral("GrupoServico"));
    BtnSolicitado = new QPushButton(QStringLiteral("So&licitado"), GrupoServico);
    BtnSolicitado->setObjectName(QStringLiteral("BtnSolicitado"));
    BtnExecutado = new QPushButton(QStringLiteral("E&xecutado"), GrupoServico);
    BtnExecutado->setObjectName(QStringLiteral("BtnExecutado"));
    DBEdit_servico = dinheiro("DBEdit_servico", "VLR_SERV", 10);
    DBEdit_servico->setParent(GrupoServico);
    DBEdit_servico->SetDataSource(wwsrc_pedd);
    auto* hs = new QHBoxLayout(GrupoServico);
    hs->addWidget(BtnSolicitado);
    hs->addWidget(BtnExecutado);
    hs->addWidget(DBEdit_servico);
    // Hiding the group does not take the service out of the order: baseDoTotal still adds
    // VLR_SERV, so an amount stored there counts in the total and in the base of the discount.
    GrupoServico->hide();
    ComboImpressao = new QComboBox(painel);
    ComboImpressao->setObjectName(QStringLiteral("ComboImpressao"));
    // Qt selects the first entry added to an empty combo, so "Texto" is the current choice while
    // the combo stays hidden and nothing else changes it.
    ComboImpressao->addItems({QStringLiteral("Texto"), QStringLiteral("Gráfico")});
    ComboImpressao->hide();
    DBRadio_reduzido = new vcl::TDBRadioGroup(painel);
    DBRadio_reduzido->setObjectName(QStringLiteral("DBRadio_reduzido"));
    DBRadio_reduzido->setTitle(QStringLiteral("Preço Reduzido"));
    DBRadio_reduzido->SetItems({QStringLiteral("S"), QStringLiteral("N")});
    DBRadio_reduzido->SetColumns(2);
    DBRadio_reduzido->SetDataSource(wwsrc_pedd);
    DBRadio_reduzido->SetDataField(QStringLiteral("EMITIDO"));
    DBRadio_reduzido->hide();
    DBEdit_cartao = dinheiro("DBEdit_cartao", "CGC", 20);
    DBEdit_cartao->SetDataSource(wwsrc_pedd);
    DBEdit_cartao->hide();

    QHBoxLayout* baixo =
        FilaDescontoAcrescimo(painel, DBEdit_descperc, DBEdit_descvlr, DBEdit_acreperc, DBEdit_acrevlr, 12);
    baixo->addWidget(BtnPedido);
    baixo->addWidget(BtnOrcamento);
    baixo->addWidget(GrupoServico);
    baixo->addWidget(ComboImpressao);
    baixo->addWidget(DBRadio_reduzido);
    baixo->addWidget(DBEdit_cartao);
    baixo->addStretch();
    baixo->addWidget(new QLabel(QStringLiteral("Total:"), painel));
    baixo->addWidget(DBText_total);
    // The panel must already carry a QVBoxLayout when this runs. The group gets stretch 1, so
    // spare height goes to the product and its lines while the bottom row keeps its own height.
    auto* v = qobject_cast<QVBoxLayout*>(painel->layout());
    v->addWidget(grupo, 1);
    v->addLayout(baixo);

    // Handlers of the product group.
    for (QLineEdit* e : {Edit_Quantidade, Edit_Valor, Edit_Desconto})
        SetDecimalComma(e, true);
    OnKeyDown(Edit_Produto, [this](int& key, Qt::KeyboardModifiers) {
        auto excluiLinha = [this] {
            try {
                // The line still being typed is dropped before the deletion, so Delete works on a
                // stored row and not on the pending insert. Deleting posts nothing, so
                // motivoDaLinha does not run and the order's total has to be brought up to date by
                // the call to totaliza.
                descartaLinhaPendente();
                if (tbl_item->IsEmpty()) return;
                tbl_item->Delete();
                totaliza();
            } catch (const bde::EDatabaseError& e) {
                erro(e);
            }
        };
        // The shared line keys are tried first, and a key they handle goes no further. What is
        // left for this handler is Enter, which jumps to the discount percent.
        if (TeclaDoProdutoNasLinhas(
                key, Edit_Produto, *tbl_item, [this] { descartaLinhaPendente(); }, excluiLinha))
            return;
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // With the list dropped down, Enter is left to the lookup so that it can take the
        // highlighted product. It is also left alone while m_criouPedido is set.
        if (Edit_Produto->DroppedDown() || m_criouPedido) return;
        key = 0;
        DBEdit_descperc->setFocus();
    });
    OnEnter(Edit_Desconto, [this] { Edit_DescontoEnter(); });
    OnExit(Edit_Desconto, [this] { Edit_DescontoExit(); });
    OnKeyDown(DBRadio_preco, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        Edit_Produto->setFocus();
    });
    // The group's own handler above is not enough, because the keyboard focus rests on a radio
    // button and the key goes there first. The bound of 3 must follow the number of items given to
    // SetItems.
    for (int i = 0; i < 3; ++i)
        OnKeyDown(DBRadio_preco->Buttons(i), [this](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
            key = 0;
            Edit_Produto->setFocus();
        });
    wwDBGrid_itens->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete) return;
        // The key is cleared before the checks, so Delete is used up here even when a line is
        // pending, the list is empty or the clerk answers no. Otherwise it would go on to the
        // grid's own handling.
        key = 0;
        if (linhaPendente() || tbl_item->IsEmpty()) return;
        if (vcl::MessageDlg(QStringLiteral("Confirma Exclusão do Produto ?"), vcl::mtConfirmation,
                            vcl::mbYesNo) != vcl::mrYes)
            return;
        try {
            tbl_item->Delete();
            totaliza();
        } catch (const bde::EDatabaseError& e) {
            erro(e);
        }
    };
    connect(wwsrc_item, &bde::DataSource::dataChanged, this, [this](bde::DataEvent e, int) {
        // A change of state alone, such as a line entering edit, leaves the product as it was, so
        // the balances are not read again. Other data events may mean another row or another
        // product.
        if (e != bde::DataEvent::StateChange) mostraEstoque();
    });
}

void TPedd_OS::limpaEntrada() {
    // Only the free-text entry fields are cleared. DBCombo_local is bound to the line's TBL_PRECO,
    // so clearing it here would touch the record.
    Edit_Produto->clear();
    for (QLineEdit* e : {Edit_Quantidade, Edit_Valor, Edit_Desconto})
        e->clear();
}

void TPedd_OS::mostraEstoque() {
    // Both labels are emptied before anything can return or fail, so the balances of the previous
    // product never stay beside a line that has none to show.
    lbl_estloja->clear();
    lbl_estdeposito->clear();
    if (!tbl_item->Active() || tbl_item->IsEmpty()) return;
    try {
        const QVariant saldos = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"),
                                           {tbl_item->FieldByName(QStringLiteral("COD_PRODUTO")).AsString()},
                                           QStringLiteral("SALDO_ATU;SALDO_ATU3"));
        if (saldos.isNull()) return;
        const QString formato = QStringLiteral("###,###,##0.000");
        // The values come back in the order the columns were asked for: index 0 is SALDO_ATU, the
        // shop, and index 1 is SALDO_ATU3, the deposit. Edit_QuantidadeExit relies on the same
        // order.
        lbl_estloja->setText(rtl::FormatFloat(formato, saldos.toList().value(0).toDouble()));
        lbl_estdeposito->setText(rtl::FormatFloat(formato, saldos.toList().value(1).toDouble()));
    } catch (const bde::EDatabaseError&) {
        // Only the labels stay empty.
    }
}

// The number of lines per nota limits the lines of an order; no number set is no limit.
bool TPedd_OS::podeIncluirLinha() {
    // With a limit of 10, a new line passes while 9 are stored and is refused at 10. The test
    // belongs before the Append, and Edit_ProdutoExit first drops a pending line so that it does
    // not take a place in the count.
    const int limite = LimiteDeLinhas();
    if (limite <= 0 || tbl_item->RecordCount() != limite) return true;
    aviso(QStringLiteral("Atingiu limite de Itens por Nota Fiscal"));
    return false;
}

// Turns the typed code into a pending line: the product is located, its price chosen by the
// order's column, and a row appended with code, description, price and sequence. The row is not
// posted here; quantity, price and discount follow, and Edit_DescontoExit completes and posts it.
// An empty code means the clerk has finished with the lines and goes on to the discount.
void TPedd_OS::Edit_ProdutoExit() {
    bde::Table* t = pedidos();
    QString codigo = Edit_Produto->text().trimmed();
    if (codigo.isEmpty()) {
        segue(DBEdit_descperc);
        return;
    }
    if (!t || t->IsEmpty()) return;
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        codigo = CodigoDoProduto(codigo);
        bde::Table* produtos = f.wwtbl_produto;
        if (!produtos->Locate(QStringLiteral("CODIGO"), {codigo})) {
            aviso(QStringLiteral("Produto não Cadastrado"));
            Edit_Produto->setFocus();
            return;
        }
        // Column "2" or "3" selects its own price field; anything else, an empty column included,
        // falls back to PRECO_VEND.
        const QString coluna = t->FieldByName(QStringLiteral("PRECO")).AsString();
        const char* campoPreco = coluna == QLatin1String("2")   ? "PRECO_VEND2"
                                 : coluna == QLatin1String("3") ? "PRECO_VEND3"
                                                                : "PRECO_VEND";
        // This one customer is charged PRECO_CUST whatever the order's column says. The test has
        // to follow the choice above, which it overrides.
        if (t->FieldByName(QStringLiteral("CLIENTE")).AsString() == QLatin1String("001840"))
            campoPreco = "PRECO_CUST";
        const double preco = produtos->FieldByName(QLatin1String(campoPreco)).AsFloat();
        // The price just chosen is also the floor that Edit_ValorExit enforces, so for the
        // customer handled above the floor is the cost price.
        m_precoLista = rtl::Currency::fromDouble(preco);

        // A product typed over an unfinished line replaces it. The pending row must go before the
        // count and before Last, or it would be counted against the limit and could supply the
        // sequence number.
        descartaLinhaPendente();
        tbl_item->Refresh();
        if (!podeIncluirLinha()) {
            limpaEntrada();
            Edit_Produto->setFocus();
            return;
        }
        tbl_item->Last();
        // The new line follows the last row in the table's order: after SEQ 7 comes 8, and the
        // first line of an order gets 1. The value is read before Append because afterwards the
        // current row is the new, blank one.
        const double seq = tbl_item->IsEmpty() ? 0 : tbl_item->FieldByName(QStringLiteral("SEQ")).AsFloat();
        tbl_item->Append();
        novaLinhaDeEstoque();
        tbl_item->FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(codigo);
        tbl_item->FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(preco);
        tbl_item->FieldByName(QStringLiteral("DESCRICAO"))
            .SetAsString(produtos->FieldByName(QStringLiteral("NOME")).AsString());
        tbl_item->FieldByName(QStringLiteral("SEQ")).SetAsFloat(seq + 1);
        // A new line starts in the shop. The bound combo shows this at once, and the clerk can
        // change it before the quantity is checked.
        tbl_item->FieldByName(QStringLiteral("TBL_PRECO")).SetAsString(QStringLiteral("L"));
        Edit_Produto->setText(codigo);
        Edit_Valor->setText(rtl::FormatFloat(QStringLiteral("########0.00"), preco));
        segue(DBCombo_local);
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

// The quantity the clerk kept after the stock question stays as typed when the field gets the focus back.
void TPedd_OS::Edit_QuantidadeEnter() {
    // The comma is the decimal mark, so "1,000" is one unit with three decimals and not a
    // thousand. Each fresh entry starts from it, with the text selected so that typing replaces
    // it.
    if (!voltaAQuantidade()) Edit_Quantidade->setText(QStringLiteral("1,000"));
    Edit_Quantidade->selectAll();
}

void TPedd_OS::Edit_QuantidadeExit() {
    if (Edit_Quantidade->text().trimmed().isEmpty()) return;
    const QString produto = Edit_Produto->text().trimmed();
    const QVariant saldos = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {produto},
                                       QStringLiteral("SALDO_ATU;SALDO_ATU3"));
    // A product that is not in the register has no balance to compare, so its quantity passes
    // without a question.
    if (saldos.isNull()) return;
    const bool loja = DBCombo_local->currentText() == QLatin1String("L");
    const double saldo = saldos.toList().value(loja ? 0 : 1).toDouble();
    const QString pergunta =
        loja ? QStringLiteral("Quantidade Não Disponível na Loja!\rDeseja Cancelar esse Item?    ")
             : QStringLiteral("Quantidade Não Disponível no Depósito!\rDeseja Cancelar esse Item?    ");
    switch (perguntaEstoque(produto, saldo, rtl::StrToFloat(Edit_Quantidade->text()), pergunta)) {
    case Estoque::Disponivel:
        return;
    case Estoque::Cancelar:
        // Giving up the item drops the row that Edit_ProdutoExit appended, so nothing of it is
        // stored, and the entry starts again at the product.
        descartaLinhaPendente();
        limpaEntrada();
        segue(Edit_Produto);
        return;
    case Estoque::Manter:
        // Keeping the item brings the clerk back to the quantity. Edit_QuantidadeEnter then relies
        // on voltaAQuantidade to leave the typed number there.
        Edit_Quantidade->setFocus();
        Edit_Quantidade->selectAll();
        return;
    }
}

void TPedd_OS::Edit_ValorExit() {
    if (semPrecoMinimo(Edit_Produto->text().trimmed())) return;
    // The comparison is made in Currency, so binary rounding cannot turn an equal price into a
    // lower one. With a list price of 10,00, a typed 10,00 passes, while 9,99 is refused and
    // replaced by the list price. The discount is not part of this test; it has its own ceiling in
    // Edit_DescontoExit.
    if (m_precoLista <= rtl::Currency::fromDouble(numeroDigitado(Edit_Valor->text()))) return;
    aviso(QStringLiteral("Valor Unitário Inferior ao Permitido !!!"));
    Edit_Valor->setText(rtl::FormatFloat(QStringLiteral("#####0.00"), m_precoLista.toDouble()));
    Edit_Valor->setFocus();
    Edit_Valor->selectAll();
}

void TPedd_OS::Edit_DescontoEnter() {
    if (Edit_Desconto->text().isEmpty()) Edit_Desconto->setText(QStringLiteral("0"));
    Edit_Desconto->selectAll();
}

void TPedd_OS::Edit_DescontoExit() {
    // Only a line still being entered is completed here. Without this test, passing through the
    // field with no new line would rewrite the stored row under the cursor.
    if (!linhaPendente()) return;
    bde::Table* t = pedidos();
    try {
        const QString produto = tbl_item->FieldByName(QStringLiteral("COD_PRODUTO")).AsString();
        const QVariant grupo = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {produto},
                                          QStringLiteral("GRUPO"));
        // The ceiling belongs to the product's group and is the second value of the list,
        // DESCONTO. With a ceiling of 5, a discount of 5 passes and 6 needs aprovaDesconto; if
        // that refuses, the line stays pending and the clerk is sent back to the discount.
        const QVariant limite = grupo.isNull()
                                    ? QVariant()
                                    : LeCadastro(QStringLiteral("ACADGPRD.DB"), QStringLiteral("CODIGO"),
                                                 {grupo.toString()}, QStringLiteral("CODIGO;DESCONTO"));
        // The gross price is taken from the typed text and not from the line. When the field is
        // left again after a refusal, the discount is worked out from the same price and does not
        // pile up on an already reduced one.
        const double unitario = numeroDigitado(Edit_Valor->text());
        const double percentual = numeroDigitado(Edit_Desconto->text());
        tbl_item->FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(unitario);
        tbl_item->FieldByName(QStringLiteral("PERC_DESC")).SetAsFloat(percentual);
        tbl_item->FieldByName(QStringLiteral("PRECO"))
            .SetValue(t->FieldByName(QStringLiteral("PRECO")).Value());
        const rtl::Currency antes = rtl::Currency::fromDouble(unitario);
        // A product outside any group has no ceiling to pass.
        if (!limite.isNull() && limite.toList().value(1).toDouble() < percentual &&
            !aprovaDesconto(percentual)) {
            Edit_Desconto->setFocus();
            Edit_Desconto->selectAll();
            return;
        }
        Edit_Valor->setText(rtl::FormatFloat(QStringLiteral("#####0.00"), unitario));
        const double quantidade = rtl::StrToFloat(Edit_Quantidade->text());
        tbl_item->FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(quantidade);
        // The line's discount is money in cents; the net price is what leaves the line's products at the
        // quantity times the price less that discount.
        const rtl::Currency desconto =
            rtl::Currency::fromDouble(quantidade * antes.toDouble() * percentual * 0.01).roundToCents();
        // For 3 units at 9.99 with 10 percent, the discount is 2.997, rounded to 3.00; the net
        // price is 9.99 - 3.00 / 3 = 8.99, and 3 * 8.99 = 26.97 equals 29.97 - 3.00. With a
        // quantity of zero there is nothing to divide by, so the percent is taken straight off the
        // unit price.
        tbl_item->FieldByName(QStringLiteral("VL_UNITARIO"))
            .SetAsFloat(quantidade > 0 ? unitario - desconto.toDouble() / quantidade
                                       : unitario - percentual * unitario * 0.01);
        tbl_item->FieldByName(QStringLiteral("VL_DESC")).SetAsFloat(desconto.toDouble());
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return;
    }
    // The post comes before the entry is cleared and the focus returns to the product for the next
    // line. It is the post that runs motivoDaLinha, so the fields the computation uses must be
    // filled by now.
    postaLinha();
    limpaEntrada();
    segue(Edit_Produto);
}

// Every post of a line runs its computation first; a line it refuses is not stored.
QString TPedd_OS::motivoDaLinha(bde::Table& linha) {
    bde::Table* t = pedidos();
    // The customer, state and price column are read from the order at each post, so a line edited
    // later is computed with the header as it stands then. The semCadastro flag follows the import
    // that is running, which lets unregistered products through.
    ContextoLinha contexto;
    contexto.cliente = t->FieldByName(QStringLiteral("CLIENTE")).AsString();
    contexto.uf = UfDoPedido(*t);
    contexto.preco = t->FieldByName(QStringLiteral("PRECO")).AsString();
    contexto.semCadastro = ImportacaoSobMedida;
    return CalculaLinhaPedido(linha, contexto);
}

void TPedd_OS::totaliza() {
    try {
        TotalizaPedido(*pedidos());
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

void TPedd_OS::dadosDoPadronizado(ImportacaoPadronizado& dados) {
    core::TT_Inicial& f = *core::T_Inicial;
    // Only the exact text "Produto" turns this on; any other setting, an empty one included,
    // leaves it off.
    dados.precoDoProduto =
        f.wwtbl_parametros->FieldByName(QStringLiteral("LOCL_PRECO")).AsString() == QLatin1String("Produto");
    // With no price table registered the code stays empty instead of being read from a table
    // without rows.
    dados.tabelaPreco = f.wwtbl_tblpreco->IsEmpty()
                            ? QString()
                            : f.wwtbl_tblpreco->FieldByName(QStringLiteral("CODIGO")).AsString();
}

bool TPedd_OS::podeIncluirDoPadronizado(bde::Table&) {
    // The import obeys the same limit as typed lines. The count is taken from tbl_item, so the
    // table passed in is not consulted.
    return podeIncluirLinha();
}

// ---- header discount and surcharge: each applies once to the lines' sum and the service, however often
// its field is left.

double TPedd_OS::baseDoTotal() const {
    bde::Table* t = pedidos();
    // The sum is taken afresh from the lines by the order's code and never from VLR_TOTAL, which
    // already contains the discount and surcharge. This is what lets a field be left twice with
    // the same result.
    return SomaLinhas(t->FieldByName(QStringLiteral("CODIGO")).AsString()) +
           t->FieldByName(QStringLiteral("VLR_SERV")).AsFloat();
}

// The order's money in cents, as its nota and installments take it.
void TPedd_OS::recalculaTotal() {
    bde::Table* t = pedidos();
    // The order must already be in edit, which both callers ensure with editaPedido, and VL_DESC
    // and VL_ACRE must hold their new values first. Lines of 200 and a service of 50, with a
    // discount of 25 and a surcharge of 22.50, give 247.50.
    t->FieldByName(QStringLiteral("VLR_TOTAL"))
        .SetAsFloat(rtl::Currency::fromDouble(baseDoTotal() -
                                              t->FieldByName(QStringLiteral("VL_DESC")).AsFloat() +
                                              t->FieldByName(QStringLiteral("VL_ACRE")).AsFloat())
                        .roundToCents()
                        .toDouble());
}

// The base of the discount is the lines and the service; the surcharge goes on the total after the discount.
double TPedd_OS::baseDoAjuste(bool acrescimo) const {
    // With lines and service of 250 and a discount of 25, a 10 percent discount is taken on 250
    // and gives 25, while a 10 percent surcharge is taken on 225 and gives 22.50.
    return baseDoTotal() - (acrescimo ? pedidos()->FieldByName(QStringLiteral("VL_DESC")).AsFloat() : 0.0);
}

// A percent field left: zero or empty opens its money field; otherwise the money is that percent of the base.
void TPedd_OS::percentualDeixado(bool acrescimo) {
    bde::Table* t = pedidos();
    if (!t || t->IsEmpty()) return;
    vcl::TDBEdit* dinheiro = acrescimo ? DBEdit_acrevlr : DBEdit_descvlr;
    try {
        const double percentual =
            t->FieldByName(acrescimo ? QStringLiteral("PER_ACRE") : QStringLiteral("PER_DESC")).AsFloat();
        // Without a percent the clerk may type the amount directly. Nothing is computed on this
        // path; the total is worked out when the money field is left, in valorDeixado.
        if (percentual == 0) {
            dinheiro->setEnabled(true);
            segue(dinheiro);
            return;
        }
        editaPedido();
        t->FieldByName(acrescimo ? QStringLiteral("VL_ACRE") : QStringLiteral("VL_DESC"))
            .SetAsFloat(rtl::Currency::fromDouble(percentual * baseDoAjuste(acrescimo) / 100)
                            .roundToCents()
                            .toDouble());
        // The amount now derives from the percent, so its field is closed to typing; the two could
        // otherwise disagree. It opens again when the percent is left at zero or empty.
        dinheiro->setEnabled(false);
        recalculaTotal();
        segue(cliente);
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

// A money field left: with its percent field empty, the percent is filled from the money.
bool TPedd_OS::valorDeixado(bool acrescimo) {
    bde::Table* t = pedidos();
    if (!t || t->IsEmpty()) return false;
    const QString campoPercentual = acrescimo ? QStringLiteral("PER_ACRE") : QStringLiteral("PER_DESC");
    try {
        editaPedido();
        const double base = baseDoAjuste(acrescimo);
        const double valor =
            t->FieldByName(acrescimo ? QStringLiteral("VL_ACRE") : QStringLiteral("VL_DESC")).AsFloat();
        vcl::TDBEdit* percentual = acrescimo ? DBEdit_acreperc : DBEdit_descperc;
        vcl::TDBEdit* dinheiro = acrescimo ? DBEdit_acrevlr : DBEdit_descvlr;
        // A percent already shown is kept, and a base of zero is skipped because it cannot be
        // divided by. An amount of 25 on a base of 250 fills in 10 percent; the amount itself
        // stays as typed.
        if (percentual->text().trimmed().isEmpty() && !dinheiro->text().trimmed().isEmpty() && base != 0)
            t->FieldByName(campoPercentual).SetAsFloat(valor * 100 / base);
        recalculaTotal();
        return true;
    } catch (const bde::EDatabaseError& e) {
        return erro(e);
    }
}

void TPedd_OS::DBEdit_descpercExit() {
    percentualDeixado(false);
}

void TPedd_OS::DBEdit_descvlrExit() {
    if (!valorDeixado(false)) return;
    bde::Table* t = pedidos();
    // With neither percent nor amount in the order there is no discount, so the clerk goes on to
    // the surcharge; with either one filled, the focus goes to the customer. The test follows
    // valorDeixado, which may just have filled the percent.
    const bool vazios = t->FieldByName(QStringLiteral("PER_DESC")).IsNull() &&
                        t->FieldByName(QStringLiteral("VL_DESC")).IsNull();
    segue(vazios ? static_cast<QWidget*>(DBEdit_acreperc) : static_cast<QWidget*>(cliente));
}

void TPedd_OS::DBEdit_acrepercExit() {
    percentualDeixado(true);
}

// The focus stays where the user sent it.
void TPedd_OS::DBEdit_acrevlrExit() {
    valorDeixado(true);
}

} // namespace orders
