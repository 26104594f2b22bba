#pragma once
// What the screens' benchmarks share: a fresh root with its data, the thread's own CPU time and the one-row
// settings tables.
#include "core/SharedTables.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVariantMap>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

// A fresh root in `dir` with every shared table, filled by `preenche` in one transaction; prints how long
// the filling took.
inline void PreparaDados(const QTemporaryDir& dir, const std::function<void(bde::Database&)>& preenche) {
    qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
    core::declareSharedTables();
    QElapsedTimer relogio;
    relogio.start();
    bde::Database& db = bde::Session::instance().dataDatabase();
    for (const bde::TableDef& d : core::sharedTableDefs())
        db.ensureTable(d);
    bde::Transaction t(db);
    preenche(db);
    t.commit();
    std::printf("dados: %.1f s\n", double(relogio.elapsed()) / 1000.0);
}

// Milliseconds of CPU time of the calling thread.
inline double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Writes fields of a one-row table, adding the row when there is none.
inline void umaLinha(bde::Table* t, const QVariantMap& campos) {
    if (!t->Active()) t->Open();
    if (t->IsEmpty())
        t->Append();
    else
        t->Edit();
    for (auto it = campos.begin(); it != campos.end(); ++it)
        t->FieldByName(it.key()).SetValue(it.value());
    t->Post();
}

// Appends one row to a table.
inline void linha(bde::Table* t, const QVariantMap& campos) {
    if (!t->Active()) t->Open();
    t->Append();
    for (auto it = campos.begin(); it != campos.end(); ++it)
        t->FieldByName(it.key()).SetValue(it.value());
    t->Post();
}

// Wall time per step and the thread's own CPU time (the wall time less the waits for the disk and for
// other processes); printed as p50, p99 and max in milliseconds.
struct TemposDosPassos {
    std::vector<double> ms, cpu;
    QElapsedTimer relogio;
    double cpu0 = 0;
    void inicia() {
        cpu0 = cpuMs();
        relogio.start();
    }
    void mede() {
        ms.push_back(relogio.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - cpu0);
    }
    void imprime(const char* oque) {
        std::sort(ms.begin(), ms.end());
        std::sort(cpu.begin(), cpu.end());
        auto p = [](const std::vector<double>& v, double q) {
            return v[std::min<size_t>(v.size() - 1, size_t(q * v.size()))];
        };
        std::printf("%-32s n %4zu  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms  cpu p50 %6.2f ms  cpu p99 %6.2f "
                    "ms\n",
                    oque, ms.size(), p(ms, 0.50), p(ms, 0.99), ms.back(), p(cpu, 0.50), p(cpu, 0.99));
    }
};

} // namespace bench
