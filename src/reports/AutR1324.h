#pragma once
// "Fluxo Bancário" as bands: each current account's movements grouped by day, its opening balance in the
// account's header and the day's balance in the footers, under "Débito" or "Crédito" by its sign.
#include "RelatorioGrafico.h"

#include <functional>

namespace reports {

class TRel_FluxoBanc : public TRel_Base {
    Q_OBJECT
public:
    TRel_FluxoBanc(TSelR_Base* tela, const DefinicaoRelatorio& d);

    // The columns' positions of the two value labels, shared with the screen's column list.
    static constexpr double XDebito = 136, XCredito = 163;
    // The balance labels and their hooks, added to the bands the definition lays out.
    static std::function<void(TRel_Base&)> SaldosNasFaixas();
};

} // namespace reports
