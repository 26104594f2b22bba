#pragma once
// A shell script in the test's root standing in for an outside program (a print program, lp).
#include "support/TestRoot.h"

#include <QFile>

namespace testsupport {

inline QString programaDeTeste(const TestRoot& root, const QString& nome, const QByteArray& script) {
    const QString caminho = root.path() + QStringLiteral("/bin/") + nome;
    root.touch(QStringLiteral("bin/") + nome, "#!/bin/sh\n" + script);
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return caminho;
}

} // namespace testsupport
