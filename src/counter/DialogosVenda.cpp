/*
 * Builds four small forms of a counter sale and handles how they close. Two of them give an
 * answer: a button stores it in public fields and then closes the form, which is merely hidden, so
 * the caller can still read those fields. The remarks form works straight on the current row of
 * the customers table, entering edit when shown and posting when closed. The closed-cashier screen
 * has no button and goes away on a click on its labels.
 */
#include "DialogosVenda.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/SpinEdit.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

namespace counter {

// T_Inicial may be null, and then the data source gets no dataset; FormShow and FormClose both
// test for that before they touch the table.
TFObservacoesCliente::TFObservacoesCliente(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FObservacoesCliente"));
    SetCaption(QStringLiteral("Observações do Cliente"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    DataSource1 = new bde::DataSource(core::T_Inicial ? core::T_Inicial->wwtbl_clientes : nullptr, this);
    DBMemo1 = new vcl::TDBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(DataSource1);
    DBMemo1->SetDataField(QStringLiteral("OBS_GERAL"));
    DBMemo1->setMinimumSize(DBMemo1->fontMetrics().averageCharWidth() * 60,
                            DBMemo1->fontMetrics().height() * 10);
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(DBMemo1, 1);
    tudo->addLayout(botoes);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Close(); });
}

void TFObservacoesCliente::FormShow() {
    bde::Table* t = DataSource1->DataSet();
    // A row is put into edit from plain browse only, so an edit or insert already under way is
    // kept. An empty table has no row to edit.
    if (t && t->Active() && !t->IsEmpty() && t->State() == bde::DataSetState::Browse) t->Edit();
    DBMemo1->setFocus();
}

void TFObservacoesCliente::FormClose(vcl::TCloseAction& action) {
    bde::Table* t = DataSource1->DataSet();
    // The edit begun in FormShow is posted here whether the form is left by OK or by the system
    // menu; no path cancels the text.
    if (t && t->Active() && t->State() != bde::DataSetState::Browse) t->Post();
    // The form is freed after closing, so its pointer must not be used afterwards.
    action = vcl::caFree;
}

TFCaixaFechado::TFCaixaFechado(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FCaixaFechado"));
    SetBorderStyle(vcl::bsNone);
    SetWindowState(vcl::wsMaximized);
    Label3 = new QLabel(this);
    Label1 = new QLabel(QStringLiteral("Caixa Fechado"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Dirija-se a outro caixa"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont grande = font();
    grande.setPointSize(48);
    grande.setBold(true);
    Label1->setFont(grande);
    grande.setPointSize(28);
    Label2->setFont(grande);
    auto* tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(0, 0, 0, 0);
    tudo->setSpacing(0);
    // The labels cover the upper part of the form and would receive the clicks there, so the form
    // filters their events. The empty Label3 takes part in this too.
    for (QLabel* l : {Label3, Label1, Label2}) {
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);
        tudo->addWidget(l);
    }
    tudo->addStretch();
}

void TFCaixaFechado::ajustaEspaco() {
    // The two texts end at half the height: with a height of 1080 and hints of 80 and 50, the
    // spacer gets 540 - 80 - 50 = 410. On a low window the difference would be negative, hence the
    // floor of 0.
    Label3->setFixedHeight(
        std::max(0, height() / 2 - Label1->sizeHint().height() - Label2->sizeHint().height()));
}

void TFCaixaFechado::FormShow() {
    ajustaEspaco();
}

void TFCaixaFechado::resizeEvent(QResizeEvent* event) {
    vcl::TForm::resizeEvent(event);
    // The spacer's height is fixed, so it must be computed again when the form changes size, as it
    // does on maximizing.
    ajustaEspaco();
}

bool TFCaixaFechado::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == Label1 || watched == Label2 || watched == Label3)) {
        Close();
        return true;
    }
    return vcl::TForm::eventFilter(watched, event);
}

TFConfirma::TFConfirma(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FConfirma"));
    SetCaption(QStringLiteral("Confirmação"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsNone);
    setAutoFillBackground(true);
    Label1 = new QLabel(QStringLiteral("Confirma o Valor do Produto?"), this);
    Valor = new QLabel(QStringLiteral("R$ 0,00"), this);
    Valor->setObjectName(QStringLiteral("Valor"));
    QFont f = Valor->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    Valor->setFont(f);
    Valor->setAlignment(Qt::AlignCenter);
    BtnContinuar = new QPushButton(QStringLiteral("Continuar"), this);
    BtnContinuar->setObjectName(QStringLiteral("BtnContinuar"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnContinuar);
    botoes->addWidget(BtnCancelar);
    auto* moldura = new QFrame(this);
    moldura->setFrameShape(QFrame::Box);
    auto* dentro = new QVBoxLayout(moldura);
    dentro->addWidget(Label1);
    dentro->addWidget(Valor);
    dentro->addLayout(botoes);
    auto* tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(0, 0, 0, 0);
    tudo->addWidget(moldura);
    SetCancelButton(BtnCancelar);
    // The answer is stored before Close, so it is in place when the caller gets control back.
    connect(BtnContinuar, &QPushButton::clicked, this, [this] {
        ValorConfirmado = true;
        Close();
    });
    // The hidden form keeps its fields, so a refusal must overwrite a true left by an earlier
    // showing.
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        ValorConfirmado = false;
        Close();
    });
}

TConfiguraCarne::TConfiguraCarne(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("ConfiguraCarne"));
    SetCaption(QStringLiteral("Impressão do Carnê"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    Vias = new vcl::TSpinEdit(this);
    Vias->setObjectName(QStringLiteral("Vias"));
    // No bounds, as the firm's forms allow.
    Vias->SetMinValue(INT_MIN);
    Vias->SetMaxValue(INT_MAX);
    Vias->SetValue(1);
    Assinatura = new QCheckBox(QStringLiteral("Imprimir Assinatura"), this);
    Assinatura->setObjectName(QStringLiteral("Assinatura"));
    BtnContinuar = new QPushButton(QStringLiteral("Continuar"), this);
    BtnContinuar->setObjectName(QStringLiteral("BtnContinuar"));
    BtnContinuar->setAutoDefault(false);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Vias:"), Vias);
    campos->addRow(QString(), Assinatura);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnContinuar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addLayout(botoes);
    connect(BtnContinuar, &QPushButton::clicked, this, &TConfiguraCarne::BtnContinuarClick);
}

// Closing by the system menu skips this copy and the fields keep their former values: with 3 typed
// in Vias, ViasCarne is still 1 on a first showing. The spin edit has no bounds, so zero and
// negative counts are passed on as typed.
void TConfiguraCarne::BtnContinuarClick() {
    ViasCarne = Vias->Value();
    AssinaturaCarne = Assinatura->isChecked();
    Close();
}

} // namespace counter
