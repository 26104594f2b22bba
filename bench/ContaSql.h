#pragma once
// Counts the statements SQLite runs on the program's connections, through SQLite's own trace: what the
// engine was asked, whatever layer asked it. Each statement is counted once, when it starts running.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace bench {

class ContaSql {
public:
    // Traces every open SQLite connection of the process's QtSql connections.
    void liga() {
        paraCadaConexao(
            [this](sqlite3* con) { sqlite3_trace_v2(con, SQLITE_TRACE_STMT, &ContaSql::rastro, this); });
    }
    void desliga() {
        paraCadaConexao([](sqlite3* con) { sqlite3_trace_v2(con, 0, nullptr, nullptr); });
    }
    void conta(bool sim) { m_contando = sim; }
    // Prints each statement's text as it starts, while on.
    void mostra(bool sim) { m_mostrando = sim; }
    long long total() const { return m_total; }
    // The statements by kind (the verb and its table), most frequent first, per `por` operations.
    void imprime(double por) const {
        QHash<QString, long long> porTipo;
        for (const Vista& v : m_vistas)
            porTipo[tipo(QString::fromUtf8(v.sql))] += v.n;
        std::vector<std::pair<QString, long long>> v;
        for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it)
            v.emplace_back(it.key(), it.value());
        std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [t, n] : v)
            std::printf("    %6.2f  %s\n", n / por, qPrintable(t));
    }

private:
    template <typename F> static void paraCadaConexao(F f) {
        for (const QString& nome : QSqlDatabase::connectionNames()) {
            QSqlDatabase db = QSqlDatabase::database(nome, false);
            if (!db.isOpen() || !db.driver()) continue;
            const QVariant h = db.driver()->handle();
            if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) continue;
            if (sqlite3* con = *static_cast<sqlite3* const*>(h.constData())) f(con);
        }
    }
    // Kept cheap while counting: the text is copied once per statement, sorted by kind when printed.
    struct Vista {
        QByteArray sql;
        long long n = 0;
    };
    static int rastro(unsigned, void* ctx, void* p, void*) {
        auto* self = static_cast<ContaSql*>(ctx);
        if (!self->m_contando) return 0;
        auto* stmt = static_cast<sqlite3_stmt*>(p);
        const char* sql = sqlite3_sql(stmt);
        // Statements a trigger runs come as comments; they are part of the one that fired it.
        if (sql && sql[0] == '-' && sql[1] == '-') return 0;
        ++self->m_total;
        if (self->m_mostrando) std::printf("      %s\n", sql ? sql : "");
        Vista& v = self->m_vistas[qMakePair(quintptr(stmt), quintptr(sql))];
        if (v.n++ == 0) v.sql = QByteArray(sql ? sql : "");
        return 0;
    }
    // "SELECT ACADPROD", "PRAGMA data_version", "INSERT VENDITEM", ...
    static QString tipo(const QString& sql) {
        const QStringList w = sql.simplified().split(QLatin1Char(' '));
        const QString verbo = w.value(0).toUpper();
        if (verbo == QLatin1String("PRAGMA") || verbo == QLatin1String("BEGIN") ||
            verbo == QLatin1String("COMMIT") || verbo == QLatin1String("SAVEPOINT") ||
            verbo == QLatin1String("RELEASE") || verbo == QLatin1String("ROLLBACK"))
            return w.mid(0, 2).join(QLatin1Char(' '));
        if (verbo == QLatin1String("SELECT") &&
            w.value(1).startsWith(QLatin1String("COUNT("), Qt::CaseInsensitive))
            return QStringLiteral("COUNT ") +
                   w.value(w.indexOf(QLatin1String("FROM")) + 1).remove(QLatin1Char('"'));
        const char* antes = verbo == QLatin1String("SELECT")   ? "FROM"
                            : verbo == QLatin1String("INSERT") ? "INTO"
                            : verbo == QLatin1String("DELETE") ? "FROM"
                                                               : nullptr;
        int i = antes ? int(w.indexOf(QLatin1String(antes), 1)) : 0;
        // A select over subqueries (a cursor's step over several levels) is counted by the table they read.
        if (verbo == QLatin1String("SELECT"))
            for (int j = 1; j < w.size(); ++j)
                if (w[j].compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0 &&
                    !w.value(j + 1).startsWith(QLatin1Char('('))) {
                    i = j;
                    break;
                }
        QString tabela = w.value(i + 1);
        tabela.remove(QLatin1Char('"'));
        const bool porId = sql.contains(QLatin1String("WHERE _rowid_ = "));
        return verbo + QLatin1Char(' ') + tabela + (porId ? QStringLiteral(" (by row id)") : QString());
    }

    bool m_contando = false;
    bool m_mostrando = false;
    long long m_total = 0;
    QHash<QPair<quintptr, quintptr>, Vista> m_vistas;
};

} // namespace bench
