#pragma once
// A small reader of backup archives, written apart from the writer, so tests can unpack what the
// program wrote: header, entries, segments and blocks, following "NEXT:DISK" across volume files; the
// small databases, sound or damaged, those tests archive; and the workstation that posts during a backup.
#include "platform/bde/Database.h"
#include "platform/bde/Session.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QtEndian>
#include <gtest/gtest.h>

#include <zlib.h>

#include <memory>

namespace backuptest {

struct Segment {
    int volume = 1;
    QList<qint32> blocks; // the block lengths as stored (negative: raw)
};

struct Entry {
    QByteArray name;
    qint32 date = 0;
    QByteArray data;
    QList<Segment> segments;
};

struct Archive {
    QByteArray title;
    qint32 total = 0;
    qint32 count = 0;
    QList<Entry> entries;
    QStringList volumes;   // the files read, in order
    bool complete = false; // the closing zero was found
    QString error;         // empty when the layout held
    const Entry* find(const QByteArray& name) const {
        for (const Entry& e : entries)
            if (e.name == name) return &e;
        return nullptr;
    }
};

inline QString volumeFile(const QString& first, int volume) {
    if (volume == 1) return first;
    const QString name = QFileInfo(first).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? first : first.left(first.size() - (name.size() - dot));
    return base + QStringLiteral(".%1").arg(volume, 3, 10, QLatin1Char('0'));
}

class Reader {
public:
    // Reads from the files of a multi-volume archive, or from bytes already in memory (one volume).
    explicit Reader(const QString& first) : m_first(first) {}
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes), m_inMemory(true) {}

    Archive read() {
        Archive a;
        if (!open(1, a)) return a;
        qint32 titleLength = 0;
        if (!readInt(titleLength) || !readBytes(titleLength, a.title) || !readInt(a.total) ||
            !readInt(a.count))
            return fail(a, "short header");
        Entry* current = nullptr;
        for (;;) {
            qint32 length = 0;
            if (!readInt(length)) return fail(a, "archive ends without its closing zero");
            if (length == 0) {
                a.complete = true;
                if (!atEnd()) return fail(a, "bytes after the closing zero");
                return a;
            }
            QByteArray name;
            if (length < 0 || !readBytes(length, name)) return fail(a, "bad entry name");
            if (name.startsWith("NEXT:DISK")) {
                if (!current) return fail(a, "NEXT:DISK before any file");
                if (!atEnd()) return fail(a, "bytes after NEXT:DISK");
                if (!open(name.mid(9).toInt(), a)) return a;
                if (!readSegment(*current, a)) return a;
                continue;
            }
            a.entries.append(Entry{name, 0, {}, {}});
            current = &a.entries.last();
            if (!readInt(current->date)) return fail(a, "missing date");
            while (peekSegmentMark())
                if (!readSegment(*current, a)) return a;
        }
    }

private:
    Archive& fail(Archive& a, const char* why) {
        a.error =
            QString::fromLatin1(why) + QStringLiteral(" (volume %1, offset %2)").arg(m_volume).arg(m_pos);
        return a;
    }
    bool open(int volume, Archive& a) {
        m_volume = volume;
        m_pos = 0;
        if (m_inMemory) {
            if (volume != 1) return fail(a, "a stream has one volume"), false;
            m_data = m_bytes;
            a.volumes << QStringLiteral(":memory:");
            return true;
        }
        const QString path = volumeFile(m_first, volume);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return fail(a, "volume missing"), false;
        m_data = f.readAll();
        a.volumes << path;
        return true;
    }
    bool atEnd() const { return m_pos >= m_data.size(); }
    bool readBytes(qint64 n, QByteArray& out) {
        if (n < 0 || m_pos + n > m_data.size()) return false;
        out = m_data.mid(m_pos, n);
        m_pos += n;
        return true;
    }
    bool readInt(qint32& v) {
        QByteArray b;
        if (!readBytes(4, b)) return false;
        v = qFromLittleEndian<qint32>(b.constData());
        return true;
    }
    bool peekSegmentMark() const { return m_data.mid(m_pos, 4) == QByteArray("EC2\0", 4); }
    bool readSegment(Entry& e, Archive& a) {
        QByteArray mark;
        if (!readBytes(4, mark) || mark != QByteArray("EC2\0", 4))
            return fail(a, "segment mark missing"), false;
        Segment s;
        s.volume = m_volume;
        for (;;) {
            qint32 length = 0;
            if (!readInt(length)) return fail(a, "segment without its end"), false;
            if (length == 0) break;
            s.blocks << length;
            QByteArray block;
            if (qAbs(length) > 16384 || !readBytes(qAbs(length), block)) return fail(a, "bad block"), false;
            if (length < 0) {
                e.data += block;
                continue;
            }
            QByteArray plain(16384, Qt::Uninitialized);
            uLongf plainLength = static_cast<uLongf>(plain.size());
            if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &plainLength,
                           reinterpret_cast<const Bytef*>(block.constData()),
                           static_cast<uLong>(block.size())) != Z_OK)
                return fail(a, "block is not a whole zlib stream"), false;
            e.data += plain.left(static_cast<qsizetype>(plainLength));
        }
        e.segments << s;
        return true;
    }

    QString m_first;
    QByteArray m_bytes;
    bool m_inMemory = false;
    QByteArray m_data;
    qint64 m_pos = 0;
    int m_volume = 1;
};

inline Archive readArchive(const QString& first) {
    return Reader(first).read();
}
inline Archive readArchiveBytes(const QByteArray& bytes) {
    return Reader(bytes).read();
}

// A small SQLite database; `damaged` overwrites one of its pages with garbage, as a disk fault would.
inline void makeDatabase(const QString& path, bool damaged = false) {
    const QString connection = QStringLiteral("fixture:") + path;
    {
        QSqlDatabase conn = QSqlDatabase::addDatabase("QSQLITE", connection);
        conn.setDatabaseName(path);
        EXPECT_TRUE(conn.open());
        QSqlQuery q(conn);
        EXPECT_TRUE(q.exec("CREATE TABLE T (A INTEGER PRIMARY KEY, B TEXT)"));
        EXPECT_TRUE(q.exec("CREATE INDEX IB ON T (B)"));
        conn.transaction();
        q.prepare("INSERT INTO T (B) VALUES (?)");
        for (int i = 0; i < 2000; ++i) {
            q.addBindValue(QString(100, 'x') + QString::number(i));
            q.exec();
        }
        conn.commit();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!damaged) return;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(4096 * 5);
    f.write(QByteArray(4096, '\x55'));
}

// Every file of a folder with a digest of its bytes: what a run must leave exactly as it found.
inline QMap<QString, QByteArray> contents(const QString& dir) {
    QMap<QString, QByteArray> all;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(dir + "/" + name);
        f.open(QIODevice::ReadOnly);
        all.insert(name, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().left(16));
    }
    return all;
}

// A workstation's child routine: posts sales of twenty rows each to the table VENDAS (N, TEXTO) of the
// data database until <root>/stop exists, and marks <root>/started after its first fifty.
inline int postSalesUntilStopped() {
    bde::Database& db = bde::Session::instance().dataDatabase();
    const QString root = QDir::cleanPath(qEnvironmentVariable("VALDORA_ROOT"));
    bool started = false;
    for (int n = 1; n < 2000000 && !QFile::exists(root + "/stop"); ++n) {
        bde::Transaction t(db);
        for (int i = 0; i < 20; ++i)
            db.exec("INSERT INTO VENDAS (TEXTO) VALUES (?)", {QString(200, QChar('a' + (n + i) % 26))})
                .finish();
        t.commit();
        if (!started && n >= 50) {
            QFile(root + "/started").open(QIODevice::WriteOnly);
            started = true;
        }
    }
    return 0;
}

} // namespace backuptest
