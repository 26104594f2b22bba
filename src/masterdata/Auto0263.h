#pragma once
// Cadastro de Praças.
#include "Cadastro.h"

namespace masterdata {

class TCad_praca : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_praca(QWidget* owner);
};

} // namespace masterdata
