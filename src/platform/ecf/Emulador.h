#pragma once
// The emulated fiscal printer: what a real one keeps and prints, behind the driver libraries we stand in for.
//
// One object per port. It keeps the counters (COO, CRZ), the grand total, the tax-rate slots, the day
// totals, the open document and the fiscal memory (one record per reduction Z) in a state file, kept after
// every command, so a new object on the same port carries on where the last one stopped. It prints what its
// memory holds: a command's printout is kept with the state first and reaches the paper roll after it, and
// a command that is refused (its state not kept) prints nothing. The memory knows how long the roll is and
// what the last printout was, so a roll left short by a kill or a full disk gets the rest before the next
// command (or when the printer is next started). Several objects,
// in one process or in several (the Yanco program runs as a process of its own), may drive the same port:
// each command starts from the files when another one changed them, under a lock file, so none writes over
// another's work. A command that changes the state appends what it changed to a journal beside the state
// file, with one sync; the state file is written whole (aside and renamed into place, its sync checked) when
// a document ends, when the journal grows long, or when there is none of this version yet. The state is the
// state file and the journal's records after it: a kill at any point leaves it before or after the command.
//   <root>/c/Sistema/ecf/<port>.json         the state written whole (see EmuladorEstado.cpp for its layout)
//   <root>/c/Sistema/ecf/<port>.json.diario  the journal: what each command changed since
//   <root>/c/Sistema/ecf/<port>.bobina.txt   the paper roll, appended as the printer prints
//   <root>/c/Sistema/ecf/<port>.json.trava   the lock of a command under way
// Amounts are rtl::Currency; the printer itself works in cents.
//
// Failures are reported model-neutrally (Erro); each library layer turns them into its family's return
// codes and status bytes. Faults can be asked for by a test (simulaFalha) or by the settings:
//   ECFEmulado/Falha         SemPapel | ForaDeLinha | Recusa | PortaNaoAbre | TempoEsgotado (until removed)
//   ECFEmulado/CodigoRecusa  the printer's own error number of a Recusa (default 1)
//   ECFEmulado/Cabecalho     the header line on every document, in place of the shop's
// An item's value is its quantity times its price cut to the cent, or rounded half up from its third decimal
// when the port is set to round it (Portas.ini, Arredondamento=Arredonda) or, without a port setting, when
// the shop rounds (defineArredondamentoDaLoja). The mode is kept in the printer's memory and changes, as a
// technician programs it, only while the day has no movement (a new printer, or after a reduction Z).
#include "platform/rtl/Currency.h"
#include "platform/win/FileStamp.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace win {
class KeptFile;
} // namespace win

namespace ecf {

struct TravaEstado;

enum class Erro {
    Nenhum,
    // the device or the link
    SemPapel,
    ForaDeLinha,
    PortaNaoAbre,
    TempoEsgotado,
    Recusado, // refused with the printer's own error number (a fault asked for)
    // refusals from the printer's state
    EstadoInvalido, // the command does not fit the document open (or the lack of one)
    ParametroInvalido,
    AliquotaNaoProgramada,
    FormaNaoProgramada,
    TabelaCheia,
    ReducaoZPendente, // a previous day's movement still waits for its Z
    DiaEncerrado,     // today's Z was taken
    FalhaGravacao,    // the state could not be kept; the command did not happen
    EstadoIlegivel,   // the state file is damaged: every command is refused until it is mended or removed
};

struct Resultado {
    Erro erro = Erro::Nenhum;
    int codigo = 0; // the printer's error number: fixed per kind, or the one of a Recusa
    QString texto;
    bool ok() const { return erro == Erro::Nenhum; }
    // Faults of the link: the printer did not answer at all.
    bool semResposta() const {
        return erro == Erro::ForaDeLinha || erro == Erro::PortaNaoAbre || erro == Erro::TempoEsgotado;
    }
};

enum class Falha { Nenhuma, SemPapel, ForaDeLinha, Recusa, PortaNaoAbre, TempoEsgotado };

enum class Documento { Nenhum, Cupom, Recebimento, Vinculado, Gerencial };
enum class Fase { Registrando, Totalizado, Pagando };

struct Aliquota {
    QChar tipo; // 'T' (ICMS) or 'S' (service); null for an empty slot
    rtl::Currency taxa;
    bool vazia() const { return tipo.isNull(); }
    bool operator==(const Aliquota&) const = default;
};

struct ItemVendido {
    QString codigo;
    QString descricao;
    QString aliquota; // the key of its totalizer: "T01", "S05", "I1", "F1", "N1", "#1".."#9", "SR"...
    rtl::Currency quantidade;
    rtl::Currency preco;
    rtl::Currency bruto;    // quantity x price in cents
    rtl::Currency desconto; // item discount in cents
    bool cancelado = false;
    rtl::Currency liquido() const { return bruto - desconto; }
    bool operator==(const ItemVendido&) const = default;
};

struct Pagamento {
    QString forma;
    rtl::Currency valor;
    bool operator==(const Pagamento&) const = default;
};

// The totals of the movement since the last reduction Z.
struct TotaisDia {
    rtl::Currency vendaBruta; // every item as registered, and the surcharges
    rtl::Currency cancelamentos;
    rtl::Currency descontos;
    rtl::Currency acrescimos;
    rtl::Currency sangria;
    rtl::Currency suprimento;
    rtl::Currency naoFiscal;                  // non-fiscal receipts
    QMap<QString, rtl::Currency> porAliquota; // net of discounts, surcharges and cancellations
    QMap<QString, rtl::Currency> porForma;    // what was paid, change taken off
    int cupons = 0;
    int cuponsCancelados = 0;
    int cooInicial = 0;
    rtl::Currency vendaLiquida() const { return vendaBruta - cancelamentos - descontos; }
    bool operator==(const TotaisDia&) const = default;
};

// One record of the fiscal memory, written by each reduction Z.
struct RegistroZ {
    int crz = 0;
    QDate data; // the day of the movement
    QDateTime emissao;
    int cooInicial = 0;
    int cooFinal = 0; // the Z's own COO
    rtl::Currency grandeTotal;
    TotaisDia totais;
    bool operator==(const RegistroZ&) const = default;
};

class ImpressoraEmulada {
public:
    // port: "COM1"... names the state file. The state is read at once. A state file that cannot be read is
    // copied aside as <port>.json.corrompido and left where it is: the printer refuses every command, queries
    // included, with Erro::EstadoIlegivel and erroCarga() as its text (naming the file and the copy), until
    // the file is mended or removed by hand. So is a journal with a damaged record before its last one, or
    // one that does not follow its state file (its copy is <port>.json.diario.corrompido); a last record cut
    // short is the command that never happened, dropped.
    explicit ImpressoraEmulada(const QString& porta = QStringLiteral("COM1"));
    ~ImpressoraEmulada();
    ImpressoraEmulada(const ImpressoraEmulada&) = delete;
    ImpressoraEmulada& operator=(const ImpressoraEmulada&) = delete;

    // Reads the state file and its journal again when another object or process changed them since this one
    // last read or wrote them (only the journal's new records when the state file is the same); every command
    // starts with it, and a caller reading the getters below after another process worked calls it first.
    // True when the state was read anew. A file that cannot be read makes this object refuse every command,
    // as above.
    bool sincroniza();

    // ---- faults on demand: vezes 0 lasts until limpaFalha(); otherwise the next `vezes` commands
    void simulaFalha(Falha falha, int codigo = 0, int vezes = 0);
    void limpaFalha();
    // A watch over the printer's steps, for tests that stop the program at one: called before each command
    // that may change the state is carried out (Antes, the state as it was), once the printer kept a
    // command before it printed it (Guardado), and after it printed it (Depois).
    enum class Momento { Antes, Guardado, Depois };
    std::function<void(const ImpressoraEmulada&, Momento)> vigia;
    // Every failure and every refusal is answered before anything changes; queries fail only on faults of
    // the link. A query through here counts as one exchange with the printer.
    Resultado consulta();
    // An exchange that prints but keeps nothing (the header of the coupon it begins): refused on every fault
    // a printing command meets, and when the day takes no new document (a Z pending or taken); changes
    // nothing.
    Resultado comando();

    // ---- port
    // From now on this object is the printer of another port ("COM2"): its state and roll are that port's,
    // read at once; its port is closed until opened again. Nothing changes for the same port.
    void trocaPorta(const QString& porta);
    QString porta() const { return porta_; }
    Resultado abrePorta();
    Resultado fechaPorta();
    bool portaAberta() const { return portaAberta_; }

    // ---- fiscal coupon
    Resultado abreCupom(const QString& consumidor = {});
    struct Item {
        QString codigo;
        QString descricao;
        QString aliquota; // as the libraries send it: "01", "T01", "II", "FF", "NN", "#1"...
        rtl::Currency quantidade;
        rtl::Currency preco;
        rtl::Currency desconto; // an amount, or a percentage with descontoPercentual
        bool descontoPercentual = false;
    };
    Resultado vendeItem(const Item& item, int* numero = nullptr);
    Resultado cancelaItem(int numero);
    // A discount amount on an item already registered, for the printers that take it as a command of its own.
    Resultado descontoItem(int numero, rtl::Currency valor);
    // The open coupon, or the last one closed when nothing was issued after it.
    Resultado cancelaCupom();
    // Surcharge or discount on the subtotal (coupon or non-fiscal receipt), one of each before the first
    // payment; a zero amount only totals.
    Resultado acrescimoDesconto(bool acrescimo, bool percentual, rtl::Currency valor);
    Resultado efetuaPagamento(const QString& forma, rtl::Currency valor);
    Resultado terminaFechamento(const QString& mensagem);

    // ---- non-fiscal receipt (recebimento), closed with the same three steps as a coupon
    Resultado abreRecebimento(const QString& consumidor = {});
    Resultado registraRecebimento(const QString& totalizador, rtl::Currency valor);

    // ---- documents without sale
    Resultado sangria(rtl::Currency valor);
    Resultado suprimento(rtl::Currency valor, const QString& forma);
    // A linked receipt of a coupon (its COO; empty means the last coupon).
    Resultado abreVinculado(const QString& forma, rtl::Currency valor, const QString& coo);
    Resultado abreGerencial(const QString& indice);
    // A line of the linked receipt or management report open.
    Resultado imprimeLinha(const QString& texto);
    // Closes the linked receipt or management report open.
    Resultado fechaRelatorio();
    Resultado acionaGaveta();

    // ---- readings
    Resultado leituraX();
    // Ends the day: an open document is cancelled first; writes the fiscal-memory record. Refused with
    // DiaEncerrado when a Z was already taken today and nothing moved since.
    Resultado reducaoZ();
    Resultado leituraMemoriaFiscal(const QDate& de, const QDate& ate, QList<RegistroZ>* registros = nullptr);
    Resultado leituraMemoriaFiscal(int crzDe, int crzAte, QList<RegistroZ>* registros = nullptr);

    // ---- configuration
    Resultado programaAliquota(rtl::Currency taxa, bool servico, int* posicao = nullptr);
    // Slot 1..16, whatever it held; like every rate, only while the day has no movement.
    Resultado programaAliquotaEm(int posicao, rtl::Currency taxa, bool servico);
    Resultado horarioVerao(bool entra);
    Resultado programaMoeda(const QString& simbolo);

    // ---- what the printer keeps
    int coo() const { return e_.coo; }
    int ccf() const { return e_.ccf; }
    int crz() const { return e_.crz; }
    rtl::Currency grandeTotal() const { return e_.gt; }
    QString moeda() const { return e_.moeda; }
    bool emHorarioVerao() const { return e_.horarioVerao; }
    const QList<Aliquota>& aliquotas() const { return e_.aliquotas; } // always 16
    const QStringList& formas() const { return e_.formas; }
    const TotaisDia& totaisDia() const { return e_.dia; }
    const QList<RegistroZ>& memoriaFiscal() const { return e_.memoria; }
    Documento documento() const { return e_.doc.tipo; }
    Fase fase() const { return e_.doc.fase; }
    const QList<ItemVendido>& itens() const { return e_.doc.itens; }
    // COO of the document open, else of the last one issued.
    int cooDocumento() const { return e_.doc.tipo == Documento::Nenhum ? e_.coo : e_.doc.coo; }
    rtl::Currency subtotal() const;
    rtl::Currency totalDocumento() const;
    rtl::Currency pago() const;
    rtl::Currency faltaPagar() const;
    int acionamentosGaveta() const { return e_.gaveta; }
    // Items valued rounded half up (else cut to the cent).
    bool arredonda() const { return e_.arredonda; }
    // The answer to the last command (queries leave it).
    const Resultado& ultimoResultado() const { return ultimo_; }
    QString erroCarga() const { return erroCarga_; }
    QString arquivoEstado() const;
    QString arquivoDiario() const;
    QString arquivoBobina() const;
    // The state this object holds, as its state file holds it when written whole.
    QByteArray conteudoEstado() const;
    // The printer's clock: the program's clock.
    static QDateTime agora();

private:
    struct Doc {
        Documento tipo = Documento::Nenhum;
        Fase fase = Fase::Registrando;
        int coo = 0;
        QList<ItemVendido> itens;
        rtl::Currency acrescimo;
        rtl::Currency desconto;
        QList<Pagamento> pagamentos;
        bool operator==(const Doc&) const = default;
    };
    // Everything the state file keeps; a command that cannot be kept is undone whole.
    struct Estado {
        int coo = 0;
        int ccf = 0; // fiscal coupons opened
        int crz = 0;
        rtl::Currency gt;
        QString moeda = QStringLiteral("R$");
        bool horarioVerao = false;
        QList<Aliquota> aliquotas;
        QStringList formas;
        TotaisDia dia;
        QDate dataMovimento; // first movement since the last Z
        QDate diaEncerrado;  // the day whose Z was taken last
        QList<RegistroZ> memoria;
        Doc doc;
        Doc ultimoCupom; // the last coupon closed, while it can still be cancelled
        int gaveta = 0;
        bool arredonda = false;
        // The paper roll's length in bytes once all the memory printed is on it (-1: not known, a state of
        // an older version), and the last printout, the roll's end.
        qint64 bobina = 0;
        QString impressao;
        bool operator==(const Estado&) const = default;
    };
    // Movimento and Cabecalho (the header of a coupon about to open) wait for a pending Z and are refused
    // after the day's Z.
    enum class Tipo { Consulta, Comando, Movimento, Cabecalho };

    Resultado inicia(Tipo tipo);
    Resultado falhaAtiva(Tipo tipo);
    Resultado conclui(Resultado r = {});
    Resultado recusa(Erro erro);
    // Appends an item to the document open, the only change the command makes to its items.
    void acrescentaItem(const ItemVendido& v);
    // Back to the state before the command.
    void desfaz();
    // Refuses a command on an item unless the coupon is still registering and the item is sold, not
    // cancelled.
    Resultado itemDoCupom(int numeroItem);
    void abreDocumento(Documento tipo, const QString& titulo);
    void marcaMovimento();
    Resultado resolveAliquota(const QString& aliquota, QString* chave) const;
    static rtl::Currency subtotalDe(const Doc& d);
    static rtl::Currency pagoDe(const Doc& d);
    QMap<QString, rtl::Currency> liquidoPorAliquota(const Doc& d) const;
    QMap<QString, rtl::Currency> liquidoPorForma(const Doc& d) const;
    void desfazCupom(const Doc& d, bool fechado);
    void cancelaAberto();
    void totaliza();
    // Lines of the command's printout, printed once the command is kept.
    void imprime(const QStringList& linhas);
    // Appends to the roll what the memory printed and the roll lacks; false (why in *porque) when the roll
    // could not be written.
    bool completaBobina(QString* porque);
    bool escreveBobina(const QByteArray& bytes, QString* porque);
    // The port's rounding set in Portas.ini (else the shop's), taken into the memory while the day has no
    // movement.
    void ajustaArredondamento();
    QStringList cabecalho(const QString& titulo, int coo) const;
    QStringList rodape(int coo) const;
    QStringList linhasTotais(const TotaisDia& t) const;
    Resultado imprimeLeituraMemoria(const QList<RegistroZ>& registros, const QString& faixa,
                                    QList<RegistroZ>* saida);

    // EmuladorEstado.cpp
    // The state file and the journal as this object last read or wrote them.
    struct Arquivos {
        std::optional<win::FileStamp> idBase;   // the state file's as read: unchanged, not read again
        std::optional<win::FileStamp> idDiario; // the journal's
        qint64 seq = 0;     // the number of the last command kept, in the state file or the journal
        qint64 lido = 0;    // the journal's bytes up to its last whole record
        qint64 tamanho = 0; // its size as last seen: past `lido`, a record cut short, cut before appending
        bool base = false;  // a state file of this version, which the journal goes on from
        bool velho = false; // the journal holds only what the state file has (a rewrite stopped half-way)
        bool anterior = false; // a state file of the version before: the next command writes it whole
        QByteArray
            ultima; // the journal's last whole record, which a later read finds again before its new ones
    };
    struct Leitura;
    static Estado estadoNovo();
    // The state whole as its file holds it (antes null), or what changed since antes, as a journal record;
    // itensAntes >= 0: antes holds no items, the document's items before were e's first itensAntes.
    static QByteArray paraJson(const Estado& e, const Estado* antes, qint64 seq, qsizetype itensAntes = -1);
    // Reads a whole state (inteiro) or the changes of a record into *e; an empty text when it holds one, else
    // why not.
    static QString deJson(const QByteArray& conteudo, Estado* e, bool inteiro, qint64* seq, int* versao);
    Leitura leArquivos() const;
    // Reads the journal's records added since this object last read it; -1 when the files must be read
    // whole instead, else whether anything was read.
    int continuaDiario(const QString& diario, const std::optional<win::FileStamp>& idDiario);
    void esquece();
    void carrega();
    void guardaIlegivel(const QString& arquivo, const QString& erro, const QByteArray& conteudo, bool lido);
    bool salva();
    bool salvaInteiro(qint64 seq, QString* porque);
    // The state file's lock, held from the start of a command that may change the state to its end.
    bool trava();
    void destrava();
    bool travado() const;

    // The port's files, found at the start of each command (and of each sincroniza): one look for the
    // program's folder per command, not one per file it touches.
    struct Caminhos {
        QString porta; // <folder>/<port>, which the names below extend
        QString estado;
        QString diario;
        QString bobina;
        QString trava;
        QByteArray estadoNoDisco; // estado, diario and bobina as the file system names them, looked at every
        QByteArray diarioNoDisco; // command
        QByteArray bobinaNoDisco;
    };
    // The names of the files of the port whose folder and name are pastaDaPorta.
    static Caminhos caminhosDe(const QString& pastaDaPorta);
    void achaCaminhos();
    QString pastaDaPorta() const; // <program folder>/ecf/<port>
    // sincroniza() on the files found last.
    bool acompanhaArquivos();

    QString porta_;
    QString pastaPrograma_; // the program folder cam_ was found in
    Caminhos cam_;
    bool portaAberta_ = false;
    Estado e_;
    // The state before the command under way, to undo it and to write what it changed. Sharing the coupon's
    // items with e_, it would make appending one copy them all: a command that appends (acrescentaItem)
    // keeps their number instead (itensAntes_ >= 0, antes_ holding none).
    Estado antes_;
    qsizetype itensAntes_ = -1;

    QStringList impressao_; // the command's printout, not on the roll yet
    std::optional<bool> arredondaPorta_;

    Falha falha_ = Falha::Nenhuma;
    int codigoFalha_ = 0;
    int vezesFalha_ = 0;
    // The fault the settings ask for, read again only when the settings may have changed.
    quint64 revisaoFalha_ = 0;
    Falha falhaAjustada_ = Falha::Nenhuma;
    int codigoAjustado_ = 0;
    Resultado ultimo_;
    QString erroCarga_;
    Arquivos arq_;
    QByteArray danificado_; // the damaged content last reported, told once
    std::unique_ptr<TravaEstado> trava_;
    std::unique_ptr<win::KeptFile> bobina_; // the paper roll, kept open
    std::optional<win::FileStamp> bobinaVista_; // the roll as the command under way found it
    std::unique_ptr<win::KeptFile> diario_; // the journal, kept open
};

// Faults the operator must read whatever a model's path does with the return code (a damaged state file, a
// Portas.ini that cannot be read) go to the program's notice, which shows them; none by default.
void defineAviso(std::function<void(const QString&)> aviso);
void avisa(const QString& texto);

// What the shop programs in its printer when it is installed, told by the program from its parameters: the
// header of every document (the firm's name, CNPJ and IE; the setting ECFEmulado/Cabecalho stands above
// it) and how items are valued (rounded by a shop weighing on a Toledo or Filizola scale; Portas.ini's
// Arredondamento stands above it). Until told: "ESTABELECIMENTO EMULADO", and items cut.
void defineCabecalhoDaLoja(const QStringList& linhas);
void defineArredondamentoDaLoja(bool arredonda);
// In a printer program started by this one: what the starting program told of the shop.
void herdaLojaDoAmbiente();
// The header lines of a firm: its name, then its CNPJ and IE (each left out when empty).
QStringList CabecalhoDaLoja(const QString& razao, const QString& cnpj, const QString& ie);
// How the printer of the port `emulada` stands for values items (true: rounded): the emulated printer's
// memory, or the Portas.ini setting of a device on that port; nothing when it is not known.
std::optional<bool> ArredondamentoDaImpressora(ImpressoraEmulada& emulada);

// An item's value in cents: quantity times price cut to the cent, or (arredonda) rounded half up from its
// third decimal.
rtl::Currency ValorDoItem(rtl::Currency quantidade, rtl::Currency preco, bool arredonda);
// Whether a total a library sent with an item is that item's value cut or rounded to the cent (the printer's
// check on a quantity read off a text).
bool TotalDoItemConfere(rtl::Currency quantidade, rtl::Currency preco, rtl::Currency total);

// The text of a neutral error, e.g. for a status reply.
QString textoErro(Erro erro);
// The answer of that kind with its fixed error number and text.
Resultado resultadoDe(Erro erro);

} // namespace ecf
