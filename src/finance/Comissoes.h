#pragma once
// "Comissões": the sellers' commissions marked paid ("P") or not paid ("N") on their sales, one by one in
// the grid or for a seller and period at once, and the commission report per seller with the due dates of
// each sale's receivables.
#include "platform/vcl/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace vcl {
class TMaskEdit;
class TwwDBGrid;
} // namespace vcl
namespace reports {
class ImpressoraTexto;
class TRadioGroup;
} // namespace reports

namespace finance {

class TFComissao : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFComissao(QWidget* owner = nullptr);
    ~TFComissao() override;

    bde::Table* wwtbl_vendas = nullptr; // VENDDEVO in seller order
    bde::DataSource* wwsrc_vendas = nullptr;
    bde::Table* wwtbl_receber = nullptr; // CTARECEB by CONTROLE
    bde::Table* wwtbl_vendedores = nullptr;
    bde::Table* wwtbl_parametros = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TMaskEdit* DataI = nullptr;
    vcl::TMaskEdit* DataF = nullptr;
    reports::TRadioGroup* RadioGroup1 = nullptr; // "Todas", "Pagas", "Não Pagas"
    QPushButton* BBtn_relatorio = nullptr;
    vcl::TMaskEdit* Data1 = nullptr;
    vcl::TMaskEdit* Data2 = nullptr;
    QLineEdit* Vend = nullptr;
    QPushButton* BBtn_pagamento = nullptr;
    std::unique_ptr<reports::ImpressoraTexto> PrintFast1;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BBtn_pagamentoClick();
    void BBtn_relatorioClick();
    // Prints the sales table as it is filtered.
    void RelComisVend();

private:
    void semFiltro(); // every sale again, cancelled ones included, from the first
};

} // namespace finance
