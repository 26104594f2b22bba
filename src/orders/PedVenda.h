#pragma once
// Sale orders that leave on delivery loads and are made to measure: each order carries a load, each line
// can be split into product complements with their own quantity and value (the production lines of
// ProdPedi.db), and the production lines follow their order's load and emission mark on every save.
#include "FormPedido.h"

#include <QPointer>

class QGroupBox;
class QRadioButton;

namespace orders {

class TFAjusteQtde;

class TFPedVenda : public TFormPedido {
    Q_OBJECT
public:
    explicit TFPedVenda(QWidget* owner = nullptr);
    ~TFPedVenda() override;

    // "&Acesso".
    vcl::TDBEdit* DBEdit_cargaAcesso = nullptr;
    QGroupBox* GrupoVisualizacao = nullptr;
    QRadioButton* RadioEmitidos = nullptr;
    QRadioButton* RadioNaoEmitidos = nullptr;
    QRadioButton* RadioTodos = nullptr;
    QRadioButton* RadioPendentes = nullptr;

    // "&Manutenção".
    vcl::TwwDBLookupCombo* wwDBLCD_tabela = nullptr;
    QFrame* PanelEstoque = nullptr;
    QLabel* lbl_estoque = nullptr;
    vcl::TDBText* DBText_conceito = nullptr;
    QLabel* lbl_total = nullptr; // "Valor Total:"
    QPushButton* BtnExcluirProduto = nullptr;
    vcl::TDBText* DBText_codigo = nullptr;
    vcl::TDBText* DBText_tipo = nullptr;
    QLabel* StatusLinha = nullptr;
    QPushButton* BtnVendas = nullptr;
    QPushButton* BtnCargas = nullptr;

    // "Carregamento": the shared production lines.
    vcl::TwwDBGrid* wwDBGrid_producao = nullptr;
    bde::DataSource* wwsrc_producao = nullptr;

    void FormActivate() override;

    void FiltraLista(int escolha); // 0 "Emitidos", 1 "Não Emitidos", 2 "Todos", 3 "Pendentes"
    void Bbtn_incluirClick() override;
    void Edit_codigoExit();
    void AbreCarregamento();
    void Edit_ProdutoEnterKey();
    void Edit_ProdutoExit() override;
    void Edit_QuantidadeEnter() override;
    void Edit_QuantidadeExit() override;
    void Edit_ValorEnter() override;
    void Edit_ValorExit() override;
    void BtnExcluirProdutoClick();
    void BtnVendasClick();
    void DBEdit_descpercExit() override;
    void DBEdit_descvlrExit() override;
    void DBEdit_acrepercExit() override;
    void DBEdit_acrevlrExit() override;
    void BtnCargasClick();
    void BtnOrcamentoClick();

    // What the complements dialog and the printouts read of the line being typed.
    QString CodigoPedido() const;
    QString ProdutoDigitado() const;
    QString CargaDigitada() const;
    double QuantidadeDigitada() const;
    void SetValorUnitario(double valor);
    QString ValorUnitarioTexto() const;

protected:
    void iniciaAcesso(QWidget* pagina) override;
    void iniciaManutencao(QWidget* pagina) override;
    void preparaTela(core::TT_Inicial& f, bde::Table& pedidos) override;
    void antesDeFechar() override;
    void restauraLista(bde::Table& pedidos) override;
    void abreControles() override;
    void mostraNomes() override;
    void limpaEntrada() override;
    void copiaCliente(bde::Table& pedido, bde::Table& clientes) override;
    void formaAceita() override;
    QString motivoDaLinha(bde::Table& linha) override;
    void totaliza() override;
    void dadosDoPadronizado(ImportacaoPadronizado& dados) override;
    bool gravaPedido() override;
    void excluiPedido() override;
    void depoisDeExcluir() override;

private:
    void iniciaItens(QWidget* painel);
    void iniciaCarregamento(QWidget* pagina);

    void novoPedido(const QString& codigo);
    QString tabelaDePreco() const;
    int limiteDeItens() const;
    double somaDasLinhas() const;

    QString m_filtroAnterior;
    bool m_filtradoAntes = false;
    QPointer<TFAjusteQtde> m_complementos;
};

} // namespace orders
