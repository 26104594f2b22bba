// The backup of a server installation: the backup screen archives a dump of the server database in the
// data file's place, beside the workstation's SQLite files, and the dump restores into another database to
// the same rows, also while a workstation keeps posting; a dump that fails or is stopped never replaces
// the earlier archive, and the failure is reported in pg_dump's words.
#include "core/BackupReader.h"
#include "core/Copia.h"
#include "core/PrimeiroAcesso.h"
#include "core/SharedTables.h"
#include "core/backup.h"
#include "platform/bde/Database.h"
#include "platform/bde/EngineTest.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Session.h"
#include "platform/win/Clock.h"
#include "platform/win/Settings.h"
#include "support/Child.h"
#include "support/FormDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

using core::TBackupFile;
using namespace backuptest;

namespace {

const QString kEfetuada = QStringLiteral("Cópia de Segurança Efetuada!!!");

QString rootPath() {
    return QDir::cleanPath(qEnvironmentVariable("VALDORA_ROOT"));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A stand-in for pg_dump: a script of the test's own.
QString fakeDump(const QString& name, const QByteArray& body) {
    const QString path = rootPath() + "/bin/" + name;
    writeFile(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Whether a process still runs (a zombie waiting for its parent to reap it does not).
bool running(const QByteArray& pid) {
    QFile stat("/proc/" + pid.trimmed() + "/stat");
    if (pid.trimmed().isEmpty() || !stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && close + 2 < text.size() && text[close + 2] != 'Z' && text[close + 2] != 'X';
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a database on the test cluster holds: per table its row count and a digest of its rows, per index
// its definition.
QMap<QString, QString> holdings(const QString& database) {
    QMap<QString, QString> out;
    const QString connection = "holdings:" + database;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connection);
        db.setHostName(bdetest::clusterSocket());
        db.setPort(5432);
        db.setUserName("postgres");
        db.setDatabaseName(database);
        if (!db.open()) {
            ADD_FAILURE() << db.lastError().text().toStdString();
        } else {
            QSqlQuery q(db);
            QStringList tables;
            EXPECT_TRUE(q.exec("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1"));
            while (q.next())
                tables << q.value(0).toString();
            for (const QString& t : tables) {
                const QString quoted = "\"" + QString(t).replace("\"", "\"\"") + "\"";
                EXPECT_TRUE(
                    q.exec("SELECT count(*), md5(coalesce(string_agg(r::text, E'\\n' ORDER BY r::text), "
                           "'')) FROM public." +
                           quoted + " r"));
                if (q.next()) out.insert(t, q.value(0).toString() + " " + q.value(1).toString());
            }
            EXPECT_TRUE(q.exec("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = 'public'"));
            while (q.next())
                out.insert("index " + q.value(0).toString(), q.value(1).toString());
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return out;
}

// Restores a dump into a database of the cluster with the pg_restore beside the pg_dump used; its words
// when it fails.
QString restore(const QByteArray& dump, const QString& database) {
    const QString file = rootPath() + "/restaurar.dump";
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(dump) != dump.size()) return "cannot write " + file;
    f.close();
    QProcess p;
    p.start(QFileInfo(TBackupFile::PgDumpPath()).absolutePath() + "/pg_restore",
            {"--no-owner", "--exit-on-error", "--host=" + bdetest::clusterSocket(), "--port=5432",
             "--username=postgres", "--dbname=" + database, file});
    if (!p.waitForFinished(120000)) return "pg_restore: " + p.errorString();
    const QString words = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && words.isEmpty()
               ? QString()
               : "pg_restore: " + words;
}

// A server installation: its root's settings point at a fresh database of the test cluster, which holds
// the shared tables as the first start makes them, and some customers.
class ServerBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            server = std::make_unique<bdetest::ServerDatabase>(QString(), suffix());
        } catch (const bde::EDatabaseError& e) {
            FAIL() << e.message().toStdString(); // no silent skip without PostgreSQL
        }
        server->pointSettingsAtIt();
        core::declareSharedTables();
        core::PreparaDadosIniciais();
        bde::Database& db = bde::Session::instance().dataDatabase();
        ASSERT_EQ(db.engine(), bde::Engine::PostgreSQL);
        for (const bde::TableDef& def : core::sharedTableDefs())
            if (core::sharedTableDatabase(def.name) == "KALMIRO") db.ensureTable(def);
        db.exec("CREATE TABLE CLIENTES (CODIGO TEXT, NOME TEXT, LIMITE DOUBLE PRECISION)").finish();
        for (const QVariantList& row : QList<QVariantList>{{"000001", "JOSÉ DA SILVA", 150.5},
                                                           {"000002", "Conceição d'Ávila", QVariant()},
                                                           {"000003", QVariant(), 0.0}})
            db.exec("INSERT INTO CLIENTES VALUES (?, ?, ?)", row).finish();
        dados = QFileInfo(win::Settings::dataFile()).absolutePath();
        dump = dados + "/kalmiro.dump";
    }
    void TearDown() override {
        bde::Session::instance().closeAll();
        server.reset();
    }
    virtual QString suffix() const { return {}; }

    std::unique_ptr<TBackupFile> component() {
        auto b = std::make_unique<TBackupFile>();
        b->SetBackupMode(core::bmAll);
        b->SetSetArchiveFlag(false);
        b->SetSaveFileID(true);
        b->OnError = [this](QObject*, int code, const QString& text) {
            errors << QStringLiteral("%1 %2").arg(code).arg(text);
        };
        b->SetArchiveMarksFile(rootPath() + "/marcas.txt");
        return b;
    }

    testsupport::TestRoot root;
    std::unique_ptr<bdetest::ServerDatabase> server;
    QString dados, dump;
    QStringList errors;
};

// A database name with a blank, a quote and "=" stays a name on pg_dump's command line.
class OddNameBackupTest : public ServerBackupTest {
protected:
    QString suffix() const override { return " d'água=1"; }
};

// The screen on a server installation: the data file's folder and, in the data file's place, the dump; the
// copy holds the dump, the workstation's SQLite database as a snapshot, and the other files, and the dump
// restores into another database to the same rows and indexes.
TEST_F(OddNameBackupTest, ScreenArchivesADumpThatRestoresToTheSameRows) {
    writeFile(dados + "/LEIAME.txt", "Tabelas do Valdora\r\n");
    writeFile(dados + "/kalmiro.db", "antes do servidor"); // the file of the days before the server
    makeDatabase(dados + "/impexpp.db");
    win::Clock::setNow(QDateTime(QDate(2026, 12, 25), QTime(18, 0)));
    QPointer<core::TFCopia> form = vcl::CreateForm<core::TFCopia>(nullptr);
    ASSERT_TRUE(testsupport::showActive(form));
    ASSERT_EQ(form->DirectoryListBox1->count(), 1);
    EXPECT_EQ(form->DirectoryListBox1->item(0)->data(Qt::UserRole).toString(), dados);
    QStringList listed;
    for (int i = 0; i < form->FileListBox1->count(); ++i)
        listed << form->FileListBox1->item(i)->text();
    EXPECT_EQ(listed, QStringList({"kalmiro.dump", "LEIAME.txt", "impexpp.db"}));

    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(kEfetuada, vcl::mrOk);
    QTest::mouseClick(form->BTCriar, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    delete form.data();
    win::Clock::resetOffset();

    const Archive ar = readArchive(rootPath() + "/c/Auto2512.bck");
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    QStringList names;
    for (const Entry& e : ar.entries)
        names << QString::fromLatin1(e.name);
    EXPECT_EQ(names, QStringList({"FILE:LIST", dump, dados + "/LEIAME.txt", dados + "/impexpp.db"}));
    EXPECT_TRUE(ar.entries[0].data.contains(dump.toLatin1() + "\t"));
    EXPECT_TRUE(ar.find((dados + "/impexpp.db").toLatin1())->data.startsWith("SQLite format 3"));
    const Entry* dumped = ar.find(dump.toLatin1());
    ASSERT_NE(dumped, nullptr);
    EXPECT_TRUE(dumped->data.startsWith("PGDMP"));
    EXPECT_TRUE(QDir(rootPath() + "/c/Sistema/Backup").isEmpty());

    bdetest::ServerDatabase copy;
    ASSERT_EQ(restore(dumped->data, copy.name()), QString());
    const QMap<QString, QString> original = holdings(server->name());
    EXPECT_GT(original.size(), 60);
    EXPECT_TRUE(original.value("clientes").startsWith("3 "));
    EXPECT_EQ(holdings(copy.name()), original);
}

// A workstation that keeps posting sales until told to stop.
VALDORA_CHILD(server_writer) {
    return postSalesUntilStopped();
}

// The dump is one snapshot while a workstation posts: the restored copy holds whole sales only.
TEST_F(ServerBackupTest, DumpWhileAWorkstationPostsHoldsWholeSales) {
    bde::Session::instance()
        .dataDatabase()
        .exec("CREATE TABLE VENDAS (N BIGSERIAL PRIMARY KEY, TEXTO TEXT)")
        .finish();
    std::unique_ptr<QProcess> child(testsupport::startChild("server_writer"));
    for (int i = 0; i < 600 && !QFile::exists(rootPath() + "/started"); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(rootPath() + "/started"));
    auto bk = component();
    const bool ok = bk->BackupFiles({dados + "/*.*"}, rootPath() + "/copia.bck");
    writeFile(rootPath() + "/stop", {});
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(child->exitCode(), 0);
    ASSERT_TRUE(ok) << errors.join(';').toStdString();

    const Archive ar = readArchive(rootPath() + "/copia.bck");
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    const Entry* dumped = ar.find(dump.toLatin1());
    ASSERT_NE(dumped, nullptr);
    bdetest::ServerDatabase copy;
    ASSERT_EQ(restore(dumped->data, copy.name()), QString());
    const QString vendas = holdings(copy.name()).value("vendas");
    const int rows = vendas.section(' ', 0, 0).toInt();
    EXPECT_GE(rows, 400);
    EXPECT_EQ(rows % 20, 0) << "a sale is in the copy in part";
}

// Whatever stops the dump, the earlier archive stays byte for byte, nothing is left beside it or in the
// work folder, and a failure is reported once: what went wrong in Portuguese, then pg_dump's own words.
TEST_F(ServerBackupTest, FailedDumpKeepsTheEarlierArchive) {
    const QString destino = rootPath() + "/destino";
    const QString arquivo = destino + "/Auto2512.bck";
    QDir().mkpath(destino);
    writeFile(dados + "/LEIAME.txt", "Tabelas do Valdora\r\n");
    ASSERT_TRUE(component()->BackupFiles({dados + "/*.*"}, arquivo)) << errors.join(';').toStdString();
    const QMap<QString, QByteArray> anterior = contents(destino);
    const QString pidFile = rootPath() + "/pg_dump.pid";
    const QString banco = server->name();

    struct Case {
        const char* what;
        std::function<void(TBackupFile&)> prepare;
        QStringList report; // the pieces of the one report, in order; empty: none
    };
    const auto setting = [](const char* key, const QString& value) {
        return [key, value](TBackupFile&) { win::Settings::setValue(QString::fromLatin1(key), value); };
    };
    const QString missing = rootPath() + "/nao/pg_dump";
    const QList<Case> cases = {
        {"a database the server lacks",
         setting("Servidor/Banco", "naoexiste"),
         {"9 Não foi possível copiar o banco do servidor: naoexiste: o pg_dump terminou com o código 1: "
          "pg_dump:",
          "naoexiste"}},
        {"no pg_dump at the path set",
         setting("Programas/PgDump", missing),
         {"9 Não foi possível copiar o banco do servidor: " + banco +
          ": Programa não encontrado: " + missing + " (Programas/PgDump)"}},
        {"a path that is not absolute",
         setting("Programas/PgDump", "pg_dump"),
         {"9 Não foi possível copiar o banco do servidor: " + banco + ": Programa não encontrado: pg_dump"}},
        {"pg_dump killed halfway",
         setting(
             "Programas/PgDump",
             fakeDump("morre",
                      "for a; do case \"$a\" in --file=*) f=\"${a#--file=}\";; esac; done\n"
                      "printf 'PGDMP pela metade' > \"$f\"\necho 'pg_dump: sem memória' >&2\nkill -9 $$\n")),
         {"9 Não foi possível copiar o banco do servidor: " + banco +
          ": o pg_dump foi interrompido: pg_dump: sem memória"}},
        {"pg_dump ends well without a dump",
         setting("Programas/PgDump", fakeDump("vazio", "exit 0\n")),
         {"9 Não foi possível copiar o banco do servidor: " + banco + ": o pg_dump não gravou a cópia"}},
        {"a password in the settings",
         setting("Servidor/Senha", "segredo"),
         {"9 Não foi possível copiar o banco do servidor: A senha do servidor não pode ficar em"}},
        {"stopped by the user during the dump",
         [&](TBackupFile& bk) {
             win::Settings::setValue("Programas/PgDump", fakeDump("lento", "echo $$ > '" + pidFile.toUtf8() +
                                                                               "'\nexec sleep 600\n"));
             bk.OnProgress = [&](QObject*, const QString& name, core::TPercentage, bool& cont) {
                 if (name == dump && QFile::exists(pidFile)) cont = false;
             };
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        auto bk = component();
        c.prepare(*bk);
        win::Settings::sync();
        EXPECT_FALSE(bk->BackupFiles({dados + "/*.*"}, arquivo));
        if (c.report.isEmpty()) {
            EXPECT_TRUE(errors.isEmpty()) << errors.join(';').toStdString();
        } else {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].startsWith(c.report[0])) << errors[0].toStdString();
            for (const QString& piece : c.report.mid(1))
                EXPECT_TRUE(errors[0].mid(c.report[0].size()).contains(piece)) << errors[0].toStdString();
        }
        EXPECT_EQ(contents(destino), anterior);
        EXPECT_TRUE(QDir(rootPath() + "/c/Sistema/Backup").isEmpty())
            << QDir(rootPath() + "/c/Sistema/Backup").entryList().join(' ').toStdString();
        for (const char* key : {"Servidor/Senha", "Programas/PgDump"})
            win::Settings::remove(QString::fromLatin1(key));
        server->pointSettingsAtIt();
    }
    // The stopped dump did not live on.
    ASSERT_TRUE(QFile::exists(pidFile));
    EXPECT_FALSE(running(readAll(pidFile)));
}

// A backup in a process of its own: archives the folder args[0] to args[1].
VALDORA_CHILD(server_backup_run) {
    TBackupFile bk;
    bk.SetBackupMode(core::bmAll);
    bk.BackupFiles({args.value(0) + "/*.*"}, args.value(1));
    return bk.LastError();
}

// A backup killed during its dump takes pg_dump with it; the earlier archive stays, and the next backup
// clears what the killed one left and replaces the archive whole.
TEST_F(ServerBackupTest, KilledDuringTheDumpTakesPgDumpWithIt) {
    const QString destino = rootPath() + "/destino";
    const QString arquivo = destino + "/Auto2512.bck";
    QDir().mkpath(destino);
    ASSERT_TRUE(component()->BackupFiles({dados + "/*.*"}, arquivo)) << errors.join(';').toStdString();
    const QMap<QString, QByteArray> anterior = contents(destino);
    const QString pidFile = rootPath() + "/pg_dump.pid";
    win::Settings::setValue("Programas/PgDump",
                            fakeDump("lento", "echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 600\n"));
    win::Settings::sync();

    std::unique_ptr<QProcess> child(testsupport::startChild("server_backup_run", {dados, arquivo}));
    for (int i = 0; i < 600 && readAll(pidFile).isEmpty(); ++i)
        QThread::msleep(50);
    const QByteArray pid = readAll(pidFile);
    ASSERT_TRUE(running(pid));
    child->kill();
    ASSERT_TRUE(child->waitForFinished(30000));
    for (int i = 0; i < 200 && running(pid); ++i)
        QThread::msleep(50);
    EXPECT_FALSE(running(pid)) << "pg_dump outlived the backup that started it";
    EXPECT_EQ(contents(destino), anterior);

    win::Settings::remove("Programas/PgDump");
    win::Settings::sync();
    ASSERT_TRUE(component()->BackupFiles({dados + "/*.*"}, arquivo)) << errors.join(';').toStdString();
    EXPECT_TRUE(QDir(rootPath() + "/c/Sistema/Backup").isEmpty())
        << QDir(rootPath() + "/c/Sistema/Backup").entryList().join(' ').toStdString();
    const Archive ar = readArchive(arquivo);
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    ASSERT_NE(ar.find(dump.toLatin1()), nullptr);
    EXPECT_TRUE(ar.find(dump.toLatin1())->data.startsWith("PGDMP"));
}

} // namespace
