#pragma once
// "Relatório Vendas por Vendedor" and "Relatório Comissões das Vendas" (by RelatorioEscolhido): the
// band reports TRel_VendasVendedor and TRel_ComissVendas, and the text reports RelComisVend (notas per
// seller with their commissions) and RelComisVendGrupo (sales per seller and product group against the
// seller's goals, through the work table RelGrupos).
#include "RelatorioGrafico.h"
#include "SelecaoRelatorio.h"

class QProgressBar;

namespace reports {

class TSelR_VendasVendedor : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_VendasVendedor(QWidget* owner);

    QProgressBar* Gauge1 = nullptr;

    // The caption by RelatorioEscolhido ("Vendedor" or "Comissoes").
    void QuemChamou();
    void FormCreate() override;
    void FormActivate() override;
    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    void RelTexto(const DefinicaoRelatorio&) override;
    void RelComisVend();
    void RelComisVendGrupo();

protected:
    void geraGrafico(const DefinicaoRelatorio& def) override;

private:
    bool comissoes() const;
};

class TRel_VendasVendedor : public TRel_Base {
    Q_OBJECT
public:
    TRel_VendasVendedor(TSelR_Base* tela, const DefinicaoRelatorio& def);
};

class TRel_ComissVendas : public TRel_Base {
    Q_OBJECT
public:
    TRel_ComissVendas(TSelR_Base* tela, const DefinicaoRelatorio& def);
};

} // namespace reports
