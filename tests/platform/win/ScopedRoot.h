#pragma once
// A fresh root folder for one test: VALDORA_ROOT points at a temporary folder while the object lives.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace wintest {

class ScopedRoot {
public:
    ScopedRoot()
        : m_previous(qgetenv("VALDORA_ROOT")), m_hadPrevious(qEnvironmentVariableIsSet("VALDORA_ROOT")) {
        qputenv("VALDORA_ROOT", QFile::encodeName(path()));
    }
    ~ScopedRoot() {
        if (m_hadPrevious)
            qputenv("VALDORA_ROOT", m_previous);
        else
            qunsetenv("VALDORA_ROOT");
    }
    ScopedRoot(const ScopedRoot&) = delete;
    ScopedRoot& operator=(const ScopedRoot&) = delete;

    // The root as the platform sees it (no trailing slash, absolute).
    QString path() const { return QDir::cleanPath(QFileInfo(m_dir.path()).absoluteFilePath()); }

    // Creates a file (and its folders) below the root, for tests that need something on disk.
    void touch(const QString& relative, const QByteArray& content = {}) const {
        const QString file = path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        if (f.open(QIODevice::WriteOnly)) f.write(content);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace wintest
