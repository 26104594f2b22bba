#pragma once
// "Relatório Vendas por Grupo": quantities and amounts sold per product group in a period, one line per
// product ("Sintético") or per sale item ("Analítico"); every item counts. Selection and printing in one
// screen.
#include "platform/vcl/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QStatusBar;

namespace bde {
class Table;
}
namespace vcl {
class TMaskEdit;
}

namespace reports {

class ImpressoraTexto;
class SaidaTexto;
class TRadioGroup;

class TRelVendasGrupo : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelVendasGrupo(QWidget* owner = nullptr);
    ~TRelVendasGrupo() override;

    vcl::TMaskEdit* MaskEdit1 = nullptr;
    vcl::TMaskEdit* MaskEdit2 = nullptr;
    QLineEdit* GrupoI = nullptr;
    QLineEdit* GrupoF = nullptr;
    TRadioGroup* RadioGroup1 = nullptr; // "Sintético" (0), "Analítico" (1)
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    bde::Table* wwtbl_produtos = nullptr; // the groups' products, in GRUPO, FORNECEDOR, NOME order
    bde::Table* wwtbl_itens = nullptr;    // sale items by product and date
    bde::Table* wwtbl_parametros = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    void BBtn_gerarClick();
    void Sintetico();
    void Analitico();

private:
    // The header both reports share, with their own columns and width; false when the printer failed.
    bool inicia(SaidaTexto& s, const QString& colunas, int largura);
    // The current product's items of the period.
    void itensDoProduto();
    QDate m_inicio, m_fim;
};

} // namespace reports
