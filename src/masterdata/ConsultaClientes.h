#pragma once
// A member of the walk-in customer lookups: the lookup over its own query, searched by any part of the name
// with a two-step Enter.
#include "U_ConsCli.h"

namespace masterdata {

class TConsClientes : public TF_ConsClientes {
    Q_OBJECT
public:
    explicit TConsClientes(QWidget* owner);
};

} // namespace masterdata
