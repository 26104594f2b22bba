#pragma once
// The orders of a delivery load: a load number, the order number proposed in it, the order's header in
// the main form's shared order table, its lines with the price tables "00" to "09" (table "09" is goods
// given free) and its planned installments, all of them found by the order's code and its load.
#include "TelaPedido.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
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
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace orders {

class TFPedidos : public vcl::TForm, protected EstadoDoPedido {
    Q_OBJECT
public:
    explicit TFPedidos(QWidget* owner = nullptr);
    ~TFPedidos() override;

    vcl::TPageControl* PageControl1 = nullptr;
    QPushButton* Bbtn_sair = nullptr;

    // "&Acesso".
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QLineEdit* Edit1 = nullptr;       // the load
    QLineEdit* Edit_codigo = nullptr; // the order number in the load
    QPushButton* Bbtn_incluir = nullptr;

    // "&Manutenção".
    vcl::TDBEdit* DBEdit_data = nullptr;
    QPushButton* BtnCalendario = nullptr;
    vcl::TDBEdit* DBEdit_carga = nullptr;
    vcl::TDBEdit* DBEdit_codigo = nullptr;
    vcl::TDBEdit* cliente = nullptr;
    QPushButton* BtnF2 = nullptr;
    QLabel* lbl_cliente = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_vendedor = nullptr;
    QLabel* lbl_vendedor = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_formapagto = nullptr;
    QLabel* lbl_forma = nullptr;
    vcl::TSpinEdit* SpinPadronizados = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_padronizados = nullptr;
    QPushButton* BtnImportaProdutos = nullptr;
    vcl::TwwDBLookupCombo* Edit_Produto = nullptr;
    QLineEdit* Edit_Tabela = nullptr;
    QLineEdit* Edit_Quantidade = nullptr;
    QLineEdit* Edit_Valor = nullptr;
    QLineEdit* Edit_Perc = nullptr;
    QLineEdit* Edit_VlDesc = nullptr;
    QFrame* PanelPreco = nullptr;
    QLabel* lbl_vlproduto = nullptr;
    QLabel* lbl_vltabela = nullptr;
    vcl::TwwDBGrid* wwDBGrid_itens = nullptr;
    vcl::TDBEdit* DBEdit_descperc = nullptr;
    vcl::TDBEdit* DBEdit_descvlr = nullptr;
    vcl::TDBEdit* DBEdit_acreperc = nullptr;
    vcl::TDBEdit* DBEdit_acrevlr = nullptr;
    vcl::TDBText* DBText_total = nullptr;
    vcl::TDBEdit* DBEdit_emitido = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_tpagto = nullptr;
    vcl::TDBEdit* DBEdit_gerado = nullptr;
    vcl::TDBNavigator* navegador = nullptr;
    QPushButton* Bbtn_grava = nullptr;
    QPushButton* Bbtn_exclui = nullptr;

    // "&Parcelas".
    vcl::TwwDBGrid* wwDBGrid_parcelas = nullptr;
    QPushButton* BtnGeraParcelas = nullptr;
    QPushButton* BtnGravaParcelas = nullptr;

    // The shared order table (the customer lookup writes into the order behind it), lines, installments.
    bde::DataSource* wwsrc_pedd = nullptr;
    bde::Table* tbl_item = nullptr;
    bde::DataSource* wwsrc_item = nullptr;
    bde::Table* tbl_parcelas = nullptr;
    bde::DataSource* wwsrc_parcelas = nullptr;
    QTimer* Timer1 = nullptr;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;

    void Bbtn_incluirClick();
    void Edit_codigoEnter();
    void Edit_codigoExit();
    void wwDBGrid1DblClick();
    void Timer1Timer();
    void clienteExit();
    void AbreConsultaClientes(bool modal);
    void wwDBLCD_vendedorExit();
    bool wwDBLCD_formapagtoExit();
    void Edit_ProdutoExit();
    void Edit_TabelaExit();
    void Edit_QuantidadeEnter();
    void Edit_QuantidadeEnterKey();
    void Edit_PercExit();
    void Edit_VlDescExit();
    void wwDBGrid_itensDblClick();
    void BtnImportaProdutosClick();
    void DBEdit_descvlrExit();
    void DBEdit_acrepercExit();
    void DBEdit_acrevlrExit();
    void Bbtn_gravaClick();
    void Bbtn_excluiClick();
    void GeraParcelas();
    void BtnGravaParcelasClick();

private:
    void iniciaAcesso(QWidget* pagina);
    void iniciaManutencao(QWidget* pagina);
    void iniciaItens(QWidget* pagina, QWidget* grupo);
    void iniciaParcelas(QWidget* pagina);

    void vaiPara(int pagina);
    void abrePedido();
    void habilita(bool novo);
    void mostraNomes();
    bool cargaDigitada(qint64* carga);
    QString tabela() const;
    void segue(QWidget* de, QWidget* alvo);

    bool linhaPendente() const;
    void descartaLinhaPendente();
    void limpaEntrada();
    void calculaLinha(bde::Table& linha);
    bool postaLinha();
    void excluiLinha();
    void retotaliza(bool posta);

    QList<QWidget*> m_ordem;
    QByteArray m_indiceAnterior;
    bool m_aberta = false;
    bool m_pelaTela = false;
    bool m_digitaPreco = false;
    bool m_linhaRecusada = false;
    bool m_repostando = false;
};

} // namespace orders
