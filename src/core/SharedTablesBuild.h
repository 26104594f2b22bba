#pragma once
// Shorthand for writing the shared table declarations, and the groups they are written in (one source
// file each). Only the SharedTables*.cpp files include this.
#include "platform/bde/Schema.h"

#include <initializer_list>

namespace core::tables {

// An index over a field list written "A;B;C", named after the list, as the screens name such orders.
inline bde::IndexDef on(const QString& fieldList) {
    return {fieldList, fieldList.split(QLatin1Char(';')), bde::Collation::Binary, false};
}

// The same over a name, ordered and searched without regard to case.
inline bde::IndexDef byName(const QString& fieldList) {
    bde::IndexDef ix = on(fieldList);
    ix.collation = bde::Collation::NoCase;
    return ix;
}

// An index whose name is not its fields.
inline bde::IndexDef named(const QString& name, std::initializer_list<QString> fields) {
    return {name, QStringList(fields), bde::Collation::Binary, false};
}

QList<bde::TableDef> settingsTables(); // parameters, switches, users, sequences, log
QList<bde::TableDef> partyTables();    // customers, suppliers, sellers, carriers, employees, products
QList<bde::TableDef> documentTables(); // sales, purchases, receivables, payables
QList<bde::TableDef> movementTables(); // stock, cash, bank, ledger, warehouse, production
QList<bde::TableDef> codeTables();     // the small code registers
QList<bde::TableDef> orderTables();    // orders, production quantities, nota layouts
QList<bde::TableDef> labelTables();    // the label queue and the customers picked for labels

} // namespace core::tables
