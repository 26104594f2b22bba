/*
 * Turns the alias or folder a dataset names into an open-once Database, and keeps the table
 * declarations found by name. A name resolves either to a server, when the settings give one and
 * the name is a shared alias, or to a database file. Databases are kept by server key or file
 * path, so different names for one place share a connection object. A second cache, by the name as
 * given, skips this work until the settings or the aliases change.
 */
#include "Session.h"

#include "Database.h"
#include "Errors.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QCoreApplication>
#include <QDir>

namespace bde {

// Name of the database file that holds the tables of a workstation's local folder.
static const char* const kFolderDatabase = "tabelas.db";

Session& Session::instance() {
    // Never destroyed with the statics: the connections must close while the application still exists.
    static Session* s = [] {
        // Runs when the application object is destroyed. The lambda calls instance() only then,
        // when the static is already set.
        qAddPostRoutine([] { Session::instance().closeAll(); });
        return new Session;
    }();
    return *s;
}

Session::Session() = default;

// "Clientes.DB " gives "Clientes"; a name without the extension is only trimmed.
QString Session::stripExtension(const QString& tableName) {
    QString n = tableName.trimmed();
    if (n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) n.chop(3);
    return n;
}

// Keyed by the lower-case name without extension, so declaring "X.db" after "x" replaces the first
// declaration.
void Session::declare(const TableDef& def) { m_defs.insert(stripExtension(def.name).toLower(), def); }

const TableDef* Session::tableDef(const QString& name) const {
    auto it = m_defs.constFind(stripExtension(name).toLower());
    return it == m_defs.constEnd() ? nullptr : &*it;
}

// Names already resolved may now lead elsewhere, so they are all forgotten. Databases already
// opened stay in m_databases.
void Session::addAlias(const QString& alias, const QString& databaseFile) {
    m_resolved.clear();
    m_aliases.insert(alias.toUpper(), databaseFile);
}

namespace {

bool isSharedAlias(const QString& key) {
    return key.isEmpty() || key == QLatin1String("KALMIRO") || key == QLatin1String("KALMIRO1") ||
           key == QLatin1String("RUZOVIDOD");
}

} // namespace

// No database name in the settings means no server, and the data file is used instead. Throws on a
// password kept in the settings or on an invalid port; an empty port leaves the default of
// ServerAddress.
std::optional<ServerAddress> Session::serverAddress() {
    const QString database = win::Settings::value(QStringLiteral("Servidor/Banco")).toString().trimmed();
    if (database.isEmpty()) return std::nullopt;
    if (!win::Settings::value(QStringLiteral("Servidor/Senha")).toString().isEmpty())
        throw EDatabaseError(
            QStringLiteral("A senha do servidor não pode ficar em %1: guarde-a em ~/.pgpass ou "
                           "na variável PGPASSWORD e apague a chave Servidor/Senha.")
                .arg(win::Settings::fileName()));
    ServerAddress a;
    a.database = database;
    a.host = win::Settings::value(QStringLiteral("Servidor/Host")).toString().trimmed();
    a.user = win::Settings::value(QStringLiteral("Servidor/Usuario")).toString().trimmed();
    const QString port = win::Settings::value(QStringLiteral("Servidor/Porta")).toString().trimmed();
    if (!port.isEmpty()) {
        bool ok = false;
        a.port = port.toInt(&ok);
        // "abc" fails the conversion, while "70000" converts but is out of range; both are
        // refused.
        if (!ok || a.port <= 0 || a.port > 65535)
            throw EDatabaseError(QStringLiteral("Servidor/Porta em %1 não é uma porta válida: %2")
                                     .arg(win::Settings::fileName(), port));
    }
    return a;
}

// The order matters: an alias added by addAlias wins over the built-in names, and only then is the
// text tried as a folder, recognised by ':', '\' or '/'. Anything else throws.
QString Session::fileFor(const QString& aliasOrFolder) const {
    const QString key = aliasOrFolder.trimmed().toUpper();
    auto it = m_aliases.constFind(key);
    if (it != m_aliases.constEnd()) return *it;
    if (isSharedAlias(key)) return win::Settings::dataFile();
    if (key == QLatin1String("IMPEXPP")) return win::Settings::databaseFile(QStringLiteral("Impexpp"));
    if (aliasOrFolder.contains(QLatin1Char(':')) || aliasOrFolder.contains(QLatin1Char('\\')) ||
        aliasOrFolder.contains(QLatin1Char('/')))
        return QDir(win::mapPath(aliasOrFolder)).filePath(QString::fromLatin1(kFolderDatabase));
    throw EDatabaseError(QStringLiteral("Unknown database: %1.").arg(aliasOrFolder));
}

std::optional<ServerAddress> Session::serverFor(const QString& aliasOrFolder) const {
    const QString key = aliasOrFolder.trimmed().toUpper();
    // An alias given a file of its own stays on that file even when a server is configured.
    // Folders and other names never reach the server settings.
    if (!isSharedAlias(key) || m_aliases.contains(key)) return std::nullopt;
    return serverAddress();
}

// The reference outlives the temporary pointer because m_databases holds the Database too; it must
// not be used after closeAll unless someone else keeps a share.
Database& Session::database(const QString& aliasOrFolder) { return *share(aliasOrFolder); }

std::shared_ptr<Database> Session::share(const QString& aliasOrFolder) {
    // Taken before the settings are read, so a change made during the resolution leaves an older
    // stamp and the name is resolved again next time.
    const quint64 stamp = win::Settings::revision();
    auto known = m_resolved.constFind(aliasOrFolder);
    if (known != m_resolved.constEnd() && known->settings == stamp) return known->db;
    std::shared_ptr<Database> db;
    if (const auto server = serverFor(aliasOrFolder)) {
        auto it = m_databases.find(server->key());
        if (it == m_databases.end())
            it = m_databases.insert(server->key(), std::make_shared<Database>(*server));
        db = *it;
    } else {
        // The cleaned path is the key, so "a//b/../c" and "a/c" give the same Database.
        const QString file = QDir::cleanPath(fileFor(aliasOrFolder));
        auto it = m_databases.find(file);
        if (it == m_databases.end()) it = m_databases.insert(file, std::make_shared<Database>(file));
        db = *it;
    }
    // Replaces an entry left from an earlier settings revision.
    m_resolved.insert(aliasOrFolder, {stamp, db});
    return db;
}

Database& Session::dataDatabase() { return database(QStringLiteral("KALMIRO")); }

// Lets go of the session's shares; a Database someone else still holds from share() lives until
// that holder releases it. The table declarations remain, but added aliases are lost.
void Session::closeAll() {
    m_resolved.clear();
    m_databases.clear();
    m_aliases.clear();
}

}  // namespace bde
