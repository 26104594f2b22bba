#pragma once
// A member of the walk-in customer lookups: the sale orders screen's lookup: it serves the main form's
// orders.
#include "U_ConsCli.h"

namespace masterdata {

class TF_ConsClientes1 : public TF_ConsClientes {
    Q_OBJECT
public:
    explicit TF_ConsClientes1(QWidget* owner);
};

} // namespace masterdata
