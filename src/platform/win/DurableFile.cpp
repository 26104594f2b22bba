#include "DurableFile.h"

#include "ErrosSistema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace {

struct WriteFault {
    QString suffix;
    qint64 bytes = 0;
};

WriteFault& fault() {
    static WriteFault f;
    return f;
}

bool faultFor(const QString& path) {
    return !fault().suffix.isEmpty() && path.endsWith(fault().suffix, Qt::CaseInsensitive);
}

QString reason(int err) {
    return TextoDoErroDoSistema(err);
}

// A file its mode makes read-only is refused like one the user may not write, also for the superuser,
// whom the system would let through: renaming a copy over it would undo whoever locked it.
bool readOnly(const struct stat& st, const QByteArray& path) {
    if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return ::access(path.constData(), W_OK) != 0;
}

bool failed(QString* why, int err) {
    if (why) *why = reason(err);
    return false;
}

// Every byte, or false with errno set: a short write on a full disk is a failure, never a success.
bool writeAll(int fd, const QByteArray& bytes, const QString& path) {
    qint64 limit = bytes.size();
    const bool faulty = faultFor(path) && fault().bytes >= 0;
    if (faulty) limit = qMin(limit, fault().bytes);
    qint64 done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(limit - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    if (done < bytes.size()) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

// `dataOnly`: an append, whose new size fdatasync syncs with its bytes; only its times wait for the next
// write-back, and a file is never read back by them.
bool syncFile(int fd, const QString& path, bool dataOnly = false) {
    if (faultFor(path) && fault().bytes < 0) {
        errno = EIO;
        return false;
    }
    while ((dataOnly ? ::fdatasync(fd) : ::fsync(fd)) != 0)
        if (errno != EINTR) return false;
    return true;
}

bool syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // a folder some file systems cannot sync
    ::close(fd);
    return ok;
}

} // namespace

bool writeFileDurably(const QString& hostPath, const QByteArray& bytes, QString* why, Sync sync) {
    const QByteArray target = QFile::encodeName(hostPath);
    // One writer per process at a time; a name left by a killed process is taken over by the next one of
    // the same number.
    const QByteArray aside = target + '.' + QByteArray::number(QCoreApplication::applicationPid()) + ".tmp";
    struct stat old {};
    const bool existed = ::stat(target.constData(), &old) == 0;
    if (existed && readOnly(old, target)) return failed(why, EACCES);
    const int fd = ::open(aside.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed(why, errno);
    if (existed) ::fchmod(fd, old.st_mode & 07777); // the file keeps who may read it
    const bool written = writeAll(fd, bytes, hostPath) && syncFile(fd, hostPath);
    const int err = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(aside.constData());
        return failed(why, written ? errno : err);
    }
    if (::rename(aside.constData(), target.constData()) != 0) {
        const int renameErr = errno;
        ::unlink(aside.constData());
        return failed(why, renameErr);
    }
    if (sync == Sync::FileAndFolder && !syncFolder(QFileInfo(hostPath).absolutePath()))
        return failed(why, errno);
    return true;
}

DurableWriter::DurableWriter(const QString& hostPath)
    : path_(hostPath), target_(QFile::encodeName(hostPath)),
      aside_(target_ + '.' + QByteArray::number(QCoreApplication::applicationPid()) + ".tmp") {
    struct stat old {};
    existed_ = ::stat(target_.constData(), &old) == 0;
    if (existed_ && readOnly(old, target_)) {
        error_ = EACCES;
        return;
    }
    fd_ = ::open(aside_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    if (existed_) ::fchmod(fd_, old.st_mode & 07777); // the file keeps who may read it
}

DurableWriter::~DurableWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(aside_.constData());
    }
}

void DurableWriter::write(const QByteArray& bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= kBlock) writeBuffer();
}

void DurableWriter::writeBuffer() {
    if (error_ != 0 || fd_ < 0 || buffer_.isEmpty()) {
        buffer_.clear();
        return;
    }
    // A fault set for tests counts the bytes of the whole file, not of one block.
    QByteArray block;
    block.swap(buffer_);
    bool ok;
    if (faultFor(path_) && fault().bytes >= 0) {
        const qint64 room = qMax<qint64>(0, fault().bytes - written_);
        ok = writeAll(fd_, block.left(room), QString());
        if (ok && room < block.size()) {
            errno = ENOSPC;
            ok = false;
        }
    } else {
        ok = writeAll(fd_, block, path_);
    }
    if (!ok) error_ = errno ? errno : EIO;
    written_ += block.size();
}

bool DurableWriter::commit(QString* why, Sync sync) {
    writeBuffer();
    if (fd_ < 0) return failed(why, error_ ? error_ : EBADF);
    const bool written = error_ == 0 && syncFile(fd_, path_);
    const int err = error_ ? error_ : errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!written || !closed) {
        ::unlink(aside_.constData());
        return failed(why, written ? errno : err);
    }
    if (::rename(aside_.constData(), target_.constData()) != 0) {
        const int renameErr = errno;
        ::unlink(aside_.constData());
        return failed(why, renameErr);
    }
    if (sync == Sync::FileAndFolder && !syncFolder(QFileInfo(path_).absolutePath()))
        return failed(why, errno);
    return true;
}

bool appendFileDurably(const QString& hostPath, const QByteArray& bytes, QString* why) {
    KeptFile file;
    return file.append(hostPath, bytes, why);
}

KeptFile::~KeptFile() {
    close();
}

void KeptFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool KeptFile::append(const QString& hostPath, const QByteArray& bytes, QString* why, bool sync,
                      const FileStamp* seen) {
    if (hostPath != path_) {
        close();
        path_ = hostPath;
        encoded_ = QFile::encodeName(hostPath);
    }
    // One look at the name: still the file kept open, and its size before this append.
    struct stat st {};
    if (seen) {
        st.st_dev = dev_t(seen->device);
        st.st_ino = ino_t(seen->inode);
        st.st_size = off_t(seen->size);
    }
    if (fd_ >= 0 && ((!seen && ::stat(encoded_.constData(), &st) != 0) || quint64(st.st_dev) != device_ ||
                     quint64(st.st_ino) != inode_))
        close();
    bool created = false;
    if (fd_ < 0) {
        if (struct stat was {}; ::stat(encoded_.constData(), &was) == 0 && readOnly(was, encoded_))
            return failed(why, EACCES);
        fd_ = ::open(encoded_.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd_ < 0 && errno == ENOENT) {
            fd_ = ::open(encoded_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
            created = fd_ >= 0;
            // Made meanwhile by another writer: appended to as it is.
            if (fd_ < 0 && errno == EEXIST) fd_ = ::open(encoded_.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        }
        if (fd_ < 0) return failed(why, errno);
        if (::fstat(fd_, &st) != 0) {
            const int err = errno;
            close();
            return failed(why, err);
        }
        device_ = quint64(st.st_dev);
        inode_ = quint64(st.st_ino);
    }
    const qint64 before = st.st_size;
    if (!writeAll(fd_, bytes, hostPath) || (sync && !syncFile(fd_, hostPath, true))) {
        const int err = errno;
        // Back to the whole lines it held; cutting frees space, so this works on a full disk too. A file
        // this append made is not left behind empty: it was never written.
        struct stat now {};
        if (::ftruncate(fd_, before) == 0) {
            if (created && ::fstat(fd_, &now) == 0 && now.st_size == 0)
                ::unlink(encoded_.constData());
            else
                ::fsync(fd_);
        }
        close();
        return failed(why, err);
    }
    // A file created here is found after a crash only once its folder is on disk.
    if (sync && before == 0 && !syncFolder(QFileInfo(hostPath).absolutePath())) return failed(why, errno);
    return true;
}

namespace {
constexpr qint64 kStaleSeconds = 60;
} // namespace

int removeStaleAsideFiles(const QString& hostFolder) {
    static const QRegularExpression aside(QStringLiteral("^.+\\.([0-9]{1,10})\\.tmp$"));
    const qint64 own = QCoreApplication::applicationPid();
    int removed = 0;
    const QStringList names =
        QDir(hostFolder).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = aside.match(name);
        if (!m.hasMatch()) continue;
        bool ok = false;
        const qint64 pid = m.captured(1).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == own || pid > std::numeric_limits<pid_t>::max()) continue;
        // Only a process that is gone: one that runs (or that we may not signal) may still be writing.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        // A folder shared with another workstation holds its writes too, whose numbers mean nothing here: a
        // file written in the last minute may be one of them, still being written.
        const QString path = hostFolder + QLatin1Char('/') + name;
        if (QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) < kStaleSeconds) continue;
        if (QFile::remove(path)) ++removed;
    }
    return removed;
}

void setWriteFault(const QString& nameSuffix, qint64 bytesAccepted) {
    fault() = {nameSuffix, bytesAccepted};
}

} // namespace win
