#pragma once
// "Relatório Compras por Fornecedor": the purchase items of a supplier range in a period, as the band
// report TRel_ComprasForn or the text report RelComprasFor with the due dates of each purchase's payables.
#include "RelatorioGrafico.h"
#include "SelecaoRelatorio.h"

namespace reports {

class TSelR_ComprasForn : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_ComprasForn(QWidget* owner);

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    void RelTexto(const DefinicaoRelatorio&) override { RelComprasFor(); }
    void FormActivate() override;
    void RelComprasFor();

protected:
    void geraGrafico(const DefinicaoRelatorio& def) override;
};

class TRel_ComprasForn : public TRel_Base {
    Q_OBJECT
public:
    TRel_ComprasForn(TSelR_Base* tela, const DefinicaoRelatorio& def);
};

} // namespace reports
