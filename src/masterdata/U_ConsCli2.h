#pragma once
// A member of the walk-in customer lookups: the lookup of the Urano counter-sale screen.
#include "U_ConsCli.h"

namespace masterdata {

class TF_ConsClientes2 : public TF_ConsClientes {
    Q_OBJECT
public:
    explicit TF_ConsClientes2(QWidget* owner);
};

} // namespace masterdata
