#include "FileStamp.h"

#include <QFile>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>

namespace win {

namespace {

// How long before a read the last change must lie for the stamp to tell every later one. Stamps with
// fractions of a second come from the kernel's coarse clock, a few milliseconds behind the wall clock;
// whole seconds come from a file system that keeps no more (FAT keeps even seconds).
constexpr qint64 kSettleFineNs = 50'000'000;
constexpr qint64 kSettleCoarseNs = 3'000'000'000;

std::atomic<qint64> tick{0};

qint64 nanoseconds(const timespec& t) {
    const qint64 ns = qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    const qint64 cut = tick.load(std::memory_order_relaxed);
    return cut > 0 ? ns - ns % cut : ns;
}

FileStamp deStat(const struct stat& st) {
    FileStamp s;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.modifiedNs = nanoseconds(st.st_mtim);
    s.changedNs = nanoseconds(st.st_ctim);
    s.folder = S_ISDIR(st.st_mode);
    return s;
}

} // namespace

std::optional<FileStamp> FileStamp::of(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return ofEncoded(QFile::encodeName(path));
}

std::optional<FileStamp> FileStamp::ofEncoded(const QByteArray& encodedPath) {
    struct stat st {};
    if (encodedPath.isEmpty() || ::stat(encodedPath.constData(), &st) != 0) return std::nullopt;
    return deStat(st);
}

std::optional<FileStamp> FileStamp::ofOpen(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return std::nullopt;
    return deStat(st);
}

qint64 FileStamp::nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void setFileStampTick(qint64 tickNs) {
    tick.store(tickNs, std::memory_order_relaxed);
}

bool FileStamp::settledAt(qint64 readAtNs) const {
    const bool wholeSeconds = modifiedNs % 1'000'000'000 == 0 && changedNs % 1'000'000'000 == 0;
    return std::max(modifiedNs, changedNs) < readAtNs - (wholeSeconds ? kSettleCoarseNs : kSettleFineNs);
}

} // namespace win
