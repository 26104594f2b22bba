#pragma once
// Cadastro de Tipos de Atividades.
#include "Cadastro.h"

namespace masterdata {

class TCad_TipoAtiv : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_TipoAtiv(QWidget* owner);
};

} // namespace masterdata
