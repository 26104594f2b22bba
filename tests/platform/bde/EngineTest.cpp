/*
 * Gives a PostgreSQL test a database of its own and removes it afterwards; for SQLite no server is
 * touched. clusterSocket() finds or starts the cluster once per process, and admin() runs CREATE
 * and DROP there on a connection separate from the session's. serverFor() writes the new database
 * into the settings, so it has to run before the session opens its data database. closeServer()
 * undoes this in reverse, connections first and database last.
 */
#include "EngineTest.h"

#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Session.h"
#include "platform/win/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>

namespace bdetest {

namespace {

// A cluster this process started because the test run did not: stopped while the application ends (a
// static's destructor would run too late to start the stopping process).
QString& ownClusterState() {
    static QString state;
    return state;
}

void stopOwnCluster() {
    if (!ownClusterState().isEmpty())
        QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral(VALDORA_PGCLUSTER), QStringLiteral("stop"), ownClusterState()});
}

QString readState(const QString& file) {
    QFile f(file);
    // An unreadable file gives the same empty result as an empty one; trimming drops the line end,
    // since the path gets "/socket" appended.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLocal8Bit(f.readAll()).trimmed();
}

// Runs one statement on the cluster's maintenance database.
void admin(const QString& sql) {
    const QString connection = QStringLiteral("bdetest-admin");
    {
        // The named connection stays registered between calls, and the false fetches it without
        // opening it, so the host is set before the open below.
        QSqlDatabase db = QSqlDatabase::contains(connection)
                              ? QSqlDatabase::database(connection, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(clusterSocket());
        db.setPort(5432);
        db.setUserName(QStringLiteral("postgres"));
        // PostgreSQL cannot drop the database a connection is using, so this one stays on
        // "postgres".
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.isOpen() && !db.open())
            throw bde::EDatabaseError(QStringLiteral("test cluster: ") + db.lastError().text());
        QSqlQuery q(db);
        if (!q.exec(sql)) throw bde::EDatabaseError(QStringLiteral("test cluster: ") + q.lastError().text());
    }
}

} // namespace

QString clusterSocket() {
    static QString socket;
    // Filled only on success, so a call that threw is tried again by the next one.
    if (!socket.isEmpty()) return socket;
    QString folder;
    const QString shared = qEnvironmentVariable("VALDORA_TEST_PG_STATE");
    if (!shared.isEmpty()) {
        folder = readState(shared);
        if (folder.isEmpty())
            throw bde::EDatabaseError(
                QStringLiteral("the test run's PostgreSQL cluster is not running (%1)").arg(shared));
    } else {
        // Static, so the state file still exists when the post routine hands it to the stop
        // command.
        static QTemporaryDir stateDir;
        const QString state = stateDir.filePath(QStringLiteral("pgcluster.state"));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(VALDORA_PGCLUSTER), QStringLiteral("start"), state});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            throw bde::EDatabaseError(QStringLiteral("could not start a PostgreSQL cluster for the tests: ") +
                                      QString::fromLocal8Bit(p.readAll()));
        ownClusterState() = state;
        // Stopped as the application ends; a connection still open then merely finds it gone.
        qAddPostRoutine(stopOwnCluster);
        folder = readState(state);
    }
    socket = folder + QStringLiteral("/socket");
    return socket;
}

ServerDatabase::ServerDatabase(const QString& encoding, const QString& suffix) {
    static std::atomic<int> counter{0};
    // Process 4321 with suffix "_x" names its first database t4321_1_x: the process id separates
    // test programs sharing a cluster, the counter the databases within one.
    m_name = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter) + suffix;
    // PostgreSQL takes an encoding other than the template's only when copying template0.
    admin(encoding.isEmpty() ? QStringLiteral("CREATE DATABASE \"%1\"").arg(m_name)
                             : QStringLiteral("CREATE DATABASE \"%1\" ENCODING '%2' TEMPLATE template0")
                                   .arg(m_name, encoding));
}

ServerDatabase::~ServerDatabase() {
    // An exception leaving a destructor would end the program, so a failed drop is recorded as a
    // test failure. FORCE disconnects sessions that would otherwise block the drop.
    try {
        admin(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name));
    } catch (const bde::EDatabaseError& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
}

void ServerDatabase::pointSettingsAtIt() const {
    win::Settings::setValue(QStringLiteral("Servidor/Host"), clusterSocket());
    win::Settings::setValue(QStringLiteral("Servidor/Porta"), 5432);
    win::Settings::setValue(QStringLiteral("Servidor/Banco"), m_name);
    win::Settings::setValue(QStringLiteral("Servidor/Usuario"), QStringLiteral("postgres"));
    win::Settings::sync();
}

std::unique_ptr<ServerDatabase> serverFor(bde::Engine engine) {
    if (engine != bde::Engine::PostgreSQL) return nullptr;
    // No silent skip: a machine without PostgreSQL fails here with the reason.
    std::unique_ptr<ServerDatabase> server;
    try {
        server = std::make_unique<ServerDatabase>();
    } catch (const bde::EDatabaseError& e) {
        // FAIL() returns without a value, which only a void function allows, hence the lambda. It
        // leaves just the lambda, so callers must check HasFatalFailure() before going on.
        [&] { FAIL() << e.message().toStdString(); }();
        return nullptr;
    }
    server->pointSettingsAtIt();
    return server;
}

void closeServer(std::unique_ptr<ServerDatabase>& server) {
    bde::Session::instance().closeAll();
    server.reset();
}

void EngineTest::SetUp() {
    server = serverFor(engine());
}

void EngineTest::TearDown() {
    closeServer(server);
}

bde::Database& EngineTest::database() const {
    return bde::Session::instance().dataDatabase();
}

QString EngineTest::createText(const QString& sqliteCreate) const {
    if (engine() == bde::Engine::SQLite) return sqliteCreate;
    QString s = sqliteCreate;
    // SQLite compares text bytewise by default, and its REAL and INTEGER hold 8 bytes where
    // PostgreSQL's hold 4; collation "C" and the wider types keep order and range alike.
    s.replace(QRegularExpression(QStringLiteral("\\bTEXT\\b")), QStringLiteral("TEXT COLLATE \"C\""));
    s.replace(QRegularExpression(QStringLiteral("\\bREAL\\b")), QStringLiteral("DOUBLE PRECISION"));
    s.replace(QRegularExpression(QStringLiteral("\\bINTEGER\\b")), QStringLiteral("BIGINT"));
    // The row id SQLite gives every table, last so that a row inserted without it takes the next one.
    const qsizetype fim = s.lastIndexOf(QLatin1Char(')'));
    // ("N" INTEGER) ends up as ("N" BIGINT, "__rid" BIGINT ...). Other statements get only the
    // type changes.
    if (s.trimmed().startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive) && fim > 0)
        s.insert(fim, QStringLiteral(", \"__rid\" BIGINT GENERATED BY DEFAULT AS IDENTITY"));
    return s;
}

std::string engineName(const ::testing::TestParamInfo<bde::Engine>& info) {
    return ::testing::PrintToString(info.param);
}

} // namespace bdetest
