#pragma once
// A test can start its own test program again as a second process (a second workstation) running a
// named child routine.
#include <QString>
#include <QStringList>

class QProcess;

namespace testsupport {

using ChildMain = int (*)(const QStringList& args);

struct ChildRegistrar {
    ChildRegistrar(const char* name, ChildMain fn);
};

// Runs inside main() when the program was started as a child; returns true and sets the exit code then.
bool runChildIfAsked(int argc, char** argv, int* exitCode);

// Starts the child routine `name` in a new process of this test program, with the same environment
// (so the same root). The caller owns the process.
QProcess* startChild(const QString& name, const QStringList& args = {});

// Starts the child routine as a workstation on another machine: the root `ownRoot` (made when missing),
// whose settings are this root's but name this root's shared data file.
QProcess* startChildWorkstation(const QString& ownRoot, const QString& name, const QStringList& args = {});

}  // namespace testsupport

#define VALDORA_CHILD(name)                                                               \
    static int name##_child(const QStringList& args);                                    \
    static ::testsupport::ChildRegistrar name##_registrar(#name, &name##_child);         \
    static int name##_child(const QStringList& args)
