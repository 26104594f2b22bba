/*
 * Edits the complements of one product line of an order and, on leaving, derives the line's unit
 * price from them. TFAjusteQtde works directly on the shared ProdPed table, narrowed by
 * FormActivate to the order and product that the order screen m_tela supplies. Bbtn_incluirClick
 * or Bbtn_alterarClick opens a row and remembers its base value, Edit_acrescimoExit raises that
 * value, and Bbtn_gravarClick or Bbtn_cancelarClick ends the edit. Bbtn_sairClick then compares
 * the quantities and writes the price back to m_tela. TFAjusteProdutos is a separate list over the
 * same table that can only delete rows.
 */
#include "AjusteQtde.h"

#include "PedVenda.h"
#include "Producao.h"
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

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace orders {

namespace {

// T_Inicial is dereferenced untested, so it must exist while the dialogs are in use; the
// destructor of TFAjusteQtde tests it before coming here.
bde::Table* producao() {
    return core::T_Inicial->ProdPed;
}

bool emEdicao(bde::Table* t) {
    return t->State() == bde::DataSetState::Edit || t->State() == bde::DataSetState::Insert;
}

void erroAjuste(const bde::EDatabaseError& e) {
    vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
}

QPushButton* botaoAjuste(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

qint64 dezMilAjuste(double v) {
    return std::llround(v * 10000.0);
}

} // namespace

// The order screen is both the owner and the source of the order, product, price, quantity and
// load. The grid and field controls get their columns here but no data: DataSource1 stays without
// a table until FormActivate.
TFAjusteQtde::TFAjusteQtde(TFPedVenda* tela) : vcl::TForm(tela), m_tela(tela) {
    setObjectName(QStringLiteral("TFAjusteQtde"));
    SetCaption(QStringLiteral("Complementos dos Produtos"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    DataSource1 = new bde::DataSource(this);
    DBGrid1 = new vcl::TwwDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetColumns({
        {QStringLiteral("Qtde"), QStringLiteral("Qtde"), 9},
        {QStringLiteral("Complemento"), QStringLiteral("Complemento"), 34},
        {QStringLiteral("Valor"), QStringLiteral("Valor"), 13, QStringLiteral("##,###,##0.00")},
    });
    DBGrid1->SetDataSource(DataSource1);
    DBEdit_qtde = new vcl::TDBEdit(this);
    DBEdit_qtde->setObjectName(QStringLiteral("DBEdit_qtde"));
    DBEdit_qtde->SetDataSource(DataSource1);
    DBEdit_qtde->SetDataField(QStringLiteral("Qtde"));
    wwDBLCD_complemento = new vcl::TwwDBLookupCombo(this);
    wwDBLCD_complemento->setObjectName(QStringLiteral("wwDBLCD_complemento"));
    wwDBLCD_complemento->SetDataSource(DataSource1);
    wwDBLCD_complemento->SetDataField(QStringLiteral("Complemento"));
    wwDBLCD_complemento->SetLookupField(QStringLiteral("Complemento"));
    wwDBLCD_complemento->SetColumns({{QStringLiteral("Complemento"), QStringLiteral("Complemento"), 34},
                                     {QStringLiteral("Codigo"), QStringLiteral("Código"), 6}});
    // Not bound to a field of the row: the percent reaches Valor only through Edit_acrescimoExit.
    Edit_acrescimo = new QLineEdit(this);
    Edit_acrescimo->setObjectName(QStringLiteral("Edit_acrescimo"));
    Edit_acrescimo->setAlignment(Qt::AlignRight);
    Edit_acrescimo->setFixedWidth(Edit_acrescimo->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 7 + 14);
    SetDecimalComma(Edit_acrescimo, true);
    Bbtn_incluir = botaoAjuste(this, "Bbtn_incluir", QStringLiteral("&Incluir"));
    Bbtn_alterar = botaoAjuste(this, "Bbtn_alterar", QStringLiteral("&Alterar"));
    Bbtn_excluir = botaoAjuste(this, "Bbtn_excluir", QStringLiteral("&Excluir"));
    Bbtn_gravar = botaoAjuste(this, "Bbtn_gravar", QStringLiteral("&Gravar"));
    Bbtn_cancelar = botaoAjuste(this, "Bbtn_cancelar", QStringLiteral("&Cancelar"));
    Bbtn_sair = botaoAjuste(this, "Bbtn_sair", QStringLiteral("&Sair"));

    auto* campos = new QGridLayout;
    auto rotulo = [this](const QString& t, QWidget* w) {
        auto* l = new QLabel(t, this);
        l->setBuddy(w);
        return l;
    };
    campos->addWidget(rotulo(QStringLiteral("Qtde"), DBEdit_qtde), 0, 0);
    campos->addWidget(rotulo(QStringLiteral("Complemento"), wwDBLCD_complemento), 0, 1);
    campos->addWidget(rotulo(QStringLiteral("% Acréscim&o"), Edit_acrescimo), 0, 2);
    campos->addWidget(DBEdit_qtde, 1, 0);
    campos->addWidget(wwDBLCD_complemento, 1, 1);
    campos->addWidget(Edit_acrescimo, 1, 2);
    campos->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {Bbtn_incluir, Bbtn_alterar, Bbtn_excluir, Bbtn_gravar, Bbtn_cancelar, Bbtn_sair})
        botoes->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addWidget(DBGrid1, 1);
    v->addLayout(campos);
    v->addLayout(botoes);
    resize(qMax(sizeHint().width(), 560), 340);

    setTabOrder(DBEdit_qtde, wwDBLCD_complemento);
    setTabOrder(wwDBLCD_complemento, Edit_acrescimo);
    setTabOrder(Edit_acrescimo, Bbtn_gravar);
    OnExit(Edit_acrescimo, [this] { Edit_acrescimoExit(); });
    connect(Bbtn_incluir, &QPushButton::clicked, this, &TFAjusteQtde::Bbtn_incluirClick);
    connect(Bbtn_alterar, &QPushButton::clicked, this, &TFAjusteQtde::Bbtn_alterarClick);
    connect(Bbtn_excluir, &QPushButton::clicked, this, &TFAjusteQtde::Bbtn_excluirClick);
    connect(Bbtn_gravar, &QPushButton::clicked, this, &TFAjusteQtde::Bbtn_gravarClick);
    connect(Bbtn_cancelar, &QPushButton::clicked, this, &TFAjusteQtde::Bbtn_cancelarClick);
    connect(Bbtn_sair, &QPushButton::clicked, this, &TFAjusteQtde::Bbtn_sairClick);
}

// m_aberto matters because the table is shared: a dialog that was never activated must not cancel
// an edit some other screen has under way.
TFAjusteQtde::~TFAjusteQtde() {
    // A row left half-typed is not stored.
    if (m_aberto && core::T_Inicial && emEdicao(producao())) producao()->Cancel();
}

// The rows of this order's product; the first activation only, so a message box never resets the dialog.
void TFAjusteQtde::FormActivate() {
    if (m_aberto) return;
    // Set before the table is touched, so a failed opening is reported once and not tried again at
    // the next activation.
    m_aberto = true;
    bde::Table* p = producao();
    try {
        if (!p->Active()) p->Open();
        p->CheckBrowseMode();
        p->SetFiltered(false);
        // The index has to be chosen before the range, because the range values are matched to the
        // index fields in this order: Pedido, then CodigoProd. Start and end are equal, which
        // leaves just the rows of that one pair.
        p->SetIndexFieldNames(QStringLiteral("Pedido;CodigoProd"));
        p->SetRange({m_tela->CodigoPedido(), m_tela->ProdutoDigitado()},
                    {m_tela->CodigoPedido(), m_tela->ProdutoDigitado()});
        p->First();
        DataSource1->SetDataSet(p);
        wwDBLCD_complemento->SetLookupTable(core::T_Inicial->Complemento);
    } catch (const bde::EDatabaseError& e) {
        erroAjuste(e);
    }
    Edit_acrescimo->setText(QStringLiteral("10"));
    // Comes after the range is set, since the state of the change and delete buttons depends on
    // whether any row is left in it.
    editando(false);
    Bbtn_incluir->setFocus();
}

// Discards a row still being edited, however the dialog is closed. The quantity check and the
// price update are not made here but in Bbtn_sairClick. caHide keeps the object alive after
// closing.
void TFAjusteQtde::FormClose(vcl::TCloseAction& action) {
    if (m_aberto && emEdicao(producao())) producao()->Cancel();
    action = vcl::caHide;
}

// Switches between browsing and editing a row. The grid is disabled during an edit so that the
// user cannot move to another row in the middle of it, and Bbtn_sair is disabled so that the
// totals are not taken with a row half done.
void TFAjusteQtde::editando(bool sim) {
    DBGrid1->setEnabled(!sim);
    Bbtn_gravar->setEnabled(sim);
    Bbtn_cancelar->setEnabled(sim);
    Bbtn_incluir->setEnabled(!sim);
    Bbtn_sair->setEnabled(!sim);
    if (sim) {
        Bbtn_alterar->setEnabled(false);
        Bbtn_excluir->setEnabled(false);
    } else {
        botoesDaLista();
    }
}

// Changing and deleting need a current row. The Active test comes first because the table may have
// failed to open in FormActivate.
void TFAjusteQtde::botoesDaLista() {
    const bool linhas = producao()->Active() && !producao()->IsEmpty();
    Bbtn_alterar->setEnabled(linhas);
    Bbtn_excluir->setEnabled(linhas);
}

// Starts a new row already tied to the order and product, which also keeps it inside the range
// once stored. Its value starts as the order line's unit price.
void TFAjusteQtde::Bbtn_incluirClick() {
    bde::Table* p = producao();
    try {
        p->Append();
        p->FieldByName(QStringLiteral("CodigoProd")).SetAsString(m_tela->ProdutoDigitado());
        p->FieldByName(QStringLiteral("Pedido")).SetAsString(m_tela->CodigoPedido());
        QString preco = m_tela->ValorUnitarioTexto();
        bool ok = false;
        // Dots are dropped as thousands separators before parsing, so "1.234,56" is read as
        // "1234,56". A price that cannot be read starts the row at zero.
        const double v = rtl::StrToFloat(preco.remove(QLatin1Char('.')).trimmed(), &ok);
        p->FieldByName(QStringLiteral("Valor")).SetAsFloat(ok ? v : 0.0);
        m_valorBase = ok ? v : 0.0;
    } catch (const bde::EDatabaseError& e) {
        erroAjuste(e);
        return;
    }
    editando(true);
    DBEdit_qtde->setFocus();
}

void TFAjusteQtde::Bbtn_alterarClick() {
    bde::Table* p = producao();
    if (p->IsEmpty()) return;
    try {
        p->Edit();
        // The base is the stored value, including any earlier raise. A row saved at 55.00 after a
        // raise of 10 percent and opened again with 10 percent goes to 60.50.
        m_valorBase = p->FieldByName(QStringLiteral("Valor")).AsFloat();
    } catch (const bde::EDatabaseError& e) {
        erroAjuste(e);
        return;
    }
    editando(true);
    DBEdit_qtde->setFocus();
}

// The value raised by the percent, to ten-thousandths, always from the value the row had when it was opened.
void TFAjusteQtde::Edit_acrescimoExit() {
    bde::Table* p = producao();
    // Leaving the percent field while just browsing must change nothing. During an edit, merely
    // passing through it applies the percent shown, including the initial 10.
    if (!emEdicao(p)) return;
    QString texto = Edit_acrescimo->text();
    bool ok = false;
    const double perc = rtl::StrToFloat(texto.remove(QLatin1Char('.')).trimmed(), &ok);
    if (!ok) return;
    const qint64 base = dezMilAjuste(m_valorBase);
    // Percent over 100 times 10000 leaves the factor 100. With a base of 50.00 and 10 percent,
    // 500000 plus 50000 gives 550000, stored as 55.00. Starting from m_valorBase means that
    // correcting 10 to 20 gives 60.00, not a raise on top of a raise.
    const qint64 valor = base + std::llround(m_valorBase * perc * 100.0);
    p->FieldByName(QStringLiteral("Valor")).SetAsFloat(double(valor) / 10000.0);
}

void TFAjusteQtde::Bbtn_gravarClick() {
    bde::Table* p = producao();
    if (!emEdicao(p)) return;
    try {
        bool ok = false;
        // The load is taken from the order screen at the moment of saving. A text that is not a
        // number leaves the field null instead of storing a zero load.
        const double carga = rtl::StrToFloat(m_tela->CargaDigitada(), &ok);
        if (ok)
            p->FieldByName(QStringLiteral("Carga")).SetAsFloat(carga);
        else
            p->FieldByName(QStringLiteral("Carga")).Clear();
        p->Post();
    } catch (const bde::EDatabaseError& e) {
        erroAjuste(e);
        // After a failed save the buttons stay in editing mode, so the user can correct the row or
        // cancel it.
        return;
    }
    editando(false);
    Bbtn_incluir->setFocus();
}

// The buttons return to browsing even if the table was no longer in an edit.
void TFAjusteQtde::Bbtn_cancelarClick() {
    bde::Table* p = producao();
    if (emEdicao(p)) p->Cancel();
    editando(false);
    Bbtn_incluir->setFocus();
}

void TFAjusteQtde::Bbtn_excluirClick() {
    bde::Table* p = producao();
    if (p->IsEmpty()) return;
    try {
        p->Delete();
    } catch (const bde::EDatabaseError& e) {
        erroAjuste(e);
    }
    // Runs after a failed delete too, and turns off changing and deleting once the last row is
    // gone.
    botoesDaLista();
}

// The complements must add up to the line's quantity; the line's unit price is then the plain average of
// their values. Without complements the line keeps its price.
void TFAjusteQtde::Bbtn_sairClick() {
    bde::Table* p = producao();
    qint64 q = 0, v = 0;
    int n = 0;
    try {
        // Settles any pending row before the walk. The range from FormActivate is still in force,
        // so the loop adds up only this order and product.
        p->CheckBrowseMode();
        for (p->First(); !p->Eof(); p->Next()) {
            // Quantity is read as text and converted by QtdeProducao, then summed in the same unit
            // as the comparison below.
            q += dezMilAjuste(QtdeProducao(p->FieldByName(QStringLiteral("Qtde")).AsString()));
            v += dezMilAjuste(p->FieldByName(QStringLiteral("Valor")).AsFloat());
            ++n;
        }
        p->First();
    } catch (const bde::EDatabaseError& e) {
        erroAjuste(e);
        return;
    }
    // Has to come before the quantity check, where a sum of zero would not match an ordered
    // quantity and would keep the dialog open. It also keeps n from being zero in the division.
    if (n == 0) {
        Close();
        return;
    }
    if (q != dezMilAjuste(m_tela->QuantidadeDigitada())) {
        vcl::MessageDlg(QStringLiteral("Quantidade dos Produtos não confere com a do pedido"), vcl::mtWarning,
                        vcl::mbOK);
        return;
    }
    // The quantities carry no weight: 1 piece at 10.00 and 9 at 13.00 give 230000 / 10000 / 2,
    // that is 11.50.
    m_tela->SetValorUnitario(double(v) / 10000.0 / n);
    Close();
}

// Sets no filter, index or range of its own, so it lists whatever rows the shared table exposes at
// that moment. A failed opening is reported, and the dialog is still built, with an empty grid.
TFAjusteProdutos::TFAjusteProdutos(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TFAjusteProdutos"));
    SetCaption(QStringLiteral("Produtos dos Pedidos"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    DataSource1 = new bde::DataSource(this);
    DBGrid1 = new vcl::TwwDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetColumns({
        {QStringLiteral("Pedido"), QStringLiteral("Pedido"), 8},
        {QStringLiteral("Carga"), QStringLiteral("Carga"), 7, QStringLiteral("0")},
        {QStringLiteral("CodigoProd"), QStringLiteral("Produto"), 9},
        {QStringLiteral("Complemento"), QStringLiteral("Complemento"), 34},
        {QStringLiteral("Qtde"), QStringLiteral("Qtde"), 9},
    });
    bde::Table* p = producao();
    try {
        if (!p->Active()) p->Open();
        DataSource1->SetDataSet(p);
    } catch (const bde::EDatabaseError& e) {
        erroAjuste(e);
    }
    DBGrid1->SetDataSource(DataSource1);
    BtnExcluir = botaoAjuste(this, "BtnExcluir", QStringLiteral("Excluir Produto"));
    Bbtn_sair = botaoAjuste(this, "Bbtn_sair", QStringLiteral("&Sair"));
    // Captures the table pointer by value; the table belongs to T_Inicial and must outlive the
    // dialog. The Active test covers the case where opening failed above.
    connect(BtnExcluir, &QPushButton::clicked, this, [p] {
        try {
            if (p->Active() && !p->IsEmpty()) p->Delete();
        } catch (const bde::EDatabaseError& e) {
            erroAjuste(e);
        }
    });
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnExcluir);
    botoes->addWidget(Bbtn_sair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(DBGrid1, 1);
    v->addLayout(botoes);
    resize(640, 380);
}

TFAjusteProdutos::~TFAjusteProdutos() = default;

} // namespace orders
