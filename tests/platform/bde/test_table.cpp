// Table semantics against small fixtures: order, navigation, searches, ranges, filters, master-detail and the
// edit/post cycle the screens rely on.
#include "EngineTest.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Storage.h"
#include "platform/bde/Table.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace bde;

namespace {

TableDef clientes() {
    TableDef d;
    d.name = QStringLiteral("CLIENTES");
    d.fields = {{"CODIGO", FieldType::Alpha, 6},  {"NOME", FieldType::Alpha, 10},
                {"CIDADE", FieldType::Alpha, 20}, {"LIMITE", FieldType::Number, 0},
                {"DATA", FieldType::Date, 0},     {"ATIVO", FieldType::Logical, 0}};
    d.primaryKey = {"CODIGO"};
    d.indexes = {{"NOME", {"NOME"}, Collation::NoCase, false},
                 {"Cidade/Nome", {"CIDADE", "NOME"}, Collation::Binary, false}};
    return d;
}

TableDef itens() {
    TableDef d;
    d.name = QStringLiteral("ITENS");
    d.fields = {{"CONTROLE", FieldType::LongInt, 0},
                {"SEQ", FieldType::LongInt, 0},
                {"PRODUTO", FieldType::Alpha, 13},
                {"QTDE", FieldType::Number, 0}};
    d.primaryKey = {"CONTROLE", "SEQ"};
    d.indexes = {{"PRODUTO", {"PRODUTO"}, Collation::Binary, false}};
    return d;
}

TableDef vendas() {
    TableDef d;
    d.name = QStringLiteral("VENDAS");
    d.fields = {{"CONTROLE", FieldType::LongInt, 0},
                {"DOCUMENTO", FieldType::Alpha, 12},
                {"CODIGO", FieldType::AutoInc, 0}};
    d.primaryKey = {"CONTROLE"};
    d.indexes = {{"DOCUMENTO", {"DOCUMENTO"}, Collation::Binary, false}};
    return d;
}

TableDef produtos() {
    TableDef d;
    d.name = QStringLiteral("PRODS");
    d.fields = {{"CODIGO", FieldType::LongInt, 0}, {"GRUPO", FieldType::Alpha, 2},
                {"NOME", FieldType::Alpha, 20},    {"PRECO", FieldType::Number, 0},
                {"CUSTO", FieldType::Number, 0},   {"OBS", FieldType::Alpha, 30}};
    d.primaryKey = {"CODIGO"};
    d.indexes = {{"GRUPO", {"GRUPO"}, Collation::Binary, false}};
    return d;
}

// Product i of the fixture, field by field.
QString grupoDe(int i) {
    return QString(QLatin1Char("ABC"[i % 3]));
}
QString nomeDe(int i) {
    return QStringLiteral("N%1").arg(i);
}
double precoDe(int i) {
    return i + 0.5;
}
double custoDe(int i) {
    return i * 2.0;
}
QString obsDe(int i) {
    return QStringLiteral("O%1").arg(i);
}

class TableTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        Session::instance().declare(clientes());
        Session::instance().declare(itens());
        Session::instance().declare(vendas());
        Session::instance().declare(produtos());
    }

    // Products 1..count, more than a few windows of rows.
    void fillProdutos(int count) {
        Table t;
        t.SetTableName("PRODS");
        t.Open();
        Transaction posting(database());
        for (int i = 1; i <= count; ++i) {
            t.Append();
            t.FieldByName("CODIGO").SetAsInteger(i);
            t.FieldByName("GRUPO").SetAsString(grupoDe(i));
            t.FieldByName("NOME").SetAsString(nomeDe(i));
            t.FieldByName("PRECO").SetAsFloat(precoDe(i));
            t.FieldByName("CUSTO").SetAsFloat(custoDe(i));
            t.FieldByName("OBS").SetAsString(obsDe(i));
            t.Post();
        }
        posting.commit();
    }

    // Every field of the current product is the fixture's.
    static void expectProduto(Table& t) {
        const int i = t.FieldByName("CODIGO").AsInteger();
        SCOPED_TRACE(testing::Message() << "product " << i);
        EXPECT_EQ(t.FieldByName("GRUPO").AsString(), grupoDe(i));
        EXPECT_EQ(t.FieldByName("NOME").AsString(), nomeDe(i));
        EXPECT_DOUBLE_EQ(t.FieldByName("PRECO").AsFloat(), precoDe(i));
        EXPECT_DOUBLE_EQ(t.FieldByName("CUSTO").AsFloat(), custoDe(i));
        EXPECT_EQ(t.FieldByName("OBS").AsString(), obsDe(i));
    }

    // Walks from the first row reading NOME alone up to row `rows` (0 is the first), leaving the cursor
    // there.
    static void walkReadingNome(Table& t, int rows) {
        t.First();
        for (int k = 0; k < rows && !t.Eof(); ++k) {
            EXPECT_EQ(t.FieldByName("NOME").AsString(), nomeDe(t.FieldByName("CODIGO").AsInteger()));
            t.Next();
        }
    }

    // A second connection to the same database, as another workstation has.
    std::unique_ptr<Database> otherStation() const {
        if (engine() == Engine::PostgreSQL) return std::make_unique<Database>(*Session::serverAddress());
        return std::make_unique<Database>(database().filePath());
    }

    static void addCliente(Table& t, const QString& codigo, const QVariant& nome, const QString& cidade,
                           double limite) {
        t.Append();
        t.FieldByName("CODIGO").SetAsString(codigo);
        t.FieldByName("NOME").SetValue(nome);
        t.FieldByName("CIDADE").SetAsString(cidade);
        t.FieldByName("LIMITE").SetAsFloat(limite);
        t.Post();
    }

    // Walks the dataset and returns one field of each row, forward or backward.
    static QStringList walk(Table& t, const QString& field, bool backward = false) {
        QStringList out;
        if (backward) {
            t.Last();
            while (!t.Bof() && !t.IsEmpty()) {
                out << t.FieldByName(field).AsString();
                t.Prior();
            }
        } else {
            t.First();
            while (!t.Eof()) {
                out << t.FieldByName(field).AsString();
                t.Next();
            }
        }
        return out;
    }

    void fillClientes(Table& t) {
        t.SetTableName("Clientes.DB");
        t.Open();
        addCliente(t, "000003", "carla", "Recife", 300);
        addCliente(t, "000001", "Bruno", "Natal", 100);
        addCliente(t, "000004", QVariant(), "Natal", 0);
        addCliente(t, "000002", "ANA", "Recife", 200);
        addCliente(t, "/00005", "Ângela", "Natal", 50);
    }
};

// The order of named indexes and field lists, walked both ways: blanks first, names ignoring case, "/"
// before digits.
TEST_P(TableTest, IndexOrderForwardAndBackward) {
    Table t;
    fillClientes(t);
    struct Case {
        const char* index;
        const char* fields;
        QStringList codes;
    } cases[] = {
        {"", "", {"/00005", "000001", "000002", "000003", "000004"}},
        {"NOME", "", {"000004", "000002", "000001", "000003", "/00005"}},
        {"Cidade/Nome", "", {"000004", "000001", "/00005", "000002", "000003"}},
        {"", "limite;codigo", {"000004", "/00005", "000001", "000002", "000003"}},
    };
    for (const Case& c : cases) {
        if (*c.fields)
            t.SetIndexFieldNames(c.fields);
        else
            t.SetIndexName(c.index);
        EXPECT_EQ(walk(t, "CODIGO"), c.codes) << c.index << c.fields;
        QStringList back = c.codes;
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(walk(t, "CODIGO", true), back) << c.index << c.fields;
    }
    EXPECT_THROW(t.SetIndexName("NAOEXISTE"), EDatabaseError);
    EXPECT_EQ(t.IndexNames(), (QStringList{"Cidade/Nome", "NOME"}));
}

// Long walks cross many fetch windows; duplicates and blanks in the order fields must neither repeat nor
// lose a row, in either direction.
TEST_P(TableTest, LongWalksMatchAReferenceOrder) {
    Table t;
    t.SetTableName("CLIENTES");
    t.Open();
    QRandomGenerator rng(7);
    struct Ref {
        QString codigo, cidade, nome;
        int seq;
    };
    std::vector<Ref> ref;
    for (int i = 0; i < 300; ++i) {
        const QString codigo = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        const int r = int(rng.bounded(6));
        const QString cidade = r == 0 ? QString() : QStringLiteral("C%1").arg(r);
        const QString nome = rng.bounded(5) == 0 ? QString() : QStringLiteral("N%1").arg(rng.bounded(4));
        addCliente(t, codigo, nome, cidade, 0);
        ref.push_back({codigo, cidade, nome, i});
    }
    std::stable_sort(ref.begin(), ref.end(), [](const Ref& a, const Ref& b) {
        if (a.cidade != b.cidade) return a.cidade < b.cidade; // blank (NULL) first
        if (a.nome != b.nome) return a.nome < b.nome;
        return a.seq < b.seq;
    });
    QStringList expected;
    for (const Ref& r : ref)
        expected << r.codigo;
    t.SetIndexName("Cidade/Nome");
    EXPECT_EQ(walk(t, "CODIGO"), expected);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(walk(t, "CODIGO", true), expected);
    EXPECT_EQ(t.RecordCount(), 300);
}

// A walk that turns back one row and forward again at every row (a report closing its groups on their last
// row) sees the rows of a straight walk, blanks and window edges included, and asks the database no more.
TEST_P(TableTest, TurningBackOneRowReadsNothingAgain) {
    Table t;
    t.SetTableName("CLIENTES");
    t.Open();
    for (int i = 0; i < 150; ++i)
        addCliente(t, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                   i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("N%1").arg(i % 4)),
                   i % 5 == 0 ? QString() : QStringLiteral("C%1").arg(i % 3), 0);
    for (const QString& order : {QString(), QStringLiteral("Cidade/Nome")}) {
        SCOPED_TRACE(order.toStdString());
        t.SetIndexName(order);
        const quint64 before = database().statementsRun();
        const QStringList straight = walk(t, "CODIGO");
        const quint64 straightAsked = database().statementsRun() - before;
        QStringList zigzag;
        const quint64 start = database().statementsRun();
        for (t.First(); !t.Eof();) {
            const QString here = t.FieldByName("CODIGO").AsString();
            zigzag << here;
            t.Next();
            if (t.Eof()) break;
            const QString next = t.FieldByName("CODIGO").AsString();
            t.Prior();
            ASSERT_EQ(t.FieldByName("CODIGO").AsString(), here);
            t.Next();
            ASSERT_EQ(t.FieldByName("CODIGO").AsString(), next);
        }
        EXPECT_EQ(zigzag, straight);
        EXPECT_EQ(database().statementsRun() - start, straightAsked);
    }
}

// What a cursor asks of the engine: a walk one statement a window of rows, on a unique key as on an index
// with repeated values; a search one; an edit and its post at most three, the row read back with the write
// (on the server, where each is a round trip, one: the post, for an edit that only sets a field).
TEST_P(TableTest, EachMoveAsksOnlyWhatItNeeds) {
    Table t;
    t.SetTableName("ITENS");
    t.Open();
    for (int i = 0; i < 200; ++i) {
        t.Append();
        t.FieldByName("CONTROLE").SetAsInteger(i / 5 + 1);
        t.FieldByName("SEQ").SetAsInteger(i % 5 + 1);
        t.FieldByName("PRODUTO").SetAsString(QStringLiteral("P%1").arg(i % 3));
        t.Post();
    }
    auto asked = [&, last = database().statementsRun()]() mutable {
        const quint64 now = database().statementsRun(), n = now - last;
        last = now;
        return n;
    };
    t.First();
    EXPECT_EQ(asked(), 1u);
    int rows = 1;
    for (t.Next(); !t.Eof(); t.Next())
        ++rows;
    EXPECT_EQ(rows, 200);
    // 199 rows in windows of 48, then the empty answer at the end: six windows. The server asks one query a
    // window; SQLite asks the rest of the current key's first field, then beyond it: at most three.
    EXPECT_LE(asked(), engine() == Engine::PostgreSQL ? 6u : 18u);
    EXPECT_TRUE(t.FindKey({7, 2}));
    EXPECT_EQ(asked(), 1u);
    t.Edit();
    t.FieldByName("QTDE").SetAsFloat(3);
    t.Post();
    EXPECT_LE(asked(), engine() == Engine::PostgreSQL ? 1u : 3u);
    EXPECT_EQ(t.FieldByName("QTDE").AsFloat(), 3.0);
    EXPECT_EQ(t.FieldByName("SEQ").AsInteger(), 2);
}

// A step from a row read alone (a search, a post) to its neighbour in another key, blanks and repeated keys
// included, lands where a straight walk does; on SQLite it is one statement, whatever levels it crosses.
TEST_P(TableTest, AStepAcrossKeysIsOneStatement) {
    Table t;
    t.SetTableName("ITENS");
    t.Open();
    const QVariant blank;
    const std::vector<std::pair<QVariant, QVariant>> rows = {{"P2", 5},     {"P1", 1},      {blank, 2},
                                                             {"P3", blank}, {"P1", 2},      {"P2", 5},
                                                             {"P3", 1},     {blank, blank}, {"P1", 2}};
    for (int i = 0; i < int(rows.size()); ++i) {
        t.Append();
        t.FieldByName("CONTROLE").SetAsInteger(i + 1);
        t.FieldByName("SEQ").SetAsInteger(1);
        t.FieldByName("PRODUTO").SetValue(rows[i].first);
        t.FieldByName("QTDE").SetValue(rows[i].second);
        t.Post();
    }
    t.SetIndexFieldNames("PRODUTO;QTDE");
    // Whole, then within a range on the first field, whose bound values follow each level's own.
    for (const bool ranged : {false, true}) {
        if (ranged) t.SetRange({"P1"}, {"P2"});
        std::vector<qint64> order;
        for (t.First(); !t.Eof(); t.Next())
            order.push_back(t.CurrentRow().id);
        ASSERT_EQ(order.size(), ranged ? 5u : rows.size());
        for (int i = 0; i < int(order.size()); ++i) {
            for (const bool forward : {false, true}) {
                SCOPED_TRACE(testing::Message() << (ranged ? "ranged " : "") << "row " << i
                                                << (forward ? " next" : " prior"));
                ASSERT_TRUE(t.GotoRowId(order[i]));
                const quint64 before = database().statementsRun();
                forward ? t.Next() : t.Prior();
                const int j = forward ? i + 1 : i - 1;
                if (j < 0 || j >= int(order.size())) {
                    EXPECT_TRUE(forward ? t.Eof() : t.Bof());
                    EXPECT_EQ(t.CurrentRow().id, order[i]);
                } else {
                    EXPECT_EQ(t.CurrentRow().id, order[j]);
                }
                if (engine() == Engine::SQLite) {
                    EXPECT_EQ(database().statementsRun() - before, 1u);
                }
            }
        }
    }
}

TEST_P(TableTest, SearchesAndFailedSearchesKeepTheCursor) {
    Table t;
    fillClientes(t);
    t.SetIndexName("Cidade/Nome");
    EXPECT_TRUE(t.FindKey({"Recife"})); // fewer values than the index has fields
    EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "000002");
    EXPECT_TRUE(t.FindKey({"Natal", "Bruno"}));
    EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "000001");
    EXPECT_FALSE(t.FindKey({"Natal", "bruno"})); // key searches keep the case on a binary index
    EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "000001");
    t.FindNearest({"Olinda"});
    EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "000002");
    t.FindNearest({"Zzz"});
    EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "000003"); // beyond the end: the last row

    t.SetIndexName("NOME");
    EXPECT_TRUE(t.FindKey({"ana"})); // the name index ignores case
    EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "000002");

    EXPECT_TRUE(t.Locate("cidade;Nome", {"Recife", "carla"})); // field names in any case
    EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "000003");
    EXPECT_FALSE(t.Locate("NOME", {"CARLA"})); // exact match, case included
    EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "000003");
    EXPECT_TRUE(t.Locate("NOME", {""})); // a blank value finds the blank row
    EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "000004");

    EXPECT_EQ(t.Lookup("CODIGO", {"000001"}, "NOME").toString(), "Bruno");
    EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "000004"); // a lookup does not move
    EXPECT_FALSE(t.Lookup("CODIGO", {"999999"}, "NOME").isValid());
}

TEST_P(TableTest, RangesFiltersAndCounts) {
    Table t;
    fillClientes(t);
    t.SetIndexName("Cidade/Nome");
    t.SetRange({"Natal"}, {"Natal"});
    EXPECT_EQ(walk(t, "CODIGO"), (QStringList{"000004", "000001", "/00005"}));
    EXPECT_EQ(t.RecordCount(), 3);

    // A filter on the same dataset narrows the range further.
    t.SetFilter("LIMITE > 10");
    t.SetFiltered(true);
    EXPECT_EQ(walk(t, "CODIGO"), (QStringList{"000001", "/00005"}));
    EXPECT_EQ(t.RecordCount(), 2);
    t.SetFiltered(false);
    t.CancelRange();
    EXPECT_EQ(t.RecordCount(), 5);

    // Prefix range: from the text up to the text followed by character 255, ignoring case on names.
    Table n;
    n.SetTableName("CLIENTES");
    n.Open();
    addCliente(n, "000010", "AN", "X", 0);
    addCliente(n, "000011", "ANÚ", "X", 0);
    addCliente(n, "000012", "AO", "X", 0);
    n.SetIndexName("NOME");
    n.SetRange({"an"}, {QStringLiteral("an") + QChar(0xFF)});
    EXPECT_EQ(walk(n, "CODIGO"), (QStringList{"000010", "000002", "000011"}));

    // Delete every row of an equality range, then cancel the range.
    t.SetIndexName("Cidade/Nome");
    t.SetRange({"Recife"}, {"Recife"});
    t.First();
    while (!t.IsEmpty())
        t.Delete();
    t.CancelRange();
    EXPECT_EQ(walk(t, "CIDADE").count("Recife"), 0);
    EXPECT_EQ(t.RecordCount(), 6);
}

TEST_P(TableTest, DetailFollowsItsMasterAndTakesItsKeyOnInsert) {
    Table master, detail;
    master.SetTableName("VENDAS");
    master.Open();
    DataSource src(&master);
    detail.SetTableName("ITENS");
    detail.SetMasterSource(&src);
    detail.SetMasterFields("CONTROLE");
    // A master with no row yet, as on a new shop's first start: the detail opens and counts no row.
    detail.Open();
    EXPECT_TRUE(detail.IsEmpty());
    EXPECT_EQ(detail.RecordCount(), 0);
    for (int c : {10, 20}) {
        master.Append();
        master.FieldByName("CONTROLE").SetAsInteger(c);
        master.Post();
    }
    master.FindKey({10});
    for (int s = 1; s <= 3; ++s) {
        detail.Append();
        detail.FieldByName("SEQ").SetAsInteger(s);
        detail.Post();
    }
    EXPECT_EQ(detail.RecordCount(), 3);
    master.FindKey({20});
    EXPECT_TRUE(detail.IsEmpty());
    EXPECT_EQ(detail.RecordCount(), 0);
    detail.Append();
    detail.FieldByName("SEQ").SetAsInteger(1);
    detail.Post();
    EXPECT_EQ(detail.FieldByName("CONTROLE").AsInteger(), 20);
    master.First();
    EXPECT_EQ(walk(detail, "SEQ"), (QStringList{"1", "2", "3"}));
}

TEST_P(TableTest, EditPostStatesAndErrors) {
    Table t;
    t.SetTableName("CLIENTES");
    t.Open();
    // Edit on an empty dataset inserts a row.
    t.Edit();
    EXPECT_EQ(t.State(), DataSetState::Insert);
    t.FieldByName("CODIGO").SetAsString("000001");
    t.FieldByName("NOME").SetAsString("NOME LONGO DEMAIS"); // cut to the width
    t.FieldByName("CIDADE").SetAsString("   ");             // blank is null
    t.FieldByName("DATA").SetAsString("31/12/2026");
    t.FieldByName("ATIVO").SetAsString("Verdadeiro");
    t.Post();
    EXPECT_EQ(t.State(), DataSetState::Browse);
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "NOME LONGO");
    EXPECT_TRUE(t.FieldByName("CIDADE").IsNull());
    EXPECT_EQ(t.FieldByName("CIDADE").AsString(), "");
    EXPECT_EQ(t.FieldByName("DATA").AsString(), "31/12/2026");
    EXPECT_EQ(t.FieldByName("DATA").AsDate(), QDate(2026, 12, 31));
    EXPECT_EQ(t.FieldByName("ATIVO").AsString(), "Verdadeiro");
    EXPECT_TRUE(t.FieldByName("LIMITE").IsNull()); // a number left blank is not 0

    // Outside edit or insert, posting and setting a field fail with the layer's message.
    EXPECT_THROW(t.Post(), EDatabaseError);
    EXPECT_THROW(t.FieldByName("NOME").SetAsString("X"), EDatabaseError);
    EXPECT_THROW(
        {
            t.Edit();
            t.FieldByName("LIMITE").SetAsString("abc");
        },
        EDatabaseError);
    t.Cancel();

    // Moving posts a pending edit.
    addCliente(t, "000002", "B", "", 0);
    t.First();
    t.Edit();
    t.FieldByName("LIMITE").SetAsFloat(9.5);
    t.Next();
    EXPECT_EQ(t.State(), DataSetState::Browse);
    EXPECT_TRUE(t.Locate("CODIGO", {"000001"}));
    EXPECT_DOUBLE_EQ(t.FieldByName("LIMITE").AsFloat(), 9.5);

    // Cancelling an insert goes back to the row that was current.
    t.Insert();
    t.FieldByName("CODIGO").SetAsString("000009");
    t.Cancel();
    EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "000001");
    EXPECT_EQ(t.RecordCount(), 2);

    // A duplicate key is refused and nothing is written.
    t.Append();
    t.FieldByName("CODIGO").SetAsString("000002");
    try {
        t.Post();
        FAIL() << "duplicate key posted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), "Key violation.");
    }
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 2);
}

// The numbering loop of the receivables: rows not yet numbered start with "/" and sort first; numbering one
// moves it behind the others, and the cursor goes with it.
TEST_P(TableTest, RekeyedRowMovesWithTheCursor) {
    Table t;
    t.SetTableName("VENDAS");
    t.Open();
    int c = 1;
    for (const char* doc : {"/1", "/2", "/3", "A"}) {
        t.Append();
        t.FieldByName("CONTROLE").SetAsInteger(c++);
        t.FieldByName("DOCUMENTO").SetAsString(doc);
        t.Post();
    }
    t.SetIndexName("DOCUMENTO");
    t.First();
    t.Edit();
    t.FieldByName("DOCUMENTO").SetAsString("000123/1");
    t.Post();
    EXPECT_EQ(t.FieldByName("DOCUMENTO").AsString(), "000123/1");
    t.Next();
    EXPECT_EQ(t.FieldByName("DOCUMENTO").AsString(), "A");

    t.First();
    while (t.FieldByName("DOCUMENTO").AsString().startsWith('/')) {
        t.Edit();
        t.FieldByName("DOCUMENTO").SetAsString("000123" + t.FieldByName("DOCUMENTO").AsString());
        t.Post();
        t.First();
    }
    EXPECT_EQ(walk(t, "DOCUMENTO"), (QStringList{"000123/1", "000123/2", "000123/3", "A"}));
}

TEST_P(TableTest, DeletePositionsAndAutoincrementNeverRestarts) {
    Table t;
    t.SetTableName("VENDAS");
    t.Open();
    for (int c = 1; c <= 3; ++c) {
        t.Append();
        t.FieldByName("CONTROLE").SetAsInteger(c);
        t.Post();
        EXPECT_EQ(t.FieldByName("CODIGO").AsInteger(), c);
    }
    t.FindKey({2});
    t.Delete();
    EXPECT_EQ(t.FieldByName("CONTROLE").AsInteger(), 3); // the next row is current
    t.Delete();
    EXPECT_EQ(t.FieldByName("CONTROLE").AsInteger(), 1); // at the end, the one before
    t.First();
    while (!t.IsEmpty()) {
        t.Delete();
        t.First();
    }
    EXPECT_THROW(t.Delete(), EDatabaseError);
    t.Append();
    t.FieldByName("CONTROLE").SetAsInteger(7);
    t.Post();
    EXPECT_EQ(t.FieldByName("CODIGO").AsInteger(), 4);

    // Dropping a work table whose name reads as a LIKE pattern ("VENDA_" would match "VENDAS") leaves the
    // counters of every other table alone, even with their rows all gone.
    t.Delete();
    for (const char* work : {"VENDA_", "V%"}) {
        TableDef d = vendas();
        d.name = QString::fromLatin1(work);
        Session::instance().declare(d);
        Table w;
        w.SetTableName(d.name);
        w.Open();
        w.Append();
        w.FieldByName("CONTROLE").SetAsInteger(1);
        w.Post();
        w.Close();
        Session::instance().dataDatabase().dropTable(d.name);
    }
    t.Append();
    t.FieldByName("CONTROLE").SetAsInteger(8);
    t.Post();
    EXPECT_EQ(t.FieldByName("CODIGO").AsInteger(), 5);
}

TEST_P(TableTest, EventsAndSuspendedControls) {
    Table t;
    t.SetTableName("CLIENTES");
    QStringList log;
    t.BeforePost = [&](Table& d) {
        log << "before";
        if (d.FieldByName("NOME").AsString() == "RECUSA") throw EDatabaseError("recusado");
    };
    t.AfterPost = [&](Table&) { log << "after"; };
    int scrolls = 0, notices = 0;
    t.AfterScroll = [&](Table&) { ++scrolls; };
    DataSource src(&t);
    QObject::connect(&src, &DataSource::dataChanged, [&] { ++notices; });
    t.Open();
    EXPECT_EQ(scrolls, 1); // the first positioning counts as a move
    addCliente(t, "000001", "A", "", 0);
    EXPECT_EQ(log, (QStringList{"before", "after"}));
    t.Append();
    t.FieldByName("CODIGO").SetAsString("000002");
    t.FieldByName("NOME").SetAsString("RECUSA");
    EXPECT_THROW(t.Post(), EDatabaseError);
    EXPECT_EQ(t.State(), DataSetState::Insert);
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 1);

    t.DisableControls();
    t.DisableControls();
    notices = 0;
    addCliente(t, "000003", "C", "", 0);
    t.EnableControls();
    EXPECT_EQ(notices, 0); // still disabled once
    t.EnableControls();
    EXPECT_EQ(notices, 1); // one redraw when released
}

// A control's end of a source that notes each move of the row it hears.
class Ouvinte : public SourceListener {
public:
    Ouvinte(QString nome, QStringList& log) : m_nome(std::move(nome)), m_log(log) {}
    std::function<void()> aoOuvir;
    int listenedColumn() const override { return -2; }
    void sourceDataChanged(DataEvent e, int) override {
        if (e != DataEvent::RecordChange) return;
        m_log << m_nome;
        if (aoOuvir) aoOuvir();
    }
    void sourceStateChanged() override {}

private:
    QString m_nome;
    QStringList& m_log;
};

// The sources on a dataset hear each event in the order they were pointed at it, before the dataset's
// signal: one that leaves during a telling (pointed elsewhere, destroyed) is not told afterwards, one pointed
// at it meanwhile hears the next event, and a dataset whose signals are blocked tells nobody.
TEST_P(TableTest, SourcesHearTheDataSetInTurn) {
    Table t;
    t.SetTableName("CLIENTES");
    t.Open();
    for (const char* codigo : {"000001", "000002", "000003", "000004", "000005", "000006", "000007", "000008"})
        addCliente(t, codigo, "N", "", 0);
    t.First();
    QStringList log;
    Ouvinte oa("a", log), ob("b", log), oc("c", log), od("d", log);
    auto a = std::make_unique<DataSource>(&t), b = std::make_unique<DataSource>(&t),
         c = std::make_unique<DataSource>(&t);
    std::unique_ptr<DataSource> d;
    a->AddListener(&oa);
    b->AddListener(&ob);
    c->AddListener(&oc);
    QObject::connect(&t, &Table::dataEvent, [&](DataEvent e, int) {
        if (e == DataEvent::RecordChange) log << "sinal";
    });
    const auto passo = [&](const std::function<void()>& aoOuvir) {
        oa.aoOuvir = aoOuvir;
        log.clear();
        t.Next();
        oa.aoOuvir = nullptr;
        return log.join(' ');
    };
    EXPECT_EQ(passo({}), "a b c sinal");
    EXPECT_EQ(passo([&] { b->SetDataSet(nullptr); }), "a c sinal");
    b->SetDataSet(&t);
    EXPECT_EQ(passo({}), "a c b sinal");
    EXPECT_EQ(passo([&] { c.reset(); }), "a b sinal");
    EXPECT_EQ(passo([&] {
                  d = std::make_unique<DataSource>(&t);
                  d->AddListener(&od);
              }),
              "a b sinal");
    t.blockSignals(true);
    EXPECT_EQ(passo({}), "");
    t.blockSignals(false);
    t.Prior();
    EXPECT_EQ(passo({}), "a b d sinal");

    // A source outliving its dataset, and a dataset outliving its source.
    auto outra = std::make_unique<Table>();
    DataSource sobra(outra.get());
    outra.reset();
    EXPECT_EQ(sobra.DataSet(), nullptr);
    d.reset();
    EXPECT_EQ(passo({}), "a b sinal");
}

// What a control or a view of whole rows hears of one source: every listener logs each event it hears.
class Escuta : public SourceListener {
public:
    Escuta(QString nome, int coluna, QStringList& log)
        : m_nome(std::move(nome)), m_coluna(coluna), m_log(log) {}
    std::function<void()> aoOuvir;
    int listenedColumn() const override { return m_coluna; }
    void sourceDataChanged(DataEvent, int) override {
        m_log << m_nome;
        if (aoOuvir) aoOuvir();
    }
    void sourceStateChanged() override {}

private:
    QString m_nome;
    int m_coluna;
    QStringList& m_log;
};

// The controls of a source hear an event before its views, each in the order they were added; a change of
// one field reaches the controls of that field and the views only. A listener removed while others are told
// is not told afterwards (a view removed by a control included), one added meanwhile hears the next event,
// and the views' walk follows the views as they come and go.
TEST_P(TableTest, ControlsHearBeforeViews) {
    Table t;
    t.SetTableName("CLIENTES");
    t.Open();
    for (const char* codigo : {"000001", "000002", "000003", "000004"})
        addCliente(t, codigo, "N", "", 0);
    t.First();
    const int nome = t.FieldByName("NOME").column(), cidade = t.FieldByName("CIDADE").column();
    QStringList log;
    Escuta v1("v1", SourceListener::kEveryColumn, log), c1("c1", nome, log), c2("c2", cidade, log),
        v2("v2", SourceListener::kEveryColumn, log), c3("c3", nome, log);
    DataSource s(&t);
    s.AddListener(&v1, true);
    s.AddListener(&c1);
    s.AddListener(&c2);
    const auto ouvem = [&](const std::function<void()>& passo) {
        log.clear();
        passo();
        return log.join(' ');
    };
    const auto anda = [&] {
        t.Next();
        if (t.Eof()) t.First();
    };
    EXPECT_EQ(ouvem(anda), "c1 c2 v1");
    t.Edit();
    EXPECT_EQ(ouvem([&] { t.FieldByName("NOME").SetAsString("X"); }), "c1 v1");
    EXPECT_EQ(ouvem([&] { t.FieldByName("CIDADE").SetAsString("Y"); }), "c2 v1");
    t.Cancel();

    // A control removes the only view: nobody is left to walk to.
    c1.aoOuvir = [&] { s.RemoveListener(&v1); };
    EXPECT_EQ(ouvem(anda), "c1 c2");
    c1.aoOuvir = nullptr;
    EXPECT_EQ(ouvem(anda), "c1 c2");
    // Added during a telling (a view and a control): told from the next event on, in their places.
    c2.aoOuvir = [&] {
        s.AddListener(&v2, true);
        s.AddListener(&c3);
    };
    EXPECT_EQ(ouvem(anda), "c1 c2");
    c2.aoOuvir = nullptr;
    EXPECT_EQ(ouvem(anda), "c1 c2 c3 v2");
    // Removing what is not there, or a control, leaves the views told.
    s.RemoveListener(&v1);
    s.RemoveListener(&c2);
    EXPECT_EQ(ouvem(anda), "c1 c3 v2");
    // A view removing itself while told, and then a control: neither is told again.
    v2.aoOuvir = [&] {
        s.RemoveListener(&v2);
        s.RemoveListener(&c1);
    };
    EXPECT_EQ(ouvem(anda), "c1 c3 v2");
    EXPECT_EQ(ouvem(anda), "c3");
    s.AddListener(&v1, true);
    EXPECT_EQ(ouvem(anda), "c3 v1");
}

// A change the source tells itself (one made while it was off) reaches its listeners as the dataset's would,
// then the signal's other receivers; with its signals blocked, nobody.
TEST_P(TableTest, SourceTellsWhatChangedWhileOff) {
    Table t;
    t.SetTableName("CLIENTES");
    t.Open();
    addCliente(t, "000001", "N", "", 0);
    t.First();
    const int nome = t.FieldByName("NOME").column(), cidade = t.FieldByName("CIDADE").column();
    QStringList log;
    Escuta v("v", SourceListener::kEveryColumn, log), c1("c1", nome, log), c2("c2", cidade, log);
    DataSource s(&t);
    s.AddListener(&v, true);
    s.AddListener(&c1);
    s.AddListener(&c2);
    s.Enabled = false;
    t.Edit();
    t.FieldByName("NOME").SetAsString("X");
    t.Post();
    EXPECT_TRUE(log.isEmpty());
    s.Enabled = true;
    const auto ouvem = [&](DataEvent e, int campo) {
        log.clear();
        s.Tell(e, campo);
        return log.join(' ');
    };
    EXPECT_EQ(ouvem(DataEvent::FieldChange, nome), "c1 v");
    QObject::connect(&s, &DataSource::dataChanged, [&](DataEvent, int campo) { log << QString::number(campo); });
    EXPECT_EQ(ouvem(DataEvent::FieldChange, cidade), "c2 v " + QString::number(cidade));
    s.blockSignals(true);
    EXPECT_EQ(ouvem(DataEvent::RecordChange, -1), "");
    s.blockSignals(false);
    EXPECT_EQ(ouvem(DataEvent::RecordChange, -1), "c1 c2 v -1");
}

TEST_P(TableTest, TransactionRollsBackEveryTable) {
    Table a, b;
    a.SetTableName("VENDAS");
    b.SetTableName("ITENS");
    a.Open();
    b.Open();
    Database& db = *a.database();
    try {
        Transaction outer(db);
        a.Append();
        a.FieldByName("CONTROLE").SetAsInteger(1);
        a.Post();
        {
            Transaction inner(db); // nested: a savepoint
            b.Append();
            b.FieldByName("CONTROLE").SetAsInteger(1);
            b.FieldByName("SEQ").SetAsInteger(1);
            b.Post();
            inner.commit();
        }
        throw EDatabaseError("falha no meio");
    } catch (const EDatabaseError&) {
    }
    a.Refresh();
    b.Refresh();
    EXPECT_EQ(a.RecordCount(), 0);
    EXPECT_EQ(b.RecordCount(), 0);
}

// An edit inside a posting starts from the row as stored: the row this cursor wrote in an earlier posting,
// or found inside this one, is taken as it is only while nothing else wrote the table since; any other write
// of this program or a posting undone is seen.
TEST_P(TableTest, EditInsideAPostingStartsFromTheRowAsStored) {
    struct Meanwhile {
        const char* name;
        std::function<void(Table& t, Database& db)> change;
        const char* nome;            // NOME the edit starts from
        double limite;               // and LIMITE
        bool readsNothing;           // on SQLite, the edit asks no statement
        bool foundInPosting = false; // the posting finds the row before the edit
    };
    const auto renameOnAnotherCursor = [](Table&, Database&) {
        Table outro;
        outro.SetTableName("CLIENTES");
        outro.Open();
        ASSERT_TRUE(outro.FindKey({"000001"}));
        outro.Edit();
        outro.FieldByName("NOME").SetAsString("OUTRO");
        outro.Post();
    };
    const std::vector<Meanwhile> cases = {
        {"another cursor renames the row, found again inside the posting", renameOnAnotherCursor, "OUTRO", 1,
         true, true},
        {"nothing else", [](Table&, Database&) {}, "Bruno", 1, true},
        {"another cursor of the program renames the row", renameOnAnotherCursor, "OUTRO", 1, false},
        {"the program's own SQL renames the row",
         [](Table&, Database& db) {
             db.exec(QStringLiteral("UPDATE \"CLIENTES\" SET \"NOME\" = 'SQL' WHERE \"CODIGO\" = '000001'"))
                 .finish();
         },
         "SQL", 1, false},
        {"the program's SQL in another form renames the row",
         [](Table&, Database& db) {
             db.exec(QStringLiteral("WITH n(c) AS (SELECT '000001') UPDATE \"CLIENTES\" SET \"NOME\" = "
                                    "'FORMA' WHERE \"CODIGO\" IN (SELECT c FROM n)"))
                 .finish();
         },
         "FORMA", 1, false},
        {"a posting that wrote the row was undone",
         [](Table& t, Database& db) {
             Transaction undone(db);
             t.Edit();
             t.FieldByName("LIMITE").SetAsFloat(99);
             t.Post();
         },
         "Bruno", 1, false},
    };
    database().ensureTable(clientes());
    for (const Meanwhile& c : cases) {
        SCOPED_TRACE(c.name);
        database().exec(QStringLiteral("DELETE FROM \"CLIENTES\"")).finish();
        Table t;
        fillClientes(t);
        Database& db = *t.database();
        ASSERT_TRUE(t.FindKey({"000001"}));
        {
            Transaction posting(db);
            t.Edit();
            t.FieldByName("LIMITE").SetAsFloat(1);
            t.Post();
            posting.commit();
        }
        c.change(t, db);
        Transaction posting(db);
        if (c.foundInPosting) {
            ASSERT_TRUE(t.FindKey({"000001"}));
        }
        const quint64 before = db.statementsRun();
        t.Edit();
        EXPECT_EQ(db.statementsRun() == before, c.readsNothing && engine() == Engine::SQLite);
        EXPECT_EQ(t.FieldByName("NOME").AsString(), QString::fromUtf8(c.nome));
        EXPECT_DOUBLE_EQ(t.FieldByName("LIMITE").AsFloat(), c.limite);
        t.FieldByName("CIDADE").SetAsString("Olinda");
        t.Post();
        posting.commit();
        Table leitura;
        leitura.SetTableName("CLIENTES");
        leitura.Open();
        ASSERT_TRUE(leitura.FindKey({"000001"}));
        EXPECT_EQ(leitura.FieldByName("NOME").AsString(), QString::fromUtf8(c.nome));
        EXPECT_EQ(leitura.FieldByName("CIDADE").AsString(), "Olinda");
        EXPECT_DOUBLE_EQ(leitura.FieldByName("LIMITE").AsFloat(), c.limite);
    }
}

// Values full of quotes and SQL words go in and come back unchanged through the table and a filter.
TEST_P(TableTest, HostileTextRoundTrips) {
    const QString evil = QStringLiteral("O'Br\"; DROP TABLE CLIENTES; --");
    TableDef d = clientes();
    d.fields[1].size = 60;
    Session::instance().declare(d);
    Table t;
    t.SetTableName("CLIENTES");
    t.Open();
    addCliente(t, "000001", evil, "X", 0);
    addCliente(t, "000002", "outro", "X", 0);
    t.Close();
    t.Open();
    EXPECT_TRUE(t.Locate("NOME", {evil}));
    EXPECT_EQ(t.FieldByName("NOME").AsString(), evil);
    QString quoted = evil;
    quoted.replace("'", "''");
    t.SetFilter("NOME = '" + quoted + "'");
    t.SetFiltered(true);
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "000001");
}

// The field layer a screen sets up: lookup fields through another dataset, the fields it declares, bounds,
// dates searched by their text and pictures kept whole.
TEST_P(TableTest, FieldLayerOfAScreen) {
    Table cli, sale;
    fillClientes(cli);
    TableDef d = vendas();
    d.fields << FieldDef{"COD_CLI", FieldType::Alpha, 6} << FieldDef{"DATA", FieldType::Date, 0}
             << FieldDef{"FOTO", FieldType::Graphic, 0};
    d.indexes << IndexDef{"DATA", {"DATA"}, Collation::Binary, false};
    Session::instance().declare(d);
    sale.SetTableName("VENDAS");
    Field* nome = sale.AddLookupField("NewNome", FieldType::Alpha, 10, &cli, "COD_CLI", "CODIGO", "NOME");
    sale.Open();
    const QByteArray picture("\x00\x01\xff BMP", 7);
    sale.Append();
    sale.FieldByName("CONTROLE").SetAsInteger(1);
    sale.FieldByName("COD_CLI").SetAsString("000002");
    sale.FieldByName("DATA").SetAsDate(QDate(2026, 3, 4));
    sale.FieldByName("FOTO").SetAsBytes(picture);
    sale.Post();
    EXPECT_EQ(nome->AsString(), "ANA");
    EXPECT_THROW(nome->SetAsString("X"), EDatabaseError); // lookups are read-only
    EXPECT_EQ(sale.FieldByName("FOTO").AsBytes(), picture);

    sale.SetIndexName("DATA");
    EXPECT_TRUE(sale.FindKey({"04/03/2026"})); // a date key given as the system writes it

    Field& limite = cli.FieldByName("LIMITE");
    limite.MinValue = 0;
    limite.MaxValue = 100;
    cli.Edit();
    EXPECT_THROW(limite.SetAsFloat(101), EDatabaseError);
    limite.SetAsFloat(100);
    cli.Post();

    cli.Close();
    cli.SetFieldList({"CODIGO", "NOME"});
    cli.Open();
    EXPECT_EQ(cli.FieldNames(), (QStringList{"CODIGO", "NOME"}));
    EXPECT_EQ(cli.FindField("CIDADE"), nullptr);
    EXPECT_THROW(cli.FieldByName("CIDADE"), EDatabaseError);
}

// A name finds the field the table's first field of that name in any case is, blanks around it ignored, as
// the field list and the lookup fields change; a lookup field named like a stored one in another case does
// not hide it.
TEST_P(TableTest, FieldsFoundByNameInAnyCaseAsTheListChanges) {
    Table cli, ref;
    fillClientes(ref);
    cli.SetTableName("CLIENTES");
    cli.AddLookupField("limite", FieldType::Alpha, 10, &ref, "CODIGO", "CODIGO", "NOME");
    cli.AddLookupField("Apelido", FieldType::Alpha, 10, &ref, "CODIGO", "CODIGO", "NOME");
    cli.Open();
    struct Caso {
        const char* nome;
        const char* campo; // nullptr: not found
        bool busca;        // a lookup field
    };
    const Caso casos[] = {
        {"NOME", "NOME", false},      {"nome", "NOME", false},     {" Nome ", "NOME", false},
        {"LIMITE", "LIMITE", false},  {"limite", "LIMITE", false}, {"APELIDO", "Apelido", true},
        {"Apelido", "Apelido", true}, {"NOME2", nullptr, false},   {"", nullptr, false}};
    auto confere = [&](const QString& quando, const QStringList& escondidos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE((quando + QStringLiteral(": ") + QLatin1String(c.nome)).toStdString());
            Field* f = cli.FindField(QLatin1String(c.nome));
            const bool esperado = c.campo && !escondidos.contains(QLatin1String(c.campo));
            ASSERT_EQ(f != nullptr, esperado);
            if (!f) continue;
            EXPECT_EQ(f->FieldName(), QLatin1String(c.campo));
            EXPECT_EQ(f->IsLookup(), c.busca);
            EXPECT_EQ(&cli.FieldByName(QLatin1String(c.nome)), f);
        }
    };
    confere(QStringLiteral("every field"), {});
    cli.Close();
    cli.SetFieldList({"CODIGO", "limite"});
    cli.Open();
    confere(QStringLiteral("a field list"), {"NOME", "CIDADE"});
    cli.SetFieldList({});
    confere(QStringLiteral("the list taken away"), {});
    EXPECT_EQ(cli.FieldByName("Apelido").AsString(), "Ângela");
}

// Code asks for its fields through texts that often lie at the same place call after call: a text changed
// in place since finds the field it names now (or none), not the one found there before.
TEST_P(TableTest, ANameChangedWhereItLiesFindsItsOwnField) {
    Table cli;
    cli.SetTableName("CLIENTES");
    cli.Open();
    const char* const passos[][2] = {{"NOME", "NOME"}, {"DATA", "DATA"},     {"NOM", nullptr},
                                     {"NOMES", nullptr}, {"nome", "NOME"},   {"NOME", "NOME"},
                                     {"N\xc3\x93ME", nullptr}, {"LIMITE", "LIMITE"}, {"LIMITF", nullptr}};
    QString texto;
    texto.reserve(64); // room for every name: its text never moves
    const QChar* onde = texto.constData();
    char bytes[64] = {};
    for (const auto& passo : passos) {
        SCOPED_TRACE(passo[0]);
        texto.resize(0);
        texto.append(QString::fromUtf8(passo[0]));
        ASSERT_EQ(texto.constData(), onde);
        std::strcpy(bytes, passo[0]);
        for (int vez = 0; vez < 2; ++vez) {
            Field* porTexto = cli.FindField(texto);
            Field* porBytes = cli.FindField(static_cast<const char*>(bytes));
            ASSERT_EQ(porTexto != nullptr, passo[1] != nullptr);
            ASSERT_EQ(porBytes, porTexto);
            if (porTexto) {
                EXPECT_EQ(porTexto->FieldName(), QLatin1String(passo[1]));
            }
        }
    }
    cli.Close();
    cli.SetFieldList({"CODIGO"});
    cli.Open();
    std::strcpy(bytes, "NOME");
    EXPECT_EQ(cli.FindField(static_cast<const char*>(bytes)), nullptr);
}

// Each post writes the fields it filled or changed, whatever the posts before it wrote: rows filled in
// different ways, and two cursors editing different fields of one row, both kept.
TEST_P(TableTest, EachPostWritesWhatItFilledOrChanged) {
    Table a, b, leitura;
    fillClientes(a);
    b.SetTableName("CLIENTES");
    b.Open();
    leitura.SetTableName("CLIENTES");
    leitura.Open();
    // The same row edited on two cursors, each changing its own fields.
    ASSERT_TRUE(a.Locate("CODIGO", {"000001"}));
    ASSERT_TRUE(b.Locate("CODIGO", {"000001"}));
    a.Edit();
    b.Edit();
    a.FieldByName("NOME").SetAsString("Bruna");
    b.FieldByName("CIDADE").SetAsString("Olinda");
    a.Post();
    b.Post();
    ASSERT_TRUE(a.Locate("CODIGO", {"000002"}));
    a.Edit();
    a.FieldByName("LIMITE").SetAsFloat(7);
    a.FieldByName("CIDADE").Clear();
    a.Post();
    ASSERT_TRUE(a.Locate("CODIGO", {"000003"}));
    a.Edit();
    a.FieldByName("NOME").SetAsString("carla"); // its own value: nothing written
    a.Post();
    addCliente(b, "000006", "Davi", "", 0);
    addCliente(b, "000007", QVariant(), "Natal", 5);
    struct Linha {
        const char *codigo, *nome, *cidade;
        double limite;
    };
    const Linha esperado[] = {{"/00005", "Ângela", "Natal", 50}, {"000001", "Bruna", "Olinda", 100},
                              {"000002", "ANA", "", 7},          {"000003", "carla", "Recife", 300},
                              {"000004", "", "Natal", 0},        {"000006", "Davi", "", 0},
                              {"000007", "", "Natal", 5}};
    leitura.First();
    for (const Linha& l : esperado) {
        SCOPED_TRACE(l.codigo);
        ASSERT_FALSE(leitura.Eof());
        EXPECT_EQ(leitura.FieldByName("CODIGO").AsString(), QString::fromUtf8(l.codigo));
        EXPECT_EQ(leitura.FieldByName("NOME").AsString(), QString::fromUtf8(l.nome));
        EXPECT_EQ(leitura.FieldByName("CIDADE").AsString(), QString::fromUtf8(l.cidade));
        EXPECT_DOUBLE_EQ(leitura.FieldByName("LIMITE").AsFloat(), l.limite);
        leitura.Next();
    }
    EXPECT_TRUE(leitura.Eof());
}

// An edit starts from the row as stored, however long ago this cursor read it: a change written since shows
// at the edit's first look and stays where the edit sets other fields; a field set back to the value this
// cursor read is written all the same; a row deleted since is reported and nothing is written.
TEST_P(TableTest, AnEditStartsFromTheRowAsStoredSinceTheCursorReadIt) {
    Table a, b;
    fillClientes(a);
    b.SetTableName("CLIENTES");
    b.Open();
    const auto change = [&](const char* codigo, const char* field, const QVariant& value) {
        ASSERT_TRUE(b.Locate("CODIGO", {codigo}));
        b.Edit();
        b.FieldByName(field).SetValue(value);
        b.Post();
    };
    ASSERT_TRUE(a.Locate("CODIGO", {"000001"}));
    change("000001", "CIDADE", "Olinda");
    a.Edit();
    a.FieldByName("NOME").SetAsString("Bruna");
    EXPECT_EQ(a.FieldByName("CIDADE").AsString(), "Olinda");
    EXPECT_EQ(a.FieldByName("NOME").AsString(), "Bruna");
    a.Post();

    // Fields set without a look at the row.
    ASSERT_TRUE(a.Locate("CODIGO", {"000003"}));
    change("000003", "CIDADE", "Olinda");
    change("000003", "LIMITE", 350);
    a.Edit();
    a.FieldByName("LIMITE").SetAsFloat(300);
    a.FieldByName("NOME").SetAsString("Carla");
    a.Post();
    EXPECT_EQ(a.FieldByName("CIDADE").AsString(), "Olinda");

    ASSERT_TRUE(a.Locate("CODIGO", {"000002"}));
    ASSERT_TRUE(b.Locate("CODIGO", {"000002"}));
    b.Delete();
    try {
        a.Edit();
        a.FieldByName("LIMITE").SetAsFloat(1);
        a.Post();
        ADD_FAILURE() << "posted a row deleted since";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), "Record/Key deleted.");
    }
    a.Cancel();

    Table leitura;
    leitura.SetTableName("CLIENTES");
    leitura.Open();
    EXPECT_EQ(leitura.RecordCount(), 4);
    EXPECT_FALSE(leitura.FindKey({"000002"}));
    ASSERT_TRUE(leitura.FindKey({"000001"}));
    EXPECT_EQ(leitura.FieldByName("NOME").AsString(), "Bruna");
    EXPECT_EQ(leitura.FieldByName("CIDADE").AsString(), "Olinda");
    ASSERT_TRUE(leitura.FindKey({"000003"}));
    EXPECT_EQ(leitura.FieldByName("NOME").AsString(), "Carla");
    EXPECT_EQ(leitura.FieldByName("CIDADE").AsString(), "Olinda");
    EXPECT_DOUBLE_EQ(leitura.FieldByName("LIMITE").AsFloat(), 300);
}

// A cursor takes the row another cursor of the same table has just read, in its own order, without asking
// the engine; a cursor narrowed by a filter or a range, or over another table, searches instead; an edit of
// a taken row starts from the row as stored.
TEST_P(TableTest, ARowReadByAnotherCursorIsTakenWithoutReadingItAgain) {
    Table porCodigo, porNome, filtrado, outra;
    fillClientes(porCodigo);
    porNome.SetTableName("CLIENTES");
    porNome.SetIndexName("NOME");
    porNome.Open();
    filtrado.SetTableName("CLIENTES");
    filtrado.SetFilter("CIDADE = 'Recife'");
    filtrado.SetFiltered(true);
    filtrado.Open();
    outra.SetTableName("ITENS");
    outra.Open();
    ASSERT_TRUE(porCodigo.Locate("CODIGO", {"000001"}));
    const quint64 antes = database().statementsRun();
    ASSERT_TRUE(porNome.TakeRowOf(porCodigo));
    EXPECT_EQ(database().statementsRun(), antes);
    EXPECT_EQ(porNome.FieldByName("NOME").AsString(), "Bruno");
    // From the taken row the cursor walks its own order: Ana, Bruno, carla.
    porNome.Next();
    EXPECT_EQ(porNome.FieldByName("CODIGO").AsString(), "000003");
    porNome.Prior();
    porNome.Prior();
    EXPECT_EQ(porNome.FieldByName("CODIGO").AsString(), "000002");
    EXPECT_FALSE(filtrado.TakeRowOf(porCodigo));
    EXPECT_FALSE(outra.TakeRowOf(porCodigo));
    EXPECT_FALSE(porNome.TakeRowOf(porNome));

    ASSERT_TRUE(porNome.TakeRowOf(porCodigo));
    porCodigo.Edit();
    porCodigo.FieldByName("CIDADE").SetAsString("Olinda");
    porCodigo.Post();
    porNome.Edit();
    porNome.FieldByName("LIMITE").SetAsFloat(150);
    porNome.Post();
    EXPECT_EQ(porNome.FieldByName("CIDADE").AsString(), "Olinda");
    EXPECT_DOUBLE_EQ(porNome.FieldByName("LIMITE").AsFloat(), 150);
}

// Tables of a workstation's own folders live apart from the shared data; work tables are made anew and
// filled from a filtered dataset in one go.
TEST_P(TableTest, LocalFoldersWorkTablesAndBatchAppend) {
    TableDef maquina;
    maquina.name = QStringLiteral("Maquina");
    maquina.fields = {{"MAQUINA", FieldType::Alpha, 15}};
    Session::instance().declare(maquina);
    Table local;
    local.SetDatabaseName("c:\\");
    local.SetTableName("MAQUINA.DB");
    local.Open();
    local.Append();
    local.FieldByName("MAQUINA").SetAsString("Máquina 02");
    local.Post();
    EXPECT_TRUE(QFile::exists(root.path() + "/c/tabelas.db"));
    EXPECT_FALSE(Session::instance().dataDatabase().tableExists("Maquina"));

    Table cli;
    fillClientes(cli);
    cli.SetFilter("CIDADE = 'Natal'");
    cli.SetFiltered(true);
    TableDef work = clientes();
    work.name = QStringLiteral("Impressao1");
    work.indexes.clear();
    Session::instance().declare(work);
    Table imp;
    imp.SetTableName("Impressao1.db");
    imp.Open();
    EXPECT_EQ(imp.BatchAppend(cli), 3);
    EXPECT_EQ(imp.RecordCount(), 3);
    imp.Close();
    Session::instance().dataDatabase().dropTable("IMPRESSAO1");
    imp.Open();
    EXPECT_TRUE(imp.IsEmpty());
}

// A grid reads the rows around the current one without moving it, and a click makes a row current.
TEST_P(TableTest, RowsAroundTheCursorForGrids) {
    Table t;
    fillClientes(t);
    t.SetIndexName("NOME"); // 000004 (blank), 000002, 000001, 000003, /00005
    ASSERT_TRUE(t.FindKey({"Bruno"}));
    Field& codigo = t.FieldByName("CODIGO");
    auto codes = [&](const std::vector<RowView>& rows) {
        QStringList out;
        for (const RowView& r : rows)
            out << codigo.DisplayTextIn(r);
        return out;
    };
    EXPECT_EQ(codes(t.PeekRows(2, true)), (QStringList{"000003", "/00005"}));
    EXPECT_EQ(codes(t.PeekRows(5, false)), (QStringList{"000002", "000004"}));
    EXPECT_EQ(codigo.AsString(), "000001"); // not moved
    const auto after = t.PeekRows(1, true);
    ASSERT_TRUE(t.GotoRowId(after.front().id));
    EXPECT_EQ(codigo.AsString(), "000003");
    t.Next();
    EXPECT_EQ(codigo.AsString(), "/00005");
}

// A walk whose rows come without the fields it never read: a field read first deep in the walk has its
// value on that row, on the rows after it and on the rows back, under an order, a filter or a range; the rows
// a grid shows from the window and the row taken whole hold every field as stored.
TEST_P(TableTest, AFieldReadLateInAWalkHasItsValue) {
    fillProdutos(150);
    struct Case {
        const char* name;
        std::function<void(Table&)> narrow;
        std::function<bool(int)> selected;
    } cases[] = {
        {"whole table", [](Table&) {}, [](int) { return true; }},
        {"filter",
         [](Table& t) {
             t.SetFilter("GRUPO <> 'B'");
             t.SetFiltered(true);
         },
         [](int i) { return grupoDe(i) != "B"; }},
        {"range on an index",
         [](Table& t) {
             t.SetIndexName("GRUPO");
             t.SetRange({"A"}, {"B"});
         },
         [](int i) { return grupoDe(i) != "C"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.SetTableName("PRODS");
        t.Open();
        c.narrow(t);
        std::vector<int> seen;
        int k = 0;
        for (t.First(); !t.Eof(); t.Next(), ++k) {
            const int i = t.FieldByName("CODIGO").AsInteger();
            seen.push_back(i);
            EXPECT_EQ(t.FieldByName("NOME").AsString(), nomeDe(i));
            // PRECO first read on the 61st row, then on every row.
            if (k >= 60) {
                EXPECT_DOUBLE_EQ(t.FieldByName("PRECO").AsFloat(), precoDe(i)) << i;
            }
        }
        std::vector<int> expected;
        for (int i = 1; i <= 150; ++i)
            if (c.selected(i)) expected.push_back(i);
        // The range's index orders by group, then by row.
        if (t.IndexName() == "GRUPO")
            std::stable_sort(expected.begin(), expected.end(),
                             [](int a, int b) { return grupoDe(a) < grupoDe(b); });
        EXPECT_EQ(seen, expected);
        // Back over the last rows, every field right, those never read before among them.
        for (int back = 0; back < 70 && !t.Bof(); ++back, t.Prior())
            expectProduto(t);
        // Another cursor on a row inside a window: the grid's rows after it and the current row, whole.
        Table g;
        g.SetTableName("PRODS");
        g.Open();
        c.narrow(g);
        walkReadingNome(g, 20);
        Field& custo = g.FieldByName("CUSTO");
        Field& codigo = g.FieldByName("CODIGO");
        const std::vector<RowView> shown = g.PeekRows(5, true);
        ASSERT_EQ(shown.size(), 5u);
        for (const RowView& r : shown) {
            const int i = codigo.DisplayTextIn(r).toInt();
            EXPECT_EQ(custo.DisplayTextIn(r), storageText(custo.def(), custoDe(i))) << i;
        }
        const RowView current = g.CurrentRow();
        const std::optional<RowView> stored = g.ReadRowId(current.id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(QVector<QVariant>(current.values), QVector<QVariant>(stored->values));
    }
}

// An edit and its post on a row of a walk that read few of its fields keep every other field as stored, in a
// posting as outside one.
TEST_P(TableTest, AnEditAfterAWalkKeepsEveryField) {
    fillProdutos(120);
    for (const bool inPosting : {false, true}) {
        SCOPED_TRACE(inPosting ? "in a posting" : "alone");
        Table t;
        t.SetTableName("PRODS");
        t.Open();
        walkReadingNome(t, 70);
        const int i = t.FieldByName("CODIGO").AsInteger();
        std::optional<Transaction> posting;
        if (inPosting) posting.emplace(database());
        t.Edit();
        t.FieldByName("PRECO").SetAsFloat(inPosting ? 7.25 : 9.75);
        t.Post();
        if (posting) posting->commit();
        Table check;
        check.SetTableName("PRODS");
        check.Open();
        ASSERT_TRUE(check.FindKey({i}));
        EXPECT_DOUBLE_EQ(check.FieldByName("PRECO").AsFloat(), inPosting ? 7.25 : 9.75);
        EXPECT_EQ(check.FieldByName("NOME").AsString(), nomeDe(i));
        EXPECT_DOUBLE_EQ(check.FieldByName("CUSTO").AsFloat(), custoDe(i));
        EXPECT_EQ(check.FieldByName("OBS").AsString(), obsDe(i));
        EXPECT_EQ(check.FieldByName("GRUPO").AsString(), grupoDe(i));
        EXPECT_DOUBLE_EQ(t.FieldByName("CUSTO").AsFloat(), custoDe(i));
    }
}

// A search by a field list asks the fields its cursor has read so far: a field first read on a row found so
// has its value, on that row and on the rows found after it, on the cursor that found it and on another that
// takes its row; an edit and its post keep every field.
TEST_P(TableTest, AFieldFirstReadAfterASearchHasItsValue) {
    fillProdutos(40);
    Table t;
    t.SetTableName("PRODS");
    t.Open();
    for (const int i : {7, 12, 30}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(t.Locate("NOME", {nomeDe(i)}));
        EXPECT_EQ(t.FieldByName("CODIGO").AsInteger(), i);
        // PRECO first read on the second product, CUSTO on the third.
        if (i >= 12) {
            EXPECT_DOUBLE_EQ(t.FieldByName("PRECO").AsFloat(), precoDe(i));
        }
        if (i >= 30) {
            EXPECT_DOUBLE_EQ(t.FieldByName("CUSTO").AsFloat(), custoDe(i));
        }
    }
    ASSERT_TRUE(t.Locate("NOME", {nomeDe(21)}));
    Table other;
    other.SetTableName("PRODS");
    other.Open();
    ASSERT_TRUE(other.TakeRowOf(t));
    expectProduto(other);
    expectProduto(t);
    ASSERT_TRUE(t.Locate("NOME", {nomeDe(22)}));
    t.Edit();
    t.FieldByName("PRECO").SetAsFloat(3.5);
    t.Post();
    Table check;
    check.SetTableName("PRODS");
    check.Open();
    ASSERT_TRUE(check.FindKey({22}));
    EXPECT_DOUBLE_EQ(check.FieldByName("PRECO").AsFloat(), 3.5);
    EXPECT_EQ(check.FieldByName("NOME").AsString(), nomeDe(22));
    EXPECT_DOUBLE_EQ(check.FieldByName("CUSTO").AsFloat(), custoDe(22));
    EXPECT_EQ(check.FieldByName("OBS").AsString(), obsDe(22));
    EXPECT_EQ(check.FieldByName("GRUPO").AsString(), grupoDe(22));
}

// A field read late is read as stored then: a row another workstation changed after the window was read
// shows the change in the fields read late, the fields read before as the window read them; a row it deleted
// shows them blank, and the walk goes on.
TEST_P(TableTest, AFieldReadLateOfARowChangedOrDeletedElsewhere) {
    fillProdutos(100);
    Table t;
    t.SetTableName("PRODS");
    t.Open();
    walkReadingNome(t, 10); // on product 11, in a window of products 2 to 49
    ASSERT_EQ(t.FieldByName("CODIGO").AsInteger(), 11);
    {
        std::unique_ptr<Database> other = otherStation();
        other->exec(
            QStringLiteral("UPDATE \"PRODS\" SET \"PRECO\" = 1, \"NOME\" = 'X' WHERE \"CODIGO\" = 12"));
        other->exec(QStringLiteral("DELETE FROM \"PRODS\" WHERE \"CODIGO\" = 13"));
    }
    t.Next();
    EXPECT_EQ(t.FieldByName("NOME").AsString(), nomeDe(12));
    EXPECT_DOUBLE_EQ(t.FieldByName("PRECO").AsFloat(), 1.0);
    t.Next();
    EXPECT_EQ(t.FieldByName("CODIGO").AsInteger(), 13);
    EXPECT_EQ(t.FieldByName("NOME").AsString(), nomeDe(13));
    EXPECT_TRUE(t.FieldByName("PRECO").IsNull());
    EXPECT_TRUE(t.FieldByName("OBS").IsNull());
    int rows = 0;
    for (t.Next(); !t.Eof(); t.Next(), ++rows)
        expectProduto(t);
    EXPECT_EQ(rows, 87);
}

// A transaction's marks carry the other connections' version as it stands once the write lock is taken:
// a commit of another workstation since the last look counts, whatever this connection did before it (a
// transaction of its own, a write of its own, nothing); with no change by anyone, the look before stands and
// the transaction's start asks nothing more. (The server keeps no such version: the marks are SQLite's.)
TEST_P(TableTest, ATransactionSeesTheOtherConnectionsCommitsSinceTheLastLook) {
    fillProdutos(3);
    Database& db = database();
    const QString prods = db.physicalName(QStringLiteral("PRODS"));
    std::unique_ptr<Database> other = otherStation();
    const auto ours = [&](const char* sql) { db.exec(QString::fromLatin1(sql)).finish(); };
    const auto theirs = [&] {
        other->exec(QStringLiteral("UPDATE \"PRODS\" SET \"PRECO\" = \"PRECO\" + 1 WHERE \"CODIGO\" = 2"))
            .finish();
    };
    const auto ourTransaction = [&] {
        Transaction t(db);
        ours("UPDATE \"PRODS\" SET \"CUSTO\" = \"CUSTO\" + 1 WHERE \"CODIGO\" = 1");
        t.commit();
    };
    struct Case {
        const char* name;
        std::function<void()> before; // after a look, before the transaction begins
        bool changed;
    };
    const std::vector<Case> cases{
        {"nothing", [] {}, false},
        {"our transaction", ourTransaction, false},
        {"their commit", theirs, true},
        {"our transaction, then their commit", [&] { ourTransaction(); theirs(); }, true},
        {"our write, then their commit",
         [&] {
             ours("UPDATE \"PRODS\" SET \"CUSTO\" = \"CUSTO\" + 1 WHERE \"CODIGO\" = 3");
             theirs();
         },
         true},
        {"their commit, then our transaction", [&] { theirs(); ourTransaction(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 looked = db.tableWrites(prods).outside;
        c.before();
        Transaction t(db);
        const std::optional<Database::TableWrites> held = db.tableWritesHeld(prods);
        if (engine() == Engine::PostgreSQL) {
            EXPECT_FALSE(held);
            continue;
        }
        ASSERT_TRUE(held);
        EXPECT_EQ(held->outside != looked, c.changed);
        t.commit();
    }
    // A transaction after a look, nothing changed between: its start is the one statement it runs.
    if (engine() == Engine::SQLite) {
        db.tableWrites(prods);
        const quint64 before = db.statementsRun();
        Transaction t(db);
        EXPECT_EQ(db.statementsRun() - before, 1u);
        t.commit();
    }
}

// A locate by a list of fields finds them by name each time the fields a screen shows change: a field the
// list hides is not found, and shows again with the list taken away.
TEST_P(TableTest, ALocateFindsItsFieldsAsTheFieldListChanges) {
    Table cli;
    fillClientes(cli);
    const QString lista = QStringLiteral("CIDADE;Nome");
    ASSERT_TRUE(cli.Locate(lista, {"Natal", "Bruno"}));
    EXPECT_EQ(cli.FieldByName("CODIGO").AsString(), "000001");
    ASSERT_TRUE(cli.Locate(lista, {"Recife", "ANA"}));
    EXPECT_EQ(cli.FieldByName("CODIGO").AsString(), "000002");
    cli.Close();
    cli.SetFieldList({"CODIGO", "NOME"});
    cli.Open();
    EXPECT_THROW(cli.Locate(lista, {"Recife", "carla"}), EDatabaseError);
    ASSERT_TRUE(cli.Locate("nome", {"carla"}));
    EXPECT_EQ(cli.FieldByName("CODIGO").AsString(), "000003");
    cli.SetFieldList({});
    ASSERT_TRUE(cli.Locate(lista, {"Recife", "carla"}));
    EXPECT_EQ(cli.FieldByName("CODIGO").AsString(), "000003");
    EXPECT_FALSE(cli.Locate(lista, {"Natal", "carla"}));
    ASSERT_TRUE(cli.Locate(lista, {"Natal", QVariant()}));
    EXPECT_EQ(cli.FieldByName("CODIGO").AsString(), "000004");
}

// Each table's count of cursor writes is its own whatever the case its name is given in, with more tables
// written in turn than the names the database keeps lowered at once.
TEST_P(TableTest, EachTableCountsItsOwnWritesInAnyCase) {
    Database& db = database();
    constexpr int kTabelas = 11;
    const auto nome = [](int i, bool maiusculas) {
        const QString n = QStringLiteral("Tab%1").arg(i);
        return maiusculas ? n.toUpper() : n;
    };
    Transaction t(db);
    for (int volta = 1; volta <= 3; ++volta)
        for (int i = 0; i < kTabelas; ++i) {
            if (i % 3 == 0 && volta < 3) continue; // these tables are written once
            db.beginTableWrite();
            const quint64 contagem = db.endTableWrite(nome(i, (i + volta) % 2 == 0));
            EXPECT_EQ(contagem, i % 3 == 0 ? 1u : quint64(volta)) << i;
        }
    if (engine() == Engine::SQLite)
        for (int i = 0; i < kTabelas; ++i) {
            SCOPED_TRACE(i);
            const std::optional<Database::TableWrites> lower = db.tableWritesHeld(nome(i, false));
            const std::optional<Database::TableWrites> upper = db.tableWritesHeld(nome(i, true));
            ASSERT_TRUE(lower && upper);
            EXPECT_EQ(lower->table, i % 3 == 0 ? 1u : 3u);
            EXPECT_EQ(*lower, *upper);
        }
    t.commit();
}

VALDORA_ON_BOTH_ENGINES(TableTest);

} // namespace

// A key declared wider than the one a table was made with (a code that repeats in another load) replaces
// the old unique index when the table is opened again, so the rows the wider key allows are taken.
TEST_P(TableTest, ChaveAlargadaSubstituiOIndiceAntigo) {
    TableDef d;
    d.name = "CHAVES";
    d.fields = {{"CODIGO", FieldType::Alpha, 6}, {"CARGA", FieldType::Number}};
    d.primaryKey = {"CODIGO"};
    Session::instance().declare(d);
    auto grava = [](const char* codigo, double carga) {
        Table t;
        t.SetTableName("CHAVES");
        t.Open();
        t.Append();
        t.FieldByName("CODIGO").SetAsString(codigo);
        t.FieldByName("CARGA").SetAsFloat(carga);
        t.Post();
    };
    grava("000001", 10);
    EXPECT_THROW(grava("000001", 11), EDatabaseError);
    Session::instance().closeAll();
    d.primaryKey = {"CODIGO", "CARGA"};
    Session::instance().declare(d);
    grava("000001", 11);
    EXPECT_THROW(grava("000001", 11), EDatabaseError);
    Table t;
    t.SetTableName("CHAVES");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 2);
}
