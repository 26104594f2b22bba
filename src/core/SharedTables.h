#pragma once
// The tables the main form hosts: their declarations, and the database each one lives in.
#include <QList>
#include <QString>
#include <QStringList>

namespace bde {
struct TableDef;
}

namespace bde {
class Table;
}

namespace core {

// Declares every shared table with the session; called once at start, before any of them is opened.
// Declaring again replaces each declaration with an identical one.
void declareSharedTables();

// The shared tables, named as the program writes them ("PARAMETR", "AjusteSist", "HistoPro"...).
QStringList sharedTableNames();

// The declarations themselves, in the order of sharedTableNames().
QList<bde::TableDef> sharedTableDefs();

// The database (alias or workstation folder) a shared table lives in: "KALMIRO" for the data folder,
// "c:\\" for Maquina and "c:\\Sistema\\" for Exporta. The name is taken with or without ".DB", in any
// case; an empty text for a table that is not shared.
QString sharedTableDatabase(const QString& table);

// Opens a cursor of the caller's own on a shared table (the routines that must not move the main form's).
void openSharedTable(bde::Table& cursor, const QString& table);

} // namespace core
