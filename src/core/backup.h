#pragma once
// The backup archive: every file of the chosen masks in one zlib-compressed archive, spread over volumes
// when a largest volume size is set. The program writes archives only; the layout carries all a restore
// needs (names, dates, sizes, data and, optionally, a list of the files' identities).
//
// Layout (integers 4 bytes, little-endian, signed; texts in the Windows Western code page, unterminated):
//   header   title length, title, total size, entry count
//   entry    name length (0 ends the archive), name, packed DOS date, segments (none for an empty file)
//   segment  "EC2\0", blocks, block length 0
//   block    length > 0: a whole zlib stream; length < 0: -length raw bytes
// A volume that fills up ends its segment and carries the entry "NEXT:DISK" + three-digit volume number;
// the next volume (the archive's name with that number as extension) goes on with the same file.
//
// Databases of the folder (SQLite files) are never read live: each is copied first into a consistent
// snapshot, checked, and stored under the database's own name; its -wal, -shm and -journal files are left
// out. A damaged database stops the archive. On a server installation the shared tables are not a file: a
// mask that takes the data file takes instead a dump of the server database (pg_dump, custom format), stored
// as "<data file without extension>.dump"; a failed dump stops the archive with pg_dump's own words.
//
// A file archive is written under temporary names beside it, flushed to disk, and renamed over the earlier
// archive (every volume) only when the whole archive is written: a failed or killed run leaves the last
// good archive as it was. What a killed run left (snapshots, temporary volumes) goes at the next run.
//
// Windows' archive attribute has no counterpart here. Its stand-in is a marks file (ArchiveMarksFile):
// a file "has the attribute set" unless the file holds its path with the modification time and size it had
// when it was last stored (for a database, the newest of the file and its -wal, and their sizes summed).
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QDateTime;
class QIODevice;

namespace core {

enum TBackupMode { bmAll, bmIncremental };
enum TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };
using TPercentage = int; // 0..100

using TProgressEvent =
    std::function<void(QObject* sender, const QString& filename, TPercentage percent, bool& cont)>;
using TNeedDiskEvent = std::function<void(QObject* sender, quint16 diskId, bool& cont)>;
using TRestoreFileEvent =
    std::function<void(QObject* sender, const QString& filename, int fa, bool& doRestore)>;
using TBackupErrorEvent = std::function<void(QObject* sender, int error, const QString& errString)>;

// Error codes; 2, 3 and 5 belong to restoring.
enum TBackupError : int {
    beNone = 0,
    beCannotReadFile = 1,
    beOverwriteFailed = 2,
    beCannotReadArchive = 3,
    beCannotWriteArchive = 4,
    beInvalidArchive = 5,
    beCompression = 6,
    beFileIdList = 7,
    beDamagedDatabase = 8,
    beServerDump = 9,
};

class TBackupFile : public QObject {
    Q_OBJECT
public:
    static constexpr int BlockSize = 16384;
    // A block may start only below MaxSize minus this, so a volume never outgrows MaxSize.
    static constexpr int VolumeReserve = BlockSize + 100;
    // The archive name that writes into Stream() instead of a file.
    static constexpr const char* StreamName = ":STREAM";

    explicit TBackupFile(QObject* owner = nullptr);
    ~TBackupFile() override;

    QString Version() const { return QStringLiteral("3.00"); }
    void SetVersion(const QString&) {} // read-only
    QString BackupTitle() const { return m_title; }
    void SetBackupTitle(const QString& v) { m_title = v; }
    TBackupMode BackupMode() const { return m_mode; }
    void SetBackupMode(TBackupMode v);
    TCompressionLevel CompressionLevel() const { return m_level; }
    void SetCompressionLevel(TCompressionLevel v) { m_level = v; }
    TRestoreMode RestoreMode() const { return m_restoreMode; }
    void SetRestoreMode(TRestoreMode v) { m_restoreMode = v; }
    // Largest volume in bytes; 0 is one volume of any size. Ignored for the stream, which has one volume.
    qint64 MaxSize() const { return m_maxSize; }
    void SetMaxSize(qint64 v) { m_maxSize = v < 0 ? 0 : v; }
    bool SetArchiveFlag() const { return m_setArchiveFlag; }
    void SetSetArchiveFlag(bool v) { m_setArchiveFlag = v; }
    bool RestoreFullPath() const { return m_restoreFullPath; }
    void SetRestoreFullPath(bool v) { m_restoreFullPath = v; }
    bool SaveFileID() const { return m_saveFileId; }
    void SetSaveFileID(bool v) { m_saveFileId = v; }

    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TBackupErrorEvent OnError;

    // The device written for the archive name ":STREAM"; not owned, never closed here.
    QIODevice* Stream() const { return m_stream; }
    void SetStream(QIODevice* stream) { m_stream = stream; }

    // Where each run keeps its scratch (the database snapshots, as large as the databases, and the identity
    // list); empty means <program folder>/Backup.
    QString WorkFolder() const;
    void SetWorkFolder(const QString& hostPath) { m_workFolder = hostPath; }
    // Removes what runs that no longer live left in the work folder, and their temporary archive files.
    // Every backup does it first.
    void ClearLeftovers() const;

    // The archive-attribute stand-in; empty means <program folder>/CopiaMarcas.txt.
    QString ArchiveMarksFile() const;
    void SetArchiveMarksFile(const QString& hostPath) { m_marksFile = hostPath; }

    // Writes the archive of the files the masks name. A mask is a path with wildcards ("*", "?"; "*.*" also
    // matches names without a dot), either a host path or a Windows one ("c:\Dados\*.*"); " /s" at its
    // end takes in every subfolder too. True when the whole archive was written; on failure the error is
    // reported once (OnError, or an error box); an earlier archive of the same name stays as it was, and a
    // stream is left as far as it got.
    bool BackupFiles(const QStringList& masks, const QString& archive);
    // Turns the code into its text and hands it to OnError, or shows it in an error box.
    void ReportError(int code);

    int LastError() const { return m_error; }
    bool Continue() const { return m_continue; }
    qint64 TotalSize() const { return m_total; }
    int EntryCount() const { return m_entries; }
    qint64 BytesRead() const { return m_bytesRead; }
    qint64 BytesWritten() const { return m_bytesWritten; }
    QString CurrentFile() const { return m_currentFile; }

    static QString ErrorText(int code);
    // A database's -wal, -shm or -journal file: it belongs to the database's snapshot, never to the archive.
    static bool IsDatabaseCompanion(const QString& hostPath);
    // "x/Auto2512.bck", 2 -> "x/Auto2512.002"; volume 1 is the archive itself.
    static QString VolumeName(const QString& archive, int volume);
    // Date in the high word, time (two-second steps) in the low word; clamped to 1980..2107.
    static qint32 PackDosDateTime(const QDateTime& when);
    // zlib's level for each choice.
    static int ZlibLevel(TCompressionLevel level);
    // The pg_dump that dumps the server database: the setting Programas/PgDump, or the newest one installed.
    static QString PgDumpPath();
    // On a server installation, the archive's name of the server database's dump; empty otherwise.
    static QString ServerDumpName();

private:
    struct Item;
    struct Run;
    void CollectFiles(Run& run, const QString& mask);
    void CollectFolder(Run& run, const QString& folder, const QString& pattern, bool recurse);
    bool PrepareItems(Run& run);
    bool PrepareDump(Run& run);
    bool WriteFileSegment(Run& run, QIODevice& file);
    bool NextVolume(Run& run);
    bool OpenVolume(Run& run);
    bool CloseVolume(Run& run);
    bool Commit(Run& run);
    bool Write(Run& run, const QByteArray& bytes);
    bool WriteInt(Run& run, qint32 value);
    void Fail(int code);
    void Progress(const QString& name, TPercentage percent);
    TPercentage Percent() const;

    QString m_title;
    TBackupMode m_mode = bmIncremental;
    TCompressionLevel m_level = clFastest;
    TRestoreMode m_restoreMode = rmAll;
    qint64 m_maxSize = 0;
    bool m_setArchiveFlag = false;
    bool m_restoreFullPath = false;
    bool m_saveFileId = false;
    QIODevice* m_stream = nullptr;
    QString m_marksFile;
    QString m_workFolder;

    bool m_continue = true;
    int m_error = beNone;
    QString m_errorDetail; // which file, for the errors that name one
    qint64 m_total = 0;
    int m_entries = 0;
    qint64 m_bytesRead = 0;
    qint64 m_bytesWritten = 0;
    QString m_currentFile;
};

} // namespace core
