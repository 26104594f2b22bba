#pragma once
// The patrimonial ledger's "Totais por Conta" as bands.
#include "RelatorioGrafico.h"

namespace reports {

class TRel_TotaisContaPatri : public TRel_Base {
    Q_OBJECT
public:
    TRel_TotaisContaPatri(TSelR_Base* tela, const DefinicaoRelatorio& d);
};

} // namespace reports
