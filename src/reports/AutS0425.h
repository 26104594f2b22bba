#pragma once
// "Relatórios do Movimento Contábil": the flow of one location of the patrimonial ledger with the ledger's
// day balances, as text or bands, and its totals per account.
#include "FluxoLivro.h"

class QLineEdit;

namespace reports {

class TSelR_MovmPatri : public TSelR_Livro {
    Q_OBJECT
public:
    explicit TSelR_MovmPatri(QWidget* owner);

    QLineEdit* local1 = nullptr; // "Contabilidade de:", the location's code

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    void RelFluxoPatri();

protected:
    // "Texto" with "Totais por Conta" prints nothing.
    void Gera() override;
    void RelTexto(const DefinicaoRelatorio& def) override;
    void geraGrafico(const DefinicaoRelatorio& def) override;

private:
    QString nomeLocal() const;
};

} // namespace reports
