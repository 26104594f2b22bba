#pragma once
// "Vendas e Devoluções" of the Quenor edition: the Kord screen with the routines of ValidaNota (the item
// line by the customer's state, without the layout's observation width or the product's name on the
// items), starting on the order import, which bills an order by what its load carried and leaves the rest
// in a pending order. The price of a product at its minimum stock is not proposed; the observations take
// 160 characters each; issuing opens the Quenor print, which shows the customer's code before the name
// without writing it; the standard counter sale comes back after a coupon.
#include "notas/Auto0021.h"

#include <QPointer>

namespace editions {

class TVenda_devolQuenor : public notas::TVenda_devol {
    Q_OBJECT
public:
    explicit TVenda_devolQuenor(QWidget* owner = nullptr);

    static Opcoes opcoesQuenor();
};

// The screen the main form created last ("Venda_devolQuenor").
extern QPointer<TVenda_devolQuenor> Venda_devolQuenor;

} // namespace editions
