/*
 * A TCadastro screen that adds its own steps when shown and when table fields are adjusted.
 */
#pragma once
// Cadastro de Fornecedores.
#include "Cadastro.h"

namespace masterdata {

class Tcad_forn : public TCadastro {
    Q_OBJECT
public:
    explicit Tcad_forn(QWidget* owner);
    void FormShow() override;

protected:
    void AjustaCampos(bde::Table& t) override;
};

} // namespace masterdata
