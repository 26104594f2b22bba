#pragma once
// The progress window of an order printed as a coupon.
#include "platform/vcl/Form.h"

class QLabel;

namespace counter {

class TF_Imp : public vcl::TForm {
public:
    explicit TF_Imp(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr; // "Imprimindo Cupom!!!"
    QLabel* Label2 = nullptr; // "Aguarde..."
    QLabel* LPedido = nullptr;
    QLabel* LItens = nullptr;
    QLabel* LFormaPagto = nullptr;
    QLabel* LParcelas = nullptr;
    QLabel* LTotal = nullptr;

    void FormActivate() override;
    // The order's values: its code, the number of its items, its payment form and its total.
    void Mostra(const QString& pedido, int itens, const QString& formaPagto, double total);
};

} // namespace counter
