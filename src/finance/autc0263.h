#pragma once
// Cadastro de Locais Patrimoniais: the locations the ledger's movements belong to.
#include "masterdata/Cadastro.h"

namespace finance {

class TCad_Local : public masterdata::TCadastro {
    Q_OBJECT
public:
    explicit TCad_Local(QWidget* owner);
};

} // namespace finance
