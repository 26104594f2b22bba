/*
 * Lists the recorded duplicatas and acts on the current row: it rebuilds the printable text from
 * the stored fields, or deletes the record. The constructor opens a table of its own and ties the
 * grid and the search to it through one data source, so moving in either decides what the buttons
 * work on. Printing goes through the shared duplicata routines, which need the components created
 * in the constructor.
 */
#include "Reemissao.h"

#include "DuplicataTexto.h"

#include "core/ValorPorExtenso.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "printers/printfast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace notas {

namespace {

QPushButton* botaoReemissao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Keeps Enter, pressed in another control of a dialog, from clicking the button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TRelReemissao::TRelReemissao(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TRelReemissao"));
    SetCaption(QStringLiteral("Duplicata...  Reemissão"));
    SetPosition(vcl::poMainFormCenter);
    // Comes before the table is opened below; keep that order.
    DeclaraReemissao();

    // Its own table: it needs no issue screen to be open.
    Reemissao = new bde::Table(this);
    Reemissao->setObjectName(QStringLiteral("Reemissao"));
    Reemissao->SetDatabaseName(QStringLiteral("KALMIRO"));
    Reemissao->SetTableName(QStringLiteral("Reemissao.db"));
    Reemissao->Open();
    DataSource1 = new bde::DataSource(Reemissao, this);

    // Fills in the three member pointers, which are null until then; BitBtn1Click dereferences
    // them without a check.
    CriaComponentesDuplicata(this, ValorPorExtenso1, Label1, PF1);

    wwIncrementalSearch1 = new vcl::TwwIncrementalSearch(this);
    wwIncrementalSearch1->setObjectName(QStringLiteral("wwIncrementalSearch1"));
    wwIncrementalSearch1->SetCharCase(vcl::ecUpperCase);
    wwIncrementalSearch1->SetDataSource(DataSource1);
    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->SetColumns(
        {{QStringLiteral("Duplicata"), QStringLiteral("Duplicata"), 10, QStringLiteral("000000")},
         {QStringLiteral("Numero"), QStringLiteral("Numero"), 10},
         {QStringLiteral("Valor"), QStringLiteral("Valor"), 12, QStringLiteral("###,##0.00")},
         {QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 14}});
    wwDBGrid1->SetDataSource(DataSource1);
    // The frame sizes a child window by what it holds: the grid asks for its columns' width.
    wwDBGrid1->setMinimumSize(wwDBGrid1->fontMetrics().averageCharWidth() * 60, 260);

    BitBtn1 = botaoReemissao(this, "BitBtn1", QStringLiteral("&Imprime"));
    BitBtn2 = botaoReemissao(this, "BitBtn2", QStringLiteral("&Excluir"));
    BitBtn3 = botaoReemissao(this, "BitBtn3", QStringLiteral("&Cancela"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Close(); });

    auto* lConsulta = new QLabel(QStringLiteral("&Consulta"), this);
    lConsulta->setBuddy(wwIncrementalSearch1);
    auto* topo = new QHBoxLayout;
    topo->addWidget(lConsulta);
    topo->addWidget(wwIncrementalSearch1, 1);
    topo->addStretch(1);
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(BitBtn1);
    base->addWidget(BitBtn2);
    base->addWidget(BitBtn3);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(topo);
    tudo->addWidget(wwDBGrid1, 1);
    tudo->addLayout(base);
}

TRelReemissao::~TRelReemissao() = default;

// Rows may have been added by an issue screen since the last activation, so the table is read
// again and printing is offered only when there is a row.
void TRelReemissao::FormActivate() {
    Reemissao->Refresh();
    BitBtn1->setEnabled(!Reemissao->IsEmpty());
}

void TRelReemissao::FormClose(vcl::TCloseAction& action) {
    // caFree destroys the form on closing, and its child table and controls go with it; pointers
    // to the screen must not be kept past that.
    action = vcl::caFree;
}

void TRelReemissao::BitBtn1Click() {
    bde::Table& r = *Reemissao;
    // Checked again because the button's state is set only on activation, and the last row may
    // have been deleted since.
    if (r.IsEmpty()) return;
    const auto texto = [&r](const char* campo) { return r.FieldByName(QLatin1String(campo)).AsString(); };
    DuplicataTexto d;
    d.variante = VarianteDuplicata::D;
    d.emissao = texto("Emissao");
    // The record holds a single value, which serves as both the invoice total and the duplicata's
    // value, as it did on issue.
    d.valorFatura = d.valorDuplicata = r.FieldByName(QStringLiteral("Valor")).AsFloat();
    d.numeroFatura = texto("Numero");
    // The number stored on issue is printed again; no new one is taken here.
    d.numeroDuplicata = r.FieldByName(QStringLiteral("Duplicata")).AsLargeInt();
    d.vencimento = texto("Vencimento");
    d.cliente = texto("Cliente");
    d.nomeCliente = texto("DesCliente");
    ImprimeDuplicataUnica(*PF1, *ValorPorExtenso1, *Label1, d, Caption());
}

void TRelReemissao::BitBtn2Click() {
    // There is no current row to delete in an empty table. The deletion concerns the reissue
    // record alone: the receivable and the nota are not touched here.
    if (Reemissao->IsEmpty()) return;
    try {
        Reemissao->Delete();
    } catch (const bde::EDatabaseError& e) {
        // A refused deletion is shown and the screen stays open with its list.
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

} // namespace notas
