#pragma once
// Starting outside programs: by absolute path with an argument list, never through a shell.
#include <QString>
#include <QStringList>

namespace win {

struct StartResult {
    bool ok = false;
    QString message; // for the user when !ok
    qint64 pid = 0;
};

// Starts the program and does not wait for it. A path that is not absolute, or a program that is missing
// or not executable, gives "Programa não encontrado: <path>". `minimised` has no meaning here: the
// program's own window decides.
StartResult startProgram(const QString& absolutePath, const QStringList& args, const QString& workDir = {},
                         bool minimised = false);

// Whether the program started with that process id still runs.
bool programRunning(qint64 pid);

// Starts the program a setting names (an absolute path, or a Windows path placed under the root), or
// `defaultPath` when the setting is empty, and does not wait for it. Neither: a message that names no key
// ("Nenhum programa foi indicado para esta função nesta estação.").
StartResult startConfiguredProgram(const QString& settingsKey, const QString& defaultPath,
                                   const QStringList& args = {}, const QString& workDir = {});

// The program a setting names (an absolute path, or a Windows path placed under the root), else
// `defaultPath`; empty when neither. What startConfiguredProgram starts.
QString configuredProgramPath(const QString& settingsKey, const QString& defaultPath);

// Why startConfiguredProgram could not start that program (not configured, not there), in its words; empty
// when it is there to start. For callers that must know before they prepare what the program takes.
QString configuredProgramProblem(const QString& settingsKey, const QString& defaultPath);

// Runs the program and waits at most `timeoutMs` (negative: no limit); past the limit the program is
// killed. Gives its exit code, or -1 with `error` set when it could not run, crashed or timed out.
// An empty `workDir` keeps the caller's current folder.
int runProgramWait(const QString& absolutePath, const QStringList& args, int timeoutMs,
                   QString* error = nullptr, const QString& workDir = {});

} // namespace win
