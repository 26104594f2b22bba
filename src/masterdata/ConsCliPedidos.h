#pragma once
// A member of the walk-in customer lookups: the lookup of the orders-per-load screen; a counter sale is
// served by the edition's screen.
#include "U_ConsCli.h"

namespace masterdata {

class TConsClientesPedidos : public TF_ConsClientes {
    Q_OBJECT
public:
    explicit TConsClientesPedidos(QWidget* owner);
};

} // namespace masterdata
