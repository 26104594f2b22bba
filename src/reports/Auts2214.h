#pragma once
// "Relatório Vendas por Cliente": the sale items of a customer range in a period, as the band report
// TRel_VendasCli or the text report RelVendasCli. F6 in either code edit opens the customer lookup.
#include "RelatorioGrafico.h"
#include "SelecaoRelatorio.h"

namespace reports {

class TSelR_VendasCli : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_VendasCli(QWidget* owner);
    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    void RelTexto(const DefinicaoRelatorio&) override { RelVendasCli(); }
    void RelVendasCli();

protected:
    void geraGrafico(const DefinicaoRelatorio& def) override;
};

class TRel_VendasCli : public TRel_Base {
    Q_OBJECT
public:
    TRel_VendasCli(TSelR_Base* tela, const DefinicaoRelatorio& def);
};

} // namespace reports
