// The program's first start on a new root, and the second copy that gives way to the first.
#include "support/TestRoot.h"

#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

class StartTest : public testsupport::RootTest {};

bool waitFor(const QString& file, int ms) {
    for (int waited = 0; waited < ms; waited += 50) {
        if (QFile::exists(file)) return true;
        QThread::msleep(50);
    }
    return false;
}

TEST_F(StartTest, FirstStartMakesTheRootAndASecondCopyGivesWay) {
    QProcess first;
    first.start(QStringLiteral(VALDORA_EXE), {});
    ASSERT_TRUE(first.waitForStarted());
    EXPECT_TRUE(waitFor(root.path() + "/dados/kalmiro.db", 20000));
    EXPECT_TRUE(QFile::exists(root.path() + "/c/Sistema"));
    QThread::msleep(300);  // let it open its door for a second copy

    QProcess second;
    second.start(QStringLiteral(VALDORA_EXE), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
}

}  // namespace
