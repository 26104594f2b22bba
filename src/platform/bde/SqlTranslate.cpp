/*
 * Translates one SELECT text into SQL with quoted identifiers and '?' placeholders, in one
 * recursive-descent reading of the tokens that builds text and bindings together. FROM is read
 * ahead of the select list, because a column can be resolved only against the tables already
 * gathered in m_sources; the other clauses follow in their written order. Operands travel as Expr,
 * which keeps a literal or parameter raw until comparison() sees which column it meets or finish()
 * writes it out as it stands. The translator's lists and flags grow during the reading and are not
 * reset, so each text needs a new object. When the values are known, a second step can turn the IS
 * of a parameter comparison into "=".
 */
#include "SqlTranslate.h"

#include "ExprParser.h"
#include "Filter.h"

namespace bde {

namespace {

// Words that cannot stand bare as a table, an alias or a column. Without the list the optional
// alias after a table would swallow the next clause: in "FROM T WHERE ..." WHERE would become the
// alias of T. Words of refused constructions, such as UNION and CASE, are here too, so that they
// end in an error and not as a name.
const char* const kReserved[] = {
    "SELECT", "FROM",  "WHERE",  "GROUP", "BY",      "ORDER",   "HAVING",    "AND",    "OR",       "NOT",
    "IS",     "NULL",  "LIKE",   "IN",    "BETWEEN", "AS",      "ASC",       "DESC",   "DISTINCT", "UNION",
    "JOIN",   "INNER", "LEFT",   "RIGHT", "FULL",    "OUTER",   "CROSS",     "ON",     "LIMIT",    "OFFSET",
    "EXISTS", "CASE",  "WHEN",   "THEN",  "ELSE",    "END",     "ESCAPE",    "ALL",    "INSERT",   "UPDATE",
    "DELETE", "INTO",  "VALUES", "SET",   "CAST",    "EXTRACT", "INTERSECT", "EXCEPT", "USING",
};

// A name before '(' that is not listed here is refused by parseFunction. These names are not
// reserved, so a field called MIN can still be read as a column when no '(' follows it.
const char* const kFunctions[] = {"SUM",   "COUNT", "MIN", "MAX",   "AVG",      "UPPER",
                                  "LOWER", "TRIM",  "ABS", "ROUND", "COALESCE", "LENGTH"};

bool isReserved(const Token& t) {
    if (!t.is(Token::Ident)) return false;
    for (const char* w : kReserved)
        if (t.isWord(w)) return true;
    return false;
}

bool isFunction(const Token& t) {
    for (const char* w : kFunctions)
        if (t.isWord(w)) return true;
    return false;
}

// One operand or expression while it is parsed; columns and values keep what a comparison needs.
struct Expr {
    // Other has neither a column type nor a raw value: sums, function results, result aliases and
    // anything in parentheses. So in F = ('5') the text is bound as written, while in F = '5' it
    // is converted by the type of F.
    enum Kind { Column, Literal, Null, Param, Other };
    Kind kind = Other;
    SqlFragment frag;                // Column, Param, Other: the translated text
    const FieldDef* field = nullptr; // Column of a known table
    Token literal;                   // Literal: String or Number (a sign included)
    QString param;                   // Param: the name as paramNames holds it
};

// One instance serves one translation. Every parse method starts at m_pos, consumes what it
// understands and leaves m_pos on the first token it did not take.
class SqlTranslator : public ExprParser {
public:
    SqlTranslator(const QString& text, const std::function<const TableDef*(const QString&)>& lookup)
        : ExprParser(text, QStringLiteral("Erro na instrução SQL: ")), m_lookup(lookup) {}

    TranslatedSql translate() {
        if (!peek().isWord("SELECT"))
            fail(QStringLiteral("só instruções SELECT são aceitas; encontrado %1").arg(where(peek())));
        next();
        SqlFragment out = sqlFragment(QStringLiteral("SELECT "));
        if (peek().isWord("DISTINCT")) {
            next();
            out.sql += QStringLiteral("DISTINCT ");
            m_distinct = true;
        }
        // For "SELECT A.X FROM T A" the position jumps past FROM, records T under the alias A,
        // then returns to read A.X, which could not be resolved before. afterFrom remembers where
        // the clauses continue.
        const int fromAt = findFrom();
        const int selectAt = m_pos;
        m_pos = fromAt + 1;
        const QString from = parseFromList();
        const int afterFrom = m_pos;
        m_pos = selectAt;
        append(&out, parseSelectList());
        // The select list has to stop exactly at the FROM found above. In "SELECT A B C FROM T", B
        // is taken as the alias of A and the leftover C is reported here.
        if (m_pos != fromAt) fail(QStringLiteral("esperado FROM %1").arg(where(peek())));
        m_pos = afterFrom;
        // The FROM text goes in without bindings; parseFromList refuses any, since they would have
        // been produced before those of the select list, although their '?' stands after them.
        out.sql += QStringLiteral(" FROM ") + from;

        // Each clause is optional, but their order is fixed. One that comes too early or twice is
        // not picked up by a later test and ends as unexpected text at the check for End.
        if (openClause("WHERE", false, Clause::Where, &out)) append(&out, parseOr());
        const bool grouped = openClause("GROUP", true, Clause::GroupBy, &out);
        if (grouped) append(&out, parseTermList(false));
        if (openClause("HAVING", false, Clause::Having, &out)) append(&out, parseOr());
        if (openClause("ORDER", true, Clause::OrderBy, &out)) {
            append(&out, parseTermList(true));
            // Added only to a written ORDER BY; a text without one gets no order of its own. It
            // must follow the terms, so that the written keys decide first.
            out.sql += tieBreak(grouped);
        }
        if (peek().is(Token::Semicolon)) next();
        if (!peek().is(Token::End)) fail(QStringLiteral("texto inesperado %1").arg(where(peek())));

        TranslatedSql result;
        result.sql = out.sql;
        result.bindings = out.bindings;
        result.paramNames = m_paramNames;
        result.paramFields = m_paramFields;
        return result;
    }

private:
    // Of these, only OrderBy changes how a name is read (see parseColumn); the clause must
    // therefore be set before its terms are parsed.
    enum class Clause { Select, Where, GroupBy, Having, OrderBy };

    // The keys that end an ORDER BY, so that rows equal on the keys written come in one order on every
    // engine: each table's row id, in the order of FROM; where the rows are groups or DISTINCT, every
    // result column (rows equal in all of them cannot be told apart). A single aggregate row
    // needs none. A table the session does not declare may lack the row id and adds nothing; a result
    // column is named by its alias, or written again when it holds no value.
    QString tieBreak(bool grouped) const {
        // For "FROM T A, U" ordered by X, the result is ORDER BY "X", "A"."_rowid_",
        // "U"."_rowid_". The leading ", " of each key relies on at least one written term standing
        // before it.
        QString keys;
        if (!grouped && !m_distinct) {
            // Set by an aggregate anywhere in the text, HAVING and ORDER BY included, which is why
            // the tie break is asked for after the ORDER BY terms have been parsed.
            if (m_aggregate) return keys;
            for (const QString& q : m_rowIdQualifiers)
                keys += QStringLiteral(", ") + q + QStringLiteral(".\"_rowid_\"");
            return keys;
        }
        // The columns behind a star are not listed in m_selectKeys, so a complete set of keys
        // cannot be written and the order stays as given.
        if (m_selectStar) return keys;
        for (const QString& k : m_selectKeys)
            keys += QStringLiteral(", ") + k;
        return keys;
    }

    // A table with an alias has two entries that share one qualifier, one keyed by the alias and
    // one by its own name.
    struct Source {
        QString key;       // the name or alias written in the text, lower case
        QString qualifier; // how the translation names it
        const TableDef* def = nullptr;
    };

    // "word [BY]" where it stands: consumes it and writes it out; what follows is clause c.
    bool openClause(const char* word, bool withBy, Clause c, SqlFragment* out) {
        // Consumes nothing when the word is absent, so callers can test for one optional clause
        // after another.
        if (!peek().isWord(word)) return false;
        next();
        if (withBy) expectWord("BY");
        m_clause = c;
        out->sql += QLatin1Char(' ') + QLatin1String(word);
        out->sql += withBy ? QStringLiteral(" BY ") : QStringLiteral(" ");
        return true;
    }

    void expect(Token::Kind k, const char* what) {
        if (!peek().is(k)) fail(QStringLiteral("esperado '%1' %2").arg(QLatin1String(what), where(peek())));
        next();
    }

    // The FROM of the statement itself, outside parentheses: its tables are needed to read the select list.
    int findFrom() const {
        // A FROM inside parentheses is passed over, so it cannot be mistaken for the clause of the
        // statement. The scan works on an index of its own and leaves m_pos alone.
        int depth = 0;
        for (int i = m_pos; i < m_tokens.size(); ++i) {
            const Token& t = m_tokens.at(i);
            if (t.is(Token::LParen))
                ++depth;
            else if (t.is(Token::RParen))
                --depth;
            else if (depth == 0 && t.isWord("FROM"))
                return i;
        }
        fail(QStringLiteral("falta a cláusula FROM"));
    }

    // Fills m_sources from left to right as it writes the text. A join condition is parsed at
    // once, so a qualifier naming a table further to the right is not known yet and fails in
    // source().
    QString parseFromList() {
        QString from;
        for (;;) {
            from += parseTableRef();
            // LEFT [OUTER] JOIN t ON condition: a row with no match keeps blanks in t's columns. The
            // condition compares columns only (its values would be bound before the select list's), of the
            // tables from the last comma on, as a server reads it.
            while (peek().isWord("LEFT")) {
                next();
                if (peek().isWord("OUTER")) next();
                expectWord("JOIN");
                from += QStringLiteral(" LEFT JOIN ") + parseTableRef();
                expectWord("ON");
                // The condition is read as a WHERE would be, and the clause in force is put back
                // afterwards, so that reading ahead leaves no trace in m_clause.
                const Clause clause = m_clause;
                m_clause = Clause::Where;
                const SqlFragment condicao = parseOr();
                m_clause = clause;
                if (!condicao.bindings.isEmpty())
                    fail(QStringLiteral("a condição de um LEFT JOIN só compara campos"));
                from += QStringLiteral(" ON ") + condicao.sql;
            }
            if (!peek().is(Token::Comma)) break;
            next();
            from += QStringLiteral(", ");
        }
        if (peek().isWord("JOIN") || peek().isWord("INNER") || peek().isWord("LEFT") ||
            peek().isWord("RIGHT") || peek().isWord("FULL") || peek().isWord("CROSS"))
            fail(QStringLiteral("JOIN não é aceito; use tabelas separadas por vírgula ou LEFT JOIN %1")
                     .arg(where(peek())));
        return from;
    }

    QString parseTableRef() {
        const Token t = next();
        QString name;
        if (t.is(Token::String)) {
            name = t.text;
        } else if (t.is(Token::Ident) && !isReserved(t)) {
            name = t.text;
            // X.DB written bare arrives as separate tokens, dropped here; a quoted "X.DB" arrives
            // as one string and loses its ending below. Both give the name X to the lookup.
            if (peek().is(Token::Dot) && peek(1).isWord("DB")) {
                next();
                next();
            }
        } else {
            fail(QStringLiteral("esperado o nome de uma tabela %1").arg(where(t)));
        }
        if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) name.chop(3);
        if (peek().is(Token::LParen) || t.isWord("SELECT"))
            fail(QStringLiteral("subconsultas não são aceitas"));
        const TableDef* def = m_lookup ? m_lookup(name) : nullptr;
        // A declared table is written with the spelling of its declaration, whatever case the text
        // uses; an undeclared one keeps the spelling of the text.
        const QString tableSql = quoteIdent(def ? def->name : name);

        QString alias;
        if (peek().isWord("AS")) {
            next();
            if (!peek().is(Token::Ident) || isReserved(peek()))
                fail(QStringLiteral("esperado um apelido de tabela %1").arg(where(peek())));
            alias = next().text;
        } else if (peek().is(Token::Ident) && !isReserved(peek())) {
            alias = next().text;
        }
        Source s;
        s.def = def;
        // Once a table has an alias, SQL knows it by that alias alone, so its row id must be
        // qualified with the alias.
        if (def) m_rowIdQualifiers << (alias.isEmpty() ? tableSql : quoteIdent(alias));
        if (alias.isEmpty()) {
            s.key = name.toLower();
            s.qualifier = tableSql;
            m_sources << s;
            return tableSql;
        }
        s.key = alias.toLower();
        s.qualifier = quoteIdent(alias);
        m_sources << s;
        // source() takes the first match, so in "FROM T A, T B" the entries are a, t, b, t and T.X
        // means A's column.
        s.key = name.toLower(); // the table's own name still qualifies its columns
        m_sources << s;
        return tableSql + QStringLiteral(" AS ") + s.qualifier;
    }

    // Items are read with parseOr, so a condition is accepted as a result column too. Besides the
    // text, this gathers the aliases that later clauses may name and the keys the tie break may
    // need.
    SqlFragment parseSelectList() {
        m_clause = Clause::Select;
        SqlFragment out;
        for (bool first = true;; first = false) {
            if (!first) out.sql += QStringLiteral(", ");
            if (peek().isOp("*")) {
                next();
                out.sql += QLatin1Char('*');
                m_selectStar = true;
            } else if (peek().is(Token::Ident) && peek(1).is(Token::Dot) && peek(2).isOp("*")) {
                const Source& s = source(next());
                next();
                next();
                out.sql += s.qualifier + QStringLiteral(".*");
                m_selectStar = true;
            } else {
                const SqlFragment item = parseOr();
                append(&out, item);
                QString alias;
                if (peek().isWord("AS")) {
                    next();
                    // An alias after AS may also be quoted; without AS only a bare word that is
                    // not reserved counts as one.
                    if (!peek().is(Token::Ident) && !peek().is(Token::String))
                        fail(QStringLiteral("esperado um apelido %1").arg(where(peek())));
                    alias = next().text;
                } else if (peek().is(Token::Ident) && !isReserved(peek())) {
                    alias = next().text;
                }
                if (!alias.isEmpty()) {
                    m_aliases << alias;
                    out.sql += QStringLiteral(" AS ") + quoteIdent(alias);
                    m_selectKeys << quoteIdent(alias);
                } else if (item.bindings.isEmpty()) {
                    // An item without an alias is named by repeating its text. One that holds a
                    // '?' is left out, because the repeated placeholder would need its value bound
                    // a second time.
                    m_selectKeys << item.sql;
                }
            }
            if (!peek().is(Token::Comma)) break;
            next();
        }
        return out;
    }

    // GROUP BY and ORDER BY lists; ORDER BY items may end with ASC or DESC.
    SqlFragment parseTermList(bool withDirection) {
        SqlFragment out;
        for (bool first = true;; first = false) {
            if (!first) out.sql += QStringLiteral(", ");
            // Kept for the error message, since parsing the term moves past its first token.
            const Token start = peek();
            const Expr e = parseAdditive();
            // A number here would become a bound value: ORDER BY 2 would sort by the constant 2,
            // the same for every row, and not by the second column.
            if (e.kind == Expr::Literal || e.kind == Expr::Param || e.kind == Expr::Null)
                fail(QStringLiteral("ordenação ou agrupamento por valor ou número de coluna não é aceito %1")
                         .arg(where(start)));
            append(&out, finish(e));
            if (withDirection && (peek().isWord("ASC") || peek().isWord("DESC")))
                out.sql += QLatin1Char(' ') + next().text.toUpper();
            if (!peek().is(Token::Comma)) break;
            next();
        }
        return out;
    }

    // Returns the first entry with this key, ignoring case. The reference points into m_sources,
    // which must not grow while it is held.
    const Source& source(const Token& qualifier) const {
        const QString key = qualifier.text.toLower();
        for (const Source& s : m_sources)
            if (s.key == key) return s;
        fail(QStringLiteral("a tabela '%1' não está na cláusula FROM (posição %2)")
                 .arg(qualifier.text)
                 .arg(qualifier.pos + 1));
    }

    // Expressions, from the loosest binding to the tightest: OR, AND and NOT are the base's.

    SqlFragment parseCondition() override {
        // Also reads what is no condition at all: with no operator after it, the operand itself is
        // the result. Select items and conditions in parentheses come through here that way.
        Expr lhs = parseAdditive();
        if (peek().isComparison()) {
            const QString op = next().text;
            Expr rhs = parseAdditive();
            return comparison(lhs, op, rhs);
        }
        if (peek().isWord("IS")) {
            next();
            const bool negated = readIsNull();
            SqlFragment f = finish(lhs);
            f.sql += negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL");
            return f;
        }
        bool negated = false;
        // NOT is taken only when the next token shows that it belongs to this operator; otherwise
        // it stays unread, for the caller to deal with.
        if (peek().isWord("NOT") &&
            (peek(1).isWord("LIKE") || peek(1).isWord("IN") || peek(1).isWord("BETWEEN"))) {
            next();
            negated = true;
        }
        if (peek().isWord("LIKE")) {
            next();
            // Each side in parentheses, so that another engine's dialect can fold both for a case-free match.
            SqlFragment f = sqlFragment(negated ? QStringLiteral("NOT ((") : QStringLiteral("(("));
            // Neither side passes through comparison(), so a pattern is not converted by the
            // column's type: F LIKE 'A%' gives (("F") LIKE (?)) with A% bound as written.
            append(&f, finish(lhs));
            f.sql += QStringLiteral(") LIKE (");
            append(&f, finish(parseAdditive()));
            f.sql += QStringLiteral("))");
            return f;
        }
        if (peek().isWord("IN")) {
            next();
            return inList(lhs, negated);
        }
        if (peek().isWord("BETWEEN")) {
            next();
            Expr low = parseAdditive();
            // This AND belongs to BETWEEN. parseAdditive stops in front of it, and it must be
            // consumed here, or it would be read as joining two conditions.
            expectWord("AND");
            Expr high = parseAdditive();
            // Written out, so that the values are converted like those of other comparisons.
            SqlFragment f = sqlFragment(QStringLiteral("("));
            // The left operand is written twice, so any values inside it are bound twice, once at
            // each place.
            append(&f, comparison(lhs, QStringLiteral(">="), low));
            f.sql += QStringLiteral(" AND ");
            append(&f, comparison(lhs, QStringLiteral("<="), high));
            // NOT BETWEEN also keeps rows for which the range test is unknown, as with a blank
            // column; a plain NOT would leave them out, because NOT of unknown is still unknown.
            f.sql += negated ? QStringLiteral(") IS NOT TRUE") : QStringLiteral(")");
            return f;
        }
        return finish(lhs);
    }

    // IN (a, b) as (F = a OR F = b), NOT IN as (F <> a AND F <> b): the blank rule holds for each value.
    SqlFragment inList(const Expr& lhs, bool negated) {
        // The left operand is repeated for each value: F IN (1, 2) becomes two comparisons joined
        // by OR inside one pair of parentheses, which keeps a neighbouring AND from splitting
        // them. An empty list fails, since at least one value is parsed.
        expect(Token::LParen, "(");
        if (peek().isWord("SELECT")) fail(QStringLiteral("subconsultas não são aceitas"));
        SqlFragment f = sqlFragment(QStringLiteral("("));
        for (bool first = true;; first = false) {
            if (!first) f.sql += negated ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            Expr value = parseAdditive();
            append(&f, comparison(lhs, negated ? QStringLiteral("<>") : QStringLiteral("="), value));
            if (!peek().is(Token::Comma)) break;
            next();
        }
        expect(Token::RParen, ")");
        f.sql += QLatin1Char(')');
        return f;
    }

    SqlFragment comparison(Expr lhs, QString op, Expr rhs) {
        op = normalizedOp(op);
        // Puts the column on the left, so that the cases below are written for one side only; 5 <
        // F is treated as F > 5. The operator has to be mirrored together with the swap.
        if (lhs.kind != Expr::Column && rhs.kind == Expr::Column) {
            std::swap(lhs, rhs);
            op = mirroredOp(op);
        }
        if (lhs.kind == Expr::Column) {
            if (rhs.kind == Expr::Literal) {
                QVariant value;
                QString error;
                // The literal is converted by the type of its column at translation time, so a
                // text that does not fit the type fails here, with its position, and not when the
                // query runs.
                if (!literalValue(rhs.literal, lhs.field, &value, &error))
                    fail(QStringLiteral("%1 (posição %2)").arg(error).arg(rhs.literal.pos + 1));
                return compareWithValue(lhs.frag.sql, op, value, lhs.field);
            }
            if (rhs.kind == Expr::Null) return compareWithValue(lhs.frag.sql, op, QVariant());
            if (rhs.kind == Expr::Param) {
                // The first typed column compared with a parameter decides its entry; later
                // comparisons of the same parameter do not change it. A column of an undeclared
                // table has no field and records nothing.
                if (lhs.field && !m_paramFields.contains(rhs.param))
                    m_paramFields.insert(rhs.param, *lhs.field);
                SqlFragment f = lhs.frag;
                if (op == QLatin1String("=")) {
                    f.sql += QStringLiteral(" IS ");
                    // Marks the parameter's single binding before it is appended to the result.
                    // For F = :P the text is "F" IS ?, which also matches a blank column when the
                    // value is null, and the mark lets equalsWhereNotBlank write "=" later.
                    rhs.frag.bindings.front().equalsWhenNotBlank = true;
                } else if (op == QLatin1String("<>"))
                    f.sql += QStringLiteral(" IS NOT ");
                else
                    f.sql += QLatin1Char(' ') + op + QLatin1Char(' ');
                append(&f, rhs.frag);
                return f;
            }
        }
        // Two columns, or an expression on the column's side or the other, keep the plain SQL
        // operator: a null on either side of "=" then makes the comparison unknown.
        SqlFragment f = finish(lhs);
        f.sql += QLatin1Char(' ') + op + QLatin1Char(' ');
        append(&f, finish(rhs));
        return f;
    }

    // An operand outside a comparison with a column: values go in as written.
    SqlFragment finish(const Expr& e) const {
        if (e.kind == Expr::Null) return sqlFragment(QStringLiteral("NULL"));
        // Columns, parameters and composed expressions already carry their text and bindings; only
        // a raw literal still has to become a '?'.
        if (e.kind != Expr::Literal) return e.frag;
        SqlFragment f = sqlFragment(QStringLiteral("?"));
        QVariant value;
        if (e.literal.is(Token::String))
            value = e.literal.text; // an empty text stays one, as in '%' || ''
        else
            literalValue(e.literal, nullptr, &value, nullptr);
        f.bindings << literalBinding(value);
        return f;
    }

    // combine() adds no parentheses: the operators are written in the order read, and the engine
    // groups them by its own precedence. The two levels here settle which tokens belong to the
    // operand.
    Expr parseAdditive() {
        Expr e = parseMultiplicative();
        while (peek().isOp("+") || peek().isOp("-") || peek().isOp("||")) {
            const QString op = next().text;
            Expr rhs = parseMultiplicative();
            e = combine(e, op, rhs);
        }
        return e;
    }

    Expr parseMultiplicative() {
        Expr e = parseUnary();
        while (peek().isOp("*") || peek().isOp("/")) {
            const QString op = next().text;
            Expr rhs = parseUnary();
            e = combine(e, op, rhs);
        }
        return e;
    }

    // The result is of kind Other, and its literals are bound as written: 1 + 2 becomes "? + ?"
    // with two values, which a column compared with it no longer converts.
    Expr combine(const Expr& lhs, const QString& op, const Expr& rhs) const {
        Expr e;
        e.frag = finish(lhs);
        e.frag.sql += QLatin1Char(' ') + op + QLatin1Char(' ');
        append(&e.frag, finish(rhs));
        return e;
    }

    Expr parseUnary() {
        // Parentheses, function arguments and repeated signs all recurse through this method, so
        // one guard here spans every nested level until the call returns.
        const Nesting nesting(*this);
        if (peek().isOp("-") || peek().isOp("+")) {
            const bool negative = next().isOp("-");
            // The sign joins the number, so that -5 stays a Literal and is still converted by its
            // column's type; as an expression it would be bound without it. A plus is simply
            // dropped.
            if (peek().is(Token::Number)) {
                Expr e;
                e.kind = Expr::Literal;
                e.literal = next();
                if (negative) e.literal.text.prepend(QLatin1Char('-'));
                return e;
            }
            // A space after the sign: "- -X" written as "--X" would begin a comment.
            Expr e;
            e.frag = sqlFragment(negative ? QStringLiteral("- ") : QString());
            append(&e.frag, finish(parseUnary()));
            return e;
        }
        return parsePrimary();
    }

    Expr parsePrimary() {
        const Token& t = peek();
        Expr e;
        switch (t.kind) {
        case Token::Number:
        case Token::String:
            e.kind = Expr::Literal;
            e.literal = next();
            return e;
        case Token::Param: {
            next();
            e.kind = Expr::Param;
            // Yields the first spelling seen, so :cod after :COD names the same parameter, while
            // each occurrence still gets its own '?' and binding.
            e.param = paramName(t.text);
            e.frag = sqlFragment(QStringLiteral("?"));
            SqlBinding b;
            b.kind = SqlBinding::Param;
            b.param = e.param;
            e.frag.bindings << b;
            return e;
        }
        case Token::LParen: {
            next();
            if (peek().isWord("SELECT"))
                fail(QStringLiteral("subconsultas não são aceitas %1").arg(where(peek())));
            e.frag = sqlFragment(QStringLiteral("("));
            append(&e.frag, parseOr());
            expect(Token::RParen, ")");
            e.frag.sql += QLatin1Char(')');
            return e;
        }
        case Token::Ident:
            if (t.isWord("NULL")) {
                next();
                e.kind = Expr::Null;
                return e;
            }
            // Tested before the reserved words, so a word such as LEFT followed by '(' is reported
            // as a function that is not accepted.
            if (peek(1).is(Token::LParen)) return parseFunction();
            if (isReserved(t)) fail(QStringLiteral("construção não aceita %1").arg(where(t)));
            return parseColumn();
        default:
            break;
        }
        fail(QStringLiteral("esperado um campo, um valor ou um parâmetro %1").arg(where(t)));
    }

    Expr parseFunction() {
        const Token name = next();
        if (!isFunction(name)) fail(QStringLiteral("função não aceita %1").arg(where(name)));
        next(); // '('
        Expr e;
        e.frag = sqlFragment(name.text.toUpper() + QLatin1Char('('));
        if (name.isWord("COUNT") && peek().isOp("*")) {
            next();
            e.frag.sql += QLatin1Char('*');
        } else if (!peek().is(Token::RParen)) {
            if (peek().isWord("DISTINCT")) {
                next();
                e.frag.sql += QStringLiteral("DISTINCT ");
            }
            int arguments = 0;
            for (bool first = true;; first = false) {
                if (!first) e.frag.sql += QStringLiteral(", ");
                append(&e.frag, finish(parseAdditive()));
                ++arguments;
                if (!peek().is(Token::Comma)) break;
                next();
            }
            // MIN and MAX of several arguments are the row's own, not the rows'.
            if (name.isWord("SUM") || name.isWord("AVG") || name.isWord("COUNT") ||
                ((name.isWord("MIN") || name.isWord("MAX")) && arguments == 1))
                m_aggregate = true;
        }
        // COUNT(*) skips the argument branch above and so needs the flag set here.
        if (name.isWord("COUNT")) m_aggregate = true;
        expect(Token::RParen, ")");
        e.frag.sql += QLatin1Char(')');
        return e;
    }

    // A field of def written with '-' ("INSTRUCAO_CODIGO-1") at the current token: consumes it.
    const FieldDef* hyphenatedField(const TableDef* def) {
        QString joined;
        // Tokens are consumed only when the joined name is a declared field of def. Otherwise
        // m_pos stays put and A-1 is read as a subtraction.
        const int n = def ? hyphenatedName(m_tokens, m_pos, &joined) : 0;
        const FieldDef* f = n ? def->field(joined) : nullptr;
        if (f) m_pos += n;
        return f;
    }

    // Resolves in a fixed order: hyphenated fields of the declared tables, then a qualified name,
    // a result alias in ORDER BY, a declared field, and a result alias elsewhere. An unqualified
    // column is written without a qualifier; if several tables have it, the first in FROM gives
    // the type.
    Expr parseColumn() {
        Expr e;
        e.kind = Expr::Column;
        for (const Source& s : m_sources) {
            if ((e.field = hyphenatedField(s.def))) {
                e.frag = sqlFragment(quoteIdent(e.field->name));
                return e;
            }
        }
        const Token first = next();
        if (peek().is(Token::Dot)) {
            next();
            const Source& s = source(first);
            if ((e.field = hyphenatedField(s.def))) {
                e.frag = sqlFragment(s.qualifier + QLatin1Char('.') + quoteIdent(e.field->name));
                return e;
            }
            const Token name = next();
            if (!name.is(Token::Ident))
                fail(QStringLiteral("esperado o nome de um campo %1").arg(where(name)));
            // A missing field is an error only for a declared table; for another, the name goes
            // through as written and e.field stays null, so no type is applied.
            if (s.def) {
                e.field = s.def->field(name.text);
                if (!e.field) failUnknownField(name, s.def->name);
            }
            e.frag =
                sqlFragment(s.qualifier + QLatin1Char('.') + quoteIdent(e.field ? e.field->name : name.text));
            return e;
        }
        // ORDER BY reads a result alias first ("ORDER BY TOTAL DESC"); elsewhere columns come first.
        const QString alias = resultAlias(first.text);
        if (!alias.isEmpty() && m_clause == Clause::OrderBy) {
            // An alias has no field behind it, so it must not be a Column, whose comparisons
            // expect one side to be a stored column.
            e.kind = Expr::Other;
            e.frag = sqlFragment(quoteIdent(alias));
            return e;
        }
        bool unknownTables = false;
        for (const Source& s : m_sources) {
            if (!s.def) {
                unknownTables = true;
                continue;
            }
            if (const FieldDef* f = s.def->field(first.text)) {
                e.field = f;
                e.frag = sqlFragment(quoteIdent(f->name));
                return e;
            }
        }
        if (!alias.isEmpty()) {
            e.kind = Expr::Other;
            e.frag = sqlFragment(quoteIdent(alias));
            return e;
        }
        // With an undeclared table in FROM the name may be one of its columns, so it is passed on
        // quoted and untyped. When every table is declared, it can only be a mistake.
        if (!unknownTables)
            fail(QStringLiteral("o campo '%1' não existe nas tabelas da consulta (posição %2)")
                     .arg(first.text)
                     .arg(first.pos + 1));
        e.frag = sqlFragment(quoteIdent(first.text));
        return e;
    }

    // Gives back the spelling used in the select list, or an empty text when no alias matches.
    QString resultAlias(const QString& name) const {
        for (const QString& a : m_aliases)
            if (a.compare(name, Qt::CaseInsensitive) == 0) return a;
        return QString();
    }

    QString paramName(const QString& written) {
        for (const QString& p : m_paramNames)
            if (p.compare(written, Qt::CaseInsensitive) == 0) return p;
        m_paramNames << written;
        return written;
    }

    // A reference, not a copy: the function given to the constructor has to outlive the
    // translator, as it does in translateSql.
    const std::function<const TableDef*(const QString&)>& m_lookup;
    Clause m_clause = Clause::Select;
    QList<Source> m_sources;
    QStringList m_rowIdQualifiers; // the declared tables of FROM, as the text names them
    bool m_distinct = false;
    bool m_aggregate = false;
    bool m_selectStar = false;
    QStringList m_selectKeys; // each result column as an ORDER BY key can name it
    QStringList m_aliases;
    QStringList m_paramNames;
    QHash<QString, FieldDef> m_paramFields;
};

} // namespace

// The result owns what it needs: the fields of compared parameters are copied into paramFields, so
// it stays valid after the declarations behind lookup change.
TranslatedSql translateSql(const QString& text,
                           const std::function<const TableDef*(const QString&)>& lookup) {
    SqlTranslator translator(text, lookup);
    return translator.translate();
}

// Replaces operators only, so the number and order of the '?' stay the same and the same values
// can be bound to the new text.
QString equalsWhereNotBlank(const TranslatedSql& translated, const QVariantList& values) {
    static const QString is = QStringLiteral(" IS ");
    return rewritePlaceholders(translated.sql, [&](QString& out, int at) {
        // The placeholder's number indexes both lists, which therefore must follow the order of
        // the '?' in the text. A value missing at the end counts as blank and leaves IS in place.
        const bool marked = at < translated.bindings.size() && translated.bindings[at].equalsWhenNotBlank;
        const bool blank = at >= values.size() || values[at].isNull();
        // out ends just before the current '?', so the operator to change is its tail: "F" IS ?
        // with the value 7 becomes "F" = ?, and with a null it stays, because "=" would match no
        // row.
        if (marked && !blank && out.endsWith(is))
            out.replace(out.size() - is.size(), is.size(), QStringLiteral(" = "));
        out += QLatin1Char('?');
    });
}

} // namespace bde
