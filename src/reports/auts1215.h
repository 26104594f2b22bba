#pragma once
// "Relatório Curva ABC": the product groups ranked by the value sold in the period or by the value of
// the stock on hand (at cost or sale price, in the shop or the warehouse), as a text report.
#include "SelecaoRelatorio.h"

namespace reports {

class TSelR_CusvaABCVendas : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_CusvaABCVendas(QWidget* owner);

    TRadioGroup* RadioGroup3 = nullptr; // "Estoque": "Loja" or "Depósito"

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    bool TemGrafico(int) const override { return false; }
    void RelTexto(const DefinicaoRelatorio& def) override;
    void FormActivate() override;

    void RelABCVendas();
    void RelABCCusto();
    void RelABCVenda();

private:
    void relABC(const QString& titulo);
    QString estoque() const;
};

} // namespace reports
