// Filter expressions as the screens write them, run as WHERE fragments against a real SQLite table whose
// blanks are NULL: the rows each expression keeps, the case-insensitive option, and clean errors.
#include "EngineTest.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Filter.h"
#include "platform/bde/Schema.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace bde;

namespace {

TableDef notas() {
    TableDef t;
    t.name = QStringLiteral("NOTAS");
    t.fields = {
        {"ID", FieldType::LongInt, 0},
        {"SER_NOTA", FieldType::Alpha, 3},
        {"AUXILIAR", FieldType::Alpha, 1},
        {"GERADO", FieldType::Alpha, 3},
        {"CARGA", FieldType::Number, 0},
        {"TBL_PRECO", FieldType::Alpha, 2},
        {"PERC_ICMS", FieldType::Number, 0},
        {"VL_SALDO", FieldType::BCD, 0},
        {"HIST_BANCO", FieldType::Alpha, 10},
        {"DATA", FieldType::Date, 0},
        {"CIDADE", FieldType::Alpha, 40},
        {"8e16Digitos", FieldType::Alpha, 16},
        {"INSTRUCAO_CODIGO-1", FieldType::LongInt, 0},
        {"ATIVO", FieldType::Logical, 0},
        {"VENDEDOR", FieldType::Alpha, 6},
    };
    return t;
}

const QString kInjection = QStringLiteral("O'Brien\"; DROP TABLE x; --");

// Row 3 holds blanks in AUXILIAR, TBL_PRECO and VL_SALDO; its PERC_ICMS is a hair below 2.5.
QList<QVariantList> notasRows() {
    const QVariant n;
    return {
        {1, "CF", "1", "Sim", 10.0, "09", 2.5, 0.0, "CARTAO", "2005-12-31", "Porto Alegre",
         "7891234567890123", 1, 1, "000001"},
        {2, "M10", "N", n, 10.0, "01", 3.0, 150.25, "DINHEIRO", "2006-01-01", "PORTO ALEGRE", n, 2, 0,
         "000002"},
        {3, "CF", n, "Sim", 11.0, n, 2.4999999999, n, "CHEQUE", "2006-02-15", "Canoas", "8", 3, n, "000003"},
        {4, "SF", "2", n, 11.0, "9", 12.0, -10.5, n, "2006-01-10", n, n, n, n, "000002"},
        {5, n, "N", "Nao", n, "10", 17.0, 0.01, "CARTAO", "2006-01-31", kInjection, n, n, n, n},
    };
}

class FilterTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        Database& db = database();
        db.exec(createText(QStringLiteral(
                    "CREATE TABLE \"NOTAS\" (\"ID\" INTEGER, \"SER_NOTA\" TEXT, \"AUXILIAR\" TEXT, "
                    "\"GERADO\" TEXT, "
                    "\"CARGA\" REAL, \"TBL_PRECO\" TEXT, \"PERC_ICMS\" REAL, \"VL_SALDO\" REAL, "
                    "\"HIST_BANCO\" TEXT, "
                    "\"DATA\" TEXT, \"CIDADE\" TEXT, \"8e16Digitos\" TEXT, \"INSTRUCAO_CODIGO-1\" INTEGER, "
                    "\"ATIVO\" INTEGER, \"VENDEDOR\" TEXT)")))
            .finish();
        for (const QVariantList& row : notasRows())
            db.exec(QStringLiteral("INSERT INTO \"NOTAS\" VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), row)
                .finish();
    }

    // The IDs of the rows the fragment keeps, in ID order.
    QList<int> rows(const SqlFragment& f) {
        QString sql = QStringLiteral("SELECT \"ID\" FROM \"NOTAS\"");
        if (!f.sql.isEmpty()) sql += QStringLiteral(" WHERE ") + f.sql;
        sql += QStringLiteral(" ORDER BY \"ID\"");
        EXPECT_EQ(f.sql.count(QLatin1Char('?')), f.bindings.size()) << sql.toStdString();
        QVariantList values;
        for (const SqlBinding& b : f.bindings)
            values << b.value;
        QList<int> ids;
        try {
            QSqlQuery& q = database().exec(sql, values);
            while (q.next())
                ids << q.value(0).toInt();
            q.finish();
        } catch (const EDatabaseError& e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.message().toStdString();
        }
        return ids;
    }

    int rowCount() { return int(rows(SqlFragment()).size()); }
};

struct FilterCase {
    const char* expression;
    QList<int> expected;
};

// Every filter form the screens use, with the rows it must keep. Blanks follow one rule: a blank differs
// from any value and matches only the empty text; < and > never keep a blank.
TEST_P(FilterTest, FilterFormsOfTheScreensKeepTheExpectedRows) {
    const QList<FilterCase> cases = {
        // Strings in single and double quotes; connectives in either case.
        {"Ser_Nota='CF'", {1, 3}},
        {"Ser_Nota='M10'", {2}},
        {"VENDEDOR>='000002' AND VENDEDOR<='000003'", {2, 3, 4}},
        {"Auxiliar = \"1\"", {1}},
        {"Auxiliar <> \"N\"", {1, 3, 4}}, // the blank row 3 is kept
        {"Auxiliar = \"N\"", {2, 5}},
        {"Gerado= \"Sim\"", {1, 3}},
        {"Gerado<>\"Sim\"", {2, 4, 5}},
        {"CARGA=10 and GERADO<>\"Sim\"", {2}},
        {"CARGA=11 and TBL_PRECO<>\"09\"", {3, 4}},
        {"VL_SALDO>0 AND HIST_BANCO<>'CARTAO'", {2}},
        {"HIST_BANCO<>'CARTAO' and CIDADE<>'Canoas'", {2, 4}},
        // An unquoted number against an Alpha field is its text: "9" is not "09".
        {"TBL_PRECO <> 09", {2, 3, 4, 5}},
        {"TBL_PRECO = 09", {1}},
        // Numbers, BCD and exact float equality; a NULL number is not 0.
        {"vl_saldo<>0", {2, 3, 4, 5}},
        {"VL_SALDO > 0", {2, 5}},
        {"VL_SALDO = -10.5", {4}},
        {"PERC_ICMS=2.5", {1}},
        {"PERC_ICMS<>2.5", {2, 3, 4, 5}},
        {"PERC_ICMS=3", {2}},
        {"PERC_ICMS<>3", {1, 3, 4, 5}},
        {"Carga = 10", {1, 2}},
        {"ID<>3", {1, 2, 4, 5}},
        // A quoted number against a Number field compares as a number.
        {"PERC_ICMS = '2,5'", {1}},
        {"Carga = '10'", {1, 2}},
        // Dates as day/month/year text, also with no blank between a closing quote and "and".
        {"DATA>='01/01/2006'", {2, 3, 4, 5}},
        {"DATA>=\"01/01/2006\" and DATA<=\"31/01/2006\"", {2, 4, 5}},
        {"DATA>=\"01/01/2006\"and DATA<=\"31/01/2006\"", {2, 4, 5}},
        {"DATA>='01/01/2006'AND DATA<='31/01/2006'", {2, 4, 5}},
        {"AUXILIAR='2' AND DATA<='31/01/2006'", {4}},
        {"CIDADE='Porto Alegre'", {1}},
        // OR binds looser than AND; parentheses and NOT.
        {"(SER_NOTA='CF' OR SER_NOTA='SF') AND CARGA=11", {3, 4}},
        {"SER_NOTA='CF' OR SER_NOTA='SF' AND CARGA=10", {1, 3}},
        {"VENDEDOR = '000001' or VENDEDOR = '000003'", {1, 3}},
        {"NOT (SER_NOTA='CF')", {2, 4, 5}},
        {"not VL_SALDO > 0", {1, 3, 4}},
        {"SER_NOTA IS NULL", {5}},
        {"gerado is not null", {1, 3, 5}},
        // The blank itself.
        {"CIDADE = ''", {4}},
        {"CIDADE <> ''", {1, 2, 3, 5}},
        {"Gerado = \"\"", {2, 4}},
        {"TBL_PRECO = '09  '", {1}},
        // Odd field names, values on the left, field against field, logicals.
        {"8e16Digitos = '8'", {3}},
        {"INSTRUCAO_CODIGO-1 = 2", {2}},
        {"INSTRUCAO_CODIGO-1>1", {2, 3}},
        // An integer field against a fraction compares as numbers, on every engine.
        {"ID > 2.5", {3, 4, 5}},
        {"ID <= 2.5", {1, 2}},
        {"ID = 2.0", {2}},
        {"0 < VL_SALDO", {2, 5}},
        {"'CF' = Ser_Nota", {1, 3}},
        {"PERC_ICMS > CARGA", {4}},
        {"ATIVO = 'Verdadeiro'", {1}},
        {"ATIVO = False", {2}},
        {"ATIVO <> True", {2, 3, 4, 5}},
        // Values full of quotes and SQL words are values.
        {"CIDADE = 'O''Brien\"; DROP TABLE x; --'", {5}},
        {"CIDADE = \"O'Brien\"\"; DROP TABLE x; --\"", {5}},
    };
    const TableDef def = notas();
    for (const FilterCase& c : cases) {
        const QString expression = QString::fromUtf8(c.expression);
        SCOPED_TRACE(expression.toStdString());
        const SqlFragment f = translateFilter(expression, def);
        EXPECT_FALSE(f.sql.contains(QLatin1Char('\''))) << f.sql.toStdString();
        EXPECT_FALSE(f.sql.contains(QLatin1String("DROP"))) << f.sql.toStdString();
        EXPECT_EQ(rows(f), c.expected) << f.sql.toStdString();
    }
    EXPECT_EQ(rowCount(), 5); // the table survived
}

// The case-insensitive option applies to text fields only, and keeps the blank rule.
TEST_P(FilterTest, CaseInsensitiveOptionIgnoresLetterCaseOfTextFields) {
    const QList<FilterCase> insensitive = {
        {"CIDADE='porto alegre'", {1, 2}}, {"SER_NOTA='cf'", {1, 3}}, {"CIDADE<>'PORTO ALEGRE'", {3, 4, 5}},
        {"CIDADE>='p'", {1, 2}},           {"PERC_ICMS=2.5", {1}},    {"DATA>='01/02/2006'", {3}},
    };
    const QList<FilterCase> sensitive = {
        {"CIDADE='porto alegre'", {}},
        {"SER_NOTA='cf'", {}},
        {"CIDADE<>'PORTO ALEGRE'", {1, 3, 4, 5}},
    };
    const TableDef def = notas();
    for (const FilterCase& c : insensitive) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(rows(translateFilter(QString::fromUtf8(c.expression), def, true)), c.expected);
    }
    for (const FilterCase& c : sensitive) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(rows(translateFilter(QString::fromUtf8(c.expression), def, false)), c.expected);
    }
}

TEST_P(FilterTest, EmptyExpressionIsNoCondition) {
    const TableDef def = notas();
    for (const QString& e : {QString(), QStringLiteral("   ")}) {
        const SqlFragment f = translateFilter(e, def);
        EXPECT_TRUE(f.sql.isEmpty());
        EXPECT_TRUE(f.bindings.isEmpty());
    }
}

struct BadFilter {
    const char* expression;
    const char* says; // part of the message
};

// Text typed by users goes into filters unchecked: anything malformed must become a clean error naming the
// fault, never a crash and never SQL run as written.
TEST_P(FilterTest, MalformedExpressionsGiveACleanError) {
    const QList<BadFilter> cases = {
        {"CARGA=", "no fim do texto"},
        {"CARGA=10 and", "no fim do texto"},
        {"SER_NOTA='CF", "texto entre aspas não terminado"},
        {"CIDADE='D'Avila'", "texto entre aspas não terminado"},
        {"FOO=1", "o campo 'FOO' não existe na tabela NOTAS"},
        {"CARGA=10 GERADO='Sim'", "GERADO"},
        {"(CARGA=10", "falta ')'"},
        {"CARGA 10", "operador de comparação"},
        {"CARGA == 10", "'='"},
        {"CARGA=10;DROP TABLE NOTAS", "';'"},
        {"PERC_ICMS='abc'", "'abc' não é um valor válido para o campo PERC_ICMS"},
        {"DATA>='31/02/2006'", "'31/02/2006' não é uma data válida para o campo DATA"},
        {"DATA>=2006", "'2006' não é um valor válido para o campo DATA"},
        {"'a'='a'", "não envolve nenhum campo"},
        {"CARGA=10 # 1", "caractere inesperado '#'"},
        {"AND", "'AND'"},
        {"ATIVO = 'S'", "não é um valor lógico válido"},
    };
    const TableDef def = notas();
    for (const BadFilter& c : cases) {
        SCOPED_TRACE(c.expression);
        try {
            translateFilter(QString::fromUtf8(c.expression), def);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Filtro inválido: ")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(rowCount(), 5);
}

// Nesting deeper than any screen writes is refused with the filter's message instead of exhausting the
// stack (it crashed at a few thousand levels); the nesting the screens use still filters.
TEST_P(FilterTest, DeepNestingIsRefusedCleanly) {
    const TableDef def = notas();
    const QString deep[] = {
        QStringLiteral("(").repeated(3000) + QStringLiteral("CARGA=10") + QStringLiteral(")").repeated(3000),
        QStringLiteral("NOT ").repeated(3000) + QStringLiteral("CARGA=10"),
        QStringLiteral("(").repeated(100000),
    };
    for (const QString& text : deep) {
        SCOPED_TRACE(text.left(40).toStdString());
        try {
            translateFilter(text, def);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Filtro inválido: expressão aninhada demais")))
                << e.message().toStdString();
        }
    }
    const QString usual =
        QStringLiteral("(").repeated(60) + QStringLiteral("CARGA=10") + QStringLiteral(")").repeated(60);
    EXPECT_EQ(rows(translateFilter(usual, def)), QList<int>({1, 2}));
}

VALDORA_ON_BOTH_ENGINES(FilterTest);

} // namespace
