#include "Dialect.h"

#include "Errors.h"
#include "SqlText.h"

#include <QHash>
#include <QList>

namespace bde {

namespace {

// A piece of the text: blanks, a quoted identifier, a string, a word, a number or one other character.
struct Piece {
    QString text;
    bool blank = false;
    bool word() const { return !text.isEmpty() && (text[0].isLetter() || text[0] == QLatin1Char('_')); }
    bool is(const char* w) const { return text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }
};

QList<Piece> dialectPieces(const QString& sql) {
    QList<Piece> out;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        int j = i + 1;
        Piece p;
        if (c.isSpace()) {
            while (j < n && sql[j].isSpace())
                ++j;
            p.blank = true;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quoted identifier or a string, the quote doubled inside it.
            for (; j < n; ++j) {
                if (sql[j] != c) continue;
                if (j + 1 < n && sql[j + 1] == c) {
                    ++j;
                    continue;
                }
                ++j;
                break;
            }
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
        }
        p.text = sql.mid(i, j - i);
        out << p;
        i = j;
    }
    return out;
}

// The index of the next non-blank piece from i (or size).
int nextSolid(const QList<Piece>& pieces, int i) {
    while (i < pieces.size() && pieces[i].blank)
        ++i;
    return i;
}

// From an opening parenthesis at i, the index of its closing one (or size).
int closingParen(const QList<Piece>& pieces, int i) {
    int depth = 0;
    for (; i < pieces.size(); ++i) {
        if (pieces[i].text == QLatin1String("(")) ++depth;
        if (pieces[i].text == QLatin1String(")") && --depth == 0) return i;
    }
    return int(pieces.size());
}

// The row id as SQLite names it, bare or quoted: the server's tables carry it as "__rid". SQLite reads
// these names as the row id wherever no column has them, and no declared field does.
bool rowIdName(const Piece& p) {
    QString name = p.text;
    const bool quoted =
        name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'));
    if (quoted) name = name.mid(1, name.size() - 2);
    // Bare "oid" is also a type of the server's (a cast "::oid"), so only its quoted form is the row id.
    return name.compare(QLatin1String("_rowid_"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0 ||
           (quoted && name.compare(QLatin1String("oid"), Qt::CaseInsensitive) == 0);
}

// What only the data file has never reaches the server as text it would misread or half-run: it is refused
// with the construct named.
void refuseSqliteOnly(const QList<Piece>& in, int i, const QString& sql) {
    const Piece& p = in[i];
    if (p.blank || !p.word()) return;
    const bool first = nextSolid(in, 0) == i;
    QString what;
    if (first && (p.is("PRAGMA") || p.is("VACUUM") || p.is("ATTACH") || p.is("DETACH") || p.is("REINDEX")))
        what = p.text.toUpper();
    else if (p.text.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
             p.text.startsWith(QLatin1String("pragma_"), Qt::CaseInsensitive))
        what = p.text;
    else if (p.is("GLOB") || p.is("IMMEDIATE") || p.is("EXCLUSIVE"))
        what = p.text.toUpper();
    else if (p.is("OR") && i > 0) {
        // INSERT OR REPLACE / OR IGNORE: SQLite's conflict clauses.
        int k = i - 1;
        while (k >= 0 && in[k].blank)
            --k;
        if (k >= 0 && (in[k].is("INSERT") || in[k].is("UPDATE")))
            what = in[k].text.toUpper() + QStringLiteral(" OR");
    }
    if (!what.isEmpty())
        throw EDatabaseError(
            QStringLiteral("Instrução própria do arquivo de dados (%1), que o servidor não executa: %2")
                .arg(what, sql));
}

// The keywords a hand-written query uses that are also names of columns (DESC, NATURAL) or may become
// ones: as names the data file's SQL must quote them too.
bool sqlKeyword(const Piece& p) {
    static const char* const words[] = {
        "ALL",   "AND",    "AS",      "ASC",     "BETWEEN", "BY",      "CASE",   "CAST",    "DELETE",
        "DESC",  "DISTINCT", "ELSE",  "END",     "EXISTS",  "FROM",    "GROUP",  "HAVING",  "IN",
        "INNER", "INSERT", "INTEGER", "INTO",    "IS",      "JOIN",    "LEFT",   "LIKE",    "LIMIT",
        "NATURAL", "NOT",  "NULL",    "ON",      "OR",      "ORDER",   "REAL",   "SELECT",  "SET",
        "TEXT",  "THEN",   "UNION",   "UPDATE",  "VALUES",  "WHEN",    "WHERE"};
    for (const char* w : words)
        if (p.is(w)) return true;
    return false;
}

} // namespace

QString foldAsciiCase(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return s;
}

QString quoteStoredNames(const QString& sql, const StoredNames& names) {
    const QList<Piece> in = dialectPieces(sql);
    // A word's spellings among the names; the one written wins, else the first in code order.
    auto spelt = [](const QHash<QString, QStringList>& spellings, const QString& word) {
        const QStringList all = spellings.value(word.toLower());
        return all.contains(word) ? word : all.value(0);
    };
    QHash<QString, QStringList> tables;
    for (auto it = names.begin(); it != names.end(); ++it)
        tables[it.key().toLower()] << it.key();
    for (QStringList& spellings : tables)
        spellings.sort();
    // Where a word stands for a table: after FROM, JOIN, INTO, UPDATE, or a comma of a FROM list.
    QList<bool> tablePlace(in.size(), false);
    bool fromList = false;
    int before = -1;
    for (int i = 0; i < in.size(); ++i) {
        const Piece& p = in[i];
        if (p.blank) continue;
        if (p.word() && before >= 0) {
            const Piece& b = in[before];
            tablePlace[i] = b.is("FROM") || b.is("JOIN") || b.is("INTO") || b.is("UPDATE") ||
                            (fromList && b.text == QLatin1String(","));
        }
        if (p.is("FROM")) fromList = true;
        if (p.is("WHERE") || p.is("GROUP") || p.is("ORDER") || p.is("HAVING") || p.is("LIMIT") || p.is("ON") ||
            p.is("UNION") || p.text == QLatin1String(")"))
            fromList = false;
        before = i;
    }
    // The columns of the tables the text names, in the order it names them.
    QHash<QString, QStringList> columns;
    for (int i = 0; i < in.size(); ++i) {
        const QString table = tablePlace[i] ? spelt(tables, in[i].text) : QString();
        for (const QString& c : names.value(table)) {
            QStringList& spellings = columns[c.toLower()];
            if (!spellings.contains(c)) spellings << c;
        }
    }
    QString out;
    for (int i = 0; i < in.size(); ++i) {
        const Piece& p = in[i];
        out += p.text;
        // A parameter's name (":codigo") and a function's are no table's nor column's.
        if (!p.word() || sqlKeyword(p) || rowIdName(p) || (i > 0 && in[i - 1].text == QLatin1String(":")))
            continue;
        const int next = nextSolid(in, i + 1);
        if (next < in.size() && in[next].text == QLatin1String("(")) continue;
        // A column before a table of its name (a qualifier "T.C" names a table too).
        QString stored = tablePlace[i] ? spelt(tables, p.text) : spelt(columns, p.text);
        if (stored.isEmpty()) stored = spelt(tables, p.text);
        if (!stored.isEmpty()) out.replace(out.size() - p.text.size(), p.text.size(), quoteIdent(stored));
    }
    return out;
}

QString postgresSql(const QString& sql) {
    const QList<Piece> in = dialectPieces(sql);
    QList<Piece> out;
    // Open ORDER BY lists: the parenthesis depth each one stands at.
    QList<int> orderDepths;
    int depth = 0;
    // Where the current ORDER BY item began in `out`, to see whether it ends in DESC.
    auto closeOrderItem = [&] {
        int k = int(out.size()) - 1;
        while (k >= 0 && out[k].blank)
            --k;
        const bool desc = k >= 0 && out[k].is("DESC");
        // The row id is never blank: left as it is, its order is the one its key index serves.
        int item = desc ? k - 1 : k;
        while (item >= 0 && out[item].blank)
            --item;
        if (item >= 0 && out[item].text == QLatin1String("\"__rid\"")) {
            int before = item - 1;
            while (before >= 0 && out[before].blank)
                --before;
            if (before >= 0 && (out[before].text == QLatin1String(",") || out[before].is("BY"))) return;
        }
        out.insert(k + 1, Piece{desc ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST")});
    };
    for (int i = 0; i < in.size(); ++i) {
        const Piece& p = in[i];
        const bool inOrder = !orderDepths.isEmpty() && orderDepths.last() == depth;
        if (inOrder && (p.text == QLatin1String(",") || p.is("LIMIT") || p.text == QLatin1String(")"))) {
            closeOrderItem();
            if (p.text != QLatin1String(",")) orderDepths.removeLast();
        }
        if (p.text == QLatin1String("(")) ++depth;
        if (p.text == QLatin1String(")")) --depth;
        if (p.is("ORDER")) {
            const int by = nextSolid(in, i + 1);
            if (by < in.size() && in[by].is("BY")) {
                for (; i <= by; ++i)
                    out << in[i];
                --i;
                orderDepths << depth;
                continue;
            }
        }
        if (rowIdName(p)) {
            out << Piece{QStringLiteral("\"__rid\"")};
            continue;
        }
        refuseSqliteOnly(in, i, sql);
        if (p.is("ROUND") && (out.isEmpty() || out.last().text != QLatin1String("."))) {
            // (The server's own, written pg_catalog.round, stays.)
            const int open = nextSolid(in, i + 1);
            if (open < in.size() && in[open].text == QLatin1String("(")) {
                out << Piece{QStringLiteral("__round")};
                continue;
            }
        }
        if (p.is("IS")) {
            const int a = nextSolid(in, i + 1);
            const int b = a < in.size() ? nextSolid(in, a + 1) : a;
            if (a < in.size() && in[a].text == QLatin1String("?")) {
                out << Piece{QStringLiteral("IS NOT DISTINCT FROM ?")};
                i = a;
                continue;
            }
            if (b < in.size() && in[a].is("NOT") && in[b].text == QLatin1String("?")) {
                out << Piece{QStringLiteral("IS DISTINCT FROM ?")};
                i = b;
                continue;
            }
        }
        if (p.is("COLLATE")) {
            const int name = nextSolid(in, i + 1);
            if (name < in.size() && in[name].is("NOCASE")) {
                // The operand before it: a quoted identifier, qualified or not.
                int k = int(out.size()) - 1;
                while (k >= 0 && out[k].blank)
                    --k;
                int start = k;
                while (start >= 2 && out[start - 1].text == QLatin1String("."))
                    start -= 2;
                QString operand;
                for (int m = start; m <= k; ++m)
                    operand += out[m].text;
                out.erase(out.begin() + start, out.end());
                out << Piece{QStringLiteral("__nocase(") + operand + QLatin1Char(')')};
                i = name;
                continue;
            }
        }
        if (p.is("LIKE")) {
            // Both operands come in parentheses from the translator.
            int k = int(out.size()) - 1;
            while (k >= 0 && out[k].blank)
                --k;
            const int open = nextSolid(in, i + 1);
            if (k >= 0 && out[k].text == QLatin1String(")") && open < in.size() &&
                in[open].text == QLatin1String("(")) {
                int d = 0, start = k;
                for (; start >= 0; --start) {
                    if (out[start].text == QLatin1String(")")) ++d;
                    if (out[start].text == QLatin1String("(") && --d == 0) break;
                }
                out.insert(start, Piece{QStringLiteral("__nocase")});
                const int close = closingParen(in, open);
                out << p << Piece{QStringLiteral(" __nocase")};
                for (int m = open; m <= close && m < in.size(); ++m)
                    out << in[m];
                out << Piece{QStringLiteral(" ESCAPE ''")};
                i = close;
                continue;
            }
        }
        out << p;
    }
    while (!orderDepths.isEmpty()) {
        closeOrderItem();
        orderDepths.removeLast();
    }
    QString result;
    for (const Piece& p : out)
        result += p.text;
    return result;
}

} // namespace bde
