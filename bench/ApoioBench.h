#pragma once
// What the screens' benchmarks share: the thread's own CPU time and the one-row settings tables.
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

#include <QVariantMap>

#include <ctime>

namespace bench {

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

} // namespace bench
