#pragma once
// The bank book's "Totais por Operação" as bands.
#include "RelatorioGrafico.h"

namespace reports {

class TRel_TotaisOperacao : public TRel_Base {
    Q_OBJECT
public:
    TRel_TotaisOperacao(TSelR_Base* tela, const DefinicaoRelatorio& d);
};

} // namespace reports
