#pragma once
// Cadastro de Complementos de Produtos.
#include "ListaCurta.h"

namespace masterdata {

class TFComplemento : public TListaCurta {
    Q_OBJECT
public:
    explicit TFComplemento(QWidget* owner);
};

} // namespace masterdata
