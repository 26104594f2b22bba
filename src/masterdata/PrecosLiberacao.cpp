/*
 * Lets a privileged user change sale prices and send the changed products as a text file.
 * TAltProdutos shows the product table and keeps a pending table, Precos, which is emptied each
 * time the screen opens. A double click puts the product row in edit state and opens
 * TFAlteraPreco, whose update button posts the row and copies its prices to Precos in one
 * transaction. Enter in the search field adds the current product to Precos unchanged. Transmitir
 * turns the pending rows into lines, writes the file, starts the sender and closes the screen.
 */
#include "PrecosLiberacao.h"

#include "core/Enviar.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"
#include "platform/win/Settings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace masterdata {

namespace precos {

QString textoPreco(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsString();
}
double valorPreco(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsFloat();
}

// Auto-default is turned off so that Enter in a dialog's field does not press a button that
// happens to come first.
QPushButton* botaoPreco(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace precos

using namespace precos;

// The screen fills only CODIGO, GRUPO, DESCRICAO and PRECO1 to PRECO3 of this layout. The index on
// CODIGO serves the search for a product already pending.
void DeclaraPrecos() {
    using enum bde::FieldType;
    bde::TableDef d;
    d.name = QStringLiteral("Precos");
    d.fields = {{QStringLiteral("CODIGO"), Alpha, 20},   {QStringLiteral("PRECO1"), Number},
                {QStringLiteral("PRECO2"), Number},      {QStringLiteral("PRECO3"), Number},
                {QStringLiteral("GRUPO"), Alpha, 6},     {QStringLiteral("DESCRICAO"), Alpha, 60},
                {QStringLiteral("DESC_MAXIMO"), Number}, {QStringLiteral("ATUALIZADO"), Alpha, 10},
                {QStringLiteral("PRECO_NOVO1"), Number}, {QStringLiteral("PRECO_NOVO2"), Number},
                {QStringLiteral("PRECO_NOVO3"), Number}};
    d.indexes = {{QStringLiteral("CODIGO"), {QStringLiteral("CODIGO")}, bde::Collation::Binary, false}};
    bde::Session::instance().declare(d);
}

QString LinhaDePrecos(const QString& codigo, const QString& nome, const QString& grupo,
                      const QString& fornecedor, double preco1, double preco2, double preco3) {
    // Two decimals, right-aligned in ten places: 12.5 takes five characters once formatted and
    // gets five blanks in front.
    const auto preco = [](double v) {
        return rtl::FormatFloat(QStringLiteral("##0.00"), v).rightJustified(10, QLatin1Char(' '));
    };
    // A line is 6 + 60 + 6 + 6 + 3 × 10 = 108 characters when each value fits its width. The
    // padding calls do not cut, so a longer value pushes the columns after it to the right.
    return codigo.leftJustified(6, QLatin1Char(' ')) + nome.leftJustified(60, QLatin1Char(' ')) +
           grupo.leftJustified(6, QLatin1Char(' ')) + fornecedor.leftJustified(6, QLatin1Char(' ')) +
           preco(preco1) + preco(preco2) + preco(preco3);
}

TAltProdutos::TAltProdutos(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("AltProdutos"));
    SetCaption(QStringLiteral("Liberação de Produtos"));
    SetPosition(vcl::poScreenCenter);

    // The layout is declared to the session before the Precos table below is opened in FormShow.
    DeclaraPrecos();
    wwtbl_produto = new bde::Table(this);
    wwtbl_produto->setObjectName(QStringLiteral("wwtbl_produto"));
    wwtbl_produto->SetDatabaseName(QStringLiteral("KALMIRO"));
    wwtbl_produto->SetTableName(QStringLiteral("ACADPROD.DB"));
    Precos = new bde::Table(this);
    Precos->setObjectName(QStringLiteral("Precos"));
    Precos->SetDatabaseName(QStringLiteral("KALMIRO"));
    Precos->SetTableName(QStringLiteral("Precos.db"));
    wwDataSource1 = new bde::DataSource(this);

    wwKeyCombo1 = new vcl::TwwKeyCombo(this);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->setToolTip(QStringLiteral("Seleciona a Ordem da pesquisa"));
    wwKeyCombo1->SetDataSource(wwDataSource1);
    wwIncrS1 = new vcl::TwwIncrementalSearch(this);
    wwIncrS1->setObjectName(QStringLiteral("wwIncrS1"));
    wwIncrS1->setToolTip(QStringLiteral("Digite algo para pesquisar"));
    wwIncrS1->SetDataSource(wwDataSource1);
    wwDBGrid2 = new vcl::TwwDBGrid(this);
    wwDBGrid2->setObjectName(QStringLiteral("wwDBGrid2"));
    // Prices are not typed in the grid; they change through the dialog, which also fills the
    // pending list and the log.
    wwDBGrid2->SetReadOnly(true);
    const QString mascara = QStringLiteral("###,###,##0.00");
    wwDBGrid2->SetColumns({{"CODIGO", QStringLiteral("Código"), 7},
                           {"NOME", QStringLiteral("Nome"), 43},
                           {"GRUPO", QStringLiteral("Grupo"), 7},
                           {"PRECO_VEND", QStringLiteral("Preço Venda 1"), 12, mascara},
                           {"PRECO_VEND2", QStringLiteral("Preço Venda 2"), 12, mascara},
                           {"PRECO_VEND3", QStringLiteral("Preço Venda 3"), 12, mascara}});
    wwDBGrid2->SetDataSource(wwDataSource1);
    wwDBGrid2->OnDblClick = [this] { wwDBGrid2DblClick(); };
    BitBtn1 = botaoPreco(this, "BitBtn1", QStringLiteral("Transmitir"));
    BitBtn2 = botaoPreco(this, "BitBtn2", QStringLiteral("Sair"));

    auto* lo = new QLabel(QStringLiteral("&Ordem"), this);
    lo->setBuddy(wwKeyCombo1);
    auto* lc = new QLabel(QStringLiteral("&Consulta"), this);
    lc->setBuddy(wwIncrS1);
    auto* topo = new QHBoxLayout;
    topo->addWidget(lo);
    topo->addWidget(wwKeyCombo1, 1);
    topo->addWidget(lc);
    topo->addWidget(wwIncrS1, 2);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(BitBtn1);
    baixo->addWidget(BitBtn2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(wwDBGrid2, 1);
    v->addLayout(baixo);
    resize(760, 480);

    // Enter has to stay in this field, because the handler below uses it to add the product the
    // search stopped on.
    SetEnterMovesNext(wwIncrS1, false);
    OnKeyDown(wwIncrS1, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Zeroing the key marks it as handled.
            key = 0;
            IncluiPendente();
        }
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Close(); });
}

TAltProdutos::~TAltProdutos() = default;

void TAltProdutos::FormShow() {
    // Only the privileged users change prices, whichever menu led here.
    if (!core::UsuarioPrivilegiado()) {
        vcl::MessageDlg(core::RecusaSemPrivilegio(QStringLiteral("Permissão Negada!")), vcl::mtWarning,
                        vcl::mbOK);
        // The form is still being shown here, so closing waits for the next turn of the event
        // loop. The return leaves both tables unopened.
        QTimer::singleShot(0, this, [this] { Close(); });
        return;
    }
    // The order matters: the table is opened and put in NOME order before the data source shows
    // it, and the order combo is refreshed last because it reads the indexes through that data
    // source.
    wwtbl_produto->Open();
    wwtbl_produto->SetIndexName(QStringLiteral("NOME"));
    wwDataSource1->SetDataSet(wwtbl_produto);
    wwKeyCombo1->RefreshIndexes();
    Precos->Open();
    try {
        // Starting from an empty list keeps a transmission to the products picked since the screen
        // was opened.
        Precos->EmptyTable();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    wwtbl_produto->First();
    wwDBGrid2->setFocus();
}

void TAltProdutos::wwDBGrid2DblClick() {
    if (wwtbl_produto->IsEmpty()) return;
    TFAlteraPreco dialogo(this);
    try {
        // The row must be in edit state before the dialog opens, since the dialog's fields write
        // straight into it. If the table refuses the edit, the message is shown and the dialog
        // never appears.
        wwtbl_produto->Edit();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    const QString mascara = QStringLiteral("###,##0.00");
    // These are text copies, taken before any typing, so the old prices stay visible while the
    // bound fields beside them change the row.
    dialogo.Atual1->setText(rtl::FormatFloat(mascara, valorPreco(*wwtbl_produto, "PRECO_VEND")));
    dialogo.Atual2->setText(rtl::FormatFloat(mascara, valorPreco(*wwtbl_produto, "PRECO_VEND2")));
    dialogo.Atual3->setText(rtl::FormatFloat(mascara, valorPreco(*wwtbl_produto, "PRECO_VEND3")));
    dialogo.ShowModal();
    // Closed by its box: the change is not kept.
    if (wwtbl_produto->State() == bde::DataSetState::Edit) wwtbl_produto->Cancel();
}

// Works on the row where the incremental search left the product table, and does nothing when that
// table is empty.
void TAltProdutos::IncluiPendente() {
    if (wwtbl_produto->IsEmpty()) return;
    const QString codigo = textoPreco(*wwtbl_produto, "CODIGO");
    try {
        // A product already pending keeps its row, so repeating Enter adds no duplicate and does
        // not overwrite the prices stored by the dialog.
        if (!Precos->Locate(QStringLiteral("CODIGO"), {codigo})) {
            Precos->Append();
            Precos->FieldByName(QStringLiteral("CODIGO")).SetAsString(codigo);
            Precos->FieldByName(QStringLiteral("GRUPO")).SetAsString(textoPreco(*wwtbl_produto, "GRUPO"));
            Precos->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(textoPreco(*wwtbl_produto, "NOME"));
            Precos->FieldByName(QStringLiteral("PRECO1"))
                .SetAsFloat(valorPreco(*wwtbl_produto, "PRECO_VEND"));
            Precos->FieldByName(QStringLiteral("PRECO2"))
                .SetAsFloat(valorPreco(*wwtbl_produto, "PRECO_VEND2"));
            Precos->FieldByName(QStringLiteral("PRECO3"))
                .SetAsFloat(valorPreco(*wwtbl_produto, "PRECO_VEND3"));
            Precos->Post();
        }
    } catch (const bde::EDatabaseError& e) {
        // Drops the half-filled new row, so that the pending table is not left in the middle of an
        // insertion.
        Precos->Cancel();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    // With the text selected, the next code or name typed replaces it.
    wwIncrS1->selectAll();
}

void TAltProdutos::BitBtn1Click() {
    QStringList linhas;
    Precos->SetIndexFieldNames(QString());
    // Each pending row gives at most one line. The prices come from the pending row, while name,
    // group and supplier are read from the product register at this moment.
    for (Precos->First(); !Precos->Eof(); Precos->Next()) {
        const QString codigo = textoPreco(*Precos, "CODIGO");
        const QVariant produto = wwtbl_produto->Lookup(QStringLiteral("CODIGO"), {codigo},
                                                       QStringLiteral("NOME;GRUPO;FORNECEDOR"));
        // A product deleted from the register since it was changed is not sent.
        if (produto.isNull()) continue;
        // The values arrive in the order of the names asked for: 0 is NOME, 1 is GRUPO and 2 is
        // FORNECEDOR. Changing that list means changing these positions too.
        const QVariantList p = produto.toList();
        linhas << LinhaDePrecos(codigo, p.value(0).toString(), p.value(1).toString(), p.value(2).toString(),
                                valorPreco(*Precos, "PRECO1"), valorPreco(*Precos, "PRECO2"),
                                valorPreco(*Precos, "PRECO3"));
    }
    // The prices file is written aside and put in place whole; the sender starts only once it is there.
    QString erro;
    // When the file cannot be written, the screen stays open with its pending list, so the user
    // can press the button again.
    if (!win::writeTextFile(win::programFolder() + QStringLiteral("/Precos.txt"), linhas, &erro)) {
        vcl::MessageDlg(erro, vcl::mtError, vcl::mbOK);
        return;
    }
    const win::StartResult r =
        core::EnviaArquivo(QStringLiteral("C:\\Sistema\\"), QStringLiteral("Precos.txt"));
    // A sender that does not start only brings a warning: the file is already written, and the
    // screen closes either way.
    if (!r.ok) vcl::MessageDlg(r.message, vcl::mtWarning, vcl::mbOK);
    Close();
}

TFAlteraPreco::TFAlteraPreco(TAltProdutos* owner) : vcl::TForm(owner), m_tela(owner) {
    setObjectName(QStringLiteral("FAlteraPreco"));
    SetCaption(QStringLiteral("Alteração de Preço"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);

    auto* atual = new QGroupBox(QStringLiteral("Preços Atual"), this);
    auto* fa = new QFormLayout(atual);
    auto* nova = new QGroupBox(QStringLiteral("Atualização"), this);
    auto* fn = new QFormLayout(nova);
    // Three parallel arrays drive the loop, and their positions must match: i = 1 fills Atual2 and
    // Preco2 and binds the latter to PRECO_VEND2. The arrays hold the addresses of the members, so
    // the loop sets the members themselves.
    QLineEdit** atuais[] = {&Atual1, &Atual2, &Atual3};
    vcl::TDBEdit** novos[] = {&Preco1, &Preco2, &Preco3};
    const char* campos[] = {"PRECO_VEND", "PRECO_VEND2", "PRECO_VEND3"};
    for (int i = 0; i < 3; ++i) {
        const QString rotulo = QStringLiteral("Preço %1").arg(i + 1);
        auto* a = new QLineEdit(atual);
        a->setObjectName(QStringLiteral("Atual%1").arg(i + 1));
        a->setReadOnly(true);
        a->setAlignment(Qt::AlignRight);
        // Keeps the old prices out of the tab order, so the keyboard goes only through the new
        // ones.
        a->setFocusPolicy(Qt::NoFocus);
        fa->addRow(rotulo, a);
        *atuais[i] = a;
        auto* e = new vcl::TDBEdit(nova);
        e->setObjectName(QStringLiteral("Preco%1").arg(i + 1));
        // The field shares the list screen's data source, so what is typed goes to the product row
        // that wwDBGrid2DblClick put in edit state, not to a copy.
        e->SetDataSource(owner->wwDataSource1);
        e->SetDataField(QLatin1String(campos[i]));
        SetDecimalComma(e, true);
        SetArrowsMove(e, true);
        fn->addRow(rotulo, e);
        *novos[i] = e;
    }
    BitBtn1 = botaoPreco(this, "BitBtn1", QStringLiteral("Atualizar"));
    BitBtn2 = botaoPreco(this, "BitBtn2", QStringLiteral("Cancelar"));
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(atual);
    grupos->addWidget(nova);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grupos);
    v->addLayout(botoes);
    setTabOrder(Preco1, Preco2);
    setTabOrder(Preco2, Preco3);
    setTabOrder(Preco3, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

// Expects the product row in edit state, as wwDBGrid2DblClick leaves it. A success closes the
// dialog; a database error keeps it open after the message.
void TFAlteraPreco::BitBtn1Click() {
    bde::Table* p = m_tela->wwtbl_produto;
    bde::Table* pendentes = m_tela->Precos;
    const QString codigo = textoPreco(*p, "CODIGO");
    try {
        // The prices, the pending row and the log row are stored together.
        bde::Transaction tr(*p->database());
        // Posting comes first, so the prices copied to the pending row below are the ones the
        // product row has accepted.
        p->Post();
        if (pendentes->Locate(QStringLiteral("CODIGO"), {codigo})) {
            pendentes->Edit();
        } else {
            // A new pending row gets just the code and the prices. That is enough, because the
            // transmission takes name, group and supplier from the product register.
            pendentes->Append();
            pendentes->FieldByName(QStringLiteral("CODIGO")).SetAsString(codigo);
        }
        pendentes->FieldByName(QStringLiteral("PRECO1")).SetAsFloat(valorPreco(*p, "PRECO_VEND"));
        pendentes->FieldByName(QStringLiteral("PRECO2")).SetAsFloat(valorPreco(*p, "PRECO_VEND2"));
        pendentes->FieldByName(QStringLiteral("PRECO3")).SetAsFloat(valorPreco(*p, "PRECO_VEND3"));
        pendentes->Post();
        // Logging before the commit ties the log row to the prices: neither is kept without the
        // other.
        core::T_Inicial->GravaLog(core::NomeUsuario, QStringLiteral("Alteração Preços. Produto: ") + codigo);
        tr.commit();
    } catch (const bde::EDatabaseError& e) {
        // By now the transaction object has been destroyed without its commit. The failure may
        // have come before the pending row was opened, so it is cancelled only if it is still
        // being edited or inserted; the product row is then read again from the table.
        if (pendentes->State() != bde::DataSetState::Browse) pendentes->Cancel();
        p->Refresh();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    Close();
}

void TFAlteraPreco::BitBtn2Click() {
    // Undoes the typed prices before closing, so the caller finds the row already out of edit
    // state and has nothing left to cancel.
    m_tela->wwtbl_produto->Cancel();
    Close();
}

} // namespace masterdata
