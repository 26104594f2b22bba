#pragma once
// What every translation of the filter parser and the SQL translator must hold, whatever the input: a
// '?' for each bound value, and outside the quoted identifiers no value, quote, comment or second statement.
#include "platform/bde/SqlText.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

inline void requireSafeSql(const QString& sql, qsizetype bindings) {
    qsizetype marks = 0;
    bool inIdent = false;
    QChar previous;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('"')) {
            inIdent = !inIdent; // a doubled quote inside closes and opens again
            previous = QChar();
            continue;
        }
        if (inIdent) continue;
        const bool comment = (c == QLatin1Char('-') && previous == QLatin1Char('-')) ||
                             (c == QLatin1Char('*') && previous == QLatin1Char('/'));
        if (comment || c == QLatin1Char(';') || c == QLatin1Char('\'')) {
            std::fprintf(stderr, "unsafe SQL: %s\n", qPrintable(sql));
            std::abort();
        }
        if (c == QLatin1Char('?')) ++marks;
        previous = c;
    }
    if (inIdent || marks != bindings) {
        std::fprintf(stderr, "%lld marks for %lld values: %s\n", static_cast<long long>(marks),
                     static_cast<long long>(bindings), qPrintable(sql));
        std::abort();
    }
}

} // namespace fuzzcheck
