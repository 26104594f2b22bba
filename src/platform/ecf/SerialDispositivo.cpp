/*
 * Puts an emulated printer behind a pseudo-terminal, so that a program can open its path as if it
 * were a serial device. The constructor makes the emulator for the family and opens the terminal;
 * inicia starts a thread running serve, which gathers bytes up to ETX, has atende run the command
 * on the emulator and writes the framed reply with escreve. The caller's thread and the server
 * share the atomic members of Estado, and para joins the thread before the descriptors are closed.
 */
#include "SerialDispositivo.h"

#include "EmuladoMp20fi32.h"
#include "EmuladoSerialMFD.h"
#include "EmuladoSersweda.h"
#include "Emulador.h"
#include "SerialTransporte.h"

#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace ecf {

namespace {

// Buffer offered for each ST120 packet, the same limit PortaSerialMFD accepts from a device.
constexpr int kPacote = 1200;
// How long the loop sleeps in poll before it looks at the stop flag again.
constexpr int kVoltaMs = 20;
// A reply the program does not read within this is dropped.
constexpr int kEscritaMs = 2000;

// The master side of a new pseudo-terminal, non-blocking, and its slave held open in raw mode. The error
// text when a step fails.
QString abreTerminal(int& mestre, int& escravo, QString& caminho) {
    const auto falha = [](const char* passo) {
        return QLatin1String(passo) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    };
    mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (mestre < 0) return falha("posix_openpt");
    ::fcntl(mestre, F_SETFD, FD_CLOEXEC);
    char nome[128] = {};
    // The slave cannot be opened until grantpt and unlockpt have both succeeded on the master.
    if (::grantpt(mestre) != 0 || ::unlockpt(mestre) != 0 || ::ptsname_r(mestre, nome, sizeof nome) != 0)
        return falha("ptsname");
    escravo = ::open(nome, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (escravo < 0) return falha(nome);
    // Without raw mode the terminal would echo, hold bytes back until a line end and treat control
    // characters such as ETX and EOT as commands instead of passing them through.
    termios modo{};
    if (::tcgetattr(escravo, &modo) != 0) return falha("tcgetattr");
    ::cfmakeraw(&modo);
    if (::tcsetattr(escravo, TCSANOW, &modo) != 0) return falha("tcsetattr");
    ::fcntl(mestre, F_SETFL, ::fcntl(mestre, F_GETFL) | O_NONBLOCK);
    // Set as the last step, so a non-empty path means that all the others succeeded; aberto()
    // relies on this. Descriptors opened before a failure are left for the destructor to close.
    caminho = QString::fromLocal8Bit(nome);
    return {};
}

} // namespace

// Only the emulator of the chosen family is created; the other two pointers stay null.
struct DispositivoEmulado::Estado {
    Estado(Familia f, ImpressoraEmulada& e, const QString& p) : familia(f), ecf(e), pasta(p) {}

    Familia familia;
    ImpressoraEmulada& ecf;
    QString pasta;
    std::unique_ptr<EmuladoMp20fi32> mp20;
    std::unique_ptr<EmuladoSersweda> sweda;
    std::unique_ptr<EmuladoSerialMFD> mfd;

    int mestre = -1;
    // Held open so the line stays up while the program has its end closed.
    int escravo = -1;
    QString caminho;
    QString erro;

    std::thread servidor;
    // These three are touched by both the server thread and its owner, hence atomic.
    std::atomic<bool> parar{false};
    std::atomic<bool> mudo{false};
    std::atomic<int> comandos{0};
};

DispositivoEmulado::DispositivoEmulado(Familia familia, ImpressoraEmulada& ecf, const QString& pasta)
    : d_(std::make_unique<Estado>(familia, ecf, pasta)) {
    switch (familia) {
    case Familia::Mp20:
        // This family answers through files, so it needs a folder to write them in before the
        // emulator is made.
        if (d_->pasta.isEmpty()) d_->pasta = win::programFolder() + QStringLiteral("/ecf/linha");
        win::ensureFolder(d_->pasta);
        d_->mp20 = std::make_unique<EmuladoMp20fi32>(ecf, d_->pasta);
        break;
    case Familia::Sweda:
        d_->sweda = std::make_unique<EmuladoSersweda>(ecf);
        break;
    case Familia::ST120:
        d_->mfd = std::make_unique<EmuladoSerialMFD>(ecf);
        break;
    }

    d_->erro = abreTerminal(d_->mestre, d_->escravo, d_->caminho);
}

DispositivoEmulado::~DispositivoEmulado() {
    // The server thread uses mestre and Estado, so it must have ended before either goes away.
    para();
    if (d_->escravo >= 0) ::close(d_->escravo);
    if (d_->mestre >= 0) ::close(d_->mestre);
}

bool DispositivoEmulado::aberto() const {
    return !d_->caminho.isEmpty();
}

QString DispositivoEmulado::erro() const {
    return d_->erro;
}

QString DispositivoEmulado::caminho() const {
    return d_->caminho;
}

void DispositivoEmulado::inicia() {
    // joinable() stays true until para() joins, so a second start is ignored instead of assigning
    // over a live thread, which would terminate the program.
    if (!aberto() || d_->servidor.joinable()) return;
    d_->parar = false;
    d_->servidor = std::thread([this] { serve(); });
}

void DispositivoEmulado::para() {
    // The loop sees the flag after at most one poll of 20 ms, or once the command in hand is
    // finished.
    d_->parar = true;
    if (d_->servidor.joinable()) d_->servidor.join();
}

void DispositivoEmulado::silencia(bool mudo) {
    // Commands are still read and counted while mute, but they neither reach the emulator nor get
    // a reply.
    d_->mudo = mudo;
}

int DispositivoEmulado::comandos() const {
    return d_->comandos;
}

// Runs one command, given without its ETX, and returns the bytes for the line. An empty result
// means silence, which the other end sees as a time-out.
QByteArray DispositivoEmulado::atende(const QByteArray& comando) {
    Estado& d = *d_;
    switch (d.familia) {
    case Familia::Mp20: {
        if (!d.mp20->portaAberta()) d.mp20->IniPortaStr("COM1");
        // Only a reading writes MP20FI.RET: what is there afterwards is this command's data.
        QFile::remove(d.mp20->arquivoRetorno());
        if (d.mp20->FormataTX(comando) != EmuladoMp20fi32::Enviado) return {};
        QByteArray resposta = win::toWestern(win::readTextLines(d.mp20->arquivoStatus()).value(0));
        bool leitura = false;
        const QStringList dados = win::readTextLines(d.mp20->arquivoRetorno(), &leitura);
        // The LF depends on leitura alone, so a reading whose line is empty still differs from a
        // command that read nothing.
        if (leitura) resposta += '\n' + win::toWestern(dados.value(0));
        return resposta + quadro::Etx;
    }
    case Familia::Sweda: {
        if (!d.sweda->portaAberta()) d.sweda->Ordinal1(1, 5);
        const QByteArray resposta = d.sweda->Ordinal2(comando);
        // The library's own answer to a failed link is not the printer's: on the line it is silence.
        return d.sweda->semResposta() ? QByteArray() : resposta + quadro::Etx;
    }
    case Familia::ST120: {
        if (!d.mfd->portaAberta()) d.mfd->ECFOpenSerial(1, 9600, 10, 1, 1, "serial");
        if (d.mfd->ECFWriteSerial(comando, int(comando.size()), "serial") != EmuladoSerialMFD::Ok) return {};
        QByteArray resposta;
        QByteArray pacote(kPacote, '\0');
        // Each positive length is one packet: two of them, P and Q, go out as P ETX Q ETX EOT.
        // With none, the reply is empty and not even EOT is sent.
        for (int n = 0; (n = d.mfd->ECFReadSerial(pacote, kPacote, "serial")) != EmuladoSerialMFD::NadaALer;)
            if (n > 0) resposta += pacote.left(n) + quadro::Etx;
        return resposta.isEmpty() ? resposta : resposta + quadro::Eot;
    }
    }
    return {};
}

void DispositivoEmulado::serve() {
    Estado& d = *d_;
    // Keeps an unfinished command between reads: AB, then C ETX D, yields the command ABC and
    // leaves D waiting.
    QByteArray entrada;
    while (!d.parar) {
        pollfd p{d.mestre, POLLIN, 0};
        if (::poll(&p, 1, kVoltaMs) <= 0) continue;
        // An event without data, such as a hang-up, makes poll return at once; the sleep keeps the
        // loop from spinning.
        if (!(p.revents & POLLIN)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kVoltaMs));
            continue;
        }
        char bloco[4096];
        const ssize_t lidos = ::read(d.mestre, bloco, sizeof bloco);
        if (lidos <= 0) continue;
        entrada.append(bloco, lidos);
        // One read may bring several commands; they are answered in order, and fim + 1 removes the
        // ETX along with each.
        for (qsizetype fim = entrada.indexOf(quadro::Etx); fim >= 0; fim = entrada.indexOf(quadro::Etx)) {
            const QByteArray comando = entrada.left(fim);
            entrada.remove(0, fim + 1);
            ++d.comandos;
            if (!d.mudo) escreve(atende(comando));
        }
        // Bounds the memory taken by input that never brings an ETX.
        if (entrada.size() > quadro::MaximoResposta) entrada.clear();
    }
}

void DispositivoEmulado::escreve(const QByteArray& bytes) {
    qsizetype feito = 0;
    // volta counts only the waits, not the successful writes: 2000 / 20 allows 100 of them before
    // the rest of the reply is dropped.
    for (int volta = 0; feito < bytes.size() && volta * kVoltaMs < kEscritaMs && !d_->parar;) {
        const ssize_t n = ::write(d_->mestre, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n > 0) {
            feito += n;
            continue;
        }
        // EAGAIN means the terminal's buffer is full and EINTR that a signal came in; both are
        // worth another try, while other errors end the reply.
        if (n < 0 && errno != EAGAIN && errno != EINTR) return;
        pollfd p{d_->mestre, POLLOUT, 0};
        ::poll(&p, 1, kVoltaMs);
        ++volta;
    }
}

} // namespace ecf
