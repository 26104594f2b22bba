#pragma once
// Relatório Estoque Geral: the head office's and the branch's stock of each product side by side, with
// the auxiliary adjustments by operation code and the available balance, valued in reais and in an index
// currency.
#include "platform/vcl/Form.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace bde {
class Table;
}

namespace printers {
class TPrintFast;
}

namespace vcl {
class TMaskEdit;
}

namespace masterdata {

class TRelEstoque : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelEstoque(QWidget* owner);
    ~TRelEstoque() override;

    vcl::TMaskEdit* Edit1 = nullptr;
    vcl::TMaskEdit* Edit2 = nullptr;
    QComboBox* cbIndice = nullptr;
    QRadioButton* rbCusto = nullptr;
    QRadioButton* rbVenda = nullptr;
    QPushButton* Bbtn_gerar = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    bde::Table* Produtos = nullptr;
    bde::Table* Produtos1 = nullptr;
    bde::Table* Ajustes = nullptr;
    bde::Table* Ajustes1 = nullptr;
    bde::Table* CFOP = nullptr;
    printers::TPrintFast* PrintFast1 = nullptr;

    void FormShow() override;
    void FormActivate() override;
    void Bbtn_gerarClick();

private:
    void listaIndices();
};

} // namespace masterdata
