#include "DurableFile.h"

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
    switch (err) {
    case ENOSPC:
        return QStringLiteral("disco cheio");
    case EDQUOT:
        return QStringLiteral("cota de disco esgotada");
    case EFBIG:
        return QStringLiteral("o arquivo passaria do tamanho permitido");
    default:
        return QString::fromLocal8Bit(std::strerror(err));
    }
}

bool failed(QString* why, int err) {
    if (why) *why = reason(err);
    return false;
}

// Every byte, or false with errno set: a short write on a full disk is a failure, never a success. At
// `offset` when given (0 or more), else where the file stands; *written says how many went.
bool writeAll(int fd, const QByteArray& bytes, const QString& path, qint64 offset = -1,
              qint64* written = nullptr) {
    qint64 limit = bytes.size();
    const bool faulty = faultFor(path) && fault().bytes >= 0;
    if (faulty) limit = qMin(limit, fault().bytes);
    qint64 done = 0;
    const auto went = [&done, written] {
        if (written) *written = done;
    };
    while (done < limit) {
        const char* from = bytes.constData() + done;
        const size_t count = size_t(limit - done);
        const ssize_t n = offset < 0 ? ::write(fd, from, count) : ::pwrite(fd, from, count, offset + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            went();
            return false;
        }
        if (n == 0) {
            went();
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    went();
    if (done < bytes.size()) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

// With `dataOnly`, the data and the size but not the times: a write in place then writes no inode.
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

bool KeptFile::open(const QString& hostPath, bool append, bool create, qint64* size, QString* why) {
    if (hostPath != path_) {
        close();
        path_ = hostPath;
        encoded_ = QFile::encodeName(hostPath);
    }
    // One look at the name: still the file kept open, and its size now.
    struct stat st {};
    if (fd_ >= 0 && (append != append_ || ::stat(encoded_.constData(), &st) != 0 ||
                     quint64(st.st_dev) != device_ || quint64(st.st_ino) != inode_))
        close();
    if (fd_ < 0) {
        const int flags = O_CLOEXEC | (append ? O_WRONLY | O_APPEND : O_RDWR) | (create ? O_CREAT : 0);
        fd_ = ::open(encoded_.constData(), flags, 0644);
        if (fd_ < 0) return failed(why, errno);
        if (::fstat(fd_, &st) != 0) {
            const int err = errno;
            close();
            return failed(why, err);
        }
        append_ = append;
        device_ = quint64(st.st_dev);
        inode_ = quint64(st.st_ino);
    }
    *size = st.st_size;
    return true;
}

bool KeptFile::append(const QString& hostPath, const QByteArray& bytes, QString* why, bool sync) {
    qint64 before = 0;
    if (!open(hostPath, true, true, &before, why)) return false;
    if (!writeAll(fd_, bytes, hostPath) || (sync && !syncFile(fd_, hostPath))) {
        const int err = errno;
        // Back to the whole lines it held; cutting frees space, so this works on a full disk too.
        if (::ftruncate(fd_, before) == 0) ::fsync(fd_);
        close();
        return failed(why, err);
    }
    // A file created here is found after a crash only once its folder is on disk.
    if (sync && before == 0 && !syncFolder(QFileInfo(hostPath).absolutePath())) return failed(why, errno);
    return true;
}

bool KeptFile::writeAt(const QString& hostPath, qint64 offset, const QByteArray& bytes, QString* why) {
    qint64 size = 0;
    if (!open(hostPath, false, true, &size, why)) return false;
    // Past the room: zeros up to the next step, the record over them, in one write; the one sync below
    // writes the new size with them.
    const qint64 end = offset + bytes.size();
    const qint64 from = qMin(offset, size);
    QByteArray buffer = bytes;
    if (end > size) {
        buffer = QByteArray((end / kJournalRoom + 1) * kJournalRoom - from, '\0');
        buffer.replace(offset - from, bytes.size(), bytes);
    }
    qint64 written = 0;
    if (writeAll(fd_, buffer, hostPath, from, &written) && syncFile(fd_, hostPath, true)) {
        // A file created here is found after a crash only once its folder is on disk.
        if (size == 0 && !syncFolder(QFileInfo(hostPath).absolutePath())) return failed(why, errno);
        return true;
    }
    const int err = errno;
    // Back to what it held: the room added cut off, what went over its zeros zeros again (in place, so this
    // works on a full disk too).
    if (end > size) (void)::ftruncate(fd_, size);
    const qint64 spoilt = qMin(from + written, size) - from;
    if (spoilt > 0) {
        const QByteArray zeros(spoilt, '\0');
        if (::pwrite(fd_, zeros.constData(), size_t(spoilt), from) != spoilt) (void)::ftruncate(fd_, from);
    }
    ::fsync(fd_);
    close();
    return failed(why, err);
}

std::optional<bool> KeptFile::writtenAt(const QString& hostPath, qint64 offset) {
    qint64 size = 0;
    if (!open(hostPath, false, false, &size, nullptr)) return std::nullopt;
    if (offset >= size) return false;
    char byte = 0;
    if (::pread(fd_, &byte, 1, offset) != 1) return std::nullopt;
    return byte != '\0';
}

qsizetype journalEnd(const QByteArray& bytes) {
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == '\0')
        --end;
    return end;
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
