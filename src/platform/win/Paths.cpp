#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace win {

namespace {

// The entry of `folder` whose name equals `name` ignoring case; the exact name wins when the disk holds
// several that differ only in case. Empty when nothing matches.
QString matchOnDisk(const QString& folder, const QString& name) {
    if (QFileInfo::exists(folder + QLatin1Char('/') + name)) return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return {};
}

bool isInside(const QString& path, const QString& root) {
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

} // namespace

QString rootFolder() {
    QString root = qEnvironmentVariable("VALDORA_ROOT");
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/valdora");
    root = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    QDir().mkpath(root);
    return root;
}

QString driveFolder(QChar letter) {
    const char16_t c = letter.toLower().unicode();
    if (c < u'a' || c > u'z') return {};
    return rootFolder() + QLatin1Char('/') + QChar(c);
}

QString mapPath(const QString& windowsPath) {
    const QString root = rootFolder();
    if (windowsPath.startsWith(QLatin1Char('/'))) {
        // Already one of ours; a ".." that climbs out of the root makes it a path like any other.
        const QString clean = QDir::cleanPath(windowsPath);
        if (isInside(clean, root)) return clean;
    }

    QChar drive = QLatin1Char('c');
    QString rest = windowsPath;
    if (rest.size() >= 2 && rest.at(1) == QLatin1Char(':') && rest.at(0).unicode() < 0x80 &&
        rest.at(0).isLetter()) {
        drive = rest.at(0).toLower();
        rest.remove(0, 2);
    }
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));

    const QString driveDir = root + QLatin1Char('/') + drive;
    QStringList parts; // below the drive folder, with the names found on disk
    for (const QString& name : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name == QLatin1String(".")) continue;
        if (name == QLatin1String("..")) {
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        const QString parent = parts.isEmpty() ? driveDir : driveDir + QLatin1Char('/') + parts.join(u'/');
        const QString found = QFileInfo(parent).isDir() ? matchOnDisk(parent, name) : QString();
        parts << (found.isEmpty() ? name : found);
    }
    return parts.isEmpty() ? driveDir : driveDir + QLatin1Char('/') + parts.join(u'/');
}

QString outputsFolder() {
    const QString pasta = rootFolder() + QStringLiteral("/saidas");
    ensureFolder(pasta);
    return pasta;
}

QString programFolder() {
    return mapPath(QStringLiteral("c:\\Sistema"));
}

bool ensureFolder(const QString& hostPath) {
    if (hostPath.isEmpty()) return false;
    QDir().mkpath(hostPath);
    return QFileInfo(hostPath).isDir();
}

} // namespace win
