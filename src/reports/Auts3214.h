#pragma once
// "Relatório Vendas por Praca": the notas of a praça range in a period, as the band report only.
#include "RelatorioGrafico.h"
#include "SelecaoRelatorio.h"

namespace reports {

class TSelR_VendasPraca : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_VendasPraca(QWidget* owner);
    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    bool TemTexto(int) const override { return false; }

protected:
    void geraGrafico(const DefinicaoRelatorio& def) override;
};

class TRel_VendasPraca : public TRel_Base {
    Q_OBJECT
public:
    TRel_VendasPraca(TSelR_Base* tela, const DefinicaoRelatorio& def);
};

} // namespace reports
