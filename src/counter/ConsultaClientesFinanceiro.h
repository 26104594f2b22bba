#pragma once
// The customer's financial check: his data, open titles by month, purchases and products bought; a
// customer with overdue titles or credit restrictions is sold to only after a release password.
#include "platform/vcl/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBText;
class TMaskEdit;
class TPageControl;
class TwwDBGrid;
} // namespace vcl

namespace counter {

class TFBuscaCliente;

class TConsulta_Clientes : public vcl::TForm {
    Q_OBJECT
public:
    explicit TConsulta_Clientes(TFBuscaCliente* busca, QWidget* owner = nullptr);
    ~TConsulta_Clientes() override;

    // The work table of the month summary, on the workstation's folder.
    bde::Table* RelGrupos = nullptr;
    bde::Table* Complementos = nullptr;
    bde::Table* Titulos = nullptr;
    bde::Table* Compras = nullptr;
    bde::Table* ItensCompra = nullptr;
    bde::Table* ProdutosVendidos = nullptr;

    vcl::TPageControl* PageControl1 = nullptr;
    QLabel* lbl_limite = nullptr; // VAL_ALUGUEL
    QLabel* lbl_renda = nullptr;  // Conj_Renda of the complement
    QLabel* lbl_vencidos = nullptr;
    QLabel* lbl_avencer = nullptr;
    QCheckBox* IND1 = nullptr;
    QCheckBox* IND3 = nullptr;
    QCheckBox* IND4 = nullptr;
    QCheckBox* IND5 = nullptr;
    QCheckBox* IND6 = nullptr;
    QCheckBox* IND7 = nullptr;
    vcl::TwwDBGrid* GridTitulos = nullptr;
    vcl::TwwDBGrid* GridResumo = nullptr;
    vcl::TwwDBGrid* GridCompras = nullptr;
    vcl::TwwDBGrid* GridItens = nullptr;
    vcl::TwwDBGrid* GridProdutos = nullptr;
    vcl::TMaskEdit* DataInicial = nullptr;
    vcl::TMaskEdit* DataFinal = nullptr;
    QPushButton* BBtn_ExecCons = nullptr;
    vcl::TwwDBGrid* GridEscolhaProduto = nullptr;
    QPushButton* BitBtn2 = nullptr; // "Filtrar" the products
    QPushButton* BitBtn1 = nullptr; // "&Sair"
    QPushButton* BitBtn3 = nullptr; // "&Selecionar"

    // Positions the check on the main form's current customer.
    void MostraCliente();
    void MostraTotais();
    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BitBtn1Click();
    void BitBtn3Click();
    void BBtn_ExecConsClick();
    void BitBtn2Click();

private:
    bool indicador(const char* nome) const;
    QString codigoCliente() const;
    TFBuscaCliente* m_busca;
    QString m_produtoEscolhido;
};

// The customers' credit complement (read only here; kept by the registration screens).
void DeclaraComplementos();

// The release user whose password unlocks a restricted customer (setting Liberacao/UsuarioVenda).
QString UsuarioLiberacaoVenda();

} // namespace counter
