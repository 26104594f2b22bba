// The rewrite that runs the layer's SQL on PostgreSQL: each construct whose meaning differs between the
// engines, and the texts it must leave alone.
#include "platform/bde/Dialect.h"
#include "platform/bde/Errors.h"

#include <gtest/gtest.h>

using namespace bde;

namespace {

struct DialectCase {
    const char* sqlite;
    const char* postgres;
};

TEST(DialectTest, ConstructsThatDifferAreRewrittenAndTheRestKept) {
    const DialectCase cases[] = {
        // The blank rule's comparisons that treat NULL as a value.
        {"SELECT 1 FROM \"T\" WHERE \"A\" IS ? AND \"B\" IS NOT ?",
         "SELECT 1 FROM \"T\" WHERE \"A\" IS NOT DISTINCT FROM ? AND \"B\" IS DISTINCT FROM ?"},
        {"\"A\" IS NULL OR \"B\" IS NOT NULL", "\"A\" IS NULL OR \"B\" IS NOT NULL"},
        // Case-free columns, qualified or not.
        {"\"NOME\" COLLATE NOCASE >= ?", "__nocase(\"NOME\") >= ?"},
        {"\"c\".\"NOME\" COLLATE NOCASE = ?", "__nocase(\"c\".\"NOME\") = ?"},
        // Blanks first going up, last going down, in every list and subquery.
        {"SELECT * FROM \"T\" ORDER BY \"A\" COLLATE NOCASE, \"B\" DESC, _rowid_ DESC LIMIT 48",
         "SELECT * FROM \"T\" ORDER BY __nocase(\"A\") NULLS FIRST, \"B\" DESC NULLS LAST, \"__rid\" DESC "
         "LIMIT 48"},
        // The row id, never blank, keeps the order its key index serves.
        {"SELECT * FROM \"T\" ORDER BY _rowid_", "SELECT * FROM \"T\" ORDER BY \"__rid\""},
        {"SELECT * FROM (SELECT SUM(\"V\") AS \"S\" FROM \"T\" GROUP BY \"C\" ORDER BY SUM(\"V\") DESC) AS x",
         "SELECT * FROM (SELECT SUM(\"V\") AS \"S\" FROM \"T\" GROUP BY \"C\" ORDER BY SUM(\"V\") DESC NULLS "
         "LAST) "
         "AS x"},
        {"SELECT \"A\" FROM \"T\" ORDER BY \"A\"", "SELECT \"A\" FROM \"T\" ORDER BY \"A\" NULLS FIRST"},
        // LIKE ignores ASCII case and has no escape character, as on SQLite.
        {"WHERE ((\"NOME\") LIKE (? || ? || ?)) AND NOT ((\"A\") LIKE (?))",
         "WHERE (__nocase(\"NOME\") LIKE __nocase(? || ? || ?) ESCAPE '') AND NOT (__nocase(\"A\") LIKE "
         "__nocase(?) ESCAPE '')"},
        // Identifiers that look like the words rewritten stay as they are.
        {"SELECT \"IS\", \"ORDER\", \"OR\" FROM \"LIKE\"", "SELECT \"IS\", \"ORDER\", \"OR\" FROM \"LIKE\""},
        {"UPDATE \"T\" SET \"A\" = ? WHERE _rowid_ = ?", "UPDATE \"T\" SET \"A\" = ? WHERE \"__rid\" = ?"},
        // SQLite's every name of the row id, bare or quoted (a key field named "_rowid_" arrives quoted),
        // is the server's row id; the server's own type oid, bare, is not.
        {"SELECT \"CONTROLE\" FROM \"PARAMETR\" WHERE \"_rowid_\" = ? LIMIT 1 FOR UPDATE",
         "SELECT \"CONTROLE\" FROM \"PARAMETR\" WHERE \"__rid\" = ? LIMIT 1 FOR UPDATE"},
        {"SELECT ROWID, \"RowId\", \"OID\" FROM \"T\"", "SELECT \"__rid\", \"__rid\", \"__rid\" FROM \"T\""},
        {"SELECT pg_get_indexdef(?::oid, ?, true)", "SELECT pg_get_indexdef(?::oid, ?, true)"},
        // Rounding half away from zero, as SQLite rounds.
        {"SELECT ROUND(\"V\"), round (\"V\", ?) AS \"ROUND\" FROM \"T\"",
         "SELECT __round(\"V\"), __round (\"V\", ?) AS \"ROUND\" FROM \"T\""},
    };
    for (const DialectCase& c : cases) {
        SCOPED_TRACE(c.sqlite);
        EXPECT_EQ(postgresSql(QString::fromUtf8(c.sqlite)).toStdString(), c.postgres);
    }
}

// What only the data file has is refused by name, never sent to the server half understood.
TEST(DialectTest, WhatOnlyTheDataFileHasIsRefused) {
    const struct {
        const char* sql;
        const char* named;
    } cases[] = {
        {"PRAGMA data_version", "PRAGMA"},
        {"  pragma integrity_check", "PRAGMA"},
        {"VACUUM INTO ?", "VACUUM"},
        {"ATTACH DATABASE ? AS outra", "ATTACH"},
        {"SELECT name FROM sqlite_master WHERE type = 'table'", "sqlite_master"},
        {"SELECT name FROM pragma_table_info(?)", "pragma_table_info"},
        {"SELECT 1 FROM \"T\" WHERE \"A\" GLOB ?", "GLOB"},
        {"BEGIN IMMEDIATE", "IMMEDIATE"},
        {"INSERT OR REPLACE INTO \"T\" (\"A\") VALUES (?)", "INSERT OR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            postgresSql(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "sent to the server";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.named))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.sql))) << e.message().toStdString();
        }
    }
    // The same words as quoted names, or inside a longer word, are names.
    EXPECT_EQ(postgresSql("SELECT \"PRAGMA\", \"GLOB\", \"sqlite_x\" FROM \"T\" WHERE \"A\" = ? OR \"B\" = ?")
                  .toStdString(),
              "SELECT \"PRAGMA\", \"GLOB\", \"sqlite_x\" FROM \"T\" WHERE \"A\" = ? OR \"B\" = ?");
}

// Hand-written SQL with bare names reads the server's tables, which keep the case they were declared in.
TEST(DialectTest, BareNamesOfTablesAndTheirColumnsAreQuotedAsStored) {
    const StoredNames names{{"VENDDEVO", {"CONTROLE", "NRO_NOTA", "CARGA", "NOME_CLI", "MAQUINA"}},
                            {"VendDevo", {"Maquina"}},
                            {"Maquina", {"Maquina"}},
                            {"ProdPedi", {"Pedido", "Carga", "Emitido"}},
                            {"ACADCLIE", {"CODIGO", "NOME", "CLIENTE", "DESC"}}};
    const DialectCase cases[] = {
        {"SELECT nro_nota, COUNT(*) FROM venddevo v WHERE V.Carga = 3 GROUP BY 1 ORDER BY Controle",
         "SELECT \"NRO_NOTA\", COUNT(*) FROM \"VENDDEVO\" v WHERE V.\"CARGA\" = 3 GROUP BY 1 ORDER BY "
         "\"CONTROLE\""},
        // A column two tables of the text spell differently: as written, else as the first table has it.
        {"SELECT P.Carga, V.CARGA, carga FROM ProdPedi P JOIN VENDDEVO V ON V.NRO_NOTA = P.Pedido",
         "SELECT P.\"Carga\", V.\"CARGA\", \"Carga\" FROM \"ProdPedi\" P JOIN \"VENDDEVO\" V ON "
         "V.\"NRO_NOTA\" = P.\"Pedido\""},
        // Strings, parameters, functions, quoted names, the row id and the columns of a table the text does
        // not name are left as written.
        {"SELECT \"Nome\", NOME_CLI, rowid FROM ACADCLIE WHERE NOME = 'Cliente nome' AND CODIGO = :codigo "
         "AND LENGTH(NOME) > 0",
         "SELECT \"Nome\", NOME_CLI, rowid FROM \"ACADCLIE\" WHERE \"NOME\" = 'Cliente nome' AND "
         "\"CODIGO\" = :codigo AND LENGTH(\"NOME\") > 0"},
        // Two tables spelt differently: the one written, else the first.
        {"SELECT maquina FROM VENDDEVO", "SELECT \"MAQUINA\" FROM \"VENDDEVO\""},
        {"SELECT maquina FROM VendDevo", "SELECT \"Maquina\" FROM \"VendDevo\""},
        // A column named as another table: the column where the text reads one.
        {"SELECT MAQUINA FROM venddevo, maquina m WHERE VENDDEVO.MAQUINA = ?",
         "SELECT \"MAQUINA\" FROM \"VENDDEVO\", \"Maquina\" m WHERE \"VENDDEVO\".\"MAQUINA\" = ?"},
        // A keyword stays one though a column of the table bears its name (quoted where it is the column).
        {"SELECT \"DESC\" FROM ACADCLIE ORDER BY nome DESC", "SELECT \"DESC\" FROM \"ACADCLIE\" ORDER BY \"NOME\" DESC"},
        {"UPDATE venddevo SET NOME_CLI = 'it''s NOME' WHERE controle IN (SELECT codigo FROM acadclie)",
         "UPDATE \"VENDDEVO\" SET \"NOME_CLI\" = 'it''s NOME' WHERE \"CONTROLE\" IN (SELECT \"CODIGO\" FROM "
         "\"ACADCLIE\")"},
    };
    for (const DialectCase& c : cases) {
        SCOPED_TRACE(c.sqlite);
        EXPECT_EQ(quoteStoredNames(QString::fromUtf8(c.sqlite), names).toStdString(), c.postgres);
    }
}

TEST(DialectTest, FoldingTouchesOnlyAsciiLetters) {
    EXPECT_EQ(foldAsciiCase(QStringLiteral("Ângela ANA_/09 ÇÉ")), QStringLiteral("Ângela ana_/09 ÇÉ"));
}

} // namespace
