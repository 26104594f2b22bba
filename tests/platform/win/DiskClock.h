#pragma once
// How recently a test's files changed, for the tests of what is kept while a file's stamp holds: long
// before (the stamp is trusted), a moment before, or on a file system whose clock moves in 2 s ticks (two
// changes leave the same stamp).
#include "platform/win/FileStamp.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace testsupport {

enum class DiskClock { StillForLong, JustChanged, CoarseTicks };

inline constexpr std::array<DiskClock, 3> kDiskClocks{DiskClock::StillForLong, DiskClock::JustChanged,
                                                      DiskClock::CoarseTicks};

inline std::string diskClockName(DiskClock c) {
    switch (c) {
    case DiskClock::StillForLong:
        return "_StillForLong";
    case DiskClock::JustChanged:
        return "_JustChanged";
    case DiskClock::CoarseTicks:
        return "_CoarseTicks";
    }
    return {};
}

inline void PrintTo(DiskClock c, std::ostream* os) {
    *os << diskClockName(c).substr(1);
}

// Puts a file's or folder's times an hour back, as if nothing had touched it for long.
inline void ageOnDisk(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0) << name.constData();
    const timespec old[2] = {{st.st_atim.tv_sec - 3600, 0}, {st.st_mtim.tv_sec - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), old, 0), 0);
}

// Sets the stamps' tick for its life.
class DiskClockScope {
public:
    explicit DiskClockScope(DiskClock c) {
        if (c == DiskClock::CoarseTicks) win::setFileStampTick(2'000'000'000);
    }
    ~DiskClockScope() { win::setFileStampTick(0); }
    DiskClockScope(const DiskClockScope&) = delete;
    DiskClockScope& operator=(const DiskClockScope&) = delete;
};

} // namespace testsupport
