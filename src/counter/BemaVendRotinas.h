#pragma once
// The steps of a counter sale that every coupon screen takes the same way (the standard screen and the
// customer editions): the scale barcodes, the item line and its rounding, the printer's tax code of a
// product, the item record sent to the printer, the control number and the customer lines.
#include "platform/rtl/Currency.h"
#include "printers/Impfisc.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>

class QDate;
class QWidget;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace vcl {
class TwwDBGrid;
}
namespace core {
struct EstoqueDaTela;
struct UltimasVendasMarcadas;
} // namespace core

namespace counter {

// What a scale barcode gives: the product code for the product field and, when the product is known,
// the quantity text. `lido` is false when the code is no scale barcode (left untouched).
struct CodigoBalanca {
    bool lido = false;
    QString produto;
    QString quantidade; // empty when the product is not registered
    QString erro;       // a price of 0 on a Urano code: no quantity
};
// Filizola and Toledo: 2 + product(6) + amount(5) + check digit. `unidade` is asked for the product's
// UNIDADE when the product exists (empty optional: not registered).
CodigoBalanca LeCodigoFilizola(const QString& codigo,
                               const std::function<bool(const QString&, QString&)>& unidade);
// Urano: 2 + product(4) + 2 digits + price amount(5) + check digit; `preco` gives the product's PRECO_VEND.
CodigoBalanca LeCodigoUrano(const QString& codigo, const std::function<bool(const QString&, double&)>& preco);

// The product code after the zero-fill rules of PARAMETR ZERO, AjusteSist 8e16Digitos and CODF_PROD.
QString CodigoProdutoDigitado(const QString& texto, bool zero, bool oitoEDezesseis, bool sequencial);

// The line of the current item row (left in edit state): the line computation of the counter sale with
// ICMS "Sim", FUNRURAL "Nao" and IPI "Sim". `noPrimeiroDoProduto`: set when `tributos` is left on the
// product's first tax row (core::CalculaItemSemImpostos).
void CalculaLinhaCupom(bde::Table& itens, bde::Table& tributos, bde::Table& clientes, bde::Table& parametros,
                       bde::Table& fornecedores, bool* noPrimeiroDoProduto = nullptr);
// VL_TOTAL in cents by the scale the shop weighs on (PARAMETR BALANCA): with "Toledo" or "Filizola" rounded
// half up from its third decimal, otherwise cut to the cent; the fiscal printer is set to value its items
// the same way, so the sale keeps what the coupon printed.
// A scale whose labels round the value ("Toledo", "Filizola"), so the shop's item values are rounded.
bool BalancaArredonda(const QString& balanca);
// The message of a printer that values items rounded (arredonda) or cut, unlike a shop of scale `balanca`.
QString TextoArredondamentoDiferente(bool arredonda, const QString& balanca);
// Before a coupon screen opens its port, the printer is told what the shop programs in it: the firm's
// header (RAZAO_SOCIAL, CGC and INSCRICAO of `parametros`) and whether the shop values items rounded.
void InformaLojaAImpressora(bde::Table& parametros, bool arredonda);
// Once per screen (`avisado`), as its first coupon opens: a printer valuing items otherwise than the shop
// (`arredonda`, weighing on scale `balanca`) is told to the cashier, with what to do.
void AvisaArredondamentoDiferente(bool arredonda, const QString& balanca, bool& avisado);
double ArredondaTotalItem(double total, const QString& balanca);
// The line's values as the printer values the item (ArredondaTotalItem): its total, its products value and
// its ICMS base, so that the header's sums are those of the paper.
void ValoresComoAImpressora(bde::Table& itens, const QString& balanca);

// A model the parameters name (PARAMETR IMPRESSORA) that no fiscal printer driver serves ("Schalter3.xx"):
// the cashier is told so once, with the models that have one. False for a model with a driver (and for
// none chosen).
bool AvisaImpressoraSemDriver(const QString& impressora);

// The printer's tax code of a product with TRIBUTO `tributo` and ICMS rate `percIcms`, on model
// `impressora` (PARAMETR IMPRESSORA); empty when the printer has none for it. Without `formasDosModelos`
// only the Schalter models number their registers their own way (from 0); the Sweda ST120's, the Daruma2's
// and the services' codes are not used.
QString CodigoAliquotaCupom(const QString& tributo, double percIcms,
                            const printers::TTabelaAliquotas& aliquotas, const QString& impressora,
                            bool formasDosModelos = true);
// The rate the printer's table is searched for when the tax row bears ICMS on `reducao` percent of the
// value (REDU_ICM; 0 or less: none): the reduced rate, rounded to a whole percent.
double AliquotaReduzidaCupom(double percIcms, double reducao);
// The state whose tax row gives the printer's code of an item: the sale customer's when the sale
// (`vendas`' current row) has one, else the firm's.
QString EstadoDoTributoCupom(bde::Table& vendas, bde::Table& clientes, bde::Table& parametros);

// The stock of the item row `itens` stands on, posted for its sale (an exit of kind "5") or taken back by
// `estorno`: the product's balance in `produtos` and its day row in `movimentos`, without the day mark.
void LancaEstoqueDoItem(bde::Table& itens, bde::Table& movimentos, bde::Table& produtos, bool estorno);
// The same for the item's sale inside the caller's transaction, which is undone whole on any failure: the
// product's last sale `emissao` goes in the same write as its balance, noted in `marcadas` for the totals.
// `produtoLido` stands on the product as the screen's search read it for this item; `tela` is what the
// screen keeps between its postings (the posting takes that row when nothing wrote the products since).
void LancaVendaDoItem(bde::Table& itens, bde::Table& movimentos, bde::Table& produtos, const QDate& emissao,
                      core::UltimasVendasMarcadas& marcadas, const bde::Table* produtoLido = nullptr,
                      core::EstoqueDaTela* tela = nullptr);
// The price of product `codigo` in the price table `tabela` (PRECOTBL); none when the table lacks it.
std::optional<double> PrecoDaTabela(bde::Table& precos, const QString& tabela, const QString& codigo);

// The record the printer gets for the posted item row.
printers::TItemCupom MontaItemCupom(bde::Table& itens, const QString& codigo, const QString& descricao,
                                    const QString& aliquota, bool tresCasas);

// The next control number of a sale from the "CTR" row of ACADMEST: MST_PROX + 1, and MST_PROX left one
// above it (`semSalto`: from MST_PROX itself), past every number a nota or title holds; see
// core::TomaControle.
int TomaControleCupom(bde::Table& mestre, bool semSalto = false);

// The columns of a coupon's message on printer model `impressora`: 40 on the Schalter 30, 48 on the others.
int LarguraMensagemCupom(const QString& impressora);
// A text broken between words into lines of at most `largura` columns (a word longer than a line is cut);
// blanks at the start of the text are kept as its indent.
QStringList QuebraEntrePalavras(const QString& texto, int largura);
// The lines of a coupon's message as one text for a printer of `largura` columns that turns to its next row
// every `largura` characters: each line filled with blanks to the end of its row, a line too long for one
// row broken between words over the next ones. Lines of blanks alone are left out.
QString BlocoImpressora(const QStringList& linhas, int largura);

// The close of a coupon in one call, as each model takes it (the Sweda, Schalter, Daruma and Elgin
// families and the Urano their own closings, the others `FechaCupom`). `forma` is the model's own payment
// argument; `parcelas` the Sweda's installment text; `aPrazo` chooses the Urano's payment. The caller reads
// Executed.
struct FechamentoCupom {
    QChar tipo; // "a" surcharge, "d" discount
    QString mensagem;
    rtl::Currency pago;
    rtl::Currency ajuste; // the surcharge or discount amount
    QString forma;
    QString parcelas;
    bool aPrazo = false;
};
void FechaCupomDoModelo(printers::TPrgFisc& prg, const QString& impressora, const FechamentoCupom& f);
// The payment form of a card payment on model `impressora`, as its close and the voucher's linked receipt
// take it: "03" on the Sweda ST120 (forms by number, as the card's index elsewhere), "1" on the Epson (its
// library pays by number and this one is the form it closes with), "TEF" on the models that take a name.
QString FormaCartaoDoModelo(const QString& impressora);
// The payment argument of a cash sale without payment type on model `impressora`.
QString FormaAVistaDoModelo(const QString& impressora);

// What a coupon screen does with the printer when it is shown: the port opened by the IMPRESSORA text
// (the Urano driver, the Sweda and Daruma serial ports), then `porta` (IF_PORTA, 0 = COM1) made the port of
// every model. And when it closes: the ports it opened closed again.
void AbrePortaImpressora(printers::TPrgFisc& prg, const QString& impressora, int porta);
void FechaPortaImpressora(printers::TPrgFisc& prg, const QString& impressora, int porta);
// A coupon screen shown with no fiscal printer model in the parameters says, in one message, where the
// model and its port are chosen; true when it did (the screen then neither opens a port nor reads rates).
bool AvisaSemImpressoraFiscal(const QString& impressora);

// The customer lines 1 to 6 of the coupon's message.
struct DadosClienteCupom {
    QString nome, endereco, fone, cidade, uf, cep, documento, inscricao;
};
QStringList LinhasClienteCupom(const DadosClienteCupom& c, bool cadastrado, const QString& impressora,
                               bool formaPagtoVazia);

// Appends the header of a coupon the printer has just opened: its control number, the coupon number,
// series "CF", today's date and time and the cash account. Left in insert state for the caller's fields.
void NovoCabecalhoCupom(bde::Table& vendas, int controle, const QString& numero, const QString& conta);

// The signature row a credit sale's coupon message ends with.
inline const QString kAssinaturaCupom = QStringLiteral("Assinatura:_____________________________________");
// A quantity as the Urano library takes it: three decimals, the decimal comma, at least three integer digits
// and no thousands points ("001,000", "012,500", "1000,000").
QString QuantidadeUrano(double quantidade);
// The item row being made (in edit or insert) under the sale header `vendas`: the product, its sequence
// number, name, unit price and quantity, with the header's control, date, number and series.
void PreencheItemCupom(bde::Table& itens, bde::Table& vendas, const QString& codigo, int seq,
                       const QString& descricao, double preco, double quantidade);

// After an opening the printer refused because a coupon is still open: that coupon's number and the sale
// this workstation wrote under it (control 0 when there is none; another workstation's sale of the same
// number is never taken), with the last item number it holds. `vendas` is left on that sale.
struct CupomRetomado {
    QString numero;
    int controle = 0;
    int ultimoItem = 0;
};
CupomRetomado RetomaCupomAberto(printers::TPrgFisc& impressora, bde::Table& vendas, bde::Table& itens);

// The sale tables' hooks of a coupon screen: the workstation's name written into MAQUINA before every post
// of `comMaquina`, and the main form's commit after every post of `gravadas`.
void LigaGanchosDaVenda(std::initializer_list<bde::Table*> comMaquina,
                        std::initializer_list<bde::Table*> gravadas);

// The coupon's item grid: sequence, name, quantity, unit price and total, read-only.
vcl::TwwDBGrid* GradeItensCupom(QWidget* pai, bde::DataSource* itens);

// The last coupon this workstation issued: its highest control number among the coupon rows it wrote in
// VENDDEVO of the database `banco`; 0 when it has none.
int UltimoCupomDaMaquina(const QString& banco);

// The control number of the sale's cash-book posting (CTRL_LCTCX of the header's current row); -1 when
// the sale posted none (a first posting may well be number 0).
int ControleCaixaDaVenda(bde::Table& vendas);
// Takes back a sale's cash-book posting: the movement of that control number is deleted and the day it
// was posted on loses its amount, on its own date, account and value. Nothing for a negative number.
void EstornaCaixaDaVenda(int controleCaixa, const QString& documento, const QString& historico);

// Character set, spacing, emphasis and line pitch the non-fiscal ticket printer's tickets are laid out for.
void PreparaTicketElgin(ecf::Elgin& elgin);

// True when the text begins with one of the prefixes (the firm and town profiles).
bool ComecaComUm(const QString& texto, std::initializer_list<const char*> prefixos);

// A marker file of the program's folder (c:\Sistema) that switches a printout or a path on.
bool MarcadorSistema(const QString& nome);

// Tells the operator that a command of the screen is not in this version yet.
void AvisoNaoDisponivel(const QString& oque);

// "Cupom 001234".
QString NumeroCupomTexto(const QString& coo);

// A mark a sale in progress leaves in the workstation's own folder (c:\Sistema), so that a start after the
// program was stopped finds that sale: lines of text written aside and renamed into place, whole or
// absent. A mark that cannot be written whole (a full disk) leaves the old one and gives false, with the
// reason in `porque`. LeMarca gives nothing when the mark is absent, an empty list when it cannot be read.
bool GravaMarca(const QString& nome, const QStringList& linhas, QString* porque = nullptr);
// The coupon open on the full counter screen: its control number, coupon number and workstation; while the
// printer is opening it, no numbers yet, then kAbrindo and the printer's number before the opening.
// A button's font in maroon, the command the cashier is led to; a disabled one is drawn as disabled.
inline const QString kBotaoMarrom = QStringLiteral("QPushButton:enabled { color: maroon; }");

inline const QString kMarcaCupomAberto = QStringLiteral("CupomAberto.txt");
inline const QString kAbrindo = QStringLiteral("abrindo");
// The printer's extended error of a command it cannot carry out in its state (a coupon already open).
inline constexpr int kInvalidoParaOEstado = 10;
std::optional<QStringList> LeMarca(const QString& nome);
void ApagaMarca(const QString& nome);
QString ArquivoMarca(const QString& nome);

// The files a write of the sale left aside when the program was killed mid-write (the marks, the day files
// and their queue): removed when a coupon screen starts; a running program's are left alone.
void LimpaGravacoesInterrompidas();

// The coupon open on the one-page counter screen, as kMarcaCupomAberto is the full screen's: each screen
// resumes its own sale, whose postings differ.
inline const QString kMarcaCupomAberto1 = QStringLiteral("CupomAberto1.txt");

// What the recovery of an interrupted sale reads of the printer: the number of the last document it began,
// and whether a fiscal coupon is open. A screen that drives its printer otherwise reads it its own way.
class LeituraImpressora {
public:
    virtual ~LeituraImpressora() = default;
    // False when the number could not be read.
    virtual bool numeroCupom(QString& coo) = 0;
    // False when the model does not tell.
    virtual bool cupomAberto(bool& aberto) = 0;
    // The number read, and whether it was (cupomAberto's and numeroCupom's answers together).
    bool numero(int& atual);
};
class LeituraPrgFisc : public LeituraImpressora {
public:
    explicit LeituraPrgFisc(printers::TPrgFisc& prg) : m_prg(prg) {}
    bool numeroCupom(QString& coo) override;
    bool cupomAberto(bool& aberto) override { return m_prg.CupomFiscalAberto(aberto); }

private:
    printers::TPrgFisc& m_prg;
};

// Marks in `marca`, before the printer opens a coupon, the workstation and the printer's number before the
// opening: a program stopped before the sale's header is written finds at the next start that the printer
// went on by one coupon. Nothing is marked when the printer's number cannot be read.
void MarcaAberturaCupom(LeituraImpressora& impressora, const QString& marca);
inline void MarcaAberturaCupom(printers::TPrgFisc& prg, const QString& marca) {
    LeituraPrgFisc l(prg);
    MarcaAberturaCupom(l, marca);
}
// Marks in `marca` the sale `controle` under coupon `numero`; false (with the reason) when it cannot.
bool MarcaCupomAberto(const QString& marca, int controle, const QString& numero, QString* porque = nullptr);

// What a coupon screen's start makes of the mark `marca` of a sale it left open: nothing (no mark, another
// workstation's, a coupon the printer never opened or a sale already cancelled: the mark is removed), a
// damaged mark (kept, for a person to look at), the sale `controle` to go on with under coupon `nota`, the
// coupon `nota` the printer opened before the header was written (the screen writes it and goes on), or
// the sale the printer no longer holds (it went on to other documents: the sale is cancelled as the
// coupon was).
struct CupomInterrompido {
    enum class Acao { Nenhuma, Danificada, Continua, NovoCabecalho, Cancela };
    Acao acao = Acao::Nenhuma;
    int controle = 0;
    QString nota;
};
CupomInterrompido AchaCupomInterrompido(LeituraImpressora& leitura, const QString& marca, bde::Table& vendas,
                                        const QString& impressora);
inline CupomInterrompido AchaCupomInterrompido(printers::TPrgFisc& prg, const QString& marca,
                                               bde::Table& vendas, const QString& impressora) {
    LeituraPrgFisc l(prg);
    return AchaCupomInterrompido(l, marca, vendas, impressora);
}

// What the cashier is told of an interrupted sale: its mark `marca` damaged, or the sale under coupon
// `nota` cancelled because the printer no longer holds the coupon.
void AvisaMarcaDanificada(const QString& marca);
void AvisaVendaCanceladaNaRetomada(const QString& nota);

// The program may have stopped between an item's row and the printer's answer: the sale's last row is then
// one the printer may or may not have taken, and no model tells the items of an open coupon. The cashier,
// who has the coupon in front of them, is asked: printed, the row stays (0 is given); not printed, its
// number is given and the screen takes the row out, so the next item takes that number, as on the printer.
int ConfereItemInterrompido(bde::Table& itens, int controle);

// The last item of sale `controle` the printer took, noted after each one: a start after a stop between an
// item's row and the printer's answer knows the row whose fate it must ask the cashier. Written without a
// flush to disk (one write per item); a note lost to a power cut only makes that check run.
void AnotaItemImpresso(int controle, int seq);
int UltimoItemImpresso(int controle);

// Called at each step of a closing after which the next start must still be able to finish it: "fechado"
// (the printer closed the coupon, its mark not written yet), "lancado" (the postings committed), "diario"
// (the day coupon file written, the mark not removed yet). Empty in the program; a test may stop the
// process there.
inline std::function<void(const char*)> PassoDoFechamento;
void PassoFechamento(const char* nome);

// The mark of a closing in progress, one per coupon screen as the open coupon's: the sale, its coupon and
// how far it got (handed to the printer, or closed by it with the postings pending), so that a start or
// the next sale after a stop finishes it once. Written aside and renamed: whole or absent.
inline const QString kMarcaPendente = QStringLiteral("FechamentoPendente.txt");
inline const QString kMarcaPendente1 = QStringLiteral("FechamentoPendente1.txt");
inline constexpr const char* kFaseImpressora = "IMPRESSORA";
inline constexpr const char* kFaseFechado = "FECHADO";
struct FechamentoPendente {
    bool existe = false;
    bool valido = false;
    int controle = 0;
    QString nota;
    QString fase;
};
FechamentoPendente LeFechamentoPendente(const QString& marca);
bool GravaFechamentoPendente(const QString& marca, int controle, const QString& nota, const char* fase,
                             QString* porque = nullptr);
// The mark `marca` of sale `controle` written before the printer is asked to close coupon `nota`; false,
// the cashier told why, when it cannot be: the closing does not go on.
bool MarcaFechamentoNaImpressora(const QString& marca, int controle, const QString& nota);

// True when the sale's cash posting is in the cash book: the header names a movement it holds (the two
// are written in one transaction, so a closing finished again finds it there).
bool CaixaJaLancado(bde::Table& vendas);

// Whether the printer closed coupon `nota` whose closing was interrupted: the printers whose status tells
// an open coupon answer; otherwise the cashier, who has the paper in front of them, is asked.
bool CupomFoiFechado(LeituraImpressora& leitura, const QString& nota);
inline bool CupomFoiFechado(printers::TPrgFisc& prg, const QString& nota) {
    LeituraPrgFisc l(prg);
    return CupomFoiFechado(l, nota);
}

// Finishes the closing the mark `marca` left: a coupon the printer closed gets the screen's postings
// (`posta`, false when refused: the mark stays) and its day file lines (`diario`), once; a coupon still
// open is left to the cashier to cancel. The open coupon's mark `marcaCupom` of that sale goes too. False
// while the closing cannot be finished (a damaged mark, refused postings).
bool RetomaFechamento(const QString& marca, const QString& marcaCupom, bde::Table& vendas,
                      LeituraImpressora& leitura, const std::function<bool()>& posta,
                      const std::function<void(const QString& nota)>& diario);
inline bool RetomaFechamento(const QString& marca, const QString& marcaCupom, bde::Table& vendas,
                             printers::TPrgFisc& prg, const std::function<bool()>& posta,
                             const std::function<void(const QString& nota)>& diario) {
    LeituraPrgFisc l(prg);
    return RetomaFechamento(marca, marcaCupom, vendas, l, posta, diario);
}
// Before another sale starts: true when no closing of the mark `marca` is pending (or it is the open sale
// `controleAberto`'s own), or `retoma` finished it; otherwise the cashier is told the sale waits.
bool SemFechamentoPendente(const QString& marca, int controleAberto, const std::function<bool()>& retoma);
// The cashier told that coupon `nota` closed on the printer but its sale waits for its postings.
void AvisaFechamentoNaoConcluido(const QString& nota);

} // namespace counter
