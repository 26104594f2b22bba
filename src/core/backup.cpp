#include "backup.h"

#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Session.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "platform/win/CodePage.h"
#include "platform/win/DurableFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVersionNumber>
#include <QtEndian>

#include <zlib.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

namespace core {

namespace {

const QByteArray kSegmentMark("EC2\0", 4);
const QByteArray kSqliteMagic("SQLite format 3\0", 16);
const QStringList kDatabaseCompanions = {QStringLiteral("-wal"), QStringLiteral("-shm"),
                                         QStringLiteral("-journal")};
const QString kRunPrefix = QStringLiteral("copia-");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kPendingList = QStringLiteral("pendentes.txt");
const QString kTempSuffix = QStringLiteral(".tmp");
const QString kWholeMark = QStringLiteral("inteiro");

bool isWindowsPath(const QString& path) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return path.contains(QLatin1Char('\\')) || drive.match(path).hasMatch();
}

QString hostPath(const QString& path) {
    return isWindowsPath(path) ? win::mapPath(path) : path;
}

bool isDatabase(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(kSqliteMagic.size()) == kSqliteMagic;
}

// Windows wildcards: "*" any run, "?" one character, letters in any case; "*.*" (any pattern ending in
// ".*") also takes names without an extension.
QRegularExpression wildcard(const QString& pattern) {
    auto convert = [](const QString& p) {
        QString re;
        for (const QChar c : p) {
            if (c == QLatin1Char('*'))
                re += QStringLiteral(".*");
            else if (c == QLatin1Char('?'))
                re += QLatin1Char('.');
            else
                re += QRegularExpression::escape(QString(c));
        }
        return re;
    };
    QString re = convert(pattern);
    if (pattern.endsWith(QStringLiteral(".*")))
        re = QStringLiteral("(?:%1|%2)").arg(re, convert(pattern.chopped(2)));
    return QRegularExpression(QRegularExpression::anchoredPattern(re),
                              QRegularExpression::CaseInsensitiveOption);
}

// The newest change of a file and its size; a database in WAL mode changes through its -wal first.
struct Stamp {
    QDateTime modified;
    qint64 size = 0;
    QString text() const { return QStringLiteral("%1:%2").arg(modified.toMSecsSinceEpoch()).arg(size); }
};

Stamp stampOf(const QString& path, bool database) {
    const QFileInfo fi(path);
    Stamp s{fi.lastModified(), fi.size()};
    if (database) {
        const QFileInfo wal(path + QStringLiteral("-wal"));
        if (wal.exists()) {
            if (wal.lastModified() > s.modified) s.modified = wal.lastModified();
            s.size += wal.size();
        }
    }
    return s;
}

enum class Snapshot { Made, Unreadable, Damaged, DumpFailed, Stopped };

// What a snapshot is taken of: an SQLite file, or the server database of a server installation.
struct SnapshotSource {
    QString file;
    std::optional<bde::ServerAddress> server;
};

// SQLite's primary result codes for a damaged file.
bool isDamage(const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    return code == 11 /* SQLITE_CORRUPT */ || code == 26 /* SQLITE_NOTADB */;
}

// VACUUM INTO reads one consistent snapshot while other connections go on writing, and the copy is a single
// file with no -wal of its own; the copy is then checked, so a damaged database is never archived as if it
// were good.
Snapshot snapshotFile(const QString& source, const QString& target, QString& problem) {
    const QString connection = QStringLiteral("backup:") + target; // the target is unique to this copy
    Snapshot result = Snapshot::Unreadable;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(source);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
        if (!db.open()) {
            problem = db.lastError().text();
            result = isDamage(db.lastError()) ? Snapshot::Damaged : Snapshot::Unreadable;
        } else {
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("VACUUM INTO ?"))) {
                problem = q.lastError().text();
                result = isDamage(q.lastError()) ? Snapshot::Damaged : Snapshot::Unreadable;
            } else {
                q.addBindValue(target);
                if (q.exec() && QFileInfo(target).size() > 0) {
                    result = Snapshot::Made;
                } else {
                    problem = q.lastError().text();
                    result = isDamage(q.lastError()) ? Snapshot::Damaged : Snapshot::Unreadable;
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (result != Snapshot::Made) return result;

    const QString check = QStringLiteral("backup-check:") + target;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), check);
        db.setDatabaseName(target);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            problem = db.lastError().text();
            result = Snapshot::Damaged;
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
                problem = q.lastError().text();
                result = Snapshot::Damaged;
            } else if (!q.next() || q.value(0).toString() != QStringLiteral("ok")) {
                problem = q.isValid() ? q.value(0).toString() : QStringLiteral("quick_check");
                result = Snapshot::Damaged;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(check);
    return result;
}

// libpq's connection string with every value quoted, so a database name with blanks, quotes or "=" stays a
// name. No password: libpq reads it from ~/.pgpass or PGPASSWORD, never from the command line.
QString connectionString(const bde::ServerAddress& server) {
    const auto quoted = [](QString value) {
        value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        return QStringLiteral("'") + value + QStringLiteral("'");
    };
    QStringList parts;
    if (!server.host.isEmpty()) parts << QStringLiteral("host=") + quoted(server.host);
    parts << QStringLiteral("port=%1").arg(server.port);
    if (!server.user.isEmpty()) parts << QStringLiteral("user=") + quoted(server.user);
    parts << QStringLiteral("dbname=") + quoted(server.database);
    parts << QStringLiteral("application_name='valdora-copia'");
    return parts.join(QLatin1Char(' '));
}

// pg_dump reads the whole database in one snapshot transaction, so the dump is consistent while the
// workstations go on posting. Custom format: pg_restore takes it back whole or table by table, checks its
// table of contents, and the archive's own blocks compress it (hence no compression of pg_dump's). Only a
// dump pg_dump ended with success and that begins as a dump is Made; `problem` then carries pg_dump's words.
Snapshot dumpServer(const bde::ServerAddress& server, const QString& target, QString& problem,
                    const std::function<bool()>& keepGoing) {
    const QString program = TBackupFile::PgDumpPath();
    const QFileInfo info(program);
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable()) {
        problem = QStringLiteral("Programa não encontrado: %1 (Programas/PgDump)").arg(program);
        return Snapshot::DumpFailed;
    }
    QProcess dump;
    dump.setProgram(program);
    dump.setArguments({QStringLiteral("--format=custom"), QStringLiteral("--compress=0"),
                       QStringLiteral("--no-password"), QStringLiteral("--file=") + target,
                       QStringLiteral("--dbname=") + connectionString(server)});
    dump.setStandardInputFile(QProcess::nullDevice());
    dump.setStandardOutputFile(QProcess::nullDevice());
    // A backup that dies takes its dump with it, instead of leaving it writing into a dead run's folder.
    dump.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    dump.start();
    if (!dump.waitForStarted(-1)) {
        problem =
            QStringLiteral("Não foi possível iniciar o programa %1: %2").arg(program, dump.errorString());
        return Snapshot::DumpFailed;
    }
    while (!dump.waitForFinished(100) && dump.state() != QProcess::NotRunning) {
        if (!keepGoing()) {
            dump.kill();
            dump.waitForFinished(-1);
            return Snapshot::Stopped;
        }
    }
    const QString words = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
    const auto withWords = [&words](const QString& what) {
        return words.isEmpty() ? what : what + QStringLiteral(": ") + words;
    };
    if (dump.exitStatus() != QProcess::NormalExit) {
        problem = withWords(QStringLiteral("o pg_dump foi interrompido"));
        return Snapshot::DumpFailed;
    }
    if (dump.exitCode() != 0) {
        problem = withWords(QStringLiteral("o pg_dump terminou com o código %1").arg(dump.exitCode()));
        return Snapshot::DumpFailed;
    }
    QFile written(target);
    if (!written.open(QIODevice::ReadOnly) || written.read(5) != QByteArrayLiteral("PGDMP")) {
        problem = withWords(QStringLiteral("o pg_dump não gravou a cópia"));
        return Snapshot::DumpFailed;
    }
    return Snapshot::Made;
}

// The one step that turns a live database into a file fit to archive: a checked snapshot of an SQLite file,
// or a dump of the server database. `problem` gets the engine's words when it is not Made; `keepGoing`
// lets the screen breathe (and the user stop) during a dump, which can take long.
Snapshot snapshotDatabase(const SnapshotSource& source, const QString& target, QString& problem,
                          const std::function<bool()>& keepGoing) {
    if (source.server) return dumpServer(*source.server, target, problem, keepGoing);
    return snapshotFile(source.file, target, problem);
}

// A mask taken apart: the host folder, the wildcard pattern of the names, and whether subfolders count.
struct MaskParts {
    QString folder;
    QString pattern;
    bool recurse = false;
};

std::optional<MaskParts> parseMask(const QString& mask) {
    static const QRegularExpression recursion(QStringLiteral("\\s/s$"),
                                              QRegularExpression::CaseInsensitiveOption);
    MaskParts parts;
    QString m = mask.trimmed();
    if (const auto hit = recursion.match(m); hit.hasMatch()) {
        parts.recurse = true;
        m = m.left(hit.capturedStart()).trimmed();
    }
    if (m.isEmpty()) return std::nullopt;
    if (isWindowsPath(m)) {
        const qsizetype cut = std::max(m.lastIndexOf(QLatin1Char('\\')), m.lastIndexOf(QLatin1Char('/')));
        const qsizetype driveEnd = m.size() >= 2 && m[1] == QLatin1Char(':') ? 1 : -1;
        const qsizetype split = std::max(cut, driveEnd);
        parts.folder = win::mapPath(m.left(split + 1));
        parts.pattern = m.mid(split + 1);
    } else {
        const QFileInfo fi(m);
        parts.folder = fi.path();
        parts.pattern = m.endsWith(QLatin1Char('/')) ? QString() : fi.fileName();
    }
    if (parts.pattern.isEmpty()) parts.pattern = QStringLiteral("*");
    return parts;
}

// A folder as the disk knows it, also when it does not exist (a server installation may have no data folder).
QString realFolder(const QString& folder) {
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

// Whether the masks name this file, whether it exists or not.
bool masksTake(const QStringList& masks, const QString& file) {
    const QFileInfo fi(file);
    const QString folder = realFolder(fi.absolutePath());
    for (const QString& mask : masks) {
        const auto parts = parseMask(mask);
        if (!parts || !wildcard(parts->pattern).match(fi.fileName()).hasMatch()) continue;
        const QString maskFolder = realFolder(parts->folder);
        if (folder == maskFolder || (parts->recurse && folder.startsWith(maskFolder + QLatin1Char('/'))))
            return true;
    }
    return false;
}

// The shared tables' file (the alias KALMIRO); on a server installation its place in the archive.
QString dataFile() {
    return QDir::cleanPath(
        QFileInfo(bde::Session::instance().fileFor(QStringLiteral("KALMIRO"))).absoluteFilePath());
}

QString dumpNameFor(const QString& dataFile) {
    const QFileInfo fi(dataFile);
    return QDir::cleanPath(fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() +
                           QStringLiteral(".dump"));
}

// Data and size on the disk itself, not in the system's caches, before a file is renamed into place.
bool syncToDisk(QFile& file) {
    return file.flush() && ::fsync(file.handle()) == 0;
}

// The rename itself survives a crash only once the folder is on disk too.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// Named, not file-local: a run (declared in the header) holds one.
namespace backupwork {

// The folder of one run's scratch, "copia-<tag>" in the work folder, held by the lock file beside it for as
// long as the run lives. The temporary archive files the run makes elsewhere are noted in it first, so
// whoever clears a dead run's folder removes them too.
class RunFolder {
public:
    explicit RunFolder(const QString& work) {
        if (!win::ensureFolder(work)) return;
        for (int attempt = 0; attempt < 20 && m_path.isEmpty(); ++attempt) {
            const QString tag = kRunPrefix + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(),
                                                                      8, 16, QLatin1Char('0'));
            const QString path = QDir(work).filePath(tag);
            auto lock = std::make_unique<QLockFile>(path + kLockSuffix);
            lock->setStaleLockTime(0); // a run may take hours: only a dead owner makes its lock stale
            if (!lock->tryLock(0) || QFileInfo::exists(path) || !QDir().mkdir(path)) continue;
            m_path = path;
            m_tag = tag;
            m_lock = std::move(lock);
        }
    }
    ~RunFolder() {
        if (!m_path.isEmpty()) QDir(m_path).removeRecursively();
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString filePath(const QString& name) const { return QDir(m_path).filePath(name); }
    // The temporary name of a file that will replace `target`: beside it, marked with this run's tag.
    QString tempFor(const QString& target) const { return target + tempMark(m_tag); }
    bool notePending(const QString& path) const {
        QFile list(filePath(kPendingList));
        const QByteArray line = path.toUtf8() + '\n';
        return list.open(QIODevice::Append) && list.write(line) == line.size() && syncToDisk(list);
    }

    // Puts the archive's volumes (their temporary files, in order) in place. Once it begins, every volume is
    // whole on disk, so a run killed halfway is finished by whoever clears its folder, never left mixed
    // with the earlier archive's volumes.
    bool putInPlace(const QStringList& temps) const {
        QFile whole(filePath(kWholeMark));
        if (!whole.open(QIODevice::WriteOnly) || !syncToDisk(whole)) return false;
        whole.close();
        syncFolder(m_path);
        return renameAll(temps, tempMark(m_tag));
    }

    // Clears the folders of runs whose lock no live process holds, with the temporary files they noted.
    static void clearDead(const QString& work) {
        QSet<QString> seen;
        const QFileInfoList entries = QDir(work).entryInfoList(
            {kRunPrefix + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo& fi : entries) {
            QString path = fi.absoluteFilePath();
            if (path.endsWith(kLockSuffix)) path.chop(kLockSuffix.size());
            if (seen.contains(path)) continue;
            seen.insert(path);
            QLockFile lock(path + kLockSuffix);
            lock.setStaleLockTime(0);
            if (!lock.tryLock(0)) continue; // a run still going
            QFile list(QDir(path).filePath(kPendingList));
            const QString mark = tempMark(QFileInfo(path).fileName());
            QStringList temps;
            if (list.open(QIODevice::ReadOnly)) {
                for (const QByteArray& line : list.readAll().split('\n')) {
                    const QString pending = QString::fromUtf8(line);
                    if (pending.endsWith(mark)) temps << pending; // only files that run named as its own
                }
            }
            list.close();
            if (QFileInfo::exists(QDir(path).filePath(kWholeMark)))
                renameAll(temps, mark);
            else
                for (const QString& temp : std::as_const(temps))
                    QFile::remove(temp);
            if (fi.isDir() || QFileInfo(path).isDir()) QDir(path).removeRecursively();
        }
    }

private:
    static QString tempMark(const QString& tag) { return QLatin1Char('.') + tag + kTempSuffix; }

    // Renames each volume still under its temporary name over its own, the first one last; volumes of the
    // earlier archive beyond the new last one belonged to it alone and go.
    static bool renameAll(const QStringList& temps, const QString& mark) {
        if (temps.isEmpty()) return true;
        for (qsizetype v = temps.size(); v >= 1; --v) {
            const QString& temp = temps[v - 1];
            if (!QFileInfo::exists(temp)) continue; // put in place before the run died
            if (std::rename(QFile::encodeName(temp).constData(),
                            QFile::encodeName(temp.chopped(mark.size())).constData()) != 0)
                return false;
        }
        const QString archive = temps.first().chopped(mark.size());
        for (int v = static_cast<int>(temps.size()) + 1; v <= 999; ++v)
            if (!QFile::remove(TBackupFile::VolumeName(archive, v))) break;
        syncFolder(QFileInfo(archive).absolutePath());
        return true;
    }

    QString m_path;
    QString m_tag;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace backupwork

namespace {

QHash<QString, QString> loadMarks(const QString& file) {
    QHash<QString, QString> marks;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return marks;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0) marks.insert(line.mid(tab + 1), line.left(tab));
    }
    return marks;
}

// Best effort: marks that fail to be kept only make the next incremental backup store those files again.
void saveMarks(const QString& file, const QHash<QString, QString>& marks) {
    if (!win::ensureFolder(QFileInfo(file).absolutePath())) return;
    QByteArray text;
    for (auto it = marks.constBegin(); it != marks.constEnd(); ++it)
        if (!it.key().contains(QLatin1Char('\n')))
            text += (it.value() + QLatin1Char('\t') + it.key()).toUtf8() + '\n';
    win::writeFileDurably(file, text);
}

QByteArray int32Bytes(qint32 value) {
    QByteArray b(4, Qt::Uninitialized);
    qToLittleEndian(value, b.data());
    return b;
}

} // namespace

struct TBackupFile::Item {
    QString path;   // the file as found; empty for the identity list
    QString name;   // the name stored in the archive
    QString source; // what is read: the file itself, its snapshot or the identity list
    qint32 date = 0;
    qint64 size = 0;
    QString stamp; // the archive-mark of the live file, taken before it is read
};

struct TBackupFile::Run {
    QString archive; // host path of the first volume; empty for the stream
    QString archiveCanonical;
    QString volumeBase; // the archive's path without its extension
    bool toStream = false;
    QStringList listed;
    QSet<QString> listedSet;
    QList<Item> items;
    QString work; // the work folder
    std::unique_ptr<backupwork::RunFolder> scratch;
    QStringList temps; // the temporary file of each volume, in order
    std::unique_ptr<QFile> volumeFile;
    QIODevice* out = nullptr;
    qint64 volumeStart = 0;
    int volume = 1;
    int blocksInVolume = 0;
    QHash<QString, QString> marks;
    QHash<QString, QString> stored; // marks of the files stored whole in this run
    // A server installation whose data file the masks take: its dump goes in the data file's place.
    std::optional<bde::ServerAddress> server;
    QString dataFile;
    QString dumpName;

    qint64 position() const { return out->pos() - volumeStart; }
    // The run's scratch folder, made at first need; null when it cannot be made.
    backupwork::RunFolder* folder() {
        if (!scratch) scratch = std::make_unique<backupwork::RunFolder>(work);
        return scratch->isValid() ? scratch.get() : nullptr;
    }
};

TBackupFile::TBackupFile(QObject* owner) : QObject(owner) {}

TBackupFile::~TBackupFile() = default;

void TBackupFile::SetBackupMode(TBackupMode v) {
    m_mode = v;
    if (v == bmIncremental) m_setArchiveFlag = true;
}

QString TBackupFile::WorkFolder() const {
    return m_workFolder.isEmpty() ? QDir(win::programFolder()).filePath(QStringLiteral("Backup"))
                                  : m_workFolder;
}

void TBackupFile::ClearLeftovers() const {
    backupwork::RunFolder::clearDead(WorkFolder());
}

bool TBackupFile::IsDatabaseCompanion(const QString& hostPath) {
    for (const QString& suffix : kDatabaseCompanions) {
        if (!hostPath.endsWith(suffix)) continue;
        const QString base = hostPath.chopped(suffix.size());
        if (QFileInfo(base).isFile() && isDatabase(base)) return true;
    }
    return false;
}

QString TBackupFile::ArchiveMarksFile() const {
    return m_marksFile.isEmpty() ? QDir(win::programFolder()).filePath(QStringLiteral("CopiaMarcas.txt"))
                                 : m_marksFile;
}

QString TBackupFile::ErrorText(int code) {
    switch (code) {
    case beCannotReadFile:
        return QStringLiteral("Cannot read file");
    case beOverwriteFailed:
        return QStringLiteral("Overwriting file failed");
    case beCannotReadArchive:
        return QStringLiteral("Cannot read archive");
    case beCannotWriteArchive:
        return QStringLiteral("Cannot write to archive");
    case beInvalidArchive:
        return QStringLiteral("Invalid archive type");
    case beCompression:
        return QStringLiteral("Compression error");
    case beFileIdList:
        return QStringLiteral("Cannot create temporary file to save the file IDs");
    case beDamagedDatabase:
        return QStringLiteral("Banco de dados danificado; a cópia não foi feita");
    case beServerDump:
        return QStringLiteral("Não foi possível copiar o banco do servidor");
    default:
        return QString();
    }
}

QString TBackupFile::VolumeName(const QString& archive, int volume) {
    if (volume <= 1) return archive;
    const QFileInfo fi(archive);
    QString base = archive;
    const qsizetype dot = fi.fileName().lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) base.chop(fi.fileName().size() - dot);
    return base + QStringLiteral(".%1").arg(volume, 3, 10, QLatin1Char('0'));
}

qint32 TBackupFile::PackDosDateTime(const QDateTime& when) {
    QDate d = when.date();
    QTime t = when.time();
    if (!when.isValid() || d.year() < 1980) {
        d = QDate(1980, 1, 1);
        t = QTime(0, 0);
    } else if (d.year() > 2107) {
        d = QDate(2107, 12, 31);
        t = QTime(23, 59, 58);
    }
    const quint32 date = (quint32(d.year() - 1980) << 9) | (quint32(d.month()) << 5) | quint32(d.day());
    const quint32 time = (quint32(t.hour()) << 11) | (quint32(t.minute()) << 5) | quint32(t.second() / 2);
    return static_cast<qint32>((date << 16) | time);
}

int TBackupFile::ZlibLevel(TCompressionLevel level) {
    switch (level) {
    case clFastest:
        return 1;
    case clNone:
        return 0;
    case clDefault:
        return Z_DEFAULT_COMPRESSION;
    case clMax:
        return 9;
    }
    return Z_DEFAULT_COMPRESSION;
}

QString TBackupFile::PgDumpPath() {
    const QString set = win::Settings::value(QStringLiteral("Programas/PgDump")).toString().trimmed();
    if (!set.isEmpty()) return isWindowsPath(set) ? win::mapPath(set) : set;
    // Debian keeps each version's programs apart; the newest dumps servers of its own and older versions.
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
        return QVersionNumber::fromString(a) > QVersionNumber::fromString(b);
    });
    for (const QString& version : std::as_const(found)) {
        const QFileInfo program(versions.filePath(version + QStringLiteral("/bin/pg_dump")));
        if (program.isFile() && program.isExecutable()) return program.filePath();
    }
    return QStringLiteral("/usr/bin/pg_dump");
}

QString TBackupFile::ServerDumpName() {
    try {
        if (!bde::Session::serverAddress()) return QString();
    } catch (const bde::EDatabaseError&) {
        // A server installation whose settings are wrong: the backup itself reports it.
    }
    return dumpNameFor(dataFile());
}

void TBackupFile::ReportError(int code) {
    QString text = ErrorText(code);
    if ((code == beDamagedDatabase || code == beServerDump) && !m_errorDetail.isEmpty())
        text += QStringLiteral(": ") + m_errorDetail;
    if (OnError)
        OnError(this, code, text);
    else
        vcl::MessageDlg(text, vcl::mtError, vcl::mbOK);
}

void TBackupFile::Fail(int code) {
    if (m_error == beNone) m_error = code;
    m_continue = false;
}

void TBackupFile::Progress(const QString& name, TPercentage percent) {
    if (OnProgress) OnProgress(this, name, percent, m_continue);
}

TPercentage TBackupFile::Percent() const {
    if (m_total <= 0) return 0;
    return static_cast<TPercentage>(std::clamp<qint64>(m_bytesRead * 100 / m_total, 0, 100));
}

void TBackupFile::CollectFiles(Run& run, const QString& mask) {
    if (const auto parts = parseMask(mask)) CollectFolder(run, parts->folder, parts->pattern, parts->recurse);
}

void TBackupFile::CollectFolder(Run& run, const QString& folder, const QString& pattern, bool recurse) {
    const QRegularExpression match = wildcard(pattern);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : entries) {
        if (fi.isDir()) {
            if (recurse && !fi.isSymLink()) CollectFolder(run, fi.absoluteFilePath(), pattern, true);
            continue;
        }
        if (!fi.isFile() || !match.match(fi.fileName()).hasMatch()) continue;
        const QString path = QDir::cleanPath(fi.absoluteFilePath());
        if (run.listedSet.contains(path)) continue;
        if (!run.archive.isEmpty()) {
            // The archive being written, and its other volumes, never go into it.
            const QString canonical = fi.canonicalFilePath();
            if (canonical == run.archiveCanonical || path == run.archive) continue;
            const QString rest = canonical.mid(run.volumeBase.size());
            static const QRegularExpression volumeExt(QStringLiteral("^\\.\\d{3}$"));
            if (canonical.startsWith(run.volumeBase) && volumeExt.match(rest).hasMatch()) continue;
        }
        if (m_mode == bmIncremental && run.marks.value(path) == stampOf(path, isDatabase(path)).text())
            continue;
        run.listedSet.insert(path);
        run.listed.append(path);
    }
}

bool TBackupFile::PrepareDump(Run& run) {
    backupwork::RunFolder* scratch = run.folder();
    if (!scratch) {
        Fail(beCannotReadFile);
        return false;
    }
    Item item;
    item.name = run.dumpName;
    item.source = scratch->filePath(QStringLiteral("servidor.dump"));
    item.date = PackDosDateTime(QDateTime::currentDateTime()); // the snapshot is taken as the dump starts
    m_currentFile = item.name;
    const auto keepGoing = [this, &item] {
        vcl::ProcessMessages();
        Progress(item.name, 0);
        return m_continue;
    };
    QString problem;
    switch (snapshotDatabase(SnapshotSource{{}, run.server}, item.source, problem, keepGoing)) {
    case Snapshot::Made:
        break;
    case Snapshot::Stopped:
        return false;
    case Snapshot::Unreadable:
    case Snapshot::Damaged:
    case Snapshot::DumpFailed:
        m_errorDetail = QStringLiteral("%1: %2").arg(run.server->database, problem);
        Fail(beServerDump);
        return false;
    }
    item.size = QFileInfo(item.source).size();
    m_total += item.size;
    run.items.append(item);
    return true;
}

bool TBackupFile::PrepareItems(Run& run) {
    QStringList files;
    for (const QString& path : std::as_const(run.listed)) {
        if (IsDatabaseCompanion(path)) continue;
        // On a server installation a data file left from the days before the server is not the shop's data.
        if (run.server && (path == run.dataFile || path == run.dumpName)) continue;
        files.append(path);
    }
    if (run.server && !PrepareDump(run)) return false;
    for (const QString& path : std::as_const(files)) {
        if (!QFileInfo::exists(path)) continue;
        Item item;
        item.path = path;
        item.name = path; // as found: Linux names differ by case alone
        item.source = path;
        const bool database = isDatabase(path);
        const Stamp stamp = stampOf(path, database);
        item.stamp = stamp.text();
        item.date = PackDosDateTime(stamp.modified);
        if (database) {
            backupwork::RunFolder* scratch = run.folder();
            if (!scratch) {
                Fail(beCannotReadFile);
                return false;
            }
            item.source = scratch->filePath(QString::number(run.items.size()) + QStringLiteral(".db"));
            QString problem;
            switch (snapshotDatabase(SnapshotSource{path, std::nullopt}, item.source, problem, {})) {
            case Snapshot::Made:
                break;
            case Snapshot::Damaged:
                m_errorDetail = QStringLiteral("%1 (%2)").arg(item.name, problem);
                Fail(beDamagedDatabase);
                return false;
            case Snapshot::Unreadable:
            case Snapshot::DumpFailed:
            case Snapshot::Stopped:
                Fail(beCannotReadFile);
                return false;
            }
        }
        item.size = QFileInfo(item.source).size();
        m_total += item.size;
        run.items.append(item);
    }
    m_entries = static_cast<int>(run.items.size());
    if (!m_saveFileId) return true;

    QStringList lines;
    for (const Item& item : std::as_const(run.items))
        lines.append(QStringLiteral("%1\t%2=%3").arg(item.name).arg(item.date).arg(item.size));
    QByteArray text;
    for (const QString& line : std::as_const(lines))
        text += win::toWestern(line) + "\r\n";
    backupwork::RunFolder* scratch = run.folder();
    QFile idList(scratch ? scratch->filePath(QStringLiteral("FID.tmp")) : QString());
    if (!scratch || !idList.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        idList.write(text) != text.size() || !idList.flush()) {
        Fail(beFileIdList);
        return false;
    }
    idList.close();
    Item list;
    list.name = QStringLiteral("FILE:LIST");
    list.source = idList.fileName();
    list.size = text.size();
    list.date = PackDosDateTime(QFileInfo(list.source).lastModified());
    m_total += list.size;
    run.items.prepend(list);
    return true;
}

bool TBackupFile::Write(Run& run, const QByteArray& bytes) {
    if (run.out->write(bytes) != bytes.size()) {
        Fail(beCannotWriteArchive);
        return false;
    }
    m_bytesWritten += bytes.size();
    return true;
}

bool TBackupFile::WriteInt(Run& run, qint32 value) {
    return Write(run, int32Bytes(value));
}

bool TBackupFile::WriteFileSegment(Run& run, QIODevice& file) {
    if (!Write(run, kSegmentMark)) return false;
    QByteArray packed(BlockSize, Qt::Uninitialized);
    const int level = ZlibLevel(m_level);
    while (!file.atEnd() && m_continue) {
        // A fresh volume always takes one block, so even a limit smaller than a block makes progress.
        if (!run.toStream && m_maxSize > 0 && run.blocksInVolume > 0 &&
            run.position() >= m_maxSize - VolumeReserve)
            break;
        const QByteArray data = file.read(BlockSize);
        if (data.isEmpty()) {
            if (!file.atEnd()) {
                Fail(beCannotWriteArchive);
                return false;
            }
            break;
        }
        z_stream z{};
        if (deflateInit(&z, level) != Z_OK) {
            Fail(beCompression);
            return false;
        }
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        z.avail_in = static_cast<uInt>(data.size());
        z.next_out = reinterpret_cast<Bytef*>(packed.data());
        z.avail_out = static_cast<uInt>(packed.size());
        const int rc = deflate(&z, Z_FINISH);
        const qint32 packedSize = BlockSize - static_cast<qint32>(z.avail_out);
        deflateEnd(&z);
        if (rc != Z_STREAM_END && rc != Z_OK) {
            Fail(beCompression);
            return false;
        }
        const bool fits = rc == Z_STREAM_END;
        if (fits ? !(WriteInt(run, packedSize) && Write(run, packed.left(packedSize)))
                 : !(WriteInt(run, -static_cast<qint32>(data.size())) && Write(run, data)))
            return false;
        ++run.blocksInVolume;
        m_bytesRead += data.size();
        vcl::ProcessMessages();
        Progress(m_currentFile, Percent());
    }
    if (!WriteInt(run, 0)) return false;
    if (!file.atEnd() && m_continue) return NextVolume(run);
    return true;
}

bool TBackupFile::NextVolume(Run& run) {
    if (run.volume >= 999) { // the volume number has three digits
        Fail(beCannotWriteArchive);
        return false;
    }
    ++run.volume;
    const QByteArray entry =
        QStringLiteral("NEXT:DISK%1").arg(run.volume, 3, 10, QLatin1Char('0')).toLatin1();
    if (!WriteInt(run, static_cast<qint32>(entry.size())) || !Write(run, entry) || !CloseVolume(run))
        return false;
    if (OnNeedDisk)
        OnNeedDisk(this, static_cast<quint16>(run.volume), m_continue);
    else if (vcl::MessageDlg(QStringLiteral("Insira disco número %1 .").arg(run.volume), vcl::mtConfirmation,
                             vcl::mbOKCancel) != vcl::mrOk)
        m_continue = false;
    if (!m_continue) return true;
    return OpenVolume(run);
}

// Each volume is written under a temporary name beside its own; Commit puts them all in place.
bool TBackupFile::OpenVolume(Run& run) {
    backupwork::RunFolder* scratch = run.folder();
    const QString temp = scratch ? scratch->tempFor(VolumeName(run.archive, run.volume)) : QString();
    if (!scratch || !scratch->notePending(temp)) {
        Fail(beCannotWriteArchive);
        return false;
    }
    run.volumeFile = std::make_unique<QFile>(temp);
    if (!run.volumeFile->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        run.volumeFile.reset();
        Fail(beCannotWriteArchive);
        return false;
    }
    run.temps.append(temp);
    run.out = run.volumeFile.get();
    run.volumeStart = 0;
    run.blocksInVolume = 0;
    return true;
}

bool TBackupFile::CloseVolume(Run& run) {
    if (!run.volumeFile || !run.volumeFile->isOpen()) return true;
    const bool synced = syncToDisk(*run.volumeFile);
    run.volumeFile->close();
    run.out = nullptr;
    if (!synced) Fail(beCannotWriteArchive);
    return synced;
}

bool TBackupFile::Commit(Run& run) {
    if (run.scratch && run.scratch->isValid() && run.scratch->putInPlace(run.temps)) return true;
    Fail(beCannotWriteArchive);
    return false;
}

bool TBackupFile::BackupFiles(const QStringList& masks, const QString& archive) {
    m_error = beNone;
    m_errorDetail.clear();
    m_total = 0;
    m_entries = 0;
    m_bytesRead = 0;
    m_bytesWritten = 0;
    m_currentFile.clear();

    Run run;
    run.work = WorkFolder();
    // Before listing: a dead run's temporary volumes may lie in the folder being saved.
    ClearLeftovers();
    run.toStream = archive.compare(QLatin1String(StreamName), Qt::CaseInsensitive) == 0;
    if (!run.toStream) {
        run.archive = QDir::cleanPath(QFileInfo(hostPath(archive)).absoluteFilePath());
        const QFileInfo fi(run.archive);
        const QString folder = QDir(fi.absolutePath()).canonicalPath();
        run.archiveCanonical = folder.isEmpty() ? run.archive : folder + QLatin1Char('/') + fi.fileName();
        run.volumeBase = VolumeName(run.archiveCanonical, 2).chopped(4);
    }
    const bool useMarks = m_mode == bmIncremental || m_setArchiveFlag;
    if (useMarks) run.marks = loadMarks(ArchiveMarksFile());
    for (const QString& mask : masks)
        CollectFiles(run, mask);
    run.dataFile = dataFile();
    bool serverReady = true;
    if (masksTake(masks, run.dataFile)) {
        try {
            run.server = bde::Session::serverAddress();
            run.dumpName = dumpNameFor(run.dataFile);
        } catch (const bde::EDatabaseError& e) {
            m_errorDetail = e.message();
            Fail(beServerDump);
            serverReady = false;
        }
    }

    m_continue = serverReady;
    Progress(QString(), 0);

    bool ok = false;
    if (serverReady && PrepareItems(run)) {
        if (run.toStream) {
            run.out = m_stream;
            if (!m_stream || !m_stream->isWritable())
                Fail(beCannotWriteArchive);
            else
                run.volumeStart = m_stream->pos();
        } else {
            OpenVolume(run);
        }
    }
    if (run.out && m_error == beNone) {
        const QByteArray title = win::toWestern(m_title);
        const qint32 total = static_cast<qint32>(qMin<qint64>(m_total, std::numeric_limits<qint32>::max()));
        if (WriteInt(run, static_cast<qint32>(title.size())) && Write(run, title) && WriteInt(run, total) &&
            WriteInt(run, m_entries)) {
            for (const Item& item : std::as_const(run.items)) {
                if (!m_continue) break;
                if (!QFileInfo::exists(item.source)) continue; // gone since it was listed
                QFile file(item.source);
                if (!file.open(QIODevice::ReadOnly)) {
                    Fail(beCannotReadFile);
                    break;
                }
                m_currentFile = item.name;
                const QByteArray name = win::toWestern(item.name);
                if (!WriteInt(run, static_cast<qint32>(name.size())) || !Write(run, name) ||
                    !WriteInt(run, item.date))
                    break;
                while (!file.atEnd() && m_continue)
                    if (!WriteFileSegment(run, file)) break;
                if (m_error != beNone) break;
                if (!item.path.isEmpty() && file.atEnd()) run.stored.insert(item.path, item.stamp);
            }
            if (m_continue) ok = WriteInt(run, 0);
        }
    }
    if (!run.toStream) {
        ok = CloseVolume(run) && ok && Commit(run);
        for (const QString& temp : std::as_const(run.temps))
            QFile::remove(temp); // what was not renamed into place: the earlier archive stays
    }
    run.scratch.reset();
    // The marks move only when the whole archive is there to restore from.
    if (ok && m_setArchiveFlag) {
        for (auto it = run.stored.constBegin(); it != run.stored.constEnd(); ++it)
            run.marks.insert(it.key(), it.value());
        saveMarks(ArchiveMarksFile(), run.marks);
    }
    Progress(QString(), 100);
    if (m_error != beNone) ReportError(m_error);
    return ok;
}

} // namespace core
