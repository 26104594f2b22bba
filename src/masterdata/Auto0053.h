#pragma once
// Cadastro de Transportador.
#include "Cadastro.h"

namespace masterdata {

class Tcad_trans : public TCadastro {
    Q_OBJECT
public:
    explicit Tcad_trans(QWidget* owner);

protected:
    void AjustaCampos(bde::Table& t) override;
};

} // namespace masterdata
