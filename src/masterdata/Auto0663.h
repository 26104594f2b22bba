#pragma once
// Cadastro de Históricos.
#include "Cadastro.h"

namespace masterdata {

class Tcad_historicos : public TCadastro {
    Q_OBJECT
public:
    explicit Tcad_historicos(QWidget* owner);
};

} // namespace masterdata
