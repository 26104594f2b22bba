/*
 * Creates, copies and drops databases on one PostgreSQL test cluster and writes their address into
 * a root's settings. Each statement goes through admin(), which asks clusterSocket() for the
 * socket folder, so the first use finds the cluster of the test run or starts one. The settings
 * are written under the root that VALDORA_ROOT names, which is why pointRootAt() holds a RaizLida
 * while it writes. That class changes the variable for the whole process and puts the earlier
 * value back when it goes.
 */
#include "ServidorDeTeste.h"

#include "platform/bde/Errors.h"
#include "platform/win/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace bdetest {

namespace {

// A cluster this process started because the test run did not: stopped while the application ends (a
// static's destructor would run too late to start the stopping process).
QString& ownClusterState() {
    // Empty means that this process started no cluster, and then stopOwnCluster() has nothing to
    // do.
    static QString state;
    return state;
}

void stopOwnCluster() {
    if (!ownClusterState().isEmpty())
        QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral(VALDORA_PGCLUSTER), QStringLiteral("stop"), ownClusterState()});
}

// An unreadable file and a blank one both give an empty string.
QString readState(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLocal8Bit(f.readAll()).trimmed();
}

// Runs one statement on the cluster's maintenance database.
void admin(const QString& sql) {
    // One named connection is kept and reused by later calls. Passing false fetches it without
    // opening it, so that the open() below is the one whose failure is reported.
    const QString connection = QStringLiteral("bdetest-admin");
    {
        QSqlDatabase db = QSqlDatabase::contains(connection)
                              ? QSqlDatabase::database(connection, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        // A host name that begins with a slash is taken by the PostgreSQL client as the folder of
        // a local socket; the port is part of the socket file's name.
        db.setHostName(clusterSocket());
        db.setPort(5432);
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.isOpen() && !db.open())
            throw bde::EDatabaseError(QStringLiteral("test cluster: ") + db.lastError().text());
        QSqlQuery q(db);
        if (!q.exec(sql)) throw bde::EDatabaseError(QStringLiteral("test cluster: ") + q.lastError().text());
    }
}

} // namespace

// The folder is remembered once found. A throw leaves it empty, so the next call tries again.
QString clusterSocket() {
    static QString socket;
    if (!socket.isEmpty()) return socket;
    QString folder;
    const QString shared = qEnvironmentVariable("VALDORA_TEST_PG_STATE");
    if (!shared.isEmpty()) {
        folder = readState(shared);
        if (folder.isEmpty())
            throw bde::EDatabaseError(
                QStringLiteral("the test run's PostgreSQL cluster is not running (%1)").arg(shared));
    } else {
        // Static, because the state file must still be there when stopOwnCluster() reads its name
        // at the end of the application.
        static QTemporaryDir stateDir;
        const QString state = stateDir.filePath(QStringLiteral("pgcluster.state"));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(VALDORA_PGCLUSTER), QStringLiteral("start"), state});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            throw bde::EDatabaseError(QStringLiteral("could not start a PostgreSQL cluster for the tests: ") +
                                      QString::fromLocal8Bit(p.readAll()));
        // Set only after the script succeeded, so a failed start leaves nothing to stop.
        ownClusterState() = state;
        // Stopped as the application ends; a connection still open then merely finds it gone.
        qAddPostRoutine(stopOwnCluster);
        folder = readState(state);
    }
    socket = folder + QStringLiteral("/socket");
    return socket;
}

// The process id keeps test programs running in parallel apart and the counter keeps databases of
// one program apart: process 4711 names its second one t4711_2, plus the suffix. An encoding other
// than the cluster's needs template0, the template PostgreSQL lets be copied with another
// encoding.
ServerDatabase::ServerDatabase(const QString& encoding, const QString& suffix, const QString& copyOf) {
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter) + suffix;
    if (!copyOf.isEmpty()) {
        // The program that used the original may still be leaving it.
        for (int tentativa = 1;; ++tentativa) {
            try {
                admin(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(m_name, copyOf));
                break;
            } catch (const bde::EDatabaseError&) {
                // Fifty tries with 200 ms between them wait a little under ten seconds; the last
                // error goes to the caller.
                if (tentativa == 50) throw;
                QThread::msleep(200);
            }
        }
    }
    else if (encoding.isEmpty())
        admin(QStringLiteral("CREATE DATABASE \"%1\"").arg(m_name));
    else
        admin(QStringLiteral("CREATE DATABASE \"%1\" ENCODING '%2' TEMPLATE template0").arg(m_name, encoding));
}

// FORCE ends sessions still connected, which would otherwise make the drop fail. An exception must
// not leave a destructor, so it becomes a test failure.
ServerDatabase::~ServerDatabase() {
    try {
        admin(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name));
    } catch (const bde::EDatabaseError& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
}

void ServerDatabase::pointSettingsOf(const QString& raiz) const {
    pointRootAt(raiz, m_name);
}

void ServerDatabase::pointSettingsAtIt() const {
    pointRootAt(QString::fromLocal8Bit(qgetenv("VALDORA_ROOT")), m_name);
}

// The sync comes before the RaizLida goes, while VALDORA_ROOT still names this root.
void pointRootAt(const QString& raiz, const QString& banco) {
    testsupport::RaizLida r(raiz);
    win::Settings::setValue(QStringLiteral("Servidor/Host"), clusterSocket());
    win::Settings::setValue(QStringLiteral("Servidor/Porta"), 5432);
    win::Settings::setValue(QStringLiteral("Servidor/Banco"), banco);
    win::Settings::setValue(QStringLiteral("Servidor/Usuario"), QStringLiteral("postgres"));
    win::Settings::sync();
}

// The k prefix keeps these names clear of the t names, whose counter is a separate one.
QString keptServerDatabase() {
    static std::atomic<int> counter{0};
    const QString nome = QStringLiteral("k%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    admin(QStringLiteral("CREATE DATABASE \"%1\"").arg(nome));
    return nome;
}

bool runsOnServer() {
    return qEnvironmentVariable("VALDORA_TEST_MOTOR").compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) ==
           0;
}

} // namespace bdetest

namespace testsupport {

// The old value alone cannot tell an unset variable from an empty one, hence the flag.
RaizLida::RaizLida(const QString& raiz)
    : m_antes(qgetenv("VALDORA_ROOT")), m_tinha(qEnvironmentVariableIsSet("VALDORA_ROOT")) {
    qputenv("VALDORA_ROOT", QFile::encodeName(raiz));
}

RaizLida::~RaizLida() {
    if (m_tinha)
        qputenv("VALDORA_ROOT", m_antes);
    else
        qunsetenv("VALDORA_ROOT");
}

} // namespace testsupport
