#include "support/TestRoot.h"

#include "platform/win/SingleInstance.h"
#include "support/Child.h"

#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using testsupport::TestRoot;

namespace {

constexpr int kWaitMs = 5000;

// Exit codes of the child routines, so a failure says which step went wrong.
enum ChildExit { ChildOk = 0, ChildWasFirst = 10, ChildNotDelivered = 11, ChildNotFirst = 12 };

} // namespace

// A second copy on the same root: it is not first and holds no lock, tells the first and ends.
VALDORA_CHILD(win_second_copy) {
    win::SingleInstance second(QStringLiteral("SAC"));
    if (second.isFirst()) return ChildWasFirst;
    return second.signalFirst() ? ChildOk : ChildNotDelivered;
}

// A copy that takes the root and dies without letting go of it, as after a crash.
VALDORA_CHILD(win_crashing_copy) {
    win::SingleInstance first(QStringLiteral("SAC"));
    if (!first.isFirst()) return ChildNotFirst;
    _exit(ChildOk);
}

namespace {

int runChild(const char* name) {
    std::unique_ptr<QProcess> child(testsupport::startChild(QString::fromLatin1(name)));
    if (!child->waitForFinished(kWaitMs) || child->exitStatus() != QProcess::NormalExit) return -1;
    return child->exitCode();
}

} // namespace

// Within one process a second lock on the same file fails as well (QLockFile also takes flock, which is per
// open file), so two objects stand for two copies.
TEST(SingleInstance, SecondCopyIsNotFirstAndBringsTheFirstToTheFront) {
    testsupport::TestRoot root;
    win::SingleInstance first(QStringLiteral("SAC"));
    QSignalSpy activated(&first, &win::SingleInstance::activationRequested);
    ASSERT_TRUE(first.isFirst());

    win::SingleInstance second(QStringLiteral("SAC"));
    EXPECT_FALSE(second.isFirst());
    EXPECT_FALSE(second.isFirst()); // asked again: same answer, no lock taken meanwhile
    EXPECT_TRUE(second.signalFirst());
    EXPECT_TRUE(activated.wait(kWaitMs));
    EXPECT_EQ(activated.count(), 1);
    EXPECT_TRUE(first.isFirst());
}

TEST(SingleInstance, SecondProcessIsNotFirstAndBringsTheFirstToTheFront) {
    testsupport::TestRoot root;
    win::SingleInstance first(QStringLiteral("SAC"));
    QSignalSpy activated(&first, &win::SingleInstance::activationRequested);
    ASSERT_TRUE(first.isFirst());

    std::unique_ptr<QProcess> child(testsupport::startChild(QStringLiteral("win_second_copy")));
    EXPECT_TRUE(activated.wait(kWaitMs));
    ASSERT_TRUE(child->waitForFinished(kWaitMs));
    EXPECT_EQ(child->exitCode(), ChildOk);
}

// A crash must not keep the program from starting again on that root.
TEST(SingleInstance, LockLeftByACrashedCopyDoesNotBlock) {
    testsupport::TestRoot root;
    ASSERT_EQ(runChild("win_crashing_copy"), ChildOk);
    win::SingleInstance again(QStringLiteral("SAC"));
    ASSERT_TRUE(QFileInfo::exists(again.lockFileName())); // the crash left it behind
    QSignalSpy activated(&again, &win::SingleInstance::activationRequested);
    EXPECT_TRUE(again.isFirst());

    win::SingleInstance second(QStringLiteral("SAC"));
    EXPECT_FALSE(second.isFirst());
    EXPECT_TRUE(second.signalFirst());
    EXPECT_TRUE(activated.wait(kWaitMs));
}

TEST(SingleInstance, ClosedCopyFreesTheRoot) {
    testsupport::TestRoot root;
    {
        win::SingleInstance first(QStringLiteral("SAC"));
        ASSERT_TRUE(first.isFirst());
    }
    win::SingleInstance next(QStringLiteral("SAC"));
    EXPECT_TRUE(next.isFirst());
}

// Two roots (two workstations on one machine) and two programs on one root do not stop each other.
TEST(SingleInstance, OtherRootOrOtherProgramRunsBesideIt) {
    testsupport::TestRoot root;
    win::SingleInstance sac(QStringLiteral("SAC"));
    ASSERT_TRUE(sac.isFirst());
    win::SingleInstance other(QStringLiteral("OUTRO"));
    EXPECT_TRUE(other.isFirst());

    testsupport::TestRoot secondRoot;
    win::SingleInstance sacElsewhere(QStringLiteral("SAC"));
    EXPECT_TRUE(sacElsewhere.isFirst());
    EXPECT_NE(sacElsewhere.serverName(), sac.serverName());
    EXPECT_TRUE(sacElsewhere.lockFileName().startsWith(secondRoot.path() + "/c/Sistema/"));
}

TEST(SingleInstance, SignalWithNoCopyRunningIsNotDelivered) {
    testsupport::TestRoot root;
    win::SingleInstance alone(QStringLiteral("SAC"));
    EXPECT_FALSE(alone.signalFirst());
}
