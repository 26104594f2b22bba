#pragma once
// Receivable and payable titles with their payments: one screen, told apart by its side. The payables side
// keeps suppliers instead of customers, numbers no title, checks its codes through ValidaCadastro, admits
// debit operations only and deletes without a supervisor; the rest is the same screen.
#include "Moldura.h"

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace core {
class TValorPorExtenso;
}

namespace printers {
class TPrintFast;
}

namespace vcl {
class TDBEdit;
class TDBMemo;
class TDBText;
class TMaskEdit;
class TwwDBGrid;
class TwwDBLookupCombo;
} // namespace vcl

namespace finance {

// What one side of the screen is made of: its tables, the partner's fields and the texts that differ.
struct LadoDasContas {
    bool receber = true;
    QString classe, titulo;
    QString tabela, parcelas;               // CTARECEB.DB / PARCRECE.DB
    QString nomeTabela, nomeParcelas;       // the datasets' names
    QString campoParceiro, campoParceiroPg; // COD_CLIENTE on both / COD_FORNEC and COD_FORN
    QString campoNome;                      // NOM_CLIENTE / NOM_FORNEC
    QString vinculo;                        // the title's fields its payments hang on
    QString rotuloParceiro, colunaNome, editParceiro;
    QString parceiroNaoCadastrado, parceiroObrigatorio;
    QString caixaPermitido;   // the parameter that lets cash accounts be typed
    QString operacaoExigida;  // "Crédito" / "Débito"
    QString dicaExcluiConta;  // hint of "&Exclui" on the title
    QString rotuloValor;      // "Valor do Título" / "Valor"
    QString grupoCaixaBanco;  // the cash leg paired with the bank (CONTA_CX)
    QString grupoCaixaTitulo; // the title's cash entry (CONTA)
    QString grupoBanco;
    int ajuda = 0;
};

const LadoDasContas& ContasAReceber();
const LadoDasContas& ContasAPagar();

// The posting fields of a title at one moment.
struct Instantaneo {
    QDate DT_PAGTO;
    QString BANCO, AGENCIA, CTA_CORR, OPERACAO, CONTA_CX, CONTA;
    rtl::Currency VALOR, VL_PAGTO, VL_JUROS, VL_DESCONTO;
    QString DOCUMENTO, HIST_BANCO, HISTO_CX, COMPH_CX;
    int CTRL_LCTS = 0, CTRL_LCT1 = 0, MES_FG = 0, ANO_FG = 0;
    rtl::Currency Liquido() const { return VL_PAGTO + VL_JUROS - VL_DESCONTO; }
};

class TContas : public TelaDeCadastro {
    Q_OBJECT
public:
    TContas(QWidget* owner, const LadoDasContas& lado);
    ~TContas() override;

    const LadoDasContas& Lado() const { return m_lado; }

    // The screen's own tables: the titles and, as their detail, the payments of the current title.
    bde::Table* wwTbl_titulos = nullptr;
    bde::Table* wwTbl_parcelas = nullptr;
    bde::DataSource* wwsrc_titulos = nullptr;
    bde::DataSource* wwsrc_parcelas = nullptr;

    // Access page.
    vcl::TMaskEdit* DBEdit_ntfiscal = nullptr;
    vcl::TMaskEdit* DBEdit_serie = nullptr;
    vcl::TwwDBLookupCombo* DBEdit_cliente = nullptr; // the supplier on the payables side
    QLabel* Label_parceiro = nullptr;
    vcl::TMaskEdit* DBEdit_documento = nullptr;
    vcl::TMaskEdit* Edit_auxiliar = nullptr; // the book of a new title
    QLabel* Label_auxiliar = nullptr;
    QPushButton* Btn_conta1 = nullptr;
    QPushButton* Btn_conta2 = nullptr;
    QPushButton* Btn_todas = nullptr;
    QLabel* Label_geral = nullptr;
    QComboBox* Combo_moeda = nullptr;
    QPushButton* Btn_ok = nullptr;

    // Principal.
    vcl::TDBEdit* DBEdit_dtnota = nullptr;
    QPushButton* Calendar_dtnota = nullptr;
    vcl::TDBEdit* DBEdit_vencto = nullptr;
    QPushButton* Calendar_dtvencto = nullptr;
    vcl::TDBEdit* DBEdit_valor = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_fpagto = nullptr;
    QLabel* Label_fpagto = nullptr;
    vcl::TDBMemo* DBMemo_observacao = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_tpagto = nullptr; // receivables only
    vcl::TwwDBLookupCombo* wwDBLookupCombo_moeda = nullptr;
    vcl::TDBEdit* DBEdit_vlmoeda = nullptr;
    vcl::TDBEdit* DBEdit_auxiliar = nullptr;
    QLabel* Label_nomeparceiro = nullptr;

    // Bancos.
    vcl::TDBEdit* DBEdit_dtpagto = nullptr;
    vcl::TDBEdit* DBEdit_vlpagto = nullptr;
    vcl::TDBEdit* DBEdit_vljuros = nullptr;
    vcl::TDBEdit* DBEdit_vldesconto = nullptr;
    vcl::TDBEdit* DBEdit_vlsaldo = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_contacx = nullptr;
    QLabel* Label_contacx = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_histocx = nullptr;
    QLabel* Label_histocx = nullptr;
    vcl::TDBEdit* DBEdit_comphcx = nullptr;
    vcl::TDBEdit* DBEdit_nossonro = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_ctacorr = nullptr;
    vcl::TDBEdit* DBEdit_banco = nullptr;
    vcl::TDBEdit* DBEdit_agencia = nullptr;
    QLabel* Label_banco = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_operacao = nullptr;
    QLabel* Label_operacao = nullptr;
    vcl::TDBEdit* DBEdit_histbanco = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_conta = nullptr;
    QLabel* Label_conta = nullptr;
    vcl::TDBEdit* DBEdit_mesfg = nullptr;
    vcl::TDBEdit* DBEdit_anofg = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_historico = nullptr;
    QLabel* Label_historico = nullptr;

    // Pagamentos.
    vcl::TwwDBGrid* wwDBGrid2 = nullptr; // the payments
    vcl::TwwDBLookupCombo* wwDBLookupCombo_conta2 = nullptr;
    QLabel* Label_conta2 = nullptr;
    vcl::TDBEdit* DBEdit_mesfg2 = nullptr;
    vcl::TDBEdit* DBEdit_anofg2 = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_historico2 = nullptr;
    QLabel* Label_historico2 = nullptr;
    vcl::TwwDBGrid* wwDBGrid3 = nullptr; // the title, read-only
    QPushButton* SpeedButton1 = nullptr; // receipts (receivables only)
    QPushButton* SpeedButton2 = nullptr;
    // What the receipts print with (receivables only): the text printer, the amount in words and the label
    // it writes into (hidden), and the graphic mode, always on.
    printers::TPrintFast* PrintFast1 = nullptr;
    core::TValorPorExtenso* ValorPorExtenso1 = nullptr;
    QLabel* Label_extenso = nullptr;
    QCheckBox* CheckBox_grafico = nullptr;

    QGroupBox* Recebimento = nullptr;
    QRadioButton* Recebimento_caixa = nullptr;
    QRadioButton* Recebimento_armazem = nullptr;
    int HelpContext = 0;
    QTimer* Timer2 = nullptr;

    // Working state.
    QString Modo = QStringLiteral("OK");
    bool NovoTitulo = false;
    Instantaneo Anterior, Atual;
    // The payments went past the title's value: the screen stays where it is until they are corrected.
    bool Excedido() const { return m_excedido; }

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Timer1Timer();
    void Timer2Timer();

    void bbtn_incluirClick();
    void bbtn_gravaClick();
    void bbtn_cancelaClick();
    void bbtn_excluiClick();
    void DBEdit_ntfiscalExit();
    void DBEdit_clienteExit();
    void DBEdit_documentoExit();
    void wwDBGrid1DblClick();
    void AbaSuperiorEnter();
    void NavegadorClick();
    void LimpaVars();
    void preenche_labels();
    void Compara_vlrs();
    void atlz_pagamentos();
    // The fiscal-printer receipt offered after a payment: the payment just recorded (the current row).
    void EmiteRecibo();
    // The receipt with the amount in words, numbered from the parameters' counter when it is printed.
    void SpeedButton1Click();
    // The narrow receipt on the text printer.
    void SpeedButton2Click();
    // The text printer of the receipts: always a 9-pin Epson, on the port of the parameters.
    void ConfImpr();

    // Takes a snapshot of the current title's posting fields.
    Instantaneo Instantaneo_() const;
    // Shows the titles of one book ("" every book).
    void livro(const QString& qual);
    // The page rules, asked before either notebook changes its page.
    void aoTrocarSuperior(int nova, bool& permite);
    void aoTrocarInferior(int nova, bool& permite);

private:
    friend class ContasLayout;
    // Layout (ContasTela.cpp).
    void montaAcesso(QWidget* pagina);
    void montaPrincipal(QWidget* pagina);
    void montaBancos(QWidget* pagina);
    void montaPagamentos(QWidget* pagina);
    QGroupBox* entradaNoCaixa(QWidget* pagina, const char* nomeGrupo, const char* sufixo,
                              vcl::TwwDBLookupCombo*& conta, QLabel*& nomeConta, vcl::TDBEdit*& mes,
                              vcl::TDBEdit*& ano, vcl::TwwDBLookupCombo*& historico, QLabel*& descricao);
    void ligaCampos();

    // Pages (ContasTela.cpp).
    void mostraInferior(int pagina);
    void paginaPrincipal();
    void paginaBancos();
    void paginaPagamentos();
    void vaiParaAcesso();
    void abreManutencao();
    void filtra(const QString& livro, const QString& moeda);
    void Btn_okClick();
    void habilitaCaixa();
    void travaPorExcesso(bool travar);

    // Field checks (ContasCampos.cpp).
    bool confereFormaPagto();
    bool confereHistorico(vcl::TwwDBLookupCombo* campo, const QString& nome, const QString& rotulo,
                          QLabel* mostra);
    bool confereContaCaixa();
    bool confereConta(vcl::TwwDBLookupCombo* campo);
    bool confereContaCorrente();
    bool confereOperacao();
    void regraDeComparacao();
    void dataPagtoExit();
    void calculaSaldo();
    void jurosDaParcela();
    void mesEnter(vcl::TDBEdit* mes);
    void mesExit(vcl::TDBEdit* mes);

    // Recording and removal (ContasGravacao.cpp).
    void gravaPrincipal();
    void gravaBancos();
    void gravaPagamentos();
    void lancaBanco(bool remover);
    void removeLancamentoBanco();
    void excluiTitulo();
    void excluiPagamento();
    void removePagamento();
    bool confirmaExclusao(const QString& pergunta);
    QString detalheDoLog() const;
    void lancaEntradaCaixa(const QList<int>& controles, int ultimo, const QDate& data, rtl::Currency liquido,
                           rtl::Currency pago);
    void antesDePostarParcela();
    void depoisDePostarParcela();
    void descartaPendente();
    void desfaz(const std::exception_ptr& falha);
    void avisaExcesso();
    std::optional<double> fatorDaMoeda();
    void lancaSegundoLivro(rtl::Currency valor);

    // Receipts (Recibos.cpp).
    void montaRecibos(QWidget* pagina);
    bool postaPagamentoEmEdicao();
    qint64 numeraRecibo(qint64 digitado, qint64 proposto);
    bool reciboEmOutroPagamento(qint64 numero) const;

    // Shared helpers.
    bool segundoLivro() const;
    bool usuarioGeral() const;
    QString parametro(const char* campo) const;
    QString campo(const char* nome) const;
    void editaTitulo();
    void avisa(const QString& texto);
    void erro(const QString& texto);

    const LadoDasContas& m_lado;
    bool m_excedido = false;
    bool m_emAtualizacao = false;
    bool m_fechando = false;
    bool m_avisarExcesso = false;
    bool m_externa = false;          // the payment row's post runs inside a recording's transaction
    int m_pendente = 0;              // transactions begun before a payment row's post, not yet finished
    QList<int> m_controlesRemovidos; // numbers of the payment rows being removed
};

} // namespace finance
