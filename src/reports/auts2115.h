#pragma once
// "Relatório Notas Fiscais de Compra": the purchase notas of a period by entry or issue date, either alone
// or per supplier, as the text report RelNotasCompra.
#include "SelecaoRelatorio.h"

namespace reports {

class TSelR_NotasCompra : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_NotasCompra(QWidget* owner);

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    void RelTexto(const DefinicaoRelatorio&) override { RelNotasCompra(); }
    void FormActivate() override;
    void RelNotasCompra();

protected:
    void Gera() override;
};

} // namespace reports
