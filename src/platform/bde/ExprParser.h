#pragma once
// What the filter parser and the SQL translator share: the token cursor, their messages, and the
// boolean layer OR / AND / NOT over the conditions each of them reads in its own way.
#include "Lexer.h"
#include "SqlText.h"

#include <QList>
#include <QString>

namespace bde {

void append(SqlFragment* to, const SqlFragment& from);
SqlFragment sqlFragment(const QString& sql); // no bindings
SqlBinding literalBinding(const QVariant& value);
QString normalizedOp(const QString& op); // "!=" as "<>"

class ExprParser {
public:
    virtual ~ExprParser() = default;

protected:
    // Tokenizes text. failPrefix starts every message thrown ("Filtro inválido: "), the lexer's too.
    ExprParser(const QString& text, const QString& failPrefix);

    const Token& peek(int ahead = 0) const;
    const Token& next();

    [[noreturn]] void fail(const QString& what) const;
    static QString where(const Token& t); // "'x' (posição n)", or "no fim do texto"
    void expectWord(const char* w);
    // After the IS of "x IS [NOT] NULL": reads the rest and tells whether NOT was there.
    bool readIsNull();
    [[noreturn]] void failUnknownField(const Token& name, const QString& table) const;

    // Every recursive step of a parser holds one of these: a text nested deeper than any screen writes
    // is refused with the parser's message before it can exhaust the stack.
    class Nesting {
    public:
        explicit Nesting(ExprParser& parser);
        ~Nesting() { --m_parser.m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        ExprParser& m_parser;
    };
    static constexpr int kMaxNesting = 200;

    SqlFragment parseOr();
    SqlFragment parseAnd();
    SqlFragment parseNot();
    // The operand of the boolean layer: what stands between AND, OR and NOT.
    virtual SqlFragment parseCondition() = 0;

    QList<Token> m_tokens;
    int m_pos = 0;

private:
    QString m_failPrefix;
    int m_depth = 0;
    // operand { word operand }, written out with word between them.
    SqlFragment parseJoined(const char* word, SqlFragment (ExprParser::*operand)());
};

} // namespace bde
