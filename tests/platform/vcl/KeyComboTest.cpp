// The order combo and the incremental search of a list screen, driven by keys as the user drives them.
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/IncrementalSearch.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace vcl;
using bde::Collation;
using bde::FieldType;

bde::TableDef produtosCombo() {
    bde::TableDef d;
    d.name = QStringLiteral("PRODUTOS");
    d.fields = {{"CODIGO", FieldType::Alpha, 6},
                {"NOME", FieldType::Alpha, 30},
                {"GRUPO", FieldType::Alpha, 3},
                {"SALDO", FieldType::Number, 0}};
    d.primaryKey = {"CODIGO"};
    d.indexes = {{"NOME", {"NOME"}, Collation::NoCase, false},
                 {"Grupo/Nome", {"GRUPO", "NOME"}, Collation::Binary, false},
                 {"Saldo", {"SALDO"}, Collation::Binary, false}};
    return d;
}

bde::TableDef movimento() {
    bde::TableDef d;
    d.name = QStringLiteral("MOVIMENTO");
    d.fields = {
        {"DATA", FieldType::Date, 0}, {"REGISTRO", FieldType::LongInt, 0}, {"VALOR", FieldType::Number, 0}};
    d.primaryKey = {"DATA", "REGISTRO"};
    d.indexes = {{"Valor", {"VALOR"}, Collation::Binary, false}};
    return d;
}

bde::TableDef titulos() {
    bde::TableDef d;
    d.name = QStringLiteral("TITULOS");
    d.fields = {{"CONTROLE", FieldType::LongInt, 0}, {"NRO_NOTA", FieldType::Alpha, 6},
                {"SER_NOTA", FieldType::Alpha, 3},    {"COD_CLIENTE", FieldType::Alpha, 6},
                {"DOCUMENTO", FieldType::Alpha, 10},  {"VENCTO", FieldType::Date, 0}};
    d.primaryKey = {"CONTROLE"};
    d.indexes = {{"NRO_NOTA;SER_NOTA;COD_CLIENTE;DOCUMENTO", {"NRO_NOTA", "SER_NOTA", "COD_CLIENTE", "DOCUMENTO"},
                  Collation::Binary, false},
                 {"VENCTO", {"VENCTO"}, Collation::Binary, false}};
    return d;
}

class OrderAndSearchTest : public testsupport::RootTest {
protected:
    void SetUp() override {
        bde::Session::instance().declare(produtosCombo());
        bde::Session::instance().declare(movimento());
        bde::Session::instance().declare(titulos());
        table.SetTableName(QStringLiteral("PRODUTOS.DB"));
        table.Open();
        const struct {
            const char *codigo, *nome, *grupo;
            double saldo;
        } rows[] = {
            {"000003", "PARAFUSO", "FER", 10}, {"000001", "ARRUELA", "FER", 30},
            {"000004", "BROCA", "FER", 5},     {"000002", "MARTELO", "FER", 2},
            {"000005", "CAL", "CON", 40},      {"000010", "AREIA", "CON", 7},
        };
        for (const auto& r : rows) {
            table.Append();
            table.FieldByName("CODIGO").SetAsString(r.codigo);
            table.FieldByName("NOME").SetAsString(r.nome);
            table.FieldByName("GRUPO").SetAsString(r.grupo);
            table.FieldByName("SALDO").SetAsFloat(r.saldo);
            table.Post();
        }
        table.First();
        source.SetDataSet(&table);
    }

    QString current(const char* field = "CODIGO") const { return table.FieldByName(field).AsString(); }

    static QStringList items(const QComboBox& combo) {
        QStringList out;
        for (int i = 0; i < combo.count(); ++i)
            out << combo.itemText(i);
        return out;
    }

    bde::Table table;
    bde::DataSource source;
};

// Every index is offered, sorted by the name shown. An index named by its fields, and the primary index,
// show those fields as the user calls them, never their internal names; an index named for people keeps its
// name; the screen may give the primary index a caption of its own.
TEST_F(OrderAndSearchTest, KeyComboListsTheIndexesByTheNamesUsersKnow) {
    TwwKeyCombo combo;
    combo.SetDataSource(&source);
    EXPECT_EQ(items(combo), (QStringList{"Código", "Grupo/Nome", "Nome", "Saldo"}));
    EXPECT_EQ(combo.currentText(), "Código"); // the table's order is the primary one

    combo.SetPrimaryCaption(QStringLiteral("Cód. Produto"));
    EXPECT_EQ(items(combo), (QStringList{"Cód. Produto", "Grupo/Nome", "Nome", "Saldo"}));

    const struct {
        const char* tabela;
        QStringList ordens;
    } outras[] = {
        {"MOVIMENTO", {"Data / Registro", "Valor"}},
        {"TITULOS", {"Controle", "Nº da Nota / Série / Cliente / Documento", "Vencimento"}},
    };
    for (const auto& o : outras) {
        bde::Table t;
        t.SetTableName(QLatin1String(o.tabela));
        t.Open();
        bde::DataSource fonte(&t);
        TwwKeyCombo outro;
        outro.SetDataSource(&fonte);
        EXPECT_EQ(items(outro), o.ordens) << o.tabela;
        // An order is still chosen by its index's own name.
        if (QLatin1String(o.tabela) != QLatin1String("TITULOS")) continue;
        EXPECT_TRUE(outro.SelectOrder(QStringLiteral("NRO_NOTA;SER_NOTA;COD_CLIENTE;DOCUMENTO")));
        EXPECT_EQ(t.IndexName(), "NRO_NOTA;SER_NOTA;COD_CLIENTE;DOCUMENTO");
    }
}

// The data source pointed at another table: the list is read again from it.
TEST_F(OrderAndSearchTest, KeyComboFollowsTheDataSourceToAnotherTable) {
    TwwKeyCombo combo;
    combo.SetDataSource(&source);
    bde::Table mov;
    mov.SetTableName(QStringLiteral("MOVIMENTO"));
    mov.Open();
    source.SetDataSet(&mov);
    combo.RefreshIndexes();
    EXPECT_EQ(items(combo), (QStringList{"Data / Registro", "Valor"}));
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(mov.IndexName(), "Valor");
    EXPECT_EQ(table.IndexName(), "");
    source.SetDataSet(&table);
}

// Choosing an order with the keyboard re-orders the table, puts the cursor on the first row of the new
// order and runs OnChange (where screens send the focus to the search box); the primary entry goes back
// to the key order.
TEST_F(OrderAndSearchTest, KeyComboChoiceReordersTheTable) {
    TwwKeyCombo combo;
    combo.SetDataSource(&source);
    int changes = 0;
    combo.OnChange = [&] { ++changes; };
    table.Last();

    QTest::keyClick(&combo, Qt::Key_Down); // CODIGO -> Grupo/Nome
    EXPECT_EQ(table.IndexName(), "Grupo/Nome");
    EXPECT_EQ(current("NOME"), "AREIA");
    QTest::keyClicks(&combo, QStringLiteral("N")); // the entry starting with "N"
    EXPECT_EQ(table.IndexName(), "NOME");
    EXPECT_EQ(current("NOME"), "AREIA");
    table.Next();
    EXPECT_EQ(current("NOME"), "ARRUELA");
    EXPECT_EQ(changes, 2);

    QTest::keyClick(&combo, Qt::Key_Home);
    EXPECT_EQ(combo.currentText(), "Código");
    EXPECT_EQ(table.IndexName(), "");
    EXPECT_EQ(current(), "000001");
    EXPECT_EQ(changes, 3);

    EXPECT_TRUE(combo.SelectOrder(QStringLiteral("Saldo")));
    EXPECT_EQ(current("SALDO"), "2");
    EXPECT_FALSE(combo.SelectOrder(QStringLiteral("Inexistente")));
    EXPECT_EQ(changes, 4);
}

// An order set by code (a screen indexing by name on F2) shows in the combo, field lists included.
TEST_F(OrderAndSearchTest, KeyComboFollowsOrdersSetByCode) {
    TwwKeyCombo combo;
    combo.SetDataSource(&source);
    table.SetIndexName(QStringLiteral("nome"));
    EXPECT_EQ(combo.currentText(), "Nome");
    table.SetIndexFieldNames(QStringLiteral("GRUPO;NOME"));
    EXPECT_EQ(combo.currentText(), "Grupo/Nome");
    table.SetIndexFieldNames(QStringLiteral("CODIGO"));
    EXPECT_EQ(combo.currentText(), "Código");
    table.SetIndexFieldNames(QStringLiteral("NOME;GRUPO"));
    EXPECT_EQ(combo.currentIndex(), -1);
}

// Each typed character moves the row to the nearest key on the first field of the current order; lower
// case typing is shown and searched in upper case when the box says so.
TEST_F(OrderAndSearchTest, IncrementalSearchMovesTheRowAsTextIsTyped) {
    table.SetIndexName(QStringLiteral("NOME"));
    TwwIncrementalSearch search;
    search.SetDataSource(&source);
    search.SetCharCase(ecUpperCase);
    const struct {
        const char* keys;
        const char* text;
        const char* nome;
    } steps[] = {
        {"m", "M", "MARTELO"}, {"{Bs}", "", "AREIA"},   {"b", "B", "BROCA"},    {"{Bs}a", "A", "AREIA"},
        {"r", "AR", "AREIA"},  {"r", "ARR", "ARRUELA"}, {"z", "ARRZ", "BROCA"},
    };
    for (const auto& s : steps) {
        testsupport::typeKeys(&search, QString::fromUtf8(s.keys));
        EXPECT_EQ(search.text(), QString::fromUtf8(s.text)) << s.keys;
        EXPECT_EQ(current("NOME"), QString::fromUtf8(s.nome)) << s.keys;
    }
}

// The search follows the order chosen in the combo; a text the key field cannot take leaves the row.
TEST_F(OrderAndSearchTest, IncrementalSearchUsesTheOrderChosenInTheCombo) {
    TwwKeyCombo combo;
    combo.SetDataSource(&source);
    TwwIncrementalSearch search;
    search.SetDataSource(&source);

    testsupport::typeKeys(&search, QStringLiteral("00000"));
    EXPECT_EQ(current(), "000001");
    testsupport::typeKeys(&search, QStringLiteral("5"));
    EXPECT_EQ(current(), "000005");

    ASSERT_TRUE(combo.SelectOrder(QStringLiteral("Saldo")));
    search.clear();
    testsupport::typeKeys(&search, QStringLiteral("8"));
    EXPECT_EQ(current("SALDO"), "10");
    testsupport::typeKeys(&search, QStringLiteral("x")); // "8x" is no number
    EXPECT_EQ(current("SALDO"), "10");
}

// Enter in the search box reaches the screen's key handler (which opens the row found) instead of only
// moving to the next control.
TEST_F(OrderAndSearchTest, IncrementalSearchEnterReachesTheScreenHandler) {
    TForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* search = new TwwIncrementalSearch(&form);
    search->setObjectName(QStringLiteral("wwIncrS1"));
    auto* other = new QLineEdit(&form);
    other->setObjectName(QStringLiteral("Edit_codigo"));
    layout->addWidget(search);
    layout->addWidget(other);
    search->SetDataSource(&source);
    table.SetIndexName(QStringLiteral("NOME"));
    QString opened;
    form.OnKeyPress(search, [&](QChar& key) {
        if (key == QLatin1Char('\r')) {
            opened = current();
            key = QChar();
        }
    });
    ASSERT_TRUE(testsupport::showActive(&form));
    search->setFocus();
    testsupport::typeKeys(search, QStringLiteral("mar{Enter}"));
    EXPECT_EQ(opened, "000002");
    EXPECT_EQ(testsupport::focusName(), "wwIncrS1");
}

} // namespace
