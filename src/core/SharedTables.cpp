/*
 * Gathers the table definitions of the separate groups into one list and derives the rest from it:
 * the session's declarations, the names and the test of whether a table is shared. The list is
 * built anew on each call.
 */
#include "SharedTables.h"

#include "SharedTablesBuild.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"

namespace core {

QList<bde::TableDef> sharedTableDefs() {
    QList<bde::TableDef> all;
    all << tables::settingsTables() << tables::partyTables() << tables::documentTables()
        << tables::movementTables() << tables::codeTables() << tables::orderTables() << tables::labelTables();
    return all;
}

void declareSharedTables() {
    bde::Session& session = bde::Session::instance();
    for (const bde::TableDef& def : sharedTableDefs())
        session.declare(def);
}

QStringList sharedTableNames() {
    QStringList names;
    for (const bde::TableDef& def : sharedTableDefs())
        names << def.name;
    return names;
}

QString sharedTableDatabase(const QString& table) {
    const QString name = bde::Session::stripExtension(table.trimmed());
    // Both live on the workstation's own drive, so each workstation keeps its own row.
    if (name.compare(QLatin1String("Maquina"), Qt::CaseInsensitive) == 0) return QStringLiteral("c:\\");
    if (name.compare(QLatin1String("Exporta"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("c:\\Sistema\\");
    // Maquina and Exporta are in this list too, so they must be answered above, or they would get
    // KALMIRO.
    if (sharedTableNames().contains(name, Qt::CaseInsensitive)) return QStringLiteral("KALMIRO");
    return QString();
}

void openSharedTable(bde::Table& cursor, const QString& table) {
    // Declaring comes first, so the session already knows the layout when Open runs.
    declareSharedTables();
    cursor.SetDatabaseName(sharedTableDatabase(table));
    cursor.SetTableName(table);
    cursor.Open();
}

} // namespace core
