#pragma once
// Cadastro de Grupos de Produtos.
#include "Cadastro.h"

namespace masterdata {

class Tgrupo_prods : public TCadastro {
    Q_OBJECT
public:
    explicit Tgrupo_prods(QWidget* owner);
};

} // namespace masterdata
