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
    criaParcelas(pagina, [this, pagina] {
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
        return wwDBGrid_pedido;
    });
}

} // namespace orders
