// Files that must not be lost, on a disk that refuses them: the kernel's own file-size limit (a write cut
// short, as on a full disk), a disk full after a few bytes and a sync the disk refuses. Each failure is
// told, and the old file stays whole with nothing left beside it. So for a file replaced, appended to, or
// written in place as a journal keeping room ahead of its records.
#include "support/FileSizeLimit.h"
#include "support/TestRoot.h"

#include "platform/win/DurableFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace unidade_durablefiletest {

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

using testsupport::FileSizeLimit;

enum class Refusal { SizeLimit, FullAfterFewBytes, SyncRefused };

// How the file is written: replaced whole, appended to, or as a journal in place (within the room it keeps,
// or past it).
enum class Mode { Replace, Append, InPlace, PastTheRoom };

struct Case {
    const char* name;
    Mode mode;
    Refusal refusal;
    const char* why;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case cases[] = {
    {"ReplaceOverTheSizeLimit", Mode::Replace, Refusal::SizeLimit, "tamanho permitido"},
    {"ReplaceOnAFullDisk", Mode::Replace, Refusal::FullAfterFewBytes, "disco cheio"},
    {"ReplaceWithItsSyncRefused", Mode::Replace, Refusal::SyncRefused, "Input/output error"},
    {"AppendOverTheSizeLimit", Mode::Append, Refusal::SizeLimit, "tamanho permitido"},
    {"AppendOnAFullDisk", Mode::Append, Refusal::FullAfterFewBytes, "disco cheio"},
    {"AppendWithItsSyncRefused", Mode::Append, Refusal::SyncRefused, "Input/output error"},
    {"InPlaceOverTheSizeLimit", Mode::InPlace, Refusal::SizeLimit, "tamanho permitido"},
    {"InPlaceOnAFullDisk", Mode::InPlace, Refusal::FullAfterFewBytes, "disco cheio"},
    {"InPlaceWithItsSyncRefused", Mode::InPlace, Refusal::SyncRefused, "Input/output error"},
    {"PastTheRoomOverTheSizeLimit", Mode::PastTheRoom, Refusal::SizeLimit, "tamanho permitido"},
    {"PastTheRoomOnAFullDisk", Mode::PastTheRoom, Refusal::FullAfterFewBytes, "disco cheio"},
    {"PastTheRoomWithItsSyncRefused", Mode::PastTheRoom, Refusal::SyncRefused, "Input/output error"},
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
    const bool journal = c.mode == Mode::InPlace || c.mode == Mode::PastTheRoom;
    win::KeptFile kept;
    ASSERT_TRUE(journal ? kept.writeAt(path, 0, old) : win::writeFileDurably(path, old));
    const QByteArray held = contents(path);
    const QByteArray more(c.mode == Mode::PastTheRoom ? win::KeptFile::kJournalRoom : 400, 'x');
    const auto write = [&](QString* why) {
        switch (c.mode) {
        case Mode::Replace:
            return win::writeFileDurably(path, more, why);
        case Mode::Append:
            return win::appendFileDurably(path, more, why);
        case Mode::InPlace:
        case Mode::PastTheRoom:
            return kept.writeAt(path, old.size(), more, why);
        }
        return false;
    };

    bool written = true;
    QString why;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (c.refusal == Refusal::SizeLimit) limit = std::make_unique<FileSizeLimit>(old.size() + 16);
        if (c.refusal == Refusal::FullAfterFewBytes) win::setWriteFault(QStringLiteral("estado.txt"), 7);
        if (c.refusal == Refusal::SyncRefused) win::setWriteFault(QStringLiteral("ESTADO.TXT"), -1);
        written = write(&why);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(why.contains(QLatin1String(c.why))) << why.toStdString();
    EXPECT_EQ(contents(path), held);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("estado.txt")});

    // The disk has room again: the same write goes through.
    win::setWriteFault({});
    ASSERT_TRUE(write(nullptr));
    switch (c.mode) {
    case Mode::Replace:
        EXPECT_EQ(contents(path), more);
        break;
    case Mode::Append:
        EXPECT_EQ(contents(path), old + more);
        break;
    case Mode::InPlace:
    case Mode::PastTheRoom: {
        // The records, then zeros up to a whole step of room.
        const QByteArray now = contents(path);
        EXPECT_EQ(now.left(old.size() + more.size()), old + more);
        EXPECT_EQ(now.size() % win::KeptFile::kJournalRoom, 0);
        EXPECT_GT(now.size(), old.size() + more.size());
        EXPECT_EQ(win::journalEnd(now), old.size() + more.size());
        break;
    }
    }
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

// A file kept open between writes (the paper roll, a journal) is, at each write, the one its name leads to:
// removed, replaced by another renamed over it, or its folder moved away and made again, the next write
// lands in the file at the name.
TEST(DurableFile, KeptFileWritesToTheFileItsNameLeadsTo) {
    testsupport::TestRoot root;
    const QString folder = root.path() + QStringLiteral("/ecf");
    const QString path = folder + QStringLiteral("/COM1.bobina.txt");
    const struct {
        const char* name;
        std::function<void()> change;
        QByteArray expected;
    } changes[] = {
        {"untouched", [] {}, "1\r\n2\r\n"},
        {"removed", [&] { ASSERT_TRUE(QFile::remove(path)); }, "2\r\n"},
        {"replaced",
         [&] {
             ASSERT_TRUE(win::writeFileDurably(path + QStringLiteral(".novo"), "outro\r\n"));
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(path + QStringLiteral(".novo"), path));
         },
         "outro\r\n2\r\n"},
        {"folder moved",
         [&] {
             ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".velho")));
             ASSERT_TRUE(QDir().mkpath(folder));
         },
         "2\r\n"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        QDir(folder + QStringLiteral(".velho")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        win::KeptFile kept;
        ASSERT_TRUE(kept.append(path, "1\r\n", nullptr, false));
        c.change();
        ASSERT_TRUE(kept.append(path, "2\r\n", nullptr, false));
        EXPECT_EQ(contents(path), c.expected);
    }
}

// A journal written in place is read to its last byte that is not zero; another writer's record over the
// room is seen by an object that keeps the same file open.
TEST(DurableFile, JournalInPlaceShowsAnotherWritersRecord) {
    testsupport::TestRoot root;
    const QString path = root.path() + QStringLiteral("/COM1.json.diario");
    win::KeptFile a;
    win::KeptFile b;
    ASSERT_TRUE(a.writeAt(path, 0, "1 um\n"));
    EXPECT_EQ(b.writtenAt(path, 5), std::optional<bool>(false));
    EXPECT_EQ(b.writtenAt(path, 4 * win::KeptFile::kJournalRoom), std::optional<bool>(false));
    ASSERT_TRUE(a.writeAt(path, 5, "2 dois\n"));
    EXPECT_EQ(b.writtenAt(path, 5), std::optional<bool>(true));
    EXPECT_EQ(win::journalEnd(contents(path)), 12);
    EXPECT_EQ(b.writtenAt(root.path() + QStringLiteral("/nenhum"), 0), std::nullopt);
}

// A write aside left by a killed process goes at the next start; a running process's, a fresh one (maybe
// another workstation's, in a shared folder), and files that are not such a copy stay.
TEST(DurableFile, StaleAsideFilesOfGoneProcessesAreRemoved) {
    testsupport::TestRoot root;
    QProcess gone;
    gone.start(QStringLiteral("sleep"), {QStringLiteral("0")});
    ASSERT_TRUE(gone.waitForStarted(10000));
    const QString deadPid = QString::number(gone.processId());
    ASSERT_TRUE(gone.waitForFinished(10000));
    QProcess alive;
    alive.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(alive.waitForStarted(10000));
    const QString livePid = QString::number(alive.processId());
    const QString own = QString::number(QCoreApplication::applicationPid());
    struct File {
        QString name;
        bool old;
        bool stays;
    };
    const File files[] = {
        {"Marca.txt." + deadPid + ".tmp", true, false},
        {"Marca.txt." + livePid + ".tmp", true, true},
        {"Marca.txt." + own + ".tmp", true, true},
        {"Marca.txt." + deadPid + ".tmp.bak", true, true},
        {"Dia.txt." + deadPid + ".tmpx", true, true},
        {"Relatorio.tmp", true, true},
        {"Dia.txt.abc.tmp", true, true},
        {"." + deadPid + ".tmp", true, true},
    };
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const File& f : files) {
        QFile file(root.path() + QLatin1Char('/') + f.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();
        if (f.old) {
            ASSERT_TRUE(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
    }
    const QString fresh = root.path() + QStringLiteral("/Fresca.txt.") + deadPid + QStringLiteral(".tmp");
    ASSERT_TRUE(win::writeFileDurably(root.path() + QStringLiteral("/Fresca.txt"), "ok"));
    ASSERT_TRUE(QFile::copy(root.path() + QStringLiteral("/Fresca.txt"), fresh));

    EXPECT_EQ(win::removeStaleAsideFiles(root.path()), 1);
    for (const File& f : files)
        EXPECT_EQ(QFile::exists(root.path() + QLatin1Char('/') + f.name), f.stays) << f.name.toStdString();
    EXPECT_TRUE(QFile::exists(fresh));
    alive.kill();
    alive.waitForFinished();
}

} // namespace unidade_durablefiletest
