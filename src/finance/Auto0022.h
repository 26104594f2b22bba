#pragma once
// Contas a Receber: the receivable titles and their payments.
#include "Contas.h"

namespace finance {

class TCtas_receber : public TContas {
    Q_OBJECT
public:
    explicit TCtas_receber(QWidget* owner) : TContas(owner, ContasAReceber()) {}
};

} // namespace finance
