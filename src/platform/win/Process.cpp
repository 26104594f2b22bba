/*
 * Runs outside programs either detached or waited for, both behind the same check of the path. The
 * configured variants first turn a setting or its default into a host path, then hand it to the
 * detached start. The process id a start gives back is what the running check takes later; nothing
 * is remembered here between calls.
 */
#include "Process.h"

#include "Paths.h"
#include "Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <csignal>

namespace win {

namespace {

QString notFound(const QString& path) {
    return QStringLiteral("Programa não encontrado: %1").arg(path);
}

// The path must be absolute so that no bare name is searched for in PATH. A folder can carry the
// execute bit too, hence the test for a file.
bool isRunnable(const QString& path) {
    const QFileInfo info(path);
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

} // namespace

StartResult startProgram(const QString& absolutePath, const QStringList& args, const QString& workDir,
                         bool /*minimised*/) {
    StartResult result;
    if (!isRunnable(absolutePath)) {
        result.message = notFound(absolutePath);
        return result;
    }
    QProcess process;
    process.setProgram(absolutePath);
    process.setArguments(args);
    process.setWorkingDirectory(workDir);
    process.setStandardInputFile(QProcess::nullDevice());
    result.ok = process.startDetached(&result.pid);
    if (!result.ok)
        result.message = QStringLiteral("Não foi possível iniciar o programa: %1").arg(absolutePath);
    return result;
}

// Signal 0 delivers nothing and only tests existence; EPERM means the process exists under another
// user. Zero and negative ids are refused first because kill takes them as process groups.
bool programRunning(qint64 pid) {
    // A started program is detached from us: once it ends it is gone, or a zombie of whoever adopted it.
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM)) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray linha = stat.readAll();
    // The name in parentheses may itself hold spaces or ")", so the last one is sought: in "42 (a)
    // b) Z 1" it is at 8, and the state at 10 is Z, a zombie.
    const int fim = linha.lastIndexOf(')');
    return fim < 0 || linha.mid(fim + 2, 1) != "Z";
}

QString configuredProgramPath(const QString& settingsKey, const QString& defaultPath) {
    QString path = Settings::value(settingsKey).toString().trimmed();
    if (path.isEmpty()) path = defaultPath;
    // The default goes through this test too. "d:\x\y.exe" becomes <root>/d/x/y.exe; a relative
    // path without these marks stays relative and is refused at the start.
    const bool windows = path.contains(QLatin1Char('\\')) || (path.size() > 1 && path[1] == QLatin1Char(':'));
    return windows ? mapPath(path) : path;
}

QString configuredProgramProblem(const QString& settingsKey, const QString& defaultPath) {
    const QString path = configuredProgramPath(settingsKey, defaultPath);
    if (path.isEmpty()) return QStringLiteral("Nenhum programa foi indicado para esta função nesta estação.");
    return isRunnable(path) ? QString() : notFound(path);
}

StartResult startConfiguredProgram(const QString& settingsKey, const QString& defaultPath,
                                   const QStringList& args, const QString& workDir) {
    const QString path = configuredProgramPath(settingsKey, defaultPath);
    if (path.isEmpty()) {
        StartResult result;
        result.message = configuredProgramProblem(settingsKey, defaultPath);
        return result;
    }
    return startProgram(path, args, workDir);
}

int runProgramWait(const QString& absolutePath, const QStringList& args, int timeoutMs, QString* error,
                   const QString& workDir) {
    const auto fail = [error](const QString& message) {
        if (error) *error = message;
        return -1;
    };
    if (!isRunnable(absolutePath)) return fail(notFound(absolutePath));
    QProcess process;
    // The program's output goes straight to our own, so none piles up unread in a pipe.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!workDir.isEmpty()) process.setWorkingDirectory(workDir);
    process.start(absolutePath, args);
    if (!process.waitForStarted())
        return fail(QStringLiteral("Não foi possível iniciar o programa: %1").arg(absolutePath));
    // Any negative limit becomes -1, Qt's value for waiting without end.
    if (!process.waitForFinished(timeoutMs < 0 ? -1 : timeoutMs)) {
        process.kill();
        // Collects the killed child before the QProcess is destroyed.
        process.waitForFinished();
        return fail(QStringLiteral("Tempo esgotado aguardando o programa: %1").arg(absolutePath));
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return fail(QStringLiteral("O programa terminou com erro: %1").arg(absolutePath));
    // A nonzero exit code still counts as a completed run, with an empty error; -1 comes only from
    // fail.
    if (error) error->clear();
    return process.exitCode();
}

} // namespace win
