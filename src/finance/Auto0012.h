#pragma once
// Contas a Pagar: the payable titles and their payments.
#include "Contas.h"

namespace finance {

class TCtas_pagar : public TContas {
    Q_OBJECT
public:
    explicit TCtas_pagar(QWidget* owner) : TContas(owner, ContasAPagar()) {}
};

} // namespace finance
