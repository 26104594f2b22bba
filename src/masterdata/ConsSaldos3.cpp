/*
 * Extends the balance query with two panels for the current product: a grid of its sales and a
 * summary by month. The constructor fixes the date window, sets up the lookups and hooks Resume to
 * the scrolling of the product table, so moving to another product refreshes both panels. Resume
 * narrows Vendas to the product and window, walks it once to add up, then rewinds it for the grid.
 * It returns at once while Vendas is closed, so FormShow opens the sales tables before the base
 * opens the products.
 */
#include "ConsSaldos3.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Schema.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

namespace masterdata {

TF_ConsSaldos3::TF_ConsSaldos3(QWidget* owner)
    : TF_ConsSaldos1(owner, QStringLiteral("TF_ConsSaldos3"), true) {
    // The window is set once, when the screen is built, and does not move while it stays open.
    m_fim = QDate::currentDate();
    m_inicio = m_fim.addDays(-180);

    Notas = new bde::Table(this);
    Notas->setObjectName(QStringLiteral("Notas"));
    Notas->SetTableName(QStringLiteral("VENDDEVO.DB"));
    Vendas = new bde::Table(this);
    Vendas->setObjectName(QStringLiteral("Vendas"));
    Vendas->SetTableName(QStringLiteral("VENDITEM.DB"));
    // The note number is not read from the item row: CONTROLE links the item to its row in Notas,
    // which supplies NRO_NOTA.
    Vendas->AddLookupField(QStringLiteral("NRONOTA"), bde::FieldType::Alpha, 6, Notas,
                           QStringLiteral("CONTROLE"), QStringLiteral("CONTROLE"),
                           QStringLiteral("NRO_NOTA"));
    // The customer table belongs to T_Inicial, not to this screen, so the name lookup is added
    // only when that table exists.
    if (core::T_Inicial && core::T_Inicial->wwtbl_clientes)
        Vendas->AddLookupField(QStringLiteral("NOMECLI"), bde::FieldType::Alpha, 50,
                               core::T_Inicial->wwtbl_clientes, QStringLiteral("COD_CLIENTE"),
                               QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    DSVendas = new bde::DataSource(Vendas, this);

    auto* vendas = new QGroupBox(QStringLiteral("Vendas Realizadas"), this);
    wwDBGrid2 = new vcl::TwwDBGrid(vendas);
    wwDBGrid2->setObjectName(QStringLiteral("wwDBGrid2"));
    wwDBGrid2->SetReadOnly(true);
    const QString valor = QStringLiteral("###,###,##0.00");
    wwDBGrid2->SetColumns(
        {{QStringLiteral("NRONOTA"), QStringLiteral("Nro.Ped."), 8},
         {QStringLiteral("DT_NOTA"), QStringLiteral("Data"), 10},
         {QStringLiteral("COD_CLIENTE"), QStringLiteral("Cliente"), 6},
         {QStringLiteral("NOMECLI"), QStringLiteral("Nome do CLiente"), 30},
         {QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 10, QStringLiteral("###,###0.000")},
         {QStringLiteral("VL_UNITARIO"), QStringLiteral("Valor"), 10, valor},
         {QStringLiteral("VL_TOTAL"), QStringLiteral("Valor Total"), 11, valor}});
    wwDBGrid2->SetDataSource(DSVendas);
    (new QVBoxLayout(vendas))->addWidget(wwDBGrid2);

    auto* resumo = new QGroupBox(QStringLiteral("Resumo Mensal"), this);
    Resumo = new QTableWidget(0, 3, resumo);
    Resumo->setObjectName(QStringLiteral("Resumo"));
    Resumo->setHorizontalHeaderLabels(
        {QStringLiteral("Mês"), QStringLiteral("Nro.Ped."), QStringLiteral("Qtde")});
    Resumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Resumo->verticalHeader()->hide();
    auto caixa = [resumo](const char* nome) {
        auto* e = new QLineEdit(resumo);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    Media = caixa("Media");
    Itens = caixa("Itens");
    Total = caixa("Total");
    auto* caixas = new QHBoxLayout;
    caixas->addWidget(Media);
    caixas->addWidget(Itens);
    caixas->addWidget(Total);
    auto* vr = new QVBoxLayout(resumo);
    vr->addWidget(Resumo, 1);
    vr->addLayout(caixas);

    // Sales and summary share the width three to two. Inserted at position 1, the panel pushes the
    // base's button row to 2, and its stretch of 1 equals the grid's.
    auto* painel = new QHBoxLayout;
    painel->addWidget(vendas, 3);
    painel->addWidget(resumo, 2);
    // Above the order, search and filter buttons.
    m_corpo->insertLayout(1, painel, 1);

    Produtos->AfterScroll = [this](bde::Table&) { Resume(); };
}

// Notas is opened first because Vendas looks up note numbers in it. The index on product and date
// must be in place before Resume, whose range values follow those two fields in that order. The
// closing Resume fills the panels for the first product shown.
void TF_ConsSaldos3::FormShow() {
    Notas->Open();
    Vendas->SetIndexFieldNames(QStringLiteral("COD_PRODUTO;DT_NOTA"));
    Vendas->Open();
    TF_ConsSaldos1::FormShow();
    Resume();
}

void TF_ConsSaldos3::Resume() {
    if (!Vendas->Active()) return;
    Resumo->setRowCount(0);
    // With no current product the range is still set, on a null code, so the previous product's
    // range is replaced.
    const QString produto = Produtos->Active() && !Produtos->IsEmpty()
                                ? Produtos->FieldByName(QStringLiteral("CODIGO")).AsString()
                                : QString();
    Vendas->SetRange({produto, m_inicio}, {produto, m_fim});
    // Quantities are added in ten-thousandths, each step rounded.
    qint64 total = 0;
    int itens = 0;
    // Keyed by the first day of the month, so the months come out in calendar order across a
    // year's end; sorted as MM/yyyy text, 01/2024 would come before 12/2023.
    std::map<QDate, std::pair<int, qint64>> meses;
    for (Vendas->First(); !Vendas->Eof(); Vendas->Next()) {
        const double q = Vendas->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const QDate d = Vendas->FieldByName(QStringLiteral("DT_NOTA")).AsDate();
        // Whole numbers keep binary fractions from piling up: three sales of 0.1 add 1000 each,
        // giving 3000, exactly 0.3 after the division.
        const qint64 dez = qRound64(q * 10000);
        total += dez;
        ++itens;
        auto& m = meses[QDate(d.year(), d.month(), 1)];
        ++m.first;
        m.second += dez;
    }
    // The loop leaves the cursor at the end of the range, and the grid shows this same table, so
    // it is put back on the earliest sale.
    Vendas->First();
    for (const auto& [dia, m] : meses) {
        const int r = Resumo->rowCount();
        Resumo->insertRow(r);
        Resumo->setItem(r, 0, new QTableWidgetItem(dia.toString(QStringLiteral("MM/yyyy"))));
        auto* n = new QTableWidgetItem(rtl::FormatFloat(QStringLiteral("###,###,##0"), m.first));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Resumo->setItem(r, 1, n);
        auto* q =
            new QTableWidgetItem(rtl::FormatFloat(QStringLiteral("###,###,##0.000"), m.second / 10000.0));
        q->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Resumo->setItem(r, 2, q);
    }
    // Selects the last row, which is the newest month with sales.
    if (Resumo->rowCount() > 0) Resumo->setCurrentCell(Resumo->rowCount() - 1, 0);
    // No sales leaves the boxes blank rather than at zero, and keeps the average below from
    // dividing by zero.
    if (itens == 0) {
        Media->clear();
        Itens->clear();
        Total->clear();
        return;
    }
    // The average is per sale row, not per month: rows of 2, 3 and 4 give a total of 90000, so
    // soma is 9, Itens 3 and Media 3.
    const double soma = total / 10000.0;
    Media->setText(rtl::FormatFloat(QStringLiteral("###,###,##0.000"), soma / itens));
    Itens->setText(rtl::FormatFloat(QStringLiteral("###,###,##0"), itens));
    Total->setText(rtl::FormatFloat(QStringLiteral("###,###,##0.000"), soma));
}

} // namespace masterdata
