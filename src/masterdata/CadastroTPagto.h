#pragma once
// Cadastro Tipos de Pagamento.
#include "ListaCurta.h"

namespace masterdata {

class TCadTPagto : public TListaCurta {
    Q_OBJECT
public:
    explicit TCadTPagto(QWidget* owner);

    vcl::TDBRadioGroup* RadioBaixa = nullptr;
};

} // namespace masterdata
