#pragma once
// The per-port printer settings file of the test's root, written whole by a test.
#include "platform/ecf/Portas.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace testsupport {

inline void escrevePortas(const QString& texto) {
    win::ensureFolder(win::programFolder() + QStringLiteral("/ecf"));
    QFile f(ecf::arquivoPortas());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

} // namespace testsupport
