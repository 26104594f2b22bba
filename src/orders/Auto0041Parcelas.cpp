// The planned installments of the order screen: made from the payment form's terms, typed over in their
// grid, and checked against the order's total before they are kept.
#include "Auto0041.h"

#include "PedidoRotinas.h"
#include "TelaPedido.h"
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
    PaginaParcelas(
        pagina, wwsrc_parcelas, wwDBGrid_parcelas, BtnGeraParcelas, BtnGravaParcelas,
        [this] { GeraParcelas(); }, [this] { BtnGravaParcelasClick(); },
        [this, pagina] {
            wwDBGrid_pedido = new vcl::TwwDBGrid(pagina);
            wwDBGrid_pedido->setObjectName(QStringLiteral("wwDBGrid_pedido"));
            wwDBGrid_pedido->SetReadOnly(true);
            wwDBGrid_pedido->SetColumns({
                {QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 9},
                {QStringLiteral("DATA"), QStringLiteral("DATA"), 12},
                {QStringLiteral("NOM_CLI"), QStringLiteral("NOM_CLI"), 30},
                {QStringLiteral("FORM_PAGTO"), QStringLiteral("FORM_PAGTO"), 13},
                {QStringLiteral("VLR_TOTAL"), QStringLiteral("VLR_TOTAL"), 13,
                 QStringLiteral("##,###,##0.00")},
            });
            wwDBGrid_pedido->SetDataSource(wwsrc_pedd);
            wwDBGrid_pedido->setMaximumHeight(90);
            return wwDBGrid_pedido;
        });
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
    if (ConfereParcelasDaTela(*t, *tbl_parcelas, wwDBGrid_parcelas, {}, [this] { vaiPara(2); })) abrePedido();
}

} // namespace orders
