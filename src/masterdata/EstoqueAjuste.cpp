/*
 * Runs the stock adjustment screen: a code typed on the first page starts a new AJUSESTQ row, the
 * second page fills it in, and recording it posts the quantities to stock. The state of wwTAjuste
 * steers the flow, since Insert means a new adjustment is pending and limits page changes,
 * refreshes and saving. The row, the stock change and the log share one transaction, and the stock
 * part is a virtual step that a derived screen can replace. The product and day tables belong to
 * the shared T_Inicial, so their cursors are moved here for everyone who uses them.
 */
#include "EstoqueAjuste.h"

#include "core/Auto0000.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace masterdata {

namespace ajusteest {

// The parent widget owns the button. Auto-default is turned off because in a dialog such a button
// can be fired by Enter pressed in another field.
QPushButton* botaoAjuste(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {}) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

// The edit is bound by field name only. It can be created before the data source has a table,
// which is how the constructor uses it.
vcl::TDBEdit* campoAjuste(QWidget* pai, bde::DataSource* src, const char* nome, const char* campoTabela) {
    auto* e = new vcl::TDBEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->SetDataSource(src);
    e->SetDataField(QLatin1String(campoTabela));
    return e;
}

// Reads from the table's current row, so the caller must have positioned the table first.
double valorAjuste(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsFloat();
}

} // namespace ajusteest

using namespace ajusteest;

// The table must be known to the session before it is opened, so the form's constructor calls this
// first.
void DeclaraAjusEstq() {
    using enum bde::FieldType;
    bde::TableDef d;
    d.name = QStringLiteral("AJUSESTQ");
    d.fields = {{QStringLiteral("DATA"), Date},        {QStringLiteral("COD_PRODUTO"), Alpha, 20},
                {QStringLiteral("REGISTRO"), Number},  {QStringLiteral("QT_ENTRADA"), Number},
                {QStringLiteral("QT_SAIDA"), Number},  {QStringLiteral("OBSERV"), Alpha, 50},
                {QStringLiteral("EMPRESA"), Alpha, 1}, {QStringLiteral("INDICE"), Alpha, 6},
                {QStringLiteral("CLIENTE"), Alpha, 6}};
    // Builds an index named after its own field list: "DATA;COD_PRODUTO" becomes an index of that
    // name over the two fields DATA and COD_PRODUTO.
    const auto sobre = [](const QString& campos) {
        return bde::IndexDef{campos, campos.split(QLatin1Char(';')), bde::Collation::Binary, false};
    };
    // The last index is written out in full because its name, "Produto/Indice", is not the list of
    // its fields.
    d.indexes = {sobre(QStringLiteral("COD_PRODUTO")),
                 sobre(QStringLiteral("REGISTRO")),
                 sobre(QStringLiteral("DATA;COD_PRODUTO")),
                 {QStringLiteral("Produto/Indice"),
                  {QStringLiteral("COD_PRODUTO"), QStringLiteral("INDICE")},
                  bde::Collation::Binary,
                  false}};
    bde::Session::instance().declare(d);
}

// Counts through a second cursor on the same table, so the caller's table keeps its row, its order
// and any insert still pending. The number is only as fresh as this read, which is why saving asks
// for it again.
int ProximoRegistroAjuste(bde::Table& ajustes, const QDate& dia) {
    bde::Table t;
    t.SetDatabaseName(ajustes.DatabaseName());
    t.SetTableName(ajustes.TableName());
    t.Open();
    t.SetIndexFieldNames(QStringLiteral("DATA;REGISTRO"));
    // Limits the cursor to the one day. Within it the rows run by REGISTRO, so the last one holds
    // the highest number.
    t.SetRange({dia}, {dia});
    if (t.IsEmpty()) return 1;
    t.Last();
    // With rows 1, 2 and 5 stored for the day the result is 6: gaps are not filled.
    return t.FieldByName(QStringLiteral("REGISTRO")).AsInteger() + 1;
}

// Builds both pages and wires their events, but opens no table; that waits for FormShow. A derived
// constructor runs after this one and changes what is built here, so the order of rows and layouts
// matters to it.
TF_AjusteEst::TF_AjusteEst(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("F_AjusteEst"));
    SetCaption(QStringLiteral("Manutenção do Estoque"));
    SetFormStyle(vcl::fsMDIChild);
    SetBorderStyle(vcl::bsSingle);

    DeclaraAjusEstq();
    wwTAjuste = new bde::Table(this);
    wwTAjuste->setObjectName(QStringLiteral("wwTAjuste"));
    wwTAjuste->SetDatabaseName(QStringLiteral("KALMIRO"));
    wwTAjuste->SetTableName(QStringLiteral("AJUSESTQ.DB"));
    // Has no table until FormShow attaches one. The controls below can therefore be bound to it
    // now and stay empty until then.
    wwsrc = new bde::DataSource(this);

    Notebook = new vcl::TPageControl(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    QWidget* acesso = Notebook->AddPage(QStringLiteral("Acesso"));
    QWidget* manut = Notebook->AddPage(QStringLiteral("Manutenção"));
    Manutencao = manut;

    // Acesso
    wwIncrS1 = new vcl::TwwIncrementalSearch(acesso);
    wwIncrS1->setObjectName(QStringLiteral("wwIncrS1"));
    wwIncrS1->setToolTip(QStringLiteral("Digite algo para executar a Consulta"));
    wwIncrS1->SetDataSource(wwsrc);
    wwKeyCombo1 = new vcl::TwwKeyCombo(acesso);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->setToolTip(QStringLiteral("Seleciona Ordem de Consulta"));
    wwKeyCombo1->SetDataSource(wwsrc);
    // After choosing an order the user is taken straight to the search box to type.
    wwKeyCombo1->OnChange = [this] { wwIncrS1->setFocus(); };
    Edit_Codigo = new vcl::TwwDBLookupComboDlg(acesso);
    Edit_Codigo->SetCaption(QStringLiteral("Consulta Produtos"));
    Edit_Codigo->SetColumns({{"NOME", QStringLiteral("NOME"), 40}, {"CODIGO", QStringLiteral("CODIGO"), 13}});
    Edit_Codigo->SetLookupField(QStringLiteral("CODIGO"));
    Edit_Codigo->setObjectName(QStringLiteral("Edit_Codigo"));
    // Stays disabled until Bbtn_incluirClick opens it. The exit handler also relies on this to
    // tell a code being entered from an idle field.
    Edit_Codigo->setEnabled(false);
    Bbtn_incluir = botaoAjuste(acesso, "Bbtn_incluir", QStringLiteral("&Incluir"));
    wwDBGrid1 = new vcl::TwwDBGrid(acesso);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetColumns({{"DATA", QStringLiteral("Data"), 10},
                           {"COD_PRODUTO", QStringLiteral("Produto"), 20},
                           {"REGISTRO", QStringLiteral("Registro"), 8},
                           {"QT_ENTRADA", QStringLiteral("Qtde Ent."), 12},
                           {"QT_SAIDA", QStringLiteral("Qtde. Saída"), 12}});
    wwDBGrid1->SetDataSource(wwsrc);
    {
        auto* lc = new QLabel(QStringLiteral("&Consulta"), acesso);
        lc->setBuddy(wwIncrS1);
        auto* lo = new QLabel(QStringLiteral("&Ordem"), acesso);
        lo->setBuddy(wwKeyCombo1);
        auto* lcod = new QLabel(QStringLiteral("Código"), acesso);
        lcod->setBuddy(Edit_Codigo);
        auto* topo = new QHBoxLayout;
        topo->addWidget(lc);
        topo->addWidget(wwIncrS1, 2);
        topo->addWidget(lo);
        topo->addWidget(wwKeyCombo1, 1);
        auto* base = new QHBoxLayout;
        base->addWidget(lcod);
        base->addWidget(Edit_Codigo);
        base->addStretch();
        base->addWidget(Bbtn_incluir);
        auto* v = new QVBoxLayout(acesso);
        v->addLayout(topo);
        v->addWidget(wwDBGrid1, 1);
        v->addLayout(base);
        setTabOrder(Bbtn_incluir, Edit_Codigo);
        setTabOrder(Edit_Codigo, wwDBGrid1);
        setTabOrder(wwDBGrid1, wwIncrS1);
        setTabOrder(wwIncrS1, wwKeyCombo1);
    }

    // Manutenção
    DBEdit_DATA = campoAjuste(manut, wwsrc, "DBEdit_DATA", "DATA");
    DBEdit_DATA->SetReadOnly(true);
    DBEdit_PRODUTO = campoAjuste(manut, wwsrc, "DBEdit_PRODUTO", "COD_PRODUTO");
    DBEdit_PRODUTO->SetReadOnly(true);
    lbl_nome = new QLabel(manut);
    lbl_nome->setObjectName(QStringLiteral("lbl_nome"));
    cbEmpresa = new QComboBox(manut);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    // The first entry, "L", is the default for a new adjustment. "D" is the value deposito() tests
    // for, so the texts here and there must agree.
    cbEmpresa->addItems({QStringLiteral("L"), QStringLiteral("D")});
    DBEdit_ENTRADA = campoAjuste(manut, wwsrc, "DBEdit_ENTRADA", "QT_ENTRADA");
    DBEdit_SAIDA = campoAjuste(manut, wwsrc, "DBEdit_SAIDA", "QT_SAIDA");
    DBEdit_OBSERV = campoAjuste(manut, wwsrc, "DBEdit_OBSERV", "OBSERV");
    DBEdit_REGISTRO = campoAjuste(manut, wwsrc, "DBEdit_REGISTRO", "REGISTRO");
    // Hidden on this screen but still bound to the row. TF_AjusteAuxiliar shows it and moves it
    // into the form.
    DBEdit_REGISTRO->setVisible(false);
    SetDecimalComma(DBEdit_ENTRADA, true);
    SetDecimalComma(DBEdit_SAIDA, true);
    lbl_saldoLoja = new QLabel(manut);
    lbl_saldoLoja->setObjectName(QStringLiteral("lbl_saldoLoja"));
    lbl_saldoDeposito = new QLabel(manut);
    lbl_saldoDeposito->setObjectName(QStringLiteral("lbl_saldoDeposito"));
    navegador = new vcl::TDBNavigator(manut);
    navegador->setObjectName(QStringLiteral("navegador"));
    navegador->SetDataSource(wwsrc);
    Bbtn_cancela = botaoAjuste(manut, "Bbtn_cancela", QStringLiteral("&Cancela"));
    Bbtn_grava = botaoAjuste(manut, "Bbtn_grava", QStringLiteral("&Grava"));
    {
        // Kept as a member so that a derived screen can add rows. Counting from 0, the rows are
        // date, product, company, entry, exit and note; TF_AjusteAuxiliar inserts at 3 and 4,
        // right before the entry quantity.
        m_campos = new QFormLayout;
        auto* form = m_campos;
        form->addRow(QStringLiteral("Data Movimento:"), DBEdit_DATA);
        auto* prod = new QHBoxLayout;
        prod->addWidget(DBEdit_PRODUTO);
        prod->addWidget(lbl_nome, 1);
        form->addRow(QStringLiteral("Produto:"), prod);
        form->addRow(QStringLiteral("Empresa"), cbEmpresa);
        form->addRow(QStringLiteral("Quant. de Entrada:"), DBEdit_ENTRADA);
        form->addRow(QStringLiteral("Quant. de Saída:"), DBEdit_SAIDA);
        form->addRow(QStringLiteral("Observação:"), DBEdit_OBSERV);
        m_saldos = new QFormLayout;
        auto* saldos = m_saldos;
        saldos->addRow(QStringLiteral("Saldo Loja:"), lbl_saldoLoja);
        saldos->addRow(QStringLiteral("Saldo Depósito:"), lbl_saldoDeposito);
        auto* dados = new QHBoxLayout;
        dados->addLayout(form, 2);
        dados->addLayout(saldos, 1);
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(Bbtn_cancela);
        botoes->addWidget(navegador);
        botoes->addStretch();
        botoes->addWidget(Bbtn_grava);
        auto* v = new QVBoxLayout(manut);
        v->addLayout(dados);
        v->addWidget(DBEdit_REGISTRO);
        v->addStretch();
        v->addLayout(botoes);
        setTabOrder(DBEdit_DATA, cbEmpresa);
        setTabOrder(cbEmpresa, DBEdit_ENTRADA);
        setTabOrder(DBEdit_ENTRADA, DBEdit_SAIDA);
        setTabOrder(DBEdit_SAIDA, DBEdit_OBSERV);
        setTabOrder(DBEdit_OBSERV, Bbtn_grava);
    }

    Bbtn_sair =
        botaoAjuste(this, "Bbtn_sair", QStringLiteral("&Sair"), QStringLiteral("Retorna ao Menu Principal"));
    Bbtn_ajuda = botaoAjuste(this, "Bbtn_ajuda", QStringLiteral("Aj&uda"));
    SetCancelButton(Bbtn_sair);
    // TF_AjusteAuxiliar inserts its report button at position 1 of this row, between the stretch
    // and the help button.
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(Bbtn_ajuda);
    baixo->addWidget(Bbtn_sair);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(Notebook);
    // The button row must remain the second item of the main layout, because TF_AjusteAuxiliar
    // finds it there by index.
    tudo->addLayout(baixo);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fifteen seconds between refreshes. The timer is started in FormShow, once the tables are
    // open.
    Timer1->setInterval(15000);

    connect(Bbtn_incluir, &QPushButton::clicked, this, [this] { Bbtn_incluirClick(); });
    connect(Bbtn_grava, &QPushButton::clicked, this, [this] { Bbtn_gravaClick(); });
    connect(Bbtn_cancela, &QPushButton::clicked, this, [this] { Bbtn_cancelaClick(); });
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // The checks keep the handler quiet while the form is hidden and once the code field has been
    // disabled, so an exit caused by closing or disabling does not start an adjustment.
    OnExit(Edit_Codigo, [this] {
        if (isVisible() && Edit_Codigo->isEnabled()) Edit_CodigoExit();
    });
    // The balance is worked out when the adjustment is recorded; these only move the focus.
    OnEnter(DBEdit_ENTRADA, [this] { mostraSaldos(); });
    // A typed entry jumps over the exit quantity to the note, while a blank one lets the focus go
    // on to it. When the focus went to a button it is left there, or the click would be lost.
    OnExit(DBEdit_ENTRADA, [this] {
        if (qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return;
        if (!DBEdit_ENTRADA->text().trimmed().isEmpty()) DBEdit_OBSERV->setFocus();
    });
    // Takes the focus from the note to the save button, asking first for a reason where one is
    // required. It acts only on a new row, so stored rows can be browsed without being questioned.
    OnExit(DBEdit_OBSERV, [this] {
        QWidget* para = QApplication::focusWidget();
        // Cancelling or leaving needs no reason.
        if (para == Bbtn_cancela || para == Bbtn_sair || wwTAjuste->State() != bde::DataSetState::Insert)
            return;
        // Read when the event happens, not when the handler is made, so a derived constructor can
        // still switch the requirement off.
        if (!m_exigeObservacao) {
            if (!qobject_cast<QAbstractButton*>(para)) Bbtn_grava->setFocus();
            return;
        }
        if (DBEdit_OBSERV->text().trimmed().isEmpty()) {
            vcl::MessageDlg(QStringLiteral("Informe a Observção!"), vcl::mtWarning, vcl::mbOK);
            DBEdit_OBSERV->setFocus();
        } else if (!qobject_cast<QAbstractButton*>(para)) {
            Bbtn_grava->setFocus();
        }
    });
    // Applies to tabs the user picks, with pagina being the page asked for. A pending new row
    // cannot be left for the first page, and the second page cannot be opened on an empty table.
    Notebook->OnChanging = [this](int pagina, bool& permite) {
        if (m_trocando) return;
        if (pagina == 0 && wwTAjuste->State() == bde::DataSetState::Insert) {
            vcl::MessageDlg(QStringLiteral("É necessário Gravar ou Cancelar a operação."), vcl::mtWarning,
                            vcl::mbOK);
            permite = false;
        } else if (pagina == 1 && wwTAjuste->IsEmpty()) {
            vcl::MessageDlg(QStringLiteral("É necessário que haja registros para Manutenção"), vcl::mtWarning,
                            vcl::mbOK);
            permite = false;
        }
    };
    // When the user opens the second page on a stored row, the balances are filled in and the note
    // gets the focus. Moves made by vaiPara skip this, as those callers set the focus themselves.
    Notebook->OnChange = [this] {
        if (m_trocando) return;
        if (Notebook->ActivePageIndex() == 1) {
            mostraSaldos();
            DBEdit_OBSERV->setFocus();
        }
    };
    Notebook->SetActivePage(0);
}

TF_AjusteEst::~TF_AjusteEst() = default;

// The order counts: the product table is in use before the lookup receives it, and the adjustment
// table is open and attached before the index list is read from it. The timer starts last, so its
// first tick finds everything ready.
void TF_AjusteEst::FormShow() {
    PlaceTopCentered();
    core::AbreUso(core::T_Inicial->wwtbl_produto);
    Edit_Codigo->SetLookupTable(core::T_Inicial->wwtbl_produto);
    wwTAjuste->Open();
    wwsrc->SetDataSet(wwTAjuste);
    wwKeyCombo1->RefreshIndexes();
    Timer1->start();
    Bbtn_incluir->setFocus();
}

// Undoes FormShow. The timer stops first so that no tick touches a table being closed, and
// FechaUso pairs with the AbreUso made there.
void TF_AjusteEst::FormClose(vcl::TCloseAction& action) {
    Timer1->stop();
    // A closed table is not in Browse either, hence the second test. Changes still pending in an
    // open one are dropped, not saved.
    if (wwTAjuste->State() != bde::DataSetState::Browse && wwTAjuste->Active()) wwTAjuste->Cancel();
    wwTAjuste->Close();
    core::FechaUso(core::T_Inicial->wwtbl_produto);
    action = vcl::caFree;
}

bool TF_AjusteEst::deposito() const {
    return cbEmpresa->currentText() == QLatin1String("D");
}

// Changes page from code. The flag makes both Notebook handlers return at once; without it,
// starting an adjustment would send the focus to the note, as a tab click does. It must be cleared
// again afterwards, or the checks on tab clicks would stop working.
void TF_AjusteEst::vaiPara(int pagina) {
    m_trocando = true;
    Notebook->SetActivePage(pagina);
    m_trocando = false;
}

// Looks up the product of the current adjustment row and shows its name and both balances. As a
// side effect it leaves the shared product table on that product. With no code, or an unknown one,
// the labels are cleared so that nothing remains from the previous product.
void TF_AjusteEst::mostraSaldos() {
    bde::Table* p = core::T_Inicial->wwtbl_produto;
    // The field is read only from an open table; a closed one counts as having no code.
    const QString codigo =
        wwTAjuste->Active() ? wwTAjuste->FieldByName(QStringLiteral("COD_PRODUTO")).AsString() : QString();
    if (codigo.isEmpty() || !p->Locate(QStringLiteral("CODIGO"), {codigo})) {
        lbl_nome->clear();
        lbl_saldoLoja->clear();
        lbl_saldoDeposito->clear();
        return;
    }
    // Three decimals are always shown, so 2.5 appears with two zeros after it.
    const QString mascara = QStringLiteral("###,##0.000");
    lbl_nome->setText(p->FieldByName(QStringLiteral("NOME")).AsString());
    lbl_saldoLoja->setText(rtl::FormatFloat(mascara, valorAjuste(*p, "SALDO_ATU")));
    lbl_saldoDeposito->setText(rtl::FormatFloat(mascara, valorAjuste(*p, "SALDO_ATU3")));
}

// Only opens the code field. The new row is started by Edit_CodigoExit, when the user leaves that
// field with a known product.
void TF_AjusteEst::Bbtn_incluirClick() {
    Edit_Codigo->setEnabled(true);
    wwTAjuste->Refresh();
    Edit_Codigo->clear();
    Edit_Codigo->setFocus();
}

// Turns the typed code into a new adjustment: complete the code, find the product, append a row
// dated today and move to the second page. A blank or unknown code ends the attempt, disables the
// field and returns to the grid, with no row appended.
void TF_AjusteEst::Edit_CodigoExit() {
    QString codigo = Edit_Codigo->text().trimmed();
    if (codigo.isEmpty()) {
        Edit_Codigo->setEnabled(false);
        wwDBGrid1->setFocus();
        return;
    }
    bde::Table* par = core::T_Inicial->wwtbl_parametros;
    if (!par->Active()) par->Open();
    // With the ZERO parameter on, short codes are filled to six characters, so "42" becomes
    // "000042". Longer codes stay as typed.
    if (!par->IsEmpty() && par->FieldByName(QStringLiteral("ZERO")).AsBoolean())
        while (codigo.size() < 6)
            codigo.prepend(QLatin1Char('0'));
    Edit_Codigo->setText(codigo);
    bde::Table* p = core::T_Inicial->wwtbl_produto;
    // Refreshed before the search, so that a product registered a moment ago elsewhere can be
    // found.
    p->Refresh();
    if (!p->Locate(QStringLiteral("CODIGO"), {codigo})) {
        vcl::MessageDlg(QStringLiteral("Produto não Cadastrado..."), vcl::mtWarning, vcl::mbOK);
        Edit_Codigo->setEnabled(false);
        wwDBGrid1->setFocus();
        return;
    }
    const QDate hoje = win::Clock::today();
    wwTAjuste->Refresh();
    // A provisional number for display; saving works it out again. It is taken before Append,
    // while the table has no pending row.
    const int registro = ProximoRegistroAjuste(*wwTAjuste, hoje);
    Edit_Codigo->setEnabled(false);
    wwTAjuste->Append();
    wwTAjuste->FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(codigo);
    wwTAjuste->FieldByName(QStringLiteral("DATA")).SetAsDate(hoje);
    wwTAjuste->FieldByName(QStringLiteral("REGISTRO")).SetAsInteger(registro);
    cbEmpresa->setCurrentIndex(0);
    // With the navigator and the exit button disabled, the pending row is finished through save or
    // cancel, and both of those enable them again.
    navegador->setEnabled(false);
    Bbtn_sair->setEnabled(false);
    vaiPara(1);
    mostraSaldos();
    AoAcharProduto();
}

// The company comes first because it decides which of the two balances Lanca will change.
void TF_AjusteEst::AoAcharProduto() {
    cbEmpresa->setFocus();
}

// Saves in stages: stored rows are turned away, then PodeGravar and the note are checked, then the
// transaction runs. A failed check returns with the row still in Insert, so the user can complete
// it and try again. An error inside the transaction drops the row instead.
void TF_AjusteEst::Bbtn_gravaClick() {
    // The common way back to the first page, used after a success, after a failure and for stored
    // rows. It expects the row to be posted or cancelled already, as it only resets controls,
    // order and focus.
    const auto volta = [this] {
        navegador->setEnabled(true);
        Bbtn_sair->setEnabled(true);
        wwTAjuste->SetIndexFieldNames(QStringLiteral("COD_PRODUTO"));
        vaiPara(0);
        Bbtn_incluir->setFocus();
    };
    // A stored adjustment is never posted to stock again: only a new one records anything.
    if (wwTAjuste->State() != bde::DataSetState::Insert) {
        // Changes pending on a stored row are discarded here, since saving them would alter the
        // row without moving any stock.
        if (wwTAjuste->State() == bde::DataSetState::Edit) wwTAjuste->Cancel();
        volta();
        return;
    }
    if (!PodeGravar()) return;
    if (m_exigeObservacao &&
        wwTAjuste->FieldByName(QStringLiteral("OBSERV")).AsString().trimmed().isEmpty()) {
        // Back in the field: leaving it for this click has already asked for the reason.
        if (QApplication::focusWidget() == DBEdit_OBSERV) return;
        vcl::MessageDlg(QStringLiteral("Informe a Observção!"), vcl::mtWarning, vcl::mbOK);
        DBEdit_OBSERV->setFocus();
        return;
    }
    // Copied while the new row is current, so that Lanca works from the values entered and not
    // from wherever the cursor stands later.
    const QString codigo = wwTAjuste->FieldByName(QStringLiteral("COD_PRODUTO")).AsString();
    const QDate dia = wwTAjuste->FieldByName(QStringLiteral("DATA")).AsDate();
    const double entrada = valorAjuste(*wwTAjuste, "QT_ENTRADA");
    const double saida = valorAjuste(*wwTAjuste, "QT_SAIDA");
    bde::Table* produtos = core::T_Inicial->wwtbl_produto;
    try {
        // The adjustment, the balance and the log row are stored together or not at all.
        bde::Transaction tr(*wwTAjuste->database());
        // Numbered again here: another workstation may have taken the number shown meanwhile.
        wwTAjuste->FieldByName(QStringLiteral("REGISTRO"))
            .SetAsInteger(ProximoRegistroAjuste(*wwTAjuste, dia));
        // Posted before Lanca, so the row already has its final number when a derived Lanca copies
        // it to the history.
        wwTAjuste->Post();
        Lanca(codigo, dia, entrada, saida);
        tr.commit();
    } catch (const std::exception& e) {
        // The general text is the fallback. The two library exception types carry their own
        // message as a QString, which is preferred when the error is one of them.
        QString texto = QString::fromStdString(e.what());
        if (auto* b = dynamic_cast<const bde::EDatabaseError*>(&e)) texto = b->message();
        if (auto* c = dynamic_cast<const core::Exception*>(&e)) texto = c->message();
        // By now tr has been destroyed without a commit, since unwinding comes before the handler.
        // If Post itself failed the row is still pending and is cancelled; if Lanca failed it was
        // already posted and there is nothing to cancel.
        if (wwTAjuste->State() != bde::DataSetState::Browse) wwTAjuste->Cancel();
        wwTAjuste->Refresh();
        produtos->Refresh();
        vcl::MessageDlg(texto, vcl::mtError, vcl::mbOK);
        volta();
        return;
    }
    wwTAjuste->Refresh();
    produtos->Refresh();
    volta();
}

// Changes one of two balances according to the company chosen, then writes the log. Any exception
// goes up to Bbtn_gravaClick, which gives up the whole recording, so no cleanup is done here.
void TF_AjusteEst::Lanca(const QString& codigo, const QDate& dia, double entrada, double saida) {
    const bool dep = deposito();
    core::TT_Inicial* f = core::T_Inicial;
    bde::Table* produtos = f->wwtbl_produto;
    bde::Table* dias = f->wwtbl_mvtoprod;
    if (dep) {
        // The deposit's balance lives on the product alone; the day rows carry the store's.
        if (!produtos->Locate(QStringLiteral("CODIGO"), {codigo}))
            throw core::Exception(QStringLiteral("Produto não Cadastrado..."));
        // Added up as Currency, not as doubles, so that fractions do not drift. A balance of 10.5
        // with an entry of 2.25 and an exit of 0.75 gives 12.
        const rtl::Currency novo = rtl::Currency::fromDouble(valorAjuste(*produtos, "SALDO_ATU3")) +
                                   rtl::Currency::fromDouble(entrada) - rtl::Currency::fromDouble(saida);
        produtos->Edit();
        produtos->FieldByName(QStringLiteral("SALDO_ATU3")).SetAsFloat(novo.toDouble());
        produtos->Post();
    } else {
        // The balance is taken when recording, so a sale posted meanwhile is kept.
        if (entrada != 0)
            core::AtualizaEstoque(QStringLiteral("+"), QStringLiteral("1"), codigo, dia, entrada, *dias,
                                  *produtos, core::MarcaDoDia::NaoMarca);
        // Tested apart from the entry, so an adjustment with 5 in and 2 out makes two calls, one
        // for each quantity. A zero quantity makes none.
        if (saida != 0)
            core::AtualizaEstoque(QStringLiteral("+"), QStringLiteral("5"), codigo, dia, saida, *dias,
                                  *produtos, core::MarcaDoDia::NaoMarca);
    }
    // Written before the caller commits. The text names the stock that was changed, with the same
    // dep that chose the branch above.
    f->GravaLog(core::NomeUsuario, (dep ? QStringLiteral("Ajuste de Estoque Depósito. Produto: ")
                                        : QStringLiteral("Ajuste de Estoque Loja. Produto: ")) +
                                       codigo);
}

// The pending row is cancelled before the page changes, which leaves the table in Browse and lets
// the timer refresh it again. Nothing has reached the stock at this point, so there is nothing to
// reverse.
void TF_AjusteEst::Bbtn_cancelaClick() {
    navegador->setEnabled(true);
    Bbtn_sair->setEnabled(true);
    Edit_Codigo->setEnabled(false);
    if (wwTAjuste->State() != bde::DataSetState::Browse) wwTAjuste->Cancel();
    vaiPara(0);
    Bbtn_incluir->setFocus();
}

// Brings in changes made at other workstations. Each table is refreshed only while in Browse,
// because a refresh in the middle of an insert or edit would disturb the pending row; the
// adjustments also wait until the first page is showing.
void TF_AjusteEst::Timer1Timer() {
    try {
        if (Notebook->ActivePageIndex() == 0 && wwTAjuste->State() == bde::DataSetState::Browse)
            wwTAjuste->Refresh();
        bde::Table* p = core::T_Inicial->wwtbl_produto;
        if (p->Active() && p->State() == bde::DataSetState::Browse) p->Refresh();
        bde::Table* m = core::T_Inicial->wwtbl_mvtoprod;
        // The day table may not have been opened yet, as FormShow does not open it.
        if (!m->Active()) m->Open();
        if (m->State() == bde::DataSetState::Browse) m->Refresh();
    } catch (const bde::EDatabaseError&) {
        // The next tick tries again.
    }
}

} // namespace masterdata
