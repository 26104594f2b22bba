// Workstations on one shared database, each with a root of its own as on separate machines: numbers never
// handed out twice nor skipped, postings to one cash day at once keep its balance, a crash inside a posting
// leaves none of it behind, and a refresh sees the other's rows. On both engines.
#include "EngineTest.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/win/Settings.h"
#include "support/Child.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

using namespace bde;

namespace {

void declareTables() {
    TableDef seq;
    seq.name = QStringLiteral("ACADMEST");
    seq.fields = {{"MST_CADS", FieldType::Alpha, 3}, {"MST_PROX", FieldType::LongInt, 0}};
    seq.primaryKey = {"MST_CADS"};
    Session::instance().declare(seq);
    TableDef head;
    head.name = QStringLiteral("VENDDEVO");
    head.fields = {{"CONTROLE", FieldType::LongInt, 0}, {"NOME_CLI", FieldType::Alpha, 40}};
    head.primaryKey = {"CONTROLE"};
    Session::instance().declare(head);
    TableDef item;
    item.name = QStringLiteral("VENDITEM");
    item.fields = {{"CONTROLE", FieldType::LongInt, 0}, {"SEQ_PRODUTO", FieldType::LongInt, 0}};
    item.primaryKey = {"CONTROLE", "SEQ_PRODUTO"};
    Session::instance().declare(item);
    TableDef caixa;
    caixa.name = QStringLiteral("CAIXA");
    caixa.fields = {
        {"NUMERO", FieldType::LongInt, 0}, {"DATA", FieldType::Date, 0}, {"VALOR", FieldType::Number, 0}};
    caixa.primaryKey = {"NUMERO"};
    Session::instance().declare(caixa);
    TableDef dia;
    dia.name = QStringLiteral("CAIXADIA");
    dia.fields = {{"DATA", FieldType::Date, 0}, {"SALDO", FieldType::Number, 0}};
    dia.primaryKey = {"DATA"};
    Session::instance().declare(dia);
}

QString rootFile(const QString& name) {
    return QDir(qEnvironmentVariable("VALDORA_ROOT")).filePath(name);
}

} // namespace

VALDORA_CHILD(take_numbers) {
    declareTables();
    Database& db = Session::instance().dataDatabase();
    QFile out(args.value(0));
    if (!out.open(QIODevice::WriteOnly)) return 2;
    for (int i = 0; i < 2000; ++i)
        out.write(QByteArray::number(db.takeNumber("ACADMEST", "MST_PROX", {"MST_CADS"}, {"CTR"})) + '\n');
    return 0;
}

// Posts `count` movements to the cash day of 2026-03-02, each with its number and the day's new balance, in
// one transaction apiece.
VALDORA_CHILD(post_cash) {
    declareTables();
    Table mov, dia;
    mov.SetTableName("CAIXA");
    dia.SetTableName("CAIXADIA");
    mov.Open();
    dia.Open();
    Database& db = *mov.database();
    const int count = args.value(0).toInt();
    for (int i = 0; i < count; ++i) {
        const double valor = 1 + i % 7;
        Transaction t(db);
        if (!dia.FindKey({"02/03/2026"})) return 4;
        dia.Edit();
        dia.FieldByName("SALDO").SetAsFloat(dia.FieldByName("SALDO").AsFloat() + valor);
        dia.Post();
        mov.Append();
        mov.FieldByName("NUMERO").SetAsInteger(db.nextSequence("caixa.numero"));
        mov.FieldByName("DATA").SetAsString("02/03/2026");
        mov.FieldByName("VALOR").SetAsFloat(valor);
        mov.Post();
        t.commit();
    }
    return 0;
}

// Holds the counter row of ACADMEST in an open posting until killed.
VALDORA_CHILD(hold_counter) {
    declareTables();
    Table seq;
    seq.SetTableName("ACADMEST");
    seq.Open();
    Transaction t(*seq.database());
    if (!seq.FindKey({"CTR"})) return 4;
    seq.Edit();
    seq.FieldByName("MST_PROX").SetAsInteger(seq.FieldByName("MST_PROX").AsInteger() + 1);
    seq.Post();
    QFile(args.value(0)).open(QIODevice::WriteOnly);
    QThread::sleep(120); // killed before it can commit
    return 0;
}

VALDORA_CHILD(post_and_hang) {
    declareTables();
    Table head, item;
    head.SetTableName("VENDDEVO.DB");
    item.SetTableName("VENDITEM.DB");
    head.Open();
    item.Open();
    Transaction t(*head.database());
    head.Append();
    head.FieldByName("CONTROLE").SetAsInteger(1);
    head.Post();
    item.Append();
    item.FieldByName("CONTROLE").SetAsInteger(1);
    item.FieldByName("SEQ_PRODUTO").SetAsInteger(1);
    item.Post();
    QFile(args.value(0)).open(QIODevice::WriteOnly);
    QThread::sleep(120); // killed before it can commit
    return 0;
}

namespace {

bool waitForFile(const QString& name) {
    for (int i = 0; i < 600 && !QFile::exists(name); ++i)
        QThread::msleep(50);
    return QFile::exists(name);
}

} // namespace

// Holds the write lock, then opens a table this process has not opened yet (as a workstation's screen
// does in the middle of a sale) while another workstation's post waits for the lock.
VALDORA_CHILD(hold_then_open) {
    declareTables();
    Database& db = Session::instance().dataDatabase();
    Transaction t(db);
    QFile(args.value(0)).open(QIODevice::WriteOnly);
    if (!waitForFile(args.value(1))) return 3;
    Table head;
    head.SetTableName("VENDDEVO");
    head.Open();
    head.Append();
    head.FieldByName("CONTROLE").SetAsInteger(2);
    head.Post();
    t.commit();
    return 0;
}

// Opens the table, says so, and posts a row when told: outside a transaction, so its statement waits for
// the write lock with the table already in use.
VALDORA_CHILD(open_then_post) {
    declareTables();
    Table head;
    head.SetTableName("VENDDEVO");
    head.Open();
    QFile(args.value(0)).open(QIODevice::WriteOnly);
    if (!waitForFile(args.value(1))) return 3;
    head.Append();
    head.FieldByName("CONTROLE").SetAsInteger(1);
    head.Post();
    return 0;
}

VALDORA_CHILD(add_sale) {
    declareTables();
    Table head;
    head.SetTableName("VENDDEVO");
    head.Open();
    head.Append();
    head.FieldByName("CONTROLE").SetAsInteger(args.value(0).toInt());
    head.FieldByName("NOME_CLI").SetAsString("OUTRA ESTACAO");
    head.Post();
    return 0;
}

// Renames a sale's customer, as another workstation editing the coupon's header.
VALDORA_CHILD(rename_sale) {
    declareTables();
    Table head;
    head.SetTableName("VENDDEVO");
    head.Open();
    if (!head.FindKey({args.value(0).toInt()})) return 4;
    head.Edit();
    head.FieldByName("NOME_CLI").SetAsString(args.value(1));
    head.Post();
    return 0;
}

namespace {

class WorkstationsTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        declareTables();
    }
};

bool finished(QProcess& p, int ms = 300000) {
    return p.waitForFinished(ms) && p.exitCode() == 0;
}

// Starts a child routine as another workstation: a root of its own whose settings name this root's shared
// data (the same data file, or the same server database).
std::unique_ptr<QProcess> startWorkstation(const QString& routine, const QStringList& args) {
    static int count = 0;
    const QString own = rootFile(QStringLiteral("estacao%1").arg(++count));
    QDir().mkpath(own + "/c/Sistema");
    {
        QSettings mine(win::Settings::fileName(), QSettings::IniFormat);
        QSettings theirs(own + "/c/Sistema/valdora.ini", QSettings::IniFormat);
        for (const QString& key : mine.allKeys())
            theirs.setValue(key, mine.value(key));
        theirs.setValue("Dados/Kalmiro", win::Settings::dataFile());
    }
    const QByteArray previous = qgetenv("VALDORA_ROOT");
    qputenv("VALDORA_ROOT", QFile::encodeName(own));
    std::unique_ptr<QProcess> p(testsupport::startChild(routine, args));
    qputenv("VALDORA_ROOT", previous);
    return p;
}

TEST_P(WorkstationsTest, TwoAndFourWorkstationsNeverTakeTheSameNumberNorSkipOne) {
    Table seq;
    seq.SetTableName("ACADMEST");
    seq.Open();
    seq.Append();
    seq.FieldByName("MST_CADS").SetAsString("CTR");
    seq.FieldByName("MST_PROX").SetAsInteger(1);
    seq.Post();
    qint64 first = 1;
    for (int workstations : {2, 4}) {
        SCOPED_TRACE(workstations);
        std::vector<std::unique_ptr<QProcess>> children;
        QStringList files;
        for (int i = 0; i < workstations; ++i) {
            files << rootFile(QStringLiteral("numeros-%1-%2.txt").arg(workstations).arg(i));
            children.push_back(startWorkstation("take_numbers", {files.last()}));
        }
        for (auto& c : children)
            ASSERT_TRUE(finished(*c));
        QSet<qint64> all;
        int total = 0;
        for (const QString& name : files) {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.isEmpty()) {
                    all.insert(line.toLongLong());
                    ++total;
                }
        }
        const int expected = 2000 * workstations;
        EXPECT_EQ(total, expected);
        EXPECT_EQ(all.size(), expected); // none twice
        for (qint64 n = first; n < first + expected; ++n)
            ASSERT_TRUE(all.contains(n)) << n; // none lost
        first += expected;
        seq.Refresh();
        EXPECT_EQ(seq.FieldByName("MST_PROX").AsInteger(), first);
    }
}

// Four workstations post to one cash day at once: every movement is there with its own number, and the
// day's balance is their sum (a balance read, added to and posted inside the posting's transaction).
TEST_P(WorkstationsTest, FourWorkstationsPostToOneCashDayAndKeepItsBalance) {
    Table dia;
    dia.SetTableName("CAIXADIA");
    dia.Open();
    dia.Append();
    dia.FieldByName("DATA").SetAsString("02/03/2026");
    dia.FieldByName("SALDO").SetAsFloat(100);
    dia.Post();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < 4; ++i)
        children.push_back(startWorkstation("post_cash", {"150"}));
    for (auto& c : children)
        ASSERT_TRUE(finished(*c));
    Table mov;
    mov.SetTableName("CAIXA");
    mov.Open();
    EXPECT_EQ(mov.RecordCount(), 600);
    double sum = 0;
    QSet<int> numbers;
    for (mov.First(); !mov.Eof(); mov.Next()) {
        sum += mov.FieldByName("VALOR").AsFloat();
        numbers.insert(mov.FieldByName("NUMERO").AsInteger());
    }
    EXPECT_EQ(numbers.size(), 600);
    EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), 1);
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 600);
    dia.Refresh();
    ASSERT_TRUE(dia.FindKey({"02/03/2026"}));
    EXPECT_EQ(dia.FieldByName("SALDO").AsFloat(), 100 + sum);
}

TEST_P(WorkstationsTest, ProcessKilledInsidePostingLeavesNothing) {
    std::unique_ptr<QProcess> child = startWorkstation("post_and_hang", {rootFile("posted")});
    for (int i = 0; i < 600 && !QFile::exists(rootFile("posted")); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(rootFile("posted")));
    child->kill();
    child->waitForFinished();
    Table head, item;
    head.SetTableName("VENDDEVO");
    item.SetTableName("VENDITEM");
    head.Open();
    item.Open();
    EXPECT_EQ(head.RecordCount(), 0);
    EXPECT_EQ(item.RecordCount(), 0);
    if (engine() == Engine::SQLite) {
        QSqlQuery& q = head.database()->exec("PRAGMA integrity_check");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "ok");
        q.finish();
    }
}

// A workstation that waits for a row another one holds gets the engine's message after the lock wait, and
// the number is not taken. A plain post of another row waits for the write lock as well: it is not written
// in the middle of the other workstation's transaction.
TEST_P(WorkstationsTest, WaitingForAHeldRowEndsInRecordLocked) {
    Table seq;
    seq.SetTableName("ACADMEST");
    seq.Open();
    seq.Append();
    seq.FieldByName("MST_CADS").SetAsString("OUT");
    seq.FieldByName("MST_PROX").SetAsInteger(1);
    seq.Post();
    seq.Append();
    seq.FieldByName("MST_CADS").SetAsString("CTR");
    seq.FieldByName("MST_PROX").SetAsInteger(7);
    seq.Post();
    std::unique_ptr<QProcess> child = startWorkstation("hold_counter", {rootFile("held")});
    for (int i = 0; i < 600 && !QFile::exists(rootFile("held")); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(rootFile("held")));
    try {
        seq.database()->takeNumber("ACADMEST", "MST_PROX", {"MST_CADS"}, {"CTR"});
        ADD_FAILURE() << "took a number from a held row";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), "Record locked by another user.");
    }
    ASSERT_TRUE(seq.FindKey({"OUT"}));
    seq.Edit();
    seq.FieldByName("MST_PROX").SetAsInteger(2);
    try {
        seq.Post();
        ADD_FAILURE() << "posted while another workstation held the write lock";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), "Record locked by another user.");
    }
    seq.Cancel();
    child->kill();
    child->waitForFinished();
    EXPECT_EQ(seq.database()->takeNumber("ACADMEST", "MST_PROX", {"MST_CADS"}, {"CTR"}), 7);
    seq.Refresh();
    ASSERT_TRUE(seq.FindKey({"OUT"}));
    EXPECT_EQ(seq.FieldByName("MST_PROX").AsInteger(), 1);
}

// A workstation that holds the write lock and opens a table for the first time must not wait on the table
// another workstation's waiting post has in use: before, the two deadlocked on the server and one of them
// failed with "Record locked by another user.".
TEST_P(WorkstationsTest, OpeningATableWhileHoldingTheWriteLockDoesNotDeadlockAWaitingPost) {
    Table head;
    head.SetTableName("VENDDEVO");
    head.Open(); // the table and its indexes exist, as on a running shop
    head.Close();
    std::unique_ptr<QProcess> poster =
        startWorkstation("open_then_post", {rootFile("aberta"), rootFile("posta")});
    ASSERT_TRUE(waitForFile(rootFile("aberta")));
    std::unique_ptr<QProcess> holder =
        startWorkstation("hold_then_open", {rootFile("travada"), rootFile("abre")});
    ASSERT_TRUE(waitForFile(rootFile("travada")));
    QFile(rootFile("posta")).open(QIODevice::WriteOnly);
    QThread::msleep(800); // the post is under way, waiting for the lock
    QFile(rootFile("abre")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(finished(*holder)) << holder->readAllStandardError().toStdString();
    EXPECT_TRUE(finished(*poster)) << poster->readAllStandardError().toStdString();
    head.Open();
    EXPECT_EQ(head.RecordCount(), 2);
}

// A number is taken from the row of a key, or from the row a dataset stands on (its row id, as the
// parameters' single row is numbered), with the table named in any case; a missing row takes nothing.
TEST_P(WorkstationsTest, ANumberIsTakenByKeyOrByRowId) {
    Table seq;
    seq.SetTableName("ACADMEST");
    seq.Open();
    for (const auto& [key, next] : {std::pair{"CLI", 3}, std::pair{"CTR", 7}}) {
        seq.Append();
        seq.FieldByName("MST_CADS").SetAsString(key);
        seq.FieldByName("MST_PROX").SetAsInteger(next);
        seq.Post();
    }
    Database& db = *seq.database();
    EXPECT_EQ(db.takeNumber("acadmest", "MST_PROX", {"MST_CADS"}, {"CTR"}), 7);
    ASSERT_TRUE(seq.FindKey({"CLI"}));
    const qint64 row = seq.CurrentRow().id;
    EXPECT_EQ(db.takeNumber("ACADMEST", "MST_PROX", {"_rowid_"}, {row}), 3);
    EXPECT_EQ(db.takeNumber("ACADMEST", "MST_PROX", {"_rowid_"}, {row}), 4);
    EXPECT_THROW(db.takeNumber("ACADMEST", "MST_PROX", {"_rowid_"}, {row + 1000}), EDatabaseError);
    EXPECT_THROW(db.takeNumber("ACADMEST", "MST_PROX", {"MST_CADS"}, {"PED"}), EDatabaseError);
    seq.Refresh();
    EXPECT_EQ(seq.Lookup("MST_CADS", {"CLI"}, "MST_PROX").toInt(), 5);
    EXPECT_EQ(seq.Lookup("MST_CADS", {"CTR"}, "MST_PROX").toInt(), 8);
}

TEST_P(WorkstationsTest, RefreshSeesTheOtherWorkstationsRows) {
    Table head;
    head.SetTableName("VENDDEVO");
    head.Open();
    head.Append();
    head.FieldByName("CONTROLE").SetAsInteger(1);
    head.Post();
    EXPECT_EQ(head.RecordCount(), 1);
    std::unique_ptr<QProcess> child = startWorkstation("add_sale", {"2"});
    ASSERT_TRUE(finished(*child));
    head.Refresh();
    EXPECT_EQ(head.RecordCount(), 2);
    EXPECT_TRUE(head.FindKey({2}));
    EXPECT_EQ(head.FieldByName("NOME_CLI").AsString(), "OUTRA ESTACAO");
}

// A row this workstation wrote in one posting and edits in the next starts from what another workstation
// wrote in between, and both changes are kept.
TEST_P(WorkstationsTest, AnEditInsideAPostingSeesWhatAnotherWorkstationWroteSince) {
    Table head;
    head.SetTableName("VENDDEVO");
    head.Open();
    Database& db = *head.database();
    {
        Transaction posting(db);
        head.Append();
        head.FieldByName("CONTROLE").SetAsInteger(1);
        head.FieldByName("NOME_CLI").SetAsString("PRIMEIRA");
        head.Post();
        posting.commit();
    }
    std::unique_ptr<QProcess> child = startWorkstation("rename_sale", {"1", "OUTRA ESTACAO"});
    ASSERT_TRUE(finished(*child));
    {
        Transaction posting(db);
        head.Edit();
        EXPECT_EQ(head.FieldByName("NOME_CLI").AsString(), "OUTRA ESTACAO");
        head.FieldByName("CONTROLE").SetAsInteger(2);
        head.Post();
        posting.commit();
    }
    // Again, from a row this workstation edited rather than appended.
    child = startWorkstation("rename_sale", {"2", "DE NOVO"});
    ASSERT_TRUE(finished(*child));
    Transaction posting(db);
    head.Edit();
    EXPECT_EQ(head.FieldByName("NOME_CLI").AsString(), "DE NOVO");
    EXPECT_EQ(head.FieldByName("CONTROLE").AsInteger(), 2);
    head.Cancel();
}

VALDORA_ON_BOTH_ENGINES(WorkstationsTest);

// A file made before WAL mode (the maps installed with the system) opened while another workstation writes
// it: the switch to WAL waits for the other's commit, as any write does, instead of "Record locked".
TEST(SqliteFileTest, OpeningAFileNotYetInWalModeWaitsForAnotherWriter) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MAPAS.db"));
    std::atomic<bool> held{false};
    std::thread other([&] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outra"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("CREATE TABLE CMP1_DB (DB TEXT)"));
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.exec(QStringLiteral("INSERT INTO CMP1_DB VALUES ('CODIGO')"));
            held = true;
            QThread::msleep(300);
            q.exec(QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
    });
    while (!held)
        QThread::msleep(5);
    std::unique_ptr<Database> db;
    EXPECT_NO_THROW(db = std::make_unique<Database>(path));
    other.join();
    ASSERT_TRUE(db);
    QSqlQuery& modo = db->exec(QStringLiteral("PRAGMA journal_mode"));
    EXPECT_TRUE(modo.next());
    EXPECT_EQ(modo.value(0).toString(), "wal");
    modo.finish();
}

} // namespace
