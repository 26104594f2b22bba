#pragma once
// SQL text as the layer hands it to the engine: '?' placeholders, and the values bound to them in order.
#include <QList>
#include <QString>
#include <QVariant>

namespace bde {

struct SqlBinding {
    enum Kind { Literal, Param };
    Kind kind = Literal;
    QVariant value;  // Literal: the value in its stored form
    QString param;   // Param: the parameter's name, without ':' (as written; matched without regard to case)
    // Param: the '?' follows the " IS " the translator wrote for a parameter compared with "=" (the blank
    // rule's form), which a value not blank may compare with "=" instead.
    bool equalsWhenNotBlank = false;
};

struct SqlFragment {
    QString sql;                // with '?' placeholders only
    QList<SqlBinding> bindings; // one per '?', in order
};

// Identifiers are always quoted: tables have fields such as NATURAL, 8e16Digitos and INSTRUCAO_CODIGO-1.
inline QString quoteIdent(const QString& name) {
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The SQL text with each '?' outside quotes replaced by what `placeholder(out, n)` appends to the text so far
// (n counts from 0): the one walk for every rewrite of the layer's placeholders.
template <class Placeholder> QString rewritePlaceholders(const QString& sql, Placeholder&& placeholder) {
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            placeholder(out, n++);
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace bde
