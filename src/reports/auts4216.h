#pragma once
// "Relatório Notas de Devoluções de Clientes/Fornecedores": the return notas of a period, of customers or
// to suppliers, as the text report RelNotasDevolucoes.
#include "SelecaoRelatorio.h"

namespace reports {

class TSelR_NotasDevolucoes : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_NotasDevolucoes(QWidget* owner);

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    void RelTexto(const DefinicaoRelatorio&) override { RelNotasDevolucoes(); }
    void FormActivate() override;
    void RelNotasDevolucoes();

protected:
    void Gera() override;
};

} // namespace reports
