#pragma once
// The orders of a delivery load: a load number, the order number proposed in it, the order's header in
// the main form's shared order table, its lines with the price tables "00" to "09" (table "09" is goods
// given free) and its planned installments, all of them found by the order's code and its load.
#include "FormPedido.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vcl {
class TDBEdit;
class TwwDBLookupCombo;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace orders {

class TFPedidos : public TFormPedido {
    Q_OBJECT
public:
    explicit TFPedidos(QWidget* owner = nullptr);
    ~TFPedidos() override;

    // "&Acesso".
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    QLineEdit* Edit1 = nullptr;       // the load
    QLineEdit* Edit_codigo = nullptr; // the order number in the load

    // "&Manutenção".
    QPushButton* BtnCalendario = nullptr;
    vcl::TDBEdit* DBEdit_carga = nullptr;
    vcl::TDBEdit* DBEdit_codigo = nullptr;
    QLineEdit* Edit_Tabela = nullptr;
    QLineEdit* Edit_Perc = nullptr;
    QLineEdit* Edit_VlDesc = nullptr;
    QFrame* PanelPreco = nullptr;
    QLabel* lbl_vlproduto = nullptr;
    QLabel* lbl_vltabela = nullptr;
    vcl::TDBEdit* DBEdit_emitido = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_tpagto = nullptr;
    vcl::TDBEdit* DBEdit_gerado = nullptr;

    void FormActivate() override;

    void Bbtn_incluirClick() override;
    void Edit_codigoEnter();
    void Edit_codigoExit();
    void AbreConsultaClientes(bool modal) override;
    void Edit_ProdutoExit();
    void Edit_TabelaExit();
    void Edit_QuantidadeEnter();
    void Edit_QuantidadeEnterKey();
    void Edit_PercExit();
    void Edit_VlDescExit();
    void wwDBGrid_itensDblClick();
    void DBEdit_descvlrExit();
    void DBEdit_acrepercExit();
    void DBEdit_acrevlrExit();

protected:
    QList<bde::Table*> tabelasDaTela(core::TT_Inicial& f) const override;
    void preparaLista(bde::Table& pedidos) override;
    void ligaCadastros(core::TT_Inicial& f) override;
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
    void iniciaAcesso(QWidget* pagina);
    void iniciaManutencao(QWidget* pagina);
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
