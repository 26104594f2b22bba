#pragma once
// Orders and service orders: the list of orders with their filters, the order's header, its lines with
// their prices, stock questions and discounts, the header's discount and surcharge, and its planned
// installments. The header is the main form's shared order table, so every order screen works on one
// cursor; the lines and installments are read through cursors of the screen.
#include "FormPedido.h"
#include "platform/rtl/Currency.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace vcl {
class TDBComboBox;
class TDBRadioGroup;
} // namespace vcl

namespace orders {

class TPedd_OS : public TFormPedido {
    Q_OBJECT
public:
    explicit TPedd_OS(QWidget* owner = nullptr);
    ~TPedd_OS() override;

    // Above the pages, and the hidden order number the made-to-measure import drives.
    QPushButton* BtnLiberar = nullptr;
    QPushButton* BtnSobMedida = nullptr;
    QFrame* PanelNumero = nullptr;
    QLineEdit* Edit_Pedido = nullptr;
    QPushButton* Bbtn_ajuda = nullptr;

    // "&Acesso".
    QGroupBox* Processo = nullptr;
    QRadioButton* ProcessoPedido = nullptr;
    QRadioButton* ProcessoOS = nullptr;
    QPushButton* BtnImportados = nullptr;
    QPushButton* BtnPendentes = nullptr;
    QPushButton* BtnTodos = nullptr;

    // "&Manutenção": the header panel.
    vcl::TDBEdit* DBEdit_fatura = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_tipopagto = nullptr;
    // The product group (the set list and its import are hidden on this screen).
    vcl::TDBComboBox* DBCombo_local = nullptr;
    QLineEdit* Edit_Desconto = nullptr;
    QLabel* lbl_preco = nullptr;
    vcl::TDBRadioGroup* DBRadio_preco = nullptr;
    QLabel* lbl_estloja = nullptr;
    QLabel* lbl_estdeposito = nullptr;
    // The printouts.
    QPushButton* BtnPedido = nullptr;
    // Present but hidden here: the services, the print mode, "Preço Reduzido", the loyalty card.
    QGroupBox* GrupoServico = nullptr;
    QPushButton* BtnSolicitado = nullptr;
    QPushButton* BtnExecutado = nullptr;
    vcl::TDBEdit* DBEdit_servico = nullptr;
    QComboBox* ComboImpressao = nullptr;
    vcl::TDBRadioGroup* DBRadio_reduzido = nullptr;
    vcl::TDBEdit* DBEdit_cartao = nullptr;
    // Outside the panel.
    QPushButton* BtnOrcamento2 = nullptr;
    vcl::TDBEdit* DBEdit_impresso = nullptr;

    // "&Parcelas": the order's own row beside its installments.
    vcl::TwwDBGrid* wwDBGrid_pedido = nullptr;

    void FormCreate() override;
    void FormShow() override;

    // Access page.
    void Bbtn_incluirClick() override;
    void Edit_PedidoExit();
    void wwDBGrid1DblClick() override;
    void FiltraLista(const QString& filtro);
    void navegadorClick() override;

    // Header.
    void BtnF2Click();
    void DBEdit_descpercExit() override;
    void DBEdit_descvlrExit() override;
    void DBEdit_acrepercExit() override;
    void DBEdit_acrevlrExit() override;
    void DBEdit_servicoExit();
    void BtnPedidoClick();
    void BtnOrcamentoClick();
    // The order (or the quote) printed, as text or, with the hidden choice on "Gráfico", as a page.
    void ImprimePedido(bool orcamento);
    void BtnLiberarClick();
    void BtnSobMedidaClick();
    void lbl_precoClick();

    // Lines.
    void Edit_ProdutoExit() override;
    void Edit_QuantidadeEnter() override;
    void Edit_QuantidadeExit() override;
    void Edit_ValorExit() override;
    void Edit_DescontoEnter();
    void Edit_DescontoExit();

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

protected:
    void iniciaAcesso(QWidget* pagina) override;
    void iniciaManutencao(QWidget* pagina) override;
    void iniciaParcelas(QWidget* pagina) override;
    void preparaTela(core::TT_Inicial& f, bde::Table& pedidos) override;
    void abrePedido() override;
    void mostraNomes() override;
    void limpaEntrada() override;
    void copiaCliente(bde::Table& pedido, bde::Table& clientes) override;
    void clienteAceito(const QString& codigo) override;
    void vendedorAceito() override;
    QString motivoDaLinha(bde::Table& linha) override;
    void totaliza() override;
    void dadosDoPadronizado(ImportacaoPadronizado& dados) override;
    bool podeIncluirDoPadronizado(bde::Table& linhas) override;
    bool gravaPedido() override;
    void depoisDeGravar() override;
    bool confirmaExclusao() override;

private:
    void iniciaItens(QWidget* painel);
    void ligaCabecalhoDaTela();

    void controlesDoTipo(bool novo);
    void criado();
    void segue(QWidget* alvo);
    bool erro(const std::exception& e);
    QString filtroDeData() const;
    void aplicaFiltros();

    // Lines.
    bool podeIncluirLinha();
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
    bool m_criouPedido = false;
    Qt::FocusReason m_razaoFoco = Qt::OtherFocusReason;
    rtl::Currency m_precoLista;
};

} // namespace orders
