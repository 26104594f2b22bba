// Files that must not be lost, on a disk that refuses them: the kernel's own file-size limit (a write cut
// short, as on a full disk), a disk full after a few bytes and a sync the disk refuses. Each failure is
// told, and the old file stays whole with nothing left beside it.
#include "support/FileSizeLimit.h"
#include "support/TestRoot.h"

#include "platform/win/DurableFile.h"

#include <QDir>
#include <QFile>

#include <memory>

#include <gtest/gtest.h>

namespace unidade_durablefiletest {

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

using testsupport::FileSizeLimit;

enum class Refusal { SizeLimit, FullAfterFewBytes, SyncRefused };

struct Case {
    const char* name;
    bool append;
    Refusal refusal;
    const char* why;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case cases[] = {
    {"ReplaceOverTheSizeLimit", false, Refusal::SizeLimit, "tamanho permitido"},
    {"ReplaceOnAFullDisk", false, Refusal::FullAfterFewBytes, "disco cheio"},
    {"ReplaceWithItsSyncRefused", false, Refusal::SyncRefused, "Input/output error"},
    {"AppendOverTheSizeLimit", true, Refusal::SizeLimit, "tamanho permitido"},
    {"AppendOnAFullDisk", true, Refusal::FullAfterFewBytes, "disco cheio"},
    {"AppendWithItsSyncRefused", true, Refusal::SyncRefused, "Input/output error"},
};

class DurableFileRefused : public testsupport::RootTest, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override { win::setWriteFault({}); }
};

} // namespace

TEST_P(DurableFileRefused, SaysSoAndKeepsTheOldFile) {
    const Case& c = GetParam();
    const QString folder = root.path() + QStringLiteral("/dados");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/estado.txt");
    const QByteArray old("line one\r\nline two\r\n");
    ASSERT_TRUE(win::writeFileDurably(path, old));
    const QByteArray more(400, 'x');

    bool written = true;
    QString why;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (c.refusal == Refusal::SizeLimit) limit = std::make_unique<FileSizeLimit>(old.size() + 16);
        if (c.refusal == Refusal::FullAfterFewBytes) win::setWriteFault(QStringLiteral("estado.txt"), 7);
        if (c.refusal == Refusal::SyncRefused) win::setWriteFault(QStringLiteral("ESTADO.TXT"), -1);
        written =
            c.append ? win::appendFileDurably(path, more, &why) : win::writeFileDurably(path, more, &why);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(why.contains(QLatin1String(c.why))) << why.toStdString();
    EXPECT_EQ(contents(path), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("estado.txt")});

    // The disk has room again: the same write goes through.
    win::setWriteFault({});
    ASSERT_TRUE(c.append ? win::appendFileDurably(path, more) : win::writeFileDurably(path, more));
    EXPECT_EQ(contents(path), c.append ? old + more : more);
}

INSTANTIATE_TEST_SUITE_P(Casos, DurableFileRefused, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// A file replaced keeps who may read it; an append creates a missing file.
TEST(DurableFile, ReplaceKeepsPermissionsAndAppendCreates) {
    testsupport::TestRoot root;
    const QString path = root.path() + QStringLiteral("/privado.txt");
    ASSERT_TRUE(win::writeFileDurably(path, "a"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(win::writeFileDurably(path, "b"));
    EXPECT_FALSE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_EQ(contents(path), "b");

    const QString novo = root.path() + QStringLiteral("/novo.txt");
    ASSERT_TRUE(win::appendFileDurably(novo, "1\r\n"));
    ASSERT_TRUE(win::appendFileDurably(novo, "2\r\n"));
    EXPECT_EQ(contents(novo), "1\r\n2\r\n");
}

} // namespace unidade_durablefiletest
