#include "support/TestRoot.h"

#include "platform/win/Clock.h"
#include "platform/win/Settings.h"

#include <QThread>
#include <gtest/gtest.h>

using testsupport::TestRoot;

namespace {

constexpr qint64 kSlackMs = 2000; // the test itself takes time between the clock reads

qint64 msFromSystem(const QDateTime& t) {
    return QDateTime::currentDateTime().msecsTo(t);
}

} // namespace

TEST(Clock, WithoutOffsetIsTheSystemClock) {
    testsupport::TestRoot root;
    EXPECT_EQ(win::Clock::offsetMs(), 0);
    EXPECT_LE(std::abs(msFromSystem(win::Clock::now())), kSlackMs);
    EXPECT_EQ(win::Clock::today(), QDate::currentDate());
}

// Setting the date moves only the program's clock, which then goes on running from there.
TEST(Clock, SetNowMovesTheProgramClockAndItKeepsRunning) {
    testsupport::TestRoot root;
    const QDateTime when(QDate(2003, 12, 31), QTime(23, 59, 0));
    const QDateTime systemBefore = QDateTime::currentDateTime();
    win::Clock::setNow(when);
    EXPECT_LE(std::abs(win::Clock::now().msecsTo(when)), kSlackMs);
    EXPECT_EQ(win::Clock::today(), QDate(2003, 12, 31));
    EXPECT_LE(std::abs(win::Clock::time().msecsTo(QTime(23, 59, 0))), kSlackMs);
    EXPECT_LE(std::abs(systemBefore.msecsTo(QDateTime::currentDateTime())), kSlackMs); // system untouched

    const QDateTime first = win::Clock::now();
    QThread::msleep(30);
    EXPECT_GE(first.msecsTo(win::Clock::now()), 30);
}

// The offset is a setting, so it survives a restart: another root has its own, and coming back reads it.
TEST(Clock, OffsetIsKeptInTheSettings) {
    testsupport::TestRoot root;
    win::Clock::setNow(QDateTime::currentDateTime().addDays(-10));
    const qint64 offset = win::Clock::offsetMs();
    EXPECT_NEAR(double(offset), -10.0 * 86400 * 1000, double(kSlackMs));
    EXPECT_EQ(win::Settings::value(QStringLiteral("Relogio/Deslocamento")).toLongLong(), offset);
    {
        testsupport::TestRoot other;
        EXPECT_EQ(win::Clock::offsetMs(), 0);
    }
    EXPECT_EQ(win::Clock::offsetMs(), offset);
}

TEST(Clock, ResetReturnsToTheSystemClock) {
    testsupport::TestRoot root;
    win::Clock::setNow(QDateTime::currentDateTime().addYears(1));
    win::Clock::resetOffset();
    EXPECT_EQ(win::Clock::offsetMs(), 0);
    EXPECT_FALSE(win::Settings::value(QStringLiteral("Relogio/Deslocamento")).isValid());
    EXPECT_EQ(win::Clock::today(), QDate::currentDate());
}

TEST(Clock, InvalidDateTimeIsIgnored) {
    testsupport::TestRoot root;
    win::Clock::setNow(QDateTime::currentDateTime().addDays(2));
    const qint64 offset = win::Clock::offsetMs();
    win::Clock::setNow(QDateTime());
    EXPECT_EQ(win::Clock::offsetMs(), offset);
}
