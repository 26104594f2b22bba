// The trigger pool: handles, intervals, counts and firing.
#include "core/controls/MPTimer.h"
#include "core/controls/CoreErrors.h"

#include <gtest/gtest.h>

using namespace core;

namespace {
// Checks how the pool numbers its triggers, keeps their intervals and counts, and decides which
// are due. No test waits for real time: the firing tests install a variable as the clock with
// SetTickSource, move it forward and call CheckTriggers themselves. The clock has to be installed
// before a trigger is added, because the elapsed time is counted from the moment of adding.
auto noop = [](QObject*, int, int, int) {};
}

TEST(TimerPool, HandlesAreTheSmallestFreeNumber) {
    TMPTimerPool pool;
    EXPECT_EQ(pool.AddTrigger(100, noop), 0);
    EXPECT_EQ(pool.AddTrigger(100, noop), 1);
    // Handle 0 is free again and goes to the next trigger; 1 is still held, so the one after that
    // gets 2.
    pool.RemoveTrigger(0);
    EXPECT_EQ(pool.AddTrigger(100, noop), 0);
    EXPECT_EQ(pool.AddTrigger(100, noop), 2);
    EXPECT_EQ(pool.TriggerCount(), 3);
}

TEST(TimerPool, UnknownHandleIsAListError) {
    TMPTimerPool pool;
    pool.AddTrigger(100, noop);
    // The only valid handle is 0, so 1 is the first number past it.
    for (int handle : {-1, 1, 99}) {
        try {
            pool.RemoveTrigger(handle);
            FAIL() << handle;
        } catch (const EListError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Invalid trigger handle %1").arg(handle));
        }
    }
}

TEST(TimerPool, IntervalHasAFloorOf55) {
    TMPTimerPool pool;
    const int h = pool.AddTrigger(10, noop);
    EXPECT_EQ(pool.Trigger(h).Interval(), 55);
    pool.SetTriggerInterval(h, 200);
    EXPECT_EQ(pool.Trigger(h).Interval(), 200);
}

TEST(TimerPool, TimerRunsAtTheShortestEnabledInterval) {
    TMPTimerPool pool;
    // New triggers take this default. The slow one starts disabled, and a period of 0 means that
    // no timer runs.
    pool.SetDefEnabled(false);
    const int slow = pool.AddTrigger(300, noop);
    EXPECT_EQ(pool.TimerPeriod(), 0);
    pool.Trigger(slow).SetEnabled(true);
    EXPECT_EQ(pool.TimerPeriod(), 300);
    pool.SetDefEnabled(true);
    const int fast = pool.AddTrigger(120, noop);
    EXPECT_EQ(pool.TimerPeriod(), 120);
    // Removing the fastest trigger must work the period out again from those left, here back to
    // 300.
    pool.RemoveTrigger(fast);
    EXPECT_EQ(pool.TimerPeriod(), 300);
    pool.RemoveTrigger(slow);
    EXPECT_EQ(pool.TimerPeriod(), 0);
}

// A trigger with count 1 fires once and is then disabled with an unlimited count.
TEST(TimerPool, CountedTriggerFiresOnceThenStops) {
    TMPTimerPool pool;
    qint64 now = 1000;
    pool.SetTickSource([&] { return now; });
    QList<QList<int>> calls;
    const int h = pool.AddTrigger(100, 1, [&](QObject* sender, int handle, int interval, int elapsed) {
        EXPECT_EQ(sender, &pool);
        calls.append({handle, interval, elapsed});
    });
    int allCalls = 0;
    // This runs once for each check, with handle -1, whether or not a trigger fired; two checks
    // therefore give 2.
    pool.OnAllTriggers = [&](QObject*, int handle, int, int) {
        EXPECT_EQ(handle, -1);
        ++allCalls;
    };
    now = 1077; // 77 >= 100 - 23: due
    pool.CheckTriggers();
    // 300 after the start the trigger would be due again if it were still enabled.
    now = 1300;
    pool.CheckTriggers();
    ASSERT_EQ(calls.size(), 1);
    // The interval passed to the callback is the 77 that really went by, not the 100 that was set.
    EXPECT_EQ(calls[0], (QList<int>{h, 77, 77}));
    EXPECT_FALSE(pool.Trigger(h).Enabled());
    EXPECT_EQ(pool.Trigger(h).Count(), -1);
    EXPECT_EQ(allCalls, 2);
}

TEST(TimerPool, NotDueBeforeIntervalLessSlack) {
    TMPTimerPool pool;
    qint64 now = 0;
    pool.SetTickSource([&] { return now; });
    int fired = 0;
    pool.AddTrigger(100, [&](QObject*, int, int, int) { ++fired; });
    // One below the limit of 100 - 23 = 77, at which the trigger becomes due.
    now = 76;
    pool.CheckTriggers();
    EXPECT_EQ(fired, 0);
    now = 77;
    pool.CheckTriggers();
    EXPECT_EQ(fired, 1);
}

// An abort is silent, and a trigger that removes itself while firing leaves the pool sound.
TEST(TimerPool, EventsMayAbortOrRemoveThemselves) {
    TMPTimerPool pool;
    qint64 now = 0;
    pool.SetTickSource([&] { return now; });
    int second = 0;
    pool.AddTrigger(60, [](QObject*, int, int, int) { throw EAbort(); });
    // Removes itself while the pool is still going through its triggers; the one added after it
    // must nevertheless fire in the same check.
    const int self = pool.AddTrigger(60, [&](QObject*, int handle, int, int) { pool.RemoveTrigger(handle); });
    pool.AddTrigger(60, [&](QObject*, int, int, int) { ++second; });
    now = 100;
    pool.CheckTriggers();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(pool.TriggerCount(), 2);
    EXPECT_THROW(pool.Trigger(self), EListError);
}

TEST(TimerPool, CountZeroDisables) {
    TMPTimerPool pool;
    const int h = pool.AddTrigger(100, 5, noop);
    EXPECT_EQ(pool.Trigger(h).Count(), 5);
    // Zero is not kept as a count: it disables the trigger and puts the count back to -1.
    pool.Trigger(h).SetCount(0);
    EXPECT_FALSE(pool.Trigger(h).Enabled());
    EXPECT_EQ(pool.Trigger(h).Count(), -1);
}
