/*
 * Translates a dataset's filter expression into one parenthesised SQL condition with its values
 * bound. translateFilter runs the parser, whose boolean layer calls back parseCondition for each
 * comparison or group. A comparison reads two operands, checks names against the table definition,
 * converts the literal to the field's stored form through literalValue and lets compareWithValue
 * write the SQL. Column names are written from the definition, quoted, and literals travel as
 * bindings, so the text of a literal does not enter the SQL.
 */
#include "Filter.h"

#include "Dialect.h"
#include "ExprParser.h"
#include "Schema.h"
#include "Storage.h"

namespace bde {

namespace {

// A number as written, without a field to say its type: integers stay integers.
QVariant naturalNumber(const QString& text) {
    if (!text.contains(QLatin1Char('.'))) {
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        // A whole number too long for 64 bits fails here and goes on as a double.
        if (ok) return QVariant(n);
    }
    return QVariant(text.toDouble());
}

bool isLogicalWord(const Token& t) {
    return t.isWord("True") || t.isWord("False") || t.isWord("Verdadeiro") || t.isWord("Falso");
}

class FilterParser : public ExprParser {
public:
    FilterParser(const QString& expression, const TableDef& def, bool caseInsensitive)
        : ExprParser(expression, QStringLiteral("Filtro inválido: ")), m_def(def),
          m_noCase(caseInsensitive) {}

    SqlFragment parse() {
        SqlFragment f = parseOr();
        // Without this test, A = 1 B = 2 would filter by the first condition and silently drop the
        // rest.
        if (!peek().is(Token::End))
            fail(QStringLiteral("texto inesperado %1 depois do fim da condição").arg(where(peek())));
        return f;
    }

private:
    struct Operand {
        const FieldDef* field = nullptr; // null: a value
        Token token;
    };

    // A parenthesised condition, or a comparison.
    SqlFragment parseCondition() override {
        if (peek().is(Token::LParen)) {
            // Copied so that the message below can still point at the opening parenthesis after
            // the cursor has moved.
            const Token open = next();
            SqlFragment f = sqlFragment(QStringLiteral("("));
            // The parentheses are carried into the SQL; without them (a OR b) AND c would regroup
            // as a OR (b AND c).
            append(&f, parseOr());
            if (!peek().is(Token::RParen))
                fail(QStringLiteral("falta ')' para o '(' da posição %1; encontrado %2")
                         .arg(open.pos + 1)
                         .arg(where(peek())));
            next();
            f.sql += QLatin1Char(')');
            return f;
        }
        return parseComparison();
    }

    Operand parseOperand() {
        const Token& t = peek();
        Operand o;
        if (t.is(Token::Ident)) {
            QString joined;
            // A name with hyphens spans several tokens. The joined form is taken only if the table
            // has such a field; otherwise the cursor has not moved and the first word is tried
            // alone.
            if (const int n = hyphenatedName(m_tokens, m_pos, &joined)) {
                if ((o.field = m_def.field(joined))) {
                    o.token = t;
                    m_pos += n;
                    return o;
                }
            }
            // The field is looked up before the special words, so a column named True or NULL wins
            // over the value.
            o.field = m_def.field(t.text);
            if (!o.field && !isLogicalWord(t) && !t.isWord("NULL")) failUnknownField(t, m_def.name);
            o.token = next();
            // NULL is turned into an empty string on the copied token, which literalValue reads as
            // a blank: F = NULL and F = '' both end as IS NULL.
            if (t.isWord("NULL") && !o.field) { // a blank value
                o.token.kind = Token::String;
                o.token.text.clear();
            }
            return o;
        }
        if (t.is(Token::String) || t.is(Token::Number)) {
            o.token = next();
            return o;
        }
        // A sign counts only right before a number. The minus joins the text, so - and 5 give
        // "-5"; a plus is dropped.
        if ((t.isOp("-") || t.isOp("+")) && peek(1).is(Token::Number)) {
            const bool negative = t.isOp("-");
            next();
            o.token = next();
            if (negative) o.token.text.prepend(QLatin1Char('-'));
            return o;
        }
        fail(QStringLiteral("esperado um campo ou um valor %1").arg(where(t)));
    }

    // The collation is written right after the quoted name, the shape that the PostgreSQL rewrite
    // turns into __nocase.
    QString column(const FieldDef& f) const {
        QString sql = quoteIdent(f.name);
        if (m_noCase && isTextType(f.type)) sql += QStringLiteral(" COLLATE NOCASE");
        return sql;
    }

    SqlFragment parseComparison() {
        const Token first = peek();
        Operand lhs = parseOperand();
        if (peek().isWord("IS")) {
            if (!lhs.field) fail(QStringLiteral("IS NULL exige um campo %1").arg(where(first)));
            next();
            const bool negated = readIsNull();
            return sqlFragment(column(*lhs.field) +
                               (negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")));
        }
        if (!peek().isComparison())
            fail(QStringLiteral("esperado um operador de comparação %1").arg(where(peek())));
        QString op = normalizedOp(next().text);
        Operand rhs = parseOperand();

        // Two columns are compared with the plain SQL operator, so a blank on either side makes
        // the result unknown. The treatment of blanks in compareWithValue applies only against a
        // value.
        if (lhs.field && rhs.field)
            return sqlFragment(column(*lhs.field) + QLatin1Char(' ') + op + QLatin1Char(' ') +
                               column(*rhs.field));
        if (!lhs.field && !rhs.field)
            fail(QStringLiteral("a comparação %1 não envolve nenhum campo").arg(where(first)));
        // From here on the field is on the left: 5 < CODIGO becomes CODIGO > 5.
        if (!lhs.field) {
            std::swap(lhs, rhs);
            op = mirroredOp(op);
        }
        QVariant value;
        QString error;
        if (!literalValue(rhs.token, lhs.field, &value, &error)) fail(error);
        // Under NOCASE a folded value compares the same; another engine compares it with the folded field.
        if (m_noCase && isTextType(lhs.field->type) && !value.isNull() &&
            value.typeId() == QMetaType::QString)
            value = foldAsciiCase(value.toString());
        return compareWithValue(column(*lhs.field), op, value, lhs.field);
    }

    const TableDef& m_def;
    bool m_noCase;
};

} // namespace

// Returns true with a null value for a blank literal, and false only when the text does not
// convert. value must point somewhere; error may be null.
bool literalValue(const Token& literal, const FieldDef* def, QVariant* value, QString* error) {
    *value = QVariant();
    if (literal.is(Token::Number)) {
        if (!def) {
            *value = naturalNumber(literal.text);
            return true;
        }
        if (isTextType(def->type)) { // "TBL_PRECO <> 09" means the text "09"
            *value = literal.text;
            return true;
        }
        const QVariant number = naturalNumber(literal.text);
        const bool integerField = def->type == FieldType::Short || def->type == FieldType::LongInt ||
                                  def->type == FieldType::AutoInc;
        if (integerField && number.typeId() == QMetaType::Double) { // "CODIGO < 2.5" compares as numbers
            *value = number;
            return true;
        }
        QString why;
        *value = toStorage(*def, number, &why);
        if (!why.isEmpty()) {
            if (error)
                *error =
                    QStringLiteral("'%1' não é um valor válido para o campo %2").arg(literal.text, def->name);
            return false;
        }
        return true;
    }
    // Strings and the logical words: the text, converted by the field's type.
    const QString text = literal.text;
    // Empty text, or spaces alone, means blank for a field of any type, so it leaves before a
    // conversion could refuse it.
    if (text.trimmed().isEmpty()) return true;
    if (!def) {
        *value = text;
        return true;
    }
    // The size is lifted on a copy of the definition: against a text field of size 3, 'ABCD' stays
    // whole instead of matching rows that hold 'ABC'.
    FieldDef uncut = *def;
    uncut.size = isTextType(def->type) ? 0 : def->size; // a longer value must not match a cut one
    QString why;
    *value = toStorage(uncut, text, &why);
    if (!why.isEmpty()) {
        if (error) *error = why;
        return false;
    }
    return true;
}

SqlFragment compareWithValue(const QString& columnSql, const QString& op, const QVariant& value,
                             const FieldDef* field) {
    const QString o = normalizedOp(op);
    const bool integerField =
        field && (field->type == FieldType::Short || field->type == FieldType::LongInt ||
                  field->type == FieldType::AutoInc);
    // CODIGO < 2.5 is written ("CODIGO" + 0.0) < ?, so the column side is no longer an integer: 2
    // passes and 3 does not.
    const QString column = integerField && value.typeId() == QMetaType::Double
                               ? QLatin1Char('(') + columnSql + QStringLiteral(" + 0.0)")
                               : columnSql;
    // Only = and <> have a meaning against a blank, and they need no binding. The other operators
    // go on and bind the null, which makes the comparison unknown for every row.
    if (value.isNull()) {
        if (o == QLatin1String("=")) return sqlFragment(column + QStringLiteral(" IS NULL"));
        if (o == QLatin1String("<>")) return sqlFragment(column + QStringLiteral(" IS NOT NULL"));
    }
    // IS NOT counts a blank field as different: F <> 'A' also finds the rows where F is NULL,
    // which a plain <> would leave out.
    SqlFragment f = sqlFragment(o == QLatin1String("<>")
                                    ? column + QStringLiteral(" IS NOT ?")
                                    : column + QLatin1Char(' ') + o + QStringLiteral(" ?"));
    f.bindings.append(literalBinding(value));
    return f;
}

// Swaps the sides, which is not negation: < becomes >, not >=. Equality and <> read the same both
// ways and come back unchanged.
QString mirroredOp(const QString& op) {
    if (op == QLatin1String("<")) return QStringLiteral(">");
    if (op == QLatin1String(">")) return QStringLiteral("<");
    if (op == QLatin1String("<=")) return QStringLiteral(">=");
    if (op == QLatin1String(">=")) return QStringLiteral("<=");
    return op;
}

SqlFragment translateFilter(const QString& expression, const TableDef& def, bool caseInsensitive) {
    // A blank filter gives an empty fragment, which the caller must not join to other conditions
    // with AND.
    if (expression.trimmed().isEmpty()) return SqlFragment();
    FilterParser parser(expression, def, caseInsensitive);
    SqlFragment f = parser.parse();
    // The outer parentheses keep an OR inside the filter together when the caller adds further
    // conditions.
    f.sql = QLatin1Char('(') + f.sql + QLatin1Char(')');
    return f;
}

} // namespace bde
