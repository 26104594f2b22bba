#include "DiskClock.h"
#include "support/CaseName.h"
#include "support/TestRoot.h"

#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

using testsupport::TestRoot;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_previous(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    QByteArray m_previous;
    bool m_had;
};

} // namespace

struct MapCase {
    const char* windowsPath;
    const char* underRoot; // expected, relative to the root
};

void PrintTo(const MapCase& c, std::ostream* os) {
    *os << '"' << c.windowsPath << '"';
}

class MapPathOnEmptyRoot : public ::testing::TestWithParam<MapCase> {
protected:
    testsupport::TestRoot root;
};

// Drives, paths without a drive, both separators and "." / ".." — and that no ".." climbs out of the root.
TEST_P(MapPathOnEmptyRoot, MapsIntoTheDriveFolders) {
    const MapCase& c = GetParam();
    EXPECT_EQ(win::mapPath(QString::fromUtf8(c.windowsPath)),
              root.path() + QLatin1Char('/') + QString::fromUtf8(c.underRoot));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapPathOnEmptyRoot,
    ::testing::Values(MapCase{R"(c:\Sistema\Aliquotas.txt)", "c/Sistema/Aliquotas.txt"},
                      MapCase{R"(C:\Sistema)", "c/Sistema"}, MapCase{R"(a:\ICMS0105.txt)", "a/ICMS0105.txt"},
                      MapCase{R"(A:)", "a"}, MapCase{R"(c:Sistema)", "c/Sistema"},
                      MapCase{R"(\ZGA\VENT.TXT)", "c/ZGA/VENT.TXT"}, MapCase{R"(ZGA\x)", "c/ZGA/x"},
                      MapCase{"c:/tef_dial/IntPos.001", "c/tef_dial/IntPos.001"},
                      MapCase{R"(c:\Sistema\\Nota.ini)", "c/Sistema/Nota.ini"},
                      MapCase{R"(c:\Sistema\)", "c/Sistema"}, MapCase{"", "c"},
                      MapCase{R"(c:\a\.\b)", "c/a/b"}, MapCase{R"(c:\a\..\b)", "c/b"},
                      MapCase{R"(c:\..\..\etc\passwd)", "c/etc/passwd"}, MapCase{R"(..\..\x)", "c/x"},
                      MapCase{R"(a:\..\c\x)", "a/c/x"}, MapCase{R"(c:\a\b\..\..\..\..\z)", "c/z"},
                      // A host path outside the root is just a path on drive C.
                      MapCase{"/etc/passwd", "c/etc/passwd"},
                      MapCase{R"(\\servidor\dados\k.db)", "c/servidor/dados/k.db"},
                      MapCase{R"(c:\Relatórios\Março.txt)", "c/Relatórios/Março.txt"}),
    testsupport::numberedCaseNames([](const MapCase& c) { return c.windowsPath; }));

// Names match whatever their case, as on Windows, against what is on disk.
TEST(MapPath, FindsExistingNamesWhateverTheirCase) {
    testsupport::TestRoot root;
    root.touch(QStringLiteral("c/Sistema/Helpw.hlp"));
    EXPECT_EQ(win::mapPath(QStringLiteral(R"(C:\SISTEMA\helpw.HLP)")), root.path() + "/c/Sistema/Helpw.hlp");
    EXPECT_EQ(win::mapPath(QStringLiteral(R"(c:\sistema\..\SISTEMA\HELPW.hlp)")),
              root.path() + "/c/Sistema/Helpw.hlp");
}

// A new file in an existing folder goes into that folder, keeping the case it was given.
TEST(MapPath, MissingComponentsKeepTheirCase) {
    testsupport::TestRoot root;
    root.touch(QStringLiteral("c/Sistema/x"));
    EXPECT_EQ(win::mapPath(QStringLiteral(R"(c:\SISTEMA\Novo\ARQ.txt)")),
              root.path() + "/c/Sistema/Novo/ARQ.txt");
}

// Where the disk holds names that differ only in case, the exact one wins.
TEST(MapPath, PrefersTheExactNameOverOtherCases) {
    testsupport::TestRoot root;
    root.touch(QStringLiteral("c/Sistema/NOTA.INI"));
    root.touch(QStringLiteral("c/Sistema/Nota.ini"));
    EXPECT_EQ(win::mapPath(QStringLiteral(R"(c:\Sistema\Nota.ini)")), root.path() + "/c/Sistema/Nota.ini");
    EXPECT_EQ(win::mapPath(QStringLiteral(R"(c:\Sistema\NOTA.INI)")), root.path() + "/c/Sistema/NOTA.INI");
}

// A path the program already mapped must not be mapped twice (it would land in <root>/c/<root>/...).
TEST(MapPath, HostPathInsideTheRootComesBackAsGiven) {
    testsupport::TestRoot root;
    root.touch(QStringLiteral("c/Sistema/x.txt"));
    const QString inside = root.path() + "/c/Sistema/X.TXT";
    EXPECT_EQ(win::mapPath(inside), inside);
    EXPECT_EQ(win::mapPath(root.path()), root.path());
}

TEST(MapPath, HostPathClimbingOutOfTheRootStaysInside) {
    testsupport::TestRoot root;
    const QString mapped = win::mapPath(root.path() + "/c/../../../etc/passwd");
    EXPECT_TRUE(mapped.startsWith(root.path() + "/c/")) << mapped.toStdString();
}

namespace {

void renameOnDisk(const QString& from, const QString& to) {
    ASSERT_TRUE(QFile::rename(from, to)) << from.toStdString();
}

void createOnDisk(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

struct DiskChange {
    const char* name;
    const char* lookedUp; // the Windows path asked before and after the change
    const char* before;   // what it maps to before, relative to the root
    std::function<void(const QString& root)> change;
    const char* after;
    bool keepFolderTime; // the change puts the folder's modification time back where it was
};

void PrintTo(const DiskChange& c, std::ostream* os) {
    *os << c.name;
}

class MapPathAfterAChange : public ::testing::TestWithParam<std::tuple<DiskChange, testsupport::DiskClock>> {
};

} // namespace

// A name is matched again after the disk changed, whether its folders had been still for long (what was
// listed is kept while their stamps hold) or changed a moment before (within a clock tick of the file
// system): a name that came, went or changed case is never answered from what was seen before.
TEST_P(MapPathAfterAChange, SeesTheDiskAsItIsNow) {
    const auto& [c, clock] = GetParam();
    const testsupport::DiskClockScope ticks(clock);
    const bool stillForLong = clock == testsupport::DiskClock::StillForLong;
    testsupport::TestRoot root;
    root.touch(QStringLiteral("c/Sistema/Outro.txt"));
    root.touch(QStringLiteral("c/Sistema/Nota.ini"));
    root.touch(QStringLiteral("c/Sistema/Dados/k.db"));
    if (stillForLong)
        for (const char* folder : {"c", "c/Sistema", "c/Sistema/Dados"})
            testsupport::ageOnDisk(root.path() + QLatin1Char('/') + QLatin1String(folder));
    const QString asked = QString::fromUtf8(c.lookedUp);
    // Asked twice: the second answer may come from what the first one kept.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(win::mapPath(asked), root.path() + QLatin1Char('/') + QLatin1String(c.before));
    struct stat was {};
    const QByteArray sistema = QFile::encodeName(root.path() + "/c/Sistema");
    ASSERT_EQ(::stat(sistema.constData(), &was), 0);
    c.change(root.path());
    if (c.keepFolderTime) {
        const timespec times[2] = {was.st_atim, was.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, sistema.constData(), times, 0), 0);
    }
    EXPECT_EQ(win::mapPath(asked), root.path() + QLatin1Char('/') + QLatin1String(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapPathAfterAChange,
    ::testing::Combine(
        ::testing::Values(
            DiskChange{"Created", R"(c:\SISTEMA\novo.TXT)", "c/Sistema/novo.TXT",
                       [](const QString& r) { createOnDisk(r + "/c/Sistema/Novo.txt"); },
                       "c/Sistema/Novo.txt", false},
            DiskChange{"Removed", R"(c:\sistema\NOTA.INI)", "c/Sistema/Nota.ini",
                       [](const QString& r) { QFile::remove(r + "/c/Sistema/Nota.ini"); },
                       "c/Sistema/NOTA.INI", false},
            DiskChange{
                "RenamedToAnotherCase", R"(c:\sistema\nota.ini)", "c/Sistema/Nota.ini",
                [](const QString& r) { renameOnDisk(r + "/c/Sistema/Nota.ini", r + "/c/Sistema/NOTA.INI"); },
                "c/Sistema/NOTA.INI", false},
            DiskChange{"FolderRenamedToAnotherCase", R"(c:\sistema\dados\K.DB)", "c/Sistema/Dados/k.db",
                       [](const QString& r) { renameOnDisk(r + "/c/Sistema/Dados", r + "/c/Sistema/DADOS"); },
                       "c/Sistema/DADOS/k.db", false},
            DiskChange{"FolderReplacedByAFile", R"(c:\sistema\dados\K.DB)", "c/Sistema/Dados/k.db",
                       [](const QString& r) {
                           QDir(r + "/c/Sistema/Dados").removeRecursively();
                           createOnDisk(r + "/c/Sistema/DADOS");
                       },
                       "c/Sistema/DADOS/K.DB", false},
            // Someone put the folder's modification time back: its change time still tells.
            DiskChange{"CreatedWithTheFolderTimePutBack", R"(c:\SISTEMA\novo.TXT)", "c/Sistema/novo.TXT",
                       [](const QString& r) { createOnDisk(r + "/c/Sistema/NOVO.txt"); },
                       "c/Sistema/NOVO.txt", true}),
        ::testing::ValuesIn(testsupport::kDiskClocks)),
    [](const auto& info) {
        return testsupport::caseName(std::get<0>(info.param).name) +
               testsupport::diskClockName(std::get<1>(info.param));
    });

// Renames of one file to another case, each within a clock tick of the last, are each seen.
TEST(MapPath, FollowsQuickRenamesOfOneFile) {
    testsupport::TestRoot root;
    root.touch(QStringLiteral("c/Sistema/nota.ini"));
    const QString folder = root.path() + "/c/Sistema/";
    QString name = QStringLiteral("nota.ini");
    for (int i = 0; i < 40; ++i) {
        const QString next = i % 2 ? QStringLiteral("nota.ini") : QStringLiteral("NOTA.ini");
        ASSERT_TRUE(QFile::rename(folder + name, folder + next));
        name = next;
        ASSERT_EQ(win::mapPath(QStringLiteral(R"(c:\Sistema\Nota.INI)")), folder + name);
    }
}

TEST(RootFolder, IsTheVariableAndIsCreated) {
    testsupport::TestRoot root;
    const QString wanted = root.path() + "/outra/raiz";
    ScopedEnv env("VALDORA_ROOT", QFile::encodeName(wanted));
    EXPECT_EQ(win::rootFolder(), wanted);
    EXPECT_TRUE(QFileInfo(wanted).isDir());
    // Another root, and back to the first one, removed meanwhile: it is made again.
    {
        ScopedEnv other("VALDORA_ROOT", QFile::encodeName(root.path() + "/segunda"));
        EXPECT_EQ(win::rootFolder(), root.path() + "/segunda");
        ASSERT_TRUE(QDir(wanted).removeRecursively());
    }
    EXPECT_EQ(win::rootFolder(), wanted);
    EXPECT_TRUE(QFileInfo(wanted).isDir());
}

// Without the variable the root is the user's data folder, so a plain start works with no set-up.
TEST(RootFolder, DefaultsToTheUserDataFolder) {
    testsupport::TestRoot data;
    ScopedEnv xdg("XDG_DATA_HOME", QFile::encodeName(data.path()));
    ScopedEnv root("VALDORA_ROOT", QByteArray());
    EXPECT_EQ(win::rootFolder(), data.path() + "/valdora");
    EXPECT_TRUE(QFileInfo(data.path() + "/valdora").isDir());
}

TEST(DriveFolder, IsTheLowerCaseLetterUnderTheRoot) {
    testsupport::TestRoot root;
    EXPECT_EQ(win::driveFolder(QLatin1Char('A')), root.path() + "/a");
    EXPECT_EQ(win::driveFolder(QLatin1Char('c')), root.path() + "/c");
    EXPECT_EQ(win::programFolder(), root.path() + "/c/Sistema");
    EXPECT_TRUE(win::driveFolder(QLatin1Char('1')).isEmpty());
    EXPECT_TRUE(win::driveFolder(QChar(0x00E7)).isEmpty());
}

TEST(EnsureFolder, CreatesParentsAndFailsWhenAFileIsInTheWay) {
    testsupport::TestRoot root;
    EXPECT_TRUE(win::ensureFolder(root.path() + "/c/ZGA/2024/01"));
    EXPECT_TRUE(QFileInfo(root.path() + "/c/ZGA/2024/01").isDir());
    EXPECT_TRUE(win::ensureFolder(root.path() + "/c/ZGA"));
    root.touch(QStringLiteral("c/arquivo"));
    EXPECT_FALSE(win::ensureFolder(root.path() + "/c/arquivo"));
    EXPECT_FALSE(win::ensureFolder(QString()));
}
