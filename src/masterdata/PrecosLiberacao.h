#pragma once
// Liberação de Produtos: sale prices changed one product at a time, collected in a pending list that
// "Transmitir" writes as the fixed-width price list for the other points of sale and hands to the sender
// program.
#include "platform/vcl/Form.h"

class QLineEdit;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace masterdata {

// Declares the pending list Precos.db with the session.
void DeclaraPrecos();

// One line of the price list: code, name, group, supplier and the three prices at their widths.
QString LinhaDePrecos(const QString& codigo, const QString& nome, const QString& grupo,
                      const QString& fornecedor, double preco1, double preco2, double preco3);

class TAltProdutos : public vcl::TForm {
    Q_OBJECT
public:
    explicit TAltProdutos(QWidget* owner);
    ~TAltProdutos() override;

    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    bde::Table* wwtbl_produto = nullptr;
    bde::Table* Precos = nullptr;
    bde::DataSource* wwDataSource1 = nullptr;

    void FormShow() override;
    void wwDBGrid2DblClick();
    void BitBtn1Click();
    // Adds the product found by the search to the pending list, prices unchanged.
    void IncluiPendente();
};

class TFAlteraPreco : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFAlteraPreco(TAltProdutos* owner);

    QLineEdit* Atual1 = nullptr;
    QLineEdit* Atual2 = nullptr;
    QLineEdit* Atual3 = nullptr;
    vcl::TDBEdit* Preco1 = nullptr;
    vcl::TDBEdit* Preco2 = nullptr;
    vcl::TDBEdit* Preco3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void BitBtn1Click();
    void BitBtn2Click();

private:
    TAltProdutos* m_tela;
};

} // namespace masterdata
