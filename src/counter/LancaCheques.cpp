/*
 * Lets an operator enter cheques against the installments of the dataset the caller puts in
 * src_Vencimentos before the dialog is shown. Cheques is linked to that dataset as its detail, so
 * its rows, and IsEmpty on it, concern the current installment alone, and moving the installment
 * cursor changes them. The keys are stamped when a cheque is posted, so code that adds one has to
 * stand on the right installment. FormShow sets the link, BitBtn1Click repeats the first cheque
 * over the later installments, and OKBtnClick compares both totals before closing.
 */
#include "LancaCheques.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace counter {

namespace {

// Shared by the value columns and the totals in OKBtnClick, so the totals are compared with the
// same two decimals the grids show.
const QString kValorCheque = QStringLiteral("###,###,##0.00");

// Trimmed so that a field of blanks counts as empty in bancoEscolhido, and so that DOCUMENTO has
// the same form when it is stamped on a cheque and when it is searched for.
QString textoCampo(bde::Table* t, const char* nome) {
    return t->FieldByName(QLatin1String(nome)).AsString().trimmed();
}

// The cheques of one installment, in a cursor of their own.
rtl::Currency somaCheques(bde::Table& cheques, const QVariant& controle, const QString& documento) {
    // Equal lower and upper bounds keep just the rows of this installment. They follow the field
    // order of the index CONTROLE;DOCUMENTO, which the caller has to select first. An installment
    // without cheques gives an empty range and a sum of zero.
    cheques.SetRange({controle, documento}, {controle, documento});
    rtl::Currency soma;
    // Each value becomes Currency before it is added, so the sum does not gather the rounding
    // errors of doubles.
    for (cheques.First(); !cheques.Eof(); cheques.Next())
        soma += rtl::Currency::fromDouble(cheques.FieldByName(QStringLiteral("VALOR")).AsFloat());
    return soma;
}

} // namespace

void DeclaraCheques() {
    using enum bde::FieldType;
    // ligaCheques and OKBtnClick select the index by the name given here, so the three texts have
    // to change together.
    bde::Session::instance().declare({QStringLiteral("Cheques"),
                                      {{QStringLiteral("BANCO"), Alpha, 40},
                                       {QStringLiteral("AG"), Alpha, 10},
                                       {QStringLiteral("NUMERO"), Number},
                                       {QStringLiteral("TITULAR"), Alpha, 40},
                                       {QStringLiteral("VENCTO"), Date},
                                       {QStringLiteral("VALOR"), Number},
                                       {QStringLiteral("DOCUMENTO"), Alpha, 10},
                                       {QStringLiteral("CONTROLE"), Number},
                                       {QStringLiteral("DESTINO"), Alpha, 40}},
                                      {},
                                      {{QStringLiteral("CONTROLE;DOCUMENTO"),
                                        {QStringLiteral("CONTROLE"), QStringLiteral("DOCUMENTO")},
                                        bde::Collation::Binary,
                                        false}}});
}

TFLancaCheques2::TFLancaCheques2(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FLancaCheques2"));
    SetCaption(QStringLiteral("Cheques"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    DeclaraCheques();
    src_Vencimentos = new bde::DataSource(this);
    Cheques = new bde::Table(this);
    Cheques->SetTableName(QStringLiteral("Cheques.db"));
    src_Cheques = new bde::DataSource(Cheques, this);

    auto* vencBox = new QGroupBox(QStringLiteral("&Vencimentos"), this);
    GridVencimentos = new vcl::TwwDBGrid(vencBox);
    GridVencimentos->setObjectName(QStringLiteral("GridVencimentos"));
    GridVencimentos->SetDataSource(src_Vencimentos);
    GridVencimentos->SetColumns({{QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 10},
                                 {QStringLiteral("VENCTO"), QStringLiteral("Vencimento"), 10},
                                 {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12, kValorCheque},
                                 {QStringLiteral("COD_PARC"), QStringLiteral("Prz."), 4}});
    GridVencimentos->SetReadOnly(true);
    (new QVBoxLayout(vencBox))->addWidget(GridVencimentos);

    auto* chqBox = new QGroupBox(QStringLiteral("&Cheques"), this);
    GridCheques = new vcl::TwwDBGrid(chqBox);
    GridCheques->setObjectName(QStringLiteral("GridCheques"));
    GridCheques->SetDataSource(src_Cheques);
    (new QVBoxLayout(chqBox))->addWidget(GridCheques);

    BitBtn1 = new QPushButton(QStringLiteral("&Lançar Cheques"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    OKBtn = new QPushButton(QStringLiteral("&Voltar"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // In a Qt dialog Enter can press an auto-default button; switched off so that Enter while
    // typing a cheque does not.
    for (QPushButton* b : {BitBtn1, OKBtn})
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addStretch();
    botoes->addWidget(OKBtn);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(vencBox, 2);
    tudo->addWidget(chqBox, 3);
    tudo->addLayout(botoes);
    resize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 28);

    // Ties a cheque to the installment that is current at the moment of posting, which is why
    // neither the grid nor BitBtn1Click fills in these two fields. Without a current installment
    // the row goes on with its keys untouched.
    Cheques->BeforePost = [this](bde::Table& t) {
        bde::Table* v = vencimentos();
        if (!v || v->IsEmpty()) return;
        t.FieldByName(QStringLiteral("CONTROLE"))
            .SetValue(v->FieldByName(QStringLiteral("CONTROLE")).AsFloat());
        t.FieldByName(QStringLiteral("DOCUMENTO")).SetValue(textoCampo(v, "DOCUMENTO"));
    };
    // bancoEscolhido writes VENCTO and VALOR itself; the test on the column keeps those changes
    // from calling it again.
    connect(src_Cheques, &bde::DataSource::dataChanged, this, [this](bde::DataEvent e, int campo) {
        if (e == bde::DataEvent::FieldChange && Cheques->Active() &&
            campo == Cheques->FieldByName(QStringLiteral("BANCO")).column())
            bancoEscolhido();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFLancaCheques2::BitBtn1Click);
    connect(OKBtn, &QPushButton::clicked, this, &TFLancaCheques2::OKBtnClick);
}

bde::Table* TFLancaCheques2::vencimentos() const {
    return src_Vencimentos->DataSet();
}

void TFLancaCheques2::ligaCheques() {
    if (!Cheques->Active()) Cheques->Open();
    // The index comes before the master fields, which are matched with its fields in order.
    // Repeating these steps on an open table is expected: both FormShow and BitBtn1Click run them.
    Cheques->SetIndexName(QStringLiteral("CONTROLE;DOCUMENTO"));
    Cheques->SetMasterSource(src_Vencimentos);
    Cheques->SetMasterFields(QStringLiteral("CONTROLE;DOCUMENTO"));
}

void TFLancaCheques2::FormShow() {
    bde::Table* bancos = core::T_Inicial->wwtbl_bancos;
    if (!bancos->Active()) bancos->Open();
    QStringList nomes;
    // Read again at each showing, so the pick list follows the bank table. The walk leaves that
    // shared table's cursor at its end.
    for (bancos->First(); !bancos->Eof(); bancos->Next())
        nomes << textoCampo(bancos, "NOME");
    vcl::GridColumn banco(QStringLiteral("BANCO"), QStringLiteral("Banco"), 20);
    banco.Editor = vcl::GridEditor::ComboBox;
    banco.PickList = nomes;
    GridCheques->SetColumns(
        {banco,
         {QStringLiteral("AG"), QStringLiteral("Ag."), 6},
         {QStringLiteral("NUMERO"), QStringLiteral("Nro Cheque"), 10, QStringLiteral("0")},
         {QStringLiteral("TITULAR"), QStringLiteral("Titular"), 25},
         {QStringLiteral("VENCTO"), QStringLiteral("Vencimento"), 10},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12, kValorCheque}});
    Cheques->FieldByName(QStringLiteral("VENCTO")).EditMask = QStringLiteral("99/99/9999");
    ligaCheques();
    GridCheques->setFocus();
}

// Proposes the installment's date and value once a bank is given, but only into null fields, so
// choosing another bank later keeps what was typed. An installment of 150.00 paid with two cheques
// gets 150.00 proposed for both, and the operator lowers them.
void TFLancaCheques2::bancoEscolhido() {
    bde::Table* v = vencimentos();
    if (!v || v->IsEmpty() || textoCampo(Cheques, "BANCO").isEmpty()) return;
    if (Cheques->FieldByName(QStringLiteral("VENCTO")).IsNull())
        Cheques->FieldByName(QStringLiteral("VENCTO"))
            .SetValue(v->FieldByName(QStringLiteral("VENCTO")).AsDate());
    if (Cheques->FieldByName(QStringLiteral("VALOR")).IsNull())
        Cheques->FieldByName(QStringLiteral("VALOR"))
            .SetValue(v->FieldByName(QStringLiteral("VALOR")).AsFloat());
}

void TFLancaCheques2::BitBtn1Click() {
    bde::Table* v = vencimentos();
    ligaCheques();
    // Stores a cheque still being typed while its own installment is current; after the move to
    // the first one, BeforePost would stamp it with the wrong keys.
    Cheques->CheckBrowseMode();
    v->First();
    if (v->IsEmpty() || Cheques->IsEmpty()) {
        vcl::MessageDlg(QStringLiteral("Informe o Cheque do Primeiro Vencimento!"), vcl::mtWarning,
                        vcl::mbOK);
        GridCheques->setFocus();
        return;
    }
    Cheques->First();
    // Kept in locals because each move of v replaces the rows seen through Cheques. If the first
    // installment has several cheques, the first of them is the model.
    const QString banco = textoCampo(Cheques, "BANCO");
    const QString agencia = textoCampo(Cheques, "AG");
    const double numero = Cheques->FieldByName(QStringLiteral("NUMERO")).AsFloat();
    const QString titular = textoCampo(Cheques, "TITULAR");
    int k = 0;
    for (v->Next(); !v->Eof(); v->Next()) {
        if (!Cheques->IsEmpty()) continue; // already has its cheques: keeps the numbering as it is
        // Counts cheques created, not installments passed: a model numbered 500 gives 501 and 502
        // to the next two installments without cheques.
        ++k;
        Cheques->Append();
        Cheques->FieldByName(QStringLiteral("BANCO")).SetValue(banco);
        Cheques->FieldByName(QStringLiteral("AG")).SetValue(agencia);
        Cheques->FieldByName(QStringLiteral("NUMERO")).SetValue(numero + k);
        Cheques->FieldByName(QStringLiteral("TITULAR")).SetValue(titular);
        Cheques->FieldByName(QStringLiteral("VENCTO"))
            .SetValue(v->FieldByName(QStringLiteral("VENCTO")).AsDate());
        Cheques->FieldByName(QStringLiteral("VALOR"))
            .SetValue(v->FieldByName(QStringLiteral("VALOR")).AsFloat());
        // Has to happen before v moves on, since BeforePost takes the keys from the current
        // installment.
        Cheques->Post();
    }
    v->First();
}

void TFLancaCheques2::OKBtnClick() {
    bde::Table* v = vencimentos();
    // Posts the row being edited, so that the sums below include it.
    if (Cheques->Active()) Cheques->CheckBrowseMode();
    // A second cursor, because Cheques is held to the current installment and feeds the grid.
    bde::Table cheques;
    cheques.SetTableName(QStringLiteral("Cheques.db"));
    cheques.Open();
    cheques.SetIndexName(QStringLiteral("CONTROLE;DOCUMENTO"));
    rtl::Currency vencimentosTotal, chequesTotal;
    // With no dataset both totals stay zero, so they agree and the dialog closes without asking.
    if (v) {
        for (v->First(); !v->Eof(); v->Next()) {
            vencimentosTotal += rtl::Currency::fromDouble(v->FieldByName(QStringLiteral("VALOR")).AsFloat());
            chequesTotal += somaCheques(cheques, v->FieldByName(QStringLiteral("CONTROLE")).AsFloat(),
                                        textoCampo(v, "DOCUMENTO"));
        }
        v->First();
    }
    const QString tv = rtl::FormatFloat(kValorCheque, vencimentosTotal.toDouble());
    const QString tc = rtl::FormatFloat(kValorCheque, chequesTotal.toDouble());
    // Agreement is judged on the formatted texts, that is, to the cent: 300.00 against 299.99
    // asks, equal totals do not. An answer other than Yes leaves the dialog open for the cheques
    // to be corrected.
    if (tv != tc &&
        vcl::MessageDlg(QStringLiteral("Totais Não Conferem!\r\rVencimentos: R$") + tv + QLatin1Char('\r') +
                            QStringLiteral("Cheques: R$") + tc + QStringLiteral("\r\rDeseja Continuar ?"),
                        vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes)
        return;
    SetModalResult(vcl::mrOk);
    Close();
}

} // namespace counter
