#pragma once
// The layer writes one SQL, SQLite's, with every value bound. A PostgreSQL database runs it through this
// small rewrite, so that both engines give the same rows in the same order:
//   x IS ?               ->  x IS NOT DISTINCT FROM ?      (the blank rule's "same value, NULL included")
//   x IS NOT ?           ->  x IS DISTINCT FROM ?
//   "F" COLLATE NOCASE   ->  __nocase("F")                 (ASCII letters folded, as SQLite's NOCASE)
//   ORDER BY a, b DESC   ->  ORDER BY a NULLS FIRST, b DESC NULLS LAST   (blanks first, as on SQLite)
//   (a) LIKE (b)         ->  __nocase((a)) LIKE __nocase((b)) ESCAPE ''   (case-free, no escape character)
//   ROUND(x[, n])        ->  __round(x[, n])               (half away from zero, as on SQLite)
//   _rowid_, rowid       ->  "__rid"                       (also quoted, and "oid": SQLite's names of the row
//   id)
// Other quoted identifiers pass untouched; the layer never writes a value into the text. What only SQLite
// has (PRAGMA, VACUUM, ATTACH, its sqlite_ tables and pragma_ functions, GLOB, BEGIN IMMEDIATE, INSERT OR
// REPLACE) is refused with EDatabaseError naming it, never sent to the server.
#include <QHash>
#include <QString>
#include <QStringList>

namespace bde {

enum class Engine { SQLite, PostgreSQL };

QString postgresSql(const QString& sql);

// A database's tables, each with its columns, spelt as stored.
using StoredNames = QHash<QString, QStringList>;
// `sql` with each bare word that names one of the tables, or a column of a table the text names, quoted
// as stored: the server folds a bare name to lower case where the data file matches it in any case. Words
// that name nothing there (keywords, aliases) and function names stay as written.
QString quoteStoredNames(const QString& sql, const StoredNames& names);

// ASCII letters in lower case, the rest as it is: what NOCASE compares. A value compared with a case-free
// column is folded so, which changes nothing on SQLite and lets PostgreSQL compare folded with folded.
QString foldAsciiCase(const QString& text);

} // namespace bde
