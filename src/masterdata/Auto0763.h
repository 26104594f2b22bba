#pragma once
// Cadastro de Observações.
#include "Cadastro.h"

namespace masterdata {

class Tcad_observ : public TCadastro {
    Q_OBJECT
public:
    explicit Tcad_observ(QWidget* owner);
};

} // namespace masterdata
