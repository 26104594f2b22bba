#pragma once
// Cadastro de Situações Tributárias.
#include "Cadastro.h"

namespace masterdata {

class Tcad_sittrib : public TCadastro {
    Q_OBJECT
public:
    explicit Tcad_sittrib(QWidget* owner);
};

} // namespace masterdata
