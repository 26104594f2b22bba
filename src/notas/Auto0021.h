#pragma once
// The sale and return screen "Vendas e Devoluções", the editor of the sale document: a nota, a contra nota
// or an imported order is started on the access page, its header checked field by field, and its items
// typed one at a time with their stock postings and taxes. The recording, the installments, the
// numbering and printing, the deletions and the imports are commands of their own (Auto0021Gravacao.cpp,
// Auto0021Importacao.cpp), each wired from the constructor like the screen's other command groups.
#include "Auto0021Tela.h"
#include "platform/vcl/Form.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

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
class TDBText;
class TMaskEdit;
class TPageControl;
class TwwDBGrid;
class TwwDBLookupCombo;
class TwwDBLookupComboDlg;
class TwwIncrementalSearch;
class TwwKeyCombo;
class TwwLookupEdit;
} // namespace vcl

namespace core {
class TNeatoMeter;
struct RegrasCalculaItem;
struct RegrasItemSemImpostos;
struct RegrasTotalizaNota;
} // namespace core
namespace reports {
class TRadioGroup;
}
namespace masterdata {
class TConsClientes1;
class TConsProduto;
} // namespace masterdata
namespace counter {
class TGeraParcelas;
}
namespace printers {
class TPrintFast;
}

namespace notas {

class TRelDuplicata;

// The routines unit of a customer edition: its stock posting, item line and nota totals, called where the
// sale screen calls the core's (ValidaKORD, ValidaBRISCA, ValidaNota, validacLirna).
struct RotinasDaEdicao {
    void (*AtualizaEstoque)(const QString& sinal, const QString& operacao, const QString& produto,
                            const QDate& data, double quantidade, bde::Table& dias, bde::Table& produtos);
    // CalculaItem, or CalculaItemSemImpostos where the edition calls that one; with the code's switches.
    void (*CalculaItem)(bde::Table& itens, bde::Table& tributos, bde::Table& clientes, bde::Table& parametros,
                        bde::Table& fornecedores, const QString& icms, const QString& funrural,
                        const QString& ipi);
    void (*TotalizaNota)(bde::Table& itens, bde::Table& parametros, bde::Table& tabelaPrecos,
                         bde::Table& produtos, bde::Table& vendedor, bde::Table& nota);
};

// What the nota's minimum-stock warning on entering the unit price does.
enum class EstoqueMinimo {
    SemAviso,
    AvisaEPropoe,     // at or below the minimum: the warning, then the price proposed as usual
    AvisaEPara,       // at or below the minimum: the warning and no price proposed
    AvisaAbaixoEPara, // only below the minimum: the warning and no price proposed
};

class TVenda_devol : public vendadevol::TelaDaNota {
    Q_OBJECT
public:
    explicit TVenda_devol(QWidget* owner = nullptr);
    ~TVenda_devol() override;

    // What an import writes beyond the order's header, items and installments.
    struct OpcoesImportacao {
        bool dataDaFatura = true;         // DT_EMISS from the order's DATA_FATURA
        bool camposDaVenda = true;        // PRACA_CLI, VL_COMISS, TPAGTO and the items' SEQ_PRODUTO
        bool estoque = true;              // the items' stock postings
        bool descricaoDoPedido = false;   // DESPROD from the order item's DESCRICAO
        bool medidorEmPercentual = false; // the red meter counts percent instead of items
        bool numeroDoPedido = true;       // a request's nota takes the order's code as its number
        // The fiscal codes proposed for the order's customer (in RS / elsewhere) and payment (at sight / on
        // terms): "AvistaRS", "AprazoRS", "AvistaFORA", "AprazoFORA"; empty, the parameters' CFOP row gives
        // them.
        QStringList cfopsPropostos;
        // An item short of stock (sale code, ESTQ_NEGAT "Não") is left out with two warnings.
        bool itemSemEstoqueSai = false;
    };

    // The screens that are this one with differences (the nota reissue, the customer editions) give these
    // at construction; the handlers read them where the screens differ. The sale screen's are the defaults.
    struct Opcoes {
        // ---- controls and commands
        bool segundoLivro = true;      // the book buttons, "Tipo" and the nota's book (AUXILIAR, Ind)
        bool caixaMoeda = true;        // the currency box of "Principal" (the reissue's bank)
        bool tipoPagamento = true;     // TPAGTO: its field of "Principal" and chooser of "Faturamento"
        bool tipoNosTitulos = true;    // "&Grava" copies TPAGTO to the receivables' HIST_BANCO
        bool editaItem = true;         // "E&dita Item"
        bool receitaECarne = true;     // "&Receita" and "&Carnê"
        bool impressaoDoPedido = true; // "Pedido" of "Principal"
        bool consultasPorTecla = true; // F6 and F3 of the partner, F6 of the product, F12 of the list
        bool servico = false;      // "Vlr.Serviço" with "&Descrição" on "Principal" (TOT_SERV, TOT_ISS)
        bool campoDoPedido = true; // "Pedido" (PEDD_IMP) on "Dados Complementares"
        bool volumesAntes = false; // the volumes come before the observations on that page

        // ---- the header
        bool contaAoIncluir = true;    // a new nota of an own series takes CONTA from CTACX_VENDAS
        bool vendedorDoCliente = true; // a customer chosen brings its seller
        bool cfopExterior = false;     // codes of foreign trade ("3") for any partner
        bool avisaCupom = false;       // a coupon opened from the list is refused with a message
        int saltoDaObservacao = 120;   // OBSERV2 length that sends the cursor to OBSERV3
        bool larguraDoLayout = false;  // OBSERV2's width from the nota layout row "OBSERV2" (80 without one)
        bool observacaoAoTransportador = false; // leaving OBSERV3 goes to the carrier

        // ---- the items
        bool movimentaEstoque = true;
        bool transferencia = true; // customer "001840": the second stock (and the import's CFOP)
        const char* precoDoProduto = "PRECO_VEND";
        bool mantemPreco = false;         // a unit price already there is not proposed again
        bool nomeAoEntrar = true;         // entering the product shows the name of the code it held
        bool descricaoDoCadastro = false; // DESPROD from the register at every post of an item
        bool nomeDoProduto = false;       // NOME_PRODUTO from the register at every post of an item
        EstoqueMinimo estoqueMinimo = EstoqueMinimo::SemAviso;
        // An edition's own routines; without them the core's under the rules below (none: the sale's).
        const RotinasDaEdicao* rotinas = nullptr;
        core::RegrasCalculaItem (*regrasDoItem)() = nullptr;
        core::RegrasItemSemImpostos (*regrasSemImpostos)() = nullptr;
        core::RegrasTotalizaNota (*regrasDaNota)() = nullptr;

        // ---- recording, installments, printing and deletion
        bool caixaNaGravacao = true;        // "&Grava" posts cash (caixaDaGravacao)
        bool historicoNaGravacao = false;   // "&Grava" writes the nota's product history again
        bool linhaSemItens = true;          // a nota recorded without items stores an empty one
        bool parcelasPorVencimento = false; // the installments walk the receivables by due date
        bool parcelasNaImpressao = true;    // "&Imprime " generates missing installments
        bool observacaoTributaria = true;   // "&Imprime " fills an empty OBSERV2 from the tax situation
        bool volumesNaImpressao = true;     // the "Trebuco" volumes at printing
        bool descontoNaObservacao = false;  // "&Imprime " writes "Desconto: " + VL_DESC into OBSERV3
        QString moduloDeImpressao = QStringLiteral("AUTO0121");
        bool estornaNaExclusao = true;      // deleting a nota takes back its cash and history
        bool pedidoVoltaNaExclusao = false; // deleting a nota sets its order back to GERADO "Não"
        bool pedidoSoDaImportacao = false;  // ... only a nota an import made (TIPO_NOTA "Importacao")
        bool estoqueDoCupom = false;        // deleting a coupon's item ("CF") gives back the stock it took

        // ---- the requests of the other screens
        bool atendePedidos = true;  // the coupon to turn and the order to import, when shown
        bool pedidoRestrito = true; // an order's restriction banner and its release
        QString telaDoBalcao = QStringLiteral("Venda_balcao"); // restored after a coupon was turned
        OpcoesImportacao importacao;

        // ---- the access page, the observations, the print, and the import by loaded quantities
        int processoInicial = NotaFiscal; // the process the access page starts on
        int larguraDasObservacoes = 120;  // OBSERV2 and OBSERV3 as typed
        // The registered print "&Imprime " opens on the numbered nota, owned by the screen; empty, the
        // text-mode nota printer.
        QString impressaoDaEdicao;
        // The nota's own fiscal codes for the order's customer and payment, in the order of cfopsPropostos:
        // the header takes them (the box keeps the proposal), and the items' switches and FORA_ESTB come
        // from them. Empty, the header takes the code of the box.
        QStringList cfopsDaNota;
        // Set, an import bills what the order's complement rows (ProdPedi.db) say was loaded, reading their
        // ordered quantity with this, marks the order and its rows issued and leaves the rest in a pending
        // order.
        double (*qtdeDoComplemento)(const QString& texto) = nullptr;
        // ---- the screen's own window, observations and import
        QString titulo = QStringLiteral("Vendas e Devoluções");
        bool observacao3 = true;       // the second observation line (OBSERV3)
        bool conceitoNaContraNota = false; // the customer's concept stays shown on a contra nota
        bool produtoAposPlaca = true;  // leaving "Placa" puts the cursor on the product
        bool duplicataNaGravacao = true; // "&Grava" refreshes the duplicata form's receivables
        bool nomeNaConsultaDoProduto = false; // the product lookup lists NOME before CODIGO
        // The order box proposes this code whatever the customer's state and payment (empty: by them).
        QString cfopDoPedido;
        bool percentuaisDoPedido = true; // the import copies PER_DESC and PER_ACRE
        bool observacaoDoPedido = true;  // the import writes its OBSERV2 line
        // Totals that leave the header's discount out (the lines' alone): a nota of an order keeps the
        // order's own discount and surcharge in them, so they come to the order's total however often they
        // are worked out.
        bool descontoDoPedidoNoTotal = false;
        bool volumesDoPedido = true;     // the import sums NTQUANTID
    };
    const Opcoes& opcoes() const { return m_opcoes; }

    // ---- the form, the list, the pages and the controls every nota screen has: TelaDaNota

    // ---- "&Acesso"
    vcl::TMaskEdit* MEdit_dtnota = nullptr;
    QLineEdit* Tipo = nullptr;
    QPushButton* B1 = nullptr;
    QPushButton* B2 = nullptr;
    QPushButton* B3 = nullptr;
    QLabel* lbl = nullptr;
    vcl::TMaskEdit* MEdit_serie = nullptr;
    QLineEdit* Edit_nota = nullptr;
    vcl::TwwDBLookupComboDlg* Edit_Pedd = nullptr;
    vcl::TwwDBLookupComboDlg* Edit_cfop = nullptr;

    // ---- "&Manutenção"
    QPushButton* BitBtn2 = nullptr; // "&Carnê"; PrintFast1 prints "Pedido", "&Receita" and "&Carnê"

    // "Principal"
    vcl::TwwDBLookupComboDlg* wwDBLookupComboDlg1 = nullptr; // MOEDA
    vcl::TDBEdit* Ind = nullptr;                             // AUXILIAR
    vcl::TDBEdit* DBEdit18 = nullptr;                        // TPAGTO
    QPushButton* Button2 = nullptr;                          // "Pedido"
    // The service value with its description (the reissue's and the editions').
    vcl::TDBEdit* DBEdit_vlrservico = nullptr;
    QPushButton* Button1 = nullptr; // "&Descrição"

    // "Dados Complementares": CamposComplementares

    // "Produtos"
    vcl::TwwDBLookupComboDlg* Edit_Produto = nullptr;
    QLabel* lbl_produto = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCombo_tabelas = nullptr;
    QLabel* lbl_estoque = nullptr;     // "Estoque Atual:"
    QLabel* lbl_precoprod = nullptr;   // "Vlr.Unit.no Produto:"
    QLabel* lbl_precotabela = nullptr; // "Vlr.Unit.na Tabela :"
    vcl::TwwDBGrid* wwDBGrid4 = nullptr;
    QPushButton* BBtn_EdReg = nullptr;

    // ---- datasets of the screen beside the nota's
    bde::Table* Cliente = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    bde::Table* CFOP = nullptr;
    bde::Table* Produtos = nullptr;
    // The main form's products, bound when the screen is shown.
    bde::DataSource* wwsrc_produto = nullptr;

    // The product lookup the screen owns; made at its first use and kept (it hides when closed).
    QPointer<masterdata::TConsProduto> ConsProduto;

    // ---- state
    // The series typed when the nota was started, without blanks.
    QString SerieDigitada;

    // ---- handlers
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    // Closed while a nota is being included ("&Sair" disabled): a nota with items stays until it is recorded;
    // a header alone is no nota, and goes. Otherwise as the shared screen closes.
    bool FormCloseQuery() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void Timer1Timer();
    void bbtn_sairClick();
    void bbtn_ajudaClick();

    void B1Click();
    void B2Click();
    void B3Click();
    void TipoEnter();

    void bbtn_incluirClick();
    void RG_ProcessoClick();
    void MEdit_dtnotaExit();
    void MEdit_serieEnter();
    void MEdit_serieExit();
    void Edit_notaExit();
    void comp_inclusao();
    void comp_alteracao();
    void Edita_Item();
    void labels();
    void preenche_labels();

    void wwDBGrid1DblClick();
    void AbaSuperiorChanging(int novaPagina, bool& permite);
    void navegadorClick();
    void AbaInferiorChange(int aba);

    void wwDBLCD_cfopExit();
    void wwDBLCD_formapagtoExit();
    void wwDBLCD_observExit();
    void wwDBLCD_CtaCxEnter();
    void wwDBLCD_CtaCxExit();
    void wwDBLCD_transpExit();
    void DBEdit_dtsaidaEnter();
    void DBEdit_hsaidaEnter();
    void DBEdit_obserChange();
    void DBEdit17Exit();
    void DBEdit_placaExit();
    void Button1Click();
    void DBEdit_vlrservicoExit();
    void DBEdit_vlrservicoKeyDown(int& key);
    void DBEdit_obserEnter();
    void DBEdit16Exit();

    void Edit_ProdutoEnter();
    void Edit_produtoExit();
    void Edit_ProdutoKeyDown(int& key);
    void wwDBLCombo_tabelasEnter();
    void wwDBLCombo_tabelasExit();
    void DBEdit_quantidadeEnter();
    void DBEdit_quantidadeExit();
    void DBEdit_vlrunitarioEnter();
    void DBEdit_vlrunitarioExit();
    void DBEdit_percdescExit();
    void DBEdit_vlrdescontoExit();
    void wwDBGrid2Enter();
    void wwDBGrid2Click();
    void wwDBGrid2DblClick();
    void BBtn_EdRegClick();

    // Recording, installments, printing, deletion and the printouts of the nota.
    void btn_geraparcClick();
    void wwDBGrid3Exit();
    bool saiDaGradeDeParcelas();
    bool gradeDeParcelasDeixada() override;
    bool naGradeDeParcelas() const;
    void parcelasNaoConferem() override;
    void totalDaGravacao() override;
    void bbtn_excluiClick();
    void Button2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    // The balances of the receivables as "&Grava" records them.
    void AtualizaParcelas();

    // Importing an order (Auto0021Importacao.cpp).
    void Edit_peddExit();
    void Edit_PeddCloseUp();
    void Edit_cfopCloseUp();

protected:
    // For a screen that is this one with differences (its class name is how lookups find it).
    TVenda_devol(QWidget* owner, const QString& classe, const Opcoes& opcoes);
    const Opcoes m_opcoes;

    // "&Grava", inside its transaction: the cash posting of the recorded nota; true when the list is then to
    // show the first book.
    virtual bool caixaDaGravacao();
    // "&Imprime", once the nota is numbered.
    void imprimeNumerada(int controle) override;
    bool preparaImpressao(QString& serie, QString& contador) override;
    void antesDeNumerar(const QString& serie) override;
    void numeraTitulos(const QString& numero, const QString& serie) override;
    // Where the cursor goes from an accepted unit price.
    virtual QWidget* depoisDoPreco();

    int processo() const override { return m_processo; }
    void parceiroMostrado(bool fornecedor) override;
    void desisteDaInclusao() override;
    void apagaItem() override;
    bool gravaNota() override;
    void notaGravada(bool livro1) override;

private:
    friend class TReemite;
    // Hides what the options leave out.
    void aplicaOpcoes();
    QWidget* montaAcesso() override;
    QWidget* montaPrincipal() override;
    QWidget* montaComplementares() override;
    QWidget* montaProdutos() override;
    QWidget* montaFaturamento() override;
    void iniciaDados();
    void iniciaAcesso();
    void iniciaInclusao();
    void iniciaCabecalho();
    void iniciaComplementares();
    void iniciaItens();
    void iniciaGravacao();
    void iniciaImpressoes();

    // The requests of the counter sale and the order screens, served when the screen is shown and ended
    // when it closes.
    bool atendePedidos();
    void encerraPedidos();
    // "&Incluir" with the process "Importação Pedido/O.S.".
    void preparaImportacao();
    void iniciaImportacao();
    // The checks of an import in their order, then the import; false when refused (nothing written).
    bool confereEImporta();
    bool importaPedido();
    // The fiscal code proposed for an order of a customer of that state, with or without payment form.
    QString cfopProposto(const QString& uf, bool aPrazo) const;
    void parcelasDoPedido(const QString& pedido);
    bool atendeImportacao();
    bool atendeCupom();
    int controleDoCupom(const QString& numero);
    // A coupon the counter cancelled is no sale: it is refused, with a message, as a nota.
    bool recusaCupomCancelado();
    void somaDescontoDoPedido();
    // The coupon being made a nota: the items the fiscal printer cancelled leave it (their stock went back
    // when they were cancelled, its totals already leave them out), and its tax amounts are taken to cents,
    // as a nota keeps them.
    void itensDoCupomNaNota();
    bool m_requisicaoPedido = false; // serving an order-import request
    QString m_pedidoProposto;        // the order whose fiscal code the box was given
    QString m_foraDoEstabImport;     // FORA_ESTB of the code accepted in the CFOP box
    bool m_importando = false;       // items being written by an import keep the description it gives

    // The import by loaded quantities (Auto0021Carregamento.cpp), inside the import's transaction: the
    // items, their stock, the totals and observations, the order's complement rows marked and the pending
    // order; the pending order's code ("" for none).
    QString importaCarregado(int controle, const QDate& data, const QString& cfopNota, bool moveEstoque,
                             QStringList& semEstoque);
    // An imported item's line worked out by the screen's routine with the code's switches.
    void calculaItemImportado(const QString& cliente);
    QString m_cfopDaNota; // the nota's own code, when the options give one

    // Registers a control's Enter and Exit handlers.
    void aoEntrar(QWidget* controle, std::function<void()> acao);
    void aoSair(QWidget* controle, std::function<void()> acao);
    // A lower tab's page set up, its first field entered when `focaPrimeiro`.
    void mostraAbaInferior(int aba, bool focaPrimeiro);
    void vaiParaManutencao(int aba);
    void vaiParaAcesso();
    bool cabecalhoAberto() const;
    void postaCabecalho();

    // Starting a document.
    void filtraLivro(const QString& livro);
    void novoDocumento(const QString& serie, const QString& numero);
    void mostraRotulos(bool procura);
    void mostraCliente(bool doCliente);

    // The header's fiscal code: its row, found by CODIGO (false when there is none).
    bool achaCfop();
    void pegaChavesDoCfop();
    bool foraDoEstabelecimento();
    QString operacaoDoCfop() const;

    // Items.
    QString parametro(const char* campo) const;
    bool ajuste(const char* campo) const;
    bool itemAberto() const;
    void iniciaItem(const QString& codigo);
    QString tabelaEscolhida() const;
    bool precoDaTabela(double& preco);
    void mostraInformacoes(bool visiveis);
    void lancaEstoque(const QString& sinal, double quantidade);
    bool estoqueBasta(double quantidade);
    bool avisoDeEstoqueMinimo();
    core::RegrasCalculaItem regrasDoItem() const;
    void devolveEstoquePendente();
    void lancaEstoquePendente(bde::Table& itens);
    void desfazEstoquePendente();
    bool confereCusto();
    void numeroDeSerie();
    void calculaItem(bool comImpostos);
    void recusaCfop(const QString& aviso);
    void pesosUnitarios();
    void totaliza();

    // The nota's one cash movement is the one its CTRL_LCTCX names: a new one is taken and counted once; one
    // that exists takes the new value instead (its balance moved by the difference).
    void lancaCaixa(const QString& documento, const QString& complemento, const QString& contaMovimento,
                    double valor);
    // Takes the movement CTRL_LCTCX names out of the cash book and its day balance, as it was counted.
    void estornaCaixa();
    void excluiItem();

    // Stock postings made for the item being typed and not yet posted with it: given back when the item is
    // cancelled or dropped.
    struct LancamentoItem {
        QString sinal;
        QString operacao;
        QString produto;
        QString tabela;
        QDate data;
        double quantidade = 0;
    };
    void postaEstoque(const LancamentoItem& l);
    std::vector<LancamentoItem> m_estoquePendente;
    qint64 m_itemPendente = 0;  // the item row they were made for
    int m_transacoesDoItem = 0; // begun by an item's post, ended after it
    bool m_totalizando = false;
    QString m_cfopAceito; // the document's fiscal code as last accepted (registered, right for the state)
    QPointer<counter::TGeraParcelas> m_geraParcelas;
    QPointer<TRelDuplicata> m_duplicata;

    int m_processo = NotaFiscal;
    bool m_mostrado = false;
};

// The screen the openers created last ("Venda_devol").
extern QPointer<TVenda_devol> Venda_devol;

} // namespace notas
