#pragma once
// What one stat tells of a file or folder, to tell cheaply whether it changed since it was last read.
// A file system stamps times from a clock that moves in ticks, so two changes within one tick can leave
// the same stamp: what was read while its stamp was that recent is read again before it is trusted.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace win {

struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    qint64 changedNs = 0;  // the inode's change time: a rename or a new mode moves it too
    bool folder = false;

    // Follows symbolic links, as opening the path does; empty when nothing is there.
    static std::optional<FileStamp> of(const QString& path);
    // The same for a path already in the file system's encoding (QFile::encodeName), looked at often.
    static std::optional<FileStamp> ofEncoded(const QByteArray& encodedPath);
    // The file a descriptor holds open, without a look at any name.
    static std::optional<FileStamp> ofOpen(int fd);
    // The wall clock, in the file system's unit.
    static qint64 nowNs();
    // True when what was read at `readAtNs` (taken before the read) with this stamp can be trusted while
    // the stamp stays the same: the last change lies well before the read, so any later one moves it.
    bool settledAt(qint64 readAtNs) const;

    bool operator==(const FileStamp&) const = default;
};

// For tests: the times stat gives are cut down to a multiple of `tickNs`, as a file system whose clock
// moves in coarse ticks stamps them (2 s on FAT); 0 gives them as they are.
void setFileStampTick(qint64 tickNs);

} // namespace win
