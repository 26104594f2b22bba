/*
 * Lets a test program run itself again as a helper process. Registrars fill a table of names and
 * functions, startChild launches the same executable with a marker argument and a routine's name,
 * and runChildIfAsked in the new process looks that name up and runs it. startChildWorkstation
 * prepares a separate root folder first and then goes through startChild.
 */
#include "Child.h"

#include "platform/win/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSettings>
#include <cstdio>
#include <exception>

namespace testsupport {

// A function-local static is built on first use, so registrars that run during static
// initialisation find the table ready whatever their order.
static QHash<QString, ChildMain>& children() {
    static QHash<QString, ChildMain> map;
    return map;
}

ChildRegistrar::ChildRegistrar(const char* name, ChildMain fn) { children().insert(QString::fromLatin1(name), fn); }

bool runChildIfAsked(int argc, char** argv, int* exitCode) {
    if (argc < 3 || QByteArray(argv[1]) != "--valdora-child") return false;
    const auto fn = children().value(QString::fromLocal8Bit(argv[2]));
    if (!fn) {
        *exitCode = 127;
        return true;
    }
    QStringList args;
    for (int i = 3; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    try {
        *exitCode = fn(args);
    } catch (const std::exception& e) {
        fprintf(stderr, "child %s failed: %s\n", argv[2], e.what());
        *exitCode = 3;
    }
    return true;
}

QProcess* startChild(const QString& name, const QStringList& args) {
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--valdora-child"), name} + args);
    p->waitForStarted();
    return p;
}

QProcess* startChildWorkstation(const QString& ownRoot, const QString& name, const QStringList& args) {
    QDir().mkpath(ownRoot + QStringLiteral("/c/Sistema"));
    {
        // The inner scope destroys both QSettings, which writes the new ini to disk before the
        // child starts.
        QSettings mine(win::Settings::fileName(), QSettings::IniFormat);
        QSettings theirs(ownRoot + QStringLiteral("/c/Sistema/valdora.ini"), QSettings::IniFormat);
        for (const QString& key : mine.allKeys())
            theirs.setValue(key, mine.value(key));
        theirs.setValue(QStringLiteral("Dados/Kalmiro"), win::Settings::dataFile());
    }
    const QByteArray before = qgetenv("VALDORA_ROOT");
    qputenv("VALDORA_ROOT", QFile::encodeName(ownRoot));
    // The child takes its environment at launch, so the root is switched only around this call.
    QProcess* p = startChild(name, args);
    qputenv("VALDORA_ROOT", before);
    return p;
}

}  // namespace testsupport
