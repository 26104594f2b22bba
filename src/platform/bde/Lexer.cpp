/*
 * Scans a text once from left to right: the first character of each token picks the branch, which
 * sets the token's kind and text and moves the index past it. Blanks only separate tokens, and the
 * list closes with an End token, so a reader can stop on it without checking the size. The
 * predicates on Token then test kind and text together, while hyphenatedName works on the finished
 * list and uses the recorded offsets to rejoin pieces that were split at '-'.
 */
#include "Lexer.h"

namespace bde {

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool allDigits(QStringView s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    // An empty view is not a number, though the loop finds nothing wrong with it.
    return !s.isEmpty();
}

} // namespace

bool Token::isWord(const char* word) const {
    // The kind is checked first, so a quoted 'and' is a value and never matches the keyword.
    return kind == Ident && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool Token::isOp(const char* op) const {
    return kind == Op && text == QLatin1String(op);
}

bool Token::isComparison() const {
    static const char* const ops[] = {"=", "<>", "!=", "<", ">", "<=", ">="};
    for (const char* op : ops)
        if (isOp(op)) return true;
    return false;
}

bool tokenize(const QString& text, QList<Token>* out, QString* error) {
    // On failure the list keeps the tokens read before the fault and has no End.
    out->clear();
    const int n = int(text.size());
    int i = 0;
    auto fail = [&](const QString& what) {
        if (error) *error = what;
        return false;
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            t.kind = Token::String;
            t.quote = c;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (text.at(j) == c) {
                    // A doubled quote adds one quote and goes on: 'a''b' gives a'b. The other
                    // quote character is plain text here.
                    if (j + 1 < n && text.at(j + 1) == c) {
                        t.text += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                t.text += text.at(j++);
            }
            if (!closed)
                return fail(QStringLiteral("texto entre aspas não terminado (posição %1)").arg(i + 1));
            i = j + 1;
        } else if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(text.at(j)))
                ++j;
            QStringView word = QStringView(text).mid(i, j - i);
            if (allDigits(word)) {
                t.kind = Token::Number;
                // The dot joins the number only when a digit follows: "12.5" is one token, "12."
                // is a Number and a Dot.
                if (j + 1 < n && text.at(j) == QLatin1Char('.') && text.at(j + 1).isDigit()) {
                    int k = j + 1;
                    while (k < n && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9'))
                        ++k;
                    j = k;
                }
            } else {
                t.kind = Token::Ident;
            }
            t.text = text.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':')) {
            int j = i + 1;
            while (j < n && isWordChar(text.at(j)))
                ++j;
            if (j == i + 1) return fail(QStringLiteral("parâmetro sem nome (posição %1)").arg(i + 1));
            t.kind = Token::Param;
            t.text = text.mid(i + 1, j - i - 1);
            i = j;
        } else {
            static const char* const twoCharOps[] = {"<>", "<=", ">=", "!=", "||"};
            static const struct {
                const char* chars;
                Token::Kind kind;
            } oneCharTokens[] = {{"=<>+-*/", Token::Op}, {"(", Token::LParen}, {")", Token::RParen},
                                 {",", Token::Comma},    {".", Token::Dot},    {";", Token::Semicolon}};
            const QStringView pair = QStringView(text).mid(i, 2);
            // Two-character operators are tried first, otherwise "<=" would come out as "<" and
            // "=".
            for (const char* op : twoCharOps) {
                if (pair == QLatin1String(op)) {
                    t.kind = Token::Op;
                    t.text = QLatin1String(op);
                    break;
                }
            }
            for (const auto& one : oneCharTokens) {
                // A kind still at End means nothing has matched yet; a lone '!' or '|' stays so
                // and is refused below.
                if (t.kind != Token::End) break;
                if (QLatin1String(one.chars).contains(c)) {
                    t.kind = one.kind;
                    t.text = c;
                }
            }
            if (t.kind == Token::End)
                return fail(QStringLiteral("caractere inesperado '%1' (posição %2)").arg(c).arg(i + 1));
            i += int(t.text.size());
        }
        out->append(t);
    }
    Token end;
    // One past the last character, so a message about the end has an offset too.
    end.pos = n;
    out->append(end);
    return true;
}

int hyphenatedName(const QList<Token>& tokens, int i, QString* name) {
    if (i >= tokens.size() || !tokens.at(i).is(Token::Ident)) return 0;
    QString joined = tokens.at(i).text;
    // Ident and Number texts are as written, so offset plus length is where the token ends in the
    // source.
    int end = tokens.at(i).pos + int(joined.size());
    int count = 1;
    while (i + count + 1 < tokens.size()) {
        const Token& dash = tokens.at(i + count);
        const Token& part = tokens.at(i + count + 1);
        // Offsets must touch: in "INSTRUCAO_CODIGO-1" the name ends at 16, the dash is at 16 and
        // the 1 at 17, giving 3 tokens. A blank on either side leaves a subtraction.
        if (!dash.isOp("-") || dash.pos != end || part.pos != end + 1) break;
        if (!part.is(Token::Ident) && !part.is(Token::Number)) break;
        joined += QLatin1Char('-') + part.text;
        end = part.pos + int(part.text.size());
        count += 2;
    }
    if (count == 1) return 0;
    if (name) *name = joined;
    return count;
}

QString tokenDisplay(const Token& t) {
    switch (t.kind) {
    case Token::End:
        // End carries no text of its own, so words stand in for it.
        return QStringLiteral("fim do texto");
    case Token::String:
        return t.quote + t.text + t.quote;
    case Token::Param:
        return QLatin1Char(':') + t.text;
    default:
        return t.text;
    }
}

} // namespace bde
