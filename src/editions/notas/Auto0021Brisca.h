#pragma once
// "Vendas e Devoluções" of the Brisca edition: the Kord screen with the routines of ValidaBRISCA, one
// observation line of 160 characters that leads to the carrier, no discount line at issue, the
// minimum-stock warning that proposes no price, the edition's print, and the Brisca counter screen back
// after a coupon was turned into a nota.
#include "notas/Auto0021.h"

#include <QPointer>

namespace editions {

class TVenda_devolBrisca : public notas::TVenda_devol {
    Q_OBJECT
public:
    explicit TVenda_devolBrisca(QWidget* owner = nullptr);

    static Opcoes opcoesBrisca();
};

// The screen the main form or the counter screen created last ("Venda_devolBrisca").
extern QPointer<TVenda_devolBrisca> Venda_devolBrisca;

} // namespace editions
