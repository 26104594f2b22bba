#pragma once
// The one tokenizer of filter expressions and of the SQL the screens write.
// Both quote characters delimit string values (a doubled quote inside stands for itself); a word that
// is all digits, with an optional ".digits", is a number, and any other word (also "8e16Digitos") is a name.
#include <QList>
#include <QString>

namespace bde {

struct Token {
    enum Kind {
        End,    // after the last token
        Ident,  // a name or keyword, as written
        Number, // digits with an optional ".digits", as written ("09" stays "09")
        String, // text: the value without its quotes
        Param,  // ":name": the name without ':'
        Op,     // = <> != < > <= >= + - * / ||
        LParen,
        RParen,
        Comma,
        Dot,
        Semicolon,
    };
    Kind kind = End;
    QString text;
    QChar quote; // String: the quote character used
    int pos = 0; // offset in the source text, for messages

    bool is(Kind k) const { return kind == k; }
    bool isWord(const char* word) const; // an Ident equal to word, ignoring case
    bool isOp(const char* op) const;
    bool isComparison() const; // = <> != < > <= >=
};

// Splits text into tokens ending with one End token. On a malformed text (an unterminated string,
// a character that belongs to no token) returns false and describes the fault in Portuguese.
bool tokenize(const QString& text, QList<Token>* out, QString* error);

// A name written with '-' and no blanks ("INSTRUCAO_CODIGO-1") reads as a subtraction; a parser that knows
// the fields asks for the longest such name from tokens[i]. Returns how many tokens form it (0: none).
int hyphenatedName(const QList<Token>& tokens, int i, QString* name);

// How a token reads in a message: strings with their quotes, the rest as written.
QString tokenDisplay(const Token& t);

} // namespace bde
