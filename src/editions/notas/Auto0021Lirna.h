#pragma once
// "Vendas e Devoluções." of the Lirna edition, opened from the edition's own menu: the Kord screen with the
// routines of validacLirna (the item line without the core's taxes), its own module for issuing, one
// observation line of 160 characters that leads to the carrier, no discount line, the concept always
// shown, the warning only below the minimum stock, no item name, "5.12.0" proposed for every order and an
// import that copies neither the percentages, the observation, the volumes nor the items' descriptions.
#include "notas/Auto0021.h"

#include <QPointer>

namespace editions {

class TVenda_devolLirna : public notas::TVenda_devol {
    Q_OBJECT
public:
    explicit TVenda_devolLirna(QWidget* owner = nullptr);

    static Opcoes opcoesLirna();
};

// The screen the main form created last ("Venda_devolLirna").
extern QPointer<TVenda_devolLirna> Venda_devolLirna;

} // namespace editions
