#pragma once
// The patrimonial ledger's flow of one location as bands.
#include "FluxoLivro.h"

namespace reports {

class TRel_FluxoPatri : public TRel_Fluxo {
    Q_OBJECT
public:
    TRel_FluxoPatri(QWidget* owner, const OpcoesFluxoGrafico& o);
};

} // namespace reports
