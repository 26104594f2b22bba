#pragma once
// Files that must not be lost (the closing mark, the day files and their queue, the settings, the emulated
// printer's state). The return of a save or a flush alone says nothing on a full disk: each write's size and
// the sync's result are checked, so a failure is seen before anything replaces the old file.
#include "FileStamp.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace win {

// What a write waits for: the file's data alone keeps it whole through a kill or a crash (old or new, never
// empty or cut), the folder as well keeps the rename itself through a power cut.
enum class Sync { FileAndFolder, FileOnly };

// Writes the file aside (beside it), checks every write, syncs it, renames it into place and syncs the
// folder. On failure the old file stays as it was and `why` (when given) says why, in the user's words.
bool writeFileDurably(const QString& hostPath, const QByteArray& bytes, QString* why = nullptr,
                      Sync sync = Sync::FileAndFolder);

// The same, the bytes given a block at a time as they are made: nothing holds the whole file. The old file
// stays until commit puts the new one in its place; a writer dropped without commit leaves nothing behind.
class DurableWriter {
public:
    explicit DurableWriter(const QString& hostPath);
    ~DurableWriter();
    DurableWriter(const DurableWriter&) = delete;
    DurableWriter& operator=(const DurableWriter&) = delete;
    // A failure is kept and told by commit.
    void write(const QByteArray& bytes);
    bool commit(QString* why = nullptr, Sync sync = Sync::FileAndFolder);

private:
    void writeBuffer();
    static constexpr qsizetype kBlock = 256 * 1024;
    QString path_;
    QByteArray target_, aside_, buffer_;
    int fd_ = -1;
    int error_ = 0;
    bool existed_ = false;
    qint64 written_ = 0;
};

// Appends to the file (created when missing) and syncs it. A failed append cuts the file back to what it
// held, so no half line is left at its end, and leaves no file it made itself.
bool appendFileDurably(const QString& hostPath, const QByteArray& bytes, QString* why = nullptr);

// A file appended to on every command (a journal, a paper roll): kept open between appends, and opened again
// once its name no longer leads to the file kept open (removed, replaced, its folder moved, another name).
// Each append is whole or cut back, as with appendFileDurably; without `sync` the bytes outlive a kill of the
// program but not a power cut.
class KeptFile {
public:
    KeptFile() = default;
    ~KeptFile();
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    // `seen`: what a look at the name found moments ago, under a lock that keeps every other writer out;
    // taken for the look this append would make.
    bool append(const QString& hostPath, const QByteArray& bytes, QString* why = nullptr, bool sync = true,
                const FileStamp* seen = nullptr);
    void close();
    // The file kept open as it is now, by its descriptor (no look at its name); empty when none is open.
    std::optional<FileStamp> stamp() const { return FileStamp::ofOpen(fd_); }

private:
    QString path_;
    QByteArray encoded_;
    int fd_ = -1;
    quint64 device_ = 0;
    quint64 inode_ = 0;
};

// Removes from the folder the files a durable write of another process left aside when it was killed
// mid-write ("<name>.<pid>.tmp" whose process no longer runs, untouched for a minute); a live process's are
// left alone. Gives how many were removed.
int removeStaleAsideFiles(const QString& hostFolder);

// For tests: writes to files whose name ends with `nameSuffix` (case-insensitive) stop after `bytesAccepted`
// bytes with "disk full", as a full disk does; with `bytesAccepted` < 0 every byte goes and the sync fails
// instead. An empty suffix clears the fault.
void setWriteFault(const QString& nameSuffix, qint64 bytesAccepted = 0);

} // namespace win
