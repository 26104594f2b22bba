#include "Settings.h"

#include "DurableFile.h"
#include "FileStamp.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSettings>

#include <memory>
#include <optional>

namespace win {

QString Settings::fileName() {
    return mapPath(QStringLiteral("c:\\Sistema\\valdora.ini"));
}

namespace {

// The settings as last parsed, kept while the file's stamp is the same (and, while that stamp is recent,
// its bytes too). Qt keeps its own parse of a file while its size and time to the millisecond are the same;
// a change that leaves both is parsed from a copy of its own name, so Qt's keeping never answers for it.
struct Parsed {
    QString root;
    QString file;
    QByteArray fileOnDisk; // its name as the file system takes it, for the look every revision() makes
    std::optional<FileStamp> stamp; // empty: no file
    qint64 readAtNs = 0;
    QByteArray bytes;
    std::unique_ptr<QSettings> settings;
    quint64 revision = 0;
};

// Larger files are parsed again whenever their stamp is recent, instead of being compared.
constexpr qint64 kBytesCompared = 1 << 20;

QMutex parsedLock;
Parsed& parsed() {
    static Parsed p;
    return p;
}

QByteArray readAll(const QString& path, bool* ok) {
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    const QByteArray bytes = *ok ? f.readAll() : QByteArray();
    *ok = *ok && f.error() == QFileDevice::NoError;
    return bytes;
}

bool writeScratch(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// What Qt last parsed of each settings file through here: its size and time in milliseconds.
QHash<QString, QPair<qint64, qint64>>& qtParses() {
    static QHash<QString, QPair<qint64, qint64>> seen;
    return seen;
}

std::unique_ptr<QSettings> parse(const QString& file, const FileStamp& stamp, const QByteArray& bytes) {
    const QPair<qint64, qint64> qtKey{stamp.size, stamp.modifiedNs / 1'000'000};
    QHash<QString, QPair<qint64, qint64>>& seen = qtParses();
    const auto was = seen.constFind(file);
    if (was == seen.constEnd() || *was != qtKey) {
        if (seen.size() >= 64) seen.clear();
        seen.insert(file, qtKey);
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    }
    static int serial = 0;
    const QString copy =
        QDir::tempPath() +
        QStringLiteral("/valdora-ini.%1.%2.ini").arg(QCoreApplication::applicationPid()).arg(++serial);
    if (!writeScratch(copy, bytes)) {
        QFile::remove(copy);
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    }
    auto settings = std::make_unique<QSettings>(copy, QSettings::IniFormat);
    settings->allKeys(); // read now, before the copy goes
    QFile::remove(copy);
    return settings;
}

// The parse of the current settings file, null when there is none. Called with parsedLock held. With
// `sameName`, the file's name last found under the same root is taken without matching its folders again.
QSettings* current(bool sameName = false) {
    Parsed& p = parsed();
    const QString root = rootFolder();
    const QString file =
        sameName && p.revision != 0 && p.root == root && !p.file.isEmpty() ? p.file : Settings::fileName();
    const qint64 now = FileStamp::nowNs();
    const std::optional<FileStamp> stamp =
        file == p.file && !p.fileOnDisk.isEmpty() ? FileStamp::ofEncoded(p.fileOnDisk) : FileStamp::of(file);
    const bool same = p.revision != 0 && p.file == file && p.stamp == stamp;
    if (same && (!stamp || stamp->settledAt(p.readAtNs))) return p.settings.get();
    QByteArray bytes;
    if (stamp) {
        bool ok = false;
        bytes = readAll(file, &ok);
        if (same && ok && stamp->size <= kBytesCompared && bytes == p.bytes) {
            p.readAtNs = now;
            return p.settings.get();
        }
    }
    p.root = root;
    if (file != p.file || p.fileOnDisk.isEmpty()) p.fileOnDisk = QFile::encodeName(file);
    p.file = file;
    p.stamp = stamp;
    p.readAtNs = now;
    p.settings = stamp ? parse(file, *stamp, bytes) : nullptr;
    p.bytes = stamp && stamp->size <= kBytesCompared ? bytes : QByteArray();
    ++p.revision;
    return p.settings.get();
}

// Our own change: the next read parses the file again.
void forgetParsed() {
    QMutexLocker locker(&parsedLock);
    parsed().stamp.reset();
    parsed().file.clear();
    parsed().fileOnDisk.clear();
}

} // namespace

QVariant Settings::value(const QString& key, const QVariant& def) {
    QMutexLocker locker(&parsedLock);
    const QSettings* s = current();
    return s ? s->value(key, def) : def;
}

quint64 Settings::revision() {
    QMutexLocker locker(&parsedLock);
    current(true);
    return parsed().revision;
}

namespace {

// The first line of an INI text that is neither blank, a comment, a [group] nor a key=value, or that
// holds a control character (a cut or garbled file); 0 when every line is sound.
int badLine(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const char c : lines[i])
            if (uchar(c) < 0x20 && c != '\t' && c != '\r') return int(i + 1);
        const QByteArray l = lines[i].trimmed();
        const bool sound = l.isEmpty() || l.startsWith(';') || l.startsWith('#') ||
                           (l.startsWith('[') && l.endsWith(']')) || l.contains('=');
        if (!sound) return int(i + 1);
    }
    return 0;
}

QString damageMessage(const QString& file, int line) {
    return QStringLiteral("O arquivo de configurações %1 está danificado (linha %2) e não será alterado até "
                          "que seja corrigido ou removido.")
        .arg(file)
        .arg(line);
}

// A scratch file beside the settings; a new name each time, so Qt's cache of parsed files never answers
// for it.
QString scratchName(const QString& file, const char* kind) {
    static int serial = 0;
    return file + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('.') +
           QString::number(++serial) + QLatin1Char('.') + QLatin1String(kind);
}

// Applies `change` to the settings: QSettings edits a copy (keeping its INI format), the result is read
// back by a fresh parse and compared, and only then replaces the file.
bool edit(const QString& key, const std::optional<QVariant>& value, QString* error) {
    const QString file = Settings::fileName();
    const auto fail = [&](const QString& message) {
        if (error) *error = message;
        return false;
    };
    const auto writeFailed = [&](const QString& why) {
        return fail(QStringLiteral("Não foi possível gravar o arquivo de configurações %1: %2. Ele continua "
                                   "como estava; libere a gravação do arquivo e da sua pasta para esta "
                                   "estação e tente de novo.")
                        .arg(file, why));
    };
    ensureFolder(QFileInfo(file).absolutePath());
    // The lock QSettings itself takes: two processes changing the file never lose each other's change.
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.lock())
        return fail(QStringLiteral("Não foi possível travar o arquivo de configurações %1.").arg(file));
    QByteArray before;
    const QFileInfo old(file);
    if (old.exists()) {
        bool ok = false;
        before = readAll(file, &ok);
        if (!ok) return fail(QStringLiteral("Não foi possível ler o arquivo de configurações %1.").arg(file));
        if (const int line = badLine(before)) return fail(damageMessage(file, line));
    }

    const QString work = scratchName(file, "editando");
    const QString check = scratchName(file, "conferindo");
    const auto cleanUp = [&] {
        QFile::remove(work);
        QFile::remove(check);
    };
    if (!writeScratch(work, before)) {
        cleanUp();
        return writeFailed(QStringLiteral("disco cheio"));
    }
    qsizetype keys = 0;
    {
        QSettings edited(work, QSettings::IniFormat);
        if (value)
            edited.setValue(key, *value);
        else
            edited.remove(key);
        edited.sync();
        keys = edited.allKeys().size();
        if (edited.status() != QSettings::NoError) {
            cleanUp();
            return writeFailed(QStringLiteral("o arquivo não pôde ser montado"));
        }
    }
    bool ok = false;
    const QByteArray after = readAll(work, &ok);
    // What reached the disk must read back to the same settings: a cut copy never replaces the file.
    if (ok) ok = writeScratch(check, after);
    if (ok) {
        QSettings reread(check, QSettings::IniFormat);
        ok = reread.status() == QSettings::NoError && reread.allKeys().size() == keys &&
             (value ? reread.value(key).toString() == value->toString() : !reread.contains(key));
    }
    cleanUp();
    if (!ok || badLine(after)) return writeFailed(QStringLiteral("disco cheio"));
    QString why;
    const bool written = writeFileDurably(file, after, &why);
    forgetParsed();
    if (!written) return writeFailed(why);
    // Qt keeps what it parsed while a file's size and time are unchanged: a change of the same size in the
    // same clock tick must still look new to it.
    if (old.exists()) {
        const QDateTime was = old.lastModified();
        QFile replaced(file);
        if (QFileInfo(file).lastModified() <= was && replaced.open(QIODevice::ReadWrite))
            replaced.setFileTime(was.addMSecs(1), QFileDevice::FileModificationTime);
    }
    forgetParsed();
    return true;
}

} // namespace

bool Settings::setValue(const QString& key, const QVariant& value, QString* error) {
    return edit(key, value, error);
}

bool Settings::remove(const QString& key, QString* error) {
    return edit(key, std::nullopt, error);
}

QString Settings::damage() {
    const QString file = fileName();
    if (!QFile::exists(file)) return {};
    bool ok = false;
    const QByteArray text = readAll(file, &ok);
    if (!ok) return QStringLiteral("Não foi possível ler o arquivo de configurações %1.").arg(file);
    const int line = badLine(text);
    return line ? damageMessage(file, line) : QString();
}

void Settings::sync() {
    forgetParsed();
}

QString Settings::dataFile() {
    return databaseFile(QStringLiteral("Kalmiro"));
}

QString Settings::databaseFile(const QString& alias) {
    const QString set = value(QStringLiteral("Dados/") + alias).toString().trimmed();
    if (set.isEmpty())
        return rootFolder() + QStringLiteral("/dados/") + alias.toLower() + QStringLiteral(".db");
    const bool windowsStyle =
        set.contains(QLatin1Char('\\')) || (set.size() >= 2 && set.at(1) == QLatin1Char(':'));
    if (windowsStyle) return mapPath(set);
    if (QDir::isAbsolutePath(set)) return QDir::cleanPath(set);
    return QDir::cleanPath(rootFolder() + QLatin1Char('/') + set);
}

} // namespace win
