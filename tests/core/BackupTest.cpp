// The backup archive: its layout byte for byte, blocks and segments, volumes read back whole, the file
// list and its masks, the identity list, the archive-flag stand-in, errors, and a database archived while
// another process keeps writing to it.
#include "core/backup.h"
#include "core/BackupReader.h"
#include "platform/bde/Database.h"
#include "platform/bde/Session.h"
#include "support/Child.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtEndian>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <memory>

using core::TBackupFile;
using namespace backuptest;

namespace {

QString rootPath() {
    return QDir::cleanPath(qEnvironmentVariable("VALDORA_ROOT"));
}

QByteArray randomBytes(int n, quint32 seed) {
    QRandomGenerator g(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = static_cast<char>(g.generate() & 0xFF);
    return b;
}

QByteArray le32(qint32 v) {
    QByteArray b(4, Qt::Uninitialized);
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray lenText(const QByteArray& text) {
    return le32(static_cast<qint32>(text.size())) + text;
}

// Adler-32 as the zlib format defines it, so the fixture owes nothing to the writer's library.
quint32 adler(const QByteArray& data) {
    quint32 a = 1, b = 0;
    for (const char c : data) {
        a = (a + static_cast<quint8>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// A zlib stream at level 0: header 78 01, one final stored deflate block, Adler-32 big-endian.
QByteArray storedZlib(const QByteArray& data) {
    QByteArray z("\x78\x01\x01", 3);
    const quint16 len = static_cast<quint16>(data.size());
    z += char(len & 0xFF);
    z += char(len >> 8);
    z += char(~len & 0xFF);
    z += char((~len >> 8) & 0xFF);
    z += data;
    const quint32 sum = adler(data);
    for (int shift : {24, 16, 8, 0})
        z += char((sum >> shift) & 0xFF);
    return z;
}

// Takes away root's right to read and write anywhere, so file permissions stop this process too.
void dropFileRights() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[cap / 32].effective &= ~(1u << (cap % 32));
    syscall(SYS_capset, &header, data);
}

class BackupTest : public testsupport::RootTest {
protected:
    void SetUp() override {
        // Temporary files go below the root, so a test can see that none are left.
        m_tmp = qgetenv("TMPDIR");
        m_hadTmp = qEnvironmentVariableIsSet("TMPDIR");
        QDir().mkpath(rootPath() + "/tmp");
        qputenv("TMPDIR", QFile::encodeName(rootPath() + "/tmp"));
    }
    void TearDown() override {
        if (m_hadTmp)
            qputenv("TMPDIR", m_tmp);
        else
            qunsetenv("TMPDIR");
    }

    QString folder(const QString& name) {
        const QString path = rootPath() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }
    QString write(const QString& path, const QByteArray& bytes, const QDateTime& when = {}) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        if (when.isValid()) {
            f.open(QIODevice::ReadWrite);
            f.setFileTime(when, QFileDevice::FileModificationTime);
        }
        return QDir::cleanPath(path);
    }
    // What the archive left in the temporary folder (the runtime folder Qt makes there is not ours).
    QStringList tmpLeft() const {
        QStringList left = QDir(rootPath() + "/tmp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        left.removeIf([](const QString& n) { return n.startsWith("runtime-"); });
        return left;
    }

    // A component with errors collected rather than shown.
    std::unique_ptr<TBackupFile> component() {
        auto b = std::make_unique<TBackupFile>();
        b->SetBackupMode(core::bmAll);
        b->SetSetArchiveFlag(false);
        b->OnError = [this](QObject*, int code, const QString& text) {
            errors << QStringLiteral("%1 %2").arg(code).arg(text);
        };
        b->SetArchiveMarksFile(rootPath() + "/marks.txt");
        return b;
    }

    QStringList errors;
    QByteArray m_tmp;
    bool m_hadTmp = false;
};

// The archive against a fixture built by hand from the layout: header, entries with their names as found
// (case kept) and packed dates, an empty file with no segment, a raw block with a negative length, a zlib
// block, the segment ends and the closing zero.
TEST_F(BackupTest, LayoutMatchesTheFormatByteForByte) {
    const QString dir = folder("Dados");
    const QDateTime when(QDate(2024, 3, 15), QTime(10, 20, 31));
    const QByteArray big = randomBytes(16384 + 5, 7);
    const QString a = write(dir + "/A_Vazio.DB", {}, when);
    const QString b = write(dir + "/b.dat", big, when);
    const QString archive = rootPath() + "/saida.bck";
    auto bk = component();
    bk->SetBackupTitle(QStringLiteral("Cópia"));
    bk->SetCompressionLevel(core::clNone);
    ASSERT_TRUE(bk->BackupFiles({dir + "/*.*"}, archive));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(';').toStdString();

    const qint32 date = (((2024 - 1980) << 9 | 3 << 5 | 15) << 16) | (10 << 11 | 20 << 5 | 31 / 2);
    QByteArray expected;
    expected += lenText(QByteArray("C\xF3pia"));    // the title in the Windows code page
    expected += le32(big.size());                   // total of the sizes
    expected += le32(2);                            // entry count
    expected += lenText(a.toLatin1()) + le32(date); // empty: no segment at all
    expected += lenText(b.toLatin1()) + le32(date);
    expected += QByteArray("EC2\0", 4);
    expected += le32(-16384) + big.left(16384); // level 0 cannot fit a whole block: stored raw
    const QByteArray tail = storedZlib(big.mid(16384));
    expected += le32(tail.size()) + tail;
    expected += le32(0); // end of segment
    expected += le32(0); // end of archive
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toHex(), expected.toHex());
}

// The block and segment edge cases, each on a one-file archive written to the component's stream.
TEST_F(BackupTest, BlocksAndSegmentsFollowTheDataTheyHold) {
    struct Case {
        const char* what;
        QByteArray data;
        QList<int> signs; // per block: +1 zlib stream, -1 raw
        int segments;
    };
    const QList<Case> cases = {
        {"random bytes are stored raw", randomBytes(16384, 1), {-1}, 1},
        {"zeros become a short zlib stream", QByteArray(16384, '\0'), {+1}, 1},
        {"exactly one block, then the segment end", QByteArray(16384, 'x'), {+1}, 1},
        {"one byte over a block gives two", QByteArray(16385, 'x'), {+1, +1}, 1},
        {"an empty file has no segment", QByteArray(), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = folder(QString::fromLatin1(c.what).replace(' ', '_'));
        const QString file = write(dir + "/f.bin", c.data);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        auto bk = component();
        bk->SetCompressionLevel(core::clMax);
        bk->SetStream(&out);
        ASSERT_TRUE(bk->BackupFiles({dir + "/*.*"}, ":STREAM"));
        const Archive ar = readArchiveBytes(out.data());
        ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
        ASSERT_EQ(ar.entries.size(), 1);
        const Entry& e = ar.entries[0];
        EXPECT_EQ(e.data, c.data);
        ASSERT_EQ(e.segments.size(), c.segments);
        if (c.segments == 0) continue;
        QList<int> signs;
        for (qint32 len : e.segments[0].blocks)
            signs << (len > 0 ? 1 : -1);
        EXPECT_EQ(signs, c.signs);
        if (c.signs == QList<int>{+1} && c.data.count('\0') == c.data.size()) {
            EXPECT_LT(e.segments[0].blocks[0], 100);
        }
    }
}

// A small data folder over three volumes: every volume within the limit, the "Insira disco" box for each
// new one, and every file's bytes read back across the volume changes.
TEST_F(BackupTest, ThreeVolumesReadBackWhole) {
    const QString dir = folder("dados");
    QHash<QString, QByteArray> files;
    files[write(dir + "/acadclie.db.txt", "CLIENTE 1\r\nCLIENTE 2\r\n")] = "CLIENTE 1\r\nCLIENTE 2\r\n";
    files[write(dir + "/bancos.dat", QByteArray(3000, 'b'))] = QByteArray(3000, 'b');
    files[write(dir + "/vazio.txt", {})] = {};
    const QByteArray big = randomBytes(40000, 3); // three raw blocks, last in name order
    files[write(dir + "/zz_grande.bin", big)] = big;
    const QString archive = rootPath() + "/copias/Auto2512.bck";
    QDir().mkpath(rootPath() + "/copias");

    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(QStringLiteral("Insira disco número 2 ."), vcl::mrOk)
        .answer(QStringLiteral("Insira disco número 3 ."), vcl::mrOk);
    auto bk = component();
    bk->SetMaxSize(20000);
    bk->SetSaveFileID(true);
    ASSERT_TRUE(bk->BackupFiles({dir + "/*.*"}, archive));
    EXPECT_EQ(dialogs.pending(), 0);

    const Archive ar = readArchive(archive);
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    EXPECT_TRUE(ar.complete);
    ASSERT_EQ(ar.volumes, (QStringList{archive, rootPath() + "/copias/Auto2512.002",
                                       rootPath() + "/copias/Auto2512.003"}));
    EXPECT_FALSE(QFile::exists(rootPath() + "/copias/Auto2512.004"));
    for (const QString& v : ar.volumes)
        EXPECT_LE(QFileInfo(v).size(), 20000) << v.toStdString();
    EXPECT_EQ(ar.count, 4);
    ASSERT_EQ(ar.entries.size(), 5);
    EXPECT_EQ(ar.entries[0].name, "FILE:LIST");
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        const Entry* e = ar.find(it.key().toLatin1());
        ASSERT_NE(e, nullptr) << it.key().toStdString();
        EXPECT_EQ(e->data, it.value()) << it.key().toStdString();
    }
    const Entry* last = ar.find((dir + "/zz_grande.bin").toLatin1());
    ASSERT_EQ(last->segments.size(), 3);
    EXPECT_EQ(last->segments[2].volume, 3);
}

// No block starts within a block and a margin of the limit, so no volume outgrows it; a limit smaller than
// one block still moves on, one block per volume, instead of making empty volumes for ever.
TEST_F(BackupTest, VolumesStayWithinTheLimit) {
    const QString dir = folder("dados");
    const QByteArray data = randomBytes(200000, 9);
    write(dir + "/a.bin", data);
    struct Case {
        qint64 maxSize;
        int volumes;
    };
    for (const Case c : {Case{60000, 5}, Case{1000, 13}}) {
        SCOPED_TRACE(c.maxSize);
        const QString archive = rootPath() + QStringLiteral("/v%1/x.bck").arg(c.maxSize);
        QDir().mkpath(QFileInfo(archive).absolutePath());
        auto bk = component();
        bk->SetMaxSize(c.maxSize);
        bk->OnNeedDisk = [](QObject*, quint16, bool&) {};
        ASSERT_TRUE(bk->BackupFiles({dir + "/a.bin"}, archive));
        const Archive ar = readArchive(archive);
        ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
        EXPECT_EQ(ar.volumes.size(), c.volumes);
        ASSERT_EQ(ar.entries.size(), 1);
        EXPECT_EQ(ar.entries[0].data, data);
        if (c.maxSize > TBackupFile::VolumeReserve) {
            for (const QString& v : ar.volumes)
                EXPECT_LE(QFileInfo(v).size(), c.maxSize);
        }
    }
}

// Cancel at the disk prompt: the result is False, no error box follows, and no volume of the unfinished
// archive is left under an archive's name.
TEST_F(BackupTest, CancelAtTheDiskPromptLeavesNoArchive) {
    const QString dir = folder("dados");
    write(dir + "/a.bin", randomBytes(50000, 4));
    const QString archive = folder("saida") + "/x.bck";
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(QStringLiteral("Insira disco número 2 ."), vcl::mrCancel);
    auto bk = component();
    bk->SetMaxSize(20000);
    EXPECT_FALSE(bk->BackupFiles({dir + "/*.*"}, archive));
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(QDir(rootPath() + "/saida").isEmpty());
}

// OnProgress sees 0 first, the file names with rising percents, and 100 last; clearing Continue stops
// the archive before its closing zero.
TEST_F(BackupTest, ProgressReportsAndCanStop) {
    const QString dir = folder("dados");
    const QString file = write(dir + "/a.bin", randomBytes(40000, 5));
    QList<int> percents;
    QStringList names;
    auto bk = component();
    bk->OnProgress = [&](QObject*, const QString& name, core::TPercentage p, bool&) {
        percents << p;
        names << name;
    };
    ASSERT_TRUE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/x.bck"));
    EXPECT_EQ(percents, (QList<int>{0, 40, 81, 100, 100}));
    EXPECT_EQ(names, (QStringList{QString(), file, file, file, QString()}));

    bk->OnProgress = [](QObject*, const QString& name, core::TPercentage, bool& cont) {
        if (!name.isEmpty()) cont = false;
    };
    EXPECT_FALSE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/y.bck"));
    EXPECT_FALSE(QFile::exists(rootPath() + "/y.bck"));
    EXPECT_TRUE(errors.isEmpty());
}

// Which files the masks take: "*.*" also names without a dot, " /s" every subfolder, a name reached by two
// masks once, never the archive being written nor its other volumes, and Windows masks mapped into the root.
TEST_F(BackupTest, MasksListEachFileOnceAndNeverTheArchive) {
    const QString dir = folder("dados");
    const QString semPonto = write(dir + "/LEIAME", "x");
    const QString tabela = write(dir + "/Acadprod.DB", "produtos");
    const QString sub = write(dir + "/Sub/Pasta/nota.txt", "nota");
    write(dir + "/Auto0101.bck", "old archive");
    write(dir + "/Auto0101.002", "old volume");
    const QString outro = write(dir + "/Auto0101.txt", "not a volume");
    auto names = [](const Archive& ar) {
        QStringList n;
        for (const Entry& e : ar.entries)
            n << QString::fromLatin1(e.name);
        n.sort();
        return n;
    };
    auto bk = component();
    ASSERT_TRUE(bk->BackupFiles({tabela, dir + "/*.*", dir + "/*.DB"}, dir + "/Auto0101.bck"));
    EXPECT_EQ(names(readArchive(dir + "/Auto0101.bck")), (QStringList{tabela, outro, semPonto}));

    ASSERT_TRUE(bk->BackupFiles({dir + "/*.txt /s"}, rootPath() + "/r.bck"));
    EXPECT_EQ(names(readArchive(rootPath() + "/r.bck")), (QStringList{outro, sub}));

    write(rootPath() + "/c/Dados/x.dat", "c");
    ASSERT_TRUE(bk->BackupFiles({"C:\\DADOS\\*.*"}, "c:\\copia.bck"));
    const Archive ar = readArchive(rootPath() + "/c/copia.bck");
    EXPECT_EQ(names(ar), QStringList{(rootPath() + "/c/Dados/x.dat")});
}

// The identity list: first entry "FILE:LIST", one CR LF line per file (name, tab, packed date, "=", size),
// its length counted in the total but not in the entry count; its temporary file is gone afterwards.
TEST_F(BackupTest, IdentityListDescribesEveryFile) {
    const QString dir = folder("dados");
    const QDateTime when(QDate(2025, 12, 24), QTime(8, 0, 0));
    const QString a = write(dir + "/a.txt", "abc", when);
    const QString b = write(dir + "/b.txt", QByteArray(70000, 'b'), when);
    auto bk = component();
    bk->SetSaveFileID(true);
    ASSERT_TRUE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/x.bck"));
    const Archive ar = readArchive(rootPath() + "/x.bck");
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    ASSERT_EQ(ar.entries.size(), 3);
    const qint32 date = TBackupFile::PackDosDateTime(when);
    const QByteArray list = a.toLatin1() + "\t" + QByteArray::number(date) + "=3\r\n" + b.toLatin1() + "\t" +
                            QByteArray::number(date) + "=70000\r\n";
    EXPECT_EQ(ar.entries[0].name, "FILE:LIST");
    EXPECT_EQ(ar.entries[0].data, list);
    EXPECT_EQ(ar.count, 2);
    EXPECT_EQ(ar.total, 3 + 70000 + list.size());
    EXPECT_TRUE(tmpLeft().isEmpty()) << tmpLeft().join(' ').toStdString();
}

// The archive-flag stand-in: an incremental backup stores only files changed since they were last stored;
// a backup that failed moves no mark, so its files go into the next one again.
TEST_F(BackupTest, IncrementalStoresOnlyChangedFiles) {
    const QString dir = folder("dados");
    const QDateTime old(QDate(2025, 1, 1), QTime(9, 0));
    const QString a = write(dir + "/a.txt", "um", old);
    const QString b = write(dir + "/b.txt", "dois", old);
    auto bk = component();
    bk->SetBackupMode(core::bmIncremental);
    EXPECT_TRUE(bk->SetArchiveFlag());
    auto stored = [&](const QString& archive) {
        QStringList n;
        for (const Entry& e : readArchive(archive).entries)
            n << QString::fromLatin1(e.name);
        return n;
    };
    ASSERT_TRUE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/1.bck"));
    EXPECT_EQ(stored(rootPath() + "/1.bck"), (QStringList{a, b}));
    ASSERT_TRUE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/2.bck"));
    EXPECT_TRUE(stored(rootPath() + "/2.bck").isEmpty());

    write(b, "dois!", old.addSecs(60));
    bk->OnProgress = [&](QObject*, const QString& name, core::TPercentage, bool& cont) {
        if (name == b) cont = false; // after b is stored whole, before the archive's end
    };
    EXPECT_FALSE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/3.bck"));
    EXPECT_FALSE(QFile::exists(rootPath() + "/3.bck"));
    bk->OnProgress = nullptr;
    ASSERT_TRUE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/4.bck"));
    EXPECT_EQ(stored(rootPath() + "/4.bck"), QStringList{b});

    bk->SetBackupMode(core::bmAll);
    ASSERT_TRUE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/5.bck"));
    EXPECT_EQ(stored(rootPath() + "/5.bck").size(), 2);
}

// Errors: each code's text, reported once through OnError or, without a handler, in an error box; an
// archive that cannot be created fails with code 4 and False.
TEST_F(BackupTest, ErrorsAreReportedOnceWithTheirTexts) {
    const QList<std::pair<int, QString>> texts = {
        {1, "Cannot read file"},
        {2, "Overwriting file failed"},
        {3, "Cannot read archive"},
        {4, "Cannot write to archive"},
        {5, "Invalid archive type"},
        {6, "Compression error"},
        {7, "Cannot create temporary file to save the file IDs"},
    };
    for (const auto& [code, text] : texts)
        EXPECT_EQ(TBackupFile::ErrorText(code), text) << code;

    const QString dir = folder("dados");
    write(dir + "/a.txt", "x");
    auto bk = component();
    EXPECT_FALSE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/nao/existe/x.bck"));
    EXPECT_EQ(errors, QStringList{"4 Cannot write to archive"});
    EXPECT_EQ(bk->LastError(), 4);

    bk->OnError = nullptr;
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(QStringLiteral("Cannot write to archive"), vcl::mrOk);
    EXPECT_FALSE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/nao/existe/x.bck"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].type, vcl::mtError);

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    bk->OnError = [this](QObject*, int code, const QString&) { errors << QString::number(code); };
    bk->SetStream(&readOnly);
    EXPECT_FALSE(bk->BackupFiles({dir + "/*.*"}, ":stream"));
    EXPECT_EQ(errors.last(), "4");
}

// A file the program may not read stops the archive with "Cannot read file".
// (In a process of its own, which gives up the rights that read any file.)
TEST_F(BackupTest, UnreadableFileStopsWithCode1) {
    const QString dir = folder("dados");
    const QString locked = write(dir + "/a.txt", "segredo");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    std::unique_ptr<QProcess> child(
        testsupport::startChild("backup_run", {"unreadable", dir, rootPath() + "/x.bck", locked}));
    const bool finished = child->waitForFinished(60000);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(finished);
    if (child->exitCode() == 77) GTEST_SKIP() << "running with rights that read any file";
    EXPECT_EQ(child->exitCode(), core::beCannotReadFile);
    EXPECT_FALSE(QFile::exists(rootPath() + "/x.bck"));
}

// A file that goes away after the list was made is skipped, whether before the sizes are summed or while
// an earlier file is being stored; the archive is whole without it.
TEST_F(BackupTest, FileGoneAfterListingIsSkipped) {
    const QString dir = folder("dados");
    const QString a = write(dir + "/a.txt", "um");
    const QString b = write(dir + "/b.txt", "dois");
    const QString c = write(dir + "/c.txt", "tres");
    auto bk = component();
    bk->OnProgress = [&](QObject*, const QString& name, core::TPercentage, bool&) {
        if (name.isEmpty()) QFile::remove(b);
        if (name == a) QFile::remove(c);
    };
    ASSERT_TRUE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/x.bck"));
    const Archive ar = readArchive(rootPath() + "/x.bck");
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    EXPECT_TRUE(ar.complete);
    EXPECT_EQ(ar.count, 2); // b was gone before the count, c only after it
    ASSERT_EQ(ar.entries.size(), 1);
    EXPECT_EQ(ar.entries[0].name, a.toLatin1());
    EXPECT_TRUE(errors.isEmpty());
}

// A listed file that can no longer be opened (here it became a folder) stops the archive with "Cannot read
// file", reported once; no archive is left.
TEST_F(BackupTest, FileThatCannotBeOpenedStopsWithCode1) {
    const QString dir = folder("dados");
    const QString a = write(dir + "/a.txt", "um");
    const QString b = write(dir + "/b.txt", "dois");
    auto bk = component();
    bk->OnProgress = [&](QObject*, const QString& name, core::TPercentage, bool&) {
        if (name == a && QFile::remove(b)) QDir().mkdir(b);
    };
    EXPECT_FALSE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/x.bck"));
    EXPECT_EQ(errors, QStringList{"1 Cannot read file"});
    EXPECT_FALSE(QFile::exists(rootPath() + "/x.bck"));
}

// Database snapshots are made in the work folder (by default "Backup" beside the program, under the root),
// in a folder of the run's own, and removed after.
TEST_F(BackupTest, SnapshotsGoToTheWorkFolder) {
    const QString dir = folder("dados");
    {
        QSqlDatabase conn = QSqlDatabase::addDatabase("QSQLITE", "trabalho");
        conn.setDatabaseName(dir + "/t.db");
        ASSERT_TRUE(conn.open());
        QSqlQuery q(conn);
        ASSERT_TRUE(q.exec("CREATE TABLE T (A)"));
    }
    QSqlDatabase::removeDatabase("trabalho");
    for (const QString& work : {QString(), folder("trabalho")}) {
        SCOPED_TRACE(work.toStdString());
        QStringList seen;
        auto bk = component();
        bk->SetWorkFolder(work);
        const QString used = work.isEmpty() ? rootPath() + "/c/Sistema/Backup" : work;
        EXPECT_EQ(bk->WorkFolder(), used);
        bk->OnProgress = [&](QObject*, const QString& name, core::TPercentage, bool&) {
            if (name.isEmpty()) return;
            TBackupFile other; // another run's clearing spares a live one
            other.SetWorkFolder(work);
            other.ClearLeftovers();
            for (const QString& run : QDir(used).entryList({"copia-*"}, QDir::Dirs))
                seen << run + ": " + QDir(used + "/" + run).entryList(QDir::Files).join(' ');
        };
        ASSERT_TRUE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/x.bck"));
        ASSERT_EQ(seen.size(), 1);
        EXPECT_TRUE(seen[0].contains(": 0.db")) << seen[0].toStdString();
        EXPECT_TRUE(QDir(used).isEmpty());
        EXPECT_TRUE(tmpLeft().isEmpty());
    }
}

TEST_F(BackupTest, PackedDosDatesAndVolumeNames) {
    struct DateCase {
        QDateTime when;
        quint32 packed;
    };
    const QList<DateCase> dates = {
        {QDateTime(QDate(2024, 3, 15), QTime(10, 20, 31)), 0x586F528Fu},
        {QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0)), 0x00210000u},
        {QDateTime(QDate(1975, 6, 1), QTime(12, 0, 0)), 0x00210000u}, // before DOS dates: its first day
        {QDateTime(QDate(2107, 12, 31), QTime(23, 59, 59)), 0xFF9FBF7Du},
        {QDateTime(QDate(2200, 1, 1), QTime(1, 0, 0)), 0xFF9FBF7Du}, // after: its last
    };
    for (const DateCase& c : dates)
        EXPECT_EQ(static_cast<quint32>(TBackupFile::PackDosDateTime(c.when)), c.packed)
            << c.when.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(TBackupFile::VolumeName("/x/Auto2512.bck", 1), "/x/Auto2512.bck");
    EXPECT_EQ(TBackupFile::VolumeName("/x/Auto2512.bck", 2), "/x/Auto2512.002");
    EXPECT_EQ(TBackupFile::VolumeName("/x.y/copia", 12), "/x.y/copia.012");
    EXPECT_EQ(TBackupFile::ZlibLevel(core::clFastest), 1);
    EXPECT_EQ(TBackupFile::ZlibLevel(core::clNone), 0);
    EXPECT_EQ(TBackupFile::ZlibLevel(core::clDefault), -1);
    EXPECT_EQ(TBackupFile::ZlibLevel(core::clMax), 9);
    TBackupFile b;
    EXPECT_EQ(b.Version(), "3.00");
    b.SetVersion("9.99");
    EXPECT_EQ(b.Version(), "3.00");
    EXPECT_EQ(b.BackupMode(), core::bmIncremental);
    EXPECT_EQ(b.CompressionLevel(), core::clFastest);
}

} // namespace

// A workstation that keeps posting sales until told to stop.
VALDORA_CHILD(backup_writer) {
    bde::Session::instance()
        .dataDatabase()
        .exec("CREATE TABLE IF NOT EXISTS VENDAS (N INTEGER PRIMARY KEY, TEXTO TEXT)")
        .finish();
    return postSalesUntilStopped();
}

namespace {

// The database is archived from a consistent snapshot while another process writes to it: the copy the
// archive holds opens and passes the integrity check, and the live -wal and -shm files stay out of it.
TEST_F(BackupTest, LiveDatabaseIsArchivedFromAConsistentSnapshot) {
    const QString data = QFileInfo(bde::Session::instance().dataDatabase().filePath()).absolutePath();
    const QString dbFile = QDir::cleanPath(bde::Session::instance().dataDatabase().filePath());
    write(data + "/LEIAME.txt", "dados");
    std::unique_ptr<QProcess> child(testsupport::startChild("backup_writer"));
    for (int i = 0; i < 600 && !QFile::exists(rootPath() + "/started"); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(rootPath() + "/started"));
    ASSERT_TRUE(QFile::exists(dbFile + "-wal"));

    auto bk = component();
    bk->SetCompressionLevel(core::clMax);
    bk->SetSaveFileID(true);
    const bool ok = bk->BackupFiles({data + "/*.*"}, rootPath() + "/copia.bck");
    write(rootPath() + "/stop", {});
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(child->exitCode(), 0);
    ASSERT_TRUE(ok) << errors.join(';').toStdString();

    const Archive ar = readArchive(rootPath() + "/copia.bck");
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    for (const Entry& e : ar.entries) {
        EXPECT_FALSE(e.name.endsWith("-wal")) << e.name.constData();
        EXPECT_FALSE(e.name.endsWith("-shm")) << e.name.constData();
    }
    const Entry* db = ar.find(dbFile.toLatin1());
    ASSERT_NE(db, nullptr);
    ASSERT_NE(ar.find((data + "/LEIAME.txt").toLatin1()), nullptr);
    EXPECT_TRUE(ar.entries[0].data.contains(dbFile.toLatin1() + "\t"));

    const QString restored = rootPath() + "/restaurado.db";
    write(restored, db->data);
    int rows = 0;
    QString integrity;
    {
        QSqlDatabase conn = QSqlDatabase::addDatabase("QSQLITE", "restaurado");
        conn.setDatabaseName(restored);
        ASSERT_TRUE(conn.open());
        QSqlQuery q(conn);
        ASSERT_TRUE(q.exec("PRAGMA integrity_check") && q.next());
        integrity = q.value(0).toString();
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM VENDAS") && q.next());
        rows = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase("restaurado");
    EXPECT_EQ(integrity, "ok");
    EXPECT_GT(rows, 0);
    EXPECT_EQ(rows % 20, 0) << "a transaction is in the copy in part";
    EXPECT_TRUE(tmpLeft().isEmpty()) << tmpLeft().join(' ').toStdString();
}

} // namespace

// Renames made by this program: a child that must die in the middle of putting an archive in place sets
// how many it lives through.
static int g_renamesBeforeDeath = -1;

extern "C" int rename(const char* from, const char* to) noexcept {
    const int result = renameat(AT_FDCWD, from, AT_FDCWD, to);
    if (result == 0 && g_renamesBeforeDeath > 0 && --g_renamesBeforeDeath == 0) raise(SIGKILL);
    return result;
}

// A backup run in a process of its own: archive <data>/*.* to <archive> in volumes of 20,000 bytes.
// "kill": at the third block it marks <root>/started and waits to be killed. "kill-in-place": it dies
// right after putting its first volume in place. "unwritable" and "unreadable <file>": bound by file
// permissions, with 77 when the archive's folder can still be written or the file read. The exit code is
// the error code.
VALDORA_CHILD(backup_run) {
    const QString root = QDir::cleanPath(qEnvironmentVariable("VALDORA_ROOT"));
    TBackupFile bk;
    bk.SetBackupMode(core::bmAll);
    bk.SetMaxSize(20000);
    bk.OnNeedDisk = [](QObject*, quint16, bool&) {};
    bk.OnError = [](QObject*, int code, const QString& text) {
        fprintf(stderr, "backup_run: %d %s\n", code, qPrintable(text));
    };
    int blocks = 0;
    if (args.value(0) == "kill") {
        bk.OnProgress = [&](QObject*, const QString& name, core::TPercentage, bool&) {
            if (name.isEmpty() || ++blocks < 3) return;
            QFile(root + "/started").open(QIODevice::WriteOnly);
            for (;;)
                QThread::msleep(100);
        };
    } else if (args.value(0) == "kill-in-place") {
        g_renamesBeforeDeath = 1;
    } else {
        dropFileRights();
        QFile probe(args.value(0) == "unreadable" ? args.value(3)
                                                  : QFileInfo(args.value(2)).path() + "/probe");
        if (args.value(0) == "unreadable" ? probe.open(QIODevice::ReadOnly)
                                          : probe.open(QIODevice::WriteOnly)) {
            if (args.value(0) != "unreadable") probe.remove();
            return 77;
        }
    }
    bk.BackupFiles({args.value(1) + "/*.*"}, args.value(2));
    return bk.LastError();
}

namespace {

// A folder with a database (so the run makes a snapshot) and enough data for several volumes, and an
// earlier three-volume archive of it in another folder.
class EarlierArchiveTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        dados = folder("dados");
        destino = folder("destino");
        arquivo = destino + "/Auto2512.bck";
        makeDatabase(dados + "/Kalmiro.db");
        write(dados + "/Fotos.bin", randomBytes(30000, 21));
        auto bk = component();
        bk->SetMaxSize(20000);
        bk->OnNeedDisk = [](QObject*, quint16, bool&) {};
        ASSERT_TRUE(bk->BackupFiles({dados + "/*.*"}, arquivo));
        anterior = contents(destino);
        ASSERT_GE(anterior.size(), 3);
        ASSERT_TRUE(anterior.contains("Auto2512.003"));
        write(dados + "/Novo.txt", "depois da primeira cópia");
    }
    QString trabalho() const { return rootPath() + "/c/Sistema/Backup"; }
    QString dados, destino, arquivo;
    QMap<QString, QByteArray> anterior;
};

// Whatever stops a run, the earlier archive keeps every volume byte for byte, nothing else is left beside
// it, and the run's snapshots are gone.
TEST_F(EarlierArchiveTest, FailedRunKeepsTheEarlierArchive) {
    struct Case {
        const char* what;
        std::function<void(TBackupFile&)> prepare;
        QString error; // the report's start; empty: no report
    };
    const QString damaged = dados + "/Estoque.db";
    const QList<Case> cases = {
        {"stopped from the progress",
         [](TBackupFile& bk) {
             bk.OnProgress = [](QObject*, const QString& name, core::TPercentage, bool& cont) {
                 if (!name.isEmpty()) cont = false;
             };
         },
         {}},
        {"cancelled at the second disk",
         [](TBackupFile& bk) { bk.OnNeedDisk = [](QObject*, quint16, bool& cont) { cont = false; }; },
         {}},
        {"a file that turned into a folder",
         [this](TBackupFile& bk) {
             bk.OnProgress = [this](QObject*, const QString& name, core::TPercentage, bool&) {
                 if (name.endsWith("Fotos.bin") && QFile::remove(dados + "/Novo.txt"))
                     QDir().mkdir(dados + "/Novo.txt");
             };
         },
         "1 Cannot read file"},
        {"a damaged database", [&](TBackupFile&) { makeDatabase(damaged, true); },
         "8 Banco de dados danificado; a cópia não foi feita: " + damaged + " ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        auto bk = component();
        bk->SetMaxSize(20000);
        bk->OnNeedDisk = [](QObject*, quint16, bool&) {};
        c.prepare(*bk);
        EXPECT_FALSE(bk->BackupFiles({dados + "/*.*"}, arquivo));
        if (c.error.isEmpty()) {
            EXPECT_TRUE(errors.isEmpty()) << errors.join(';').toStdString();
        } else {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].startsWith(c.error)) << errors[0].toStdString();
        }
        EXPECT_EQ(contents(destino), anterior);
        EXPECT_TRUE(QDir(trabalho()).isEmpty()) << QDir(trabalho()).entryList().join(' ').toStdString();
        QFile::remove(damaged);
        QDir().rmdir(dados + "/Novo.txt");
        write(dados + "/Novo.txt", "depois da primeira cópia");
    }
}

// A whole run replaces every volume; the earlier archive's volumes past the new last one go with it.
TEST_F(EarlierArchiveTest, WholeRunReplacesEveryVolume) {
    auto bk = component();
    ASSERT_TRUE(bk->BackupFiles({dados + "/*.*"}, arquivo));
    EXPECT_EQ(contents(destino).keys(), QStringList{"Auto2512.bck"});
    const Archive ar = readArchive(arquivo);
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    EXPECT_TRUE(ar.complete);
    EXPECT_NE(ar.find((dados + "/Novo.txt").toLatin1()), nullptr);
}

// A run killed midway (its third volume being written) leaves the earlier archive as it was; its snapshot
// and unfinished volumes are cleared by the next run, which then replaces the archive whole.
TEST_F(EarlierArchiveTest, KilledRunKeepsTheEarlierArchive) {
    std::unique_ptr<QProcess> child(testsupport::startChild("backup_run", {"kill", dados, arquivo}));
    for (int i = 0; i < 600 && !QFile::exists(rootPath() + "/started"); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(rootPath() + "/started"));
    child->kill();
    ASSERT_TRUE(child->waitForFinished(30000));

    const QMap<QString, QByteArray> depois = contents(destino);
    for (auto it = anterior.constBegin(); it != anterior.constEnd(); ++it)
        EXPECT_EQ(depois.value(it.key()), it.value()) << it.key().toStdString();
    QStringList inacabados = depois.keys(); // the killed run's volumes, under temporary names beside it
    inacabados.removeIf([&](const QString& n) { return anterior.contains(n); });
    EXPECT_EQ(inacabados.size(), 3) << inacabados.join(' ').toStdString();
    for (const QString& n : std::as_const(inacabados))
        EXPECT_TRUE(n.endsWith(".tmp")) << n.toStdString();
    const QStringList runs = QDir(trabalho()).entryList({"copia-*"}, QDir::Dirs);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(QDir(trabalho() + "/" + runs[0]).entryList({"*.db"}).size(), 1); // the killed run's snapshot

    auto bk = component();
    bk->SetMaxSize(20000);
    bk->OnNeedDisk = [](QObject*, quint16, bool&) {};
    ASSERT_TRUE(bk->BackupFiles({dados + "/*.*"}, arquivo)) << errors.join(';').toStdString();
    EXPECT_TRUE(QDir(trabalho()).isEmpty()) << QDir(trabalho()).entryList().join(' ').toStdString();
    const Archive ar = readArchive(arquivo);
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    EXPECT_TRUE(ar.complete);
    QStringList volumes;
    for (const QString& v : ar.volumes)
        volumes << QFileInfo(v).fileName();
    volumes.sort();
    EXPECT_EQ(contents(destino).keys(), volumes);
    EXPECT_NE(ar.find((dados + "/Novo.txt").toLatin1()), nullptr);
}

// A run killed while it puts its volumes in place (one renamed, the others not yet) would leave volumes of
// two archives side by side; the next run finishes putting the whole new archive in place.
TEST_F(EarlierArchiveTest, KilledWhilePuttingVolumesInPlaceIsFinishedNext) {
    std::unique_ptr<QProcess> child(testsupport::startChild("backup_run", {"kill-in-place", dados, arquivo}));
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
    // The new archive: the volume already in place, and the others still under their temporary names.
    QMap<QString, QByteArray> novo;
    int emEspera = 0;
    const QMap<QString, QByteArray> depois = contents(destino);
    for (auto it = depois.constBegin(); it != depois.constEnd(); ++it) {
        if (it.key().endsWith(".tmp")) {
            novo.insert(it.key().section('.', 0, 1), it.value());
            ++emEspera;
        } else if (it.value() != anterior.value(it.key())) {
            novo.insert(it.key(), it.value());
        }
    }
    ASSERT_GT(emEspera, 0);
    ASSERT_GT(novo.size(), emEspera);

    component()->ClearLeftovers();
    EXPECT_TRUE(QDir(trabalho()).isEmpty()) << QDir(trabalho()).entryList().join(' ').toStdString();
    EXPECT_EQ(contents(destino), novo);
    const Archive ar = readArchive(arquivo);
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    EXPECT_TRUE(ar.complete);
    EXPECT_NE(ar.find((dados + "/Novo.txt").toLatin1()), nullptr);
}

// A destination folder the program may not write to: "Cannot write to archive", the earlier archive as it
// was, and no snapshot left.
TEST_F(EarlierArchiveTest, UnwritableFolderKeepsTheEarlierArchive) {
    const auto permissions = QFile::permissions(destino);
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    std::unique_ptr<QProcess> child(testsupport::startChild("backup_run", {"unwritable", dados, arquivo}));
    const bool finished = child->waitForFinished(60000);
    QFile::setPermissions(destino, permissions);
    ASSERT_TRUE(finished);
    if (child->exitCode() == 77) GTEST_SKIP() << "no way to lose the right to write here";
    EXPECT_EQ(child->exitCode(), core::beCannotWriteArchive);
    EXPECT_EQ(contents(destino), anterior);
    EXPECT_TRUE(QDir(trabalho()).isEmpty()) << QDir(trabalho()).entryList().join(' ').toStdString();
}

// Names keep their case: two files whose names differ by case alone are two entries.
TEST_F(BackupTest, NamesKeepTheirCase) {
    const QString dir = folder("Dados");
    const QString upper = write(dir + "/Nota.TXT", "um");
    const QString lower = write(dir + "/nota.txt", "dois");
    auto bk = component();
    bk->SetSaveFileID(true);
    ASSERT_TRUE(bk->BackupFiles({dir + "/*.*"}, rootPath() + "/x.bck"));
    const Archive ar = readArchive(rootPath() + "/x.bck");
    ASSERT_NE(ar.find(upper.toLatin1()), nullptr);
    ASSERT_NE(ar.find(lower.toLatin1()), nullptr);
    EXPECT_EQ(ar.find(upper.toLatin1())->data, "um");
    EXPECT_EQ(ar.find(lower.toLatin1())->data, "dois");
    EXPECT_TRUE(ar.entries[0].data.contains(upper.toLatin1() + "\t"));
}

} // namespace
