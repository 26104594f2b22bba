// Stored forms of field values: what a program assigns, what the database keeps, what AsString shows,
// and the schema helpers the layer looks fields and types up with.
#include "EngineTest.h"
#include "platform/bde/Database.h"
#include "platform/bde/Schema.h"
#include "platform/bde/SqlText.h"
#include "platform/bde/Storage.h"
#include "platform/bde/VariantPeek.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QSqlQuery>
#include <QStringList>
#include <QTime>
#include <gtest/gtest.h>
#include <limits>

using namespace bde;

namespace {

// The size reads differently by type in the cases below: a width in characters for Alpha, a count
// of decimals for BCD. Left at 0, a BCD field rounds to 2 decimals.
FieldDef fd(const char* name, FieldType t, int size = 0) {
    return FieldDef{QString::fromUtf8(name), t, size};
}

// Labels a value for traces and failure messages. Validity is tested first because an invalid
// QVariant is also null and has no type name to print. A double 2.5 prints as double(2.5); a type
// with no text conversion prints empty parentheses after its name.
QString describe(const QVariant& v) {
    if (!v.isValid()) return QStringLiteral("<invalid>");
    if (v.isNull()) return QStringLiteral("<null %1>").arg(QString::fromLatin1(v.typeName()));
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(v.typeName()), v.toString());
}

// A null expected value stands for two outcomes, a blank stored as NULL and a refused value. Only
// the error text tells them apart, so a refusal case must fill it in.
struct ToStorageCase {
    FieldDef def;
    QVariant in;
    QVariant expected; // null: stored as NULL
    QString error;     // expected message; empty when the value converts
};

// Every assigned form of every type reaches the one stored form the tables and the SQL compare against.
TEST(StorageTest, ToStorageGivesTheStoredFormOrTheEngineMessage) {
    const FieldDef nome = fd("NOME", FieldType::Alpha, 6);
    const FieldDef memo = fd("OBS", FieldType::Memo);
    const FieldDef preco = fd("PRECO", FieldType::Number);
    // No size is given, so this field takes the default of 2 decimals: 1.005 must become 1.01.
    const FieldDef saldo = fd("VL_SALDO", FieldType::BCD);
    // With 3 decimals, 1.2345 must become 1.235 rather than the 1.23 that the default would give.
    const FieldDef taxa = fd("TAXA", FieldType::BCD, 3);
    const FieldDef codigo = fd("CODIGO", FieldType::LongInt);
    const FieldDef curto = fd("SEQ", FieldType::Short);
    const FieldDef ativo = fd("ATIVO", FieldType::Logical);
    const FieldDef data = fd("DATA", FieldType::Date);
    const FieldDef hora = fd("HORA", FieldType::Time);
    const FieldDef quando = fd("QUANDO", FieldType::DateTime);
    const FieldDef logo = fd("LOGO", FieldType::Graphic);
    // An invalid QVariant, used both as an input (nothing assigned) and as the expected result of
    // blanks and refusals.
    const QVariant null;

    // Some results depend on the order of steps. "AB  CD" in a width of 4 is cut to "AB  " and
    // only then loses its blanks, giving "AB"; true becomes its word first and is then cut to 6,
    // giving "Verdad". As doubles, 0.285 and 1.005 lie slightly below their written values, so
    // rounding the binary value would give 0.28 and 1.00. Integers are expected as qlonglong
    // whatever the field's range, because the type is compared too: 99999999999 fits a qlonglong
    // and is still refused for a LongInt field.
    const QList<ToStorageCase> cases = {
        // Alpha: trailing blanks go, the width cuts, blank is NULL; leading blanks stay.
        {nome, QStringLiteral("ABC   "), QStringLiteral("ABC"), {}},
        {nome, QStringLiteral("  A"), QStringLiteral("  A"), {}},
        {nome, QStringLiteral("ABCDEFGH"), QStringLiteral("ABCDEF"), {}},
        {fd("UF", FieldType::Alpha, 4), QStringLiteral("AB  CD"), QStringLiteral("AB"), {}},
        {nome, QStringLiteral("   "), null, {}},
        {nome, QString(), null, {}},
        {nome, null, null, {}},
        {nome, 2.5, QStringLiteral("2,5"), {}},
        {nome, 42, QStringLiteral("42"), {}},
        {fd("TEXTO", FieldType::Alpha, 10), QDate(2024, 3, 5), QStringLiteral("05/03/2024"), {}},
        {nome, true, QStringLiteral("Verdad"), {}},
        // Memo: kept as given, blank is NULL.
        {memo, QStringLiteral("linha 1\r\nlinha 2  "), QStringLiteral("linha 1\r\nlinha 2  "), {}},
        {memo, QStringLiteral(" \r\n "), null, {}},
        // Numbers: decimal comma, a dot when there is no comma, thousands points; NULL is not 0.
        {preco, QStringLiteral("2,5"), 2.5, {}},
        {preco, QStringLiteral("2.5"), 2.5, {}},
        {preco, QStringLiteral("1.234,56"), 1234.56, {}},
        {preco, QStringLiteral(" 7 "), 7.0, {}},
        {preco, 3, 3.0, {}},
        {preco, QStringLiteral(""), null, {}},
        {preco, QStringLiteral("abc"), null,
         QStringLiteral("'abc' não é um valor válido para o campo PRECO")},
        {preco, true, null, QStringLiteral("'true' não é um valor válido para o campo PRECO")},
        // BCD: rounded half away from zero on the written value, to its decimals (2 when none).
        {saldo, 0.285, 0.29, {}},
        {saldo, 1.005, 1.01, {}},
        {saldo, QStringLiteral("2,675"), 2.68, {}},
        {saldo, -0.125, -0.13, {}},
        {taxa, 1.2345, 1.235, {}},
        // Integers.
        {codigo, QStringLiteral("42"), qlonglong(42), {}},
        {codigo, QStringLiteral(" -7 "), qlonglong(-7), {}},
        {codigo, qint64(7), qlonglong(7), {}},
        {codigo, 42.0, qlonglong(42), {}},
        {codigo, QStringLiteral("4,2"), null,
         QStringLiteral("'4,2' não é um valor inteiro válido para o campo CODIGO")},
        {codigo, 42.5, null, QStringLiteral("'42.5' não é um valor inteiro válido para o campo CODIGO")},
        {codigo, QStringLiteral("99999999999"), null,
         QStringLiteral("'99999999999' está fora da faixa do campo CODIGO")},
        {curto, 40000, null, QStringLiteral("'40000' está fora da faixa do campo SEQ")},
        {curto, -32768, qlonglong(-32768), {}},
        // Logical: only the words, in any case.
        {ativo, QStringLiteral("Verdadeiro"), qlonglong(1), {}},
        {ativo, QStringLiteral("falso"), qlonglong(0), {}},
        {ativo, QStringLiteral("TRUE"), qlonglong(1), {}},
        {ativo, QStringLiteral("False"), qlonglong(0), {}},
        {ativo, true, qlonglong(1), {}},
        {ativo, QStringLiteral("S"), null,
         QStringLiteral("'S' não é um valor lógico válido para o campo ATIVO")},
        {ativo, QStringLiteral("N"), null,
         QStringLiteral("'N' não é um valor lógico válido para o campo ATIVO")},
        // Dates as the system writes them, and the stored form itself.
        {data, QStringLiteral("05/03/2024"), QStringLiteral("2024-03-05"), {}},
        {data, QStringLiteral("5/3/2024"), QStringLiteral("2024-03-05"), {}},
        {data, QStringLiteral("05/03/24"), QStringLiteral("2024-03-05"), {}},
        {data, QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"), {}},
        {data, QDate(2024, 3, 5), QStringLiteral("2024-03-05"), {}},
        {data, QDateTime(QDate(2024, 3, 5), QTime(23, 59)), QStringLiteral("2024-03-05"), {}},
        // Years at the edges of four digits, written digit by digit or by the general formatter alike.
        {data, QDate(1000, 1, 1), QStringLiteral("1000-01-01"), {}},
        {data, QDate(9999, 12, 31), QStringLiteral("9999-12-31"), {}},
        {data, QDate(999, 12, 31), QStringLiteral("0999-12-31"), {}},
        {data, QStringLiteral("31/02/2024"), null,
         QStringLiteral("'31/02/2024' não é uma data válida para o campo DATA")},
        {data, 20240305, null, QStringLiteral("'20240305' não é uma data válida para o campo DATA")},
        // Times and date-times.
        {hora, QStringLiteral("08:05"), QStringLiteral("08:05:00"), {}},
        {hora, QStringLiteral("8:05:09"), QStringLiteral("08:05:09"), {}},
        {hora, QTime(23, 1, 2), QStringLiteral("23:01:02"), {}},
        {hora, QStringLiteral("25:00"), null,
         QStringLiteral("'25:00' não é uma hora válida para o campo HORA")},
        {quando, QStringLiteral("05/03/2024 08:05:09"), QStringLiteral("2024-03-05T08:05:09"), {}},
        {quando, QStringLiteral("05/03/2024"), QStringLiteral("2024-03-05T00:00:00"), {}},
        {quando, QDateTime(QDate(2024, 3, 5), QTime(8, 5, 9)), QStringLiteral("2024-03-05T08:05:09"), {}},
        {quando, QDate(2024, 3, 5), QStringLiteral("2024-03-05T00:00:00"), {}},
        {quando, QStringLiteral("05/03/2024 8h"), null,
         QStringLiteral("'05/03/2024 8h' não é uma data válida para o campo QUANDO")},
        // Blobs byte for byte; an empty one is NULL.
        {logo, QByteArray("\x00\x01\xff", 3), QByteArray("\x00\x01\xff", 3), {}},
        {logo, QByteArray(), null, {}},
    };
    for (const ToStorageCase& c : cases) {
        // Names the field and the input in any failure below, since all the cases share the same
        // assertions.
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(c.def.name, describe(c.in)).toStdString());
        // Starts with leftover text so that a successful conversion has to clear it. If toStorage
        // wrote only on failure, "stale" would remain and the comparison with the empty expected
        // error would fail.
        QString error = QStringLiteral("stale");
        const QVariant stored = toStorage(c.def, c.in, &error);
        EXPECT_EQ(error, c.error);
        // The error has already been compared, so this branch can serve NULL results and refusals
        // alike: both must return a null value.
        if (c.expected.isNull()) {
            EXPECT_TRUE(stored.isNull()) << describe(stored).toStdString();
        } else {
            // QVariant equality converts between numeric types, so an int 42 equals a qlonglong
            // 42. Without this check a value of the wrong stored type would pass the next line.
            EXPECT_EQ(stored.typeId(), c.expected.typeId()) << describe(stored).toStdString();
            EXPECT_EQ(stored, c.expected) << describe(stored).toStdString();
        }
    }
}

// One stored value drives two independent readings, the typed value and the text, so each row pins
// both and shows where they differ: 2.5 is a double but reads "2,5".
struct ReadCase {
    FieldDef def;
    QVariant stored;
    QVariant value; // what fromStorage gives
    QString text;   // what storageText gives
};

// Reading back: the program's typed value and the AsString text, in the system's formats.
TEST(StorageTest, FromStorageAndStorageTextReadTheSystemsForms) {
    // The types matter as much as the values. A LongInt is stored as qlonglong but handed back as
    // int, and a Logical stored as 1 or 0 comes back as bool. The text of 0.1 must be the short
    // "0,1", not its binary expansion, and a Blob shows one Latin-1 character per byte.
    const QList<ReadCase> cases = {
        {fd("NOME", FieldType::Alpha, 10), QStringLiteral("ABC"), QStringLiteral("ABC"),
         QStringLiteral("ABC")},
        {fd("PERC_ICMS", FieldType::Number), 12.0, 12.0, QStringLiteral("12")},
        {fd("PERC_ICMS", FieldType::Number), 2.5, 2.5, QStringLiteral("2,5")},
        {fd("PRECO", FieldType::Money), 0.1, 0.1, QStringLiteral("0,1")},
        {fd("VL_SALDO", FieldType::BCD), -10.25, -10.25, QStringLiteral("-10,25")},
        {fd("CODIGO", FieldType::LongInt), qlonglong(42), 42, QStringLiteral("42")},
        {fd("ATIVO", FieldType::Logical), qlonglong(1), true, QStringLiteral("Verdadeiro")},
        {fd("ATIVO", FieldType::Logical), qlonglong(0), false, QStringLiteral("Falso")},
        {fd("DATA", FieldType::Date), QStringLiteral("2024-03-05"), QDate(2024, 3, 5),
         QStringLiteral("05/03/2024")},
        {fd("HORA", FieldType::Time), QStringLiteral("08:05:09"), QTime(8, 5, 9), QStringLiteral("08:05:09")},
        {fd("QUANDO", FieldType::DateTime), QStringLiteral("2024-03-05T08:05:09"),
         QDateTime(QDate(2024, 3, 5), QTime(8, 5, 9)), QStringLiteral("05/03/2024 08:05:09")},
        {fd("LOGO", FieldType::Blob), QByteArray("\x01\x02", 2), QByteArray("\x01\x02", 2),
         QString::fromLatin1("\x01\x02")},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(c.def.name, describe(c.stored)).toStdString());
        // Both readings start from the stored form; the text is not derived from the typed value
        // obtained here.
        const QVariant v = fromStorage(c.def, c.stored);
        // Catches a LongInt returned as qlonglong or a Logical returned as an integer, which the
        // equality on the next line would accept after converting.
        EXPECT_EQ(v.typeId(), c.value.typeId()) << describe(v).toStdString();
        EXPECT_EQ(v, c.value) << describe(v).toStdString();
        EXPECT_EQ(storageText(c.def, c.stored), c.text);
    }
}

// A stored date reads as Qt's own date parser reads its first ten characters, well formed or not: a leap
// day, days and months out of range, year 0, digits missing, a time after it, other separators, other digits.
TEST(StorageTest, StoredDatesReadAsTheDateParserReadsThem) {
    const FieldDef def = fd("DATA", FieldType::Date);
    // Several entries are longer than ten characters, so only their start counts:
    // "2024-02-29T10:11:12" is read as "2024-02-29". Others have the right length but a sign, a
    // blank, a slash or full-width digits in place of the expected characters, which a reader
    // working position by position must treat exactly as Qt does.
    const QStringList texts = {
        "2024-02-29",          "2023-02-29",     "2024-02-30", "2024-13-01", "2024-00-10",
        "0000-01-01",          "0001-01-01",     "9999-12-31", "2024-2-29",  "2024-02-1",
        "2024-02-29T10:11:12", "2024-02-29 x",   "2024/02/29", "24-02-29",   "2024-02",
        "abcd-ef-gh",          "２０２４-02-29", "-024-02-29", "+024-02-29", " 2024-02-29"};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // The expected result is computed by Qt rather than written in the table, so the test pins
        // agreement with the parser. A new text can be added without working out its answer by
        // hand.
        const QDate expected = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        const QVariant v = fromStorage(def, text);
        // Holds for unreadable texts too: the result keeps the date type even when there is no
        // date in it.
        EXPECT_EQ(v.typeId(), QMetaType::QDate);
        // In Qt 6 a QVariant holding an invalid QDate is not itself null. An unreadable text must
        // therefore give a null variant of type QDate, not a wrapped QDate().
        EXPECT_EQ(v.isNull(), !expected.isValid());
        if (expected.isValid()) {
            EXPECT_EQ(v.toDate(), expected);
        }
    }
}

// A blank of any type reads as a null of the field's own type and shows as the empty text.
TEST(StorageTest, NullReadsAsTypedNullAndEmptyText) {
    // Pairs each field type with the Qt type its null must carry. These are the types that
    // fromStorage gives for filled values, so a caller can rely on the type without first testing
    // for a blank.
    const QList<QPair<FieldType, int>> types = {
        {FieldType::Alpha, QMetaType::QString},      {FieldType::Memo, QMetaType::QString},
        {FieldType::Number, QMetaType::Double},      {FieldType::BCD, QMetaType::Double},
        {FieldType::LongInt, QMetaType::Int},        {FieldType::AutoInc, QMetaType::Int},
        {FieldType::Logical, QMetaType::Bool},       {FieldType::Date, QMetaType::QDate},
        {FieldType::Time, QMetaType::QTime},         {FieldType::DateTime, QMetaType::QDateTime},
        {FieldType::Graphic, QMetaType::QByteArray},
    };
    for (const auto& [type, metaType] : types) {
        const FieldDef def = fd("F", type, 10);
        SCOPED_TRACE(fieldTypeName(type).toStdString());
        // The input is an invalid QVariant with no type at all, so the type of the result can come
        // only from the field definition.
        const QVariant v = fromStorage(def, QVariant());
        EXPECT_TRUE(v.isNull());
        EXPECT_EQ(v.typeId(), metaType);
        // QString equality treats a null and an empty string as the same, so this accepts either.
        EXPECT_EQ(storageText(def, QVariant()), QString());
    }
}

// A type QVariant has no built-in knowledge of, so the tests below also cover type ids that are
// registered at run time.
struct Marca {
    int n = 0;
};

// The layer's own tests of a value, inline, answer as QVariant's: blank or not, and of which type, for
// every kind of value a row holds or a program assigns (typed blanks, shared values, pointers, a type of
// the program's own).
TEST(StorageTest, BlankAndTypeTestsAnswerAsQVariants) {
    // Exists only to supply a non-null address; its value is not read.
    int algo = 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Keeps apart cases that look alike. A variant built from a bare type is null, while one
    // holding QString(), QDate() or QByteArray() is not, because Qt 6 does not ask the held value.
    // Pointers are the exception: a held nullptr makes the variant null. Zeros, false and NaN are
    // values, not blanks.
    const QList<QVariant> values = {QVariant(),
                                    QVariant(QMetaType::fromType<QString>()),
                                    QVariant(QMetaType::fromType<double>()),
                                    QVariant(QMetaType::fromType<qlonglong>()),
                                    QVariant(QMetaType::fromType<QByteArray>()),
                                    QVariant(QMetaType::fromType<Marca>()),
                                    QString(),
                                    QStringLiteral(""),
                                    QStringLiteral("x"),
                                    0.0,
                                    -0.0,
                                    nan,
                                    qlonglong(0),
                                    0,
                                    false,
                                    QDate(),
                                    QDate(2024, 2, 29),
                                    QByteArray(),
                                    QByteArray("x"),
                                    QStringList{"a", "b"},
                                    QVariant::fromValue<void*>(nullptr),
                                    QVariant::fromValue<void*>(&algo),
                                    QVariant::fromValue<QObject*>(nullptr),
                                    QVariant::fromValue(Marca{1})};
    for (const QVariant& v : values) {
        SCOPED_TRACE(describe(v).toStdString());
        // QVariant itself supplies the expected answer, so blankValue may not add rules of its
        // own, such as treating an empty string as blank.
        EXPECT_EQ(blankValue(v), v.isNull());
        EXPECT_EQ(valueType(v), v.typeId());
        // A copy may share its data with the source instead of holding it inline, and the blank
        // test must answer the same for both.
        QVariant copia = v;
        EXPECT_EQ(blankValue(copia), v.isNull());
    }
    // The type asked for is exactly the type held, so these two lines show reading the value in
    // place and say nothing about conversions.
    EXPECT_EQ(heldAs<double>(QVariant(2.5)), 2.5);
    EXPECT_EQ(heldAs<QString>(QVariant(QStringLiteral("abc"))), QStringLiteral("abc"));
}

// The stored forms survive a real table of each engine created with its column types: a Number NULL stays
// NULL (not 0), a blank Alpha comes back as "", BCD keeps its exact cents, dates come back as dates, bytes
// as bytes.
class StorageRoundTripTest : public bdetest::EngineTest {};

// Takes raw assigned values through toStorage, an insert, a select and storageText, so the
// engine's column types and its driver's value types are tested together with the conversions. The
// table is created here with the column type the engine reports for each field.
TEST_P(StorageRoundTripTest, StoredFormsRoundTripThroughTheEngine) {
    Database& db = database();
    const QList<FieldDef> defs = {fd("NOME", FieldType::Alpha, 5), fd("PRECO", FieldType::Number),
                                  fd("VL_SALDO", FieldType::BCD),  fd("QTDE", FieldType::LongInt),
                                  fd("ATIVO", FieldType::Logical), fd("DATA", FieldType::Date),
                                  fd("LOGO", FieldType::Graphic)};
    // A leading row number column "N" gives the select a fixed order. It also shifts the fields by
    // one, so field i is result column i + 1. The three lists must grow together, since names and
    // marks are matched by position in the insert.
    QStringList cols{QStringLiteral("\"N\" ") + db.columnType(FieldType::LongInt)}, names{"\"N\""},
        marks{"?"};
    for (const FieldDef& d : defs) {
        cols << quoteIdent(d.name) + QLatin1Char(' ') + db.columnType(d.type);
        names << quoteIdent(d.name);
        marks << QStringLiteral("?");
    }
    db.exec(QStringLiteral("CREATE TABLE \"T\" (%1)").arg(cols.join(QStringLiteral(", ")))).finish();
    // These are values as a program would assign them, not stored forms. The first row exercises a
    // conversion in each column; the second is blank in every column except the Logical one, whose
    // false must not turn into NULL.
    const QList<QVariantList> rows = {
        {QStringLiteral("Maria Clara"), QStringLiteral("2,5"), 10.005, QStringLiteral("3"),
         QStringLiteral("Verdadeiro"), QStringLiteral("29/02/2024"), QByteArray("\x00\x10\xff'\\", 5)},
        {QStringLiteral("    "), QString(), QVariant(), QVariant(), QStringLiteral("Falso"), QString(),
         QByteArray()},
    };
    for (int r = 0; r < rows.size(); ++r) {
        // The braces make a list with one element, the row number. With parentheses it would
        // instead be a list of r null values, and the bindings would no longer line up with the
        // marks.
        QVariantList values{r};
        for (int i = 0; i < defs.size(); ++i)
            values << toStorage(defs.at(i), rows[r].at(i));
        db.exec(QStringLiteral("INSERT INTO \"T\" (%1) VALUES (%2)")
                    .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                values)
            .finish();
    }
    QSqlQuery& q =
        db.exec(QStringLiteral("SELECT %1 FROM \"T\" ORDER BY \"N\"").arg(names.join(QLatin1Char(','))));
    // Row one shows the conversions after the round trip: "Maria Clara" is cut to 5 characters and
    // 10.005 is rounded to 10,01. The byte text needs its explicit length of 5, because it starts
    // with a zero byte that would otherwise end it.
    const QList<QStringList> expectedText = {
        {QStringLiteral("Maria"), QStringLiteral("2,5"), QStringLiteral("10,01"), QStringLiteral("3"),
         QStringLiteral("Verdadeiro"), QStringLiteral("29/02/2024"),
         QString::fromLatin1("\x00\x10\xff'\\", 5)},
        {QString(), QString(), QString(), QString(), QStringLiteral("Falso"), QString(), QString()},
    };
    for (const QStringList& expected : expectedText) {
        // Stops the test when a row is missing, since reading values without a current row would
        // only add misleading failures.
        ASSERT_TRUE(q.next());
        for (int i = 0; i < defs.size(); ++i) {
            SCOPED_TRACE(defs.at(i).name.toStdString());
            EXPECT_EQ(storageText(defs.at(i), q.value(i + 1)), expected.at(i));
            // Ties the empty text to a real NULL in both directions. A Number NULL read back as 0
            // fails here, and so does a false stored as NULL, because its expected text "Falso" is
            // not empty.
            EXPECT_EQ(q.value(i + 1).isNull(), expected.at(i).isEmpty());
        }
    }
    // Two rows were inserted, so a third would mean an insert ran twice or the table was not new.
    EXPECT_FALSE(q.next());
    q.finish();
}

// A TEST_P body runs only once its suite is instantiated, so the round trip depends on this line.
VALDORA_ON_BOTH_ENGINES(StorageRoundTripTest);

// The column type follows the stored form, not the meaning of the field. Dates and times are TEXT
// because they are kept as zero-padded text with the largest unit first, where text order is also
// time order: "0999-12-31" sorts before "1000-01-01". Logical is INTEGER because it is kept as 1
// or 0.
TEST(StorageTest, SqlColumnTypeByFieldType) {
    const QList<QPair<FieldType, QString>> cases = {
        {FieldType::Alpha, "TEXT"},      {FieldType::Memo, "TEXT"},       {FieldType::Date, "TEXT"},
        {FieldType::Time, "TEXT"},       {FieldType::DateTime, "TEXT"},   {FieldType::Number, "REAL"},
        {FieldType::Money, "REAL"},      {FieldType::BCD, "REAL"},        {FieldType::Short, "INTEGER"},
        {FieldType::LongInt, "INTEGER"}, {FieldType::AutoInc, "INTEGER"}, {FieldType::Logical, "INTEGER"},
        {FieldType::Graphic, "BLOB"},    {FieldType::Blob, "BLOB"},
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(sqlColumnType(type), expected) << fieldTypeName(type).toStdString();
}

// Type names as the table declarations print them, in any case and spacing; unknown names are refused.
TEST(SchemaTest, FieldTypeNamesParseAsTheTablesPrintThem) {
    // Two names differ from their enumerators in more than spelling: "Timestamp" is DateTime and
    // "Binary" is Blob. The doubled blank in "long  Integer" must count as one.
    const QList<QPair<QString, FieldType>> known = {
        {"Alpha", FieldType::Alpha},
        {"Number", FieldType::Number},
        {"Long integer", FieldType::LongInt},
        {"long  Integer", FieldType::LongInt},
        {"Autoincrement", FieldType::AutoInc},
        {"BCD", FieldType::BCD},
        {"Date", FieldType::Date},
        {"Logical", FieldType::Logical},
        {"Memo", FieldType::Memo},
        {"Graphic", FieldType::Graphic},
        {"Money", FieldType::Money},
        {"Short", FieldType::Short},
        {"Time", FieldType::Time},
        {"Timestamp", FieldType::DateTime},
        {"Binary", FieldType::Blob},
    };
    for (const auto& [name, type] : known) {
        // Starts from a fixed type so that a call which reports success without writing its result
        // is caught for every entry except Memo itself.
        FieldType parsed = FieldType::Memo;
        EXPECT_TRUE(fieldTypeFromName(name, &parsed)) << name.toStdString();
        EXPECT_EQ(parsed, type) << name.toStdString();
        FieldType again = FieldType::Alpha;
        // Checks the way back as well: the name printed for a type must parse to that same type,
        // or a printed declaration could not be read again.
        EXPECT_TRUE(fieldTypeFromName(fieldTypeName(type), &again));
        EXPECT_EQ(again, type);
    }
    // A refused name must leave the output alone, so a caller's preset type survives. Both
    // refusals use the same variable, and it is checked once after them.
    FieldType unchanged = FieldType::Date;
    EXPECT_FALSE(fieldTypeFromName(QStringLiteral("Float"), &unchanged));
    EXPECT_FALSE(fieldTypeFromName(QString(), &unchanged));
    EXPECT_EQ(unchanged, FieldType::Date);
}

// Fields and indexes are found whatever the case the screens write them in ("Seq_Produto", "produto/indice").
TEST(SchemaTest, FieldsAndIndexesAreFoundWithoutRegardToCase) {
    TableDef t;
    t.name = QStringLiteral("ProdPedi");
    // The declared names mix upper, lower and leading-digit spellings, so a lookup that changed
    // the case of only one side would miss some of them.
    t.fields = {fd("CONTROLE", FieldType::LongInt), fd("Seq_Produto", FieldType::LongInt),
                fd("8e16Digitos", FieldType::Alpha, 16)};
    t.indexes = {IndexDef{
        QStringLiteral("Produto/Indice"), {QStringLiteral("SEQ_PRODUTO")}, Collation::Binary, false}};
    // Positions count from 0, so the second field is 1, and a name that is not found gives -1.
    EXPECT_EQ(t.fieldIndex(QStringLiteral("seq_produto")), 1);
    EXPECT_EQ(t.fieldIndex(QStringLiteral("8E16DIGITOS")), 2);
    EXPECT_EQ(t.fieldIndex(QStringLiteral("NRO_NOTA")), -1);
    // Stops the test on a null result, because the next line dereferences it. The index lookup
    // below is guarded the same way.
    ASSERT_NE(t.field(QStringLiteral("controle")), nullptr);
    // The lookup ignores case but returns the definition with its name as declared, not as asked
    // for.
    EXPECT_EQ(t.field(QStringLiteral("controle"))->name, QStringLiteral("CONTROLE"));
    // The whole name has to match: CONTROLE is a prefix of this one and must not be returned.
    EXPECT_EQ(t.field(QStringLiteral("CONTROLE2")), nullptr);
    ASSERT_NE(t.index(QStringLiteral("produto/indice")), nullptr);
    EXPECT_EQ(t.index(QStringLiteral("produto/indice"))->name, QStringLiteral("Produto/Indice"));
    // The part before the slash is not enough to find an index; the slash belongs to its name.
    EXPECT_EQ(t.index(QStringLiteral("Produto")), nullptr);
}

// These classes follow the meaning of a type, not its column type. A Date is kept in a TEXT column
// but is not a text type, and a Logical is kept as INTEGER but is not numeric, so neither test can
// be replaced by a look at the SQL type.
TEST(SchemaTest, TypeClassesGroupTheTypes) {
    EXPECT_TRUE(isTextType(FieldType::Alpha));
    EXPECT_TRUE(isTextType(FieldType::Memo));
    EXPECT_FALSE(isTextType(FieldType::Date));
    for (FieldType t : {FieldType::Number, FieldType::Money, FieldType::Short, FieldType::LongInt,
                        FieldType::AutoInc, FieldType::BCD})
        EXPECT_TRUE(isNumericType(t)) << fieldTypeName(t).toStdString();
    EXPECT_FALSE(isNumericType(FieldType::Logical));
    for (FieldType t : {FieldType::Date, FieldType::Time, FieldType::DateTime})
        EXPECT_TRUE(isDateType(t));
    EXPECT_FALSE(isDateType(FieldType::Alpha));
}

} // namespace
