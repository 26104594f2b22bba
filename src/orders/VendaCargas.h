#pragma once
// The load invoicing screen "Vendas e Devoluções": the notas made from the orders of a load, listed on the
// access page and completed on the maintenance page (customer, seller, fiscal code, payment form, service,
// cash account, exit data, freight, observations, carrier), with their items shown read-only, the
// below-cost check of an item's price and the refresh that shows other workstations' notas.
#include "notas/Auto0021Tela.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace notas {
struct RotinasDaEdicao;
}

namespace orders {

// The nota screens' common ground (TelaDaNota) with the load's own: the load to import, the load shown on
// "Principal", the service value, and the items shown as imported.
class Tfvendascargas : public notas::vendadevol::TelaDaNota {
    Q_OBJECT
public:
    explicit Tfvendascargas(QWidget* owner = nullptr);
    ~Tfvendascargas() override;

    // "&Acesso": the load typed for "&Importar" (bbtn_incluir).
    QLineEdit* Carga = nullptr;

    // "Principal"
    vcl::TDBEdit* DBEdit_carga = nullptr;
    vcl::TDBEdit* DBEdit_servico = nullptr; // TOT_SERV
    QPushButton* btn_descricao = nullptr;

    // "Produtos", read-only, with the price table and the product's name.
    vcl::TDBEdit* DBEdit_tabela = nullptr;
    vcl::TDBEdit* DBEdit_produto = nullptr;

    // The load settings of the last "&Importar Carga" (texts as typed; empty before the first import), and
    // the date of the notas being imported.
    QString DataEmissao, DataSaida, HoraSaida, Entregador, Veiculo;
    QDate DataNota;

    // The screen's arithmetic and stock postings: the load's own routines.
    const notas::RotinasDaEdicao* const rotinas;

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Timer1Timer();

    void bbtn_incluirClick();
    void bbtn_excluiClick();
    void BitBtn1Click();
    void btn_geraparcClick();
    void bbtn_sairClick();
    void wwDBGrid1DblClick();
    void AbaSuperiorChanging(int nova, bool& permite);
    void AbaInferiorChange(int aba);
    void navegadorClick();

    void wwDBLCD_clienteBeforeDropDown();
    void wwDBLCD_cfopEnter();
    void wwDBLCD_cfopExit();
    void wwDBLCD_formapagtoExit();
    void DBEdit_servicoExit();
    void btn_descricaoClick();
    void wwDBLCD_CtaCxEnter();
    void wwDBLCD_CtaCxExit();
    void wwDBLCD_observExit();
    void DBEdit_obserChange();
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

protected:
    int processo() const override;
    void parceiroMostrado(bool fornecedor) override;
    void desisteDaInclusao() override;
    void apagaItem() override;
    bool gravaNota() override;
    void notaGravada(bool livro1) override;
    bool preparaImpressao(QString& serie, QString& contador) override;
    void antesDeNumerar(const QString& serie) override;
    void numeraTitulos(const QString& numero, const QString& serie) override;
    void imprimeNumerada(int controle) override;
    void parcelasNaoConferem() override;
    void totalDaGravacao() override;

private:
    void iniciaDados();
    QWidget* montaAcesso() override;
    QWidget* montaPrincipal() override;
    QWidget* montaComplementares() override;
    QWidget* montaProdutos() override;
    QWidget* montaFaturamento() override;
    void liga();

    void controlesDeManutencao();
    void mostraNomes();
    void totalizaNota();
    void vaiParaAcesso(QWidget* foco);
    bool confereCusto();
    bool pedeConfiguracao();
    void importaCarga(int carga);
    void escreveCabecalho(const bde::Table& pedido, int controle, const QString& serie, const QString& cfop);
    void escreveItens(const bde::Table& pedido, bool moveEstoque, QStringList& avisos);
    void copiaParcelasDoPedido(const bde::Table& pedido);
    void regraDoTipoDePagamento();
    void mostraAvisos(const QStringList& avisos);
    // The nota printer, shown modally on the current nota once its number is stored.
    void abreImpressaoNota();

    bool m_inclusao = false;
    QString m_pedido;
    int m_carga = 0;
};

} // namespace orders
