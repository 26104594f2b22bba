#include "support/TestRoot.h"

#include "platform/win/Process.h"
#include "platform/win/Settings.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using testsupport::TestRoot;

namespace {

QString tool(const char* name) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    EXPECT_FALSE(path.isEmpty()) << name;
    return path;
}

bool appears(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(path)) {
        if (timer.elapsed() > 5000) return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace

// What is not a runnable program by absolute path gives the user's message naming it.
TEST(StartProgram, NotARunnableProgramGivesTheMessage) {
    testsupport::TestRoot root;
    root.touch(QStringLiteral("c/Imprime.exe"), "MZ"); // there, but not executable
    const QString cases[] = {QStringLiteral("/nao/existe/Enviar.Exe"),
                             QStringLiteral("true"),
                             QStringLiteral("c:\\Imprime.exe"),
                             root.path() + "/c/Imprime.exe",
                             root.path(),
                             QString()};
    for (const QString& path : cases) {
        const win::StartResult r = win::startProgram(path, {});
        EXPECT_FALSE(r.ok) << path.toStdString();
        EXPECT_EQ(r.message, QStringLiteral("Programa não encontrado: ") + path);
    }
}

TEST(StartProgram, StartsAnExistingProgram) {
    const win::StartResult r = win::startProgram(tool("true"), {});
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_GT(r.pid, 0);
}

// What a configured program lacks is told before anything is prepared for it, in the words its start would
// use; nothing when it is there.
TEST(ConfiguredProgram, ProblemIsTheStartsMessage) {
    testsupport::TestRoot root;
    const QString chave = QStringLiteral("Programas/Teste");
    EXPECT_EQ(win::configuredProgramProblem(chave, {}), "Nenhum programa foi indicado para esta função nesta estação.");
    EXPECT_EQ(win::startConfiguredProgram(chave, {}).message, win::configuredProgramProblem(chave, {}));
    const QString faltando = win::configuredProgramPath(chave, QStringLiteral("c:\\Imprime.bat"));
    EXPECT_EQ(win::configuredProgramProblem(chave, QStringLiteral("c:\\Imprime.bat")),
              "Programa não encontrado: " + faltando);
    ASSERT_TRUE(win::Settings::setValue(chave, tool("true")));
    EXPECT_EQ(win::configuredProgramProblem(chave, QStringLiteral("c:\\Imprime.bat")), QString());
}

// Arguments reach the program as given: no shell splits on spaces or runs what follows ';'.
TEST(StartProgram, PassesArgumentsLiterallyInTheWorkingFolder) {
    testsupport::TestRoot root;
    const QString odd = root.path() + "/a b;touch injetado";
    ASSERT_TRUE(win::startProgram(tool("touch"), {odd, QStringLiteral("relativo.txt")}, root.path()).ok);
    EXPECT_TRUE(appears(odd));
    EXPECT_TRUE(appears(root.path() + "/relativo.txt"));
    EXPECT_FALSE(QFileInfo::exists(root.path() + "/injetado"));
}

TEST(RunProgramWait, GivesTheExitCode) {
    QString error = QStringLiteral("old");
    EXPECT_EQ(win::runProgramWait(tool("true"), {}, 5000, &error), 0);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(win::runProgramWait(tool("false"), {}, 5000, &error), 1);
    EXPECT_EQ(win::runProgramWait(tool("sh"), {QStringLiteral("-c"), QStringLiteral("exit 7")}, 5000), 7);
}

// A program that looks for its files in its current folder is started in the folder given.
TEST(RunProgramWait, RunsInTheGivenFolder) {
    testsupport::TestRoot root;
    root.touch(QStringLiteral("trabalho/Y8000.CMD"));
    const QString pasta = root.path() + QStringLiteral("/trabalho");
    EXPECT_EQ(win::runProgramWait(tool("sh"), {QStringLiteral("-c"), QStringLiteral("test -f Y8000.CMD")},
                                  5000, nullptr, pasta),
              0);
    EXPECT_EQ(
        win::runProgramWait(tool("sh"), {QStringLiteral("-c"), QStringLiteral("test -f Y8000.CMD")}, 5000),
        1);
}

// A program that does not end in time is killed; the caller is not held past the limit.
TEST(RunProgramWait, TimeoutKillsTheProgram) {
    QElapsedTimer timer;
    timer.start();
    QString error;
    EXPECT_EQ(win::runProgramWait(tool("sleep"), {QStringLiteral("30")}, 200, &error), -1);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(error.isEmpty());
}

TEST(RunProgramWait, MissingOrCrashedProgramGivesMinusOneAndAMessage) {
    QString error;
    EXPECT_EQ(win::runProgramWait(QStringLiteral("/nao/existe"), {}, 1000, &error), -1);
    EXPECT_EQ(error, QStringLiteral("Programa não encontrado: /nao/existe"));
    error.clear();
    EXPECT_EQ(
        win::runProgramWait(tool("sh"), {QStringLiteral("-c"), QStringLiteral("kill -9 $$")}, 5000, &error),
        -1);
    EXPECT_FALSE(error.isEmpty());
}
