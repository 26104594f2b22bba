#pragma once
// The cash book's "Totais por Conta" as bands.
#include "RelatorioGrafico.h"

namespace reports {

class TRel_TotaisConta : public TRel_Base {
    Q_OBJECT
public:
    TRel_TotaisConta(TSelR_Base* tela, const DefinicaoRelatorio& d);
};

} // namespace reports
