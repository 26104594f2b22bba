/*
 * Turns an output name into a destination through the settings and carries a print job to it.
 * NomeSaida normalises the text, DestinoDaSaida reads that name's settings group, and both the
 * status query and SaidaImpressora::Abre start from the result. A job's state lives in one Estado,
 * replaced whole on opening, on a failed opening and on closing, so calls go Abre, Escreve, Fecha.
 * Files and devices get the bytes at each Escreve, while a queue's bytes gather in memory until
 * Fecha runs lp, so its print errors appear only there.
 */
#include "printfastSaidas.h"

#include "platform/win/ErrosSistema.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace printers {

namespace {

// A queue's job and a serial write may wait for the printer; past these the output is called failed.
constexpr int EsperaSerialMs = 30000;
constexpr int EsperaFilaMs = 60000;

// A function-local static exists from its first use, whatever the initialisation order. It is
// returned by reference so SetLeitorStatus can replace it; an empty function means the device
// itself is asked.
LeitorStatus& leitorDeTeste() {
    static LeitorStatus leitor;
    return leitor;
}

std::optional<int> statusDoDispositivo(const QString& dispositivo) {
    // O_NONBLOCK keeps the open from waiting for the printer, and O_CLOEXEC keeps the descriptor
    // out of child processes such as lp.
    const int fd = ::open(QFile::encodeName(dispositivo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    int bruto = 0;
    const int r = ::ioctl(fd, LPGETSTATUS, &bruto);
    ::close(fd);
    // An ioctl the device does not support, as on a plain file, means no status. Otherwise a raw
    // 0xD8 becomes 0xD8 ^ 0x48 = 0x90, not busy and selected; the mask clears the three low bits,
    // which carry no status line.
    if (r != 0) return std::nullopt;
    // The port's status lines carry acknowledge and error inverted from the service's reading.
    return (bruto ^ 0x48) & 0xF8;
}

QString programaLp() {
    // The setting wins over the path search and goes through CaminhoLocal, so a relative or
    // Windows path lands under the root. Whether the file can run is left to the caller, and an
    // empty result means lp was not found.
    const QString configurado = win::Settings::value(QStringLiteral("Programas/Lp")).toString().trimmed();
    if (!configurado.isEmpty()) return CaminhoLocal(configurado);
    return QStandardPaths::findExecutable(QStringLiteral("lp"));
}

// lpstat beside the lp the settings name, else on the path.
QString programaLpstat() {
    const QString lp = programaLp();
    if (!lp.isEmpty()) {
        const QString junto = QFileInfo(lp).absoluteDir().filePath(QStringLiteral("lpstat"));
        if (QFileInfo(junto).isExecutable()) return junto;
    }
    return QStandardPaths::findExecutable(QStringLiteral("lpstat"));
}

} // namespace

// An lpstat that ends normally with code 0 decides the answer, even with an empty list. Qt's list
// is used when lpstat is absent, fails or takes over ten seconds, during which the caller is
// blocked.
QStringList FilasDeImpressao() {
    QStringList filas;
    if (const QString lpstat = programaLpstat(); !lpstat.isEmpty()) {
        QProcess p;
        p.start(lpstat, {QStringLiteral("-e")});
        if (p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
            for (const QString& linha : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n')))
                if (const QString fila = linha.trimmed(); !fila.isEmpty() && !filas.contains(fila)) filas << fila;
            return filas;
        }
        // Does nothing to a process that has already ended; one that timed out is killed and
        // waited for, so p is not destroyed while it runs.
        p.kill();
        p.waitForFinished();
    }
    return QPrinterInfo::availablePrinterNames();
}

bool LigaSaida(const QString& texto, TipoSaida tipo, const QString& fila, QString* erro) {
    const QString nome = NomeSaida(texto);
    if (nome.isEmpty()) {
        if (erro) *erro = QStringLiteral("Saída de impressão desconhecida: %1").arg(texto.trimmed());
        return false;
    }
    const QString grupo = QStringLiteral("Saida") + nome + QLatin1Char('/');
    // For either type the second setting is touched only if the first succeeded. Any type but Fila
    // removes both keys, after which DestinoDaSaida gives the default file with padrao true.
    if (tipo == TipoSaida::Fila)
        return win::Settings::setValue(grupo + QStringLiteral("Tipo"), QStringLiteral("Fila"), erro) &&
               win::Settings::setValue(grupo + QStringLiteral("Destino"), fila, erro);
    // The file the output had when nothing was set.
    return win::Settings::remove(grupo + QStringLiteral("Destino"), erro) &&
           win::Settings::remove(grupo + QStringLiteral("Tipo"), erro);
}

QString CaminhoLocal(const QString& nome) {
    // The size test protects at(1) on empty and one-character names. "c:\Rel.txt" and "c:Rel.txt"
    // both count as Windows paths; "Rel.txt" becomes <root>/Rel.txt.
    const bool windows =
        nome.contains(QLatin1Char('\\')) || (nome.size() > 1 && nome.at(1) == QLatin1Char(':'));
    if (windows) return win::mapPath(nome);
    if (QDir::isAbsolutePath(nome)) return QDir::cleanPath(nome);
    return QDir::cleanPath(win::rootFolder() + QLatin1Char('/') + nome);
}

// " lpt1: " becomes "LPT1:" and then "LPT1". PRN is tested before the length because it has three
// characters; the length test makes at(3) valid and refuses "LPT10", and the digit ranges refuse
// "LPT0" and "COM5".
QString NomeSaida(const QString& texto) {
    QString nome = texto.trimmed().toUpper();
    if (nome.endsWith(QLatin1Char(':'))) nome.chop(1);
    if (nome == QLatin1String("PRN")) return nome;
    if (nome.size() != 4) return {};
    const QChar n = nome.at(3);
    if (nome.startsWith(QLatin1String("LPT")) && n >= QLatin1Char('1') && n <= QLatin1Char('9')) return nome;
    if (nome.startsWith(QLatin1String("COM")) && n >= QLatin1Char('1') && n <= QLatin1Char('4')) return nome;
    return {};
}

// Reads the settings at each call, so a change counts from the next opening. Both pointers may be
// null, and destino is written only on success.
bool DestinoDaSaida(const QString& texto, DestinoSaida* destino, QString* erro) {
    const auto falha = [erro](const QString& texto) {
        if (erro) *erro = texto;
        return false;
    };
    const QString nome = NomeSaida(texto);
    if (nome.isEmpty())
        return falha(QStringLiteral("Saída de impressão desconhecida: %1").arg(texto.trimmed()));
    const QString grupo = QStringLiteral("Saida") + nome + QLatin1Char('/');
    DestinoSaida d;
    d.nome = nome;
    const QString tipo = win::Settings::value(grupo + QStringLiteral("Tipo")).toString().trimmed();
    const QString alvo = win::Settings::value(grupo + QStringLiteral("Destino")).toString().trimmed();
    // A missing Tipo counts as Arquivo, so Destino alone is enough to choose a file.
    if (tipo.isEmpty() || tipo.compare(QLatin1String("Arquivo"), Qt::CaseInsensitive) == 0) {
        d.tipo = TipoSaida::Arquivo;
        d.destino = alvo.isEmpty() ? win::outputsFolder() + QLatin1Char('/') + nome + QStringLiteral(".prn")
                                   : CaminhoLocal(alvo);
        // Tipo=Arquivo without a Destino gives the same default path, but padrao stays false
        // because a setting was made.
        d.padrao = tipo.isEmpty() && alvo.isEmpty();
    } else if (tipo.compare(QLatin1String("Dispositivo"), Qt::CaseInsensitive) == 0) {
        if (alvo.isEmpty())
            return falha(QStringLiteral("Saída %1: informe o dispositivo em %2Destino").arg(nome, grupo));
        d.tipo = TipoSaida::Dispositivo;
        d.destino = alvo;
    } else if (tipo.compare(QLatin1String("Fila"), Qt::CaseInsensitive) == 0) {
        d.tipo = TipoSaida::Fila;
        // May stay empty: Fecha then leaves out -d and lp uses the system's default queue.
        d.destino = alvo;
    } else {
        return falha(QStringLiteral("Saída %1: tipo desconhecido em %2Tipo: %3").arg(nome, grupo, tipo));
    }
    const QVariant velocidade = win::Settings::value(grupo + QStringLiteral("Velocidade"));
    // Checked for every type when present, so "abc" or 0 refuses even a file output; when absent,
    // the 9600 of DestinoSaida stands.
    if (velocidade.isValid()) {
        bool ok = false;
        d.velocidade = velocidade.toInt(&ok);
        if (!ok || d.velocidade <= 0)
            return falha(QStringLiteral("Saída %1: velocidade inválida em %2Velocidade").arg(nome, grupo));
    }
    if (destino) *destino = d;
    return true;
}

std::optional<int> StatusParalela(const QString& nome) {
    DestinoSaida d;
    if (!NomeSaida(nome).startsWith(QLatin1String("LPT")) || !DestinoDaSaida(nome, &d, nullptr) ||
        d.tipo != TipoSaida::Dispositivo)
        return std::nullopt;
    // Asked only after the mapping checks, so a test still needs the port set to Dispositivo in
    // the settings.
    if (leitorDeTeste()) return leitorDeTeste()(d.destino);
    return statusDoDispositivo(d.destino);
}

void SetLeitorStatus(LeitorStatus leitor) {
    leitorDeTeste() = std::move(leitor);
}

// A file or parallel device uses arquivo, a COM device serial, and a queue neither, only trabalho.
struct SaidaImpressora::Estado {
    DestinoSaida destino;
    std::unique_ptr<QFile> arquivo;
    std::unique_ptr<QSerialPort> serial;
    QByteArray trabalho; // a queue's job, handed over whole
    bool aberta = false;
};

SaidaImpressora::SaidaImpressora() : d_(std::make_unique<Estado>()) {}

SaidaImpressora::~SaidaImpressora() {
    // Closing here still hands a queue's job to lp, so destruction may block for the length of
    // that wait, and its error is dropped.
    if (d_->aberta) Fecha(nullptr);
}

bool SaidaImpressora::Aberta() const {
    return d_->aberta;
}

bool SaidaImpressora::Abre(const QString& nome, QString* erro) {
    if (d_->aberta) Fecha(nullptr);
    d_ = std::make_unique<Estado>();
    const auto falha = [&](const QString& motivo) {
        if (erro) *erro = QStringLiteral("Não foi possível abrir %1: %2").arg(nome.trimmed(), motivo);
        // Puts the object back to closed and releases a half-opened file or port. The reference d
        // below points into the old Estado, so callers build their message before this runs and
        // must not read d afterwards.
        d_ = std::make_unique<Estado>();
        return false;
    };
    QString motivo;
    if (!DestinoDaSaida(nome, &d_->destino, &motivo)) {
        // This message is already complete, so it does not get falha's prefix.
        if (erro) *erro = motivo;
        return false;
    }
    const DestinoSaida& d = d_->destino;
    switch (d.tipo) {
    case TipoSaida::Arquivo: {
        if (!win::ensureFolder(QFileInfo(d.destino).absolutePath()))
            return falha(QStringLiteral("a pasta de %1 não pode ser criada").arg(d.destino));
        d_->arquivo = std::make_unique<QFile>(d.destino);
        // A printer's paper takes one job after another.
        if (!d_->arquivo->open(QIODevice::WriteOnly | QIODevice::Append))
            return falha(QStringLiteral("%1: %2").arg(d.destino, win::TraduzErroDoSistema(d_->arquivo->errorString())));
        break;
    }
    case TipoSaida::Dispositivo:
        if (d.nome.startsWith(QLatin1String("COM"))) {
            d_->serial = std::make_unique<QSerialPort>();
            d_->serial->setPortName(d.destino);
            if (!d_->serial->open(QIODevice::WriteOnly))
                return falha(QStringLiteral("%1: %2").arg(d.destino, win::TraduzErroDoSistema(d_->serial->errorString())));
            // The line parameters are 8 data bits, no parity and one stop bit; only the speed
            // comes from the settings.
            if (!d_->serial->setBaudRate(d.velocidade) || !d_->serial->setDataBits(QSerialPort::Data8) ||
                !d_->serial->setParity(QSerialPort::NoParity) ||
                !d_->serial->setStopBits(QSerialPort::OneStop))
                return falha(QStringLiteral("%1: %2").arg(d.destino, win::TraduzErroDoSistema(d_->serial->errorString())));
        } else {
            d_->arquivo = std::make_unique<QFile>(d.destino);
            if (!d_->arquivo->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
                return falha(QStringLiteral("%1: %2").arg(d.destino, win::TraduzErroDoSistema(d_->arquivo->errorString())));
        }
        break;
    case TipoSaida::Fila:
        // Nothing is started yet; checking now reports a missing lp before the report is produced
        // rather than at Fecha.
        if (programaLp().isEmpty() || !QFileInfo(programaLp()).isExecutable())
            return falha(QStringLiteral("o programa de impressão lp não foi encontrado"));
        break;
    }
    d_->aberta = true;
    return true;
}

bool SaidaImpressora::Escreve(const QByteArray& bytes, QString* erro) {
    const auto falha = [&](const QString& motivo) {
        if (erro) *erro = QStringLiteral("Erro de gravação em %1: %2").arg(d_->destino.nome, motivo);
        return false;
    };
    if (!d_->aberta) return falha(QStringLiteral("a saída não está aberta"));
    if (bytes.isEmpty()) return true;
    if (d_->destino.tipo == TipoSaida::Fila) {
        d_->trabalho += bytes;
        return true;
    }
    if (d_->serial) {
        if (d_->serial->write(bytes) != bytes.size()) return falha(win::TraduzErroDoSistema(d_->serial->errorString()));
        // QSerialPort buffers what it is given, so the loop waits until the buffer is empty. The
        // limit applies to each wait, so a long piece may take longer as long as bytes keep
        // moving.
        while (d_->serial->bytesToWrite() > 0)
            if (!d_->serial->waitForBytesWritten(EsperaSerialMs))
                return falha(QStringLiteral("o dispositivo não recebe"));
        return true;
    }
    // The flush makes a full disk or a refusing device show up on the piece that caused it.
    if (d_->arquivo->write(bytes) != bytes.size() || !d_->arquivo->flush())
        return falha(win::TraduzErroDoSistema(d_->arquivo->errorString()));
    return true;
}

bool SaidaImpressora::Fecha(QString* erro) {
    if (!d_->aberta) return true;
    // Copies are taken because the next step replaces Estado, which closes the file or port and
    // marks the job closed. A job that lp then refuses is therefore not sent again by a second
    // Fecha or by the destructor.
    const DestinoSaida d = d_->destino;
    const QByteArray trabalho = d_->trabalho;
    d_ = std::make_unique<Estado>();
    if (d.tipo != TipoSaida::Fila || trabalho.isEmpty()) return true;

    const auto falha = [&](const QString& motivo) {
        if (erro) *erro = QStringLiteral("A impressão em %1 falhou: %2").arg(d.nome, motivo);
        return false;
    };
    // Raw bytes to the queue, as a port would get them; the program takes its arguments, never a shell.
    QStringList argumentos{QStringLiteral("-o"), QStringLiteral("raw")};
    if (!d.destino.isEmpty()) argumentos << QStringLiteral("-d") << d.destino;
    QProcess lp;
    lp.setProgram(programaLp());
    lp.setArguments(argumentos);
    lp.start();
    if (!lp.waitForStarted()) return falha(lp.errorString());
    lp.write(trabalho);
    // Ends lp's standard input; without it lp would keep waiting for more of the job until the
    // time limit.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(EsperaFilaMs)) {
        lp.kill();
        lp.waitForFinished();
        return falha(QStringLiteral("o programa lp não terminou"));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString saida = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        return falha(saida.isEmpty() ? QStringLiteral("lp terminou com o código %1").arg(lp.exitCode())
                                     : saida);
    }
    return true;
}

} // namespace printers
