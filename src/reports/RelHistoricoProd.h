#pragma once
// "Relatório Histórico dos Produtos": for each product of a code, group or supplier range, its sale or
// purchase history lines of a period. Selection and printing in one screen.
#include "platform/vcl/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace bde {
class Query;
class Table;
} // namespace bde
namespace vcl {
class TMaskEdit;
}

namespace reports {

class ImpressoraTexto;
class TRadioGroup;

class TRelHistProd : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelHistProd(QWidget* owner = nullptr);
    ~TRelHistProd() override;

    QLineEdit* Prod1 = nullptr;
    QLineEdit* Prod2 = nullptr;
    QLineEdit* GrupoI = nullptr;
    QLineEdit* GrupoF = nullptr;
    QLineEdit* FornI = nullptr;
    QLineEdit* FornF = nullptr;
    TRadioGroup* RG2 = nullptr; // the range that applies: code, group, supplier
    TRadioGroup* RG1 = nullptr; // "Venda" or "Compra"
    vcl::TMaskEdit* MaskEdit1 = nullptr;
    vcl::TMaskEdit* MaskEdit2 = nullptr;
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    bde::Query* wwQ_Produtos = nullptr;
    bde::Table* wwtbl_historico = nullptr; // by product
    bde::Table* wwtbl_parametros = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    void BBtn_gerarClick();

private:
    void relatorio(const QDate& d1, const QDate& d2);
};

} // namespace reports
