// Values of every field type read back through a dataset: the same typed values and texts on both engines,
// whichever way the row was reached (a search, a walk forward or back, a grid's read-ahead, an edit given up
// or posted), however often a field is read.
#include "EngineTest.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Session.h"
#include "platform/bde/Storage.h"
#include "platform/bde/Table.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QTime>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>

using namespace bde;

namespace {

TableDef tipos() {
    TableDef d;
    d.name = QStringLiteral("TIPOS");
    d.fields = {{"ID", FieldType::LongInt, 0},       {"NOME", FieldType::Alpha, 20},
                {"OBS", FieldType::Memo, 0},         {"PRECO", FieldType::Number, 0},
                {"VALOR", FieldType::Money, 0},      {"SALDO", FieldType::BCD, 2},
                {"QTD", FieldType::Short, 0},        {"ATIVO", FieldType::Logical, 0},
                {"DATA", FieldType::Date, 0},        {"HORA", FieldType::Time, 0},
                {"MOMENTO", FieldType::DateTime, 0}, {"FOTO", FieldType::Graphic, 0}};
    d.primaryKey = {"ID"};
    return d;
}

// The value each field of a row is given, then reads back as (typed, and as text).
struct Expected {
    QVariant given, typed;
    QString text;
};

// Rows by ID: every field filled (accents, a character beyond 16 bits, bytes a text would spoil), every
// field blank, and values at the edges of their types.
QList<QList<Expected>> rowsOfTipos() {
    const QByteArray bytes("\x00\x01\xff'\\\"", 6);
    const QString accents = QStringLiteral("Ação São João ç 😀");
    const QString memo = QStringLiteral("Linha um\nlinha dois, é ú\t\"fim\"");
    return {
        {{1, 1, "1"},
         {accents, accents, accents},
         {memo, memo, memo},
         {2.5, 2.5, "2,5"},
         {1234.56, 1234.56, "1234,56"},
         {10.005, 10.01, "10,01"},
         {-7, -7, "-7"},
         {true, true, "Verdadeiro"},
         {QDate(2024, 2, 29), QDate(2024, 2, 29), "29/02/2024"},
         {QTime(13, 45, 7), QTime(13, 45, 7), "13:45:07"},
         {QDateTime(QDate(2026, 12, 14), QTime(8, 0, 5)), QDateTime(QDate(2026, 12, 14), QTime(8, 0, 5)),
          "14/12/2026 08:00:05"},
         {bytes, bytes, QString::fromLatin1(bytes)}},
        {{2, 2, "2"},
         {QVariant(), QVariant(QMetaType::fromType<QString>()), ""},
         {QVariant(), QVariant(QMetaType::fromType<QString>()), ""},
         {QVariant(), QVariant(QMetaType::fromType<double>()), ""},
         {QVariant(), QVariant(QMetaType::fromType<double>()), ""},
         {QVariant(), QVariant(QMetaType::fromType<double>()), ""},
         {QVariant(), QVariant(QMetaType::fromType<int>()), ""},
         {QVariant(), QVariant(QMetaType::fromType<bool>()), ""},
         {QVariant(), QVariant(QMetaType::fromType<QDate>()), ""},
         {QVariant(), QVariant(QMetaType::fromType<QTime>()), ""},
         {QVariant(), QVariant(QMetaType::fromType<QDateTime>()), ""},
         {QVariant(), QVariant(QMetaType::fromType<QByteArray>()), ""}},
        {{3, 3, "3"},
         {QStringLiteral("  x  "), QStringLiteral("  x"), "  x"},
         {QStringLiteral("0"), QStringLiteral("0"), "0"},
         {0.1 + 0.2, 0.1 + 0.2, "0,3"},
         {-0.0001, -0.0001, "-0,0001"},
         {-2.5, -2.5, "-2,5"},
         {-32768, -32768, "-32768"},
         {false, false, "Falso"},
         {QDate(1900, 1, 1), QDate(1900, 1, 1), "01/01/1900"},
         {QTime(0, 0, 0), QTime(0, 0, 0), "00:00:00"},
         {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
          QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), "31/12/1999 23:59:59"},
         {QByteArray("x"), QByteArray("x"), "x"}},
    };
}

class ValuesTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        Session::instance().declare(tipos());
        t.SetTableName("TIPOS");
        t.Open();
        for (const QList<Expected>& row : rowsOfTipos()) {
            t.Append();
            for (int i = 0; i < row.size(); ++i)
                t.Fields(i)->SetValue(row[i].given);
            t.Post();
        }
    }

    // Every field of the current row of `d` (read twice, in the order given) is the row `id` expects.
    void expectCurrent(int id, bool backwards = false) { expectCurrentOf(t, id, backwards); }
    void expectCurrentOf(Table& d, int id, bool backwards = false) {
        SCOPED_TRACE(id);
        const QList<Expected> row = rowsOfTipos().at(id - 1);
        for (int k = 0; k < 2 * int(row.size()); ++k) {
            const int i = backwards ? int(row.size()) - 1 - k % int(row.size()) : k % int(row.size());
            const Field& f = *d.Fields(i);
            SCOPED_TRACE(f.FieldName().toStdString());
            const QVariant v = f.Value();
            EXPECT_EQ(v.typeId(), row[i].typed.typeId());
            EXPECT_EQ(v.isNull(), row[i].typed.isNull());
            EXPECT_EQ(v, row[i].typed);
            EXPECT_EQ(f.AsString(), row[i].text);
            EXPECT_EQ(f.IsNull(), row[i].typed.isNull());
        }
    }

    // A row kept from a grid's read-ahead shows the row `id` expects.
    void expectKept(const RowView& r, int id) {
        SCOPED_TRACE(id);
        const QList<Expected> row = rowsOfTipos().at(id - 1);
        ASSERT_EQ(r.values.size(), row.size());
        for (int i = 0; i < row.size(); ++i) {
            SCOPED_TRACE(t.Fields(i)->FieldName().toStdString());
            EXPECT_EQ(fromStorage(t.Fields(i)->def(), r.values.value(i)), row[i].typed);
            EXPECT_EQ(t.Fields(i)->DisplayTextIn(r), row[i].text);
        }
        EXPECT_EQ(r.values.value(row.size()), QVariant()); // beyond the row: nothing
    }

    void TearDown() override {
        table.reset(); // lets go of the database before it is dropped
        EngineTest::TearDown();
    }

    std::unique_ptr<Table> table = std::make_unique<Table>();
    Table& t = *table;
};

// Each row reached by a search, then by walks forward and back over the rows just passed, reads the same
// typed values and texts on both engines, fields read in any order and twice.
TEST_P(ValuesTest, EveryTypeReadsTheSameWhicheverWayTheRowIsReached) {
    for (int id : {1, 2, 3}) {
        ASSERT_TRUE(t.FindKey({id}));
        expectCurrent(id);
    }
    t.First();
    for (int id : {1, 2, 3}) {
        ASSERT_FALSE(t.Eof());
        expectCurrent(id, id == 2);
        t.Next();
    }
    t.Last();
    t.Prior();
    expectCurrent(2, true);
    t.Next();
    expectCurrent(3);
    t.Close();
    t.Open();
    t.Next();
    expectCurrent(2);
}

// Rows a grid read ahead keep their values after the cursor moved past them, re-read the table and was
// closed; a copy of the current row keeps the row it was taken from.
TEST_P(ValuesTest, RowsKeptByAGridOutliveTheCursorsMoves) {
    t.First();
    const RowView current = t.CurrentRow();
    const std::vector<RowView> ahead = t.PeekRows(2, true);
    ASSERT_EQ(ahead.size(), 2u);
    t.Last();
    t.Refresh();
    t.Edit();
    t.FieldByName("NOME").SetAsString("mudado");
    t.Post();
    t.Close();
    expectKept(current, 1);
    expectKept(ahead[0], 2);
    expectKept(ahead[1], 3);
}

// The row as edited, as given up and as posted: the buffer starts from the stored row, a cancel brings the
// stored row back, a post shows what was written and keeps the fields not touched.
TEST_P(ValuesTest, EditCancelAndPostReadTheRightRow) {
    ASSERT_TRUE(t.FindKey({1}));
    t.FieldByName("PRECO").AsFloat(); // one field read before the edit, the rest after
    t.Edit();
    expectCurrent(1);
    t.FieldByName("NOME").SetAsString("Outro nome");
    t.FieldByName("DATA").Clear();
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "Outro nome");
    EXPECT_TRUE(t.FieldByName("DATA").IsNull());
    t.Cancel();
    expectCurrent(1);

    t.Edit();
    t.FieldByName("NOME").SetAsString("Outro nome");
    t.FieldByName("DATA").Clear();
    t.FieldByName("FOTO").SetAsBytes(QByteArray("\x00z", 2));
    t.Post();
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "Outro nome");
    EXPECT_TRUE(t.FieldByName("DATA").IsNull());
    EXPECT_EQ(t.FieldByName("DATA").Value().typeId(), QMetaType::QDate);
    EXPECT_EQ(t.FieldByName("FOTO").AsBytes(), QByteArray("\x00z", 2));
    EXPECT_EQ(t.FieldByName("HORA").AsString(), "13:45:07");
    EXPECT_EQ(t.FieldByName("SALDO").AsFloat(), 10.01);

    // A new row, given up: the row before it is current again, as it was.
    t.Append();
    t.FieldByName("ID").SetAsInteger(9);
    t.Cancel();
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 1);
    EXPECT_EQ(t.FieldByName("MOMENTO").AsString(), "14/12/2026 08:00:05");
}

// A walk that reads one field of each row and turns back: the fields not read on the way read as stored
// (and the one read stays as it was), in a table and in a query's result, held in memory or read on its
// snapshot; an edit of a row none of whose fields was read keeps every field it did not set.
TEST_P(ValuesTest, FieldsNotReadOnAWalkReadAsStoredLater) {
    auto walkThenBack = [&](Table& d) {
        d.First();
        for (int id : {1, 2, 3}) {
            EXPECT_EQ(d.FieldByName("ID").AsInteger(), id);
            d.Next();
        }
        d.First();
        d.Next();
        d.Next();
        d.Prior(); // on the second row again, from the rows just passed
        expectCurrentOf(d, 2, true);
        d.Next();
        expectCurrentOf(d, 3);
        d.First();
        expectCurrentOf(d, 1);
    };
    walkThenBack(t);
    Query held;
    held.SetSQL("SELECT * FROM TIPOS ORDER BY ID");
    held.Open();
    walkThenBack(held);

    // Past the rows a result holds in memory it is read on a snapshot.
    {
        Transaction tr(database());
        for (int from = 10; from < 5010; from += 500) {
            QStringList marks;
            QVariantList values;
            for (int id = from; id < from + 500; ++id) {
                marks << "(?, ?)";
                values << id << QStringLiteral("enchimento");
            }
            database()
                .exec(QStringLiteral("INSERT INTO \"TIPOS\" (\"ID\", \"NOME\") VALUES %1")
                          .arg(marks.join(", ")),
                      values)
                .finish();
        }
        tr.commit();
    }
    Query large;
    large.SetSQL("SELECT * FROM TIPOS ORDER BY ID");
    large.Open();
    walkThenBack(large);
    large.Last();
    EXPECT_EQ(large.FieldByName("NOME").AsString(), "enchimento");
    EXPECT_TRUE(large.FieldByName("PRECO").IsNull());
    large.First();
    expectCurrentOf(large, 1);

    ASSERT_TRUE(t.FindKey({3}));
    t.Edit();
    t.FieldByName("OBS").SetAsString("nova");
    t.Post();
    Table again;
    again.SetTableName("TIPOS");
    again.Open();
    ASSERT_TRUE(again.FindKey({3}));
    for (int i = 0; i < again.FieldCount(); ++i) {
        SCOPED_TRACE(again.Fields(i)->FieldName().toStdString());
        const QVariant expected = i == 2 ? QVariant("nova") : rowsOfTipos().at(2).at(i).typed;
        EXPECT_EQ(again.Fields(i)->Value(), expected);
        EXPECT_EQ(t.Fields(i)->Value(), expected);
    }
}

// A long walk, past the windows a walk starts with, reads every row as stored: a field first read midway (its
// column read late for the rest of that window), texts with accents, doubles to the last bit, dates and
// blanks, going forward and back; a row kept from early on still reads its texts after the cursor moved
// hundreds of rows on and closed.
TEST_P(ValuesTest, ALongWalkReadsEveryRowAsStored) {
    constexpr int kFirst = 10, kRows = 500;
    auto nome = [](int id) { return id % 9 == 0 ? QString() : QStringLiteral("Conceição nº %1 😀").arg(id); };
    auto preco = [](int id) { return id / 7.0 + 1e-9; };
    {
        Transaction tr(database());
        for (int id = kFirst; id < kFirst + kRows; ++id) {
            t.Append();
            t.FieldByName("ID").SetAsInteger(id);
            t.FieldByName("NOME").SetAsString(nome(id));
            t.FieldByName("PRECO").SetAsFloat(preco(id));
            t.FieldByName("DATA").SetAsDate(QDate(2026, 1, 1).addDays(id));
            t.Post();
        }
        tr.commit();
    }
    auto expectRow = [&](int id, const QString& text, const QVariant& price, const QDate& date) {
        SCOPED_TRACE(id);
        EXPECT_EQ(text, nome(id));
        EXPECT_EQ(price.typeId(), QMetaType::Double);
        EXPECT_EQ(price.toDouble(), preco(id)); // the very same double
        EXPECT_EQ(date, QDate(2026, 1, 1).addDays(id));
    };
    Table walker;
    walker.SetTableName("TIPOS");
    walker.Open();
    ASSERT_TRUE(walker.FindKey({kFirst}));
    RowView early;
    int id = kFirst;
    for (; !walker.Eof(); walker.Next(), ++id) {
        ASSERT_EQ(walker.FieldByName("ID").AsInteger(), id);
        if (id == kFirst + 2) early = walker.CurrentRow();
        if (id < kFirst + 100) continue; // the other fields read from the hundredth row on
        expectRow(id, walker.FieldByName("NOME").AsString(), walker.FieldByName("PRECO").Value(),
                  walker.FieldByName("DATA").AsDate());
        EXPECT_EQ(walker.FieldByName("NOME").IsNull(), nome(id).isEmpty());
    }
    EXPECT_EQ(id, kFirst + kRows);
    for (walker.Last(), --id; !walker.Bof(); walker.Prior(), --id) {
        if (id < kFirst) break;
        ASSERT_EQ(walker.FieldByName("ID").AsInteger(), id);
        expectRow(id, walker.FieldByName("NOME").AsString(), walker.FieldByName("PRECO").Value(),
                  walker.FieldByName("DATA").AsDate());
    }
    walker.Close();
    const auto field = [&](const char* name) { return t.FieldByName(name).column(); };
    expectRow(kFirst + 2, early.values.value(field("NOME")).toString(), early.values.value(field("PRECO")),
              QDate::fromString(early.values.value(field("DATA")).toString(), Qt::ISODate));
}

// Each engine's reads go to its own library on the connection QtSql opened, also after a read of QtSql's
// own, finished or left with rows unread.
TEST_P(ValuesTest, ReadsGoToTheEnginesOwnLibrary) {
    Database& db = database();
    for (bool readAll : {true, false}) {
        SCOPED_TRACE(readAll);
        QSqlQuery& q = db.exec(QStringLiteral("SELECT \"ID\" FROM \"TIPOS\" ORDER BY \"ID\""));
        while (q.next() && readAll) {
        }
        q.finish();
        if (engine() == Engine::PostgreSQL) {
            QVariantList ids;
            ASSERT_TRUE(
                db.serverRows(QStringLiteral("SELECT \"ID\" FROM \"TIPOS\" ORDER BY \"ID\""), {},
                              [&](const pg_result* r, int row) { ids << Database::serverValue(r, row, 0); }));
            EXPECT_EQ(ids, (QVariantList{qlonglong(1), qlonglong(2), qlonglong(3)}));
        } else {
            EXPECT_NO_THROW(db.native(QStringLiteral("SELECT 1")));
        }
    }
}

// A posted row is the row as stored, however little of it the post asked the engine back: every field
// type, a new row and edits inside a posting and outside; values a column keeps otherwise than given (a
// whole double in an integer column, an integer in a real one), a table's own defaults, -0, doubles to the
// bit, texts beyond 16 bits and with half a surrogate pair, blobs and blanks.
// A double given to a number field is kept as the general conversion keeps it, refused where it refuses it
// (no number, an infinity, out of the field's bounds), and blank when it is a blank double.
TEST_P(ValuesTest, NumberFieldsKeepDoublesAsTheConversionGivesThem) {
    const QList<QVariant> dados = {2.5,
                                   -0.0,
                                   10.005,
                                   1e300,
                                   -7.0,
                                   QVariant(QMetaType::fromType<double>()),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   QVariant(2.5f)};
    ASSERT_TRUE(t.FindKey({1}));
    t.Edit();
    for (const char* nome : {"PRECO", "VALOR", "SALDO"}) {
        Field& campo = t.FieldByName(nome);
        for (bool limitado : {false, true}) {
            campo.MinValue = limitado ? QVariant(-5.0) : QVariant();
            campo.MaxValue = limitado ? QVariant(100.0) : QVariant();
            for (const QVariant& dado : dados) {
                SCOPED_TRACE(std::string(nome) + (limitado ? " limited " : " ") + dado.toString().toStdString());
                QString erro;
                const QVariant esperado = toStorage(campo.def(), dado, &erro);
                const double d = esperado.toDouble();
                const bool recusado = !erro.isEmpty() || (limitado && !esperado.isNull() && (d < -5 || d > 100));
                campo.SetValue(QVariant(50.0));
                if (recusado) {
                    EXPECT_THROW(campo.SetValue(dado), EDatabaseError);
                    EXPECT_EQ(t.CurrentRow().values[campo.column()], QVariant(50.0));
                    continue;
                }
                campo.SetValue(dado);
                const QVariant guardado = t.CurrentRow().values[campo.column()];
                EXPECT_EQ(guardado.isNull(), esperado.isNull());
                EXPECT_EQ(guardado.typeId(), esperado.typeId());
                const double g = guardado.toDouble();
                EXPECT_EQ(std::memcmp(&g, &d, sizeof d), 0) << g << " " << d;
            }
        }
        campo.MinValue = campo.MaxValue = QVariant();
    }
    t.Cancel();
}

TEST_P(ValuesTest, APostedRowIsTheRowAsStored) {
    const auto expectStored = [&](Table& posted) {
        const RowView mine = posted.CurrentRow();
        Table other;
        other.SetTableName(posted.TableName());
        other.Open();
        const std::optional<RowView> stored = other.ReadRowId(mine.id);
        ASSERT_TRUE(stored);
        ASSERT_EQ(mine.values.size(), stored->values.size());
        for (qsizetype i = 0; i < mine.values.size(); ++i) {
            SCOPED_TRACE(posted.def().fields[int(i)].name.toStdString());
            const QVariant a = mine.values[i], b = stored->values[i];
            EXPECT_EQ(a.typeId(), b.typeId());
            EXPECT_EQ(a.isNull(), b.isNull());
            if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double) {
                const double x = a.toDouble(), y = b.toDouble();
                EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << x << " " << y;
            } else {
                EXPECT_EQ(a, b);
            }
        }
    };
    // Rows of every type, new.
    QList<QList<QVariant>> rows;
    for (const QList<Expected>& row : rowsOfTipos()) {
        QList<QVariant> given;
        for (const Expected& e : row)
            given << e.given;
        rows << given;
    }
    rows << QList<QVariant>{10,   QString(QChar(0xD800)) + "x", QString(QChar(0x00e9)), -0.0, 1e300,
                            0.07, 32767,                        false,                  QDate(2000, 1, 1),
                            QTime(23, 59, 59), QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QByteArray(1, '\0')};
    int id = 20;
    for (QList<QVariant> row : rows) {
        row[0] = id++;
        t.Append();
        for (int i = 0; i < row.size(); ++i)
            t.Fields(i)->SetValue(row[i]);
        t.Post();
        SCOPED_TRACE(t.FieldByName("ID").AsInteger());
        expectStored(t);
    }
    // Edits, inside a posting (the row known as stored) and outside.
    for (bool posting : {true, false}) {
        SCOPED_TRACE(posting);
        std::optional<Transaction> tr;
        if (posting) tr.emplace(database());
        ASSERT_TRUE(t.FindKey({20}));
        t.Edit();
        t.FieldByName("NOME").SetAsString(posting ? "dentro" : "fora");
        // Longer than the room kept for the texts of one statement.
        t.FieldByName("OBS").SetAsString(QString(3000, QLatin1Char(posting ? 'd' : 'f')) + "é");
        t.FieldByName("PRECO").SetAsFloat(5.0);
        t.FieldByName("SALDO").Clear();
        t.FieldByName("FOTO").SetAsBytes(QByteArray("\x01\x02", 2));
        t.Post();
        expectStored(t);
        if (tr) tr->commit();
    }

    // A table made elsewhere, whose columns keep some values otherwise than the fields give them and give
    // a row their defaults.
    database()
        .exec(createText("CREATE TABLE \"FEITA\" (\"ID\" INTEGER, \"INTEIRO\" INTEGER, \"REAL\" REAL, "
                         "\"OBS\" TEXT DEFAULT 'padrão', \"QTD\" INTEGER DEFAULT 3)"))
        .finish();
    TableDef feita;
    feita.name = QStringLiteral("FEITA");
    feita.fields = {{"ID", FieldType::LongInt, 0},
                    {"INTEIRO", FieldType::Number, 0},
                    {"REAL", FieldType::LongInt, 0},
                    {"OBS", FieldType::Alpha, 20},
                    {"QTD", FieldType::Short, 0}};
    feita.primaryKey = {"ID"};
    Session::instance().declare(feita);
    Table f;
    f.SetTableName("FEITA");
    f.Open();
    f.Append();
    f.FieldByName("ID").SetAsInteger(1);
    f.FieldByName("INTEIRO").SetAsFloat(5.0);
    f.FieldByName("REAL").SetAsInteger(7);
    f.Post();
    expectStored(f);
    EXPECT_EQ(f.FieldByName("OBS").AsString(), "padrão");
    EXPECT_EQ(f.FieldByName("QTD").AsInteger(), 3);
    for (bool posting : {true, false}) {
        SCOPED_TRACE(posting);
        std::optional<Transaction> tr;
        if (posting) tr.emplace(database());
        f.Edit();
        // The server refuses a fraction for an integer column; SQLite keeps it as it came.
        f.FieldByName("INTEIRO").SetAsFloat(posting ? 9.0 : engine() == Engine::SQLite ? 2.5 : 4.0);
        f.FieldByName("OBS").SetAsString("outra");
        f.Post();
        expectStored(f);
        if (tr) tr->commit();
    }
}

VALDORA_ON_BOTH_ENGINES(ValuesTest);

} // namespace
