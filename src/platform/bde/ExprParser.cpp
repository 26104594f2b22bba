/*
 * Gives a concrete parser its token cursor, its error messages and the boolean layer that turns
 * conditions into SQL with bound values. The constructor tokenizes the whole text; parseOr then
 * descends through parseAnd and parseNot to the derived class's parseCondition, and each level
 * joins the fragments it gets back. SQL text and bindings are appended together, left to right, so
 * placeholders and values stay in the same order. Failures leave as EDatabaseError with the
 * parser's own prefix.
 */
#include "ExprParser.h"

#include "Errors.h"

namespace bde {

void append(SqlFragment* to, const SqlFragment& from) {
    to->sql += from.sql;
    to->bindings += from.bindings;
}

SqlFragment sqlFragment(const QString& sql) {
    SqlFragment f;
    f.sql = sql;
    return f;
}

SqlBinding literalBinding(const QVariant& value) {
    SqlBinding b;
    b.kind = SqlBinding::Literal;
    b.value = value;
    return b;
}

QString normalizedOp(const QString& op) {
    return op == QLatin1String("!=") ? QStringLiteral("<>") : op;
}

ExprParser::ExprParser(const QString& text, const QString& failPrefix) : m_failPrefix(failPrefix) {
    QString error;
    if (!tokenize(text, &m_tokens, &error)) fail(error);
}

// A lookahead past the end gives the last token, so callers need no bounds check.
const Token& ExprParser::peek(int ahead) const {
    const int i = qMin(m_pos + ahead, int(m_tokens.size()) - 1);
    return m_tokens.at(i);
}

// The reference points into m_tokens, so it stays good after the cursor has moved on.
const Token& ExprParser::next() {
    const Token& t = peek();
    if (m_pos < m_tokens.size() - 1) ++m_pos;
    return t;
}

void ExprParser::fail(const QString& what) const {
    throw EDatabaseError(m_failPrefix + what);
}

QString ExprParser::where(const Token& t) {
    if (t.is(Token::End)) return QStringLiteral("no fim do texto");
    return QStringLiteral("'%1' (posição %2)").arg(tokenDisplay(t)).arg(t.pos + 1);
}

void ExprParser::expectWord(const char* w) {
    if (!peek().isWord(w)) fail(QStringLiteral("esperado %1 %2").arg(QLatin1String(w), where(peek())));
    next();
}

bool ExprParser::readIsNull() {
    const bool negated = peek().isWord("NOT");
    if (negated) next();
    expectWord("NULL");
    return negated;
}

void ExprParser::failUnknownField(const Token& name, const QString& table) const {
    fail(QStringLiteral("o campo '%1' não existe na tabela %2 (posição %3)")
             .arg(name.text, table)
             .arg(name.pos + 1));
}

ExprParser::Nesting::Nesting(ExprParser& parser) : m_parser(parser) {
    // The test stands before the increment: when the constructor throws, the destructor does not
    // run, and a depth already counted would never be given back.
    if (m_parser.m_depth >= kMaxNesting)
        m_parser.fail(QStringLiteral("expressão aninhada demais %1").arg(where(m_parser.peek())));
    ++m_parser.m_depth;
}

SqlFragment ExprParser::parseOr() {
    return parseJoined("OR", &ExprParser::parseAnd);
}

SqlFragment ExprParser::parseAnd() {
    return parseJoined("AND", &ExprParser::parseNot);
}

SqlFragment ExprParser::parseJoined(const char* word, SqlFragment (ExprParser::*operand)()) {
    SqlFragment f = (this->*operand)();
    // No parentheses are written between operands: AND binds tighter than OR in SQL too, so a OR b
    // AND c keeps its meaning.
    while (peek().isWord(word)) {
        next();
        f.sql += QLatin1Char(' ') + QLatin1String(word) + QLatin1Char(' ');
        append(&f, (this->*operand)());
    }
    return f;
}

SqlFragment ExprParser::parseNot() {
    // Both a chain of NOTs and a parenthesised group come back through here, so this one guard
    // counts either kind of nesting.
    const Nesting nesting(*this);
    if (peek().isWord("NOT")) {
        next();
        // A condition a blank makes unknown counts as false, so its negation is true.
        SqlFragment f = sqlFragment(QStringLiteral("("));
        // Recursing into parseNot, not parseOr, keeps NOT tighter than AND: NOT a AND b negates a
        // alone.
        append(&f, parseNot());
        f.sql += QStringLiteral(") IS NOT TRUE");
        return f;
    }
    return parseCondition();
}

} // namespace bde
