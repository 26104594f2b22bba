// Queries in the screens' dialect: named and positional parameters, the result walked, counted, located
// and filtered like a table, and values that never become SQL text.
#include "EngineTest.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"

#include <QSqlQuery>

using namespace bde;

namespace {

class QueryTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        TableDef d;
        d.name = QStringLiteral("CTAPAGAR");
        d.fields = {{"DOCUMENTO", FieldType::Alpha, 12}, {"COD_FORNEC", FieldType::Alpha, 6},
                    {"VENCTO", FieldType::Date, 0},      {"VL_SALDO", FieldType::BCD, 2},
                    {"HIST_BANCO", FieldType::Alpha, 40}, {"OBSERV1", FieldType::Alpha, 10}};
        d.primaryKey = {"DOCUMENTO"};
        Session::instance().declare(d);
        Table t;
        t.SetTableName("CTAPAGAR.DB");
        t.Open();
        struct Row {
            const char *doc, *forn, *vencto;
            double saldo;
            const char* hist;
        } rows[] = {
            {"D1", "000001", "05/01/2026", 100, "CARTAO"}, {"D2", "000002", "10/01/2026", 0, "BANCO"},
            {"D3", "000001", "15/01/2026", 50.5, "BANCO"}, {"D4", "000003", "20/02/2026", 70, ""},
            {"D5", "000002", "25/01/2026", 30, "O'Br\"; DROP TABLE CTAPAGAR; --"},
        };
        for (const Row& r : rows) {
            t.Append();
            t.FieldByName("DOCUMENTO").SetAsString(r.doc);
            t.FieldByName("COD_FORNEC").SetAsString(r.forn);
            t.FieldByName("VENCTO").SetAsString(r.vencto);
            t.FieldByName("VL_SALDO").SetAsFloat(r.saldo);
            t.FieldByName("HIST_BANCO").SetAsString(r.hist);
            t.Post();
        }
    }

    // What a schema change moves: SQLite's schema versions; on the server, the count of temporary tables.
    QStringList schemaMarks() {
        const QStringList texts =
            engine() == Engine::PostgreSQL
                ? QStringList{"SELECT COUNT(*) FROM pg_class WHERE relpersistence = 't'"}
                : QStringList{"PRAGMA main.schema_version", "PRAGMA temp.schema_version"};
        QStringList marks;
        for (const QString& text : texts) {
            QSqlQuery& v = database().exec(text);
            marks << (v.next() ? v.value(0).toString() : QString());
            v.finish();
        }
        return marks;
    }

    static QStringList docs(Table& q) {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) out << q.FieldByName("DOCUMENTO").AsString();
        return out;
    }
};

TEST_P(QueryTest, ParametersByPositionAndNameThenTheResultLikeATable) {
    Query q;
    q.SetSQL("SELECT * FROM CTAPAGAR WHERE vl_saldo <> 0 AND (vencto>=:data1 AND vencto<=:data2) ORDER BY vencto");
    ASSERT_EQ(q.ParamCount(), 2);
    q.Params(0).SetAsDate(QDate(2026, 1, 1));
    q.ParamByName("DATA2").SetAsDate(QDate(2026, 1, 31));
    q.Open();
    EXPECT_EQ(docs(q), (QStringList{"D1", "D3", "D5"}));
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("VENCTO").AsString(), "25/01/2026");  // typed like the table's field
    EXPECT_TRUE(q.Locate("DOCUMENTO", {"D3"}));
    EXPECT_DOUBLE_EQ(q.FieldByName("VL_SALDO").AsFloat(), 50.5);

    // A filter on the result, as the report screens apply one after opening.
    q.SetFilter("COD_FORNEC = '000001'");
    q.SetFiltered(true);
    EXPECT_EQ(docs(q), (QStringList{"D1", "D3"}));
    q.SetFiltered(false);

    // A second run replaces the parameters.
    q.Close();
    q.Params(0).SetAsDate(QDate(2026, 2, 1));
    q.Params(1).SetAsDate(QDate(2026, 2, 28));
    q.Open();
    EXPECT_EQ(docs(q), (QStringList{"D4"}));
}

TEST_P(QueryTest, AggregatesAndHostileValues) {
    Query sum;
    sum.SetSQL("SELECT COD_FORNEC, SUM(VL_SALDO) AS TOTAL FROM CTAPAGAR GROUP BY CTAPAGAR.COD_FORNEC ORDER BY TOTAL DESC");
    sum.Open();
    QStringList got;
    for (sum.First(); !sum.Eof(); sum.Next())
        got << sum.FieldByName("COD_FORNEC").AsString() + "=" + sum.FieldByName("TOTAL").AsString();
    EXPECT_EQ(got, (QStringList{"000001=150,5", "000003=70", "000002=30"}));
    // Rounding half away from zero, with and without decimals.
    Query rounded;
    rounded.SetSQL("SELECT ROUND(VL_SALDO) AS R0, ROUND(VL_SALDO, 0) AS R1 FROM CTAPAGAR WHERE DOCUMENTO = 'D3'");
    rounded.Open();
    EXPECT_EQ(rounded.FieldByName("R0").AsString() + " " + rounded.FieldByName("R1").AsString(), "51 51");

    // A value full of quotes and SQL words, as a literal and as a parameter, finds its row and harms nothing.
    Query q;
    q.SetSQL("SELECT * FROM CTAPAGAR WHERE HIST_BANCO = :h");
    q.ParamByName("h").SetAsString("O'Br\"; DROP TABLE CTAPAGAR; --");
    q.Open();
    EXPECT_EQ(docs(q), (QStringList{"D5"}));
    q.Close();
    q.SetSQL("SELECT * FROM CTAPAGAR WHERE HIST_BANCO <> \"CARTAO\" AND OBSERV1 Is Null ORDER BY DOCUMENTO");
    q.Open();
    EXPECT_EQ(docs(q), (QStringList{"D2", "D3", "D4", "D5"}));  // blank HIST_BANCO differs from "CARTAO"
    Table t;
    t.SetTableName("CTAPAGAR");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 5);

    Query bad;
    bad.SetSQL("SELECT * FROM NAOEXISTE");
    EXPECT_THROW(bad.Open(), EDatabaseError);
    EXPECT_FALSE(bad.Active());
}

// LIKE ignores the case of ASCII letters, has no escape character, and reads a number as the data file
// writes it, on both engines; what only the data file has is refused on the server, never half run.
TEST_P(QueryTest, LikeOnTextAndNumbers) {
    const struct {
        const char* where;
        QStringList docs;
    } cases[] = {
        {"HIST_BANCO LIKE '%anc%'", {"D2", "D3"}},
        {"HIST_BANCO LIKE 'c_rtao'", {"D1"}},
        {"NOT HIST_BANCO LIKE 'B%'", {"D1", "D4", "D5"}}, // a blank is not like anything
        {"VL_SALDO LIKE '50.5'", {"D3"}},
        {"VL_SALDO LIKE '%.0'", {"D1", "D2", "D4", "D5"}},
        {"COD_FORNEC LIKE '%2'", {"D2", "D5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Query q;
        q.SetSQL(QStringLiteral("SELECT DOCUMENTO FROM CTAPAGAR WHERE %1 ORDER BY DOCUMENTO").arg(c.where));
        q.Open();
        EXPECT_EQ(docs(q), c.docs);
    }
    if (engine() == Engine::PostgreSQL) {
        try {
            database().exec("PRAGMA table_info(\"CTAPAGAR\")");
            ADD_FAILURE() << "a pragma reached the server";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.message().contains("PRAGMA")) << e.message().toStdString();
        }
    }
}

// Each query keeps its rows in a result table of its own, so its texts are made once: the statements the
// database keeps for reuse stay within their caps however many queries run, and the ones let go leave the
// cursors still reading right.
TEST_P(QueryTest, StatementsKeptStayBoundedAcrossManyQueries) {
    Query q;
    q.SetSQL("SELECT * FROM CTAPAGAR WHERE COD_FORNEC = :f ORDER BY DOCUMENTO");
    Table t;
    t.SetTableName("CTAPAGAR");
    t.Open();
    for (int i = 0; i < 700; ++i) {
        q.ParamByName("f").SetAsString(i % 2 ? "000001" : "000002");
        q.Open();
        ASSERT_EQ(docs(q), i % 2 ? (QStringList{"D1", "D3"}) : (QStringList{"D2", "D5"}));
        q.Close();
        // A post of another field each time: each is a statement of its own.
        t.First();
        t.Edit();
        t.FieldByName(i % 3 ? "OBSERV1" : "HIST_BANCO").SetAsString(QString::number(i));
        t.Post();
    }
    EXPECT_LE(database().statementsKept(), 3 * 200);
    EXPECT_EQ(docs(t), (QStringList{"D1", "D2", "D3", "D4", "D5"}));
}

// A query opened again with new values is one statement, the same one each time, and makes no table: no
// schema changes, so the connection's other statements stay prepared.
TEST_P(QueryTest, OpeningAgainIsOneStatementAndChangesNoSchema) {
    Query q;
    q.SetSQL("SELECT * FROM CTAPAGAR WHERE COD_FORNEC = :f ORDER BY DOCUMENTO");
    q.ParamByName("f").SetAsString("000002");
    q.Open();
    q.Close();
    const QStringList before = schemaMarks();
    for (const char* f : {"000001", "000003", "000009"}) {
        q.ParamByName("f").SetAsString(f);
        const quint64 sent = database().statementsRun();
        q.Open();
        EXPECT_EQ(database().statementsRun() - sent, 1u) << f;
        q.Close();
    }
    EXPECT_EQ(schemaMarks(), before);
    q.ParamByName("f").SetAsString("000001");
    q.Open();
    EXPECT_EQ(docs(q), (QStringList{"D1", "D3"}));

    // A parameter keeps the blank rule whatever its value: blank matches blank, and a blank field differs
    // from any value, also under NOT.
    const struct {
        const char* where;
        const char* value;
        QStringList docs;
    } cases[] = {
        {"OBSERV1 = :p", "", {"D1", "D2", "D3", "D4", "D5"}},
        {"OBSERV1 = :p", "X", {}},
        {"NOT OBSERV1 = :p", "X", {"D1", "D2", "D3", "D4", "D5"}},
        {"OBSERV1 <> :p", "X", {"D1", "D2", "D3", "D4", "D5"}},
        {"HIST_BANCO = :p OR COD_FORNEC = :p", "BANCO", {"D2", "D3"}},
        {"NOT (HIST_BANCO = :p) AND VL_SALDO > 0", "BANCO", {"D1", "D4", "D5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " / " + c.value);
        Query p;
        p.SetSQL(QStringLiteral("SELECT DOCUMENTO FROM CTAPAGAR WHERE %1 ORDER BY DOCUMENTO").arg(c.where));
        p.ParamByName("p").SetAsString(c.value);
        p.Open();
        EXPECT_EQ(docs(p), c.docs);
    }
}

// A result is the rows as they were when it opened: a walk that changes or deletes the rows it reads sees
// none of it, and neither do a Locate, a filter or a row read again later on the same result.
TEST_P(QueryTest, TheResultStaysAsReadWhileItsTablesChange) {
    Query q;
    q.SetSQL("SELECT DOCUMENTO, VL_SALDO FROM CTAPAGAR WHERE VL_SALDO > 0 ORDER BY DOCUMENTO");
    q.Open();
    Table t;
    t.SetTableName("CTAPAGAR");
    t.Open();
    QStringList walked;
    for (q.First(); !q.Eof(); q.Next()) {
        walked << q.FieldByName("DOCUMENTO").AsString();
        // Each row read (still there) is paid off, and after the first the next one is deleted.
        if (t.FindKey({q.FieldByName("DOCUMENTO").AsString()})) {
            t.Edit();
            t.FieldByName("VL_SALDO").SetAsFloat(0);
            t.Post();
        }
        if (walked.size() == 1) {
            ASSERT_TRUE(t.FindKey({"D3"}));
            t.Delete();
        }
    }
    EXPECT_EQ(walked, (QStringList{"D1", "D3", "D4", "D5"}));
    EXPECT_EQ(q.RecordCount(), 4);
    q.Refresh();
    EXPECT_TRUE(q.Locate("DOCUMENTO", {"D3"}));
    EXPECT_DOUBLE_EQ(q.FieldByName("VL_SALDO").AsFloat(), 50.5);
    q.Next();
    EXPECT_EQ(q.FieldByName("DOCUMENTO").AsString(), "D4");
    q.Prior();
    q.Prior();
    EXPECT_EQ(q.FieldByName("DOCUMENTO").AsString(), "D1");
    q.SetFilter("VL_SALDO > 60");
    q.SetFiltered(true);
    EXPECT_EQ(docs(q), (QStringList{"D1", "D4"}));
    // Opened again, it reads the tables as they are now.
    q.Close();
    q.SetFiltered(false);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.RecordCount(), 0);
}

// A result of many thousand rows is kept by the engine rather than in memory, and reads the same.
TEST_P(QueryTest, AResultOfManyRowsReadsTheSame) {
    const int rows = 6000;
    {
        Transaction tr(database());
        QStringList marks;
        QVariantList values;
        for (int i = 1; i <= rows; ++i) {
            marks << "(?, ?, ?)";
            values << QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0')) << "000009" << double(i);
            if (marks.size() == 500) {
                database()
                    .exec(QStringLiteral(
                              "INSERT INTO \"CTAPAGAR\" (\"DOCUMENTO\", \"COD_FORNEC\", \"VL_SALDO\") "
                              "VALUES %1")
                              .arg(marks.join(", ")),
                          values)
                    .finish();
                marks.clear();
                values.clear();
            }
        }
        tr.commit();
    }
    Query q;
    q.SetSQL("SELECT DOCUMENTO, VL_SALDO FROM CTAPAGAR WHERE COD_FORNEC = :f ORDER BY DOCUMENTO DESC");
    q.ParamByName("f").SetAsString("000009");
    q.Open();
    EXPECT_EQ(q.RecordCount(), rows);
    EXPECT_EQ(q.FieldByName("DOCUMENTO").AsString(), "N06000");
    q.Last();
    EXPECT_DOUBLE_EQ(q.FieldByName("VL_SALDO").AsFloat(), 1);
    EXPECT_TRUE(q.Locate("DOCUMENTO", {"N03000"}));
    q.Next();
    EXPECT_EQ(q.FieldByName("DOCUMENTO").AsString(), "N02999");
}

// A result too large to hold opens without making a table (no schema change, so the connection's other
// statements stay prepared; on the server no temporary table) and stays the rows as they were at the open
// while its table is rewritten under it, walked both ways across the rows it reads again; inside a posting it
// sees the posting's own writes.
TEST_P(QueryTest, ALargeResultChangesNoSchemaAndStaysAsRead) {
    const int rows = 12000;
    auto add = [&](int from, int to, const char* fornec) {
        QStringList marks;
        QVariantList values;
        for (int i = from; i <= to; ++i) {
            marks << "(?, ?, ?)";
            values << QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0')) << fornec << double(i);
            if (marks.size() == 500 || i == to) {
                database()
                    .exec(QStringLiteral("INSERT INTO \"CTAPAGAR\" (\"DOCUMENTO\", \"COD_FORNEC\", "
                                         "\"VL_SALDO\") VALUES %1")
                              .arg(marks.join(", ")),
                          values)
                    .finish();
                marks.clear();
                values.clear();
            }
        }
    };
    add(1, rows, "000009");
    const QStringList before = schemaMarks();
    Query q;
    q.SetSQL("SELECT DOCUMENTO, VL_SALDO FROM CTAPAGAR WHERE COD_FORNEC = :f ORDER BY DOCUMENTO");
    q.ParamByName("f").SetAsString("000009");
    for (int open = 0; open < 2; ++open) {
        q.Open();
        EXPECT_EQ(schemaMarks(), before) << open;
        q.Close();
    }
    if (engine() == Engine::SQLite) {
        // On the data file a sorted result is read on the snapshot from its first open: its statement (and
        // sort) runs once, not once for the rows a result holds and again for the snapshot.
        Query first;
        first.SetSQL(q.SQL());
        first.ParamByName("f").SetAsString("000009");
        const quint64 sent = database().statementsRun();
        first.Open();
        EXPECT_EQ(database().statementsRun() - sent, 1u);
        EXPECT_EQ(first.RecordCount(), rows);
    }
    q.Open();
    // Rewritten under the open result: every value changed, half the rows gone, new ones of the same kind.
    database().exec("UPDATE \"CTAPAGAR\" SET \"VL_SALDO\" = -1").finish();
    database().exec("DELETE FROM \"CTAPAGAR\" WHERE \"VL_SALDO\" < 0 AND \"DOCUMENTO\" > 'N06000'").finish();
    add(rows + 1, rows + 50, "000009");
    int walked = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++walked;
        ASSERT_DOUBLE_EQ(q.FieldByName("VL_SALDO").AsFloat(), walked) << walked;
    }
    EXPECT_EQ(walked, rows);
    EXPECT_EQ(q.RecordCount(), rows);
    for (q.Last(); !q.Bof(); q.Prior()) {
        ASSERT_DOUBLE_EQ(q.FieldByName("VL_SALDO").AsFloat(), walked) << walked;
        --walked;
    }
    EXPECT_EQ(walked, 0);
    EXPECT_EQ(schemaMarks(), before);
    // A search hands the rows to the engine, as read.
    EXPECT_TRUE(q.Locate("DOCUMENTO", {"N09000"}));
    EXPECT_DOUBLE_EQ(q.FieldByName("VL_SALDO").AsFloat(), 9000);
    q.Close();

    // Opened again: the table as it is now, and a small result held as ever.
    q.Open();
    EXPECT_EQ(q.RecordCount(), 6050);
    q.Close();
    q.ParamByName("f").SetAsString("000001");
    q.Open();
    EXPECT_EQ(docs(q), (QStringList{"D1", "D3"}));
    q.Close();

    Transaction tr(database());
    add(rows + 51, rows + 60, "000009");
    q.ParamByName("f").SetAsString("000009");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 6060);
    q.Close();
    tr.commit();
}

VALDORA_ON_BOTH_ENGINES(QueryTest);

}  // namespace
