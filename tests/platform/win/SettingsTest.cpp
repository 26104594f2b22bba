#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/TestRoot.h"

#include "platform/win/DurableFile.h"
#include "platform/win/Settings.h"

#include <QDir>
#include <QFile>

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

namespace {

QByteArray iniBytes(const TestRoot& root) {
    QFile f(root.path() + "/c/Sistema/valdora.ini");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

QStringList filesBesideIni(const TestRoot& root) {
    return QDir(root.path() + "/c/Sistema").entryList(QDir::Files);
}

struct DamagedIni {
    const char* name;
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
    const QString file = win::Settings::fileName();
    const QString expected = QStringLiteral("O arquivo de configurações %1 está danificado (linha %2)")
                                 .arg(file)
                                 .arg(GetParam().line);
    EXPECT_TRUE(win::Settings::damage().startsWith(expected)) << win::Settings::damage().toStdString();
    QString error;
    EXPECT_FALSE(win::Settings::setValue(QStringLiteral("Relogio/Deslocamento"), 5, &error));
    EXPECT_TRUE(error.startsWith(expected)) << error.toStdString();
    error.clear();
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
    root.touch(QStringLiteral("c/Sistema/valdora.ini"), "; comentário\r\n\r\n[Dados]\r\nKalmiro = /k.db\r\n");
    EXPECT_TRUE(win::Settings::damage().isEmpty());
    EXPECT_TRUE(win::Settings::setValue(QStringLiteral("A/B"), 1));
    EXPECT_EQ(win::Settings::value(QStringLiteral("Dados/Kalmiro")).toString(), QStringLiteral("/k.db"));
}

// A disk that cuts the file or refuses its sync: the write says so and the old file stays whole, with
// nothing left beside it; once the disk has room the same write goes through.
TEST(Settings, WriteTheDiskRefusesKeepsTheOldFile) {
    testsupport::TestRoot root;
    ASSERT_TRUE(win::Settings::setValue(QStringLiteral("Dados/Kalmiro"), QStringLiteral("/srv/k.db")));
    const QByteArray old = iniBytes(root);
    const QString longValue(300, QLatin1Char('x'));
    for (const qint64 accepted : {qint64(0), qint64(16), qint64(-1)}) {
        SCOPED_TRACE(accepted);
        win::setWriteFault(QStringLiteral("valdora.ini"), accepted);
        QString error;
        EXPECT_FALSE(win::Settings::setValue(QStringLiteral("Portas/LPT1"), longValue, &error));
        win::setWriteFault({});
        EXPECT_TRUE(error.contains(win::Settings::fileName())) << error.toStdString();
        EXPECT_EQ(iniBytes(root), old);
        EXPECT_EQ(filesBesideIni(root), QStringList{QStringLiteral("valdora.ini")});
    }
    {
        // The kernel cuts the copy being edited itself.
        testsupport::FileSizeLimit limit(old.size() + 20);
        EXPECT_FALSE(win::Settings::setValue(QStringLiteral("Portas/LPT1"), longValue));
    }
    EXPECT_EQ(iniBytes(root), old);
    EXPECT_EQ(filesBesideIni(root), QStringList{QStringLiteral("valdora.ini")});

    ASSERT_TRUE(win::Settings::setValue(QStringLiteral("Portas/LPT1"), longValue));
    EXPECT_EQ(win::Settings::value(QStringLiteral("Portas/LPT1")).toString(), longValue);
    EXPECT_EQ(win::Settings::value(QStringLiteral("Dados/Kalmiro")).toString(), QStringLiteral("/srv/k.db"));
}

// Changes of the same size one after another are each read back, however fast they come.
TEST(Settings, EveryChangeIsReadBack) {
    testsupport::TestRoot root;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(win::Settings::setValue(QStringLiteral("Teste/Digito"), i % 10));
        ASSERT_EQ(win::Settings::value(QStringLiteral("Teste/Digito")).toInt(), i % 10);
    }
}
