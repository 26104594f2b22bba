#pragma once
// The full counter-sale screen: a fiscal coupon opened on the printer, its items registered one by one,
// then the closing page.
#include "BemaVendRotinas.h"
#include "ItemComMedidas.h"
#include "core/ValidacCalculos.h"
#include "core/ValidacLancamentos.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Form.h"
// Complete here: every caller uses the product field as the line edit it is.
#include "platform/vcl/LookupCombo.h"
#include "printers/Impfisc.h"

#include <QColor>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QFrame;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QTextEdit;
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
namespace tef {
class TTEF;
}

namespace vcl {
class TDBEdit;
class TDBText;
class TPageControl;
class TwwDBGrid;
class TMaskEdit;
} // namespace vcl

namespace counter {

struct DadosRecibo;

class TVenda_balcao : public vcl::TForm, public ItemComMedidas {
public:
    explicit TVenda_balcao(QWidget* owner = nullptr);
    ~TVenda_balcao() override;

    // What a screen that is this one with differences (a customer edition) changes, read where the handlers
    // differ; the defaults are this screen's.
    struct Opcoes {
        QString titulo = QStringLiteral("Cupom Fiscal");
        // The marks of this screen's open coupon and closing in progress: each screen resumes its own sale.
        QString marcaCupom = kMarcaCupomAberto;
        QString marcaPendente = kMarcaPendente;
        // The status-bar texts of the product and customer fields, and the colour of an entered field.
        QString dicaProduto;
        QString dicaCliente;
        QColor corEntrada = QColor(0xFF, 0xFF, 0x80);
        // Ctrl+F1..F3 (the hidden "Precos" menu) choose the sale price; otherwise F9, F11 and F12 in the
        // product field choose price 3, 1 and 2.
        bool precosPorCtrl = true;
        // F12 and the user "CANCELA": "Cancela Último" released by that user's password.
        bool liberaCancelamento = true;
        // F6: products and customers by segment.
        bool consultasPorSegmento = true;
        // F1 in the price field: the quantity worked out from the item's total.
        bool quantidadePeloTotal = true;
        // Product "099999" asks for its description.
        bool produtoDescrito = true;
        // A price above 99999 or a quantity above 9999 confirmed again.
        bool confirmaValoresAltos = true;
        // The firm-name profiles of this screen (prices in three decimals, the product search by code...).
        bool perfisDeFirma = true;
        // CupomCliente.qv: a customer picked before the printer opens the coupon.
        bool clienteNaAbertura = true;
        // F5 while the printer holds a coupon of this workstation open: its sale goes on.
        bool retomaCupomDaImpressora = true;
        // Card payment (TEF).
        bool cartao = true;
        // FiltroCaixa.txt: the cash book shown from a date.
        bool filtroCaixa = true;
        // The new header's CFOP from the payment-form field when it holds one (the CFOP row's AprazoRS).
        bool cfopPelaForma = true;
        // "Cancela Último" also cancels the open sale (as "&Cancela Venda"); otherwise it is off while a
        // coupon is open and asks `perguntaCancelaUltimo` before cancelling the last coupon.
        bool cancelaVendaAberta = true;
        QString perguntaCancelaUltimo;
        // Stock posted as each item is registered and taken back by its cancel and the coupon's, with the
        // short-stock refusals (PARAMETR ESTQ_NEGAT "Não") and the minimum-stock warning.
        bool estoqueNoItem = false;
        // PARAMETR LOCL_PRECO "Tabela": the item's price from the current price table.
        bool precoDaTabela = false;
        // The printer's tax code from the product's tax row of the sale customer's state (the firm's
        // without one), a reduced rate matched as a whole percent, only the Schalter's own numbering.
        bool aliquotaPorEstado = false;
        // The header's totals after every item, its products value the lines' as the printer valued them.
        core::RegrasTotalizaNota regrasTotal = [] {
            core::RegrasTotalizaNota r = core::RegrasTotalizaNota::cupom();
            r.produtosDasLinhas = true;
            return r;
        }();
        // "Nota Fiscal" of "&Emitir": the coupon's number typed (this workstation's coupon of that number)
        // instead of picked in `TFBuscaCupom`, and the nota screen that takes it.
        bool cupomDigitadoParaNota = false;
        QString telaDaNota = QStringLiteral("TVenda_devol");
        // "Há Títulos com Vencimento anterior a Data Atual!" before the closing.
        bool avisaTitulosVencidos = true;
        // The customer's own seller put on the sale when the customer is typed.
        bool vendedorDoCliente = true;
        // Market mode (switch Mercado): the discount percent goes straight on to the amount paid.
        bool descontoPulaNoMercado = false;
        // The closing of the family-A editions: a credit sale's message is the customer block with the
        // installments ("Venc.:") and no promotional message, and none at all on the Schalter models; a cash
        // sale on the models the edition names closes by FechaCupom; after a credit sale the installments'
        // receipts ("Entrada") when the switch EmiteParc is on, with no carnê, second copy or authorisation.
        bool fechamentoDaEdicao = false;
        // The payment type and "Cheques" on the closing page.
        bool tipoPagamento = true;
        // The header totalled again by `regrasTotal` as the closing starts, its surcharge kept.
        bool totalizaNoFechamento = false;
        // The item's total cut to cents by the scale brand of PARAMETR BALANCA (otherwise as any printer).
        bool totalPelaBalanca = true;
        // Enter in the product field reads the scale barcodes of PARAMETR BALANCA; a short code is padded
        // with zeros when PARAMETR ZERO says so.
        bool etiquetasDeBalanca = true;
        bool zerosNoProduto = true;
        // The quantity field entered shows "1" (otherwise "1,000" when empty), and left it is rewritten as
        // "001,000" (three decimals, at least three integer digits, no thousands points).
        bool quantidadeUrano = false;
        // F2 in the price field: a new measures dialog each time (otherwise one per screen).
        bool medidasNovas = false;
        // The customer lookup of F2 in the customer field (and its button): it writes into this screen.
        QString consultaClientes = QStringLiteral("TF_ConsClientes");
        // The Pelt screen's ways (each off, or on, is this screen's).
        // MST_PROX itself is the control number, MST_PROX + 1 stored (otherwise MST_PROX + 1, + 2 stored).
        bool controleSemSalto = false;
        // F5 opens a coupon as "Abrir" does.
        bool abrePorF5 = true;
        // "Abrir" stays enabled while a coupon is open; pressed then, it only says so.
        bool abrirDuranteCupom = false;
        // The item entry reads the shop's switches: ZERO and 8e16Digitos on the code, the scale barcodes,
        // market mode, Enter_F3, the price column (DoisPreco), MenorCusto's release and the minimum-stock
        // warning. Without them the code is padded by CODF_PROD alone, the price is PRECO_VEND and Enter
        // moves on, so Enter in an empty product field closes.
        bool ajustesDaEntrada = true;
        // With `aliquotaPorEstado`: the register of the item's own rate, its reduction (REDU_ICM) not
        // applied.
        bool aliquotaSemReducao = false;
        // The accounting files imported at every show (and not at each opening under Estoque); a screen
        // whose printer rates cannot be read closes.
        bool atualizaAoMostrar = false;
        bool fechaSemAliquotas = false;
        // The seller's line of the coupon's message: this prefix and the code's last three digits.
        QString prefixoVendedor = QStringLiteral("Vend:");
        // Titles above the total make the difference a surcharge at the closing.
        bool titulosComoAcrescimo = false;
        // The drawer opened at each closing.
        bool gaveta = true;
        // The Pelt closing: a cash sale's message is the seller line, or the customer block and it, with no
        // promotional message; a credit sale closes with its subtotal adjustment, the titles' payment form
        // (8 characters) paying the total and the customer block, installments and signature; no receipts.
        bool fechamentoSimples = false;
        // The day files written whatever Estoque says; the sales record in VENT.TXT only (no dated file).
        bool arquivosSempre = false;
        bool vendasDoDiaDatado = true;
    };

    // Layout.
    vcl::TDBText* DBText2 = nullptr;
    vcl::TPageControl* caderno_balcao = nullptr;
    QLabel* lbl_cupom = nullptr;
    QPushButton* Bbtn_abrir = nullptr;
    QPushButton* Bbtn_cancelacupom = nullptr;
    QPushButton* bbtn_sair = nullptr;
    QPushButton* Bbtn_registra = nullptr;
    QPushButton* BBtn_naoregistra = nullptr;
    QPushButton* BBtn_cancelaUlt = nullptr;
    vcl::TwwDBLookupCombo* Edit_Produto = nullptr;
    QLineEdit* EditVlr = nullptr;
    QLineEdit* Edit1 = nullptr;
    vcl::TDBEdit* DBEdit_vlrunitario = nullptr;
    vcl::TDBText* DBText_produto = nullptr;
    vcl::TDBText* DBText_produto1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TDBEdit* DBEdit_total = nullptr;
    QCheckBox* Automatico = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* btnota = nullptr;
    QComboBox* CBEscolha = nullptr;
    QFrame* PImagem = nullptr;
    QFrame* PLogo = nullptr;
    QFrame* PAviso = nullptr;
    QPushButton* BitBtn1 = nullptr;
    // Page 1.
    vcl::TDBEdit* DBEdit_DescPerc = nullptr;
    vcl::TDBEdit* DBEdit_DescVlr = nullptr;
    vcl::TDBEdit* DBEdit_AcrPerc = nullptr;
    vcl::TDBEdit* DBEdit_AcrVlr = nullptr;
    vcl::TDBEdit* DBEdit6 = nullptr;
    vcl::TDBEdit* DBEdit_vlrPago = nullptr;
    vcl::TDBEdit* DBEdit_troco = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_vendedor = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_formapagto = nullptr;
    vcl::TwwDBLookupCombo* TipoPagamento = nullptr;
    QLineEdit* Cliente1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLabel* LabelCliente = nullptr;
    QPushButton* BBtn_geraparc = nullptr;
    QPushButton* BBtn_fechar2 = nullptr;
    QPushButton* SpeedButton6 = nullptr;
    vcl::TDBText* DBText_vend = nullptr;
    vcl::TDBText* DBText_fpagto = nullptr;
    QStatusBar* Bar = nullptr;
    QMenu* Precos1 = nullptr;

    // Datasets of the screen.
    bde::Table* wwtbl_vendas = nullptr;
    bde::Table* wwtbl_venditem = nullptr;
    bde::Table* Tbl_trib = nullptr;
    bde::Table* wwtbl_produto = nullptr;
    bde::Table* TBProd = nullptr; // the same cursor as wwtbl_produto
    bde::Table* Grupo = nullptr;  // the group of TBProd's product, opened by whoever reads it
    bde::Table* wwtbl_ctasrec2 = nullptr;
    bde::Table* wwtbl_ctasreceber = nullptr;
    bde::Table* wwtbl_parcreceb = nullptr;
    bde::Table* wwtbl_MvtoProd = nullptr;
    bde::Table* wwtbl_precotbl = nullptr;
    bde::Table* wwtbl_tblpreco = nullptr;
    bde::Table* T_Prazos = nullptr;
    bde::Table* TodasVendas = nullptr;
    bde::Table* TodasContas = nullptr;
    bde::DataSource* wwsrc_ctasreceber = nullptr;
    bde::DataSource* wwsrc_parcreceb = nullptr;

    // Hidden components: text printer, card payment, amount in words, print buffers, voucher and message
    // panels, and the hidden "Carne" and "TEF" buttons.
    printers::TPrintFast* PrintFast1 = nullptr;
    tef::TTEF* TEF1 = nullptr;
    core::TValorPorExtenso* ValorPorExtenso1 = nullptr;
    QLabel* Label24 = nullptr;
    QTextEdit* Carne = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QFrame* PTEF = nullptr;
    QFrame* PTEF2 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QFrame* PMens = nullptr;
    QLabel* LMens1 = nullptr;
    QLabel* LMens2 = nullptr;
    QLabel* LMens3 = nullptr;
    QLabel* LMens4 = nullptr;
    QPushButton* BtnMensOK = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* SpeedButton8 = nullptr;
    bde::DataSource* wwsrc_vendas = nullptr;
    bde::DataSource* wwsrc_venditem = nullptr;
    bde::DataSource* wwsrc_parametros = nullptr;
    bde::DataSource* src_produto = nullptr;

    // Private state (the closing and the editions use the same fields).
    bool CupomAberto = false;
    bool ErroAliquotas = false;
    bool TrocaPaginaBloqueada = true;
    int ContaItens = 0;
    QString CodigoDigitado;
    QString DescricaoProduto;
    double QuantidadeItem = 0;
    bool RegistroMercado = true;
    QString ItemCancelar;
    bool SemTotalizar = false;
    QStringList LinhasCupom;
    QString CodigoCliente;
    QString SituacaoCupom;
    bool ValorConfirmado = false;
    int RedeTEF = 1;
    int OpcaoTEF = 0;
    printers::TTabelaAliquotas Aliquotas{};
    // The closing's texts for the printer and its card-payment and authorisation results.
    QString FormaPagtoECF;
    QString MensagemCupom;
    bool EmiteAutorizacao = false;
    bool TEFAprovado = false;

    // Handlers.
    void FormCreate() override;
    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    // With a coupon open, leaving asks first.
    bool FormCloseQuery() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void caderno_balcaoChange(int novaPagina, bool& permite);
    void bbtn_sairClick();
    void Button1Click();
    // Reads every table of the screen and the main form's tables it uses again. No timer runs it: the
    // screen does not poll the shared tables.
    void Timer1Timer();
    virtual void comp_aposabrir();
    virtual void comp_aposProd();
    virtual void comp_aposregistra();
    virtual void comp_aposNRegistra();
    virtual void comp_aposfechar1();
    virtual void comp_aposfechar2();

    void Button2Click();
    void Cliente1Enter();
    void Cliente1Exit();
    void Cliente1KeyDown(int& key);
    void BitBtn2Click();
    void VerificaDebitoCli();
    void Atualiza();
    // The import every counter screen runs before a coupon opens (the one-page screen too).
    static void ImportaArquivosContabeis();

    void Edit_ProdutoEnter();
    void Edit_ProdutoClick();
    void Edit_ProdutoKeyPress(QChar& key);
    void Edit_ProdutoKeyDown(int& key);
    void Edit_ProdutoCloseUp();
    void Edit_ProdutoExit();
    void Filizola();
    void Urano();
    // An edition that keeps more of the item as the price is entered adds to it.
    virtual void EditVlrEnter();
    void EditVlrKeyPress(QChar& key);
    void EditVlrKeyDown(int& key);
    void EditVlrExit();
    void Edit1Enter();
    void Edit1KeyPress(QChar& key);
    void Edit1Exit();
    void voltaAQuantidade();
    // Bound to no event.
    void Edit1Click();
    void DBEdit_vlrunitarioExit();
    void Bbtn_registraClick();
    void BBtn_naoregistraClick();
    void N011Click();
    void N021Click();
    void N031Click();
    void AutomaticoExit();

    void SpeedButton6Click();

    // The measures dialog's view of the item being entered (DescricaoProduto is the item's name).
    QLineEdit* CampoPrecoMedidas() override;
    QString NomeItemMedidas() const override;
    void DefineNomeItemMedidas(const QString& nome) override;

    // ---- Closing page, closing sequence and its postings (BemaVendFechamento.cpp).
    // Controls of the closing page beside those of the layout above.
    vcl::TwwDBGrid* wwDBGrid2 = nullptr; // the sale's installments
    QLineEdit* ValorParcela = nullptr;   // the value cell's editor
    QMenu* PopupMenu1 = nullptr;         // "Atualizar Parcelas"
    QFrame* PVeiculo = nullptr;
    vcl::TMaskEdit* Placa = nullptr;
    QLineEdit* Veiculo = nullptr;
    QPushButton* SpeedButton5 = nullptr;  // shows the vehicle panel
    QPushButton* SpeedButton14 = nullptr; // cheques
    QLabel* Label20 = nullptr;            // "&Cliente:"
    vcl::TDBText* DBText1 = nullptr;      // the sale's customer name
    bool GradeVisitada = false;
    bool PrimeiraParcela = false;
    bool TipoPagamentoAlterado = false;

    void BBtn_fecharClick();
    void BBtn_fechar2Click();
    void AtualizaParcelas();
    void FazHistorico();
    void DBEdit_DescPercEnter();
    void DBEdit_DescPercExit();
    void DBEdit_DescVlrEnter();
    void DBEdit_DescVlrExit();
    void DBEdit_AcrPercEnter();
    void DBEdit_AcrPercExit();
    void DBEdit_AcrVlrEnter();
    void DBEdit_AcrVlrExit();
    void DBEdit_vlrPagoEnter();
    void DBEdit_vlrPagoExit();
    void DBEdit_DescPercKeyPress(QWidget* w, QChar& key);
    void wwDBLCD_vendedorEnter();
    void wwDBLCD_vendedorExit();
    void wwDBLCD_vendedorKeyDown(int& key);
    void wwDBLCD_vendedorCloseUp();
    void wwDBLCD_formapagtoEnter();
    void wwDBLCD_formapagtoExit();
    void wwDBLCD_formapagtoKeyDown(int& key);
    void wwDBLCD_formapagtoCloseUp();
    void BBtn_geraparcClick();
    void AlterarParcela();
    void wwDBGrid2Enter();
    void wwDBGrid2Exit();
    bool parcelasConferem();
    void wwDBGrid2KeyPress(QChar& key);
    void TipoPagamentoEnter();
    void TipoPagamentoChange();
    void TipoPagamentoKeyPress(QChar& key);
    void TipoPagamentoExit();
    void SpeedButton5Click();
    void PlacaKeyPress(QChar& key);
    void VeiculoKeyPress(QChar& key);
    void VeiculoExit();
    void ValorParcelaEnter();
    void ValorParcelaExit();
    void AtualizarParcelas();
    void AtualizarParcelas1Click();
    void wwtbl_ctasreceberAfterInsert();
    void DBText1Click();
    void Label20Click();
    void SpeedButton14Click();
    // The day sales record of the credit sale closed, written once however often the closing is pressed.
    void GeraArquivoUmaVez();
    // A closing the program did not finish (stopped between the printer's close and the postings, or
    // refused by the database) is found at the next start, or before the next sale, and completed or
    // reported. True when no closing is left pending.
    bool RetomaFechamentoPendente();
    // A coupon the program was stopped in the middle of (the mark CupomAberto.txt): still open on the
    // printer, its sale goes on; gone from the printer, its sale is cancelled in the tables too.
    void RetomaCupomInterrompido();

    // ---- Printer dialogue of the closing per model and the second copy (BemaVendDialogo.cpp).
    // Closes the coupon on the printer for the model in use, given the adjustment kind ('d' discount, 'a'
    // surcharge), its amount and the amount paid, then runs the extras. True when the printer closed the
    // coupon (and the card voucher, when there is one, was printed).
    virtual bool DialogoFechamento(QChar tipoAjuste, double valorAjuste, double valorPago);
    // The second copy of the coupon, a non-fiscal print of its items, total and message. Each marks the
    // sale's Moeda "Carnê" first.
    enum class Via2Elgin {
        Gerencial, // credit sale paid by card: its own management report
        NoCarne,   // inside the linked receipt the carnê opened (the caller closes it)
        Vinculado, // credit sale: its own linked receipt
        AVista,    // cash sale: its own linked receipt, no heading
    };
    void Emite2aViaElgin(Via2Elgin quadro);
    // aPrazo: the sale has installments; cartao: it was paid by card (a management report).
    void Emite2aViaBematech2100(bool aPrazo, bool cartao);
    void Emite2aViaSweda();

    // ---- Installment tickets, carnês and the debit authorisation (BemaVendCarne.cpp). Each returns false
    // when its printing failed (already reported to the operator).
    bool EmiteParcelas();
    // The installment tickets' texts, one per title of the sale.
    QStringList TextosParcelas();
    bool EmiteParcelas1();
    bool EmiteParcelas2();
    bool EmiteParcelasElgin();
    bool EmiteParcelasNaoFiscal();
    bool EmiteParcelasNaoFiscalEpson();
    bool EmiteCarneBematech();
    bool EmiteElege();
    bool EmiteElegeBematech2100();
    bool EmiteElegeBematech2100_TEF();
    // The copies and the signature the carnê options dialogue last stored.
    int ViasCarne = 1;
    bool AssinaturaCarne = false;

private:
    // Helpers of the tickets and the authorisation (BemaVendCarne.cpp).
    QString textoCarne(const QStringList& linhas);
    QString textoMemo1(const QStringList& linhas);
    bool enviaBufferTicket(const QStringList& linhas);
    bool abreNaoFiscalCarne(const QString& texto);
    bool fechaNaoFiscalCarne();
    void recibosDeEntrada();
    QStringList blocosAutorizacao();

public:
    // ---- Day files (BemaVendArquivos.cpp) and cancellations (BemaVendCancela.cpp).
    void GeraArquivo();
    void GeraECF();
    virtual void BBtn_cancelaUltClick();
    void Bbtn_cancelacupomClick();
    // Item ItemCancelar of the open sale out of its total: marked "C" when the printer cancelled it,
    // deleted when the printer never took it.
    void Exclui_aleatorio(bool marcaCancelado = false);

private:
    // BemaVendCancela.cpp
    int ultimoCupomDaMaquina();
    void cancelaCupom(int controle);
    bool estornaVenda(int controle);
    bool falhaEstorno(const QString& mensagem);
    void estornaCaixa(int controleCaixa, const QString& documento);

public:
    // ---- Card payment (BemaVendTEF.cpp).
    // The "X" of the voucher panels PTEF and PTEF2.
    QPushButton* SpeedButton9 = nullptr;
    QPushButton* SpeedButton15 = nullptr;
    // Shown while the card-payment client is awaited; its button ends the wait (not approved).
    QFrame* PEsperaTEF = nullptr;
    QPushButton* BtnEncerraEsperaTEF = nullptr;
    // Cancels a transaction the client approved and nobody confirmed (network 0, then 1), showing what was
    // cancelled in PMens. True when one was cancelled.
    bool VerificaTEF_Pendente();
    // At the screen's start: a card voucher the program was printing when it stopped is finished (the
    // receipt closed, the voucher printed again as a report) and its transaction confirmed.
    void RetomaVinculadoTEF();
    // Sends the sale total to the client and waits for its answer: TEFAprovado.
    void ValidaTEF();
    // After the coupon is closed: the voucher in two copies as a linked receipt, then the confirmation.
    // False (and TEFAprovado false) when the voucher could not be printed and the payment was cancelled.
    bool ContinuaTEF();
    void GeraTEF();
    // The voucher once as a management report; false when a line did not reach the printer.
    bool ReemiteTEF();
    void GeraSaldo();
    void GeraAdm();
    void GeraCheques();
    // The network choice TFSelecionaCartao, run modally; RedeTEF takes the network chosen.
    void SelecionaCartao();
    void SpeedButton8Click();
    void SpeedButton9Click();

private:
    // Card payment helpers (BemaVendTEF.cpp).
    enum class ImpressoraTEF { Pronta, Voltou, Desistiu };
    enum class RespostaTEF { Lida, Alheia, Encerrada };
    ImpressoraTEF impressoraTEF();
    RespostaTEF aguardaRespostaTEF();
    bool verificaPendente();
    void validaTEF();
    bool continuaTEF();
    bool imprimeLinhaTEF(const QString& linha, bool gerencial);
    ImpressoraTEF falhaLinhaTEF();
    ImpressoraTEF imprimeCopiasTEF(bool gerencial);
    void linhaNaTela(const QString& linha);
    void primeiraLinhaTEF();
    void paineisTEF(bool mostra);
    void fechaVinculadoTEF();
    void cancelaPagamentoTEF();
    bool respostaComComprovante();
    ImpressoraTEF imprimeAdmTEF();
    void mensagemTEF(const QString& l1, const QString& l2 = {}, const QString& l3 = {},
                     const QString& l4 = {});
    double totalVendaTEF() const;
    bool m_tefOcupado = false;
    bool m_esperaEncerrada = false;
    bool m_vinculadoAberto = false;

public:
    // ---- Other commands of the screen (BemaVendComandos.cpp).
    // The coupon handed to the nota screen (the one picked) or to the bloqueto screen (this screen's).
    void btnotaClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    // The down-payment receipt of the current receivable row. On the text printer it goes into the
    // caller's report, or into one of its own when none is open.
    void EmiteRecibo1();
    void EmiteBloqueto();
    void ConfImpr();
    void ConfImpr1();
    void SpeedButton1Click();
    void SpeedButton7Click();
    void ListBox1DblClick();
    void btestoqueClick();
    void Button5Click();
    // The firm-name prefix (a firm's initials, setting "Carne/PrefixoFirma") whose carnê is the summary
    // with the customer's acknowledgement; empty when none is configured.
    static QString PrefixoFirmaCarne();
    // Prints the carnê by the routine the markers, the model and the firm choose (the "Carne" button and
    // the closing differ only in where Carne.qv lies and whether the summary goes to "Bematech 2100").
    bool EmiteCarneEscolhido(bool carneQv, bool resumoEm2100);

private:
    // Helpers of the other commands (BemaVendComandos.cpp).
    QString cupomDaTela() const;
    void bloquetosDoCupom();
    // The coupon typed for "Nota Fiscal": CupomEscolhido and CupomControle set when this workstation has it.
    void cupomDigitado();
    // Market mode on a screen whose discount percent is passed over there.
    bool descontoPulado();
    void reciboImpressoraTexto(const DadosRecibo& d);

protected:
    // For a screen that is this one with `opcoes` (its class name is how the registry and the lookups find
    // it; its form name is the class name without the T).
    TVenda_balcao(QWidget* owner, const QString& classe, Opcoes opcoes);

    const Opcoes m_opcoes;
    // The rows of the top of the item page and of its item actions, where an edition adds its buttons.
    QBoxLayout* m_linhaTopo = nullptr;
    QBoxLayout* m_linhaAcoes = nullptr;

    // The line of the item row being registered (left in edit): the coupon's line arithmetic. `tributo` is
    // set when the tax table is left on the product's own first tax row.
    virtual void calculaLinha(bool* tributo);
    // The printer's tax code of the registered item row `codigo` (empty: none).
    virtual QString codigoAliquota(const QString& codigo, bool tributoDoProduto);

    // ---- The printer's steps, which a screen that drives its printer otherwise replaces (the defaults go
    // through the main form's fiscal printer component).
    // At show: the port opened and the tax rates read; false leaves the screen unusable.
    // The shop values items rounded (a scale that rounds, on a screen that values items by it).
    bool arredondaComoALoja() const;
    virtual bool preparaImpressora();
    // At close.
    virtual void liberaImpressora();
    // F5 is honoured.
    virtual bool impressoraPronta() const;
    // A coupon opened (its number in `coo`), one found already open (to go on with) or the opening refused
    // (with the printer's reason, if any). The mark of an opening under way is written before the printer
    // is asked.
    struct AberturaNaImpressora {
        enum Resultado { Aberto, JaAberto, Recusada } resultado = Recusada;
        QString coo;
        QString motivo;
    };
    virtual AberturaNaImpressora abreCupomNaImpressora();
    // The registered item row (current in wwtbl_venditem) sold on the open coupon with tax code `aliquota`;
    // false when the printer refused it (already reported).
    virtual bool vendeItemNaImpressora(const QString& codigo, const QString& aliquota);
    // The open or the last coupon cancelled; false when the printer refused (already reported).
    virtual bool cancelaCupomNaImpressora();
    virtual void abreGaveta();
    // The closing refuses a discount or surcharge the printer cannot put on the coupon.
    virtual bool recusaAjustesNoCupom() const;
    // What the recovery of an interrupted sale or closing reads of the printer.
    virtual LeituraImpressora& leituraImpressora();

    // For the screens that lay out their own closing message.
    QString& linhaCupom(int n); // line n (from 1) of LinhasCupom, which gets at least 20 lines
    bool temClienteCupom() const;
    QString nomeFormaPagamento();
    QString parametro(const char* campo) const;
    bool ajusteLigado(const char* campo) const;
    void focaProduto();
    // The product's stock below zero after selling `quantidade` (only when PARAMETR ESTQ_NEGAT is "Não");
    // `minimo`: at or below its minimum instead.
    bool estoqueAbaixo(const QString& codigo, double quantidade, bool minimo);

private:
    // Set-up of each group of commands, called once by the constructor from its own file.
    void iniciaFechamento();
    void iniciaDialogo();
    void iniciaCarne();
    void iniciaArquivos();
    void iniciaTEF();
    void iniciaComandos();
    // Printer dialogue of the closing (BemaVendDialogo.cpp).
    bool perguntaSimNao(const QString& texto) const;
    bool perfilLaticinio() const;
    void gravaCabecalhoVenda(const char* campo, const QString& valor);
    QString codigoTipoPagamento();
    void estreitaSchalter30(bool parcelas);
    QString blocoClienteSweda(bool comPagto);
    void emiteRecibosEntrada();
    void extrasAPrazo(bool cartao);
    struct PartesSegundaVia {
        QString branco, regua, titulo, total;
        QStringList itens;
    };
    QStringList itensSegundaVia(bool st120);
    PartesSegundaVia partesSegundaVia(bool st120);

    bde::Table& param() const;
    bde::Table& ajusteSist() const;
    QString impressora() const;
    bool velmonti() const;
    void trocaPagina(int pagina);
    // Marks a field entered (light yellow) or left; the colour is set when the event loop next turns.
    void amarelo(QWidget* w, bool entrou);
    void aplicaAmarelo();
    // What waits for the event loop's next turn (the colours, the end of the product just read) runs there
    // in one call, asked once however many wait.
    void noProximoTurno();
    void fimDoTurno();
    void escolhePreco(const QString& tabela);
    void focaPreco();
    // A large price or quantity asked again in the confirmation dialog; its answer is ValorConfirmado.
    bool confirma(const QString& pergunta, const QString& valor);
    bool localizaProduto(const QString& codigo);
    // TBProd on the product with this code.
    void localizaTBProd(const QString& codigo);
    bool temItens();
    // The header totals after an item post; `linhaNova`: the post appended a row.
    void totalizaCabecalho(bool linhaNova = false);
    // The rows this screen posted to the coupon's items since the last total, when nothing else wrote them;
    // `tomada`, when given, gets the items' mark the answer was taken at.
    bool postadasDesdeASoma(std::vector<qint64>& postadas,
                            std::optional<bde::Table::RowsMark>* tomada = nullptr);
    // Drops the pending item row.
    void cancelaItemPendente();
    void montaLinhasCliente(bool cadastrado);
    void abreFiltroCaixa(bool ligar);
    // After an opening the printer refused (other than a coupon still open): why, and the screen idle.
    void recusaAbertura(const QString& motivo);
    std::unique_ptr<LeituraPrgFisc> m_leituraPrgFisc;
    void recuperaCupomAberto();
    bool gravaCabecalhoCupom(const QString& coo);
    // The screen with the sale `controle`, number `nota`, open and going on: its items shown, the next
    // item after the last one it has.
    void continuaCupom(int controle, const QString& nota);
    // The item grid and the total bound to the sale (false: blank until a coupon opens).
    void mostraVenda(bool sim);
    // BemaVendFechamento.cpp: the closing's own helpers.
    bool primeiraVendaSemEntrada();
    void tipoPagamentoDoArquivo();
    void tipoPagamentoDoCodigo(const QString& codigo);
    bool postaAntesDaImpressora();
    bool postaDepoisDaImpressora(bool sucesso, double entrada);
    void lancaCaixa(double entrada);
    void apagaParcelasAVista();
    // A cash sale: no titles, or the at-sight form's (FPAGTO "000000"), which go once the coupon closes. What
    // the customer handed over is tendered and its change given, on every closing.
    bool vendaAVista();
    void terminaFechamento(bool lancado);
    void arquivosDoDiaDoCupomFechado();
    bool m_fechouAPrazo = false; // the closing took the credit road (the sale had installments)
    // No other sale's closing left pending: finished now, or the cashier told why this sale waits.
    bool semFechamentoPendente();
    double entradaDaVenda();
    void linhaVendedor(const QString& linha);
    QString textoVeiculo() const;
    void focaSeVisivel(QWidget* w);
    // Where the focus goes once the installments are done: the payment type, or the closing without it.
    QWidget* aposParcelas() const;
    void totalizaNoFechamento();
    void titulosComoAcrescimo();
    void tiraAjuste(const char* campoValor, double sinal, bool zera);
    void aplicaPercentual(const char* campoPerc, const char* campoValor, double sinal, QWidget* editValor);
    int m_controleNoArquivo = 0;
    // The sale and payment form whose installments were generated: leaving the field again with the same
    // form does not ask to generate them anew.
    std::pair<int, QString> m_formaGerada;
    bool m_arredondamentoAvisado = false;
    // The model the screen said it cannot drive.
    std::optional<QString> m_impressoraSemDriver;
    QPointer<QObject> m_geraParcelas;
    int m_paginaAtual = 0;
    // The control number of the sale this screen opened or resumed; 0 while there is none.
    int m_controleAberto = 0;
    bde::Table* m_produtosTotal = nullptr;
    // Products given this coupon's date as their last sale by this screen.
    core::UltimasVendasMarcadas m_ultimasVendas;
    // The products' writes as this screen's last stock posting left them.
    core::EstoqueDaTela m_estoqueDaTela;
    // The sums of the coupon's items as the last total left them, and the coupon (CONTROLE) they are of;
    // 0 when they must be summed again.
    core::SomaDaNota m_somaCupom;
    int m_somaControle = 0;
    // The coupon's item rows as they stood when the last total was written.
    bde::Table::RowsMark m_marcaSoma;
    // The coupon (CONTROLE) whose first item row is known to carry a product as of that mark; 0 when not
    // known. The pending item was appended without reading the first row.
    int m_primeiraComProduto = 0;
    bool m_itemSemPrimeira = false;
    // The item row being posted was appended (set before the post, read after it).
    bool m_itemNovo = false;
    // The product field's exit has just read its product: the price field entered in the same turn of
    // the event loop takes that row as it is.
    bool m_produtoRecemLido = false;
    // A call to fimDoTurno is queued.
    bool m_turnoPedido = false;
    bool m_filtroCaixa = false;
    // Each field's palettes of amarelo, left [0] and entered [1], made at its first change.
    std::map<const QWidget*, std::array<QPalette, 2>> m_paletasAmarelo;
    // The colours amarelo has still to set, in the order asked, one entry a field.
    std::vector<std::pair<QWidget*, bool>> m_amareloPendente;
};

// Registers the screen under its class name.
void RegistraVendaBalcao();

} // namespace counter
