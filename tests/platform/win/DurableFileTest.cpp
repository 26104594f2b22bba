// Files that must not be lost, on a disk that refuses them: the kernel's own file-size limit (a write cut
// short, as on a full disk), a disk full after a few bytes and a sync the disk refuses. Each failure is
// told, and the old file stays whole with nothing left beside it.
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

#include <gtest/gtest.h>

namespace unidade_durablefiletest {

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

using testsupport::FileSizeLimit;

enum class Refusal { SizeLimit, FullAfterFewBytes, SyncRefused };

// How the file is written: whole at once, appended to, or given block by block as it is made.
enum class Mode { Replace, Append, Streamed };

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
    {"ReplaceWithItsSyncRefused", Mode::Replace, Refusal::SyncRefused,
     "erro de leitura ou gravação no disco"},
    {"AppendOverTheSizeLimit", Mode::Append, Refusal::SizeLimit, "tamanho permitido"},
    {"AppendOnAFullDisk", Mode::Append, Refusal::FullAfterFewBytes, "disco cheio"},
    {"AppendWithItsSyncRefused", Mode::Append, Refusal::SyncRefused, "erro de leitura ou gravação no disco"},
    {"StreamedOverTheSizeLimit", Mode::Streamed, Refusal::SizeLimit, "tamanho permitido"},
    {"StreamedOnAFullDisk", Mode::Streamed, Refusal::FullAfterFewBytes, "disco cheio"},
    {"StreamedWithItsSyncRefused", Mode::Streamed, Refusal::SyncRefused,
     "erro de leitura ou gravação no disco"},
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
    // Larger than a streamed writer's block: it reaches the disk in several writes.
    const QByteArray more(600 * 1024, 'x');
    const bool append = c.mode == Mode::Append;
    const auto write = [&](QString* why) {
        if (c.mode == Mode::Append) return win::appendFileDurably(path, more, why);
        if (c.mode == Mode::Replace) return win::writeFileDurably(path, more, why);
        win::DurableWriter w(path);
        for (qsizetype at = 0; at < more.size(); at += 1000)
            w.write(more.mid(at, 1000));
        return w.commit(why);
    };

    // A file the append makes (a day file's first line): refused, it is not left behind empty.
    const QString novo = folder + QStringLiteral("/novo-estado.txt");

    bool written = true;
    bool novoWritten = true;
    QString why;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (c.refusal == Refusal::SizeLimit) limit = std::make_unique<FileSizeLimit>(old.size() + 16);
        if (c.refusal == Refusal::FullAfterFewBytes) win::setWriteFault(QStringLiteral("estado.txt"), 7);
        if (c.refusal == Refusal::SyncRefused) win::setWriteFault(QStringLiteral("ESTADO.TXT"), -1);
        written = write(&why);
        if (append) novoWritten = win::appendFileDurably(novo, more);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(why.contains(QString::fromUtf8(c.why))) << why.toStdString();
    EXPECT_EQ(contents(path), old);
    if (append) {
        EXPECT_FALSE(novoWritten);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("estado.txt")});

    // The disk has room again: the same write goes through.
    win::setWriteFault({});
    ASSERT_TRUE(write(nullptr));
    EXPECT_EQ(contents(path), append ? old + more : more);
}

INSTANTIATE_TEST_SUITE_P(Casos, DurableFileRefused, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// A file made read-only (its mode allows nobody to write) is refused, by a replace and by an append, and
// stays as it was: renaming a copy over it, which its folder would allow, would undo who locked it. The
// reason is in Portuguese.
TEST(DurableFile, ReadOnlyFileIsRefusedAndKept) {
    testsupport::TestRoot root;
    const QString path = root.path() + QStringLiteral("/travado.ini");
    ASSERT_TRUE(win::writeFileDurably(path, "antes\r\n"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    for (const bool append : {false, true}) {
        SCOPED_TRACE(append);
        QString why;
        EXPECT_FALSE(append ? win::appendFileDurably(path, "depois\r\n", &why)
                            : win::writeFileDurably(path, "depois\r\n", &why));
        EXPECT_EQ(why, QStringLiteral("sem permissão de acesso"));
        EXPECT_EQ(contents(path), "antes\r\n");
        EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList{QStringLiteral("travado.ini")});
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_TRUE(win::writeFileDurably(path, "depois\r\n"));
}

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
