#include "support/CaseName.h"
#include "support/TestRoot.h"

#include "platform/win/CodePage.h"

#include <QDir>

#include <gtest/gtest.h>

using testsupport::TestRoot;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Every byte a file may hold comes back unchanged after reading and writing it.
TEST(CodePage, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const QString text = win::fromWestern(one);
        ASSERT_EQ(text.size(), 1) << "byte " << b;
        EXPECT_EQ(win::toWestern(text), one) << "byte " << b;
    }
}

// The range where the Windows page differs from Latin-1, pinned to the values Windows uses.
TEST(CodePage, HighRangeIsTheWindowsOne) {
    const std::pair<int, char16_t> table[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
        {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
        {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018},
        {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
        {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D},
        {0x9E, 0x017E}, {0x9F, 0x0178},
    };
    for (const auto& [byte, unicode] : table) {
        EXPECT_EQ(win::fromWestern(QByteArray(1, char(byte))).at(0).unicode(), unicode) << std::hex << byte;
        EXPECT_EQ(win::toWestern(QString(QChar(unicode))), QByteArray(1, char(byte))) << std::hex << byte;
    }
}

TEST(CodePage, PortugueseLettersAreLatin1Bytes) {
    EXPECT_EQ(win::toWestern(QStringLiteral("Ação Preço Não ÚNICO")),
              QByteArray("A\xE7\xE3o Pre\xE7o N\xE3o \xDANICO"));
}

// One '?' per character the page cannot hold; a character beyond the BMP is one character, not two.
TEST(CodePage, CharactersOutsideThePageBecomeAQuestionMark) {
    EXPECT_EQ(win::toWestern(QStringLiteral("a日本b")), QByteArray("a??b"));
    EXPECT_EQ(win::toWestern(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    EXPECT_EQ(win::toWestern(QString(QChar(0xD800))), QByteArray("?")); // lone surrogate
    EXPECT_EQ(win::toWestern(QStringLiteral("R$ 10 € ±")), QByteArray("R$ 10 \x80 \xB1"));
}

// Long lines are converted in runs of plain letters, as a whole text or written in place: a letter outside
// ASCII anywhere in a run, at its edges or in the short tail, still gives its own byte, and the letters
// around it stay in place.
TEST(CodePage, ALetterOutsideAsciiAnywhereInALongTextKeepsItsPlace) {
    const QByteArray letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef";
    const struct {
        QString letra;
        QByteArray byte;
    } casos[] = {{QStringLiteral("ç"), "\xE7"},
                 {QStringLiteral("€"), "\x80"},
                 {QStringLiteral("日"), "?"},
                 {QString::fromUtf8("\xF0\x9F\x98\x80"), "?"},
                 {QString(QChar(0xDC00)), "?"}};
    for (const auto& c : casos) {
        for (qsizetype em = 0; em <= letras.size(); ++em) {
            const QString texto =
                QString::fromLatin1(letras.left(em)) + c.letra + QString::fromLatin1(letras.mid(em));
            EXPECT_EQ(win::toWestern(texto), letras.left(em) + c.byte + letras.mid(em)) << em;
            // Written in place, into room for a byte per unit, it gives the same bytes.
            QByteArray lugar(texto.size(), '#');
            lugar.truncate(win::writeWestern(lugar.data(), texto));
            EXPECT_EQ(lugar, letras.left(em) + c.byte + letras.mid(em)) << em;
        }
    }
}

struct AccentCase {
    const char* in;
    const char* out;
};

void PrintTo(const AccentCase& c, std::ostream* os) {
    *os << '"' << c.in << '"';
}

class RemoveAccents : public ::testing::TestWithParam<AccentCase> {};

TEST_P(RemoveAccents, LeavesPlainLetters) {
    EXPECT_EQ(win::removeAccents(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveAccents,
                         ::testing::Values(AccentCase{"ÁÀÂÃÄáàâãä", "AAAAAaaaaa"}, AccentCase{"Çç", "Cc"},
                                           AccentCase{"ÉÈÊËéèêë", "EEEEeeee"},
                                           AccentCase{"ÍÌÎÏíìîï", "IIIIiiii"},
                                           AccentCase{"ÓÒÔÕÖóòôõö", "OOOOOooooo"},
                                           AccentCase{"ÚÙÛÜúùûü", "UUUUuuuu"}, AccentCase{"Ññ Ýý", "Nn Yy"},
                                           AccentCase{"Nº 1ª via", "No 1a via"},
                                           AccentCase{"Straße Æther Øre", "Strasse AEther Ore"},
                                           AccentCase{"CAFÉ & PÃO - R$ 1,50", "CAFE & PAO - R$ 1,50"},
                                           AccentCase{"€ 日本", "€ 日本"}, AccentCase{"", ""}),
                         testsupport::numberedCaseNames([](const AccentCase& c) { return c.out; }));

// The files the system writes: cp1252 bytes, every line ended by CR LF, the last one too.
TEST(WriteTextFile, WritesWesternBytesWithCrLf) {
    testsupport::TestRoot root;
    const QString path = root.path() + "/c/ZGA/VENT.TXT";
    QString error;
    ASSERT_TRUE(
        win::writeTextFile(path, {QStringLiteral("Ação"), QString(), QStringLiteral("Preço €")}, &error))
        << error.toStdString();
    EXPECT_EQ(fileBytes(path), QByteArray("A\xE7\xE3o\r\n\r\nPre\xE7o \x80\r\n"));
}

// A file written a line at a time as the lines are made: the same bytes as a whole write, the old file
// kept until the commit, and a writer dropped without it leaves the old file and nothing beside it.
TEST(WriteTextFile, LineByLineReplacesOnlyAtTheCommit) {
    testsupport::TestRoot root;
    const QString path = root.path() + "/c/Sistema/Dados000004.txt";
    ASSERT_TRUE(win::writeTextFile(path, {QStringLiteral("velho")}));
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("CLI%1 Ação €").arg(i, 6, 10, QLatin1Char('0'));
    {
        win::TextFileWriter dropped(path);
        dropped.line(lines.first());
    }
    EXPECT_EQ(fileBytes(path), QByteArray("velho\r\n"));
    EXPECT_EQ(QDir(root.path() + "/c/Sistema").entryList(QDir::Files), QStringList{"Dados000004.txt"});
    win::TextFileWriter writer(path);
    for (const QString& line : lines)
        writer.line(line);
    EXPECT_EQ(fileBytes(path), QByteArray("velho\r\n"));
    QString error;
    ASSERT_TRUE(writer.commit(&error)) << error.toStdString();
    EXPECT_EQ(fileBytes(path), win::westernLines(lines));
}

TEST(WriteTextFile, ReplacesTheOldFileAndAppendsWhenAsked) {
    testsupport::TestRoot root;
    const QString path = root.path() + "/c/arq.txt";
    ASSERT_TRUE(win::writeTextFile(path, {QStringLiteral("velho"), QStringLiteral("velho")}));
    ASSERT_TRUE(win::writeTextFile(path, {QStringLiteral("novo")}));
    EXPECT_EQ(fileBytes(path), QByteArray("novo\r\n"));
    ASSERT_TRUE(win::writeTextFile(path, {QStringLiteral("mais")}, nullptr, true));
    ASSERT_TRUE(win::appendLine(path, QStringLiteral("fim")));
    EXPECT_EQ(fileBytes(path), QByteArray("novo\r\nmais\r\nfim\r\n"));
}

TEST(WriteTextFile, AppendCreatesAMissingFileAndNoLinesGiveAnEmptyFile) {
    testsupport::TestRoot root;
    ASSERT_TRUE(win::appendLine(root.path() + "/c/novo.txt", QStringLiteral("um")));
    EXPECT_EQ(fileBytes(root.path() + "/c/novo.txt"), QByteArray("um\r\n"));
    ASSERT_TRUE(win::writeTextFile(root.path() + "/c/vazio.txt", {}));
    EXPECT_EQ(fileBytes(root.path() + "/c/vazio.txt"), QByteArray());
}

// A file that cannot be written gives false and a message naming it, never a crash.
TEST(WriteTextFile, FailureGivesAMessage) {
    testsupport::TestRoot root;
    root.touch(QStringLiteral("c/bloqueio"));
    const QString path = root.path() + "/c/bloqueio/arq.txt";
    QString error;
    EXPECT_FALSE(win::writeTextFile(path, {QStringLiteral("x")}, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    error.clear();
    EXPECT_FALSE(win::appendLine(path, QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(win::writeTextFile(path, {QStringLiteral("x")})); // no message wanted: no crash
}

// Files from other programs may end lines with LF only, or not end the last line, or carry Ctrl-Z.
TEST(ReadTextLines, AcceptsCrLfAndLfEnds) {
    testsupport::TestRoot root;
    root.touch(QStringLiteral("c/ZGA/CLIENTES.TXT"), "um\r\ndois\n\r\nPre\xE7o\r\n\x80\x1A");
    bool ok = false;
    EXPECT_EQ(win::readTextLines(root.path() + "/c/ZGA/CLIENTES.TXT", &ok),
              QStringList({QStringLiteral("um"), QStringLiteral("dois"), QString(), QStringLiteral("Preço"),
                           QStringLiteral("€")}));
    EXPECT_TRUE(ok);
}

TEST(ReadTextLines, ReadsBackWhatWasWritten) {
    testsupport::TestRoot root;
    const QStringList lines{QStringLiteral("Ação"), QString(), QStringLiteral("  fim  ")};
    ASSERT_TRUE(win::writeTextFile(root.path() + "/c/x.txt", lines));
    EXPECT_EQ(win::readTextLines(root.path() + "/c/x.txt"), lines);
}

TEST(ReadTextLines, MissingFileIsNotOkAndEmptyFileIsOk) {
    testsupport::TestRoot root;
    bool ok = true;
    EXPECT_TRUE(win::readTextLines(root.path() + "/c/nada.txt", &ok).isEmpty());
    EXPECT_FALSE(ok);
    root.touch(QStringLiteral("c/vazio.txt"));
    EXPECT_TRUE(win::readTextLines(root.path() + "/c/vazio.txt", &ok).isEmpty());
    EXPECT_TRUE(ok);
}
