#pragma once
// The orders of a delivery load: a load number, the order number proposed in it, the order's header in
// the main form's shared order table, its lines with the price tables "00" to "09" (table "09" is goods
// given free) and its planned installments, all of them found by the order's code and its load.
#include "FormPedido.h"

namespace orders {

class TFPedidos : public TFormPedido {
    Q_OBJECT
public:
    explicit TFPedidos(QWidget* owner = nullptr);
    ~TFPedidos() override;

    // "&Acesso".
    QLineEdit* Edit1 = nullptr; // the load

    // "&Manutenção".
    QLineEdit* Edit_Tabela = nullptr;
    QLineEdit* Edit_Perc = nullptr;
    QLineEdit* Edit_VlDesc = nullptr;
    QFrame* PanelPreco = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_tpagto = nullptr;

    void FormActivate() override;

    void Bbtn_incluirClick() override;
    void Edit_codigoEnter();
    void Edit_codigoExit();
    void AbreConsultaClientes(bool modal) override;
    void Edit_ProdutoExit() override;
    void Edit_TabelaExit();
    void Edit_QuantidadeEnter() override;
    void Edit_QuantidadeEnterKey();
    void Edit_PercExit();
    void Edit_VlDescExit();
    void wwDBGrid_itensDblClick();
    void DBEdit_descvlrExit() override;
    void DBEdit_acrepercExit() override;
    void DBEdit_acrevlrExit() override;

protected:
    void iniciaAcesso(QWidget* pagina) override;
    void iniciaManutencao(QWidget* pagina) override;
    void preparaTela(core::TT_Inicial& f, bde::Table& pedidos) override;
    void restauraLista(bde::Table& pedidos) override;
    void habilita(bool novo) override;
    void mostraNomes() override;
    void limpaEntrada() override;
    void copiaCliente(bde::Table& pedido, bde::Table& clientes) override;
    QString motivoDaLinha(bde::Table& linha) override;
    bool postaLinha() override;
    void totaliza() override;
    void dadosDoPadronizado(ImportacaoPadronizado& dados) override;
    bool gravaPedido() override;

private:
    void iniciaItens(QWidget* pagina, QWidget* grupo);

    bool cargaDigitada(qint64* carga);
    QString tabela() const;
    void segue(QWidget* de, QWidget* alvo);
    void excluiLinha();
    void retotaliza(bool posta);

    QList<QWidget*> m_ordem;
    QByteArray m_indiceAnterior;
    bool m_digitaPreco = false;
    bool m_repostando = false;
};

} // namespace orders
