#pragma once
// Cadastro de Conceitos.
#include "ListaCurta.h"

namespace masterdata {

class TFConceito : public TListaCurta {
    Q_OBJECT
public:
    explicit TFConceito(QWidget* owner);
};

} // namespace masterdata
