/*
 * Builds a small window of captions and values that is filled while a coupon prints. FormActivate
 * blanks the values and Mostra writes them, so Mostra has to come after the window's activation or
 * its texts are wiped.
 */
#include "U_Imp.h"

#include "platform/rtl/Format.h"

#include <QGridLayout>
#include <QLabel>

namespace counter {

TF_Imp::TF_Imp(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("F_Imp"));
    SetCaption(QStringLiteral("Imprimindo..."));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    auto* g = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Imprimindo Cupom!!!"), this);
    Label2 = new QLabel(QStringLiteral("Aguarde..."), this);
    g->addWidget(Label1, 0, 0, 1, 2);
    g->addWidget(Label2, 1, 0, 1, 2);
    const std::pair<const char*, QLabel**> valores[] = {
        {"Número do Pedido:", &LPedido},       {"Total de Itens:", &LItens},
        {"Forma de Pagamento:", &LFormaPagto}, {"Total de Parcelas:", &LParcelas},
        {"Valor Total do Cupom:", &LTotal},
    };
    // Same order as the table above. Rows 0 and 1 hold the two messages, so row 4 gives index 2,
    // LFormaPagto. The row is advanced only after the name is taken.
    static const char* const kNomes[] = {"LPedido", "LItens", "LFormaPagto", "LParcelas", "LTotal"};
    int linha = 2;
    for (const auto& [rotulo, valor] : valores) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
        *valor = new QLabel(this);
        (*valor)->setObjectName(QLatin1String(kNomes[linha - 2]));
        g->addWidget(*valor, linha++, 1);
    }
}

// Clears on every activation, including one that comes after Mostra.
void TF_Imp::FormActivate() {
    for (QLabel* l : {LPedido, LItens, LFormaPagto, LParcelas, LTotal})
        l->clear();
}

void TF_Imp::Mostra(const QString& pedido, int itens, const QString& formaPagto, double total) {
    LPedido->setText(pedido);
    LItens->setText(QString::number(itens));
    LFormaPagto->setText(formaPagto);
    LTotal->setText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), total));
}

} // namespace counter
