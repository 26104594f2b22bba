// The items of a document: the product typed or chosen, the item limit of the series, prices from the
// product or a price table, the stock posted as the quantity is left, the check on cost, the serial
// numbers, the item's taxes and the nota's totals, and the item edit dialog.
#include "Auto0021.h"

#include "Auto0021Rotinas.h"
#include "EditItem.h"
#include "core/Auto0000.h"
#include "core/CodigoFiscal.h"
#include "core/Liberacao.h"
#include "core/Validac.h"
#include "core/ValidacCalculos.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "masterdata/ConsultaProdutos.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/win/Clock.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace notas {

using namespace vendadevol;

namespace {

// Formats with two decimals unless another mask is given. The stock label passes one with three.
QString valor(double v, const char* mascara = "###,###,##0.00") {
    return rtl::FormatFloat(QLatin1String(mascara), v);
}

void avisa(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
}

} // namespace

// Connects the item boxes, the grid and the table events. The boxes work on the open item row,
// while the table events tie its post to the stock movements and to the nota's totals.
void TVenda_devol::iniciaItens() {
    aoEntrar(Edit_Produto, [this] { Edit_ProdutoEnter(); });
    aoSair(Edit_Produto, [this] { Edit_produtoExit(); });
    OnKeyDown(Edit_Produto, [this](int& key, Qt::KeyboardModifiers) { Edit_ProdutoKeyDown(key); });
    aoEntrar(wwDBLCombo_tabelas, [this] { wwDBLCombo_tabelasEnter(); });
    aoSair(wwDBLCombo_tabelas, [this] { wwDBLCombo_tabelasExit(); });
    aoEntrar(DBEdit_quantidade, [this] { DBEdit_quantidadeEnter(); });
    aoSair(DBEdit_quantidade, [this] { DBEdit_quantidadeExit(); });
    aoEntrar(DBEdit_vlrunitario, [this] { DBEdit_vlrunitarioEnter(); });
    aoSair(DBEdit_vlrunitario, [this] { DBEdit_vlrunitarioExit(); });
    aoSair(DBEdit_percdesc, [this] { DBEdit_percdescExit(); });
    aoSair(DBEdit_vlrdesconto, [this] { DBEdit_vlrdescontoExit(); });
    OnKeyDown(DBEdit_vlrdesconto, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // The key is consumed and the focus moved by hand. Leaving the discount box runs
        // DBEdit_vlrdescontoExit, which completes and posts the item, so Enter finishes the line.
        key = 0;
        foca(Edit_Produto->isEnabled() ? static_cast<QWidget*>(Edit_Produto) : wwDBGrid2);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_quantidade, DBEdit_vlrunitario, DBEdit_percdesc,
                                                      DBEdit_vlrdesconto})
        SetDecimalComma(w, true);
    wwDBGrid2->OnEnter = [this] { wwDBGrid2Enter(); };
    wwDBGrid2->OnDblClick = [this] { wwDBGrid2DblClick(); };
    connect(wwDBGrid2, &QAbstractItemView::clicked, this, [this] { wwDBGrid2Click(); });
    connect(BBtn_EdReg, &QPushButton::clicked, this, [this] { BBtn_EdRegClick(); });

    bde::Table& itens = *wwTbl_venditem;
    // Runs before each post of an item, whoever makes it. The row's own fields are filled first
    // and the stock is posted last.
    itens.BeforePost = [this](bde::Table& t) {
        // The item's description as the product register has it at every post, where the screen keeps it
        // so; an imported item keeps the order's, when the order gives one.
        if (m_opcoes.descricaoDoCadastro && (!m_importando || texto(t, "DESPROD").isEmpty())) {
            const QVariantList p = core::T_Inicial->wwtbl_produto
                                       ->Lookup(QStringLiteral("CODIGO"), {texto(t, "COD_PRODUTO")},
                                                QStringLiteral("NOME;REFERENCIA"))
                                       .toList();
            // A product that is not found gives an empty list, and the description already in the
            // row stays. Otherwise name and reference are joined by a blank and cut to 60
            // characters.
            if (!p.isEmpty())
                t.FieldByName(QStringLiteral("DESPROD"))
                    .SetAsString((p.value(0).toString() + QLatin1Char(' ') + p.value(1).toString()).left(60));
        }
        if (m_opcoes.nomeDoProduto)
            t.FieldByName(QStringLiteral("NOME_PRODUTO"))
                .SetAsString(
                    Produtos
                        ->Lookup(QStringLiteral("CODIGO"), {texto(t, "COD_PRODUTO")}, QStringLiteral("NOME"))
                        .toString()
                        .left(25));
        t.FieldByName(QStringLiteral("MAQUINA")).SetAsString(core::T_Inicial->NomeMaquina());
        // This opens the transaction that AfterPost commits, so it comes after the lookups and
        // field changes above.
        lancaEstoquePendente(t);
    };
    itens.AfterPost = [this](bde::Table& t) {
        // Completes what BeforePost began: commits the item with its stock, forgets the movements
        // and totals the nota again.
        core::T_Inicial->TblCommit(&t);
        // The item row and what it took from stock are stored together.
        if (m_transacoesDoItem > 0) {
            // The counter is above zero only when lancaEstoquePendente opened a transaction for
            // this post. An item without stock movements has none to commit.
            t.database()->commit();
            --m_transacoesDoItem;
        }
        // Cleared once stored, or the next post of an item would move the same quantities a second
        // time.
        m_estoquePendente.clear();
        // BBtn_ImpNFClick switches this off while the items are being numbered, so writing the
        // number to each line does not total the nota each time.
        if (TotalizaItens) totaliza();
    };
    // A nota being deleted has no totals to keep.
    itens.AfterDelete = [this](bde::Table&) {
        if (!m_excluindoNota) totaliza();
    };
    itens.BeforeCancel = [this](bde::Table&) { devolveEstoquePendente(); };
    itens.AfterScroll = [this](bde::Table& t) {
        // Movements belong to the row they were noted for. When the table comes to rest on another
        // row with no edit open, they are dropped, so they cannot be posted with the wrong item.
        if (!m_estoquePendente.empty() && !editando(t) && t.CurrentRow().id != m_itemPendente)
            m_estoquePendente.clear();
    };
    wwtbl_grntvenda->AfterPost = [](bde::Table& t) { core::T_Inicial->TblCommit(&t); };
}

// Reads one field of the system parameters, opening the table if needed. With no parameters row
// the result is empty, which toInt() turns into 0, so a missing item limit means no limit.
QString TVenda_devol::parametro(const char* campo) const {
    bde::Table& p = *core::T_Inicial->wwtbl_parametros;
    abre(p);
    return p.IsEmpty() ? QString() : texto(p, campo);
}

// A setting counts as off when the adjustments table has no row.
bool TVenda_devol::ajuste(const char* campo) const {
    bde::Table& a = *core::T_Inicial->T_AjusteSist;
    abre(a);
    return !a.IsEmpty() && a.FieldByName(QLatin1String(campo)).AsBoolean();
}

bool TVenda_devol::itemAberto() const {
    return editando(*wwTbl_venditem);
}

// The first digit of the nota's CFOP, for example "5" from "5102". estoqueBasta uses it to
// recognise a sale, and each stock movement carries it.
QString TVenda_devol::operacaoDoCfop() const {
    return texto(*wwtbl_venddevol, "CFOP").left(1);
}

// True only when the registered fiscal code says "Sim" in FORA_ESTB. A code that is not registered
// gives false, so stock is moved for it. Entering and leaving the quantity both ask this, so that
// the old quantity is taken back under the same rule as the new one is posted.
bool TVenda_devol::foraDoEstabelecimento() {
    const QString codigo = core::CfopCadastrado(*CFOP, texto(*wwtbl_venddevol, "CFOP"));
    return !codigo.isEmpty() &&
           CFOP->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("FORA_ESTB")).toString() ==
               QLatin1String("Sim");
}

void TVenda_devol::mostraInformacoes(bool visiveis) {
    // A label without text stays hidden even when the information is asked for, so only the price
    // label that was filled appears.
    for (QLabel* l : {lbl_estoque, lbl_precoprod, lbl_precotabela})
        l->setVisible(visiveis && !l->text().isEmpty());
}

// ---------------------------------------------------------------- product

void TVenda_devol::Edit_ProdutoEnter() {
    BBtn_EdReg->setVisible(m_opcoes.editaItem);
    BBtn_EdReg->setEnabled(true);
    wwDBLCombo_tabelas->setEnabled(parametro("LOCL_PRECO") == QLatin1String("Tabela"));
    // Taken before the box is cleared below, because the product's name is looked up by it.
    const QString codigo = Edit_Produto->text().trimmed();
    if (m_opcoes.nomeAoEntrar)
        lbl_produto->setText(
            codigo.isEmpty()
                ? QString()
                : Produtos->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("NOME")).toString());
    // The box is emptied at each entry. Leaving it without typing therefore takes the blank branch
    // of Edit_produtoExit, which ends the items and goes to the record button.
    Edit_Produto->clear();
    mostraInformacoes(false);
}

void TVenda_devol::Edit_ProdutoKeyDown(int& key) {
    if (key != Qt::Key_F6 || !m_opcoes.consultasPorTecla) return;
    key = 0;
    // Created at the first use and kept for the next ones.
    if (!ConsProduto) ConsProduto = vcl::CreateForm<masterdata::TConsProduto>(this);
    ConsProduto->ShowModal();
}

void TVenda_devol::wwDBLCombo_tabelasEnter() {
    bde::Table& tabelas = *core::T_Inicial->wwtbl_tblpreco;
    if (tabelas.Active() && !tabelas.IsEmpty()) wwDBLCombo_tabelas->setText(texto(tabelas, "NOME"));
}

// Once a price table is chosen the product box opens and gets the focus, because the price depends
// on both.
void TVenda_devol::wwDBLCombo_tabelasExit() {
    Edit_Produto->setEnabled(true);
    foca(Edit_Produto);
}

// Turns a typed product into an open item row. It checks the item limit and the product, lets
// iniciaItem begin or reopen the line, shows the price and stock for information, and copies the
// header's fields into the row. The quantity and the price itself come from the boxes that follow.
void TVenda_devol::Edit_produtoExit() {
    QString codigo = Edit_Produto->text().trimmed();
    if (codigo.isEmpty()) {
        // The items are done.
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_quantidade, DBEdit_vlrunitario,
                                                          DBEdit_percdesc, DBEdit_vlrdesconto})
            w->setEnabled(false);
        foca(bbtn_grava);
        return;
    }
    // Products are only taken while the third lower tab is the current one. With another tab
    // showing, leaving the box does nothing more.
    if (AbaInferior->currentIndex() != 2) return;

    // The limit of the own series counts the item about to be typed; other series have none. A limit the
    // parameters leave at 0 is no limit.
    const QString serie = core::TiraBrancos(texto(*wwtbl_venddevol, "SER_NOTA"));
    int limite = 0;
    if (!serie.isEmpty() && serie == core::TiraBrancos(parametro("SERIE1")))
        limite = parametro("QT_ITENSNF").toInt();
    else if (!serie.isEmpty() && serie == core::TiraBrancos(parametro("SERIE2")))
        limite = parametro("QT_ITENSNF1").toInt();
    // With a limit of 10, a nota with 9 items takes one more (9 + 1 is not above 10), and one with
    // 10 items is refused.
    if (limite > 0 && wwTbl_venditem->RecordCount() + 1 > limite) {
        avisa(QStringLiteral("Limite de Produtos da Nota atingido."));
        foca(wwDBGrid2);
        return;
    }

    // Sequential codes are stored with six digits, so "42" is searched as "000042".
    if (parametro("CODF_PROD") == QLatin1String("Sequenc"))
        codigo = codigo.rightJustified(6, QLatin1Char('0'));
    bde::Table& produtos = *Produtos;
    // Besides checking the code, this leaves Produtos on the product's row, from which the name,
    // price, weights and balance are read below.
    if (!produtos.Locate(QStringLiteral("CODIGO"), {codigo})) {
        avisa(QStringLiteral("Produto não Cadastrado !!!"));
        Edit_Produto->clear();
        foca(Edit_Produto);
        return;
    }
    Edit_Produto->setText(codigo);
    lbl_produto->setText(texto(produtos, "NOME"));
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_quantidade, DBEdit_vlrunitario, DBEdit_percdesc,
                                                      DBEdit_vlrdesconto})
        w->setEnabled(true);
    try {
        // Must come before precoDaTabela, which takes the product from the item row and not from
        // the box.
        iniciaItem(codigo);
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        foca(Edit_Produto);
        return;
    }

    double preco = 0;
    lbl_precotabela->clear();
    lbl_precoprod->clear();
    // The price found here is only shown in a label. VL_UNITARIO is written when the unit price
    // box is entered.
    if (parametro("LOCL_PRECO") == QLatin1String("Tabela")) {
        if (!precoDaTabela(preco)) {
            // The row just begun for it is dropped: recording the nota would otherwise keep a bare item.
            wwTbl_venditem->Cancel();
            avisa(QStringLiteral("Produto não Cadastrado na Tabela Selecionada"));
            foca(wwDBGrid2);
            return;
        }
        lbl_precotabela->setText(QStringLiteral("Vlr.Unit.na Tabela : ") + valor(preco));
    } else {
        lbl_precoprod->setText(QStringLiteral("Vlr.Unit.no Produto: ") +
                               valor(numero(produtos, m_opcoes.precoDoProduto)));
    }

    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    // The item repeats the header's keys. For an own series NRO_NOTA is still blank at this point,
    // and numeraItens fills it in at the first printing.
    for (const char* c : {"VENDEDOR", "COD_CLIENTE", "NRO_NOTA", "SER_NOTA", "CLI_FORN"})
        grava(itens, c, v.FieldByName(QLatin1String(c)).Value());
    grava(itens, "DT_NOTA", v.FieldByName(QStringLiteral("DT_EMISS")).Value());
    grava(itens, "TT_PBRUTO", numero(produtos, "PESO_BRUTO"));
    grava(itens, "TT_PLIQUI", numero(produtos, "PESO_LIQUI"));
    // Provisional until the item is calculated: the product's tax row for the firm's state.
    const QVariantList tributo = wwtbl_trib
                                     ->Lookup(QStringLiteral("COD_PROD;UF"), {codigo, parametro("UF")},
                                              QStringLiteral("COD_STRIB;CLAS_FISC"))
                                     .toList();
    if (!tributo.isEmpty()) {
        grava(itens, "COD_SITTRIB", tributo.value(0));
        grava(itens, "CLAS_FISC", tributo.value(1));
    }
    lbl_estoque->setText(QStringLiteral("Estoque Atual: ") +
                         valor(numero(produtos, "SALDO_ATU"), "###,##0.000"));
    mostraInformacoes(true);
    foca(DBEdit_quantidade);
}

// Leaves the item table in edit or insert on a row for this product. A line the nota already has
// for it is reopened, otherwise a blank first row is used, and only then is a new one appended.
void TVenda_devol::iniciaItem(const QString& codigo) {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    SemControles uma({&itens});
    // The items hang on the header's row: a header still being started is stored first.
    if (v.State() == bde::DataSetState::Insert) v.Post();
    // Read after the header is posted, so the search below uses the stored row's control number.
    const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    // Settles an edit still open on another line before the cursor moves to look for this product.
    itens.CheckBrowseMode();
    // Typing a product a second time edits its existing line, so its quantity is replaced and no
    // duplicate line appears.
    if (itens.Locate(QStringLiteral("CONTROLE;COD_PRODUTO"), {controle, codigo})) {
        itens.Edit();
    } else {
        itens.First();
        // A row without a product, left from an earlier start, is filled in before another is
        // added.
        const bool vazio = !itens.IsEmpty() && texto(itens, "COD_PRODUTO").isEmpty();
        if (vazio)
            itens.Edit();
        else
            itens.Append();
    }
    itens.FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(codigo);
}

// Gives the code of the price table in use, or an empty text when the tables are closed or there
// are none.
QString TVenda_devol::tabelaEscolhida() const {
    bde::Table& tabelas = *core::T_Inicial->wwtbl_tblpreco;
    if (!tabelas.Active() || tabelas.IsEmpty()) return {};
    // The table the chooser shows, by its name or its code; else the one its list stands on.
    const QString mostrada = wwDBLCombo_tabelas->text().trimmed();
    if (!mostrada.isEmpty()) {
        // The name is tried before the code, because the chooser is normally filled with NOME. A
        // text that matches neither falls through to the current row.
        const QVariant porNome = tabelas.Lookup(QStringLiteral("NOME"), {mostrada}, QStringLiteral("CODIGO"));
        if (!porNome.isNull()) return porNome.toString();
        if (!tabelas.Lookup(QStringLiteral("CODIGO"), {mostrada}, QStringLiteral("CODIGO")).isNull())
            return mostrada;
    }
    return texto(tabelas, "CODIGO");
}

// Finds the price of the open item's product in the chosen table. When there is none it returns
// false and leaves preco untouched; both callers then cancel the item.
bool TVenda_devol::precoDaTabela(double& preco) {
    const QString tabela = tabelaEscolhida();
    const QString produto = texto(*wwTbl_venditem, "COD_PRODUTO");
    bde::Table& precos = *wwtbl_precotbl;
    if (!precos.Locate(QStringLiteral("CODIGO;COD_PRODUTO"), {tabela, produto})) return false;
    preco = numero(precos, "VALOR_UNI");
    return true;
}

// ---------------------------------------------------------------- quantity and stock

// The stock posting of an item: the edition's routine where it has one (no second stock, no day mark).
void TVenda_devol::postaEstoque(const LancamentoItem& l) {
    if (const RotinasDaEdicao* r = m_opcoes.rotinas)
        r->AtualizaEstoque(l.sinal, l.operacao, l.produto, l.data, l.quantidade, *wwtbl_MvtoProd, *Produtos);
    else
        core::AtualizaEstoqueNota(l.sinal, l.operacao, l.produto, l.data, l.quantidade, *wwtbl_MvtoProd,
                                  *Produtos, l.tabela);
}

// The quantity's stock postings wait for the item's post, which writes them with the item row in one
// transaction: a workstation killed in between leaves neither the stock moved nor the item.
void TVenda_devol::lancaEstoque(const QString& sinal, double quantidade) {
    bde::Table& itens = *wwTbl_venditem;
    // The movement is a snapshot: operation, product, price table and date are read now, so later
    // changes to the row or the header do not alter what will be posted.
    LancamentoItem l{sinal,
                     operacaoDoCfop(),
                     texto(itens, "COD_PRODUTO"),
                     texto(itens, "TBL_PRECO"),
                     wwtbl_venddevol->FieldByName(QStringLiteral("DT_EMISS")).AsDate(),
                     quantidade};
    // The first movement of a batch records which row it belongs to. AfterScroll compares the
    // current row with it before dropping the list.
    if (m_estoquePendente.empty()) m_itemPendente = itens.CurrentRow().id;
    m_estoquePendente.push_back(l);
}

// Before the item's post: the transaction the post ends, holding the stock it moves. A post that fails
// takes it back.
void TVenda_devol::lancaEstoquePendente(bde::Table& itens) {
    // Without movements no transaction is opened, and the counter stays as it was for AfterPost.
    if (m_estoquePendente.empty()) return;
    bde::Database& db = *itens.database();
    db.begin();
    ++m_transacoesDoItem;
    // The zero timer fires when control returns to the event loop, after the post has ended either
    // way. If the post succeeded, AfterPost has already brought the counter to 0 and the call does
    // nothing. If it failed, the counter is still 1 and the transaction is rolled back.
    QTimer::singleShot(0, this, [this] { desfazEstoquePendente(); });
    try {
        for (const LancamentoItem& l : m_estoquePendente)
            postaEstoque(l);
    } catch (const core::Exception& e) {
        // Refused as the engine refuses a post: the item stays open and its screen says why.
        throw bde::EDatabaseError(e.message());
    }
}

// Rolls back the transactions whose post never reached AfterPost. The list of pending movements is
// not cleared here, so posting the same item again sends them again.
void TVenda_devol::desfazEstoquePendente() {
    if (m_transacoesDoItem == 0) return;
    bde::Database& db = *wwTbl_venditem->database();
    for (; m_transacoesDoItem > 0; --m_transacoesDoItem)
        db.rollback();
    try {
        // The rollback changed the tables underneath the screen, so both are read again to show
        // the stored balances and movements.
        Produtos->Refresh();
        wwtbl_MvtoProd->Refresh();
    } catch (const bde::EDatabaseError&) {
        // Shown again at their next read.
    }
}

void TVenda_devol::devolveEstoquePendente() {
    // Nothing of an item given up reached the stock.
    m_estoquePendente.clear();
}

// Before a quantity is changed, the one the line already has is noted as a reversal. A line going
// from 5 to 8 collects "-" 5 here and "+" 8 on leaving the box, and both are written at the item's
// post.
void TVenda_devol::DBEdit_quantidadeEnter() {
    bde::Table& itens = *wwTbl_venditem;
    if (!m_opcoes.movimentaEstoque || (itens.IsEmpty() && !editando(itens))) return;
    const double quantidade = numero(itens, "QUANTIDADE");
    // A new line still has quantity 0, so there is nothing to give back.
    if (quantidade <= 0 || foraDoEstabelecimento()) return;
    try {
        lancaEstoque(QStringLiteral("-"), quantidade);
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

// Checks the new quantity against the stock and notes its movement, then goes on to the price.
// Nothing is written to the stock until the item is posted.
void TVenda_devol::DBEdit_quantidadeExit() {
    bde::Table& itens = *wwTbl_venditem;
    if (itens.IsEmpty() && !editando(itens)) return;
    // Comes before the checks below, which read the nota's CFOP to tell the operation and whether
    // stock moves.
    achaCfop();
    const double quantidade = numero(itens, "QUANTIDADE");
    if (m_opcoes.movimentaEstoque && quantidade != 0 && !foraDoEstabelecimento()) {
        if (!estoqueBasta(quantidade)) {
            // The item given up, with what its quantity would have moved; the stock stands as before.
            avisa(QStringLiteral("Não há Quantidade suficiente em Estoque para esta Venda"));
            // Cancel triggers BeforeCancel, which drops the pending movements, including the
            // reversal noted on entering the box.
            itens.Cancel();
            Edit_Produto->clear();
            foca(Edit_Produto);
            return;
        }
        try {
            lancaEstoque(QStringLiteral("+"), quantidade);
        } catch (const core::Exception& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        } catch (const bde::EDatabaseError& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        }
    }
    foca(DBEdit_vlrunitario);
}

// "Estoque Negativo: Não" in the parameters: a sale takes no product below zero. The quantity the item held
// before (given back on entering the quantity) counts as stock again.
bool TVenda_devol::estoqueBasta(double quantidade) {
    const QString operacao = operacaoDoCfop();
    // Only operations starting with 5 or 6 are held to the balance. The others pass without a look
    // at the stock.
    if (operacao != QLatin1String("5") && operacao != QLatin1String("6")) return true;
    if (parametro("ESTQ_NEGAT") != QStringLiteral("Não")) return true;
    const bde::Table& itens = *wwTbl_venditem;
    // Items priced from table "D" draw on a second balance, SALDO_ATU3. An edition with its own
    // routines has no second stock, so it always checks SALDO_ATU.
    const bool segundo = !m_opcoes.rotinas && texto(itens, "TBL_PRECO") == QLatin1String("D");
    rtl::Currency saldo = rtl::Currency::fromDouble(
        Produtos
            ->Lookup(QStringLiteral("CODIGO"), {texto(itens, "COD_PRODUTO")},
                     segundo ? QStringLiteral("SALDO_ATU3") : QStringLiteral("SALDO_ATU"))
            .toDouble());
    // Pending movements are not in the stored balance yet, so they are applied here. With 10 in
    // stock and a line that held 5, the "-" 5 gives 15: a new quantity of 12 leaves 3 and passes,
    // while 16 leaves -1 and is refused.
    for (const LancamentoItem& l : m_estoquePendente)
        saldo += rtl::Currency::fromDouble(l.sinal == QLatin1String("-") ? l.quantidade : -l.quantidade);
    // A balance of exactly zero is enough. Only a result below zero refuses the sale.
    return !(saldo - rtl::Currency::fromDouble(quantidade)).isNegative();
}

// ---------------------------------------------------------------- price and cost

void TVenda_devol::DBEdit_vlrunitarioEnter() {
    // Proposes the unit price from the price table or the product, as LOCL_PRECO says. The
    // proposal is written into the row each time the box is entered, unless the screen keeps
    // prices and the line already has one.
    bde::Table& itens = *wwTbl_venditem;
    if (itens.IsEmpty() && !editando(itens)) return;
    if (!avisoDeEstoqueMinimo()) return;
    // A zero price counts as not yet given, so it is still proposed on screens that keep prices.
    if (m_opcoes.mantemPreco && numero(itens, "VL_UNITARIO") != 0) return;
    const QString local = parametro("LOCL_PRECO");
    double preco = 0;
    if (local != QLatin1String("Produto")) {
        if (!precoDaTabela(preco)) {
            // The row just begun for it is dropped: recording the nota would otherwise keep a bare item.
            wwTbl_venditem->Cancel();
            avisa(QStringLiteral("Produto não Cadastrado na Tabela Selecionada"));
            foca(wwDBGrid2);
            return;
        }
    } else {
        preco = Produtos
                    ->Lookup(QStringLiteral("CODIGO"), {texto(itens, "COD_PRODUTO")},
                             QLatin1String(m_opcoes.precoDoProduto))
                    .toDouble();
    }
    // The table's code is stored with the line, so that a double click on it in the grid can show
    // the same table again.
    if (local == QLatin1String("Tabela")) grava(itens, "TBL_PRECO", tabelaEscolhida());
    grava(itens, "VL_UNITARIO", preco);
    DBEdit_vlrunitario->selectAll();
}

// Compares the price with the product's cost only when the "MenorCusto" setting is on. The answer
// of liberaAbaixoDoCusto then decides whether the price may stand.
bool TVenda_devol::confereCusto() {
    if (!ajuste("MenorCusto")) return true;
    bde::Table& itens = *wwTbl_venditem;
    const QString produto = texto(itens, "COD_PRODUTO");
    const double custo =
        Produtos->Lookup(QStringLiteral("CODIGO"), {produto}, QStringLiteral("PRECO_CUST")).toDouble();
    return liberaAbaixoDoCusto(produto, custo, numero(itens, "VL_UNITARIO"));
}

// A refused price brings the focus back to its own box, so the user cannot go on to the discount.
// With no item being edited there is nothing to check.
void TVenda_devol::DBEdit_vlrunitarioExit() {
    if (!itemAberto()) return;
    if (confereCusto())
        foca(depoisDoPreco());
    else
        foca(DBEdit_vlrunitario);
}

QWidget* TVenda_devol::depoisDoPreco() {
    return DBEdit_percdesc;
}

// The minimum-stock warning of the screens that give it; false when the price is then not proposed.
bool TVenda_devol::avisoDeEstoqueMinimo() {
    const EstoqueMinimo regra = m_opcoes.estoqueMinimo;
    if (regra == EstoqueMinimo::SemAviso) return true;
    const QVariantList p = Produtos
                               ->Lookup(QStringLiteral("CODIGO"), {texto(*wwTbl_venditem, "COD_PRODUTO")},
                                        QStringLiteral("EST_MINIMO;SALDO_ATU"))
                               .toList();
    // A product that is not found gives no balance to compare, so no warning is shown and the
    // price is proposed.
    if (p.size() < 2) return true;
    const rtl::Currency minimo = rtl::Currency::fromDouble(p.value(0).toDouble());
    const rtl::Currency saldo = rtl::Currency::fromDouble(p.value(1).toDouble());
    // The rules differ when balance and minimum are equal. With a minimum of 10 and a balance of
    // 10, AvisaAbaixoEPara stays silent and the others warn; with 9 they all do.
    const bool atingiu = regra == EstoqueMinimo::AvisaAbaixoEPara ? minimo > saldo : minimo >= saldo;
    if (!atingiu) return true;
    avisa(QStringLiteral("Produto Atingiu Estoque Mínimo"));
    foca(DBEdit_vlrunitario);
    // After the warning only AvisaEPropoe still has the price proposed. Under the other rules the
    // caller stops and the price stays as the row has it.
    return regra == EstoqueMinimo::AvisaEPropoe;
}

void TVenda_devol::DBEdit_percdescExit() {
    bde::Table& itens = *wwTbl_venditem;
    if (!itemAberto()) return;
    const double perc = numero(itens, "PERC_DESC");
    // A percentage of zero or less leaves VL_DESC alone, so a discount typed as an amount is kept.
    if (perc <= 0) return;
    // The discount the screen shows is the one stored and taken off the nota: cents where the nota's
    // arithmetic is in cents (the reissue keeps its own rule).
    const rtl::Currency desconto =
        rtl::Currency::fromDouble(numero(itens, "QUANTIDADE") * numero(itens, "VL_UNITARIO") * perc * 0.01);
    // For 3 units at 10.55 with 5 percent the discount is 1.5825. It is stored as 1.58 when the
    // rules work in cents, and with its four decimals otherwise.
    grava(itens, "VL_DESC", (regrasDoItem().dinheiroEmCentavos ? desconto.roundToCents() : desconto).toDouble());
}

// ---------------------------------------------------------------- completing the item

void TVenda_devol::numeroDeSerie() {
    // Asks for the item's serial number and stores it in the guarantee table with the customer,
    // the date and the end of the guarantee. A number already used is reported by an exception,
    // which DBEdit_vlrdescontoExit shows before sending the user back.
    const QString nro = vcl::InputBox(QStringLiteral("Número de Série do Produto..."),
                                      QStringLiteral("Entre com o Nº de Série:"), QString());
    // Serial numbers are optional: leaving the question blank or cancelling it lets the item go on
    // without one.
    if (nro.trimmed().isEmpty()) return;
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    bde::Table& series = *wwtbl_grntvenda;
    // This way an item has one serial row: the first answer creates it and a later one replaces
    // the number in it.
    if (series.IsEmpty()) {
        series.Append();
        // The item may still be new, with no stored row for the link to read.
        series.FieldByName(QStringLiteral("CONTROLE"))
            .SetValue(itens.FieldByName(QStringLiteral("CONTROLE")).Value());
        series.FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(texto(itens, "COD_PRODUTO"));
    } else {
        series.Edit();
    }
    series.FieldByName(QStringLiteral("NRO_SERIE")).SetAsString(nro);
    if (!core::VerificaNroSerie(texto(itens, "COD_PRODUTO"), nro, texto(v, "NRO_NOTA"),
                                QStringLiteral("Venda"))) {
        // The row just begun or changed is given up before the exception, so the guarantee table
        // is not left in edit.
        series.Cancel();
        throw core::Exception(QStringLiteral("Nro.de Série Já lançado."));
    }
    // MESES_GRNT holds "I" for an inactive product: no months of guarantee then.
    bool ok = false;
    const int meses =
        Produtos
            ->Lookup(QStringLiteral("CODIGO"), {texto(itens, "COD_PRODUTO")}, QStringLiteral("MESES_GRNT"))
            .toString()
            .trimmed()
            .toInt(&ok);
    const QDate emissao = v.FieldByName(QStringLiteral("DT_EMISS")).AsDate();
    series.FieldByName(QStringLiteral("COD_CLIENTE")).SetAsString(texto(v, "COD_CLIENTE"));
    series.FieldByName(QStringLiteral("DT_NOTA")).SetAsDate(emissao);
    // A month counts as 30 days, so a guarantee of 12 months ends 360 days after the issue. When
    // MESES_GRNT is not a number, the guarantee ends on the issue date.
    series.FieldByName(QStringLiteral("VCTO_GRNT")).SetAsDate(emissao.addDays(30 * (ok ? meses : 0)));
    series.Post();
}

// Prepares the tables the calculation reads and passes the item to the routine that applies. The
// customer's row and the unit weights must be in place before the call.
void TVenda_devol::calculaItem(bool comImpostos) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_venddevol;
    // The item's customer for the routine's ICMS rule.
    if (texto(v, "CLI_FORN") != QLatin1String("Fornec"))
        f.wwtbl_clientes->Locate(QStringLiteral("CODIGO"), {texto(v, "COD_CLIENTE")});
    // Has to precede the calculation each time, or the weights already multiplied by the quantity
    // would be multiplied again.
    pesosUnitarios();
    // An edition's routine takes precedence, and comImpostos is not consulted for it.
    if (const RotinasDaEdicao* r = m_opcoes.rotinas)
        // The edition's one routine, which honours the code's switches itself.
        r->CalculaItem(*wwTbl_venditem, *wwtbl_trib, *f.wwtbl_clientes, *f.wwtbl_parametros, *f.wwTbl_forn,
                       CalcIcms, CalcFunr, CalcIpi);
    else if (comImpostos)
        core::CalculaItem(*wwTbl_venditem, *wwtbl_trib, *f.wwtbl_clientes, *f.wwtbl_parametros, *f.wwTbl_forn,
                          CalcIcms, CalcFunr, CalcIpi, regrasDoItem());
    else
        core::CalculaItemSemImpostos(*wwTbl_venditem, *wwtbl_trib, *f.wwtbl_clientes, *f.wwtbl_parametros,
                                     *f.wwTbl_forn, CalcIcms, CalcFunr, CalcIpi,
                                     m_opcoes.regrasSemImpostos ? m_opcoes.regrasSemImpostos()
                                                                : core::RegrasItemSemImpostos::nota());
}

// The screen's own rules, or the standard ones of a nota. Both the calculation and the percentage
// discount ask here, so they round money by the same rule.
core::RegrasCalculaItem TVenda_devol::regrasDoItem() const {
    return m_opcoes.regrasDoItem ? m_opcoes.regrasDoItem() : core::RegrasCalculaItem::nota();
}

// The calculation multiplies the line's weights by its quantity: a stored line calculated again (edited,
// or its quantity changed) starts from its product's unit weights, not from its totals.
void TVenda_devol::pesosUnitarios() {
    bde::Table& itens = *wwTbl_venditem;
    if (texto(itens, "EDITA") == QLatin1String("Nao")) return; // left as typed by the calculation
    const QVariantList pesos = Produtos
                                   ->Lookup(QStringLiteral("CODIGO"), {texto(itens, "COD_PRODUTO")},
                                            QStringLiteral("PESO_BRUTO;PESO_LIQUI"))
                                   .toList();
    // With the product missing from the register, the weights in the row are left as they are.
    if (pesos.size() < 2) return;
    grava(itens, "TT_PBRUTO", pesos.value(0).toDouble());
    grava(itens, "TT_PLIQUI", pesos.value(1).toDouble());
}

// Recalculates the header's totals from the items. It runs after an item is posted or deleted and
// before the post that completes a line, and it leaves the grid on the row where it was.
void TVenda_devol::totaliza() {
    // A post made while the totals are being worked out calls back here through AfterPost. The
    // flag stops that second run, and nothing is totalled while the screen is closing.
    if (m_totalizando || m_fechando) return;
    m_totalizando = true;
    // Lowers the flag however the method ends. If an exception left it raised, the nota would not
    // be totalled again.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{m_totalizando};
    bde::Table& itens = *wwTbl_venditem;
    SemControles uma({&itens});
    // The row is remembered by its id and restored at the end, because going through the items
    // moves the cursor.
    const qint64 linha = itens.CurrentRow().id;
    core::TT_Inicial& f = *core::T_Inicial;
    if (const RotinasDaEdicao* r = m_opcoes.rotinas)
        r->TotalizaNota(itens, *f.wwtbl_parametros, *wwtbl_precotbl, *Produtos, *f.wwTbl_vendedor,
                        *wwtbl_venddevol);
    else
        core::TotalizaNota(
            itens, *f.wwtbl_parametros, *wwtbl_precotbl, *Produtos, *f.wwTbl_vendedor, *wwtbl_venddevol,
            m_opcoes.regrasDaNota ? m_opcoes.regrasDaNota() : core::RegrasTotalizaNota::nota());
    // Must follow the totals and run once for each totalling, because it adds to VL_DESC and
    // changes TOT_NOTA as it finds them. A second run would count the order's discount twice.
    if (m_opcoes.descontoDoPedidoNoTotal) somaDescontoDoPedido();
    itens.GotoRowId(linha);
}

// Carries the discount and surcharge of the imported order into the nota's totals. Notas that were
// not imported, or whose order is not found, are left as totalled.
void TVenda_devol::somaDescontoDoPedido() {
    bde::Table& v = *wwtbl_venddevol;
    const QString pedido = texto(v, "PEDD_IMP");
    if (texto(v, "TIPO_NOTA") != QLatin1String("Importacao") || pedido.isEmpty()) return;
    abre(*wwtbl_pedidos);
    const QVariantList doPedido =
        wwtbl_pedidos->Lookup(QStringLiteral("CODIGO"), {pedido}, QStringLiteral("VL_DESC;VL_ACRE")).toList();
    if (doPedido.isEmpty()) return;
    using rtl::Currency;
    const Currency desconto = Currency::fromDouble(doPedido.value(0).toDouble()).roundToCents();
    const Currency acrescimo = Currency::fromDouble(doPedido.value(1).toDouble()).roundToCents();
    if (desconto.isZero() && acrescimo.isZero()) return;
    // With VL_DESC at 10.00 and TOT_NOTA at 500.00, an order discount of 20.00 and a surcharge of
    // 5.00 give 30.00 and 485.00.
    grava(v, "VL_DESC", (Currency::fromDouble(numero(v, "VL_DESC")) + desconto).roundToCents().toDouble());
    grava(v, "TOT_NOTA",
          (Currency::fromDouble(numero(v, "TOT_NOTA")) - desconto + acrescimo).roundToCents().toDouble());
}

// Completes the line: serial number, taxes, totals and post, in that order. The post is what
// finally writes the pending stock movements.
void TVenda_devol::DBEdit_vlrdescontoExit() {
    if (!itemAberto()) return;
    bde::Table& itens = *wwTbl_venditem;
    try {
        // Asked first, so a serial number already used stops the line before it is calculated or
        // posted.
        if (ajuste("NroSerie")) numeroDeSerie();
    } catch (const core::Exception& e) {
        avisa(e.message());
        foca(DBEdit_vlrdesconto);
        return;
    }
    try {
        // The fiscal code's own switch decides whether the item is taxed.
        const QString codigo = core::CfopCadastrado(*CFOP, texto(*wwtbl_venddevol, "CFOP"));
        const QVariant icms =
            codigo.isEmpty() ? QVariant()
                             : CFOP->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("CALC_ICMS"));
        // Only an explicit "Não" in CALC_ICMS leaves the item untaxed. A CFOP that is not
        // registered, or has no value there, gives a taxed item.
        calculaItem(icms.toString() != QStringLiteral("Não"));
        totaliza();
        Edit_Produto->clear();
        // Posted only if the row is still open. BeforePost then writes the stock and AfterPost
        // commits it with the item.
        if (editando(itens)) itens.Post();
    } catch (const bde::EDatabaseError& e) {
        // The focus is not moved on to the next product, so the user stays with the item that
        // could not be stored.
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    foca(Edit_Produto->isEnabled() ? static_cast<QWidget*>(Edit_Produto) : wwDBGrid2);
}

// ---------------------------------------------------------------- the item grid and the edit dialog

void TVenda_devol::wwDBGrid2Enter() {
    // Hides the price and stock labels, which belong to the product last typed, and shows the code
    // of the current line.
    mostraInformacoes(false);
    const bde::Table& itens = *wwTbl_venditem;
    Edit_Produto->setText(itens.IsEmpty() ? QString() : texto(itens, "COD_PRODUTO"));
}

void TVenda_devol::wwDBGrid2Click() {
    const bde::Table& itens = *wwTbl_venditem;
    if (itens.IsEmpty()) return;
    const QString codigo = texto(itens, "COD_PRODUTO");
    Edit_Produto->setText(codigo);
    // The name is looked up by code, so Produtos does not have to stand on the clicked product.
    lbl_produto->setText(
        Produtos->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("NOME")).toString());
}

// Opens an existing line for change: its product goes into the box and the item boxes are enabled
// again.
void TVenda_devol::wwDBGrid2DblClick() {
    const bde::Table& itens = *wwTbl_venditem;
    if (itens.IsEmpty()) return;
    if (parametro("LOCL_PRECO") == QLatin1String("Tabela")) {
        bde::Table& tabelas = *core::T_Inicial->wwtbl_tblpreco;
        // Sets the chooser back to the table the line was priced from. tabelaEscolhida reads that
        // text, so a price proposed again comes from the same table.
        if (tabelas.Locate(QStringLiteral("CODIGO"), {texto(itens, "TBL_PRECO")}))
            wwDBLCombo_tabelas->setText(texto(tabelas, "NOME"));
    }
    wwDBGrid2Click();
    for (QWidget* w : std::initializer_list<QWidget*>{Edit_Produto, DBEdit_quantidade, DBEdit_vlrunitario,
                                                      DBEdit_percdesc, DBEdit_vlrdesconto})
        w->setEnabled(true);
}

void TVenda_devol::BBtn_EdRegClick() {
    bde::Table& itens = *wwTbl_venditem;
    if (itens.IsEmpty() && !editando(itens)) return;
    // A guarded pointer, because the dialog may already be gone when ShowModal returns. It is
    // deleted here only if it still exists.
    QPointer<TItemEdit> dialogo = vcl::CreateForm<TItemEdit>(this, &itens);
    dialogo->ShowModal();
    if (dialogo) delete dialogo.data();
    try {
        // A line whose calculation was switched off keeps what was typed.
        calculaItem(true);
        // This goes through the same BeforePost and AfterPost as a line typed in the boxes, so the
        // nota's totals follow the edited values.
        if (editando(itens)) itens.Post();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

} // namespace notas
