#pragma once
// A member of the walk-in customer lookups: the lookup of the Brunal edition's counter-sale screen.
#include "U_ConsCli.h"

namespace masterdata {

class TF_ConsClientes3 : public TF_ConsClientes {
    Q_OBJECT
public:
    explicit TF_ConsClientes3(QWidget* owner);
};

} // namespace masterdata
