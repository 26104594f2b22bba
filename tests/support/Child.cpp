#include "Child.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <cstdio>
#include <exception>

namespace testsupport {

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

}  // namespace testsupport
