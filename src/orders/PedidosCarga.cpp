/*
 * Screen for orders that belong to a load, where load and code together identify an order in the
 * shared order table. On the list page the user types a load and a number; leaving the number
 * field creates the order and turns to the second page, where header, lines, discount and
 * surcharge are edited. The exits of the discount and surcharge fields work out the missing
 * percent or value and then have the order totalled again without posting it. Saving generates the
 * installments before the order is posted. While the screen is in use the shared table is sorted
 * by load and code, and its earlier order is saved on preparing the screen and put back by
 * restauraLista.
 */
#include "PedidosCarga.h"

#include "PedidoRotinas.h"
#include "TelaPedido.h"
#include "core/Auto0000.h"
#include "core/Registry.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "finance/Moldura.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/SpinEdit.h"
#include "platform/win/Clock.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orders {

// The details are linked by code and load together, because numbers are proposed per load and the
// same code may occur in two loads. Linked by code alone, an order would show the lines and
// installments of its namesakes.
TFPedidos::TFPedidos(QWidget* owner)
    : TFormPedido(owner, {.classe = "TFPedidos",
                          .titulo = QStringLiteral("Pedidos/Cargas"),
                          .detalhes = {{},
                                       QStringLiteral("PEDIDO;CARGA"),
                                       QStringLiteral("Pedido;Carga"),
                                       QStringLiteral("CODIGO;CARGA")},
                          .tabelas = {&Inicial::wwtbl_parametros, &Inicial::TPagto, &Inicial::tbl_prdtrib,
                                      &Inicial::wwtbl_precotbl, &Inicial::T_AjusteSist},
                          .consultaClientes = QStringLiteral("TConsClientesPedidos"),
                          .perguntaExclusao = QStringLiteral("Confirma exclusão do Pedido/Cargas ?"),
                          .listaAposNao = false,
                          .parcelasDaCarga = true}) {
    // The pages come first: montaTela receives the grid pointers by value, so the grids must
    // already exist when it is called.
    criaPaginas();
    montaTela(nullptr, {wwDBGrid1, wwDBGrid_itens, wwDBGrid_parcelas});
}

TFPedidos::~TFPedidos() = default;

// Builds the list page and wires the creation of an order to focus moves: Enter in the load field
// checks the load and goes to the number field, whose entry proposes a number and whose exit
// creates the order.
void TFPedidos::iniciaAcesso(QWidget* pagina) {
    finance::montaBusca(pagina, wwsrc_pedd, wwKeyCombo1, wwIncrS1);
    criaLista(pagina, ColunasDaLista(true));
    wwDBGrid1->SetFixedCols(2);

    auto* painel = new QFrame(pagina);
    painel->setObjectName(QStringLiteral("PanelCarga"));
    painel->setFrameShape(QFrame::StyledPanel);
    Edit1 = EditPedido(painel, "Edit1", 9);
    Edit1->setMaxLength(9);
    Edit_codigo = EditPedido(painel, "Edit_codigo", 7);
    Edit_codigo->setMaxLength(6);
    // Stays disabled until Bbtn_incluirClick enables it. Qt gives no focus to a disabled widget,
    // so Enter in the load field cannot start an order before that.
    Edit_codigo->setEnabled(false);
    Bbtn_incluir = BotaoPedido(painel, "Bbtn_incluir", QStringLiteral("&Incluir"),
                               QStringLiteral("Inclui Novo Pedido / Ordem de Serviço"));
    connect(Bbtn_incluir, &QPushButton::clicked, this, &TFPedidos::Bbtn_incluirClick);
    auto* hp = new QHBoxLayout(painel);
    hp->addWidget(RotuloPedido(QStringLiteral("Carga"), painel, Edit1));
    hp->addWidget(Edit1);
    hp->addSpacing(10);
    hp->addWidget(RotuloPedido(QStringLiteral("Número"), painel, Edit_codigo));
    hp->addWidget(Edit_codigo);
    hp->addSpacing(10);
    hp->addWidget(Bbtn_incluir);

    OnKeyDown(Edit1, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        qint64 carga = 0;
        if (cargaDigitada(&carga)) Edit_codigo->setFocus();
    });
    OnEnter(Edit_codigo, [this] { Edit_codigoEnter(); });
    OnExit(Edit_codigo, [this] { Edit_codigoExit(); });
    SetDecimalComma(Edit1, false);

    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(painel);
    linha1->addSpacing(12);
    linha1->addWidget(RotuloPedido(QStringLiteral("&Ordem"), pagina, wwKeyCombo1));
    linha1->addWidget(wwKeyCombo1, 1);
    linha1->addWidget(RotuloPedido(QStringLiteral("&Consulta"), pagina, wwIncrS1));
    linha1->addWidget(wwIncrS1, 2);
    montaLista(pagina, linha1);
    ordemDeTab({Edit1, Edit_codigo, Bbtn_incluir, wwDBGrid1});
}

// Builds the editing page. The handlers are wired last because they use fields that criaCabecalho,
// iniciaItens and criaBotoes have to create first.
void TFPedidos::iniciaManutencao(QWidget* pagina) {
    QFrame* dados = criaPainel(pagina);
    QWidget* p = dados;

    BtnCalendario = criaCalendario(p, QString(), false);
    DBEdit_carga = CampoPedido(p, "DBEdit_carga", wwsrc_pedd, "CARGA", 9);
    // The load is the order's key with its code: moving an order is the load transfer's business.
    DBEdit_carga->SetReadOnly(true);
    DBEdit_carga->setFocusPolicy(Qt::NoFocus);
    DBEdit_codigo = CampoPedido(p, "DBEdit_codigo", wwsrc_pedd, "CODIGO", 7);
    // The code is half of the order's key and ties its lines to it, so it is shown but cannot be
    // typed over.
    DBEdit_codigo->setEnabled(false);
    criaCabecalho(p);
    montaCabecalho(
        p, RotuloPedido(QStringLiteral("Data do Pedido"), p, DBEdit_data),
        FilaPedido({DBEdit_data, BtnCalendario, RotuloPedido(QStringLiteral("Carga"), p, DBEdit_carga),
                    DBEdit_carga, RotuloPedido(QStringLiteral("Pedido"), p, DBEdit_codigo), DBEdit_codigo}));

    auto* grupo = new QGroupBox(QStringLiteral("Produtos"), p);
    grupo->setObjectName(QStringLiteral("GrupoProdutos"));
    qobject_cast<QVBoxLayout*>(dados->layout())->addWidget(grupo, 1);
    iniciaItens(dados, grupo);

    QHBoxLayout* botoes = criaBotoes(pagina, QStringLiteral("Exclui o Pedido"));
    DBEdit_gerado = CampoPedido(pagina, "DBEdit_gerado", wwsrc_pedd, "GERADO", 4);
    botoes->addStretch();
    botoes->addWidget(new QLabel(QStringLiteral("Total do Pedidos"), pagina));
    botoes->addWidget(DBText_total);
    botoes->addSpacing(16);
    botoes->addWidget(RotuloPedido(QStringLiteral("Emitido"), pagina, DBEdit_gerado));
    botoes->addWidget(DBEdit_gerado);
    MontaManutencao(pagina, dados, botoes);

    // The header's handlers.
    OnEnter(DBEdit_data, [this] {
        if (!temPedido() || !pedidos()->FieldByName(QStringLiteral("DATA")).IsNull()) return;
        editaPedido();
        pedidos()->FieldByName(QStringLiteral("DATA")).SetAsDate(win::Clock::today());
    });
    // Enter jumps over the rest of the header straight to the product. The price table field is
    // refreshed first, since it may be typed in only when precoDeTabela says so.
    OnKeyDown(DBEdit_data, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        Edit_Tabela->setEnabled(precoDeTabela());
        Edit_Produto->setFocus();
    });
    ligaCabecalho({});
    // A payment form that passes sends the clerk to "&Grava".
    OnKeyDown(wwDBLCD_formapagto, [this](int& key, Qt::KeyboardModifiers) {
        // With the list dropped down, Enter is left to the combo, which needs it to take the
        // highlighted payment form.
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || wwDBLCD_formapagto->DroppedDown()) return;
        key = 0;
        Bbtn_grava->setFocus();
    });
    // Leaving the set combo leads to the product field, with two exceptions: the import button
    // keeps the focus it was given, and on the list page the focus is not pulled back to a field
    // of the other page.
    OnExit(wwDBLCD_padronizados, [this] {
        if (PageControl1->ActivePageIndex() == 1 && QApplication::focusWidget() != BtnImportaProdutos)
            Edit_Produto->setFocus();
    });
    for (QWidget* w : {static_cast<QWidget*>(DBEdit_data), static_cast<QWidget*>(cliente)})
        SetArrowsMove(w, true);
}

// Builds the line entry, the lines grid and the order's adjustments, then wires the typing
// sequence. The entry fields are plain edits, not bound to the line table, so what is typed there
// does not touch a stored line by itself.
void TFPedidos::iniciaItens(QWidget* pagina, QWidget* grupo) {
    QWidget* g = grupo;
    criaProduto(g,
                {
                    {QStringLiteral("NOME"), QStringLiteral("Nome do Produto"), 35},
                    {QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
                    {QStringLiteral("PRECO_VEND"), QStringLiteral("Preço"), 10, QStringLiteral("###,##0.00")},
                    {QStringLiteral("REFERENCIA"), QStringLiteral("Referência"), 12},
                });
    Edit_Tabela = EditPedido(g, "Edit_Tabela", 3, false);
    Edit_Tabela->setMaxLength(2);
    Edit_Quantidade = EditPedido(g, "Edit_Quantidade", 10);
    Edit_Valor = EditPedido(g, "Edit_Valor", 11);
    Edit_Perc = EditPedido(g, "Edit_Perc", 6);
    Edit_VlDesc = EditPedido(g, "Edit_VlDesc", 10);
    PanelPreco = PainelDeValores(g, "PanelPreco",
                                 {{QStringLiteral("Vl. Produto:"), "lbl_vlproduto", &lbl_vlproduto},
                                  {QStringLiteral("Vl Tabela:"), "lbl_vltabela", &lbl_vltabela}},
                                 12);

    criaLinhas(
        g,
        {
            {QStringLiteral("SEQ"), QStringLiteral("Seq"), 4, QStringLiteral("##0")},
            {QStringLiteral("COD_PRODUTO"), QStringLiteral("Produto"), 9},
            {QStringLiteral("TBL_PRECO"), QStringLiteral("Tab"), 3},
            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 32},
            {QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 10, QStringLiteral("#,##0.000")},
            {QStringLiteral("VL_UNITARIO"), QStringLiteral("Vlr.Unitário"), 11,
             QStringLiteral("##,###,##0.00")},
            {QStringLiteral("VL_TOTAL"), QStringLiteral("Vlr.Total"), 12, QStringLiteral("##,###,##0.00")},
            {QStringLiteral("PERC_DESC"), QStringLiteral("Desc. %"), 7, QStringLiteral("##0.00")},
            {QStringLiteral("VL_DESC"), QStringLiteral("Vlr.Desc."), 10, QStringLiteral("##,###,##0.00")},
        },
        100);

    montaEntrada(g,
                 {{QStringLiteral("Produto"), Edit_Produto},
                  {QStringLiteral("Tabela"), Edit_Tabela},
                  {QStringLiteral("Quantidade"), Edit_Quantidade},
                  {QStringLiteral("Valor Unitário"), Edit_Valor},
                  {QStringLiteral("%"), Edit_Perc},
                  {QStringLiteral("Vl Desc."), Edit_VlDesc}},
                 nullptr, PanelPreco);

    // The order's discount, surcharge, total, "Emi. Nota" and payment type.
    criaAjustes(pagina);
    criaTotal(pagina, 1.6);
    DBText_total->setMinimumWidth(LarguraPedido(DBText_total, 12));
    criaEmitido(pagina);
    wwDBLCD_tpagto = criaTipoDePagamento(pagina, "wwDBLCD_tpagto", 16, QStringLiteral("TPAGTO"));

    QHBoxLayout* baixo =
        FilaDescontoAcrescimo(pagina, DBEdit_descperc, DBEdit_descvlr, DBEdit_acreperc, DBEdit_acrevlr, 10);
    baixo->addWidget(RotuloPedido(QStringLiteral("Emi. Nota:"), pagina, DBEdit_emitido));
    baixo->addWidget(DBEdit_emitido);
    baixo->addWidget(wwDBLCD_tpagto);
    baixo->addStretch();
    qobject_cast<QVBoxLayout*>(pagina->layout())->addLayout(baixo);

    // The typing sequence: product, price table, quantity, unit price, item percent, item discount.
    for (QLineEdit* e : {Edit_Quantidade, Edit_Valor, Edit_Perc, Edit_VlDesc})
        SetDecimalComma(e, true);
    for (QWidget* w : {static_cast<QWidget*>(Edit_Tabela), static_cast<QWidget*>(Edit_Valor),
                       static_cast<QWidget*>(Edit_Perc), static_cast<QWidget*>(Edit_VlDesc),
                       static_cast<QWidget*>(DBEdit_descperc), static_cast<QWidget*>(DBEdit_descvlr),
                       static_cast<QWidget*>(DBEdit_acreperc), static_cast<QWidget*>(DBEdit_acrevlr),
                       static_cast<QWidget*>(DBEdit_emitido)})
        SetArrowsMove(w, true);
    OnKeyDown(Edit_Produto, [this](int& key, Qt::KeyboardModifiers) {
        TeclaDoProdutoNasLinhas(
            key, Edit_Produto, *tbl_item, [this] { descartaLinhaPendente(); }, [this] { excluiLinha(); });
    });
    // An empty price table becomes "00" on entry, so a user who just passes through leaves a
    // two-digit code. The price panel is hidden until it is filled for the next product.
    OnEnter(Edit_Tabela, [this] {
        if (Edit_Tabela->text().trimmed().isEmpty()) Edit_Tabela->setText(QStringLiteral("00"));
        PanelPreco->hide();
        Edit_Tabela->selectAll();
    });
    // One digit makes the whole code: typing 3 gives "03", and typing 5 after it gives "05", not
    // "35". Clearing the key keeps the edit from inserting the digit a second time. Keys that are
    // no digits pass on untouched.
    OnKeyPress(Edit_Tabela, [this](QChar& key) {
        if (!key.isDigit()) return;
        Edit_Tabela->setText(QLatin1Char('0') + key);
        key = QChar();
    });
    OnExit(Edit_Tabela, [this] { Edit_TabelaExit(); });
    // F2 only raises the flag asking for a typed price and leaves the focus here; Enter is what
    // carries the entry on, so F2 has to be pressed before it.
    OnKeyDown(Edit_Quantidade, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2) {
            key = 0;
            m_digitaPreco = true;
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            Edit_QuantidadeEnterKey();
        }
    });
    // An empty price stays empty instead of turning into a formatted zero, so "nothing typed" can
    // still be told from a price of zero.
    OnExit(Edit_Valor, [this] {
        if (Edit_Valor->text().trimmed().isEmpty()) return;
        Edit_Valor->setText(
            rtl::FormatFloat(QStringLiteral("###,##0.00"), ValorDigitado(Edit_Valor->text())));
    });
    OnExit(Edit_Perc, [this] { Edit_PercExit(); });
    OnExit(Edit_VlDesc, [this] { Edit_VlDescExit(); });
    // Delete goes through excluiLinha, as it does from the product field, and the key is cleared
    // so the grid does not act on it as well.
    wwDBGrid_itens->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete) return;
        key = 0;
        excluiLinha();
    };
    wwDBGrid_itens->OnDblClick = [this] { wwDBGrid_itensDblClick(); };
    tbl_item->BeforeInsert = [this](bde::Table&) {
        const int limite = LimiteDeLinhas();
        if (limite > 0 && tbl_item->RecordCount() == limite)
            aviso(QStringLiteral("Atingiu limite de Itens por Nota Fiscal"));
    };

    // The total is brought up to date before any discount is typed, as lines may have changed
    // since. False leaves the order unposted.
    OnEnter(DBEdit_descperc, [this] { retotaliza(false); });
    // An empty "Emi. Nota" takes "S" as soon as it is entered. The order is put into edit state
    // first, because a field can be written only in that state.
    OnEnter(DBEdit_emitido, [this] {
        if (!temPedido()) return;
        if (pedidos()->FieldByName(QStringLiteral("EMITIDO")).AsString().isEmpty()) {
            editaPedido();
            pedidos()->FieldByName(QStringLiteral("EMITIDO")).SetAsString(QStringLiteral("S"));
        }
        DBEdit_emitido->selectAll();
    });

    const QList<QWidget*> ordem = {DBEdit_data,        cliente,          wwDBLCD_vendedor,
                                   wwDBLCD_formapagto, SpinPadronizados, wwDBLCD_padronizados,
                                   BtnImportaProdutos, Edit_Produto,     Edit_Tabela,
                                   Edit_Quantidade,    Edit_Valor,       Edit_Perc,
                                   Edit_VlDesc,        wwDBGrid_itens,   DBEdit_descperc,
                                   DBEdit_descvlr,     DBEdit_acreperc,  DBEdit_acrevlr,
                                   DBEdit_emitido,     wwDBLCD_tpagto};
    ordemDeTab(ordem);
    m_ordem = ordem;
}

// ---- state

QString TFPedidos::tabela() const {
    return Edit_Tabela->text().trimmed();
}

// The load typed: a whole number, or a message and the focus back in the field.
bool TFPedidos::cargaDigitada(qint64* carga) {
    if (LeCarga(Edit1->text(), carga)) return true;
    aviso(QStringLiteral("Informe o Número da Carga (somente algarismos)."));
    Edit1->setFocus();
    Edit1->selectAll();
    return false;
}

// The base sets its own controls first, so the settings here have the last word. The standardised
// sets are open only to orders whose TIPO is "Pedido", which Edit_codigoExit writes into each
// order it creates; with no current order they are disabled.
void TFPedidos::habilita(bool novo) {
    TFormPedido::habilita(novo);
    const bool pedido =
        temPedido() && pedidos()->FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("Pedido");
    for (QWidget* w : {static_cast<QWidget*>(wwDBLCD_padronizados), static_cast<QWidget*>(BtnImportaProdutos),
                       static_cast<QWidget*>(SpinPadronizados)})
        w->setEnabled(pedido);
    Edit_Tabela->setEnabled(precoDeTabela());
}

// Seller and payment form are looked up in their registers by code, while the customer's name
// comes from the order itself, where copiaCliente put it. A later change of name in the customer
// register therefore does not show here.
void TFPedidos::mostraNomes() {
    if (!temPedido()) return;
    bde::Table* t = pedidos();
    auto mostra = [](QLabel* l, const QString& tabela, const QString& codigo) {
        // Cleared before the code is tested, so an order without a seller or payment form does not
        // keep the name of the order shown before. A code that is not registered gives a null,
        // which becomes an empty text.
        l->clear();
        if (codigo.isEmpty()) return;
        l->setText(LeCadastro(tabela, QStringLiteral("CODIGO"), {codigo}, QStringLiteral("NOME")).toString());
        l->show();
    };
    try {
        mostra(lbl_vendedor, QStringLiteral("ACADVEND.DB"),
               t->FieldByName(QStringLiteral("VENDEDOR")).AsString());
        mostra(lbl_forma, QStringLiteral("ACADFPGT.DB"),
               t->FieldByName(QStringLiteral("FORM_PAGTO")).AsString());
        lbl_cliente->setText(t->FieldByName(QStringLiteral("NOM_CLI")).AsString());
        lbl_cliente->setVisible(!t->FieldByName(QStringLiteral("CLIENTE")).AsString().isEmpty());
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

// ---- showing and closing

void TFPedidos::preparaTela(core::TT_Inicial& f, bde::Table& t) {
    wwDBLCD_tpagto->SetLookupTable(f.TPagto);
    // Settles an edit still pending on the shared table before its index changes, since a new
    // index moves the rows around.
    t.CheckBrowseMode();
    // Both properties are saved, joined by a line break, before the load order replaces them.
    // restauraLista reads them back by position, index name first and field names second.
    m_indiceAnterior = (t.IndexName() + QLatin1Char('\n') + t.IndexFieldNames()).toUtf8();
    t.SetIndexFieldNames(QStringLiteral("CARGA;CODIGO"));
    FormatosDosPedidos(t, false);
}

void TFPedidos::FormActivate() {
    if (PageControl1->ActivePageIndex() == 0) Edit1->setFocus();
}

// The other order screens find the shared table in the order they left it.
void TFPedidos::restauraLista(bde::Table& t) {
    try {
        // A table is sorted either by a named index or by field names, so only one half is put
        // back. "\nCODIGO" restores the field names CODIGO; "NOME\n" has an empty second half and
        // restores the index NOME; with both halves empty the empty index name is set, which means
        // the primary order.
        const QStringList indice = QString::fromUtf8(m_indiceAnterior).split(QLatin1Char('\n'));
        if (!indice.value(1).isEmpty())
            t.SetIndexFieldNames(indice.value(1));
        else
            t.SetIndexName(indice.value(0));
    } catch (const bde::EDatabaseError&) {
        // The table keeps the load order.
    }
}

// ---- a new order of a load

void TFPedidos::Bbtn_incluirClick() {
    // Starts a new order by dropping a half-typed line, so that it cannot end up in the order
    // about to be created. Enabling the number field is what arms Edit_codigoExit, which creates
    // nothing while the field is disabled.
    descartaLinhaPendente();
    Edit_codigo->setEnabled(true);
    Edit_codigo->clear();
    SpinPadronizados->SetValue(1);
    Edit1->setFocus();
    Edit1->selectAll();
}

// Every focus of the number field proposes the load's next number.
void TFPedidos::Edit_codigoEnter() {
    qint64 carga = 0;
    if (!cargaDigitada(&carga)) return;
    try {
        // The number is only a suggestion and is selected whole, so typing replaces it. The order
        // itself comes into being when the field is left.
        Edit_codigo->setText(QString::number(ProximoNumeroDaCarga(carga)));
        Edit_codigo->selectAll();
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

// Leaving the number field is what creates the order. The steps are: check number and load, create
// the row, record the number as used, turn to the editing page and open the row for editing.
void TFPedidos::Edit_codigoExit() {
    const QString texto = Edit_codigo->text().trimmed();
    // Closes the number entry. With the field disabled, any further exit event stops at the first
    // test below, so one entry cannot create two orders.
    auto fim = [this] {
        Edit_codigo->setEnabled(false);
        for (QLabel* l : {lbl_cliente, lbl_vendedor, lbl_forma})
            l->hide();
    };
    // An empty number means the user gave up, which is no error and needs no message.
    if (texto.isEmpty() || !Edit_codigo->isEnabled()) return fim();
    qint64 carga = 0, numero = 0;
    // The code is stored with six digits, so 1 to 999999 is what fits: 42 becomes "000042". On a
    // bad number the field stays enabled and takes the focus back.
    if (!LeCarga(texto, &numero) || numero <= 0 || numero > 999999) {
        aviso(QStringLiteral("Número do Pedido inválido."));
        Edit_codigo->setFocus();
        Edit_codigo->selectAll();
        return;
    }
    // The load is read again because it may have been changed after the number was proposed. If it
    // is no longer valid, the number field stays enabled and the entry can go on.
    if (!cargaDigitada(&carga)) return;
    bde::Table* t = pedidos();
    try {
        bool existia = false;
        CriaPedido(
            *t, QString::number(numero).rightJustified(6, QLatin1Char('0')),
            [](bde::Table& novo) {
                novo.FieldByName(QStringLiteral("TIPO")).SetAsString(QStringLiteral("Pedido"));
                novo.FieldByName(QStringLiteral("GERADO")).SetAsString(QStringLiteral("Não"));
            },
            &existia, double(carga));
        // The load already has this number and no row was added. The entry is closed before the
        // focus moves to the include button, ready for another try.
        if (existia) {
            vcl::ShowMessage(QStringLiteral(">>> Pedido já cadastrado nesta carga <<<"));
            fim();
            Bbtn_incluir->setFocus();
            return;
        }
        // Reached only after the row was created, so a refused or failed number is not recorded as
        // used.
        UsaNumeroDaCarga(carga, numero);
        vaiPara(1);
        // CriaPedido leaves the row posted, so it is opened again here; the date and the header
        // fields typed next stay pending until the order is saved.
        t->Edit();
        // The date field is entered at once: an empty date takes today.
        t->FieldByName(QStringLiteral("DATA")).SetAsDate(win::Clock::today());
    } catch (const std::exception& e) {
        erro(e);
        fim();
        return;
    }
    // The names left from the previous order are hidden and later emptied. The focus is set last,
    // because disabling the number field and turning the page move it as well.
    fim();
    habilita(true);
    limpaEntrada();
    for (QLabel* l : {lbl_cliente, lbl_vendedor, lbl_forma})
        l->clear();
    DBEdit_data->setFocus();
}

// ---- header

void TFPedidos::copiaCliente(bde::Table& t, bde::Table& clientes) {
    // The order keeps its own copy of name, city and seller, and these replace whatever it held
    // before. The row must already be in edit or insert state.
    auto dado = [&clientes](const char* campo) {
        return clientes.FieldByName(QLatin1String(campo)).AsString();
    };
    t.FieldByName(QStringLiteral("NOM_CLI")).SetAsString(dado("NOME"));
    t.FieldByName(QStringLiteral("CIDADE")).SetAsString(dado("CIDADE"));
    t.FieldByName(QStringLiteral("VENDEDOR")).SetAsString(dado("VENDEDOR"));
}

void TFPedidos::AbreConsultaClientes(bool modal) {
    core::TT_Inicial& f = *core::T_Inicial;
    QPointer<vcl::TForm> consulta = core::CreateRegisteredForm(QStringLiteral("TConsClientesPedidos"), this);
    if (!consulta) return;
    // The consultation reads the shared customer table, so the sort by name is set on that table.
    // A failure is reported, but the consultation still opens with the order the table had.
    try {
        f.wwtbl_clientes->SetIndexName(QStringLiteral("NOME"));
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
    // A consultation that is not modal outlives this call and is left to its owner, this screen.
    // After a modal one the QPointer is null if the form has already deleted itself, and deleting
    // null does nothing.
    if (!modal) {
        consulta->Show();
        return;
    }
    consulta->ShowModal();
    delete consulta;
}

// ---- the order's discount and surcharge: each counts once, however often its field is left

void TFPedidos::retotaliza(bool posta) {
    // The total is rebuilt from the lines and the discount typed instead of being adjusted by a
    // difference, so leaving a field twice gives the same result.
    noPedido([posta](bde::Table& t) { TotalizaPedidoDaCarga(t, DescontoDigitado(t), posta); });
}

// The goods sold and the service of the order's lines.
static double baseDaCarga(bde::Table& t) {
    // Lines are summed by code and load, as a code alone may match orders of several loads.
    // Neither discount nor surcharge is in the result, so percentages taken on it do not build on
    // each other: lines of 900 and a service of 100 give 1000.
    const LinhasDaCarga l = SomaLinhasDaCarga(t.FieldByName(QStringLiteral("CODIGO")).AsString(),
                                              t.FieldByName(QStringLiteral("CARGA")).Value());
    return l.produtos.toDouble() + t.FieldByName(QStringLiteral("VLR_SERV")).AsFloat();
}

// Works out the percent from a typed discount value. A percent already typed wins and is left
// alone; the return inside the lambda leaves only the lambda, so the order is still totalled again
// below.
void TFPedidos::DBEdit_descvlrExit() {
    if (!noPedido([this](bde::Table& t) {
            editaPedido();
            if (!DBEdit_descperc->text().trimmed().isEmpty() || DBEdit_descvlr->text().trimmed().isEmpty())
                return;
            const double base = baseDaCarga(t);
            // An order without lines or service has a zero base and gets no percent, which avoids
            // a division by zero. The result is cut to two decimals by formatting and reading it
            // back: 10 on a base of 300 gives 3.33. The mask has no thousands separator, so the
            // text can be read as a number again.
            if (base != 0)
                t.FieldByName(QStringLiteral("PER_DESC"))
                    .SetAsFloat(rtl::StrToFloat(rtl::FormatFloat(
                        QStringLiteral("########0.00"), DescontoDigitado(t).toDouble() * 100 / base)));
        }))
        return;
    retotaliza(false);
}

// Works out the surcharge value from its percent. A zero or empty percent returns before
// editaPedido, so a value typed by hand stays and the order is not opened for nothing.
void TFPedidos::DBEdit_acrepercExit() {
    if (!noPedido([this](bde::Table& t) {
            const double perc = t.FieldByName(QStringLiteral("PER_ACRE")).AsFloat();
            if (perc == 0) return;
            editaPedido();
            // The surcharge is taken on what remains after the discount: a base of 1000 less 100
            // at 5 percent gives 45.
            const double base = baseDaCarga(t) - DescontoDigitado(t).toDouble();
            t.FieldByName(QStringLiteral("VL_ACRE"))
                .SetAsFloat(rtl::Currency::fromDouble(perc * base / 100).toDouble());
        }))
        return;
    retotaliza(false);
}

// The counterpart for a typed surcharge value, under the same rule that a percent already present
// wins.
void TFPedidos::DBEdit_acrevlrExit() {
    if (!noPedido([this](bde::Table& t) {
            editaPedido();
            if (!DBEdit_acreperc->text().trimmed().isEmpty() || DBEdit_acrevlr->text().trimmed().isEmpty())
                return;
            const double total = t.FieldByName(QStringLiteral("VLR_TOTAL")).AsFloat() -
                                 t.FieldByName(QStringLiteral("VL_ACRE")).AsFloat();
            // With VLR_TOTAL at 1050 and VL_ACRE at 50 the divisor is 1000 and the percent 5.
            // Unlike the discount percent, this one is not rounded here. A zero divisor leaves the
            // percent as it is.
            if (total != 0)
                t.FieldByName(QStringLiteral("PER_ACRE"))
                    .SetAsFloat(t.FieldByName(QStringLiteral("VL_ACRE")).AsFloat() * 100 / total);
        }))
        return;
    retotaliza(false);
}

// ---- saving

bool TFPedidos::gravaPedido() {
    // The installments are generated while the order may still be in edit. The state is tested
    // afterwards because Post is valid only on a row being edited or inserted. The result is
    // always true, so a failure can reach the caller only as an exception.
    GeraParcelas();
    if (editando()) pedidos()->Post();
    return true;
}

} // namespace orders
