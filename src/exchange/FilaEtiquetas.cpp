/*
 * Keeps the label queue and runs the screen that feeds it. The user enters a product, leaving that
 * field completes and checks its code, and leaving the quantity field appends that many rows to
 * the queue and sends the focus back for the next product. The screen's fields share two table
 * cursors: Table1 stands on the product, Table2 on the queue, so a step that needs a certain
 * product locates it again first. For printing, leFila reads the queue into memory with row ids,
 * and ApagaEtiquetasImpressas can later delete exactly those rows.
 */
#include "FilaEtiquetas.h"

#include "core/Auto0000.h"
#include "counter/BemaVendRotinas.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"
#include "reports/TabelasTrabalho.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange {

// The parsed number is written to n before it is checked, so n means something to the caller only
// when the result is true. With the limit at 1000, "1" and "1000" pass, while "0", "-5" and "1001"
// get the range message.
bool LeQuantidadeEtiquetas(const QString& texto, int* n) {
    bool ok = false;
    *n = rtl::StrToInt(texto, &ok);
    if (!ok) {
        vcl::MessageDlg(
            QStringLiteral("'%1' não é uma quantidade válida: informe um número inteiro.").arg(texto),
            vcl::mtError, vcl::mbOK);
        return false;
    }
    // More than a shop prints of one product at a time would only fill the queue (and hold it) for hours.
    if (*n < 1 || *n > kMaximoEtiquetas) {
        vcl::MessageDlg(QStringLiteral("'%1' não é uma quantidade válida: informe de 1 a %2 etiquetas de "
                                       "cada vez.")
                            .arg(texto, QString::number(kMaximoEtiquetas)),
                        vcl::mtError, vcl::mbOK);
        return false;
    }
    return true;
}

// The counter runs on across the items. If the last row has COD 41, an item with vezes 2 followed
// by one with vezes 1 gives 42, 43 and 44; on an empty queue with codVazia 0 the same items give
// 1, 2 and 3. An item with vezes 0 adds no row.
void EnfileiraEtiquetas(bde::Table& fila, const QList<ItemFila>& itens, double codVazia, bool comPreco) {
    // The last COD is read inside the transaction, so two workstations queueing at once never mix counters.
    bde::Transaction t(*fila.database());
    // Brings in rows other workstations have queued, so that Last stands on the newest counter and
    // not on a stale one.
    fila.Refresh();
    fila.Last();
    double cod = fila.IsEmpty() ? codVazia : fila.FieldByName(QStringLiteral("COD")).AsFloat();
    for (const ItemFila& item : itens) {
        for (int i = 0; i < item.vezes; ++i) {
            fila.Append();
            fila.FieldByName(QStringLiteral("COD")).SetAsFloat(++cod);
            fila.FieldByName(QStringLiteral("CODIGO")).SetAsString(item.codigo);
            fila.FieldByName(QStringLiteral("NOME")).SetAsString(item.nome);
            if (comPreco) fila.FieldByName(QStringLiteral("PRECO_VEND")).SetAsFloat(item.preco);
            fila.Post();
        }
    }
    // Reached only after the last Post: an exception on the way leaves the batch uncommitted.
    t.commit();
}

// The ids come from a list read earlier, so a row may be gone by now, for instance deleted from
// another workstation; an id that is not found is skipped.
void ApagaEtiquetasImpressas(bde::Table& fila, const QList<qint64>& impressas) {
    bde::Transaction t(*fila.database());
    for (qint64 id : impressas)
        if (fila.GotoRowId(id)) fila.Delete();
    t.commit();
    fila.Refresh();
}

// Unlike ApagaEtiquetasImpressas, this also drops rows that other workstations have queued and not
// yet printed.
void EsvaziaFilaEtiquetas(bde::Table& fila) {
    fila.EmptyTable();
    fila.Refresh();
}

// Holds a reference, so the table must outlive this object. Enabling the controls in the
// destructor covers early returns and exceptions too.
ControlesParados::ControlesParados(bde::Table& tabela) : m_tabela(tabela) {
    m_tabela.DisableControls();
}

ControlesParados::~ControlesParados() {
    m_tabela.EnableControls();
}

TTelaFila::TTelaFila(QWidget* owner, const OpcoesFila& opcoes) : vcl::TForm(owner), m_opcoes(opcoes) {
    SetFormStyle(vcl::fsMDIChild);

    Table1 = new bde::Table(this);
    Table1->setObjectName(QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("ACADPROD.DB"));
    Table1->SetIndexName(QStringLiteral("NOME"));
    Table1->Open();
    DataSource1 = new bde::DataSource(Table1, this);
    Table2 = new bde::Table(this);
    Table2->setObjectName(QStringLiteral("Table2"));
    Table2->SetTableName(QStringLiteral("AcadBarras.db"));
    Table2->Open();
    DataSource2 = new bde::DataSource(Table2, this);

    DBText_produto = new vcl::TDBText(this);
    DBText_produto->setObjectName(QStringLiteral("DBText_produto"));
    DBText_produto->SetDataSource(DataSource1);
    DBText_produto->SetDataField(QStringLiteral("NOME"));
    DBText_produto->setMinimumWidth(320);
    QFont negrito = DBText_produto->font();
    negrito.setBold(true);
    DBText_produto->setFont(negrito);
    // Hidden until a product is chosen from the list or found by its code, since Table1 already
    // stands on some product once it is open.
    DBText_produto->setVisible(false);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit_Produto = new vcl::TwwDBLookupComboDlg(this);
    Edit_Produto->setObjectName(QStringLiteral("Edit_Produto"));
    Edit_Produto->SetCaption(QStringLiteral("Consulta P&rodutos"));
    Edit_Produto->setToolTip(QStringLiteral("Acessa Tabela de Produtos\nF2 - Busca Automática"));
    Edit_Produto->SetLookupTable(Table1);
    Edit_Produto->SetColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 40},
                              {QStringLiteral("CODIGO"), QStringLiteral("Código"), 14}});
    Edit_Produto->SetLookupField(QStringLiteral("CODIGO"));
    Edit_Produto->setMinimumWidth(180);
    Edit_Produto->OnCloseUp = [this](bool escolhido) { Edit_ProdutoCloseUp(escolhido); };
    Label1->setBuddy(Edit_Produto);

    Label2 = new QLabel(QStringLiteral("Quantidade de Linhas:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(80);
    Label2->setBuddy(Edit1);

    DBGrid1 = new vcl::TwwDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DataSource2);

    BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    // The click goes through a lambda to a virtual method, so the derived screen's printing runs
    // even though the connection is made in the base constructor.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    OnEnter(Edit_Produto, [this] { Edit_ProdutoEnter(); });
    OnKeyDown(Edit_Produto, [this](int& key, Qt::KeyboardModifiers) { Edit_ProdutoKeyDown(key); });
    OnKeyPress(Edit_Produto, [this](QChar& key) { Edit_ProdutoKeyPress(key); });
    OnExit(Edit_Produto, [this] { Edit_ProdutoExit(); });
    OnEnter(Edit1, [this] { Edit1Enter(); });
    OnExit(Edit1, [this] { Edit1Exit(); });
    OnKeyPress(Edit1, [this](QChar& key) { Edit1KeyPress(key); });

    m_campos = new QGridLayout;
    m_campos->addWidget(Label1, 0, 0);
    m_campos->addWidget(Edit_Produto, 0, 1);
    m_campos->addWidget(DBText_produto, 0, 2);
    m_campos->addWidget(Label2, 1, 0);
    m_campos->addWidget(Edit1, 1, 1, Qt::AlignLeft);
    m_campos->setColumnStretch(2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(m_campos);
    m_layout->addWidget(DBGrid1, 1);
    m_layout->addLayout(botoes);
    // Edit1KeyPress moves on with SelectNext, so this order also decides where Enter in the
    // quantity field leads.
    setTabOrder(Edit_Produto, Edit1);
    setTabOrder(Edit1, DBGrid1);
    setTabOrder(DBGrid1, BitBtn1);
    setMinimumSize(640, 440);
}

TTelaFila::~TTelaFila() {
    // The callback captures this, and the product field, a child widget, is destroyed after this
    // body has run. Clearing it keeps a late close-up from calling into a form already half
    // destroyed.
    Edit_Produto->OnCloseUp = nullptr;
}

// Without the settings form, or with an empty settings table, the answer is false. The table is
// opened on first need and left open.
bool TTelaFila::oitoEDezesseis() {
    bde::Table* a = core::T_Inicial ? core::T_Inicial->T_AjusteSist : nullptr;
    if (!a) return false;
    if (!a->Active()) a->Open();
    return !a->IsEmpty() && a->FieldByName(QStringLiteral("8e16Digitos")).AsBoolean();
}

void TTelaFila::FormShow() {
    PlaceTopCentered();
}

void TTelaFila::FormActivate() {
    Edit_Produto->setFocus();
}

void TTelaFila::FormClose(vcl::TCloseAction& action) {
    action = vcl::caFree;
}

void TTelaFila::Edit_ProdutoEnter() {
    if (m_opcoes.limpaAoEntrar) Edit_Produto->clear();
    // Typing moves the products to the nearest name: only the product found by its code is shown.
    DBText_produto->setVisible(false);
}

void TTelaFila::Edit_ProdutoKeyDown(int& key) {
    if (key == Qt::Key_F2) Edit_Produto->SetAutoDropDown(true);
}

// Undoes the automatic drop-down that F2 turned on, whether or not a product was chosen.
void TTelaFila::Edit_ProdutoCloseUp(bool modified) {
    Edit_Produto->SetAutoDropDown(false);
    if (modified) DBText_produto->setVisible(true);
}

void TTelaFila::Edit_ProdutoKeyPress(QChar& key) {
    if (key != QLatin1Char('\r')) return;
    // Clearing the key consumes the Enter; moving the focus then makes the exit handler check the
    // code.
    key = QChar();
    Edit1->setFocus();
}

void TTelaFila::Edit_ProdutoExit() {
    const QString digitado = Edit_Produto->text();
    // An empty field may be left without a message, so the user can reach the grid or the print
    // button.
    if (digitado.isEmpty()) return;
    const QString codigo =
        counter::CodigoProdutoDigitado(digitado, m_opcoes.completaSeis, oitoEDezesseis(), false);
    // The completed code goes back into the field because Edit1Exit reads it from there to find
    // the product.
    if (codigo != digitado) Edit_Produto->setText(codigo);
    bool achou = false;
    // A search that failed leaves achou false as well; returning here keeps it from being reported
    // as an unregistered product.
    if (!reports::SemFalhaSolta([&] { achou = Table1->Locate(QStringLiteral("CODIGO"), {codigo}); })) return;
    if (achou) {
        DBText_produto->setVisible(true);
        return;
    }
    DBText_produto->setVisible(false);
    vcl::MessageDlg(QStringLiteral("Produto não Cadastrado !!!"), vcl::mtWarning, vcl::mbOK);
    Edit_Produto->setEnabled(true);
    Edit_Produto->setFocus();
    Edit_Produto->selectAll();
}

void TTelaFila::Edit1Enter() {
    Edit1->clear();
}

void TTelaFila::Edit1Exit() {
    const QString codigo = Edit_Produto->text();
    // A return inside the lambda leaves only the lambda, so a refused quantity is carried out
    // through this flag.
    bool recusada = false;
    reports::SemFalhaSolta([&] {
        // Locating again puts Table1 back on the product, wherever typing or the list has moved
        // it, because the name and price queued below are read from its current row.
        if (codigo.isEmpty() || !Table1->Locate(QStringLiteral("CODIGO"), {codigo})) return;
        // Left empty: no labels asked for.
        if (Edit1->text().trimmed().isEmpty()) return;
        int n = 0;
        if (!LeQuantidadeEtiquetas(Edit1->text(), &n)) {
            recusada = true;
            return;
        }
        const ItemFila item{codigo, reports::TextoCampo(*Table1, "NOME"),
                            Table1->FieldByName(QStringLiteral("PRECO_VEND")).AsFloat(), n};
        EnfileiraEtiquetas(*Table2, {item}, m_opcoes.codVazia, m_opcoes.comPreco);
    });
    if (recusada) {
        // The number stays to be mended; nothing was queued.
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    // Also reached when the code or quantity is empty or the product is not found: nothing is
    // queued then, and entry starts over at the product.
    voltaAoProduto();
}

// The focus sent back from a handler: the field is entered as when the user goes to it.
void TTelaFila::voltaAoProduto() {
    Edit_Produto->setFocus();
    Edit_ProdutoEnter();
    Edit_Produto->selectAll();
}

void TTelaFila::Edit1KeyPress(QChar& key) {
    if (key != QLatin1Char('\r')) return;
    key = QChar();
    SelectNext(Edit1);
}

QList<TTelaFila::Etiqueta> TTelaFila::leFila() {
    QList<Etiqueta> fila;
    // Declared before the loop so the grid does not follow each step; it is released after the
    // cursor is back on the first row.
    const ControlesParados parados(*Table2);
    Table2->Refresh();
    for (Table2->First(); !Table2->Eof(); Table2->Next()) {
        Etiqueta e;
        // Kept so that the printed rows can be deleted by identity, leaving alone whatever was
        // queued after this reading.
        e.id = Table2->CurrentRow().id;
        e.codigo = reports::TextoCampo(*Table2, "CODIGO");
        e.nome = reports::TextoCampo(*Table2, "NOME");
        e.preco = Table2->FieldByName(QStringLiteral("PRECO_VEND")).AsFloat();
        // A product gone from the register has no reference: never another product's.
        e.referencia =
            Table1->Lookup(QStringLiteral("CODIGO"), {e.codigo}, QStringLiteral("REFERENCIA")).toString();
        fila << e;
    }
    Table2->First();
    return fila;
}

} // namespace exchange
