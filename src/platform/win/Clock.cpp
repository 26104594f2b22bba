/*
 * Tells the time as the system's plus a stored offset in milliseconds. Readings go through
 * offsetMs, which caches the offset for the current root folder; setting or resetting the clock
 * updates the settings and that cache under one mutex.
 */
#include "Clock.h"

#include "Paths.h"
#include "Settings.h"

#include <QMutex>
#include <QMutexLocker>

namespace win {

namespace {

constexpr QLatin1String kOffsetKey("Relogio/Deslocamento");

// The offset read from the settings of one root; read again when the root changes.
struct OffsetCache {
    QMutex mutex;
    QString root;
    qint64 offset = 0;
};

OffsetCache& offsetCache() {
    static OffsetCache cache;
    return cache;
}

} // namespace

qint64 Clock::offsetMs() {
    OffsetCache& cache = offsetCache();
    const QString root = rootFolder();
    QMutexLocker lock(&cache.mutex);
    if (cache.root != root) {
        cache.offset = Settings::value(kOffsetKey, 0).toLongLong();
        cache.root = root;
    }
    return cache.offset;
}

QDateTime Clock::now() {
    return QDateTime::currentDateTime().addMSecs(offsetMs());
}

// today() and time() read the clock separately; take now() once when both are needed, or midnight
// may fall between them.
QDate Clock::today() {
    return now().date();
}

QTime Clock::time() {
    return now().time();
}

bool Clock::setNow(const QDateTime& when) {
    if (!when.isValid()) return false;
    // One hour ahead of the system clock gives 3600000; a time in the past gives a negative
    // offset.
    const qint64 offset = when.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
    OffsetCache& cache = offsetCache();
    const QString root = rootFolder();
    QMutexLocker lock(&cache.mutex);
    // Stored before the cache changes, so a failed write leaves the clock as it was.
    if (!Settings::setValue(kOffsetKey, offset)) return false;
    cache.root = root;
    cache.offset = offset;
    return true;
}

bool Clock::resetOffset() {
    OffsetCache& cache = offsetCache();
    const QString root = rootFolder();
    QMutexLocker lock(&cache.mutex);
    if (!Settings::remove(kOffsetKey)) return false;
    cache.root = root;
    cache.offset = 0;
    return true;
}

} // namespace win
