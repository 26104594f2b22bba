#include "support/CaseName.h"
#include "support/TestRoot.h"

#include "platform/win/Paths.h"

#include <gtest/gtest.h>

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

TEST(RootFolder, IsTheVariableAndIsCreated) {
    testsupport::TestRoot root;
    const QString wanted = root.path() + "/outra/raiz";
    ScopedEnv env("VALDORA_ROOT", QFile::encodeName(wanted));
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
