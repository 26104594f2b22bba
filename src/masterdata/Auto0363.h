#pragma once
// Cadastro de Códigos Fiscais: the CFOP codes with the switches the sale screens obey.
#include "Cadastro.h"

namespace vcl {
class TDBCheckBox;
}

namespace masterdata {

class Tcad_cfop : public TCadastro {
    Q_OBJECT
public:
    explicit Tcad_cfop(QWidget* owner);

    void edit_codigoExit() override;
    void AbaSuperiorClick() override;
    // Shows or hides the tax switches by the first character of the current code.
    void MostraOpcoes();

protected:
    void AntesDeTrocarPagina() override { MostraOpcoes(); }
};

} // namespace masterdata
