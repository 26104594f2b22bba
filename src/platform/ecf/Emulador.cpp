/*
 * Keeps the state of an emulated fiscal printer, one per port, and carries out its commands. A
 * command starts in inicia, which takes the lock, applies faults and day rules and copies the
 * state for undoing. It then checks its own conditions, changes e_ and gathers lines with imprime.
 * conclui ends it, saving the state first and writing the paper roll after; recusa ends it when a
 * condition fails. Sales enter the day's gross as they happen, tax and payment totals at the
 * closing, and the Z moves the day into the fiscal memory.
 */
#include "Emulador.h"

#include "Portas.h"
#include "TextoBobina.h"
#include "platform/rtl/Format.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/DurableFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>
#include <QStringView>
#include <QThread>
#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ecf {

using rtl::Currency;

// The lock of the state file: an advisory lock on a file beside it, kept open by the object. The system
// drops it when its process ends, however it ends, and taking it writes nothing to the disk.
struct TravaEstado {
    // The path fd was opened for. trava() compares it with the present path and opens anew when
    // the port or folder has changed.
    QString arquivo;
    int fd = -1;
    // Apart from fd, because the file stays open between commands while the lock is held for one
    // command at a time.
    bool travado = false;

    ~TravaEstado() {
        if (fd >= 0) ::close(fd); // releases the lock too
    }
};

namespace {

constexpr int kLargura = 48;
// The most payment forms the table takes; efetuaPagamento adds no new one beyond it.
constexpr int kFormas = 20;
QString traco() {
    return QString(kLargura, QLatin1Char('-'));
}

QString valor(Currency c) {
    return valorBobina(c);
}

// n with zeros in front up to `digitos` digits.
QString numero(int n, int digitos) {
    // Negative numbers go through arg, as the remainder below would be negative and give no digit.
    if (n < 0) return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0'));
    char16_t buf[16];
    int p = 16;
    // The loop runs once even for 0, so that zero prints as a digit.
    do {
        buf[--p] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    // Pads without cutting: 42 to six digits is "000042", while 12345 to four stays "12345". The
    // buffer limits the width to 16.
    while (16 - p < digitos && p > 0)
        buf[--p] = u'0';
    return QString(reinterpret_cast<const QChar*>(buf + p), 16 - p);
}

// Left text and right text on one line of the roll; the left one gives way.
QString duas(QStringView esquerda, QStringView direita) {
    // The right text, usually an amount, is kept whole. With "12,00" on the right the left text
    // may take 42 characters, which leaves at least one blank between them.
    const qsizetype cabe = qMax(0, kLargura - int(direita.size()) - 1);
    const QStringView e = esquerda.left(qMin(cabe, esquerda.size()));
    const qsizetype brancos = qMax<qsizetype>(0, kLargura - e.size() - direita.size());
    QString linha(e.size() + brancos + direita.size(), QLatin1Char(' '));
    QChar* p = linha.data();
    std::copy(e.begin(), e.end(), p);
    std::copy(direita.begin(), direita.end(), p + e.size() + brancos);
    return linha;
}

// Pads in front only: a title of 12 characters gets 18 blanks and no trailing ones. Longer texts
// are cut at the width.
QString centro(const QString& texto) {
    const QString t = texto.left(kLargura);
    return QString((kLargura - t.size()) / 2, QLatin1Char(' ')) + t;
}

// A free text as lines of the roll: its own line breaks kept, long lines wrapped.
QStringList quebra(const QString& texto) {
    QStringList linhas;
    QString t = texto;
    // The pair has to be replaced before the single return, else one line break would count as
    // two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& parte : t.split(QLatin1Char('\n'))) {
        QString resto = parte;
        // Cuts at the width without looking for words: 100 characters become 48, 48 and 4.
        while (resto.size() > kLargura) {
            linhas << resto.left(kLargura);
            resto = resto.mid(kLargura);
        }
        linhas << resto;
    }
    // Blank lines at the end go, so an empty text gives an empty list; imprimeLinha relies on
    // knowing this.
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    return linhas;
}

// The numbers a Resultado carries in codigo. The 5 of a refusal is replaced in falhaAtiva by the
// one asked for.
int codigoDe(Erro erro) {
    switch (erro) {
    case Erro::Nenhum:
        return 0;
    case Erro::SemPapel:
        return 1;
    case Erro::ForaDeLinha:
        return 2;
    case Erro::PortaNaoAbre:
        return 3;
    case Erro::TempoEsgotado:
        return 4;
    case Erro::Recusado:
        return 5;
    case Erro::EstadoInvalido:
        return 10;
    case Erro::ParametroInvalido:
        return 11;
    case Erro::AliquotaNaoProgramada:
        return 12;
    case Erro::FormaNaoProgramada:
        return 13;
    case Erro::TabelaCheia:
        return 14;
    case Erro::ReducaoZPendente:
        return 15;
    case Erro::DiaEncerrado:
        return 16;
    case Erro::FalhaGravacao:
        return 17;
    case Erro::EstadoIlegivel:
        return 18;
    }
    return 0;
}

// Reads the fault named in the settings, without regard to case or outer blanks. Any other text
// means no fault.
Falha falhaDoTexto(const QString& texto) {
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("sempapel")) return Falha::SemPapel;
    if (t == QLatin1String("foradelinha")) return Falha::ForaDeLinha;
    if (t == QLatin1String("recusa")) return Falha::Recusa;
    if (t == QLatin1String("portanaoabre")) return Falha::PortaNaoAbre;
    if (t == QLatin1String("tempoesgotado")) return Falha::TempoEsgotado;
    return Falha::Nenhuma;
}

// Share of `ajuste` for a part `base` of `total`, in cents, rounded half away from zero.
Currency rateio(Currency ajuste, Currency base, Currency total) {
    // A coupon worth nothing has no proportion to share by, and the division below would be by
    // zero.
    if (total.isZero()) return {};
    // A discount of 1.00 over a part of 30.00 in 90.00: -100 cents x 300000 / 900000 = -33.33,
    // rounded to -0.33.
    const double cents = double(ajuste.tenThousandths()) / 100.0 * double(base.tenThousandths()) /
                         double(total.tenThousandths());
    return Currency::fromCents(std::llround(cents));
}

// The percentage is written as people say it: 10 of a base of 12.30 gives 1.23.
Currency percentualDe(Currency base, Currency percentual) {
    return (base * (percentual.toDouble() / 100.0)).roundToCents();
}

} // namespace

QString textoErro(Erro erro) {
    switch (erro) {
    case Erro::Nenhum:
        return {};
    case Erro::SemPapel:
        return QStringLiteral("Fim de papel");
    case Erro::ForaDeLinha:
        return QStringLiteral("Impressora fora de linha");
    case Erro::PortaNaoAbre:
        return QStringLiteral("Erro ao abrir a porta de comunicação");
    case Erro::TempoEsgotado:
        return QStringLiteral("Tempo de resposta esgotado");
    case Erro::Recusado:
        return QStringLiteral("Comando recusado pela impressora");
    case Erro::EstadoInvalido:
        return QStringLiteral("Comando inválido para o estado atual");
    case Erro::ParametroInvalido:
        return QStringLiteral("Parâmetro inválido");
    case Erro::AliquotaNaoProgramada:
        return QStringLiteral("Alíquota não programada");
    case Erro::FormaNaoProgramada:
        return QStringLiteral("Forma de pagamento não programada");
    case Erro::TabelaCheia:
        return QStringLiteral("Tabela cheia");
    case Erro::ReducaoZPendente:
        return QStringLiteral("Redução Z pendente");
    case Erro::DiaEncerrado:
        return QStringLiteral("Redução Z do dia já emitida");
    case Erro::FalhaGravacao:
        return QStringLiteral("Falha ao gravar o estado da impressora");
    case Erro::EstadoIlegivel:
        return QStringLiteral("Arquivo de estado da impressora danificado");
    }
    return {};
}

// Builds the code and text from the error, so that the three cannot disagree.
Resultado resultadoDe(Erro erro) {
    return {erro, codigoDe(erro), textoErro(erro)};
}

namespace {
// Quantity times price exactly, in hundred-millionths (ten-thousandths of each).
__int128 produtoExato(Currency quantidade, Currency preco) {
    // Two 64-bit amounts in ten-thousandths may multiply beyond 64 bits, hence the wider type.
    return __int128(quantidade.tenThousandths()) * preco.tenThousandths();
}
// Rounds half away from zero, on both sides alike: 25 / 10 gives 3 and -25 / 10 gives -3. The
// divisor must be positive.
__int128 divideArredondando(__int128 n, __int128 d) {
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}
} // namespace

Currency ValorDoItem(Currency quantidade, Currency preco, bool arredonda) {
    // For 1.5 x 2.35 this is 352500000. Rounded, it goes to 3525 thousandths and then 353 cents;
    // cut, it goes to 352500 and then 352 cents. So the same item is 3.53 or 3.52.
    const __int128 p = produtoExato(quantidade, preco);
    // Cut: to the thousandth of a cent (so that a product of more decimals is not cut a cent short), then to
    // the cent. Rounded: to the third decimal, then from it to the cent, half up.
    const __int128 centavos = arredonda ? divideArredondando(divideArredondando(p, 100000), 10)
                                        : divideArredondando(p, 1000) / 1000;
    return Currency::fromCents(qint64(centavos));
}

// Accepts a total made by either rule, whichever the printer uses: for 1.5 x 2.35 both 3.52 and
// 3.53 agree, and 3.54 does not.
bool TotalDoItemConfere(Currency quantidade, Currency preco, Currency total) {
    return total == ValorDoItem(quantidade, preco, false) || total == ValorDoItem(quantidade, preco, true);
}

ImpressoraEmulada::ImpressoraEmulada(const QString& porta)
    : porta_(porta.trimmed().toUpper()), bobina_(std::make_unique<win::KeptFile>()),
      diario_(std::make_unique<win::KeptFile>()) {
    // The port name becomes part of the file names, so it must be settled before carrega runs.
    if (porta_.isEmpty()) porta_ = QStringLiteral("COM1");
    carrega();
}

ImpressoraEmulada::~ImpressoraEmulada() = default;

void ImpressoraEmulada::trocaPorta(const QString& porta) {
    const QString nova = porta.trimmed().toUpper();
    // An empty name or the present port changes nothing, and the state in memory stays.
    if (nova.isEmpty() || nova == porta_) return;
    porta_ = nova;
    // What belonged to the old port is dropped before the new one is loaded. The paths have to be
    // emptied, as achaCaminhos keeps them while the program folder is the same.
    cam_ = {};
    portaAberta_ = false;
    ultimo_ = {};
    erroCarga_.clear();
    arq_ = {};
    danificado_.clear();
    carrega();
}

QDateTime ImpressoraEmulada::agora() {
    return win::Clock::now();
}

namespace {
std::function<void(const QString&)>& aviso() {
    // Inside the function so that it is built on first use, whatever the order in which other
    // statics start.
    static std::function<void(const QString&)> a;
    return a;
}
} // namespace

void defineAviso(std::function<void(const QString&)> a) {
    aviso() = std::move(a);
}

void avisa(const QString& texto) {
    // Without a receiver the warning is dropped; the command's result is not affected.
    if (aviso()) aviso()(texto);
}

namespace {
struct Loja {
    QStringList cabecalho;
    // Empty until the shop has said which it wants. That differs from false: ajustaArredondamento
    // then leaves the printer's rule alone.
    std::optional<bool> arredonda;
};
Loja& loja() {
    static Loja l;
    return l;
}
std::optional<bool> arredondamentoDaLoja() {
    return loja().arredonda;
}
} // namespace

namespace {
// The printer programs this one starts (the Yanco program) drive their emulated printer in a process of
// their own: they learn what the shop told from their environment.
constexpr char kAmbienteCabecalho[] = "VALDORA_ECF_CABECALHO";
constexpr char kAmbienteArredonda[] = "VALDORA_ECF_ARREDONDA";
} // namespace

// Keeps the lines for this process and puts them in the environment, which processes started later
// inherit. The line break is the separator herdaLojaDoAmbiente splits at.
void defineCabecalhoDaLoja(const QStringList& linhas) {
    loja().cabecalho = linhas;
    qputenv(kAmbienteCabecalho, linhas.join(QLatin1Char('\n')).toUtf8());
}

void defineArredondamentoDaLoja(bool arredonda) {
    loja().arredonda = arredonda;
    qputenv(kAmbienteArredonda, arredonda ? "1" : "0");
}

// The other end of the two functions above, for a process started by this one. A variable that is
// not set leaves the present value, so the rounding may remain undecided.
void herdaLojaDoAmbiente() {
    if (qEnvironmentVariableIsSet(kAmbienteCabecalho))
        loja().cabecalho =
            qEnvironmentVariable(kAmbienteCabecalho).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (qEnvironmentVariableIsSet(kAmbienteArredonda))
        loja().arredonda = qgetenv(kAmbienteArredonda) == QByteArrayLiteral("1");
}

// Gives two lines at most: the name, then "CNPJ:" and "IE:" side by side. Blank parts are left
// out, and with all of them blank the list is empty, for which cabecalho() prints its default
// title.
QStringList CabecalhoDaLoja(const QString& razao, const QString& cnpj, const QString& ie) {
    QStringList linhas;
    if (!razao.trimmed().isEmpty()) linhas << razao.trimmed();
    QStringList numeros;
    if (!cnpj.trimmed().isEmpty()) numeros << QStringLiteral("CNPJ:") + cnpj.trimmed();
    if (!ie.trimmed().isEmpty()) numeros << QStringLiteral("IE:") + ie.trimmed();
    if (!numeros.isEmpty()) linhas << numeros.join(QLatin1Char(' '));
    return linhas;
}

QString ImpressoraEmulada::pastaDaPorta() const {
    return win::programFolder() + QStringLiteral("/ecf/") + porta_;
}

// Derives all the files of a port from one base: for COM1 these are COM1.json, COM1.json.diario,
// COM1.json.trava and COM1.bobina.txt.
ImpressoraEmulada::Caminhos ImpressoraEmulada::caminhosDe(const QString& pastaDaPorta) {
    Caminhos c;
    c.porta = pastaDaPorta;
    c.estado = pastaDaPorta + QStringLiteral(".json");
    c.diario = c.estado + QStringLiteral(".diario");
    c.trava = c.estado + QStringLiteral(".trava");
    c.bobina = pastaDaPorta + QStringLiteral(".bobina.txt");
    // The names in the form the system calls take are kept too, so that looking at the files in
    // each command converts nothing.
    c.bobinaNoDisco = QFile::encodeName(c.bobina);
    c.estadoNoDisco = QFile::encodeName(c.estado);
    c.diarioNoDisco = QFile::encodeName(c.diario);
    return c;
}

// Worked out from the program folder as it is now, without needing cam_ to be filled.
QString ImpressoraEmulada::arquivoEstado() const {
    return caminhosDe(pastaDaPorta()).estado;
}

QString ImpressoraEmulada::arquivoDiario() const {
    return caminhosDe(pastaDaPorta()).diario;
}

QString ImpressoraEmulada::arquivoBobina() const {
    return caminhosDe(pastaDaPorta()).bobina;
}

void ImpressoraEmulada::achaCaminhos() {
    const QString programa = win::programFolder();
    // The paths are built again when the program folder has changed or trocaPorta has emptied
    // them.
    if (programa == pastaPrograma_ && !cam_.porta.isEmpty()) return;
    cam_ = caminhosDe(programa + QStringLiteral("/ecf/") + porta_);
    pastaPrograma_ = programa;
}

// ---- faults

void ImpressoraEmulada::simulaFalha(Falha falha, int codigo, int vezes) {
    falha_ = falha;
    codigoFalha_ = codigo;
    // Above zero, the fault hits that many times and then clears itself. Zero, or a negative
    // number made zero here, lasts until limpaFalha.
    vezesFalha_ = qMax(0, vezes);
}

void ImpressoraEmulada::limpaFalha() {
    falha_ = Falha::Nenhuma;
    codigoFalha_ = 0;
    vezesFalha_ = 0;
}

// Decides whether the simulated fault hits this kind of command. A fault set by simulaFalha goes
// before the one in the settings, and the settings fault has no count.
Resultado ImpressoraEmulada::falhaAtiva(Tipo tipo) {
    Falha f = falha_;
    int codigo = codigoFalha_;
    const bool doTeste = f != Falha::Nenhuma;
    if (!doTeste) {
        // The settings are read again only when their revision has changed, as this runs in every
        // command and query.
        if (const quint64 revisao = win::Settings::revision(); revisao != revisaoFalha_) {
            falhaAjustada_ =
                falhaDoTexto(win::Settings::value(QStringLiteral("ECFEmulado/Falha")).toString());
            codigoAjustado_ = falhaAjustada_ == Falha::Recusa
                                  ? win::Settings::value(QStringLiteral("ECFEmulado/CodigoRecusa"), 1).toInt()
                                  : 0;
            revisaoFalha_ = revisao;
        }
        f = falhaAjustada_;
        codigo = codigoAjustado_;
    }
    Erro erro = Erro::Nenhum;
    switch (f) {
    case Falha::Nenhuma:
        break;
    case Falha::ForaDeLinha:
        erro = Erro::ForaDeLinha;
        break;
    case Falha::PortaNaoAbre:
        erro = Erro::PortaNaoAbre;
        break;
    case Falha::TempoEsgotado:
        erro = Erro::TempoEsgotado;
        break;
    case Falha::SemPapel:
        // A printer without paper still answers queries; the same goes for a refusal below. Faults
        // of the link hit queries too.
        if (tipo != Tipo::Consulta) erro = Erro::SemPapel;
        break;
    case Falha::Recusa:
        if (tipo != Tipo::Consulta) erro = Erro::Recusado;
        break;
    }
    if (erro == Erro::Nenhum) return {};
    // Counted only when the fault has really hit, so a query answered in spite of missing paper
    // uses up none. Clearing here does not disturb the answer, since the code was copied above.
    if (doTeste && vezesFalha_ > 0 && --vezesFalha_ == 0) limpaFalha();
    Resultado r = resultadoDe(erro);
    if (erro == Erro::Recusado) r.codigo = codigo;
    return r;
}

// Long enough for any one command of another process; a lock held longer belongs to a process that hangs.
constexpr int kEsperaTravaMs = 5000;

// Takes the lock of the state file, waiting while another process has it. False means the file
// could not be opened, the lock failed or the wait ran out.
bool ImpressoraEmulada::trava() {
    const QString& arquivo = cam_.trava;
    // Already held for this file: taking it again is a success, and one destrava releases it.
    if (trava_ && trava_->travado && trava_->arquivo == arquivo) return true;
    // Replacing the object closes the file of the old path, and with it any lock held there.
    if (!trava_ || trava_->arquivo != arquivo) {
        win::ensureFolder(QFileInfo(arquivo).absolutePath());
        trava_ = std::make_unique<TravaEstado>();
        trava_->arquivo = arquivo;
        // A descriptor inherited by a started program would keep the lock alive after this process
        // had ended, so it closes on exec.
        trava_->fd = ::open(QFile::encodeName(arquivo).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    }
    if (trava_->fd < 0) return false;
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        // flock has no time limit of its own, so it is tried without blocking every 2 ms until the
        // limit.
        if (::flock(trava_->fd, LOCK_EX | LOCK_NB) == 0) return trava_->travado = true;
        // Held by another or interrupted: worth another try. Any other error would repeat, so it
        // gives up at once.
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (espera.elapsed() >= kEsperaTravaMs) return false;
        QThread::msleep(2);
    }
}

bool ImpressoraEmulada::travado() const {
    return trava_ && trava_->travado;
}

void ImpressoraEmulada::destrava() {
    bobinaVista_.reset(); // a look taken under the lock holds only while it is held
    // May be called without the lock, as some callers do after a start that failed. The file stays
    // open for the next command.
    if (!trava_ || !trava_->travado) return;
    ::flock(trava_->fd, LOCK_UN);
    trava_->travado = false;
}

// The common start of commands and queries. A query takes no lock and leaves ultimo_ alone. A
// command that comes back ok holds the lock and has the earlier state in antes_; one that comes
// back failed has released it and must simply return.
Resultado ImpressoraEmulada::inicia(Tipo tipo) {
    achaCaminhos();
    impressao_.clear();
    // The watch sees the command before it takes the lock, so that a test stopping there leaves none.
    if (tipo != Tipo::Consulta && vigia) {
        acompanhaArquivos();
        vigia(*this, Momento::Antes);
        // The watch is code from outside, and the program folder may have changed while it ran.
        achaCaminhos();
    }
    // A command that may change the state holds the lock to its end (conclui or recusa).
    if (tipo != Tipo::Consulta && !trava()) {
        // A lock that cannot be had looks to the caller like a printer that did not answer in
        // time.
        ultimo_ = resultadoDe(Erro::TempoEsgotado);
        return ultimo_;
    }
    // Done after the lock is taken, so that another process using the same lock cannot change the
    // files between this look and the end of the command.
    acompanhaArquivos();
    if (!erroCarga_.isEmpty()) {
        const Resultado ilegivel{Erro::EstadoIlegivel, codigoDe(Erro::EstadoIlegivel), erroCarga_};
        // Queries may come often, so the damaged state is reported to them in the result alone;
        // the warning comes with commands.
        if (tipo != Tipo::Consulta) {
            destrava();
            ultimo_ = ilegivel;
            avisa(erroCarga_);
        }
        return ilegivel;
    }
    Resultado r = falhaAtiva(tipo);
    // Only these two kinds obey the day. Plain commands go on, so that a coupon open past midnight
    // can still be finished.
    if (r.ok() && (tipo == Tipo::Movimento || tipo == Tipo::Cabecalho)) {
        const QDate hoje = agora().date();
        // Movement of the 10th with no Z by the 11th is pending. The Z printed on the 11th closes
        // the 10th, the date of its movement, so sales on the 11th are not stopped by the check
        // below.
        if (e_.dataMovimento.isValid() && e_.dataMovimento < hoje)
            r = resultadoDe(Erro::ReducaoZPendente);
        else if (e_.diaEncerrado == hoje)
            r = resultadoDe(Erro::DiaEncerrado);
    }
    if (tipo != Tipo::Consulta) {
        // The copy desfaz goes back to when the state cannot be saved.
        antes_ = e_;
        // -1 means the item list has not been appended to in this command.
        itensAntes_ = -1;
        // The paper first gets what the memory printed before: a printer that cannot print does nothing new.
        if (QString porque; r.ok() && !completaBobina(&porque)) {
            avisa(QStringLiteral("Não foi possível imprimir na bobina da impressora fiscal %1: %2. O comando não "
                                 "foi feito.")
                      .arg(cam_.bobina, porque));
            r = resultadoDe(Erro::FalhaGravacao);
        }
        // Before the command computes anything, so that the first sale of a day already follows
        // the rule asked for.
        if (r.ok()) ajustaArredondamento();
        ultimo_ = r;
        if (!r.ok()) destrava();
    }
    return r;
}

// Ends a command after inicia: the lines gathered are dropped and the lock released. It does not
// restore e_, so a command has to make all its checks before changing the state.
Resultado ImpressoraEmulada::recusa(Erro erro) {
    impressao_.clear();
    destrava();
    ultimo_ = resultadoDe(erro);
    return ultimo_;
}

// Qt lists share their data until one changes. With antes_ still holding the list, each sale would
// copy all the items before it; so antes_ gives up its share and only the old length is kept.
void ImpressoraEmulada::acrescentaItem(const ItemVendido& v) {
    if (itensAntes_ < 0) {
        itensAntes_ = antes_.doc.itens.size();
        antes_.doc.itens = {};
    }
    e_.doc.itens.append(v);
}

// Goes back to the state before the command. If a fourth item was added to three, the list is cut
// back to three and returned to antes_ before the whole state is restored.
void ImpressoraEmulada::desfaz() {
    if (itensAntes_ >= 0) {
        // Only appended to since: the items before are the first ones.
        QList<ItemVendido> itens = std::move(e_.doc.itens);
        itens.resize(itensAntes_);
        antes_.doc.itens = std::move(itens);
        itensAntes_ = -1;
    }
    e_ = antes_;
}

// Ends a command that went through: gathers the paper, saves the state, prints, releases the lock.
// The result given is the one passed in, unless the save fails.
Resultado ImpressoraEmulada::conclui(Resultado r) {
    QByteArray papel;
    if (r.ok() && !impressao_.isEmpty()) {
        qsizetype tamanho = 0;
        for (const QString& l : std::as_const(impressao_))
            tamanho += l.size() + 2;
        QString texto;
        texto.reserve(tamanho);
        for (const QString& l : std::as_const(impressao_))
            texto.append(l).append(u"\r\n");
        // The roll is measured in bytes of this encoding, not in characters of the text, so the
        // size is taken after the conversion.
        papel = win::toWestern(texto);
        e_.impressao = std::move(texto);
        // The new length is saved before the roll is written. If the process stops in between,
        // completaBobina finds the roll short and finishes it from e_.impressao.
        e_.bobina += papel.size();
    }
    impressao_.clear();
    // The save comes before the paper: when it fails, nothing has been printed and the state goes
    // back as it was.
    if (r.ok() && !salva()) {
        desfaz();
        r = resultadoDe(Erro::FalhaGravacao);
    }
    if (r.ok() && !papel.isEmpty()) {
        // Lets the watch stop at the point where the memory has the document and the paper does
        // not.
        if (vigia) vigia(*this, Momento::Guardado);
        // Kept already: what cannot be printed now is printed before the next command.
        if (QString porque; !escreveBobina(papel, &porque))
            avisa(QStringLiteral("Não foi possível imprimir na bobina da impressora fiscal %1: %2. A impressão "
                                 "sai no próximo comando.")
                      .arg(cam_.bobina, porque));
    }
    destrava();
    ultimo_ = r;
    // Called once the lock is free and the result is in ultimo_.
    if (r.ok() && vigia) vigia(*this, Momento::Depois);
    return r;
}

Resultado ImpressoraEmulada::consulta() {
    return inicia(Tipo::Consulta);
}

// Runs the checks of a command that depends on the day, without doing one: faults, a pending or
// finished Z, and paper still owed. It saves nothing.
Resultado ImpressoraEmulada::comando() {
    const Resultado r = inicia(Tipo::Cabecalho);
    destrava(); // nothing to keep
    return r;
}

// ---- port

Resultado ImpressoraEmulada::abrePorta() {
    // Opened as a query, so missing paper, a simulated refusal or a pending Z do not keep the port
    // closed; a fault of the link does.
    Resultado r = inicia(Tipo::Consulta);
    portaAberta_ = r.ok();
    return r;
}

Resultado ImpressoraEmulada::fechaPorta() {
    portaAberta_ = false;
    return {};
}

// ---- printing

void ImpressoraEmulada::imprime(const QStringList& linhas) {
    // Only gathers. The lines reach the roll in conclui, and recusa throws them away.
    impressao_ << linhas;
}

bool ImpressoraEmulada::escreveBobina(const QByteArray& bytes, QString* porque) {
    // The look at the roll this command took under its lock, unless the roll was written since.
    const std::optional<win::FileStamp> visto = std::exchange(bobinaVista_, std::nullopt);
    // The roll's folder is made only when the roll cannot be written without it.
    if (bobina_->append(cam_.bobina, bytes, porque, false, visto ? &*visto : nullptr)) return true;
    // The first try may have failed for want of the folder. The second passes no look at the roll,
    // as that one was used up.
    win::ensureFolder(QFileInfo(cam_.bobina).absolutePath());
    return bobina_->append(cam_.bobina, bytes, porque, false);
}

bool ImpressoraEmulada::completaBobina(QString* porque) {
    // One look at the roll per command, under the lock: its length against the memory's here, and whether
    // its name still leads to the file kept open when the command prints.
    bobinaVista_ = win::FileStamp::ofEncoded(cam_.bobinaNoDisco);
    // A roll that does not exist counts as empty.
    const qint64 tem = bobinaVista_ ? bobinaVista_->size : 0;
    if (tem == e_.bobina) return true;
    const QByteArray ultima = win::toWestern(e_.impressao);
    // Where the last print began. With 1000 bytes expected and a last print of 200, this is 800; a
    // roll of 850 is then completed with the 150 bytes from position 50 of that print.
    const qint64 inicio = e_.bobina - ultima.size();
    // A memory that does not know its roll, or a roll taken away or changed by hand: the roll goes on as it is.
    if (e_.bobina < 0 || tem > e_.bobina || tem < inicio) {
        // Only the last print is kept, so a shorter or longer roll cannot be rebuilt; its present
        // length becomes the expected one, and the next print follows it.
        e_.bobina = tem;
        return true;
    }
    return escreveBobina(ultima.mid(tem - inicio), porque);
}

void ImpressoraEmulada::ajustaArredondamento() {
    // The port's own setting goes before the shop's. The rule changes only with no movement and no
    // document open, so that all the items of a day are computed alike.
    const std::optional<bool> pedido = arredondaPorta_ ? arredondaPorta_ : arredondamentoDaLoja();
    if (!pedido || e_.arredonda == *pedido || e_.dataMovimento.isValid() || e_.doc.tipo != Documento::Nenhum)
        return;
    e_.arredonda = *pedido;
}

// For a port that is not emulated, the answer is what its configuration says, or nothing when it
// says nothing. An emulated one answers from its state, brought up to date first.
std::optional<bool> ArredondamentoDaImpressora(ImpressoraEmulada& emulada) {
    const ConfiguracaoPorta c = configuracaoPorta(emulada.porta());
    if (!c.emulada()) return c.arredondamentoDado ? std::optional<bool>(c.arredonda) : std::nullopt;
    emulada.sincroniza();
    return emulada.arredonda();
}

QStringList ImpressoraEmulada::cabecalho(const QString& titulo, int coo) const {
    // A header in the settings replaces the shop's lines; the fixed title is for when there is
    // neither.
    const QString fixo = win::Settings::value(QStringLiteral("ECFEmulado/Cabecalho")).toString();
    QStringList linhas;
    if (!fixo.isEmpty())
        linhas << centro(fixo);
    else if (loja().cabecalho.isEmpty())
        linhas << centro(QStringLiteral("ESTABELECIMENTO EMULADO"));
    else
        for (const QString& l : loja().cabecalho)
            linhas << centro(l);
    // A fiscal coupon carries its own counter beside the COO.
    const QString contadores = (e_.doc.tipo == Documento::Cupom && e_.doc.coo == coo
                                    ? QStringLiteral("CCF:") + numero(e_.ccf, 6) + QLatin1Char(' ')
                                    : QString()) +
                               QStringLiteral("COO:") + numero(coo, 6);
    return linhas +
           QStringList{traco(),
                       duas(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), agora()), contadores),
                       centro(titulo)};
}

QStringList ImpressoraEmulada::rodape(int coo) const {
    // Shows the number of the reduction that will close this day: after 41 reductions it prints
    // 0042. reducaoZ prints its footer before raising the counter, so its own number comes out
    // there.
    return {traco(),
            duas(QStringLiteral("CRZ:") + numero(e_.crz + 1, 4) + QStringLiteral("  COO:") + numero(coo, 6),
                 rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), agora())),
            // The printer's identification, as every document of a fiscal printer ends.
            duas(QStringLiteral("ECF-IF EMULADA  VERSÃO 01.00"), QStringLiteral("FAB:EMULADA-") + porta_),
            QString()};
}

void ImpressoraEmulada::abreDocumento(Documento tipo, const QString& titulo) {
    // Each document takes a COO, even those printed whole in one command; only a coupon takes a
    // CCF as well.
    ++e_.coo;
    if (tipo == Documento::Cupom) ++e_.ccf;
    e_.doc = Doc{};
    e_.doc.tipo = tipo;
    e_.doc.coo = e_.coo;
    // Once another document is opened, the last coupon can no longer be cancelled. A linked
    // receipt is the exception: the coupon stays known, for its cancelling or for a further
    // receipt.
    if (tipo != Documento::Vinculado) e_.ultimoCupom = Doc{};
    // After e_.doc is filled, as the header looks there to decide whether to print the CCF.
    imprime(cabecalho(titulo, e_.coo));
}

// Marks the start of the day's movement; later calls change nothing until a Z clears both fields.
// It has to run before abreDocumento, which raises the COO used here.
void ImpressoraEmulada::marcaMovimento() {
    if (!e_.dataMovimento.isValid()) e_.dataMovimento = agora().date();
    if (e_.dia.cooInicial == 0) e_.dia.cooInicial = e_.coo + 1; // the document about to open
}

// ---- sums of a document

Currency ImpressoraEmulada::subtotalDe(const Doc& d) {
    // Sums the net amounts of the items; cancelled ones stay in the list and are passed over. The
    // subtotal's own discount and surcharge are not included.
    Currency s;
    for (const ItemVendido& i : d.itens)
        if (!i.cancelado) s += i.liquido();
    return s;
}

Currency ImpressoraEmulada::pagoDe(const Doc& d) {
    Currency s;
    for (const Pagamento& p : d.pagamentos)
        s += p.valor;
    return s;
}

Currency ImpressoraEmulada::subtotal() const {
    return subtotalDe(e_.doc);
}

Currency ImpressoraEmulada::totalDocumento() const {
    return subtotalDe(e_.doc) + e_.doc.acrescimo - e_.doc.desconto;
}

Currency ImpressoraEmulada::pago() const {
    return pagoDe(e_.doc);
}

Currency ImpressoraEmulada::faltaPagar() const {
    // Paying more than the total leaves nothing owed; the excess is found as change at the
    // closing.
    const Currency falta = totalDocumento() - pago();
    return falta.isNegative() ? Currency() : falta;
}

// Each tax code's net amount, the subtotal surcharge or discount shared out in proportion; the last code
// takes what rounding leaves, so the parts add up to the coupon's total.
QMap<QString, Currency> ImpressoraEmulada::liquidoPorAliquota(const Doc& d) const {
    QMap<QString, Currency> base;
    for (const ItemVendido& i : d.itens)
        if (!i.cancelado) base[i.aliquota] += i.liquido();
    const Currency total = subtotalDe(d);
    const Currency ajuste = d.acrescimo - d.desconto;
    Currency repartido;
    QMap<QString, Currency> r;
    for (auto it = base.cbegin(); it != base.cend(); ++it) {
        // A discount of 1.00 over three codes of 30.00 gives -0.33, -0.33 and, for the last,
        // -0.34, where plain rounding would lose a cent.
        const bool ultimo = std::next(it) == base.cend();
        const Currency parte = ultimo ? ajuste - repartido : rateio(ajuste, it.value(), total);
        repartido += parte;
        r[it.key()] = it.value() + parte;
    }
    return r;
}

// Takes a coupon out of the day: an open one (nothing of it reached the tax totals yet) or a closed one.
void ImpressoraEmulada::desfazCupom(const Doc& d, bool fechado) {
    Currency bruto;
    // Discounts of the subtotal and of the items still standing. Those of items cancelled one by
    // one were already taken back by cancelaItem.
    Currency descontos = d.desconto;
    for (const ItemVendido& i : d.itens)
        if (!i.cancelado) {
            bruto += i.bruto;
            descontos += i.desconto;
        }
    // The surcharge joins the items because acrescimoDesconto added it to the gross sale. The
    // gross sale and the grand total are not lowered: a cancellation is a total of its own.
    e_.dia.cancelamentos += bruto + d.acrescimo;
    e_.dia.descontos -= descontos;
    ++e_.dia.cuponsCancelados;
    if (!fechado) return;
    // The same split that the closing added is taken out again, so the coupon leaves these totals
    // exactly.
    const auto partes = liquidoPorAliquota(d);
    for (auto it = partes.cbegin(); it != partes.cend(); ++it)
        e_.dia.porAliquota[it.key()] -= it.value();
    const auto formas = liquidoPorForma(d);
    for (auto it = formas.cbegin(); it != formas.cend(); ++it)
        e_.dia.porForma[it.key()] -= it.value();
}

// What each payment form took in: the change is given in cash (the first form) when the coupon had a cash
// payment, else it comes off the last payment.
QMap<QString, Currency> ImpressoraEmulada::liquidoPorForma(const Doc& d) const {
    QMap<QString, Currency> r;
    for (const Pagamento& p : d.pagamentos)
        r[p.forma] += p.valor;
    // With a total of 70.00, paid as 50.00 in the first form and 30.00 in another, the 10.00 of
    // change leaves 40.00 and 30.00.
    const Currency troco = pagoDe(d) - (subtotalDe(d) + d.acrescimo - d.desconto);
    if (troco > Currency() && !d.pagamentos.isEmpty()) {
        const QString dinheiro = e_.formas.value(0);
        r[r.contains(dinheiro) ? dinheiro : d.pagamentos.last().forma] -= troco;
    }
    return r;
}

// Turns the ways of writing a tax code into the one key the totals use: "1", "01" and "T01" become
// "T01" and "II" becomes "I1". The key is written on success alone.
Resultado ImpressoraEmulada::resolveAliquota(const QString& aliquota, QString* chave) const {
    // The usual codes of a rate slot ("01", "T01", "S05", "1"), read without copies.
    const QStringView curta = QStringView(aliquota).trimmed();
    const bool comLetra = !curta.isEmpty() && (curta[0] == u'T' || curta[0] == u'S');
    const QStringView digitosCurtos = comLetra ? curta.mid(1) : curta;
    if (!digitosCurtos.isEmpty() && digitosCurtos.size() <= 2 &&
        std::all_of(digitosCurtos.begin(), digitosCurtos.end(),
                    [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        const int n = digitosCurtos.size() == 1
                          ? digitosCurtos[0].unicode() - u'0'
                          : (digitosCurtos[0].unicode() - u'0') * 10 + (digitosCurtos[1].unicode() - u'0');
        if (n < 1 || n > 16) return resultadoDe(Erro::AliquotaNaoProgramada);
        const Aliquota& a = e_.aliquotas[n - 1];
        // Without a letter the slot may be of either type, and its own letter goes into the key.
        // With a letter, it has to match the type programmed.
        if (a.vazia() || (comLetra && curta[0] != a.tipo)) return resultadoDe(Erro::AliquotaNaoProgramada);
        const char16_t texto[3] = {a.tipo.unicode(), char16_t(u'0' + n / 10), char16_t(u'0' + n % 10)};
        *chave = QString(reinterpret_cast<const QChar*>(texto), 3);
        return {};
    }
    const QString s = aliquota.trimmed().toUpper();
    if (s.isEmpty()) return resultadoDe(Erro::ParametroInvalido);
    static const QMap<QString, QString> fixas{
        {QStringLiteral("I"), QStringLiteral("I1")},  {QStringLiteral("II"), QStringLiteral("I1")},
        {QStringLiteral("I1"), QStringLiteral("I1")}, {QStringLiteral("F"), QStringLiteral("F1")},
        {QStringLiteral("FF"), QStringLiteral("F1")}, {QStringLiteral("F1"), QStringLiteral("F1")},
        {QStringLiteral("N"), QStringLiteral("N1")},  {QStringLiteral("NN"), QStringLiteral("N1")},
        {QStringLiteral("N1"), QStringLiteral("N1")}, {QStringLiteral("NS"), QStringLiteral("N1")},
        {QStringLiteral("SI"), QStringLiteral("SI")}, {QStringLiteral("SF"), QStringLiteral("SF")},
        {QStringLiteral("SN"), QStringLiteral("SN")}, {QStringLiteral("SR"), QStringLiteral("SR")}};
    if (fixas.contains(s)) {
        *chave = fixas.value(s);
        return {};
    }
    if (s.size() == 2 && s[0] == QLatin1Char('#') && s[1] >= QLatin1Char('1') && s[1] <= QLatin1Char('9')) {
        *chave = s;
        return {};
    }
    QChar letra;
    QString digitos = s;
    // Seen after the fixed codes, so that "SI" or "SN" is not taken for a service slot.
    if (s[0] == QLatin1Char('T') || s[0] == QLatin1Char('S')) {
        letra = s[0];
        digitos = s.mid(1);
    }
    bool ok = false;
    const int n = digitos.toInt(&ok);
    const Resultado falta = resultadoDe(Erro::AliquotaNaoProgramada);
    if (!ok || digitos.size() > 2 || n < 1 || n > 16) return falta;
    const Aliquota& a = e_.aliquotas[n - 1];
    if (a.vazia() || (!letra.isNull() && letra != a.tipo)) return falta;
    *chave = a.tipo + numero(n, 2);
    return {};
}

// ---- fiscal coupon

Resultado ImpressoraEmulada::abreCupom(const QString& consumidor) {
    // Opening a coupon is movement, so it is refused while an earlier day waits for its Z or when
    // today's has been printed.
    if (Resultado r = inicia(Tipo::Movimento); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Nenhum) return recusa(Erro::EstadoInvalido);
    marcaMovimento();
    abreDocumento(Documento::Cupom, QStringLiteral("CUPOM FISCAL"));
    QStringList linhas;
    if (!consumidor.trimmed().isEmpty())
        linhas << QStringLiteral("CPF/CNPJ consumidor: ") + consumidor.trimmed();
    linhas << QStringLiteral("ITEM CÓDIGO DESCRIÇÃO")
           << duas(QStringLiteral("     QTD x UNITÁRIO ST"),
                   QStringLiteral("VALOR(") + e_.moeda + QLatin1Char(')'))
           << traco();
    imprime(linhas);
    return conclui();
}

// Sells an item on the open coupon and adds it to the day at once. All the refusals come before
// acrescentaItem, as recusa would not undo a change.
Resultado ImpressoraEmulada::vendeItem(const Item& item, int* numeroItem) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Cupom || e_.doc.fase != Fase::Registrando)
        return recusa(Erro::EstadoInvalido);
    // A price of zero is accepted; a quantity of zero, or a description of blanks, is not.
    if (item.quantidade <= Currency() || item.preco.isNegative() || item.desconto.isNegative() ||
        QStringView(item.descricao).trimmed().isEmpty())
        return recusa(Erro::ParametroInvalido);
    ItemVendido v;
    if (Resultado r = resolveAliquota(item.aliquota, &v.aliquota); !r.ok()) return recusa(r.erro);
    v.codigo = item.codigo.trimmed();
    v.descricao = item.descricao.trimmed();
    v.quantidade = item.quantidade;
    v.preco = item.preco;
    v.bruto = ValorDoItem(item.quantidade, item.preco, e_.arredonda);
    v.desconto =
        item.descontoPercentual ? percentualDe(v.bruto, item.desconto) : item.desconto.roundToCents();
    // The discount may be as large as the item itself, which then sells for nothing.
    if (v.desconto > v.bruto) return recusa(Erro::ParametroInvalido);
    acrescentaItem(v);
    // The gross amount enters the day and the grand total at the sale, not at the closing, so
    // cancelling later adds to the cancellations instead.
    e_.dia.vendaBruta += v.bruto;
    e_.dia.descontos += v.desconto;
    e_.gt += v.bruto;
    // The item's number is its place in the list, counted from 1. Cancelled items stay in it, so
    // the numbers do not move.
    const int n = e_.doc.itens.size();
    QStringList linhas{
        QString(numero(n, 3) % QLatin1Char(' ') % v.codigo % QLatin1Char(' ') % v.descricao),
        duas(QString(QLatin1StringView("     ") % quantidadeBobina(v.quantidade) % QLatin1StringView(" x ") %
                     valor(v.preco) % QLatin1Char(' ') % v.aliquota),
             valor(v.bruto))};
    if (!v.desconto.isZero())
        linhas << duas(QStringLiteral("     desconto item"), QLatin1Char('-') + valor(v.desconto));
    imprime(linhas);
    if (numeroItem) *numeroItem = n;
    return conclui();
}

// Checks that the item exists and still stands, on a coupon still taking items. A failure here has
// already gone through recusa and released the lock, so the caller must return at once.
Resultado ImpressoraEmulada::itemDoCupom(int numeroItem) {
    if (e_.doc.tipo != Documento::Cupom || e_.doc.fase != Fase::Registrando)
        return recusa(Erro::EstadoInvalido);
    if (numeroItem < 1 || numeroItem > e_.doc.itens.size() || e_.doc.itens[numeroItem - 1].cancelado)
        return recusa(Erro::ParametroInvalido);
    return {};
}

Resultado ImpressoraEmulada::cancelaItem(int numeroItem) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (Resultado r = itemDoCupom(numeroItem); !r.ok()) return r;
    ItemVendido& i = e_.doc.itens[numeroItem - 1];
    i.cancelado = true;
    // For an item of 10.00 with 1.00 off, cancellations grow by 10.00 and discounts shrink by
    // 1.00, while the paper shows the net 9.00.
    e_.dia.cancelamentos += i.bruto;
    e_.dia.descontos -= i.desconto;
    imprime({duas(QStringLiteral("CANCELAMENTO ITEM ") + numero(numeroItem, 3),
                  QLatin1Char('-') + valor(i.liquido()))});
    return conclui();
}

Resultado ImpressoraEmulada::descontoItem(int numeroItem, Currency quanto) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (Resultado r = itemDoCupom(numeroItem); !r.ok()) return r;
    ItemVendido& i = e_.doc.itens[numeroItem - 1];
    const Currency v = quanto.roundToCents();
    // Discounts add up to the item's gross at most: with 4.00 already off 10.00, another 6.00
    // passes and 6.01 is refused.
    if (v <= Currency() || i.desconto + v > i.bruto) return recusa(Erro::ParametroInvalido);
    i.desconto += v;
    e_.dia.descontos += v;
    imprime(
        {duas(QStringLiteral("     desconto item ") + numero(numeroItem, 3), QLatin1Char('-') + valor(v))});
    return conclui();
}

Resultado ImpressoraEmulada::cancelaCupom() {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo == Documento::Cupom) {
        // An open coupon is cancelled on its own paper, without a new COO. Opening it had already
        // cleared the previous coupon, so a second cancel finds nothing to act on.
        cancelaAberto();
        e_.doc = Doc{};
        return conclui();
    }
    if (e_.doc.tipo != Documento::Nenhum || e_.ultimoCupom.tipo != Documento::Cupom)
        return recusa(Erro::EstadoInvalido);
    // A copy, since abreDocumento below clears e_.ultimoCupom. That clearing is also what stops
    // the same coupon from being cancelled twice.
    const Doc cupom = e_.ultimoCupom;
    desfazCupom(cupom, true);
    abreDocumento(Documento::Nenhum, QStringLiteral("COMPROVANTE DE CANCELAMENTO"));
    imprime(QStringList{QStringLiteral("COO do cupom cancelado: ") + numero(cupom.coo, 6),
                        duas(QStringLiteral("TOTAL CANCELADO ") + e_.moeda,
                             valor(subtotalDe(cupom) + cupom.acrescimo - cupom.desconto))} +
            rodape(e_.coo));
    // Drops what abreDocumento filled in; the slip was complete in this command.
    e_.doc = Doc{};
    return conclui();
}

// Cancels the coupon open (by command or by the Z) on the paper: what it would have come to.
void ImpressoraEmulada::cancelaAberto() {
    // Leaves e_.doc as it was, because the total and the COO printed below come from it. The
    // caller replaces the document afterwards.
    desfazCupom(e_.doc, false);
    imprime(QStringList{traco(), centro(QStringLiteral("CUPOM FISCAL CANCELADO")),
                        duas(QStringLiteral("TOTAL CANCELADO ") + e_.moeda, valor(totalDocumento()))} +
            rodape(e_.doc.coo));
}

// Ends the entry of items: prints the subtotal and what changes it.
void ImpressoraEmulada::totaliza() {
    QStringList linhas{traco(), duas(QStringLiteral("SUBTOTAL ") + e_.moeda, valor(subtotal()))};
    if (!e_.doc.desconto.isZero())
        linhas << duas(QStringLiteral("DESCONTO ") + e_.moeda, QLatin1Char('-') + valor(e_.doc.desconto));
    if (!e_.doc.acrescimo.isZero())
        linhas << duas(QStringLiteral("ACRÉSCIMO ") + e_.moeda, valor(e_.doc.acrescimo));
    linhas << duas(QStringLiteral("TOTAL ") + e_.moeda, valor(totalDocumento()));
    imprime(linhas);
    // From here on no item can be sold, cancelled or discounted; those commands ask for the phase
    // of entry.
    e_.doc.fase = Fase::Totalizado;
}

Resultado ImpressoraEmulada::acrescimoDesconto(bool acrescimo, bool percentual, Currency quanto) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    const bool venda = e_.doc.tipo == Documento::Cupom || e_.doc.tipo == Documento::Recebimento;
    // One surcharge and one discount per document, both before the first payment.
    const bool jaDado = !(acrescimo ? e_.doc.acrescimo : e_.doc.desconto).isZero();
    // Accepted during the entry of items or after the total, so a surcharge and a discount can
    // follow each other. A document with nothing sold has nothing to adjust.
    if (!venda || e_.doc.fase == Fase::Pagando || jaDado || subtotal() <= Currency())
        return recusa(Erro::EstadoInvalido);
    if (quanto.isNegative()) return recusa(Erro::ParametroInvalido);
    const Currency v = percentual ? percentualDe(subtotal(), quanto) : quanto.roundToCents();
    // Something must remain to be paid: on 10.00 with a surcharge of 1.00, a discount of 10.99
    // passes and 11.00 is refused.
    if (!acrescimo && v >= subtotal() + e_.doc.acrescimo) return recusa(Erro::ParametroInvalido);
    // The closing started again after a refused payment: totalized already, nothing new to print.
    if (v.isZero() && e_.doc.fase == Fase::Totalizado) return conclui();
    if (acrescimo) {
        e_.doc.acrescimo = v;
        // A surcharge is part of the gross sale and of the grand total, but only on a coupon; a
        // receipt is not a sale.
        if (e_.doc.tipo == Documento::Cupom) {
            e_.dia.acrescimos += v;
            e_.dia.vendaBruta += v;
            e_.gt += v;
        }
    } else {
        e_.doc.desconto = v;
        if (e_.doc.tipo == Documento::Cupom) e_.dia.descontos += v;
    }
    totaliza();
    return conclui();
}

Resultado ImpressoraEmulada::efetuaPagamento(const QString& forma, Currency quanto) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    const bool venda = e_.doc.tipo == Documento::Cupom || e_.doc.tipo == Documento::Recebimento;
    // A payment may exceed what is owed, but once the total is covered no further one is taken.
    if (!venda || subtotal() <= Currency() || (e_.doc.fase == Fase::Pagando && faltaPagar().isZero()))
        return recusa(Erro::EstadoInvalido);
    const QString nome = forma.trimmed();
    if (nome.isEmpty() || quanto <= Currency()) return recusa(Erro::ParametroInvalido);
    QString registrada;
    // The spelling already in the table is used, so "DINHEIRO" and "Dinheiro" add to the same
    // total of the day.
    for (const QString& f : e_.formas)
        if (f.compare(nome, Qt::CaseInsensitive) == 0) registrada = f;
    if (registrada.isEmpty()) {
        // The stand-in programs a payment form the first time it is used, while there is room.
        if (e_.formas.size() >= kFormas) return recusa(Erro::FormaNaoProgramada);
        e_.formas << nome;
        registrada = nome;
    }
    // The first payment ends the entry of items when no surcharge or discount has done so, so that
    // the total is printed before the payments.
    if (e_.doc.fase == Fase::Registrando) totaliza();
    e_.doc.fase = Fase::Pagando;
    e_.doc.pagamentos.append({registrada, quanto.roundToCents()});
    imprime({duas(registrada, valor(quanto.roundToCents()))});
    return conclui();
}

Resultado ImpressoraEmulada::terminaFechamento(const QString& mensagem) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    const bool venda = e_.doc.tipo == Documento::Cupom || e_.doc.tipo == Documento::Recebimento;
    if (!venda || e_.doc.fase != Fase::Pagando || !faltaPagar().isZero()) return recusa(Erro::EstadoInvalido);
    // Not negative, as the check above made sure nothing is owed.
    const Currency troco = pago() - totalDocumento();
    QStringList linhas;
    if (!troco.isZero()) linhas << duas(QStringLiteral("TROCO ") + e_.moeda, valor(troco));
    linhas << quebra(mensagem) << rodape(e_.doc.coo);
    imprime(linhas);
    // Tax codes and payment forms reach the day here and not before, which is why desfazCupom
    // takes them out of closed coupons alone.
    const auto formas = liquidoPorForma(e_.doc);
    for (auto it = formas.cbegin(); it != formas.cend(); ++it)
        e_.dia.porForma[it.key()] += it.value();
    if (e_.doc.tipo == Documento::Cupom) {
        const auto partes = liquidoPorAliquota(e_.doc);
        for (auto it = partes.cbegin(); it != partes.cend(); ++it)
            e_.dia.porAliquota[it.key()] += it.value();
        ++e_.dia.cupons;
        // Kept whole before e_.doc is cleared: cancelaCupom needs its items and payments, and
        // abreVinculado its COO.
        e_.ultimoCupom = e_.doc;
    } else {
        // A receipt counts in the payment forms and in this total, but not in the tax codes or the
        // number of coupons.
        e_.dia.naoFiscal += totalDocumento();
    }
    e_.doc = Doc{};
    return conclui();
}

// ---- non-fiscal receipt

Resultado ImpressoraEmulada::abreRecebimento(const QString& consumidor) {
    // A receipt starts the day's movement just as a coupon does, so it obeys the same day rules.
    if (Resultado r = inicia(Tipo::Movimento); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Nenhum) return recusa(Erro::EstadoInvalido);
    marcaMovimento();
    abreDocumento(Documento::Recebimento, QStringLiteral("COMPROVANTE NÃO FISCAL"));
    if (!consumidor.trimmed().isEmpty()) imprime({QStringLiteral("Consumidor: ") + consumidor.trimmed()});
    return conclui();
}

Resultado ImpressoraEmulada::registraRecebimento(const QString& totalizador, Currency quanto) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Recebimento || e_.doc.fase != Fase::Registrando)
        return recusa(Erro::EstadoInvalido);
    if (quanto <= Currency() || totalizador.trimmed().isEmpty()) return recusa(Erro::ParametroInvalido);
    ItemVendido v;
    v.codigo = totalizador.trimmed();
    v.descricao = QStringLiteral("RECEBIMENTO ") + v.codigo;
    // This key does not reach the day's tax totals, as the closing shares out tax codes for
    // coupons alone.
    v.aliquota = QStringLiteral("NF");
    v.quantidade = Currency::fromUnits(1);
    // With a quantity of one, price and gross are the same amount. Unlike vendeItem, nothing is
    // added to the gross sale or the grand total.
    v.preco = v.bruto = quanto.roundToCents();
    acrescentaItem(v);
    imprime({duas(v.descricao, valor(v.bruto))});
    return conclui();
}

// ---- documents without sale

Resultado ImpressoraEmulada::sangria(Currency quanto) {
    if (Resultado r = inicia(Tipo::Movimento); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Nenhum) return recusa(Erro::EstadoInvalido);
    if (quanto <= Currency()) return recusa(Erro::ParametroInvalido);
    marcaMovimento();
    // The slip is printed from header to footer in one command. Giving Nenhum as its type leaves
    // no document open afterwards.
    abreDocumento(Documento::Nenhum, QStringLiteral("COMPROVANTE NÃO FISCAL"));
    imprime(QStringList{duas(QStringLiteral("SANGRIA ") + e_.moeda, valor(quanto.roundToCents()))} +
            rodape(e_.coo));
    e_.dia.sangria += quanto.roundToCents();
    return conclui();
}

Resultado ImpressoraEmulada::suprimento(Currency quanto, const QString& forma) {
    if (Resultado r = inicia(Tipo::Movimento); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Nenhum) return recusa(Erro::EstadoInvalido);
    if (quanto <= Currency()) return recusa(Erro::ParametroInvalido);
    marcaMovimento();
    abreDocumento(Documento::Nenhum, QStringLiteral("COMPROVANTE NÃO FISCAL"));
    // The form is only text on the slip; the amount goes to the supplies and not to the totals by
    // form.
    const QString f = forma.trimmed().isEmpty() ? QStringLiteral("Dinheiro") : forma.trimmed();
    imprime(QStringList{duas(QStringLiteral("SUPRIMENTO ") + e_.moeda, valor(quanto.roundToCents())), f} +
            rodape(e_.coo));
    e_.dia.suprimento += quanto.roundToCents();
    return conclui();
}

Resultado ImpressoraEmulada::abreVinculado(const QString& forma, Currency quanto, const QString& coo) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Nenhum) return recusa(Erro::EstadoInvalido);
    // Without a COO from the caller the receipt belongs to the last coupon. Zero means there is
    // none, which is refused below.
    int cooCupom = e_.ultimoCupom.tipo == Documento::Cupom ? e_.ultimoCupom.coo : 0;
    if (!coo.trimmed().isEmpty()) {
        bool ok = false;
        cooCupom = coo.trimmed().toInt(&ok);
        // A COO that is given has to lie between 1 and the last one used.
        if (!ok || cooCupom < 1 || cooCupom > e_.coo) return recusa(Erro::ParametroInvalido);
    }
    if (cooCupom == 0 || quanto.isNegative()) return recusa(Erro::EstadoInvalido);
    abreDocumento(Documento::Vinculado, QStringLiteral("COMPROVANTE CRÉDITO OU DÉBITO"));
    imprime({QStringLiteral("COO do cupom fiscal: ") + numero(cooCupom, 6),
             duas(forma.trimmed(), valor(quanto.roundToCents())), traco()});
    return conclui();
}

Resultado ImpressoraEmulada::abreGerencial(const QString& indice) {
    // A plain command, so a report can be printed even while a Z is pending or after the day is
    // closed.
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Nenhum) return recusa(Erro::EstadoInvalido);
    abreDocumento(Documento::Gerencial, QStringLiteral("RELATÓRIO GERENCIAL"));
    if (!indice.trimmed().isEmpty()) imprime({QStringLiteral("Relatório ") + indice.trimmed(), traco()});
    return conclui();
}

Resultado ImpressoraEmulada::imprimeLinha(const QString& texto) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Vinculado && e_.doc.tipo != Documento::Gerencial)
        return recusa(Erro::EstadoInvalido);
    QStringList linhas = quebra(texto);
    // quebra gives no line for a blank text; here a blank line was asked for, so one is put back.
    if (linhas.isEmpty()) linhas << QString();
    imprime(linhas);
    return conclui();
}

Resultado ImpressoraEmulada::fechaRelatorio() {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Vinculado && e_.doc.tipo != Documento::Gerencial)
        return recusa(Erro::EstadoInvalido);
    imprime(rodape(e_.doc.coo));
    e_.doc = Doc{};
    return conclui();
}

Resultado ImpressoraEmulada::acionaGaveta() {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    // Counts the openings. No lines were gathered, so conclui saves the state and leaves the roll
    // alone.
    ++e_.gaveta;
    return conclui();
}

// ---- readings

QStringList ImpressoraEmulada::linhasTotais(const TotaisDia& t) const {
    QStringList l{duas(QStringLiteral("GRANDE TOTAL"), valor(e_.gt)),
                  duas(QStringLiteral("VENDA BRUTA"), valor(t.vendaBruta)),
                  duas(QStringLiteral("CANCELAMENTOS"), valor(t.cancelamentos)),
                  duas(QStringLiteral("DESCONTOS"), valor(t.descontos)),
                  duas(QStringLiteral("ACRÉSCIMOS"), valor(t.acrescimos)),
                  duas(QStringLiteral("VENDA LÍQUIDA"), valor(t.vendaLiquida()))};
    // Each tax code's base; a rate slot's with its rate and the tax it makes (ICMS, or ISS for a service).
    for (auto it = t.porAliquota.cbegin(); it != t.porAliquota.cend(); ++it) {
        const QString& chave = it.key();
        // "T05" is a slot, while "SI", "F1" and "#1" are too short to be one; for those n stays 0
        // and the line shows the amount alone.
        const bool slot = chave.size() == 3 && (chave[0] == QLatin1Char('T') || chave[0] == QLatin1Char('S'));
        const int n = slot ? chave.mid(1).toInt() : 0;
        if (n < 1 || n > e_.aliquotas.size()) {
            l << duas(QStringLiteral("  ") + chave, valor(it.value()));
            continue;
        }
        const Currency taxa = e_.aliquotas[n - 1].taxa;
        // The tax printed is worked out here and not stored: a base of 100.00 at 18.00 percent
        // gives 18.00.
        const Currency imposto = (it.value() * (taxa.toDouble() / 100.0)).roundToCents();
        l << duas(QStringLiteral("  ") + chave + QLatin1Char(' ') + valor(taxa) + QLatin1Char('%'),
                  valor(it.value()))
          << duas(chave[0] == QLatin1Char('S') ? QStringLiteral("    ISS") : QStringLiteral("    ICMS"),
                  valor(imposto));
    }
    l << duas(QStringLiteral("SANGRIA"), valor(t.sangria))
      << duas(QStringLiteral("SUPRIMENTO"), valor(t.suprimento))
      << duas(QStringLiteral("NÃO FISCAL"), valor(t.naoFiscal));
    for (auto it = t.porForma.cbegin(); it != t.porForma.cend(); ++it)
        l << duas(QStringLiteral("  ") + it.key(), valor(it.value()));
    l << duas(QStringLiteral("CUPONS"), QString::number(t.cupons))
      << duas(QStringLiteral("CUPONS CANCELADOS"), QString::number(t.cuponsCancelados));
    return l;
}

Resultado ImpressoraEmulada::leituraX() {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Nenhum) return recusa(Erro::EstadoInvalido);
    // Raises the COO before the footer reads it. The totals are shown and left as they are.
    abreDocumento(Documento::Nenhum, QStringLiteral("LEITURA X"));
    imprime(linhasTotais(e_.dia) + rodape(e_.coo));
    return conclui();
}

Resultado ImpressoraEmulada::reducaoZ() {
    // A plain command on purpose of order: if the Z were subject to the pending-day rule, nothing
    // could ever clear it.
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    // One Z a day: a second one with nothing moved since would be a reduction of nothing, with a broken COO
    // range in the fiscal memory.
    const bool semMovimento = !e_.dataMovimento.isValid() && e_.doc.tipo != Documento::Cupom;
    if (semMovimento && !e_.memoria.isEmpty() && e_.memoria.last().emissao.date() == agora().date())
        return recusa(Erro::DiaEncerrado);
    if (e_.doc.tipo == Documento::Cupom) {
        // Before z.totais is copied, so that the cancelled coupon is counted in the day being
        // closed.
        cancelaAberto();
    } else if (e_.doc.tipo != Documento::Nenhum) {
        imprime(rodape(e_.doc.coo));
    }
    const QDateTime emissao = agora();
    // Takes the Z's own COO, which becomes the last of the day's range below.
    abreDocumento(Documento::Nenhum, QStringLiteral("REDUÇÃO Z"));
    RegistroZ z;
    z.crz = e_.crz + 1;
    // The day of the sales, not of the printing: a Z printed on the 11th for movement of the 10th
    // is recorded under the 10th. Without movement it takes today.
    z.data = e_.dataMovimento.isValid() ? e_.dataMovimento : emissao.date();
    z.emissao = emissao;
    z.cooInicial = e_.dia.cooInicial;
    z.cooFinal = e_.coo;
    z.grandeTotal = e_.gt;
    z.totais = e_.dia;
    // The totals and the footer read e_, so they are printed before the lines below reset it.
    imprime(QStringList{QStringLiteral("Movimento de ") +
                            rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), z.data),
                        duas(QStringLiteral("CRZ"), numero(z.crz, 4))} +
            linhasTotais(e_.dia) + rodape(e_.coo));
    e_.memoria.append(z);
    e_.crz = z.crz;
    // Closes the date of the movement, the value inicia compares with today.
    e_.diaEncerrado = z.data;
    e_.dataMovimento = QDate();
    // The day's sums start again from zero, and so does the first COO; the grand total and the
    // counters go on.
    e_.dia = TotaisDia{};
    return conclui();
}

Resultado ImpressoraEmulada::imprimeLeituraMemoria(const QList<RegistroZ>& registros, const QString& faixa,
                                                   QList<RegistroZ>* saida) {
    // Common end of both readings, which have already started the command and chosen the records.
    // An empty choice still prints the range and the footer.
    abreDocumento(Documento::Nenhum, QStringLiteral("LEITURA DA MEMÓRIA FISCAL"));
    QStringList l{faixa, traco()};
    for (const RegistroZ& z : registros)
        l << QStringLiteral("CRZ %1  %2  COO %3")
                 .arg(numero(z.crz, 4), rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), z.data),
                      numero(z.cooFinal, 6))
          << duas(QStringLiteral("  VENDA LÍQUIDA"), valor(z.totais.vendaLiquida()))
          << duas(QStringLiteral("  GRANDE TOTAL"), valor(z.grandeTotal));
    imprime(l + rodape(e_.coo));
    if (saida) *saida = registros;
    return conclui();
}

Resultado ImpressoraEmulada::leituraMemoriaFiscal(const QDate& de, const QDate& ate,
                                                  QList<RegistroZ>* registros) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Nenhum) return recusa(Erro::EstadoInvalido);
    // Both ends count, and the dates are compared with the day of the movement rather than that of
    // printing. A range without reductions is not an error.
    if (!de.isValid() || !ate.isValid() || de > ate) return recusa(Erro::ParametroInvalido);
    QList<RegistroZ> achados;
    for (const RegistroZ& z : e_.memoria)
        if (z.data >= de && z.data <= ate) achados << z;
    const QString faixa = QStringLiteral("De ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), de) +
                          QStringLiteral(" a ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), ate);
    return imprimeLeituraMemoria(achados, faixa, registros);
}

Resultado ImpressoraEmulada::leituraMemoriaFiscal(int crzDe, int crzAte, QList<RegistroZ>* registros) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Nenhum) return recusa(Erro::EstadoInvalido);
    // The upper end may lie beyond the last reduction; what exists within the range is read.
    if (crzDe < 1 || crzDe > crzAte) return recusa(Erro::ParametroInvalido);
    QList<RegistroZ> achados;
    for (const RegistroZ& z : e_.memoria)
        if (z.crz >= crzDe && z.crz <= crzAte) achados << z;
    return imprimeLeituraMemoria(
        achados, QStringLiteral("CRZ %1 a %2").arg(numero(crzDe, 4), numero(crzAte, 4)), registros);
}

// ---- configuration

Resultado ImpressoraEmulada::programaAliquota(Currency taxa, bool servico, int* posicao) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    // The day's totals are kept by slot, so a rate changing during the movement would mix two
    // rates in one sum. After the Z the table is free again.
    if (e_.doc.tipo != Documento::Nenhum || e_.dataMovimento.isValid()) return recusa(Erro::EstadoInvalido);
    if (taxa <= Currency() || taxa >= Currency::fromUnits(100)) return recusa(Erro::ParametroInvalido);
    // Fills the first empty slot; the position given back counts from 1, as the tax codes do. The
    // same rate programmed twice takes two slots.
    for (int k = 0; k < e_.aliquotas.size(); ++k)
        if (e_.aliquotas[k].vazia()) {
            e_.aliquotas[k] = {servico ? QLatin1Char('S') : QLatin1Char('T'), taxa.roundToCents()};
            if (posicao) *posicao = k + 1;
            return conclui();
        }
    return recusa(Erro::TabelaCheia);
}

Resultado ImpressoraEmulada::programaAliquotaEm(int posicao, Currency taxa, bool servico) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Nenhum || e_.dataMovimento.isValid()) return recusa(Erro::EstadoInvalido);
    if (posicao < 1 || posicao > e_.aliquotas.size() || taxa <= Currency() ||
        taxa >= Currency::fromUnits(100))
        return recusa(Erro::ParametroInvalido);
    // Unlike programaAliquota, this replaces whatever rate the slot had.
    e_.aliquotas[posicao - 1] = {servico ? QLatin1Char('S') : QLatin1Char('T'), taxa.roundToCents()};
    return conclui();
}

Resultado ImpressoraEmulada::horarioVerao(bool entra) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Nenhum) return recusa(Erro::EstadoInvalido);
    e_.horarioVerao = entra;
    return conclui();
}

Resultado ImpressoraEmulada::programaMoeda(const QString& simbolo) {
    if (Resultado r = inicia(Tipo::Comando); !r.ok()) return r;
    if (e_.doc.tipo != Documento::Nenhum) return recusa(Erro::EstadoInvalido);
    const QString s = simbolo.trimmed();
    // The symbol is printed beside the totals, so it is held to four characters.
    if (s.isEmpty() || s.size() > 4) return recusa(Erro::ParametroInvalido);
    e_.moeda = s;
    return conclui();
}

} // namespace ecf
