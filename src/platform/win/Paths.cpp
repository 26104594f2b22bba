#include "Paths.h"

#include "FileStamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStandardPaths>

namespace win {

namespace {

// What a folder held when it was last listed, kept while the folder's stamp says nothing came, went or
// was renamed in it since.
struct Listing {
    FileStamp stamp;
    qint64 readAtNs = 0;
    QStringList names;
};

// Folders are few (the drive folders and the system's own below them); a program that walks many starts
// the list again.
constexpr qsizetype kListingsKept = 256;

QMutex listingsLock;
QHash<QString, Listing>& listings() {
    static QHash<QString, Listing> kept;
    return kept;
}

// The exact name wins when the disk holds several that differ only in case.
QString pick(const QStringList& names, const QString& name) {
    if (names.contains(name)) return name;
    for (const QString& entry : names)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return {};
}

// The entry of `folder` whose name equals `name` ignoring case; empty when nothing matches or `folder` is
// not a folder. One stat of the folder while its listing holds; a new listing only once it changed.
QString matchOnDisk(const QString& folder, const QString& name) {
    const std::optional<FileStamp> stamp = FileStamp::of(folder);
    QMutexLocker locker(&listingsLock);
    QHash<QString, Listing>& kept = listings();
    if (!stamp || !stamp->folder) {
        kept.remove(folder);
        return {};
    }
    const auto it = kept.constFind(folder);
    if (it != kept.constEnd() && it->stamp == *stamp && stamp->settledAt(it->readAtNs))
        return pick(it->names, name);
    // A folder that changed just now may change again within the same stamp: the name itself is looked
    // up first, and a listing is only kept to be checked again next time.
    if (QFileInfo::exists(folder + QLatin1Char('/') + name)) return name;
    Listing fresh;
    fresh.stamp = *stamp;
    fresh.readAtNs = FileStamp::nowNs();
    fresh.names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (kept.size() >= kListingsKept) kept.clear();
    const QString found = pick(fresh.names, name);
    kept.insert(folder, std::move(fresh));
    return found;
}

bool isInside(const QString& path, const QString& root) {
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

} // namespace

QString rootFolder() {
    // While the variables the root comes from read the same, so does the root, and it was created already.
    // A relative root depends on the working folder too, so it is worked out each time.
    const QByteArray set = qgetenv("VALDORA_ROOT");
    const QByteArray key = set.isEmpty() ? '\n' + qgetenv("XDG_DATA_HOME") + '\n' + qgetenv("HOME") : set;
    const bool keep = set.isEmpty() || set.startsWith('/');
    static QMutex lock;
    static QByteArray lastKey;
    static QString lastRoot;
    QMutexLocker locker(&lock);
    if (keep && !lastRoot.isEmpty() && key == lastKey) return lastRoot;
    QString root = set.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                       QStringLiteral("/valdora")
                                 : QFile::decodeName(set);
    root = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    QDir().mkpath(root);
    lastKey = keep ? key : QByteArray();
    lastRoot = keep ? root : QString();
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
        const QString found = matchOnDisk(parent, name);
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
    // Asked by every command of the printer. The answer depends on the root and on the names in its drive
    // folder alone: while that folder's stamp says none came, went or was renamed since, it is the last one,
    // with the same one look at the folder that mapping it again would take.
    struct Kept {
        QString root;
        FileStamp drive;
        qint64 readAtNs = 0;
        QString folder;
    };
    static QMutex lock;
    static Kept kept;
    const QString root = rootFolder();
    const QString drive = root + QStringLiteral("/c");
    const qint64 now = FileStamp::nowNs();
    const std::optional<FileStamp> stamp = FileStamp::of(drive);
    {
        QMutexLocker locker(&lock);
        if (stamp && kept.root == root && kept.drive == *stamp && stamp->settledAt(kept.readAtNs))
            return kept.folder;
    }
    const QString folder = mapPath(QStringLiteral("c:\\Sistema"));
    QMutexLocker locker(&lock);
    if (stamp) kept = {root, *stamp, now, folder};
    return folder;
}

bool ensureFolder(const QString& hostPath) {
    if (hostPath.isEmpty()) return false;
    // Mostly there already: one stat, where making it first costs a failed mkdir and a stat.
    if (const auto stamp = FileStamp::of(hostPath); stamp && stamp->folder) return true;
    QDir().mkpath(hostPath);
    return QFileInfo(hostPath).isDir();
}

} // namespace win
