/*
 * Lists the sale headers in a grid and narrows them by what is typed in the search field. The
 * radio group decides the index of wwTable1, and the index decides which column the typed text is
 * matched against. Number, name and customer code filter at each edit, while a date waits for
 * Enter. Double-clicking the grid or pressing Cons. Geral opens the detail on the current record.
 */
#include "U_ConsCupom.h"

#include "Balcao.h"
#include "U_ItensCupom.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace counter {

namespace {

// The orders of the search items, in the order of the radio group.
const char* const kOrdensCupom[] = {"NRO_NOTA;SER_NOTA", "NOME_CLI", "DT_EMISS", "COD_CLIENTE"};
// Position of DT_EMISS in kOrdensCupom and id of its radio button. It has to move with them if the
// items are reordered.
constexpr int kItemData = 2;

} // namespace

TF_ConsCupom::TF_ConsCupom(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("F_ConsCupom"));
    SetCaption(QStringLiteral("Consulta Cupons Emitidos e Cancelados."));
    SetFormStyle(vcl::fsMDIChild);
    wwTable1 = TabelaDaTela(this, QStringLiteral("Venddevo.db"), QStringLiteral("KALMIRO1"));
    wwTable1->SetIndexFieldNames(QStringLiteral("NRO_NOTA;SER_NOTA"));
    wwTable1->Open();
    wwTable2 = TabelaDaTela(this, QStringLiteral("Venditem.DB"), QStringLiteral("KALMIRO1"));
    wwTable2->Open();
    wwTable3 = TabelaDaTela(this, QStringLiteral("Acadclie.db"), QStringLiteral("KALMIRO"));
    wwTable3->Open();
    DataSource1 = new bde::DataSource(wwTable1, this);

    Label1 = new QLabel(QStringLiteral("Consulta Geral de Cupons"), this);
    QFont titulo = Label1->font();
    titulo.setPointSize(titulo.pointSize() + 4);
    titulo.setBold(true);
    Label1->setFont(titulo);
    Label1->setAlignment(Qt::AlignCenter);
    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetDataSource(DataSource1);
    wwDBGrid1->SetColumns(
        {{QStringLiteral("NRO_NOTA"), QStringLiteral("Cupom"), 8},
         {QStringLiteral("DT_EMISS"), QStringLiteral("Data Emissão"), 13},
         {QStringLiteral("TOT_NOTA"), QStringLiteral("Total Nota"), 12, QStringLiteral("###,###,##0.00")},
         {QStringLiteral("OBSERV1"), QStringLiteral("Situação"), 13},
         {QStringLiteral("NOME_CLI"), QStringLiteral("Nome Cliente"), 50},
         {QStringLiteral("COD_CLIENTE"), QStringLiteral("Cliente"), 8},
         {QStringLiteral("MAQUINA"), QStringLiteral("Máquina"), 20}});
    wwDBGrid1->SetReadOnly(true);
    // Every column in view at 1024x768, and room for a screenful of documents.
    wwDBGrid1->setMinimumSize(wwDBGrid1->fontMetrics().averageCharWidth() * 140,
                              wwDBGrid1->fontMetrics().height() * 20);

    RGProcura = new QGroupBox(QStringLiteral("&Procurar por:"), this);
    RGProcura->setObjectName(QStringLiteral("RGProcura"));
    RGProcuraItens = new QButtonGroup(this);
    auto* itens = new QHBoxLayout(RGProcura);
    const QString nomes[] = {QStringLiteral("Nº do Cupom"), QStringLiteral("Nome do Cliente"),
                             QStringLiteral("Data de Emissão"), QStringLiteral("Cod Cliente")};
    // The loop index becomes the button's id, which later picks the entry of kOrdensCupom: "Cod
    // Cliente" has id 3 and so selects COD_CLIENTE. The captions and that array must keep the same
    // order.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(nomes[i], RGProcura);
        b->setObjectName(QStringLiteral("RGProcura%1").arg(i));
        RGProcuraItens->addButton(b, i);
        itens->addWidget(b);
    }
    RGProcuraItens->button(0)->setChecked(true);
    auto* rotulo = new QLabel(QStringLiteral("&Digite a sua Procura:"), this);
    Procura = new QLineEdit(this);
    Procura->setObjectName(QStringLiteral("Procura"));
    rotulo->setBuddy(Procura);
    BtnConsGeral = new QPushButton(QStringLiteral("Cons. Geral"), this);
    BtnConsGeral->setObjectName(QStringLiteral("BtnConsGeral"));
    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    for (QPushButton* b : {BtnConsGeral, BtnOk})
        b->setAutoDefault(false);

    auto* busca = new QHBoxLayout;
    busca->addWidget(rotulo);
    busca->addWidget(Procura, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnConsGeral);
    botoes->addWidget(BtnOk);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(Label1);
    tudo->addWidget(wwDBGrid1, 1);
    tudo->addWidget(RGProcura);
    tudo->addLayout(busca);
    tudo->addLayout(botoes);

    // idClicked and textEdited come from the user's actions alone. setChecked, clear and setText
    // in code do not raise them, so code that changes these controls has to apply the search
    // itself.
    connect(RGProcuraItens, &QButtonGroup::idClicked, this, [this] { RGProcuraClick(); });
    connect(Procura, &QLineEdit::textEdited, this, [this] { ProcuraChange(); });
    // Enter is kept from moving the focus, since the handler below needs it to run the date
    // search.
    SetEnterMovesNext(Procura, false);
    // Up and Down walk the grid's records while the cursor stays in the search field. A key that
    // was used is zeroed to mark it as handled.
    OnKeyDown(Procura, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Up) {
            wwTable1->Prior();
            key = 0;
        } else if (key == Qt::Key_Down) {
            wwTable1->Next();
            key = 0;
        } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ItemProcura() == kItemData) {
            procuraData();
            key = 0;
        }
    });
    wwDBGrid1->OnDblClick = [this] { ConsultaGeral(); };
    connect(BtnConsGeral, &QPushButton::clicked, this, &TF_ConsCupom::ConsultaGeral);
    connect(BtnOk, &QPushButton::clicked, this, [this] { Close(); });
}

int TF_ConsCupom::ItemProcura() const {
    return RGProcuraItens->checkedId();
}

// Checking the button raises no click signal, hence the direct call. The item must be 0 to 3, as
// button() returns null for other ids.
void TF_ConsCupom::SetItemProcura(int item) {
    RGProcuraItens->button(item)->setChecked(true);
    RGProcuraClick();
}

void TF_ConsCupom::FormShow() {
    PlaceTopCentered();
}

// Each activation starts again from the full list in number order. The index is set here by hand
// because checking button 0 does not run RGProcuraClick.
void TF_ConsCupom::FormActivate() {
    wwTable1->CancelRange();
    wwTable1->Refresh();
    wwTable1->SetIndexFieldNames(QStringLiteral("NRO_NOTA;SER_NOTA"));
    RGProcuraItens->button(0)->setChecked(true);
    Procura->clear();
}

// The form is freed on closing, so a pointer to it must not be kept past that.
void TF_ConsCupom::FormClose(vcl::TCloseAction& action) {
    action = vcl::caFree;
}

// The range was built on the old index, so it is dropped before the order changes. checkedId gives
// -1 when nothing is checked, and max turns that into the number order. Text already typed is
// applied again to the new column, but for a date the list stays whole until Enter.
void TF_ConsCupom::RGProcuraClick() {
    wwTable1->CancelRange();
    wwTable1->SetIndexFieldNames(QLatin1String(kOrdensCupom[std::max(0, ItemProcura())]));
    if (ItemProcura() != kItemData) ProcuraChange();
}

// A half-typed date is no value to search for, so edits are ignored while the date item is
// checked.
void TF_ConsCupom::ProcuraChange() {
    if (ItemProcura() != kItemData) LimitaAoInicio(*wwTable1, Procura->text());
}

// Relies on RGProcuraClick having set the DT_EMISS index, as the range applies to the indexed
// field. The same day at both ends keeps the documents of that day alone. Text that is not a date
// leaves the list as it was.
void TF_ConsCupom::procuraData() {
    bool ok = false;
    const QDate dia = rtl::StrToDate(Procura->text(), &ok);
    if (!ok) return;
    wwTable1->FindNearest({dia});
    wwTable1->SetRange({dia}, {dia});
    wwTable1->First();
}

void TF_ConsCupom::ConsultaGeral() {
    if (wwTable1->IsEmpty()) return;
    // The pointer turns null if the detail destroys itself while closing, and deleting null does
    // nothing, so the form is not freed twice.
    QPointer<TF_ConsGC> detalhe = new TF_ConsGC(this, this);
    detalhe->ShowModal();
    delete detalhe.data();
}

} // namespace counter
