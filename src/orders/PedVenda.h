#pragma once
// Sale orders that leave on delivery loads and are made to measure: each order carries a load, each line
// can be split into product complements with their own quantity and value (the production lines of
// ProdPedi.db), and the production lines follow their order's load and emission mark on every save.
#include "TelaPedido.h"
#include "platform/vcl/Form.h"

#include <QPointer>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TDBNavigator;
class TDBText;
class TPageControl;
class TSpinEdit;
class TwwDBGrid;
class TwwDBLookupCombo;
} // namespace vcl

namespace orders {

class TFAjusteQtde;

class TFPedVenda : public vcl::TForm, protected EstadoDoPedido {
    Q_OBJECT
public:
    explicit TFPedVenda(QWidget* owner = nullptr);
    ~TFPedVenda() override;

    vcl::TPageControl* PageControl1 = nullptr;
    QPushButton* Bbtn_sair = nullptr;

    // "&Acesso".
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QLineEdit* Edit_codigo = nullptr; // "Número"
    vcl::TDBEdit* DBEdit_cargaAcesso = nullptr;
    QPushButton* Bbtn_incluir = nullptr;
    QGroupBox* GrupoVisualizacao = nullptr;
    QRadioButton* RadioEmitidos = nullptr;
    QRadioButton* RadioNaoEmitidos = nullptr;
    QRadioButton* RadioTodos = nullptr;
    QRadioButton* RadioPendentes = nullptr;

    // "&Manutenção".
    vcl::TDBEdit* DBEdit_data = nullptr;
    QPushButton* BtnCalendario = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_tabela = nullptr;
    vcl::TDBEdit* DBEdit_carga = nullptr;
    vcl::TDBEdit* cliente = nullptr;
    QPushButton* BtnF2 = nullptr;
    QLabel* lbl_cliente = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_vendedor = nullptr;
    QLabel* lbl_vendedor = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_formapagto = nullptr;
    QLabel* lbl_forma = nullptr;
    QFrame* PanelEstoque = nullptr;
    QLabel* lbl_estoque = nullptr;
    QLabel* lbl_vlproduto = nullptr;
    QLabel* lbl_vltabela = nullptr;
    vcl::TDBText* DBText_conceito = nullptr;
    vcl::TSpinEdit* SpinPadronizados = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_padronizados = nullptr;
    QPushButton* BtnImportaProdutos = nullptr;
    vcl::TwwDBLookupCombo* Edit_Produto = nullptr;
    QLineEdit* Edit_Quantidade = nullptr;
    QLineEdit* Edit_Valor = nullptr;
    QLabel* lbl_total = nullptr; // "Valor Total:"
    vcl::TwwDBGrid* wwDBGrid_itens = nullptr;
    QPushButton* BtnExcluirProduto = nullptr;
    vcl::TDBEdit* DBEdit_descperc = nullptr;
    vcl::TDBEdit* DBEdit_descvlr = nullptr;
    vcl::TDBEdit* DBEdit_acreperc = nullptr;
    vcl::TDBEdit* DBEdit_acrevlr = nullptr;
    vcl::TDBEdit* DBEdit_emitido = nullptr;
    vcl::TDBText* DBText_codigo = nullptr;
    vcl::TDBText* DBText_tipo = nullptr;
    vcl::TDBText* DBText_total = nullptr;
    QPushButton* BtnOrcamento = nullptr;
    QLabel* StatusLinha = nullptr;
    vcl::TDBNavigator* navegador = nullptr;
    QPushButton* Bbtn_grava = nullptr;
    QPushButton* Bbtn_exclui = nullptr;
    QPushButton* BtnVendas = nullptr;
    QPushButton* BtnCargas = nullptr;

    // "&Parcelas".
    vcl::TwwDBGrid* wwDBGrid_parcelas = nullptr;
    QPushButton* BtnGeraParcelas = nullptr;
    QPushButton* BtnGravaParcelas = nullptr;

    // "Carregamento".
    vcl::TwwDBGrid* wwDBGrid_producao = nullptr;

    // The shared order table (the walk-in lookup writes into the order behind it), lines, installments and
    // the shared production lines.
    bde::DataSource* wwsrc_pedd = nullptr;
    bde::Table* tbl_item = nullptr;
    bde::DataSource* wwsrc_item = nullptr;
    bde::Table* tbl_parcelas = nullptr;
    bde::DataSource* wwsrc_parcelas = nullptr;
    bde::DataSource* wwsrc_producao = nullptr;
    QTimer* Timer1 = nullptr;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;

    void FiltraLista(int escolha); // 0 "Emitidos", 1 "Não Emitidos", 2 "Todos", 3 "Pendentes"
    void Bbtn_incluirClick();
    void Edit_codigoExit();
    void wwDBGrid1DblClick();
    void AbreCarregamento();
    void Timer1Timer();
    void clienteExit();
    void AbreConsultaClientes(bool modal);
    void wwDBLCD_vendedorExit();
    bool wwDBLCD_formapagtoExit();
    void Edit_ProdutoEnterKey();
    void Edit_ProdutoExit();
    void Edit_QuantidadeEnter();
    void Edit_QuantidadeExit();
    void Edit_ValorEnter();
    void Edit_ValorExit();
    void BtnExcluirProdutoClick();
    void BtnVendasClick();
    void DBEdit_descpercExit();
    void DBEdit_descvlrExit();
    void DBEdit_acrepercExit();
    void DBEdit_acrevlrExit();
    void BtnCargasClick();
    void BtnOrcamentoClick();
    void Bbtn_gravaClick();
    void Bbtn_excluiClick();
    void GeraParcelas();
    void BtnGravaParcelasClick();

    // What the complements dialog and the printouts read of the line being typed.
    QString CodigoPedido() const;
    QString ProdutoDigitado() const;
    QString CargaDigitada() const;
    double QuantidadeDigitada() const;
    void SetValorUnitario(double valor);
    QString ValorUnitarioTexto() const;

private:
    void iniciaAcesso(QWidget* pagina);
    void iniciaManutencao(QWidget* pagina);
    void iniciaItens(QWidget* painel);
    void iniciaParcelas(QWidget* pagina);
    void iniciaCarregamento(QWidget* pagina);

    void vaiPara(int pagina);
    void abrePedido();
    void habilita(bool novo);
    void mostraNomes();
    void novoPedido(const QString& codigo);
    QString tabelaDePreco() const;
    int limiteDeItens() const;
    bool linhaPendente() const;
    void descartaLinhaPendente();
    void limpaEntrada();
    void calculaLinha(bde::Table& linha);
    bool postaLinha();
    void totaliza();
    double somaDasLinhas() const;

    QString m_filtroAnterior;
    bool m_filtradoAntes = false;
    bool m_aberta = false;
    bool m_pelaTela = false;
    bool m_linhaRecusada = false;
    QPointer<TFAjusteQtde> m_complementos;
};

} // namespace orders
