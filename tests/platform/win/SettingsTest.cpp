/*
 * Runs win::Settings against a real valdora.ini in a temporary root and checks both what its calls
 * return and what lies on disk. Each test creates its TestRoot before the first Settings call,
 * because the file path is worked out from the root current at that moment. Some tests write
 * through setValue and then look at the file; others plant or alter the file directly and then ask
 * value, damage or dataFile. The parameterised suites cover spellings of the data path, damaged
 * files, and outside changes, the last crossed with the disk clocks of DiskClock.h.
 */
#include "DiskClock.h"
#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/TestRoot.h"

#include "platform/win/DurableFile.h"
#include "platform/win/Settings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

using testsupport::TestRoot;

// The test puts no file down first, so this pins the name and letter case used when there is no
// existing settings file to follow.
TEST(Settings, FileIsValdoraIniInTheProgramFolder) {
    testsupport::TestRoot root;
    EXPECT_EQ(win::Settings::fileName(), root.path() + "/c/Sistema/valdora.ini");
}

// An installation whose folder was created as "SISTEMA" keeps its settings there, not in a second folder.
TEST(Settings, FileFollowsTheProgramFolderWhateverItsCase) {
    testsupport::TestRoot root;
    // Folder and file are both planted in capitals. On a case-sensitive file system an exact
    // lookup of "Sistema/valdora.ini" would miss them, so the name has to be matched without
    // regard to case and returned as spelt on disk.
    root.touch(QStringLiteral("c/SISTEMA/VALDORA.INI"), "[Dados]\nKalmiro=/srv/k.db\n");
    EXPECT_EQ(win::Settings::fileName(), root.path() + "/c/SISTEMA/VALDORA.INI");
    // Reading a value as well shows that the file found by name is the one parsed: the part before
    // the slash is the INI group, the rest is the key.
    EXPECT_EQ(win::Settings::value(QStringLiteral("Dados/Kalmiro")).toString(), QStringLiteral("/srv/k.db"));
}

// A value set is on disk at once, in INI groups, where another process (or the next start) reads it.
TEST(Settings, ValueIsWrittenToTheIniFile) {
    testsupport::TestRoot root;
    win::Settings::setValue(QStringLiteral("Portas/LPT1"), QStringLiteral("c:\\lpt1.txt"));
    win::Settings::sync();
    // The file is opened with a separate QFile, so the checks see the bytes on disk and not
    // something Settings still holds in memory.
    QFile file(root.path() + "/c/Sistema/valdora.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Portas]")) << text.constData();
    // The check stops at the equals sign and leaves open how the backslash is spelt in the file.
    // That it survives the round trip is checked through value() below.
    EXPECT_TRUE(text.contains("LPT1=")) << text.constData();
    EXPECT_EQ(win::Settings::value(QStringLiteral("Portas/LPT1")).toString(), QStringLiteral("c:\\lpt1.txt"));
}

TEST(Settings, MissingKeyGivesTheDefault) {
    testsupport::TestRoot root;
    // Without a default a missing key gives an invalid QVariant, which lets a caller tell "not
    // set" from a value that is set but empty.
    EXPECT_FALSE(win::Settings::value(QStringLiteral("Nada/Aqui")).isValid());
    EXPECT_EQ(win::Settings::value(QStringLiteral("Nada/Aqui"), 7).toInt(), 7);
}

TEST(Settings, RemovedKeyIsGone) {
    testsupport::TestRoot root;
    win::Settings::setValue(QStringLiteral("A/B"), 1);
    // The key is set first, so the invalid result below comes from the removal and not from a key
    // that never existed.
    win::Settings::remove(QStringLiteral("A/B"));
    EXPECT_FALSE(win::Settings::value(QStringLiteral("A/B")).isValid());
}

// Settings belong to a root: a value set under one root is not seen under another.
TEST(Settings, FollowTheCurrentRoot) {
    testsupport::TestRoot first;
    win::Settings::setValue(QStringLiteral("Teste/Valor"), QStringLiteral("primeira"));
    {
        // While this object lives its folder is the current root; at the end of the block the
        // first root is current again. The same key is written under both, so a value kept in
        // memory without regard to the root would show up as "segunda" in the last check.
        testsupport::TestRoot second;
        EXPECT_FALSE(win::Settings::value(QStringLiteral("Teste/Valor")).isValid());
        win::Settings::setValue(QStringLiteral("Teste/Valor"), QStringLiteral("segunda"));
    }
    EXPECT_EQ(win::Settings::value(QStringLiteral("Teste/Valor")).toString(), QStringLiteral("primeira"));
}

// With no Dados/Kalmiro setting the database lies in "dados" directly below the root, not below
// the "c" folder that stands for the drive.
TEST(SettingsDataFile, DefaultsToKalmiroDbInTheDataFolder) {
    testsupport::TestRoot root;
    EXPECT_EQ(win::Settings::dataFile(), root.path() + "/dados/kalmiro.db");
}

// One way of writing the Dados/Kalmiro setting and the path that dataFile() must make of it.
struct DataFileCase {
    const char* setting;
    const char* expected; // "<root>" stands for the root
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as the raw bytes of the struct. The quotes make the blank setting visible.
void PrintTo(const DataFileCase& c, std::ostream* os) {
    *os << '"' << c.setting << '"';
}

class SettingsDataFileSet : public ::testing::TestWithParam<DataFileCase> {};

// Whatever way the setting is written, the data layer gets an absolute host path.
TEST_P(SettingsDataFileSet, IsAnAbsoluteHostPath) {
    testsupport::TestRoot root;
    win::Settings::setValue(QStringLiteral("Dados/Kalmiro"), QString::fromUtf8(GetParam().setting));
    QString expected = QString::fromUtf8(GetParam().expected);
    // The root's path is known only at run time, so the table carries a placeholder that is filled
    // in here, once the root exists. An expected path without it, such as /srv/valdora/kalmiro.db,
    // is compared as it stands.
    expected.replace(QStringLiteral("<root>"), root.path());
    EXPECT_EQ(win::Settings::dataFile(), expected);
}

// The cases in order: an absolute host path is kept; a drive path goes below "<root>/c" with its
// backslashes turned; a path with a leading backslash but no drive is taken as on c:; a relative
// path hangs from the root itself; and a setting of blanks counts as not set and gives the
// default.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsDataFileSet,
                         ::testing::Values(DataFileCase{"/srv/valdora/kalmiro.db", "/srv/valdora/kalmiro.db"},
                                           DataFileCase{R"(c:\Dados\Kalmiro.db)",
                                                        "<root>/c/Dados/Kalmiro.db"},
                                           DataFileCase{R"(\Dados\k.db)", "<root>/c/Dados/k.db"},
                                           DataFileCase{"loja/k.db", "<root>/loja/k.db"},
                                           DataFileCase{"   ", "<root>/dados/kalmiro.db"}),
                         testsupport::numberedCaseNames([](const DataFileCase& c) { return c.setting; }));

namespace {

// Gives the marker "(absent)" when the file cannot be opened, so that a vanished file does not
// compare equal to an empty one.
QByteArray iniBytes(const TestRoot& root) {
    QFile f(root.path() + "/c/Sistema/valdora.ini");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

// A working copy left behind by a failed write would show up here as a second name, which is why
// callers compare the whole list with the single entry valdora.ini.
QStringList filesBesideIni(const TestRoot& root) {
    return QDir(root.path() + "/c/Sistema").entryList(QDir::Files);
}

// A settings file that cannot be parsed: its full content and the number, counted from 1, of the
// first line that is wrong.
struct DamagedIni {
    const char* name;
    // A QByteArray and not a C string, because the "Zeros" case holds null bytes, at which a C
    // string would end.
    QByteArray bytes;
    int line;
};

void PrintTo(const DamagedIni& c, std::ostream* os) {
    *os << c.name;
}

class SettingsDamaged : public ::testing::TestWithParam<DamagedIni> {};

} // namespace

// A garbled or cut settings file is never rewritten: each write is refused with a message naming the file
// and its first bad line, and the file stays byte for byte for a person to mend.
TEST_P(SettingsDamaged, IsReportedAndKept) {
    testsupport::TestRoot root;
    root.touch(QStringLiteral("c/Sistema/valdora.ini"), GetParam().bytes);
    // Asked after the file is planted, so the expected message carries the path of the file that
    // is really there.
    const QString file = win::Settings::fileName();
    const QString expected = QStringLiteral("O arquivo de configurações %1 está danificado (linha %2)")
                                 .arg(file)
                                 .arg(GetParam().line);
    // Only the start of the message is fixed, file and line included; the wording after it may
    // change without breaking the test. The whole message is printed on failure.
    EXPECT_TRUE(win::Settings::damage().startsWith(expected)) << win::Settings::damage().toStdString();
    QString error;
    EXPECT_FALSE(win::Settings::setValue(QStringLiteral("Relogio/Deslocamento"), 5, &error));
    EXPECT_TRUE(error.startsWith(expected)) << error.toStdString();
    // Cleared so that the check after remove() cannot pass on the text left by setValue().
    error.clear();
    // In three of the four cases this key stands in the sound lines above the damage. Its removal
    // must be refused all the same, since it would mean rewriting the file.
    EXPECT_FALSE(win::Settings::remove(QStringLiteral("Dados/Kalmiro"), &error));
    EXPECT_TRUE(error.startsWith(expected)) << error.toStdString();
    EXPECT_EQ(iniBytes(root), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsDamaged,
    ::testing::Values(DamagedIni{"Garbage", "[Dados]\nKalmiro=/srv/k.db\n\x01\x8f\xffgarbage\n", 3},
                      DamagedIni{"CutInAKey", "[Dados]\nKalmiro=/srv/k.db\n[Portas]\nLPT", 4},
                      DamagedIni{"CutInAGroup", "[Dados]\nKalmiro=/srv/k.db\n[Por", 3},
                      DamagedIni{"Zeros", QByteArray(16, '\0'), 1}),
    testsupport::caseNames([](const DamagedIni& c) { return c.name; }));

TEST(Settings, SoundFileHasNoDamage) {
    testsupport::TestRoot root;
    EXPECT_TRUE(win::Settings::damage().isEmpty()); // absent
    // Everything unusual but valid in one file: a comment with a non-ASCII letter, a blank line,
    // CRLF line ends and blanks around the equals sign. None of it may count as damage, or writes
    // to such a file would be refused.
    root.touch(QStringLiteral("c/Sistema/valdora.ini"), "; comentário\r\n\r\n[Dados]\r\nKalmiro = /k.db\r\n");
    EXPECT_TRUE(win::Settings::damage().isEmpty());
    EXPECT_TRUE(win::Settings::setValue(QStringLiteral("A/B"), 1));
    // Read after the write, so it also shows that the write kept the older entry, with the blanks
    // around its value dropped.
    EXPECT_EQ(win::Settings::value(QStringLiteral("Dados/Kalmiro")).toString(), QStringLiteral("/k.db"));
}

// A disk that cuts the file or refuses its sync: the write says so and the old file stays whole, with
// nothing left beside it; once the disk has room the same write goes through.
TEST(Settings, WriteTheDiskRefusesKeepsTheOldFile) {
    testsupport::TestRoot root;
    ASSERT_TRUE(win::Settings::setValue(QStringLiteral("Dados/Kalmiro"), QStringLiteral("/srv/k.db")));
    const QByteArray old = iniBytes(root);
    // Long enough that the new content cannot fit in the 16 bytes let through below, nor in the 20
    // spare bytes of the size limit further down.
    const QString longValue(300, QLatin1Char('x'));
    for (const qint64 accepted : {qint64(0), qint64(16), qint64(-1)}) {
        SCOPED_TRACE(accepted);
        win::setWriteFault(QStringLiteral("valdora.ini"), accepted);
        QString error;
        EXPECT_FALSE(win::Settings::setValue(QStringLiteral("Portas/LPT1"), longValue, &error));
        // The fault is lifted straight after the write, before the checks, so that it cannot leak
        // into the next round or into the final write that must succeed.
        win::setWriteFault({});
        EXPECT_TRUE(error.contains(win::Settings::fileName())) << error.toStdString();
        EXPECT_EQ(iniBytes(root), old);
        // A failed write must also clear away its working copy, so valdora.ini has to be the only
        // file left in the folder.
        EXPECT_EQ(filesBesideIni(root), QStringList{QStringLiteral("valdora.ini")});
    }
    {
        // The kernel cuts the copy being edited itself.
        testsupport::FileSizeLimit limit(old.size() + 20);
        // The file may grow by 20 bytes at most while the new value alone takes 300, so the write
        // has to fail. The limit ends with this block, before the write that must go through.
        EXPECT_FALSE(win::Settings::setValue(QStringLiteral("Portas/LPT1"), longValue));
    }
    EXPECT_EQ(iniBytes(root), old);
    EXPECT_EQ(filesBesideIni(root), QStringList{QStringLiteral("valdora.ini")});

    // The very write refused above now succeeds, so an earlier failure leaves nothing in Settings
    // that blocks later ones.
    ASSERT_TRUE(win::Settings::setValue(QStringLiteral("Portas/LPT1"), longValue));
    EXPECT_EQ(win::Settings::value(QStringLiteral("Portas/LPT1")).toString(), longValue);
    EXPECT_EQ(win::Settings::value(QStringLiteral("Dados/Kalmiro")).toString(), QStringLiteral("/srv/k.db"));
}

// A settings file the workstation may not write is refused with a message that names it and says what to
// do, and it keeps what it held.
TEST(Settings, ReadOnlyFileIsRefusedAndKept) {
    testsupport::TestRoot root;
    ASSERT_TRUE(win::Settings::setValue(QStringLiteral("Dados/Kalmiro"), QStringLiteral("/srv/k.db")));
    const QByteArray old = iniBytes(root);
    // Only the file loses its write permission. Its folder stays writable, so renaming a new copy
    // over the old file would still work; the refusal therefore has to come from looking at the
    // file's own permission.
    ASSERT_TRUE(QFile::setPermissions(win::Settings::fileName(), QFileDevice::ReadOwner | QFileDevice::ReadOther));
    QString error;
    EXPECT_FALSE(win::Settings::setValue(QStringLiteral("Acesso/UsuariosPrivilegiados"), QStringLiteral("ANA"),
                                         &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Não foi possível gravar o arquivo de configurações ") +
                                 win::Settings::fileName() + QStringLiteral(": sem permissão de acesso.")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("libere a gravação"))) << error.toStdString();
    EXPECT_EQ(iniBytes(root), old);
    EXPECT_EQ(filesBesideIni(root), QStringList{QStringLiteral("valdora.ini")});
    // The refused value must not be served from memory either: what value() returns has to match
    // the file.
    EXPECT_FALSE(win::Settings::value(QStringLiteral("Acesso/UsuariosPrivilegiados")).isValid());
}

// Changes of the same size one after another are each read back, however fast they come.
TEST(Settings, EveryChangeIsReadBack) {
    testsupport::TestRoot root;
    for (int i = 0; i < 20; ++i) {
        // One digit each time, so the file keeps its length from write to write. Kept values
        // judged only by size and a coarse time stamp would give back the previous digit here.
        ASSERT_TRUE(win::Settings::setValue(QStringLiteral("Teste/Digito"), i % 10));
        ASSERT_EQ(win::Settings::value(QStringLiteral("Teste/Digito")).toInt(), i % 10);
    }
}

namespace {

// These 17 bytes are also what the cases starting from "um" plant in the file, so replacing them
// with kIniDo changes the content but not the size.
const QByteArray kIniUm = "[Teste]\nValor=um\n";
const QByteArray kIniDo = "[Teste]\nValor=do\n"; // the same size

QString iniPath(const QString& root) {
    return root + "/c/Sistema/valdora.ini";
}

// Writes the file in place (same inode), then, when asked, puts its modification time back where it was,
// as a second write within one clock tick of the file system leaves it.
void rewriteInPlace(const QString& path, const QByteArray& bytes, bool keepTime) {
    const QByteArray name = QFile::encodeName(path);
    struct stat was {};
    // In a helper, ASSERT_ macros return from the helper only, which therefore must be void; the
    // failure is recorded but the calling test runs on.
    ASSERT_EQ(::stat(name.constData(), &was), 0);
    {
        // The inner block closes the file before the times are put back. Data flushed on a later
        // close would move the modification time again.
        QFile f(path);
        // ReadWrite does not truncate as WriteOnly would, so the bytes are laid over the old ones.
        // The new content has to be as long as the old, or a tail of the old would remain.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    if (keepTime) {
        // Entry 0 is the access time and entry 1 the modification time, both with nanoseconds, so
        // the restored stamp matches the old one exactly.
        const timespec times[2] = {was.st_atim, was.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
    }
}

// Another program's way: the new file written aside and renamed over the old one, with the old one's time.
void replaceByRename(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat was {};
    ASSERT_EQ(::stat(name.constData(), &was), 0);
    // Written in the same folder, so the rename stays within one file system and replaces the
    // target in a single step.
    const QString aside = path + ".novo";
    {
        QFile f(aside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    const timespec times[2] = {was.st_atim, was.st_mtim};
    // The time is set before the rename, which carries it along. Afterwards path, size and
    // modification time are as before, while the file itself is a different one.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(aside).constData(), times, 0), 0);
    ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), name.constData()), 0);
}

// One change made to the file from outside, with the value of Teste/Valor expected before and
// after it.
struct SettingsChange {
    const char* name;
    const char* before; // the value read before; nullptr: no file
    std::function<void(const TestRoot& root)> change;
    const char* after; // nullptr: the key is gone
};

void PrintTo(const SettingsChange& c, std::ostream* os) {
    *os << c.name;
}

class SettingsAfterAChange
    : public ::testing::TestWithParam<std::tuple<SettingsChange, testsupport::DiskClock>> {};

} // namespace

// Every change of the file by another program is read, whether the file had been still for long (what was
// parsed is kept while its stamp holds) or was written a moment before: created, removed, rewritten with
// the same size and the same time to the nanosecond, replaced, its folder renamed, the root changed.
TEST_P(SettingsAfterAChange, ReadsTheFileAsItIsNow) {
    const auto& [c, clock] = GetParam();
    // Held until the end of the test, so the first reads and the read after the change run under
    // the same clock.
    const testsupport::DiskClockScope ticks(clock);
    const bool stillForLong = clock == testsupport::DiskClock::StillForLong;
    testsupport::TestRoot root;
    if (c.before) {
        root.touch(QStringLiteral("c/Sistema/valdora.ini"), "[Teste]\nValor=" + QByteArray(c.before) + "\n");
        if (stillForLong) testsupport::ageOnDisk(iniPath(root.path()));
    } else {
        // Another file creates the folder, so that the case without settings starts from an
        // existing Sistema folder that merely lacks valdora.ini.
        root.touch(QStringLiteral("c/Sistema/outro.txt"));
    }
    const QString key = QStringLiteral("Teste/Valor");
    // Read twice so that the second answer may come from what the first one parsed. The change
    // below then meets kept values, which is where a stale answer could arise.
    for (int i = 0; i < 2; ++i) {
        if (c.before)
            ASSERT_EQ(win::Settings::value(key).toString(), QString::fromUtf8(c.before));
        else
            ASSERT_FALSE(win::Settings::value(key).isValid());
    }
    c.change(root);
    if (c.after)
        EXPECT_EQ(win::Settings::value(key).toString(), QString::fromUtf8(c.after));
    else
        EXPECT_FALSE(win::Settings::value(key).isValid());
}

// Each of the seven changes runs once for each clock in kDiskClocks.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsAfterAChange,
                         ::testing::Combine(::testing::Values(
                                                SettingsChange{"Created", nullptr,
                                                               [](const TestRoot& r) {
                                                                   r.touch(QStringLiteral(
                                                                               "c/Sistema/valdora.ini"),
                                                                           kIniUm);
                                                               },
                                                               "um"},
                                                SettingsChange{"Removed", "um",
                                                               [](const TestRoot& r) {
                                                                   QFile::remove(iniPath(r.path()));
                                                               },
                                                               nullptr},
                                                SettingsChange{"RewrittenWithTheSameSize", "um",
                                                               [](const TestRoot& r) {
                                                                   rewriteInPlace(iniPath(r.path()), kIniDo,
                                                                                  false);
                                                               },
                                                               "do"},
                                                SettingsChange{"RewrittenWithTheSameSizeAndTime", "um",
                                                               [](const TestRoot& r) {
                                                                   // Size and modification time both stay equal here,
                                                                   // so neither of them can reveal the new content.
                                                                   rewriteInPlace(iniPath(r.path()), kIniDo,
                                                                                  true);
                                                               },
                                                               "do"},
                                                SettingsChange{
                                                    "ReplacedWithTheSameSizeAndTime", "um",
                                                    [](const TestRoot& r) {
                                                        replaceByRename(iniPath(r.path()), kIniDo);
                                                    },
                                                    "do"},
                                                SettingsChange{"FolderRenamedToAnotherCase", "um",
                                                               [](const TestRoot& r) {
                                                                   // After this rename the path used by the first reads
                                                                   // no longer exists, so the folder has to be looked
                                                                   // up again.
                                                                   ASSERT_TRUE(
                                                                       QDir(r.path() + "/c")
                                                                           .rename("Sistema", "SISTEMA"));
                                                                   rewriteInPlace(
                                                                       r.path() + "/c/SISTEMA/valdora.ini",
                                                                       kIniDo, true);
                                                               },
                                                               "do"},
                                                // Another root, whose file has the same size and time, and
                                                // back to the first, rewritten meanwhile: each is read as it
                                                // is.
                                                SettingsChange{"RootChangedAndBack", "um",
                                                               [](const TestRoot& r) {
                                                                   struct stat was {};
                                                                   ::stat(QFile::encodeName(iniPath(r.path()))
                                                                              .constData(),
                                                                          &was);
                                                                   {
                                                                       // This root is current until the block ends. Its
                                                                       // file gets the first file's size and times, so only
                                                                       // the path tells the two apart.
                                                                       TestRoot other;
                                                                       other.touch(
                                                                           QStringLiteral(
                                                                               "c/Sistema/valdora.ini"),
                                                                           kIniDo);
                                                                       const timespec times[2] = {
                                                                           was.st_atim, was.st_mtim};
                                                                       ::utimensat(AT_FDCWD,
                                                                                   QFile::encodeName(
                                                                                       iniPath(other.path()))
                                                                                       .constData(),
                                                                                   times, 0);
                                                                       EXPECT_EQ(
                                                                           win::Settings::value(
                                                                               QStringLiteral("Teste/Valor"))
                                                                               .toString(),
                                                                           QStringLiteral("do"));
                                                                       // The first file is rewritten while the other root
                                                                       // is still current. "tr" differs from both earlier
                                                                       // values, so a wrong answer shows its source: "um"
                                                                       // is the first root's old content, "do" the other
                                                                       // root's.
                                                                       rewriteInPlace(iniPath(r.path()),
                                                                                      "[Teste]\nValor=tr\n",
                                                                                      true);
                                                                   }
                                                               },
                                                               "tr"}),
                                            ::testing::ValuesIn(testsupport::kDiskClocks)),
                         [](const auto& info) {
                             // The change's name is joined with the clock's because GoogleTest
                             // needs a distinct name for each combination.
                             return testsupport::caseName(std::get<0>(info.param).name) +
                                    testsupport::diskClockName(std::get<1>(info.param));
                         });
