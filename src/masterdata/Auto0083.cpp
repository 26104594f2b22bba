/*
 * Edits price tables with their items, fills a table from the product register and lists the items
 * of all tables on a further page. The editing grid is a detail of the current table, linked on
 * CODIGO, while the listing reads the same PRECOTBL data through a second, unlinked table. Typed
 * and imported items alike pass through antesDeGravarItem before they are stored, which looks
 * products up in the shared product table that FormShow acquires and FormClose releases. A typed
 * product code is completed by produtoDigitado after the change event, and m_escrevendo keeps the
 * form's own writes from being taken for typing.
 */
#include "Auto0083.h"

#include "PrecosTabela.h"
#include "core/Auto0000.h"
#include "core/SharedTables.h"
#include "core/Validac.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/PageControl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// Decodes as UTF-8 because the captions hold accented letters; a Latin-1 conversion would garble
// them.
QString tp(const char* s) {
    return QString::fromUtf8(s);
}

DescricaoCadastro descricaoTabelas() {
    DescricaoCadastro d;
    d.classe = tp("TCad_tabelaprecos");
    d.titulo = tp("Cadastro de Tabelas de Preços");
    d.tabela = tp("wwtbl_tblpreco");
    d.sequencia = tp("TBP");
    d.largura = 2;
    d.colunas = {{tp("CODIGO"), tp("Código"), 6}, {tp("NOME"), tp("Nome"), 54}};
    d.campos = {
        {tp("Código"), tp("CODIGO"), TipoCampo::Texto, 2},
        {tp("Nome"), tp("NOME"), TipoCampo::Texto, 30},
        {tp("Reajuste Percentual"), tp("TIPO"), TipoCampo::Radio, 0, {tp("Acréscimo"), tp("Desconto")}, 2},
        {tp("Percentual"), tp("PERC"), TipoCampo::Texto, 8, {}, 1, true}};
    d.perguntaExclusao = tp("Confirma exclusão desta Tabela de Preços ?");
    d.ajuda = 25;
    d.dicaIncluir = tp("Inclui Nova Tabela de Preços");
    d.dicaExclui = tp("Exclui Tabela de Preços");
    d.nomeCodigo = tp("Edit_codigo");
    d.codigoSoComIncluir = true;
    return d;
}

// True while a row is pending, whether new or changed. Callers test it before Post, Cancel or
// Refresh, and t must not be null.
bool emEdicao(const bde::Table* t) {
    return t->State() == bde::DataSetState::Edit || t->State() == bde::DataSetState::Insert;
}

} // namespace

// Only builds controls and connects events; the two item tables are opened later, in FormShow.
TCad_tabelaprecos::TCad_tabelaprecos(QWidget* owner) : TCadastro(owner, descricaoTabelas()) {
    wwtbl_precotbl = new bde::Table(this);
    wwtbl_precotbl2 = new bde::Table(this);
    src_itens = new bde::DataSource(this);
    src_todos = new bde::DataSource(this);
    src_itens->SetDataSet(wwtbl_precotbl);
    src_todos->SetDataSet(wwtbl_precotbl2);

    // The stored values are lower case while the captions are capitalised. Bbtn_importaClick
    // compares TIPO with "desconto" exactly, so a change here must be made there too.
    if (auto* tipo = qobject_cast<vcl::TDBRadioGroup*>(Controle(tp("TIPO"))))
        tipo->SetValues({tp("acréscimo"), tp("desconto")});
    QWidget* perc = Controle(tp("PERC"));
    perc->setObjectName(tp("DBEdit1"));
    SetDecimalComma(perc, true);
    OnEnter(perc, [this] { Edit(tp("PERC"))->SetText(tp("0")); });
    OnExit(perc, [this] {
        // No check while the form closes or when focus moves to the cancel button, so the user can
        // abandon an invalid percentage without being held in the field.
        if (m_fechando || qobject_cast<QAbstractButton*>(QApplication::focusWidget()) == Bbtn_cancela) return;
        if (!core::ValidaReal(Edit(tp("PERC"))->Text().trimmed())) {
            Aviso(tp("Valor do Acréscimo/Desconto Inválido"));
            // Focus returns through a zero timer because the exit is still in progress here; the
            // move takes effect once the event loop runs again.
            QTimer::singleShot(0, this, [this] { Controle(tp("PERC"))->setFocus(); });
        }
    });

    // Price, import and the items grid under the table's fields.
    QWidget* pagina = Panel_dados->parentWidget();
    auto* v = qobject_cast<QVBoxLayout*>(pagina->layout());
    auto* extra = new QWidget(pagina);
    auto* selBox = new QGroupBox(tp("Preço"), extra);
    selBox->setObjectName(tp("Sel"));
    Sel = new QButtonGroup(this);
    auto* hs = new QHBoxLayout(selBox);
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(tp("0%1").arg(i + 1), selBox);
        r->setObjectName(tp("Sel%1").arg(i + 1));
        // The button id is the zero-based index, not the number in the caption: "02" has id 1,
        // which Bbtn_importaClick turns into PRECO_VEND2.
        Sel->addButton(r, i);
        hs->addWidget(r);
    }
    Sel->button(0)->setChecked(true);
    CheckBox1 = new QCheckBox(tp("Não importar produtos com saldo zerado"), extra);
    CheckBox1->setObjectName(tp("CheckBox1"));
    Bbtn_importa = new QPushButton(tp("&Importa"), extra);
    Bbtn_importa->setObjectName(tp("Bbtn_importa"));
    Bbtn_importa->setToolTip(tp("Importa todo o Cadastro de Produtos"));
    Bbtn_importa->setAutoDefault(false);
    Bbtn_excluir_item = new QPushButton(tp("Excluir "), extra);
    Bbtn_excluir_item->setObjectName(tp("Bbtn_excluir_item"));
    Bbtn_excluir_item->setAutoDefault(false);
    connect(Bbtn_importa, &QPushButton::clicked, this, [this] { Bbtn_importaClick(); });
    connect(Bbtn_excluir_item, &QPushButton::clicked, this, [this] {
        try {
            // A pending item is only cancelled, not deleted. For a stored item under edit, the
            // first click drops the changes and a second one deletes the row.
            if (emEdicao(wwtbl_precotbl))
                wwtbl_precotbl->Cancel();
            else if (!wwtbl_precotbl->IsEmpty())
                wwtbl_precotbl->Delete();
        } catch (const bde::EDatabaseError& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        }
    });
    wwDBGrid2 = new vcl::TwwDBGrid(extra);
    wwDBGrid2->setObjectName(tp("wwDBGrid2"));
    wwDBGrid2->SetColumns({{tp("COD_PRODUTO"), tp("Produto"), 12},
                           {tp("NOME_PROD"), tp("Nome"), 33},
                           {tp("VALOR_UNI"), tp("Vlr.Unitário"), 10, tp("##,###,##0.00")},
                           {tp("PERC_COMIS"), tp("Comissão %"), 10, tp("##0.00")},
                           {tp("OBS"), tp("Obs"), 20}});
    wwDBGrid2->SetDataSource(src_itens);
    auto* linha = new QHBoxLayout;
    linha->addWidget(selBox);
    linha->addWidget(CheckBox1);
    linha->addStretch();
    linha->addWidget(Bbtn_importa);
    linha->addWidget(Bbtn_excluir_item);
    auto* ve = new QVBoxLayout(extra);
    ve->setContentsMargins(0, 0, 0, 0);
    ve->addLayout(linha);
    ve->addWidget(wwDBGrid2, 1);
    v->insertWidget(1, extra, 3);

    // Consultation of every table's items.
    QWidget* cons = NovaPagina(tp("Co&nsulta"));
    wwKeyCombo2 = new vcl::TwwKeyCombo(cons);
    wwKeyCombo2->setObjectName(tp("wwKeyCombo2"));
    wwKeyCombo2->SetDataSource(src_todos);
    wwIncrs2 = new vcl::TwwIncrementalSearch(cons);
    wwIncrs2->setObjectName(tp("wwIncrs2"));
    wwIncrs2->SetDataSource(src_todos);
    wwKeyCombo2->OnChange = [this] { wwIncrs2->Search(); };
    wwDBGrid3 = new vcl::TwwDBGrid(cons);
    wwDBGrid3->setObjectName(tp("wwDBGrid3"));
    wwDBGrid3->SetReadOnly(true);
    wwDBGrid3->SetColumns({{tp("CODIGO"), tp("Tbl."), 2},
                           {tp("COD_PRODUTO"), tp("Produto"), 13},
                           {tp("NOME_PROD"), tp("Nome"), 32},
                           {tp("VALOR_UNI"), tp("Vlr.Unitário"), 10, tp("##,###,##0.000")},
                           {tp("PERC_COMIS"), tp("Comissão %"), 10, tp("##0.00")}});
    wwDBGrid3->SetDataSource(src_todos);
    lbl_preco = new QLabel(cons);
    lbl_preco->setObjectName(tp("lbl_preco"));
    auto* topo = new QHBoxLayout;
    auto* lo = new QLabel(tp("&Ordem"), cons);
    lo->setBuddy(wwKeyCombo2);
    auto* lc = new QLabel(tp("C&onsulta"), cons);
    lc->setBuddy(wwIncrs2);
    topo->addWidget(lo);
    topo->addWidget(wwKeyCombo2, 1);
    topo->addWidget(lc);
    topo->addWidget(wwIncrs2, 2);
    auto* base = new QHBoxLayout;
    base->addWidget(new QLabel(tp("Preço no Cadastro"), cons));
    base->addWidget(lbl_preco);
    base->addStretch();
    auto* vc = new QVBoxLayout(cons);
    vc->addLayout(topo);
    vc->addWidget(wwDBGrid3, 1);
    vc->addLayout(base);
    // Keeps the register price under the grid in step with the selected item.
    connect(src_todos, &bde::DataSource::dataSetScrolled, this, [this] { mostraPrecoCadastro(); });

    connect(wwtbl_precotbl, &bde::Table::dataEvent, this, [this](bde::DataEvent e, int campo) {
        // Ignores writes made by the form itself and events with no field index, which leaves
        // changes to a single field.
        if (e != bde::DataEvent::FieldChange || m_escrevendo || campo < 0) return;
        const bde::Field* f = wwtbl_precotbl->Fields(campo);
        // The lookup waits for the event loop because produtoDigitado writes to other fields or
        // cancels the row, neither of which should happen inside the change notification.
        if (f && f->FieldName() == tp("COD_PRODUTO") && emEdicao(wwtbl_precotbl))
            QTimer::singleShot(0, this, [this] { produtoDigitado(); });
    });
    wwtbl_precotbl->BeforePost = [this](bde::Table& t) { antesDeGravarItem(t); };
    wwtbl_precotbl->AfterPost = [](bde::Table& t) {
        core::T_Inicial->TblCommit(&t);
        t.Refresh();
    };
}

TCad_tabelaprecos::~TCad_tabelaprecos() = default;

void TCad_tabelaprecos::FormShow() {
    TCadastro::FormShow();
    core::AbreUso(core::T_Inicial->wwtbl_produto);
    // Records that the product table is held, so FormClose gives it back exactly once.
    m_usos = true;
    try {
        core::openSharedTable(*wwtbl_precotbl, tp("PRECOTBL"));
        // The table is closed again to set its index and master link before the final open. The
        // index starts with CODIGO, the linked field, and then orders each table's items by
        // product.
        wwtbl_precotbl->Close();
        wwtbl_precotbl->SetIndexFieldNames(tp("CODIGO;COD_PRODUTO"));
        wwtbl_precotbl->SetMasterSource(wwsrc);
        wwtbl_precotbl->SetMasterFields(tp("CODIGO"));
        wwtbl_precotbl->Open();
        // This one gets no master link, so it shows the items of all tables whichever table is
        // current.
        core::openSharedTable(*wwtbl_precotbl2, tp("PRECOTBL"));
    } catch (const bde::EDatabaseError& e) {
        // The form stays open after a failure; Timer1Timer and mostraPrecoCadastro check Active
        // before they use the item tables.
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    wwKeyCombo2->RefreshIndexes();
}

void TCad_tabelaprecos::FormClose(vcl::TCloseAction& action) {
    if (m_usos) {
        // Cleared before the release, so a repeated close, or a close without a show, does not
        // release a use that is not held.
        m_usos = false;
        core::FechaUso(core::T_Inicial->wwtbl_produto);
    }
    TCadastro::FormClose(action);
}

void TCad_tabelaprecos::Comp_inclusao() {
    TCadastro::Comp_inclusao();
    // Set after the base call so that the exit button ends up enabled whatever the base did with
    // it.
    Bbtn_sair->setEnabled(true);
}

void TCad_tabelaprecos::AjustaCampos(bde::Table& t) {
    t.FieldByName(tp("PERC")).DisplayFormat = tp("##0.00");
}

// Writes straight into the current record, so the new row must already be in Insert state when
// this is called.
void TCad_tabelaprecos::AoIncluir(bool) {
    Tabela()->FieldByName(tp("PERC")).SetAsFloat(0);
    Comp_inclusao();
}

void TCad_tabelaprecos::Bbtn_gravaClick() {
    // The pending item goes first. If it is refused, the early return leaves the price table
    // unsaved as well, and the user can correct the item or cancel.
    if (emEdicao(wwtbl_precotbl)) {
        try {
            wwtbl_precotbl->Post();
        } catch (const bde::EDatabaseError& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
            return;
        }
    }
    TCadastro::Bbtn_gravaClick();
    if (AbaSuperior->ActivePageIndex() == 0) wwDBGrid1->setFocus();
}

void TCad_tabelaprecos::Bbtn_cancelaClick() {
    // The pending item is dropped before the base cancels the table row it belongs to.
    if (emEdicao(wwtbl_precotbl)) wwtbl_precotbl->Cancel();
    TCadastro::Bbtn_cancelaClick();
}

void TCad_tabelaprecos::ExcluiRegistro() {
    bde::Table* t = Tabela();
    // A row still being inserted was never stored, so cancelling it is enough and no items are
    // looked for.
    if (t->State() == bde::DataSetState::Insert) {
        t->Cancel();
        return;
    }
    // The items go first, in one transaction with the table.
    bde::Transaction tx(*t->database());
    // Discards a half-typed item so that it cannot be posted while its table is being removed.
    if (emEdicao(wwtbl_precotbl)) wwtbl_precotbl->Cancel();
    wwtbl_precotbl->DisableControls();
    try {
        // A separate table object does the deleting, so neither the grid's cursor nor its master
        // link is involved.
        bde::Table itens;
        core::openSharedTable(itens, tp("PRECOTBL"));
        itens.SetIndexFieldNames(tp("CODIGO"));
        const QString codigo = t->FieldByName(tp("CODIGO")).AsString();
        // Equal bounds limit the rows to one table: for code 05 the range runs from 05 to 05. Each
        // Delete removes the current row, so the loop ends when the range is empty.
        itens.SetRange({codigo}, {codigo});
        while (!itens.IsEmpty())
            itens.Delete();
        t->Delete();
        tx.commit();
    } catch (...) {
        // The controls must be enabled again on this path too, or the grid would stay frozen; the
        // error then goes on to the caller.
        wwtbl_precotbl->EnableControls();
        throw;
    }
    wwtbl_precotbl->EnableControls();
    // The rows were deleted through another table object, so the grid's own table has to reread
    // them.
    wwtbl_precotbl->Refresh();
}

void TCad_tabelaprecos::AbaSuperiorClick() {
    const int pagina = AbaSuperior->ActivePageIndex();
    // Going back to the list stores a pending item, but only when the price table itself is not
    // being edited. A refused item is reported and the page change still goes on.
    if (pagina == 0 && !Editando() && emEdicao(wwtbl_precotbl)) {
        try {
            wwtbl_precotbl->Post();
        } catch (const bde::EDatabaseError& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        }
    }
    // The first two pages belong to the base; what follows serves the consultation page.
    if (pagina <= 1) {
        TCadastro::AbaSuperiorClick();
        return;
    }
    if (Tabela()->IsEmpty()) {
        Aviso(tp("É necessário que haja registros para Manutenção"));
        VaiPara(0);
        Bbtn_incluir->setFocus();
        return;
    }
    // Each visit starts in product name order at the first row.
    wwtbl_precotbl2->SetIndexFieldNames(tp("NOME_PROD"));
    wwtbl_precotbl2->First();
    wwKeyCombo2->setFocus();
    mostraPrecoCadastro();
}

void TCad_tabelaprecos::Timer1Timer() {
    TCadastro::Timer1Timer();
    try {
        // Refreshes only while no row is pending, so that what the user is typing is left alone.
        if (AbaSuperior->ActivePageIndex() == 0 && wwtbl_precotbl->Active() && !emEdicao(wwtbl_precotbl))
            wwtbl_precotbl->Refresh();
        bde::Table* p = core::T_Inicial->wwtbl_produto;
        if (p->Active() && !emEdicao(p)) p->Refresh();
    } catch (const bde::EDatabaseError&) {
    }
}

// Shows PRECO_VEND from the product register beside the item's own price, whichever price option
// is selected for import. An empty listing or an unknown product leaves the label blank.
void TCad_tabelaprecos::mostraPrecoCadastro() {
    if (!wwtbl_precotbl2->Active() || wwtbl_precotbl2->IsEmpty()) {
        lbl_preco->clear();
        return;
    }
    const QVariant v = core::T_Inicial->wwtbl_produto->Lookup(
        tp("CODIGO"), {wwtbl_precotbl2->FieldByName(tp("COD_PRODUTO")).AsString()}, tp("PRECO_VEND"));
    lbl_preco->setText(v.isNull() ? QString() : rtl::FormatFloat(tp("###,##0.00"), v.toDouble()));
}

void TCad_tabelaprecos::produtoDigitado() {
    bde::Table* itens = wwtbl_precotbl;
    // This runs after the change event, so the row may have been posted or cancelled in the
    // meantime and its state is tested again.
    if (!emEdicao(itens)) return;
    const QString codigo = itens->FieldByName(tp("COD_PRODUTO")).AsString();
    bde::Table* produtos = core::T_Inicial->wwtbl_produto;
    const QVariant nome = produtos->Lookup(tp("CODIGO"), {codigo}, tp("NOME"));
    if (nome.isNull()) {
        Aviso(tp("Produto não Cadastrado"));
        // A new item is dropped, an existing one keeps what is stored.
        itens->Cancel();
        return;
    }
    // Without this flag the writes below would reach the change handler as if the user had made
    // them.
    m_escrevendo = true;
    // Only blank values are filled, so a name already typed is kept; below, a price of 0 counts as
    // blank.
    if (itens->FieldByName(tp("NOME_PROD")).AsString().isEmpty())
        itens->FieldByName(tp("NOME_PROD")).SetAsString(nome.toString());
    if (itens->FieldByName(tp("VALOR_UNI")).AsFloat() == 0) {
        const double preco = produtos->Lookup(tp("CODIGO"), {codigo}, tp("PRECO_VEND")).toDouble();
        const bde::Table* tabela = Tabela();
        // The typed item follows the table's kind, as the product register's rewrite does.
        itens->FieldByName(tp("VALOR_UNI"))
            .SetAsFloat(ValorDaTabela(preco, tabela->FieldByName(tp("TIPO")).AsString(),
                                      tabela->FieldByName(tp("PERC")).AsFloat()));
    }
    m_escrevendo = false;
}

// Copies the product's group and supplier into the item just before it is stored. For an unknown
// product the exception stops the post, so no item is stored without a matching product.
void TCad_tabelaprecos::antesDeGravarItem(bde::Table& item) {
    bde::Table* produtos = core::T_Inicial->wwtbl_produto;
    const QVariant linha = produtos->Lookup(tp("CODIGO"), {item.FieldByName(tp("COD_PRODUTO")).AsString()},
                                            tp("GRUPO;FORNECEDOR"));
    if (linha.isNull()) throw bde::EDatabaseError(tp("Produto não Cadastrado"));
    // The values come in the order of the requested fields: 0 is GRUPO, 1 is FORNECEDOR.
    const QVariantList v = linha.toList();
    m_escrevendo = true;
    item.FieldByName(tp("GRUPO_PROD")).SetValue(v.value(0));
    item.FieldByName(tp("FORNE_PROD")).SetValue(v.value(1));
    m_escrevendo = false;
}

// Adds the register's products to the current table after up to three questions. Declining the
// second still imports them, but without price and commission.
void TCad_tabelaprecos::Bbtn_importaClick() {
    bde::Table* tabela = Tabela();
    if (tabela->IsEmpty() && !Editando()) return;
    const bool soComSaldo = CheckBox1->isChecked();
    if (vcl::MessageDlg(tp("Confirma Inclusão de Todos os Produtos nesta Tabela ?"), vcl::mtConfirmation,
                        vcl::mbYes | vcl::mbNo) != vcl::mrYes)
        return;
    const bool copia = vcl::MessageDlg(tp("Incluir com o Preco e Comissao informado no Cadastro ?"),
                                       vcl::mtConfirmation, vcl::mbYes | vcl::mbNo) == vcl::mrYes;
    const double p = rtl::StrToFloat(Edit(tp("PERC"))->Text());
    bool aplica = false;
    // The percentage is offered only when prices are copied and it is above zero; otherwise prices
    // go in unchanged.
    if (copia && p > 0)
        aplica = vcl::MessageDlg(tp("Aplicar Percentual Informado nos Preços ?"), vcl::mtConfirmation,
                                 vcl::mbYes | vcl::mbNo) == vcl::mrYes;
    const bool desconto = tabela->FieldByName(tp("TIPO")).AsString() == tp("desconto");
    const char* campos[] = {"PRECO_VEND", "PRECO_VEND2", "PRECO_VEND3"};
    // checkedId gives -1 when no button is checked; qMax turns that into the first price.
    const QString campoPreco = QLatin1String(campos[qMax(0, Sel->checkedId())]);
    const QString codigo = tabela->FieldByName(tp("CODIGO")).AsString();
    try {
        // The price table is stored before its items, so they never refer to a code that exists
        // only on screen.
        if (emEdicao(tabela)) tabela->Post();
        vcl::Hourglass espera;
        // Private table objects let the loop move freely without shifting the grid or the shared
        // product table.
        bde::Table produtos, itens;
        core::openSharedTable(produtos, tp("ACADPROD"));
        core::openSharedTable(itens, tp("PRECOTBL"));
        // Event handlers belong to one table object, so this one needs its own; otherwise
        // GRUPO_PROD and FORNE_PROD would not be filled.
        itens.BeforePost = [this](bde::Table& t) { antesDeGravarItem(t); };
        wwtbl_precotbl->DisableControls();
        for (produtos.First(); !produtos.Eof(); produtos.Next()) {
            // With the box checked, negative balances are skipped as well as zero ones.
            if (soComSaldo && !(produtos.FieldByName(tp("SALDO_ATU")).AsFloat() > 0)) continue;
            const QString prod = produtos.FieldByName(tp("CODIGO")).AsString();
            // Products already in the table keep their price and commission, so a repeated import
            // only adds the ones that are absent.
            if (itens.Locate(tp("CODIGO;COD_PRODUTO"), {codigo, prod})) continue;
            itens.Append();
            itens.FieldByName(tp("CODIGO")).SetAsString(codigo);
            itens.FieldByName(tp("COD_PRODUTO")).SetAsString(prod);
            itens.FieldByName(tp("NOME_PROD")).SetAsString(produtos.FieldByName(tp("NOME")).AsString());
            if (copia) {
                const double base = produtos.FieldByName(campoPreco).AsFloat();
                double valor = base;
                // With base 200 and p 10, a discount gives 200 - 20 = 180 and an increase gives
                // 220.
                if (aplica) valor = desconto ? base - base * p * 0.01 : base + base * p * 0.01;
                itens.FieldByName(tp("VALOR_UNI")).SetAsFloat(valor);
                itens.FieldByName(tp("PERC_COMIS")).SetValue(produtos.FieldByName(tp("PERC_COMIS")).Value());
            }
            itens.Post();
            core::T_Inicial->TblCommit(&itens);
        }
    } catch (const bde::EDatabaseError& e) {
        // An error ends the loop at the failing product; the items before it have already been
        // posted.
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    wwtbl_precotbl->EnableControls();
    wwtbl_precotbl->Refresh();
}

} // namespace masterdata
