/*
 * Lists the fiscal coupons of the sales table that are not cancelled and hands the chosen one to
 * the main form. The constructor only sets the table up; FormCreate opens it and goes to the
 * latest emission date. Up and Down are caught at form level and move the table's cursor, which
 * the grid follows through the data source. OK copies the current row's number and control key
 * into core::T_Inicial; Cancelar closes and leaves both values as they were.
 */
#include "BuscaCupom.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace counter {

TFBuscaCupom::TFBuscaCupom(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FBuscaCupom"));
    SetCaption(QStringLiteral("Consulta Cupom - Impressão Nota Fiscal"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    // FormKeyDown depends on this: the form sees the arrows before the focused control does.
    SetKeyPreview(true);
    wwTable1 = new bde::Table(this);
    wwTable1->SetDatabaseName(QStringLiteral("KALMIRO1"));
    wwTable1->SetTableName(QStringLiteral("Venddevo.DB"));
    // Ordering by emission date is what makes Last() in FormCreate land on the most recent coupon.
    wwTable1->SetIndexFieldNames(QStringLiteral("DT_EMISS"));
    // A cancelled coupon is no sale to make a nota of.
    wwTable1->SetFilter(QStringLiteral("Ser_Nota='CF' and OBSERV1<>'Canc.'"));
    wwTable1->SetFiltered(true);
    DataSource1 = new bde::DataSource(wwTable1, this);
    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetDataSource(DataSource1);
    wwDBGrid1->SetColumns(
        {{QStringLiteral("NRO_NOTA"), QStringLiteral("Cupom"), 7},
         {QStringLiteral("DT_EMISS"), QStringLiteral("Data Emissão"), 11},
         {QStringLiteral("NOME_CLI"), QStringLiteral("Nome do Cliente"), 39},
         {QStringLiteral("TOT_NOTA"), QStringLiteral("Total Cupom"), 10, QStringLiteral("###,###,##0.00")}});
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->setMinimumSize(wwDBGrid1->fontMetrics().averageCharWidth() * 80,
                              wwDBGrid1->fontMetrics().height() * 16);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(wwDBGrid1, 1);
    tudo->addLayout(botoes);
    SetDefaultButton(BitBtn1);
    SetCancelButton(BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TFBuscaCupom::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFBuscaCupom::BitBtn2Click);
}

void TFBuscaCupom::FormCreate() {
    wwTable1->Close();
    wwTable1->Open();
    wwTable1->Last();
}

void TFBuscaCupom::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Up) {
        wwTable1->Prior();
        // A zeroed key counts as handled, so a focused grid does not move a second row for the
        // same press.
        key = 0;
    } else if (key == Qt::Key_Down) {
        wwTable1->Next();
        key = 0;
    }
}

void TFBuscaCupom::BitBtn1Click() {
    // An empty list has no current row to read, so the main form keeps its earlier choice and the
    // form just closes.
    if (!wwTable1->IsEmpty()) {
        core::T_Inicial->CupomEscolhido = wwTable1->FieldByName(QStringLiteral("NRO_NOTA")).AsString();
        core::T_Inicial->CupomControle = wwTable1->FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    }
    Close();
}

void TFBuscaCupom::BitBtn2Click() {
    Close();
}

} // namespace counter
