#pragma once
// The SELECT texts of the screens, in the desktop engine's local dialect, translated once into SQLite SQL.
//
// The dialect: bare table names (also "X.DB"), comma joins with qualified names T.C and table aliases,
// each table of the list followed by any LEFT [OUTER] JOIN t [alias] ON a condition on columns,
// string values in double or single quotes (a doubled quote inside stands for itself), numbers, :name
// parameters, = <> != < > <= >= LIKE IN BETWEEN IS [NOT] NULL, AND OR NOT, parentheses, + - * / ||,
// the functions SUM COUNT MIN MAX AVG UPPER LOWER TRIM ABS ROUND COALESCE LENGTH, SELECT [DISTINCT],
// column aliases ([AS] name), GROUP BY, HAVING, ORDER BY ... [ASC|DESC] with result aliases.
// Blanks between tokens are free ("WHERE(", "<= ", leading blanks).
//
// In the result every identifier is quoted, every value and parameter is a '?' with its binding, and a
// comparison of a column with a value follows the blank rule of Filter.h: = "" is IS NULL, <> "" is
// IS NOT NULL, <> v is IS NOT ? (a blank column differs from v); with a parameter, = and <> become IS and
// IS NOT for the same reason. Values are converted by the column's type as filters do: a quoted number
// against a Number column is a number, an unquoted number against an Alpha column is its text as written,
// and "dd/mm/yyyy" against a Date column is that date.
// What the translator cannot translate safely (other JOINs, subqueries, UNION, other statements, unknown
// functions) throws EDatabaseError "Erro na instrução SQL: ...".
#include "Schema.h"
#include "SqlText.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace bde {

struct TranslatedSql {
    QString sql;
    QList<SqlBinding> bindings; // one per '?', in order; a parameter used twice is bound at both places
    QStringList paramNames;     // distinct parameters (case-insensitive) in order of first appearance
    // For a parameter compared with a column of a known table: that column, so that the caller can
    // convert a value with toStorage. Keyed by the name as paramNames holds it.
    QHash<QString, FieldDef> paramFields;
};

// lookup gives the declared table of a name (case-insensitive), or nullptr for a table it does not know;
// columns of such a table are used without type conversion.
TranslatedSql translateSql(const QString& text, const std::function<const TableDef*(const QString&)>& lookup);

// The translated text with each parameter compared with IS for "=" compared with "=" where its value (one per
// binding, in order) is not blank: the same rows in every condition the translator writes (NOT is
// "IS NOT TRUE", so unknown and false count alike), and a server's index serves "=", never its IS.
QString equalsWhereNotBlank(const TranslatedSql& translated, const QVariantList& values);

} // namespace bde
