#pragma once
// "Relatório Movimentações dos Produtos": per product, the stock balance before a period, its entries and
// exits in the period and its current balance, with grand totals. Selection and printing in one screen.
#include "platform/vcl/Form.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace bde {
class Query;
class Table;
} // namespace bde
namespace vcl {
class TMaskEdit;
class TwwDBLookupCombo;
} // namespace vcl

namespace reports {

class ImpressoraTexto;

class TRelMov : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelMov(QWidget* owner = nullptr);
    ~TRelMov() override;

    vcl::TwwDBLookupCombo* Prod1 = nullptr; // product names, from ... to
    vcl::TwwDBLookupCombo* Prod2 = nullptr;
    QLineEdit* GrupoI = nullptr;
    QLineEdit* GrupoF = nullptr;
    QLineEdit* FornI = nullptr;
    QLineEdit* FornF = nullptr;
    QComboBox* ComboBox1 = nullptr; // "Ordem"
    vcl::TMaskEdit* DataI = nullptr;
    vcl::TMaskEdit* DataF = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Somente c/ Entrada"
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    bde::Table* wwtbl_nomes = nullptr; // the products in name order, for the two name combos
    bde::Query* wwQ_Produtos = nullptr;
    bde::Table* wwtbl_movimentos = nullptr; // by product and day
    bde::Table* wwtbl_parametros = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    void FormActivate() override;
    void BBtn_gerarClick();

private:
    void relatorio(const QDate& d1, const QDate& d2);
};

} // namespace reports
