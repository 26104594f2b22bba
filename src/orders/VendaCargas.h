#pragma once
// The load invoicing screen "Vendas e Devoluções": the notas made from the orders of a load, listed on the
// access page and completed on the maintenance page (customer, seller, fiscal code, payment form, service,
// cash account, exit data, freight, observations, carrier), with their items shown read-only, the
// below-cost check of an item's price and the refresh that shows other workstations' notas.
#include "notas/Auto0021Tela.h"
#include "platform/vcl/Form.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTimer;
class QWidget;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TDBNavigator;
class TDBRadioGroup;
class TPageControl;
class TwwDBGrid;
class TwwDBLookupCombo;
class TwwDBLookupComboDlg;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace core {
class TNeatoMeter;
}
namespace reports {
class TRadioGroup;
}
namespace masterdata {
class TConsClientes1;
}
namespace printers {
class TPrintFast;
}
namespace notas {
struct RotinasDaEdicao;
}

namespace orders {

class Tfvendascargas : public vcl::TForm,
                       public notas::vendadevol::DadosDaNota,
                       public notas::vendadevol::JanelaDaNota,
                       public notas::vendadevol::ListaDaNota,
                       public notas::vendadevol::ManutencaoDaNota,
                       public notas::vendadevol::FaturamentoDaNota,
                       public notas::vendadevol::CamposDoParceiro,
                       public notas::vendadevol::CamposComplementares {
    Q_OBJECT
public:
    explicit Tfvendascargas(QWidget* owner = nullptr);
    ~Tfvendascargas() override;

    enum Processo { NotaFiscal = 0, ContraNota = 1, ImportacaoPedido = 2 };

    // The window, its list and maintenance pages: JanelaDaNota, ListaDaNota, ManutencaoDaNota.

    // "&Acesso"
    QLineEdit* Carga = nullptr;
    QPushButton* bbtn_incluir = nullptr; // "&Importar"
    core::TNeatoMeter* Percexec = nullptr;
    reports::TRadioGroup* RG_Processo = nullptr;

    // "&Manutenção"
    printers::TPrintFast* PrintFast1 = nullptr; // the prescription's printer, made at its first use

    // "Principal"
    vcl::TDBEdit* DBEdit10 = nullptr; // NRO_NOTA
    vcl::TDBEdit* DBEdit11 = nullptr; // SER_NOTA
    vcl::TDBEdit* DBEdit12 = nullptr; // DT_EMISS
    vcl::TDBEdit* DBEdit_carga = nullptr;
    // the party: CamposDoParceiro
    vcl::TwwDBLookupComboDlg* wwDBLCD_vendedor = nullptr;
    QLabel* lbl_vendedor = nullptr;
    vcl::TwwDBLookupComboDlg* wwDBLCD_cfop = nullptr;
    QLabel* lbl_cfop = nullptr;
    vcl::TwwDBLookupComboDlg* wwDBLCD_formapagto = nullptr;
    QLabel* lbl_formapagto = nullptr;
    vcl::TwwDBLookupCombo* TipoPagamento = nullptr;
    vcl::TDBEdit* DBEdit_servico = nullptr; // TOT_SERV
    QPushButton* btn_descricao = nullptr;
    vcl::TwwDBLookupComboDlg* wwDBLCD_CtaCx = nullptr;
    QLabel* lbl_conta = nullptr;

    // "Dados Complementares": CamposComplementares

    // "Produtos", read-only
    vcl::TwwDBGrid* wwDBGrid2 = nullptr;
    vcl::TDBEdit* DBEdit_quantidade = nullptr;
    vcl::TDBEdit* DBEdit_vlrunitario = nullptr;
    vcl::TDBEdit* DBEdit_percdesc = nullptr;
    vcl::TDBEdit* DBEdit_vlrdesconto = nullptr;
    vcl::TDBEdit* DBEdit_tabela = nullptr;
    vcl::TDBEdit* DBEdit_produto = nullptr; // the product's name

    // "Faturamento": FaturamentoDaNota; the screen's tables: DadosDaNota.

    QPointer<masterdata::TConsClientes1> ConsClientes;

    // The load settings of the last "&Importar Carga" (texts as typed; empty before the first import), and
    // the date of the notas being imported.
    QString DataEmissao, DataSaida, HoraSaida, Entregador, Veiculo;
    QDate DataNota;

    // The tax switches of the accepted fiscal code, and whether item posts sum the nota again.
    QString CalcIcms, CalcFunr, CalcIpi;
    bool TotalizaItens = true;
    // The screen's arithmetic and stock postings: the load's own routines.
    const notas::RotinasDaEdicao* const rotinas;

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Timer1Timer();

    void bbtn_incluirClick();
    void bbtn_gravaClick();
    void bbtn_excluiClick();
    void BBtn_ImpNFClick();
    void BitBtn1Click();
    void btn_geraparcClick();
    void bbtn_sairClick();
    void wwDBGrid1DblClick();
    void AbaSuperiorChanging(int nova, bool& permite);
    void AbaInferiorChange(int aba);
    void navegadorClick();

    void wwDBLCD_clienteEnter();
    void wwDBLCD_clienteExit();
    void wwDBLCD_clienteKeyDown(int& key);
    void wwDBLCD_clienteBeforeDropDown();
    void DBRG_CliFornEnter();
    void DBRG_CliFornClick();
    void DBEdit_nomecliExit();
    void wwDBLCD_vendedorExit();
    void wwDBLCD_cfopEnter();
    void wwDBLCD_cfopExit();
    void wwDBLCD_formapagtoExit();
    void DBEdit_servicoExit();
    void btn_descricaoClick();
    void wwDBLCD_CtaCxEnter();
    void wwDBLCD_CtaCxExit();
    void Calendar_dtsaidaClick();
    void DBEdit_freteExit();
    void DBEdit_financExit();
    void wwDBLCD_observExit();
    void DBEdit_obserChange();
    void EditFreteKeyPress(QChar& key);
    void EditFreteExit();
    void EditEntregarKeyPress(QChar& key);
    void EditEntregarExit();
    void DBEdit17Exit();
    void wwDBLCD_transpExit();
    void DBEdit_placaExit();
    void DBEdit_vlrunitarioExit();
    void wwDBGrid3Exit();

    // The conversion of one order of the load: Edit_peddExit takes its code, MEdit_serieExit converts it
    // (header, items and stock, receivables, the order marked, the nota saved) as one step, or leaves it
    // as it was. The messages of the step come back in `avisos`, shown once it is stored.
    enum class Conversao { Convertido, Recusado, JaConvertido };
    void Edit_peddExit(const QString& codigo);
    Conversao MEdit_serieExit(QStringList& avisos);
    void FazHistorico();
    void AtualizaParcelas();

private:
    void iniciaDados();
    void monta();
    QWidget* montaAcesso();
    QWidget* montaManutencao();
    QWidget* montaPrincipal();
    QWidget* montaComplementares();
    QWidget* montaProdutos();
    QWidget* montaFaturamento();
    void liga();

    int processo() const;
    void ligaParceiro(bool cliente);
    void controlesDeManutencao();
    void mostraNomes();
    void editaCabecalho();
    bool naoCancelaInclusao(const QString& pergunta, QWidget* campo);
    void totalizaNota();
    void vaiParaAcesso(QWidget* foco);
    void foca(QWidget* controle);
    bool confereCusto();
    bool pedeConfiguracao();
    void importaCarga(int carga);
    void escreveCabecalho(const bde::Table& pedido, int controle, const QString& serie, const QString& cfop);
    void escreveItens(const bde::Table& pedido, bool moveEstoque, QStringList& avisos);
    void copiaParcelasDoPedido(const bde::Table& pedido);
    void regraDoTipoDePagamento();
    void gravaNota();
    void refrescaDepoisDeFalha();
    // One step stored whole or not at all: a failure is reported and the screen's tables read again.
    bool passoInteiro(const std::function<void()>& passo);
    void mostraAvisos(const QStringList& avisos);
    void observacaoEQuantidade();
    void numeraNota(const QString& serie, const QString& contador);
    void excluiNota();
    // The nota printer, shown modally on the current nota once its number is stored.
    void abreImpressaoNota();

    bool m_inclusao = false;
    bool m_usoAberto = false;
    bool m_fechando = false;
    QString m_pedido;
    int m_carga = 0;
};

} // namespace orders
