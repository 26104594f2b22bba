#include "SingleInstance.h"

#include "Paths.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace win {

namespace {

constexpr char kActivate[] = "activate\n";
constexpr int kSignalTimeoutMs = 2000;

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent) {
    const QString root = rootFolder();
    m_lockPath = programFolder() + QStringLiteral("/.") + key + QStringLiteral(".lock");
    // Socket names live in one folder for the whole machine; the root in the name keeps roots apart.
    const QByteArray hash =
        QCryptographicHash::hash((root + QLatin1Char('\n') + key).toUtf8(), QCryptographicHash::Sha1);
    m_serverName = QStringLiteral("valdora-") + QString::fromLatin1(hash.toHex().left(24));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isFirst() {
    if (m_first) return *m_first;
    ensureFolder(QFileInfo(m_lockPath).absolutePath());
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Staleness by the owner's life only: a copy that crashed leaves a lock nobody holds.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_first = true;
        listen();
    } else {
        // Only a lock held by another copy stops us; a folder we cannot write to is not another copy.
        m_first = m_lock->error() != QLockFile::LockFailedError;
        if (*m_first)
            qWarning("SingleInstance: could not lock %s (error %d)", qPrintable(m_lockPath),
                     int(m_lock->error()));
        m_lock.reset();
    }
    return *m_first;
}

void SingleInstance::listen() {
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left under this name belongs to a copy that is gone.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
        qWarning("SingleInstance: cannot listen on %s: %s", qPrintable(m_serverName),
                 qPrintable(m_server->errorString()));
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            const auto drain = [this, socket] {
                while (socket->canReadLine())
                    if (socket->readLine() == kActivate) emit activationRequested();
            };
            connect(socket, &QLocalSocket::readyRead, this, drain);
            connect(socket, &QLocalSocket::disconnected, this, [socket, drain] {
                drain();
                socket->deleteLater();
            });
            drain();
        }
    });
}

bool SingleInstance::signalFirst() {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kSignalTimeoutMs)) return false;
    socket.write(kActivate);
    const bool written = socket.waitForBytesWritten(kSignalTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kSignalTimeoutMs);
    return written;
}

} // namespace win
