#pragma once
// "Relatórios do Movimento do Caixa": the flow of the cash book, as text or bands, and its totals per
// account.
#include "FluxoLivro.h"

namespace reports {

class TSelR_MovmCaixa : public TSelR_Livro {
    Q_OBJECT
public:
    explicit TSelR_MovmCaixa(QWidget* owner);

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    // "Totais por Conta" has no text report: it prints as bands in either mode.
    bool TemTexto(int tipo) const override { return tipo == 0; }
    // The text report of the flow, from the screen's query.
    void RelFluxoCaixa();

protected:
    void RelTexto(const DefinicaoRelatorio& def) override;
    void geraGrafico(const DefinicaoRelatorio& def) override;
};

} // namespace reports
