#pragma once
// The program's own clock: the system clock plus an offset the user may set. The system clock itself is
// never changed. The offset is kept in the settings, so it survives a restart.
#include <QDateTime>

namespace win {

class Clock {
public:
    Clock() = delete;

    static QDateTime now();
    static QDate today();
    static QTime time();

    // From now on now() reads `when`, advancing with the system clock. An invalid date-time is ignored.
    // False (the clock unchanged) when the settings file could not take the offset.
    static bool setNow(const QDateTime& when);
    static bool resetOffset();
    static qint64 offsetMs();
};

} // namespace win
