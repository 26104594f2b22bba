#pragma once
// "Rel. Produtos Não Vendidos": the products in stock that no sale item of a period names, in name order.
// Selection and printing in one screen.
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

class TProdEstoque : public vcl::TForm {
    Q_OBJECT
public:
    explicit TProdEstoque(QWidget* owner = nullptr);
    ~TProdEstoque() override;

    vcl::TMaskEdit* DataI = nullptr;
    vcl::TMaskEdit* DataF = nullptr;
    QLineEdit* Pro = nullptr; // the beginning of the names read
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    bde::Table* wwtbl_produtos = nullptr; // in name order
    bde::Table* wwtbl_parametros = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    void BBtn_gerarClick();

private:
    void relatorio(const QDate& d1, const QDate& d2);
};

} // namespace reports
