#include "support/CaseName.h"
#include "support/TestRoot.h"

#include "platform/win/Settings.h"

#include <gtest/gtest.h>

using testsupport::TestRoot;

TEST(Settings, FileIsValdoraIniInTheProgramFolder) {
    testsupport::TestRoot root;
    EXPECT_EQ(win::Settings::fileName(), root.path() + "/c/Sistema/valdora.ini");
}

// An installation whose folder was created as "SISTEMA" keeps its settings there, not in a second folder.
TEST(Settings, FileFollowsTheProgramFolderWhateverItsCase) {
    testsupport::TestRoot root;
    root.touch(QStringLiteral("c/SISTEMA/VALDORA.INI"), "[Dados]\nKalmiro=/srv/k.db\n");
    EXPECT_EQ(win::Settings::fileName(), root.path() + "/c/SISTEMA/VALDORA.INI");
    EXPECT_EQ(win::Settings::value(QStringLiteral("Dados/Kalmiro")).toString(), QStringLiteral("/srv/k.db"));
}

// A value set is on disk at once, in INI groups, where another process (or the next start) reads it.
TEST(Settings, ValueIsWrittenToTheIniFile) {
    testsupport::TestRoot root;
    win::Settings::setValue(QStringLiteral("Portas/LPT1"), QStringLiteral("c:\\lpt1.txt"));
    win::Settings::sync();
    QFile file(root.path() + "/c/Sistema/valdora.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Portas]")) << text.constData();
    EXPECT_TRUE(text.contains("LPT1=")) << text.constData();
    EXPECT_EQ(win::Settings::value(QStringLiteral("Portas/LPT1")).toString(), QStringLiteral("c:\\lpt1.txt"));
}

TEST(Settings, MissingKeyGivesTheDefault) {
    testsupport::TestRoot root;
    EXPECT_FALSE(win::Settings::value(QStringLiteral("Nada/Aqui")).isValid());
    EXPECT_EQ(win::Settings::value(QStringLiteral("Nada/Aqui"), 7).toInt(), 7);
}

TEST(Settings, RemovedKeyIsGone) {
    testsupport::TestRoot root;
    win::Settings::setValue(QStringLiteral("A/B"), 1);
    win::Settings::remove(QStringLiteral("A/B"));
    EXPECT_FALSE(win::Settings::value(QStringLiteral("A/B")).isValid());
}

// Settings belong to a root: a value set under one root is not seen under another.
TEST(Settings, FollowTheCurrentRoot) {
    testsupport::TestRoot first;
    win::Settings::setValue(QStringLiteral("Teste/Valor"), QStringLiteral("primeira"));
    {
        testsupport::TestRoot second;
        EXPECT_FALSE(win::Settings::value(QStringLiteral("Teste/Valor")).isValid());
        win::Settings::setValue(QStringLiteral("Teste/Valor"), QStringLiteral("segunda"));
    }
    EXPECT_EQ(win::Settings::value(QStringLiteral("Teste/Valor")).toString(), QStringLiteral("primeira"));
}

TEST(SettingsDataFile, DefaultsToKalmiroDbInTheDataFolder) {
    testsupport::TestRoot root;
    EXPECT_EQ(win::Settings::dataFile(), root.path() + "/dados/kalmiro.db");
}

struct DataFileCase {
    const char* setting;
    const char* expected; // "<root>" stands for the root
};

void PrintTo(const DataFileCase& c, std::ostream* os) {
    *os << '"' << c.setting << '"';
}

class SettingsDataFileSet : public ::testing::TestWithParam<DataFileCase> {};

// Whatever way the setting is written, the data layer gets an absolute host path.
TEST_P(SettingsDataFileSet, IsAnAbsoluteHostPath) {
    testsupport::TestRoot root;
    win::Settings::setValue(QStringLiteral("Dados/Kalmiro"), QString::fromUtf8(GetParam().setting));
    QString expected = QString::fromUtf8(GetParam().expected);
    expected.replace(QStringLiteral("<root>"), root.path());
    EXPECT_EQ(win::Settings::dataFile(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDataFileSet,
                         ::testing::Values(DataFileCase{"/srv/valdora/kalmiro.db", "/srv/valdora/kalmiro.db"},
                                           DataFileCase{R"(c:\Dados\Kalmiro.db)",
                                                        "<root>/c/Dados/Kalmiro.db"},
                                           DataFileCase{R"(\Dados\k.db)", "<root>/c/Dados/k.db"},
                                           DataFileCase{"loja/k.db", "<root>/loja/k.db"},
                                           DataFileCase{"   ", "<root>/dados/kalmiro.db"}),
                         testsupport::numberedCaseNames([](const DataFileCase& c) { return c.setting; }));
