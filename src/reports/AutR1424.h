#pragma once
// "Fluxo do Caixa" as bands: the cash book's days with their opening balances.
#include "FluxoLivro.h"

namespace reports {

class TRel_FluxoCaixa : public TRel_Fluxo {
    Q_OBJECT
public:
    TRel_FluxoCaixa(QWidget* owner, const OpcoesFluxoGrafico& o);
};

} // namespace reports
