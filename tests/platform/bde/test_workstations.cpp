// Two workstations on one database: numbers never handed out twice, a crash inside a posting leaves none
// of it behind, and a refresh sees the other's rows.
#include "EngineTest.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "support/Child.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <memory>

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
}

QString rootFile(const QString& name) { return QDir(qEnvironmentVariable("VALDORA_ROOT")).filePath(name); }

}  // namespace

VALDORA_CHILD(take_numbers) {
    declareTables();
    Database& db = Session::instance().dataDatabase();
    QFile out(rootFile(QStringLiteral("numbers-%1.txt").arg(args.value(0))));
    if (!out.open(QIODevice::WriteOnly)) return 2;
    for (int i = 0; i < 2000; ++i)
        out.write(QByteArray::number(db.takeNumber("ACADMEST", "MST_PROX", {"MST_CADS"}, {"CTR"})) + '\n');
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
    QFile(rootFile("posted")).open(QIODevice::WriteOnly);
    QThread::sleep(120);  // killed before it can commit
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

namespace {

class WorkstationsTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        declareTables();
    }
};

bool finished(QProcess& p, int ms = 180000) { return p.waitForFinished(ms) && p.exitCode() == 0; }

TEST_P(WorkstationsTest, TwoProcessesNeverTakeTheSameNumber) {
    Table seq;
    seq.SetTableName("ACADMEST");
    seq.Open();
    seq.Append();
    seq.FieldByName("MST_CADS").SetAsString("CTR");
    seq.FieldByName("MST_PROX").SetAsInteger(1);
    seq.Post();
    std::unique_ptr<QProcess> a(testsupport::startChild("take_numbers", {"a"}));
    std::unique_ptr<QProcess> b(testsupport::startChild("take_numbers", {"b"}));
    ASSERT_TRUE(finished(*a));
    ASSERT_TRUE(finished(*b));
    QSet<qint64> all;
    int total = 0;
    for (const char* n : {"a", "b"}) {
        QFile f(rootFile(QStringLiteral("numbers-%1.txt").arg(n)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty()) {
                all.insert(line.toLongLong());
                ++total;
            }
    }
    EXPECT_EQ(total, 4000);
    EXPECT_EQ(all.size(), 4000);  // none twice
    for (qint64 n = 1; n <= 4000; ++n) ASSERT_TRUE(all.contains(n)) << n;  // none lost
    seq.Refresh();
    EXPECT_EQ(seq.FieldByName("MST_PROX").AsInteger(), 4001);
}

TEST_P(WorkstationsTest, ProcessKilledInsidePostingLeavesNothing) {
    std::unique_ptr<QProcess> child(testsupport::startChild("post_and_hang"));
    for (int i = 0; i < 600 && !QFile::exists(rootFile("posted")); ++i) QThread::msleep(50);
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

TEST_P(WorkstationsTest, RefreshSeesTheOtherWorkstationsRows) {
    Table head;
    head.SetTableName("VENDDEVO");
    head.Open();
    head.Append();
    head.FieldByName("CONTROLE").SetAsInteger(1);
    head.Post();
    EXPECT_EQ(head.RecordCount(), 1);
    std::unique_ptr<QProcess> child(testsupport::startChild("add_sale", {"2"}));
    ASSERT_TRUE(finished(*child));
    head.Refresh();
    EXPECT_EQ(head.RecordCount(), 2);
    EXPECT_TRUE(head.FindKey({2}));
    EXPECT_EQ(head.FieldByName("NOME_CLI").AsString(), "OUTRA ESTACAO");
}

VALDORA_ON_BOTH_ENGINES(WorkstationsTest);

}  // namespace
