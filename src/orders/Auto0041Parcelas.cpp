// The planned installments of the order screen: made from the payment form's terms, typed over in their
// grid, and checked against the order's total before they are kept.
#include "Auto0041.h"

#include "PedidoRotinas.h"
#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

void TPedd_OS::iniciaParcelas(QWidget* pagina) {
    wwDBGrid_parcelas = new vcl::TwwDBGrid(pagina);
    wwDBGrid_parcelas->setObjectName(QStringLiteral("wwDBGrid_parcelas"));
    wwDBGrid_parcelas->SetColumns({
        {QStringLiteral("Documento"), QStringLiteral("Documento"), 13},
        {QStringLiteral("Data"), QStringLiteral("Data do Pagamento"), 20},
        {QStringLiteral("Valor"), QStringLiteral("Valor da Parcela"), 19, QStringLiteral("###,###,##0.00")},
    });
    wwDBGrid_parcelas->SetDataSource(wwsrc_parcelas);
    wwDBGrid_parcelas->OnKeyPress = [](QChar& key) {
        if (key == QLatin1Char('.')) key = QLatin1Char(',');
    };
    wwDBGrid_pedido = new vcl::TwwDBGrid(pagina);
    wwDBGrid_pedido->setObjectName(QStringLiteral("wwDBGrid_pedido"));
    wwDBGrid_pedido->SetReadOnly(true);
    wwDBGrid_pedido->SetColumns({
        {QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 9},
        {QStringLiteral("DATA"), QStringLiteral("DATA"), 12},
        {QStringLiteral("NOM_CLI"), QStringLiteral("NOM_CLI"), 30},
        {QStringLiteral("FORM_PAGTO"), QStringLiteral("FORM_PAGTO"), 13},
        {QStringLiteral("VLR_TOTAL"), QStringLiteral("VLR_TOTAL"), 13, QStringLiteral("##,###,##0.00")},
    });
    wwDBGrid_pedido->SetDataSource(wwsrc_pedd);
    wwDBGrid_pedido->setMaximumHeight(90);
    BtnGeraParcelas = new QPushButton(QStringLiteral("Gerar &Parcelas"), pagina);
    BtnGeraParcelas->setObjectName(QStringLiteral("BtnGeraParcelas"));
    BtnGravaParcelas = new QPushButton(QStringLiteral("&Grava Parcelas"), pagina);
    BtnGravaParcelas->setObjectName(QStringLiteral("BtnGravaParcelas"));
    for (QPushButton* b : {BtnGeraParcelas, BtnGravaParcelas})
        b->setAutoDefault(false);
    connect(BtnGeraParcelas, &QPushButton::clicked, this, [this] {
        GeraParcelas();
        wwDBGrid_parcelas->setFocus();
    });
    connect(BtnGravaParcelas, &QPushButton::clicked, this, &TPedd_OS::BtnGravaParcelasClick);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnGeraParcelas);
    botoes->addWidget(BtnGravaParcelas);
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(wwDBGrid_parcelas, 1);
    v->addWidget(wwDBGrid_pedido);
    v->addLayout(botoes);
}

void TPedd_OS::GeraParcelas() {
    bde::Table* t = pedidos();
    if (!t || t->IsEmpty()) return;
    const QString forma = t->FieldByName(QStringLiteral("FORM_PAGTO")).AsString();
    if (forma.isEmpty()) return;
    try {
        core::T_Inicial->wwtbl_Fpagto->Locate(QStringLiteral("CODIGO"), {forma});
        const QString codigo = t->FieldByName(QStringLiteral("CODIGO")).AsString();
        GravaParcelasPedido(
            codigo, CalculaParcelasPedido(codigo, t->FieldByName(QStringLiteral("VLR_TOTAL")).AsFloat(),
                                          IndiceDaForma(forma), PrazosDaForma(forma),
                                          t->FieldByName(QStringLiteral("DATA_FATURA")).AsDate(),
                                          win::Clock::today()));
        tbl_parcelas->Refresh();
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

void TPedd_OS::BtnGravaParcelasClick() {
    bde::Table* t = pedidos();
    if (!t || t->IsEmpty()) return;
    try {
        // A row the grid added and nobody typed in is no installment.
        if (tbl_parcelas->State() == bde::DataSetState::Insert && !tbl_parcelas->Modified())
            tbl_parcelas->Cancel();
        tbl_parcelas->CheckBrowseMode();
        const QString codigo = t->FieldByName(QStringLiteral("CODIGO")).AsString();
        const double indice = IndiceDaForma(t->FieldByName(QStringLiteral("FORM_PAGTO")).AsString());
        if (!ParcelasConferem(codigo, t->FieldByName(QStringLiteral("VLR_TOTAL")).AsFloat(), indice)) {
            aviso(QStringLiteral("Total das Parcelas não confere com Total do Pedido..."));
            vaiPara(2);
            wwDBGrid_parcelas->setFocus();
            return;
        }
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return;
    }
    abrePedido();
}

} // namespace orders
