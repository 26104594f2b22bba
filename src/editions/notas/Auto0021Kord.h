#pragma once
// "Vendas e Devoluções" of the Kord edition: the sale and return screen with the edition's options. It has no
// second book, currency, payment type, item edit, prescription, carnê or order printout, nor the lookups of
// the F keys; it takes the service value with its ISS on "Principal", the observation as wide as the nota
// layout prints it, the minimum-stock warning, and the stock, item and nota routines of ValidaKORD. Recording
// writes the product history, issuing puts the discount in the observation and opens the edition's print,
// and an order is imported with the edition's fiscal codes and without the items short of stock.
#include "notas/Auto0021.h"

#include <QPointer>

namespace editions {

class TVenda_devolKord : public notas::TVenda_devol {
    Q_OBJECT
public:
    explicit TVenda_devolKord(QWidget* owner = nullptr);

    static Opcoes opcoesKord();
};

// The screen the main form created last ("Venda_devolKord").
extern QPointer<TVenda_devolKord> Venda_devolKord;

} // namespace editions
