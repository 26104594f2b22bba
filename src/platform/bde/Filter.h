#pragma once
// Filter expressions of datasets ("Ser_Nota='CF'", "CARGA=12 and GERADO<>\"Sim\"", "DATA>='01/01/2006'")
// turned into a WHERE fragment over the table's columns, with every value bound.
//
// Accepted: comparisons = <> != < > <= >= between a field and a value (either side) or two fields;
// AND, OR (looser than AND), NOT and parentheses, in any case; values in single or double quotes
// (a doubled quote inside stands for itself), unquoted numbers, True/False; "F IS [NOT] NULL".
// Field names match without regard to case.
//
// Values are converted to the field's stored form (Storage.h): dates as "dd/mm/yyyy" text, a quoted number
// against a Number field compares as a number, and an unquoted number against an Alpha field keeps its text
// as written ("TBL_PRECO <> 09" compares with "09").
//
// The blank rule, shared with the SQL translation: blank and NULL are the same value.
//   F = ''   ->  F IS NULL          F <> ''  ->  F IS NOT NULL
//   F = v    ->  F = ?              F <> v   ->  F IS NOT ?    (a blank F is different from v)
//   F < v, F > v, F <= v, F >= v plain: a blank F never matches them.
// Two fields are compared plainly.
#include "SqlText.h"

#include <QString>
#include <QVariant>

namespace bde {

struct FieldDef;
struct TableDef;
struct Token;

// The WHERE fragment of a filter; empty (no condition) for an empty expression. With caseInsensitive,
// comparisons of Alpha and Memo fields ignore letter case. A malformed expression or an unknown field
// throws EDatabaseError "Filtro inválido: ...".
SqlFragment translateFilter(const QString& expression, const TableDef& def, bool caseInsensitive = false);

// Shared with the SQL translation.

// The stored value a written literal (String, Number, or the words True/False) stands for when it is
// compared with a field of type def (nullptr: unknown, the value as written: text, or a number).
// A blank string gives a null QVariant. On a value the field cannot hold, returns false with a message.
bool literalValue(const Token& literal, const FieldDef* def, QVariant* value, QString* error);

// "column op value" under the blank rule; op is one of = <> != < > <= >=, value in stored form. With the
// column's field given, an integer field compared with a fraction ("CODIGO < 2.5") compares as a number with
// decimals on every engine, never with the fraction rounded to the field's type.
SqlFragment compareWithValue(const QString& column, const QString& op, const QVariant& value,
                             const FieldDef* field = nullptr);

// The operator that gives the same result with its two sides swapped ("<" for ">").
QString mirroredOp(const QString& op);

} // namespace bde
