#pragma once
// Orders and service orders: the list of orders with their filters, the order's header, its lines with
// their prices, stock questions and discounts, the header's discount and surcharge, and its planned
// installments. The header is the main form's shared order table, so every order screen works on one
// cursor; the lines and installments are read through cursors of the screen.
#include "TelaPedido.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QComboBox;
class QTimer;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBComboBox;
class TDBEdit;
class TDBNavigator;
class TDBRadioGroup;
class TDBText;
class TPageControl;
class TSpinEdit;
class TwwDBGrid;
class TwwDBLookupCombo;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace orders {

class TPedd_OS : public vcl::TForm, protected EstadoDoPedido {
    Q_OBJECT
public:
    explicit TPedd_OS(QWidget* owner = nullptr);
    ~TPedd_OS() override;

    // Above the pages, and the hidden order number the made-to-measure import drives.
    QPushButton* BtnLiberar = nullptr;
    QPushButton* BtnSobMedida = nullptr;
    QFrame* PanelNumero = nullptr;
    QLineEdit* Edit_Pedido = nullptr;
    vcl::TPageControl* PageControl1 = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    QPushButton* Bbtn_ajuda = nullptr;

    // "&Acesso".
    QGroupBox* Processo = nullptr;
    QRadioButton* ProcessoPedido = nullptr;
    QRadioButton* ProcessoOS = nullptr;
    QPushButton* Bbtn_incluir = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QPushButton* BtnImportados = nullptr;
    QPushButton* BtnPendentes = nullptr;
    QPushButton* BtnTodos = nullptr;

    // "&Manutenção": the header panel.
    QFrame* Panel_dados = nullptr;
    vcl::TDBEdit* DBEdit_codigo = nullptr;
    vcl::TDBEdit* DBEdit_data = nullptr;
    vcl::TDBEdit* DBEdit_fatura = nullptr;
    vcl::TDBEdit* cliente = nullptr;
    QPushButton* BtnF2 = nullptr;
    QLabel* lbl_cliente = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_vendedor = nullptr;
    QLabel* lbl_vendedor = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_formapagto = nullptr;
    QLabel* lbl_forma = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_tipopagto = nullptr;
    vcl::TSpinEdit* SpinPadronizados = nullptr;
    // The set list and its import: hidden on this screen.
    vcl::TwwDBLookupCombo* wwDBLCD_padronizados = nullptr;
    QPushButton* BtnImportaProdutos = nullptr;
    // The product group.
    vcl::TwwDBLookupCombo* Edit_Produto = nullptr;
    vcl::TDBComboBox* DBCombo_local = nullptr;
    QLineEdit* Edit_Quantidade = nullptr;
    QLineEdit* Edit_Valor = nullptr;
    QLineEdit* Edit_Desconto = nullptr;
    QLabel* lbl_preco = nullptr;
    vcl::TDBRadioGroup* DBRadio_preco = nullptr;
    QLabel* lbl_estloja = nullptr;
    QLabel* lbl_estdeposito = nullptr;
    vcl::TwwDBGrid* wwDBGrid_itens = nullptr;
    vcl::TDBText* DBText_total = nullptr;
    // Header discount and surcharge, and the printouts.
    vcl::TDBEdit* DBEdit_descperc = nullptr;
    vcl::TDBEdit* DBEdit_descvlr = nullptr;
    vcl::TDBEdit* DBEdit_acreperc = nullptr;
    vcl::TDBEdit* DBEdit_acrevlr = nullptr;
    QPushButton* BtnPedido = nullptr;
    QPushButton* BtnOrcamento = nullptr;
    // Present but hidden here: the services, the print mode, "Preço Reduzido", the loyalty card.
    QGroupBox* GrupoServico = nullptr;
    QPushButton* BtnSolicitado = nullptr;
    QPushButton* BtnExecutado = nullptr;
    vcl::TDBEdit* DBEdit_servico = nullptr;
    QComboBox* ComboImpressao = nullptr;
    vcl::TDBRadioGroup* DBRadio_reduzido = nullptr;
    vcl::TDBEdit* DBEdit_cartao = nullptr;
    // Outside the panel.
    vcl::TDBNavigator* navegador = nullptr;
    QPushButton* Bbtn_grava = nullptr;
    QPushButton* Bbtn_exclui = nullptr;
    QPushButton* BtnOrcamento2 = nullptr;
    vcl::TDBEdit* DBEdit_gerado = nullptr;
    vcl::TDBEdit* DBEdit_impresso = nullptr;

    // "&Parcelas".
    vcl::TwwDBGrid* wwDBGrid_parcelas = nullptr;
    vcl::TwwDBGrid* wwDBGrid_pedido = nullptr;
    QPushButton* BtnGeraParcelas = nullptr;
    QPushButton* BtnGravaParcelas = nullptr;

    // The shared order table (named so the walk-in lookup finds it), the lines and the installments.
    bde::DataSource* wwsrc_pedd = nullptr;
    bde::Table* tbl_item = nullptr;
    bde::DataSource* wwsrc_item = nullptr;
    bde::Table* tbl_parcelas = nullptr;
    bde::DataSource* wwsrc_parcelas = nullptr;
    QTimer* Timer1 = nullptr;

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;

    // Access page.
    void Bbtn_incluirClick();
    void Edit_PedidoExit();
    void wwDBGrid1DblClick();
    void FiltraLista(const QString& filtro);
    void PageControl1Change();
    void navegadorClick();
    void Timer1Timer();

    // Header.
    void clienteExit();
    void BtnF2Click();
    void wwDBLCD_vendedorExit();
    void wwDBLCD_formapagtoExit();
    void DBEdit_descpercExit();
    void DBEdit_descvlrExit();
    void DBEdit_acrepercExit();
    void DBEdit_acrevlrExit();
    void DBEdit_servicoExit();
    void Bbtn_gravaClick();
    void Bbtn_excluiClick();
    void BtnPedidoClick();
    void BtnOrcamentoClick();
    // The order (or the quote) printed, as text or, with the hidden choice on "Gráfico", as a page.
    void ImprimePedido(bool orcamento);
    void BtnLiberarClick();
    void BtnSobMedidaClick();
    void lbl_precoClick();

    // Lines.
    void Edit_ProdutoExit();
    void Edit_QuantidadeEnter();
    void Edit_QuantidadeExit();
    void Edit_ValorExit();
    void Edit_DescontoEnter();
    void Edit_DescontoExit();
    void BtnImportaProdutosClick();

    // Installments.
    void GeraParcelas();
    void BtnGravaParcelasClick();

    // Customer check: overdue titles, an inactive register, the credit bureau, a returned cheque; each
    // passes only by a supervisor's confirmation, noted in the order and in the change log.
    void VerificaCliente();
    // Set when the supervisor refused to release a customer with overdue titles: nothing is printed.
    bool ClienteBloqueado = false;
    // What was typed in the price column's unlock prompt, until it is checked.
    QString SenhaPreco;

    // While the made-to-measure import runs, lines of products not registered are stored as they come.
    bool ImportacaoSobMedida = false;
    bool ImportacaoCancelada = false;
    // Whether the last exit of the hidden order-number field created an order.
    bool PedidoCriadoNoCampo = false;

private:
    void iniciaAcesso(QWidget* pagina);
    void iniciaManutencao(QWidget* pagina);
    void iniciaItens(QWidget* painel);
    void iniciaParcelas(QWidget* pagina);
    void ligaCabecalho();

    void vaiPara(int pagina);
    void abrePedido();
    void controlesDoTipo(bool novo);
    void mostraNomes();
    void criado();
    void segue(QWidget* alvo);
    bool erro(const std::exception& e);
    QString filtroDeData() const;
    void aplicaFiltros();

    // Lines.
    bool linhaPendente() const;
    void descartaLinhaPendente();
    void limpaEntrada();
    bool podeIncluirLinha();
    void calculaLinha(bde::Table& linha);
    bool postaLinha();
    void totaliza();
    void mostraEstoque();
    bool aprovaDesconto(double percentual);
    bool clienteCadastrado() const;
    bool confirmaSupervisor();
    void voltaDoPrompt();
    void acrescentaNota(const QString& linha);
    double baseDoTotal() const;
    double baseDoAjuste(bool acrescimo) const;
    void percentualDeixado(bool acrescimo);
    bool valorDeixado(bool acrescimo);
    void recalculaTotal();

    QString m_filtroLista;
    bool m_aberta = false;
    bool m_pelaTela = false;
    bool m_criouPedido = false;
    bool m_linhaRecusada = false;
    Qt::FocusReason m_razaoFoco = Qt::OtherFocusReason;
    rtl::Currency m_precoLista;
};

} // namespace orders
