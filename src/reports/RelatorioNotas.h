#pragma once
// "Relatório de Notas Fiscais": the sale notas of a period by day with their products, discount, cash or
// term value and their 12 % and 17 % bases and tax, as the text report RelNotasVenda; selection and
// printing in one screen.
#include "SelecaoRelatorio.h"

namespace reports {

class TRelNotas : public TSelR_Base {
    Q_OBJECT
public:
    explicit TRelNotas(QWidget* owner);

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    bool TemGrafico(int) const override { return false; }
    void RelTexto(const DefinicaoRelatorio&) override { RelNotasVenda(); }
    void FormShow() override;
    void FormActivate() override;
    void RelNotasVenda();

protected:
    void Gera() override;
};

} // namespace reports
