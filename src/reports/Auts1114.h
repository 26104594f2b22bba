#pragma once
// "Relatório Compras por Produto": the purchase items of a product (or of all) in a period, as the band
// report TRel_ComprasProd or the text report RelComprasProd. F6 in the product edit opens the product
// lookup, which writes its choice back through the caller key "RELCOMPRAS".
#include "RelatorioGrafico.h"
#include "SelecaoRelatorio.h"

namespace reports {

class TSelR_ComprasProd : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_ComprasProd(QWidget* owner);

    QPushButton* Lookup = nullptr;

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    void RelTexto(const DefinicaoRelatorio&) override { RelComprasProd(); }
    void FormActivate() override;
    void RelComprasProd();

protected:
    void geraGrafico(const DefinicaoRelatorio& def) override;
};

class TRel_ComprasProd : public TRel_Base {
    Q_OBJECT
public:
    TRel_ComprasProd(TSelR_Base* tela, const DefinicaoRelatorio& def);
};

// The purchase items of a period (:data1/:data2), of one product (:produto) or of every product, by
// product and date: the query of both outputs of the purchases per product.
QString SqlComprasProduto(bool umProduto);

} // namespace reports
