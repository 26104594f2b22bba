#pragma once
// Cadastro de Tipos de Moedas.
#include "Cadastro.h"

namespace masterdata {

class TCad_TipoMoeda : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_TipoMoeda(QWidget* owner);
};

} // namespace masterdata
