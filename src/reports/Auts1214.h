#pragma once
// "Relatório Vendas por Produto": the sale items of a product (or of all) in a period, optionally of one
// fiscal operation code, as the band report TRel_VendasProd or the text reports RelVendasProdS (one line
// per product), RelVendasProdC (one line per item) and RelVendasTribut (per tax situation).
#include "RelatorioGrafico.h"
#include "SelecaoRelatorio.h"

namespace reports {

class TSelR_VendasProd : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_VendasProd(QWidget* owner);

    vcl::TMaskEdit* Edit_cfop = nullptr;
    QPushButton* BtnProdutos = nullptr;
    QPushButton* BtnCfop = nullptr;
    QComboBox* ComboBox3 = nullptr; // "Tipo de Tributação"

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    void RelTexto(const DefinicaoRelatorio&) override;
    void RelVendasProdS();
    void RelVendasProdC();
    void RelVendasTribut();

protected:
    void geraGrafico(const DefinicaoRelatorio& def) override;

private:
    void porProduto(bool simples, const QString& tributacao);
};

class TRel_VendasProd : public TRel_Base {
    Q_OBJECT
public:
    TRel_VendasProd(TSelR_Base* tela, const DefinicaoRelatorio& def);
};

} // namespace reports
