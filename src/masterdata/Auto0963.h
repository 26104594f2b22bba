#pragma once
// Cadastro de Operações.
#include "Cadastro.h"

namespace masterdata {

class TCad_operbanc : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_operbanc(QWidget* owner);
};

} // namespace masterdata
