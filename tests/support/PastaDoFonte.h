#pragma once
// The folder of a test's source file, where its fixtures lie. A compiler cache that shares its entries
// between checkouts gives the compiler the source by a path relative to the build folder, and __FILE__
// is then relative to it: the build folder is the one above the test programs.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace testsupport {

inline QString PastaDoFonte(const char* arquivo) {
    const QString caminho = QString::fromUtf8(arquivo);
    if (QFileInfo(caminho).isAbsolute()) return QFileInfo(caminho).absolutePath();
    return QFileInfo(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absoluteFilePath(caminho))
        .absolutePath();
}

} // namespace testsupport
