#pragma once
// The process-wide session: the databases by alias or folder, and the declared tables.
#include "Schema.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace bde {

class Database;
struct ServerAddress;

class Session {
public:
    static Session& instance();

    // Declares a table; the unit that owns the table calls this once at start. Later declarations of the
    // same name replace the earlier one.
    void declare(const TableDef& def);
    const TableDef* tableDef(const QString& name) const;  // name with or without ".DB", any case

    // The database named by an alias (KALMIRO, KALMIRO1, RUZOVIDOD: the data folder, or the server the
    // settings name) or by a Windows folder ("c:\", "c:\Sistema\"): each folder's tables live in one
    // database file inside that folder, on every workstation its own.
    Database& database(const QString& aliasOrFolder);
    std::shared_ptr<Database> share(const QString& aliasOrFolder);
    // The data folder's database (the alias KALMIRO).
    Database& dataDatabase();
    void addAlias(const QString& alias, const QString& databaseFile);
    // The database file behind an alias or a folder (the file may not exist yet).
    QString fileFor(const QString& aliasOrFolder) const;
    // Closes every database; the next use opens them again (tests, and a change of data folder).
    void closeAll();

    static QString stripExtension(const QString& tableName);

    // The server of the shared tables, when the settings name one (Servidor/Banco and its companions);
    // none when they live in the data file. A password written into the settings is refused.
    static std::optional<ServerAddress> serverAddress();
    // The server behind an alias or folder: the shared aliases on a server installation; none for the
    // databases in files.
    std::optional<ServerAddress> serverFor(const QString& aliasOrFolder) const;

private:
    Session();
    QHash<QString, TableDef> m_defs;
    QHash<QString, QString> m_aliases;  // upper-case alias -> database file
    QHash<QString, std::shared_ptr<Database>> m_databases;  // by file path
    // What each alias or folder named when the settings file was last seen as it is now: opening a table
    // asks the settings only when the file changed.
    struct Resolved {
        quint64 settings = 0; // the settings' revision when it was resolved
        std::shared_ptr<Database> db;
    };
    QHash<QString, Resolved> m_resolved;
};

}  // namespace bde
