#pragma once
// What the floors beside the exports share: statements through SQLite's own library on the data file, a
// column's text, and the process's peak memory.
#include <QFile>
#include <QtGlobal>

#include <cmath>
#include <cstdlib>
#include <sqlite3.h>
#include <string>

namespace pisosql {

// The column's text as stored (the benchmarks' data is ASCII: written as it comes).
inline std::string texto(sqlite3_stmt* q, int c) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, c));
    return t ? std::string(t, std::size_t(sqlite3_column_bytes(q, c))) : std::string();
}

struct Consulta {
    sqlite3_stmt* q = nullptr;
    bool linha = false;
    Consulta(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) != SQLITE_OK) qFatal("piso: %s", sqlite3_errmsg(db));
    }
    ~Consulta() { sqlite3_finalize(q); }
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;
    Consulta& texto(int i, const std::string& v) {
        sqlite3_bind_text(q, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool passo() { return linha = sqlite3_step(q) == SQLITE_ROW; }
};

// A number with `casas` decimals and a decimal comma, rounded half away from zero; with `milhares` the
// thousands are marked with a dot.
inline std::string numero(double v, int casas, bool milhares = false) {
    const double escala = std::pow(10.0, casas);
    const long long n = std::llround(v * escala);
    const long long inteiro = std::llabs(n) / (long long)escala, fracao = std::llabs(n) % (long long)escala;
    std::string digitos = std::to_string(inteiro), r = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digitos.size(); ++i) {
        if (milhares && i > 0 && (digitos.size() - i) % 3 == 0) r += '.';
        r += digitos[i];
    }
    if (casas > 0) {
        const std::string f = std::to_string(fracao);
        r += ',' + std::string(std::size_t(casas) - f.size(), '0') + f;
    }
    return r;
}

// The process's peak resident memory so far, in MB (VmHWM).
inline long picoMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
    return -1;
}

} // namespace pisosql
