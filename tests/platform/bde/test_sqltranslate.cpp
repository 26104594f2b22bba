// The report SELECT texts, in the screens' own dialect, translated and run against small SQLite tables with
// hand-computed results: parameters, double-quoted values, blanks, joins, aggregates and clean errors.
#include "EngineTest.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Schema.h"
#include "platform/bde/SqlTranslate.h"
#include "platform/bde/Storage.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace bde;

namespace {

// The text holds both kinds of quote, a statement separator and a comment opener. It is stored as
// the name of product 000003, then looked for twice: once as a bound parameter, and once as a
// double-quoted value whose inner quote is doubled.
const QString kInjectionSql = QStringLiteral("O'Brien\"; DROP TABLE x; --");

// The three parts describe one table and have to agree: def is what the translator's lookup
// answers with, create makes the real table, and rows are inserted by position, so a column moved
// in one part must be moved in the others.
struct Fixture {
    TableDef def;
    QString create; // written by hand, as the database would hold it
    // Values are in stored form, not as a program holds them: dates are year-first text, and an
    // invalid QVariant stands for NULL.
    QList<QVariantList> rows;
};

// The default-constructed n is the NULL of the rows below. The expected results further down were
// worked out from these rows, so changing one value here can change the outcome of several cases.
QList<Fixture> fixtures() {
    const QVariant n;
    QList<Fixture> f;
    // P2 falls due before P1 though it is recorded after it, so ordering by VENCTO shows in the
    // result (P2, P1). P3 and P5 have a zero balance, P6 a NULL one, and P4 is due in February,
    // outside the January period. P1 and P2 alone have a DAT_NOTA in December 2005.
    f.append({{"CTAPAGAR",
               {{"DOCUMENTO", FieldType::Alpha, 10},
                {"COD_FORNEC", FieldType::Alpha, 6},
                {"NOM_FORNEC", FieldType::Alpha, 30},
                {"VENCTO", FieldType::Date, 0},
                {"DAT_NOTA", FieldType::Date, 0},
                {"DT_PAGTO", FieldType::Date, 0},
                {"VL_SALDO", FieldType::BCD, 0}},
               {"DOCUMENTO"},
               {}},
              "CREATE TABLE \"CTAPAGAR\" (\"DOCUMENTO\" TEXT, \"COD_FORNEC\" TEXT, \"NOM_FORNEC\" TEXT, "
              "\"VENCTO\" TEXT, \"DAT_NOTA\" TEXT, \"DT_PAGTO\" TEXT, \"VL_SALDO\" REAL)",
              {{"P1", "000001", "ALFA", "2006-01-10", "2005-12-20", n, 100.0},
               {"P2", "000002", "BETA", "2006-01-05", "2005-12-28", n, 50.5},
               {"P3", "000001", "ALFA", "2006-01-20", "2006-01-02", "2006-01-15", 0.0},
               {"P4", "000003", "GAMA", "2006-02-10", "2006-01-05", n, 10.0},
               {"P5", "000002", "BETA", "2006-01-25", "2006-01-03", "2006-01-25", 0.0},
               {"P6", "000001", "ALFA", "2006-01-15", "2006-01-01", n, n}}});
    // R1 and R3 are both CARTAO, but R3 has no balance left, so the payment-type case gives R1
    // alone if both conditions are applied. R4 has a balance and falls in January, yet its client
    // 000003 lies beyond the range 000001 to 000002.
    f.append({{"CTARECEB",
               {{"DOCUMENTO", FieldType::Alpha, 10},
                {"COD_CLIENTE", FieldType::Alpha, 6},
                {"VENCTO", FieldType::Date, 0},
                {"VL_SALDO", FieldType::BCD, 0},
                {"HIST_BANCO", FieldType::Alpha, 10}},
               {"DOCUMENTO"},
               {}},
              "CREATE TABLE \"CTARECEB\" (\"DOCUMENTO\" TEXT, \"COD_CLIENTE\" TEXT, \"VENCTO\" TEXT, "
              "\"VL_SALDO\" REAL, \"HIST_BANCO\" TEXT)",
              {{"R1", "000001", "2006-01-10", 100.0, "CARTAO"},
               {"R2", "000002", "2006-01-11", 20.0, "CHEQUE"},
               {"R3", "000001", "2006-01-12", 0.0, "CARTAO"},
               {"R4", "000003", "2006-01-13", 5.0, n}}});
    // Account 1.01 is recorded out of date order (3 January before 1 January), so ORDER BY
    // conta,data has to turn C1, C3 into C3, C1. C4 is in February and drops out of the period.
    f.append({{"TBLCAIXA",
               {{"CONTA", FieldType::Alpha, 8},
                {"DATA", FieldType::Date, 0},
                {"VALOR", FieldType::Number, 0},
                {"DOCUMENTO", FieldType::Alpha, 10}},
               {},
               {}},
              "CREATE TABLE \"TBLCAIXA\" (\"CONTA\" TEXT, \"DATA\" TEXT, \"VALOR\" REAL, \"DOCUMENTO\" TEXT)",
              {{"1.01", "2006-01-03", 10.0, "C1"},
               {"1.02", "2006-01-02", 20.0, "C2"},
               {"1.01", "2006-01-01", 30.0, "C3"},
               {"1.01", "2006-02-01", 40.0, "C4"}}});
    // The NULLs carry the blank rule: product 000005 has no group, and a NULL MESES_GRNT must pass
    // a test for being different from "I". Cost times balance gives 2*10 + 3*5 = 35 for group 01,
    // 1.5*4 = 6 for 02 and 4*1 = 4 for 03. The column 8e16Digitos starts like a number in exponent
    // form, so the tokenizer has to take it as a name.
    f.append(
        {{"ACADPROD",
          {{"CODIGO", FieldType::Alpha, 6},
           {"NOME", FieldType::Alpha, 40},
           {"GRUPO", FieldType::Alpha, 2},
           {"FORNECEDOR", FieldType::Alpha, 6},
           {"MESES_GRNT", FieldType::Alpha, 1},
           {"PRECO_CUST", FieldType::Number, 0},
           {"SALDO_ATU", FieldType::Number, 0},
           {"8e16Digitos", FieldType::Alpha, 16}},
          {"CODIGO"},
          {}},
         "CREATE TABLE \"ACADPROD\" (\"CODIGO\" TEXT, \"NOME\" TEXT, \"GRUPO\" TEXT, \"FORNECEDOR\" TEXT, "
         "\"MESES_GRNT\" TEXT, \"PRECO_CUST\" REAL, \"SALDO_ATU\" REAL, \"8e16Digitos\" TEXT)",
         {{"000001", "ARROZ", "01", "000001", n, 2.0, 10.0, "7891234567890123"},
          {"000002", "FEIJAO", "01", "000002", "I", 3.0, 5.0, n},
          {"000003", kInjectionSql, "02", "000003", "6", 1.5, 4.0, n},
          {"000004", "ARROZ INTEGRAL", "03", "000009", n, 4.0, 1.0, n},
          {"000005", "SAL", n, "000001", n, 1.0, 100.0, n}}});
    // In the sale notas case sales 2, 3, 4, 5 and 7 fail exactly one condition apiece: CFOP
    // 1.32.0, Contra Nota, a filled OBSERV1, series SF and a February date. A condition lost in
    // translation therefore lets one known row through. Sale 6 has a lower NRO_NOTA than sale 3,
    // which is why the return notas come as 6, 3.
    f.append({{"VENDDEVO",
               {{"CONTROLE", FieldType::LongInt, 0},
                {"NRO_NOTA", FieldType::Alpha, 6},
                {"SER_NOTA", FieldType::Alpha, 3},
                {"DT_EMISS", FieldType::Date, 0},
                {"CFOP", FieldType::Alpha, 6},
                {"TIPO_NOTA", FieldType::Alpha, 15},
                {"OBSERV1", FieldType::Alpha, 20},
                {"NOME_CLI", FieldType::Alpha, 30}},
               {"CONTROLE"},
               {}},
              "CREATE TABLE \"VENDDEVO\" (\"CONTROLE\" INTEGER, \"NRO_NOTA\" TEXT, \"SER_NOTA\" TEXT, "
              "\"DT_EMISS\" TEXT, \"CFOP\" TEXT, \"TIPO_NOTA\" TEXT, \"OBSERV1\" TEXT, \"NOME_CLI\" TEXT)",
              {{1, "000010", "CF", "2006-01-10", "5.102", n, n, "ANA"},
               {2, "000011", "1", "2006-01-10", "1.32.0", n, n, "BIA"},
               {3, "000012", "1", "2006-01-11", "5.102", "Contra Nota", n, "CAIO"},
               {4, "000013", "1", "2006-01-12", "5.102", "Nota Fiscal", "Cancelada", "DANI"},
               {5, "000014", "SF", "2006-01-12", "5.102", n, n, "EVA"},
               {6, "000009", "1", "2006-01-12", "5.405", "Nota Fiscal", n, "FABIO"},
               {7, "000015", "CF", "2006-02-01", "5.102", n, n, "GIL"}}});
    // For the ABC curve, the item of sale 3 goes out as Contra Nota, that of sale 5 for its EDITA
    // and that of sale 7 for its date. What is left is 100 + 50 = 150 for group 01, 30 + 25 = 55
    // for 02, and 5 for product 000005, which has no group and so prints as "|5".
    f.append({{"VENDITEM",
               {{"CONTROLE", FieldType::LongInt, 0},
                {"COD_PRODUTO", FieldType::Alpha, 6},
                {"DT_NOTA", FieldType::Date, 0},
                {"VL_TOTAL", FieldType::Number, 0},
                {"PERC_ICMS", FieldType::Number, 0},
                {"EDITA", FieldType::Alpha, 1}},
               {},
               {}},
              "CREATE TABLE \"VENDITEM\" (\"CONTROLE\" INTEGER, \"COD_PRODUTO\" TEXT, \"DT_NOTA\" TEXT, "
              "\"VL_TOTAL\" REAL, \"PERC_ICMS\" REAL, \"EDITA\" TEXT)",
              {{1, "000001", "2006-01-10", 100.0, 17.0, n},
               {1, "000002", "2006-01-10", 50.0, 12.0, n},
               {3, "000001", "2006-01-11", 70.0, 17.0, n},
               {4, "000003", "2006-01-12", 30.0, 17.0, n},
               {5, "000004", "2006-01-12", 20.0, 7.0, "X"},
               {6, "000003", "2006-01-12", 25.0, 25.0, n},
               {2, "000005", "2006-01-10", 5.0, 17.0, n},
               {7, "000001", "2006-02-01", 999.0, 17.0, n}}});
    // Product 000005 has no row here, so its 17% item in sale 2 is dropped by the implicit join in
    // the sales by tax case.
    f.append({{"APRDTRIB",
               {{"COD_PROD", FieldType::Alpha, 6}, {"TRIBUTO", FieldType::Alpha, 20}},
               {"COD_PROD"},
               {}},
              "CREATE TABLE \"APRDTRIB\" (\"COD_PROD\" TEXT, \"TRIBUTO\" TEXT)",
              {{"000001", "Tributado"},
               {"000002", "Isento"},
               {"000003", QStringLiteral("Subst. Tributária")},
               {"000004", "Isento"}}});
    // The second row is excluded by its OBS and the fourth by its CODIGO, so the case with Obs=""
    // gives products 000001 and 000003, while CODIGO 01 alone gives three.
    f.append({{"PRECOTBL",
               {{"CODIGO", FieldType::Alpha, 2},
                {"GRUPO_PROD", FieldType::Alpha, 2},
                {"FORNE_PROD", FieldType::Alpha, 6},
                {"COD_PRODUTO", FieldType::Alpha, 6},
                {"OBS", FieldType::Alpha, 10}},
               {},
               {}},
              "CREATE TABLE \"PRECOTBL\" (\"CODIGO\" TEXT, \"GRUPO_PROD\" TEXT, \"FORNE_PROD\" TEXT, "
              "\"COD_PRODUTO\" TEXT, \"OBS\" TEXT)",
              {{"01", "01", "000001", "000001", n},
               {"01", "01", "000002", "000002", "X"},
               {"01", "02", "000003", "000003", n},
               {"02", "01", "000001", "000001", n}}});
    return f;
}

// The SQL text with its quoted identifiers taken out: what is left must hold no value at all.
QString withoutIdentifiers(const QString& sql) {
    // A doubled quote inside an identifier belongs to it, so the pattern takes "" as content and
    // does not end there; otherwise the rest of such a name would be left behind and mistaken for
    // a value.
    static const QRegularExpression ident(QStringLiteral("\"(?:[^\"]|\"\")*\""));
    QString s = sql;
    s.remove(ident);
    return s;
}

// SetUp fills the tables and m_defs from the same fixtures, translate() answers the translator's
// questions from m_defs, and run() binds and executes the outcome. GoogleTest builds a new object
// for each test, so definitions that one test appends do not reach the next.
class SqlTranslateTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal assertion inside the base SetUp returns from that function alone; without this
        // check the code below would go on after a failed set-up.
        if (HasFatalFailure()) return;
        Database& db = database();
        for (const Fixture& f : fixtures()) {
            // The definition is kept even though the table is made from the hand-written text: the
            // translator learns of columns and types through m_defs, not by asking the database.
            m_defs.append(f.def);
            db.exec(createText(f.create)).finish();
            for (const QVariantList& row : f.rows) {
                // One mark is written per value, so a row of four gives "?,?,?,?". The values
                // travel as bindings, which lets the product name full of quotes go in unchanged.
                QStringList marks;
                for (int i = 0; i < row.size(); ++i)
                    marks << QStringLiteral("?");
                // The two-argument arg() replaces %1 and %2 in one pass, so a percent sign in the
                // table name could not be taken for a placeholder.
                db.exec(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                            .arg(quoteIdent(f.def.name), marks.join(QLatin1Char(','))),
                        row)
                    .finish();
            }
        }
    }

    // Names are matched without regard to case, and nullptr tells the translator that the table is
    // unknown. The pointer leads into m_defs, whose elements may move when a definition is
    // appended, so append first and translate afterwards.
    TranslatedSql translate(const QString& text) {
        return translateSql(text, [this](const QString& name) -> const TableDef* {
            for (const TableDef& d : m_defs)
                if (d.name.compare(name, Qt::CaseInsensitive) == 0) return &d;
            return nullptr;
        });
    }

    // Runs a translation with the parameters given as a program gives them (dates as QDate), converted by
    // the column each one is compared with; each row is its columns' texts joined by '|'.
    QStringList run(const TranslatedSql& t, const QVariantHash& params, const QStringList& columns) {
        // Values are laid out in the order of the question marks, one per binding and not one per
        // name: a text that uses :data1 twice gets its value twice.
        QVariantList values;
        for (const SqlBinding& b : t.bindings) {
            // A literal taken from the text already carries its value in the binding, so it skips
            // both the lookup by name and the conversion.
            if (b.kind == SqlBinding::Literal) {
                values << b.value;
                continue;
            }
            // The binding keeps the spelling of the text while the hashes have lower-case keys, so
            // :vData1 is found as "vdata1". A name absent from the hash yields an invalid
            // QVariant, which is bound as NULL.
            const QVariant v = params.value(b.param.toLower());
            // paramFields is looked up with the binding's own spelling, not the lower-case one. A
            // parameter without a column there is passed just as the program gave it.
            values << (t.paramFields.contains(b.param) ? toStorage(t.paramFields.value(b.param), v) : v);
        }
        QStringList out;
        try {
            QSqlQuery& q = database().exec(t.sql, values);
            while (q.next()) {
                QStringList cells;
                for (const QString& c : columns) {
                    // Columns are found by name, so a SELECT * can be checked on a few of its
                    // fields. A missing one gives -1; EXPECT_GE records that and lets the run
                    // continue, so the other cases are still tried.
                    const int i = q.record().indexOf(c);
                    EXPECT_GE(i, 0) << c.toStdString();
                    const QVariant v = q.value(i);
                    // QString::number turns 150.0 into "150" and keeps six significant digits, so
                    // expected totals must fit in six: 1000000 would print as "1e+06". A NULL
                    // becomes an empty cell, as in "|5" or "R2|".
                    cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
                }
                out << cells.join(QLatin1Char('|'));
            }
            // The query is a reference handed out by the database, so it is released here, once
            // its rows have been copied into out.
            q.finish();
        } catch (const EDatabaseError& e) {
            // A database error becomes a test failure that shows the SQL, and the rows read so far
            // are still returned. Nothing is thrown on, so the caller's loop goes on to its next
            // case.
            ADD_FAILURE() << t.sql.toStdString() << ": " << e.message().toStdString();
        }
        return out;
    }

    // A query that returns no row gives -1, which cannot be confused with the count of an empty
    // table.
    int rowCount(const QString& table) {
        QSqlQuery& q = database().exec(QStringLiteral("SELECT COUNT(*) FROM ") + quoteIdent(table));
        const int n = q.next() ? q.value(0).toInt() : -1;
        q.finish();
        return n;
    }

    // These are the tables the lookup knows. A test that creates its own table has to append its
    // definition here before translating, or its columns are treated as unknown.
    QList<TableDef> m_defs;
};

struct SqlCase {
    QString text;
    QVariantHash params; // lower-case names
    // These are the names in the result set, so a computed column is asked for by its alias, such
    // as TOTAL.
    QStringList columns;
    // The list is compared in order, so it checks the ORDER BY as well as which rows come back.
    QStringList expected;
};

// The texts compare with >= and <=, so both end days belong to the period.
const QVariantHash kJanuary = {{"data1", QDate(2006, 1, 1)}, {"data2", QDate(2006, 1, 31)}};
// The cash book texts write :vData1 and :vData2, hence the second pair of keys.
const QVariantHash kJanuaryV = {{"vdata1", QDate(2006, 1, 1)}, {"vdata2", QDate(2006, 1, 31)}};

// The report texts as the screens assemble them, each with its hand-computed rows.
TEST_P(SqlTranslateTest, ReportTextsReturnTheHandComputedRows) {
    // Many cases rest on the blank rule, where NULL counts as the empty text: <> keeps NULL rows
    // and ="" finds them. In the left join, R2's client is product 000002 with MESES_GRNT "I" and
    // R4's is 000003 with "6"; both fail the extra ON condition, so they stay with a blank name,
    // while R3 goes out for its zero balance. In the signs case, 000003 costs exactly 1.5 and
    // 000004 has a balance of 1, which leaves 000001 and 000002.
    const QList<SqlCase> cases = {
        // Payables: open titles of the period (a NULL balance is not 0, so P6 is open), by supplier, paid
        // ones.
        {"SELECT * FROM CTAPAGAR WHERE vl_saldo <> 0 AND (vencto>=:data1 AND vencto<=:data2) ORDER BY vencto",
         kJanuary,
         {"DOCUMENTO"},
         {"P2", "P1", "P6"}},
        {"SELECT * FROM CTAPAGAR WHERE vl_saldo <> 0 AND cod_fornec>=\"000001\" AND cod_fornec<=\"000001\""
         " AND (vencto>=:data1 AND vencto<=:data2) ORDER BY cod_fornec,vencto",
         kJanuary,
         {"DOCUMENTO"},
         {"P1", "P6"}},
        {"SELECT * FROM CTAPAGAR WHERE vl_saldo = 0 AND (dt_pagto>=:data1 AND dt_pagto<=:data2) ORDER BY "
         "dt_pagto",
         kJanuary,
         {"DOCUMENTO"},
         {"P3", "P5"}},
        {"SELECT * FROM CTAPAGAR WHERE(vencto>=:data1 AND vencto<=:data2) ORDER BY vencto",
         kJanuary,
         {"DOCUMENTO"},
         {"P2", "P1", "P6", "P3", "P5"}},
        {"SELECT * FROM CTAPAGAR WHERE vl_saldo <> 0 AND (dat_nota>=:data1 AND dat_nota<=:data2) ORDER BY "
         "dat_nota,vencto",
         {{"data1", QDate(2005, 12, 1)}, {"data2", QDate(2005, 12, 31)}},
         {"DOCUMENTO"},
         {"P1", "P2"}},
        {"  SELECT * FROM CTAPAGAR WHERE vl_saldo = 0 AND cod_fornec>=\"000002\" AND cod_fornec<=\"999999\"  "
         "AND "
         "(dt_pagto>=:data1 AND dt_pagto<=:data2) ORDER BY dt_pagto",
         kJanuary,
         {"DOCUMENTO"},
         {"P5"}},
        // Receivables with the payment-type condition.
        {"SELECT * FROM CTARECEB WHERE vl_saldo <> 0 and hist_banco=\"CARTAO\" AND (vencto>=:data1 AND "
         "vencto<=:data2) ORDER BY vencto",
         kJanuary,
         {"DOCUMENTO"},
         {"R1"}},
        {"SELECT * FROM CTARECEB WHERE vl_saldo <> 0 AND cod_cliente>=\"000001\" AND cod_cliente<=\"000002\" "
         "AND "
         "(vencto>=:data1 AND vencto<=:data2) ORDER BY cod_cliente,vencto",
         kJanuary,
         {"DOCUMENTO"},
         {"R1", "R2"}},
        // Cash book: nested parentheses, blanks around the operators.
        {"SELECT * FROM TBLCAIXA WHERE ((conta=\"1.01\") AND (data >= :vData1 AND data <= :vData2)) ORDER BY "
         "conta,data",
         kJanuaryV,
         {"DOCUMENTO"},
         {"C3", "C1"}},
        {"SELECT * FROM TBLCAIXA WHERE (data >= :vData1 AND data <= :vData2) ORDER BY conta,data",
         kJanuaryV,
         {"DOCUMENTO"},
         {"C3", "C1", "C2"}},
        // Products: a blank after "<=", and MESES_GRNT<>"I" keeps the blank warranties.
        {"SELECT * FROM ACADPROD WHERE GRUPO>=\"01\" AND GRUPO<=\"02\" AND FORNECEDOR>=\"000001\" AND "
         "FORNECEDOR<= \"000009\" AND MESES_GRNT<>\"I\" ORDER BY codigo",
         {},
         {"CODIGO"},
         {"000001", "000003"}},
        // Price table items whose Obs is the empty text.
        {"SELECT * FROM PRECOTBL WHERE codigo=\"01\" AND grupo_prod>=\"01\" AND grupo_prod<=\"02\" AND "
         "forne_prod>=\"000001\" AND forne_prod<=\"999999\" AND Obs=\"\" ORDER BY cod_produto",
         {},
         {"COD_PRODUTO"},
         {"000001", "000003"}},
        // An unquoted number against an Alpha column is its text: "01", not 1.
        {"SELECT * FROM PRECOTBL WHERE codigo = 01 ORDER BY cod_produto",
         {},
         {"COD_PRODUTO"},
         {"000001", "000002", "000003"}},
        // Sale notas: CFOP chain, TIPO_NOTA null or different, OBSERV1 Is Null in mixed case, series
        // excluded.
        {"SELECT * FROM VENDDEVO WHERE (dt_emiss>=:data1 AND dt_emiss<=:data2) AND CFOP<>\"1.32.0\" AND "
         "CFOP<>\"2.32.0\" AND CFOP<>\"5.152\" AND (TIPO_NOTA Is Null OR TIPO_NOTA<>\"Contra Nota\") AND "
         "VENDDEVO.OBSERV1 Is Null AND SER_NOTA<>\"SF\" AND SER_NOTA<>\"CFF\" ORDER BY "
         "dt_emiss,nro_nota,ser_nota,nome_cli",
         kJanuary,
         {"CONTROLE"},
         {"1", "6"}},
        // Return notas: OBSERV1 equal to the empty text means NULL.
        {"SELECT * FROM VENDDEVO WHERE (dt_emiss>=:data1 AND dt_emiss<=:data2) AND (TIPO_NOTA=\"Contra "
         "Nota\" OR "
         "TIPO_NOTA=\"Nota Fiscal\") AND OBSERV1=\"\" ORDER BY nro_nota",
         kJanuary,
         {"CONTROLE"},
         {"6", "3"}},
        // One parameter used twice.
        {"SELECT * FROM VENDDEVO WHERE (DT_EMISS>=:data1 AND DT_EMISS<=:data1) AND SER_NOTA = \"CF\" ORDER "
         "BY "
         "DT_EMISS",
         {{"data1", QDate(2006, 1, 10)}},
         {"CONTROLE"},
         {"1"}},
        // ABC curve: implicit join, SUM with an alias, GROUP BY qualified, ORDER BY the alias DESC.
        {"SELECT ACADPROD.GRUPO, SUM(VENDITEM.VL_TOTAL) AS TOTAL FROM VENDITEM, VENDDEVO, ACADPROD WHERE "
         "(VENDITEM.dt_nota>=:data1 AND VENDITEM.dt_nota<=:data2) AND VENDITEM.COD_PRODUTO = ACADPROD.CODIGO "
         "AND "
         "VENDITEM.CONTROLE = VENDDEVO.CONTROLE AND (VENDDEVO.TIPO_NOTA Is Null OR "
         "VENDDEVO.TIPO_NOTA<>\"Contra "
         "Nota\") AND VENDITEM.EDITA=\"\" GROUP BY ACADPROD.GRUPO ORDER BY TOTAL DESC",
         kJanuary,
         {"GRUPO", "TOTAL"},
         {"01|150", "02|55", "|5"}},
        {"SELECT GRUPO, SUM(PRECO_CUST*SALDO_ATU) AS TOTAL FROM ACADPROD WHERE ACADPROD.GRUPO<>\"\" GROUP BY "
         "ACADPROD.GRUPO ORDER BY TOTAL DESC",
         {},
         {"GRUPO", "TOTAL"},
         {"01|35", "02|6", "03|4"}},
        // Sales by tax: a Number column against a quoted number; the join with the tax table.
        {"SELECT VENDITEM.CONTROLE, VENDITEM.COD_PRODUTO FROM VENDITEM, APRDTRIB WHERE "
         "(VENDITEM.dt_nota>=:data1 "
         "AND VENDITEM.dt_nota<=:data2) AND VENDITEM.COD_PRODUTO = APRDTRIB.COD_PROD AND "
         "VENDITEM.PERC_ICMS=\"17\" ORDER BY VENDITEM.cod_produto, VENDITEM.dt_nota",
         kJanuary,
         {"CONTROLE", "COD_PRODUTO"},
         {"1|000001", "3|000001", "4|000003"}},
        {"SELECT VENDITEM.CONTROLE, VENDITEM.COD_PRODUTO FROM VENDITEM, APRDTRIB WHERE "
         "(VENDITEM.dt_nota>=:data1 "
         "AND VENDITEM.dt_nota<=:data2) AND VENDITEM.COD_PRODUTO = APRDTRIB.COD_PROD AND "
         "APRDTRIB.TRIBUTO = \"Isento\" ORDER BY VENDITEM.cod_produto",
         kJanuary,
         {"CONTROLE", "COD_PRODUTO"},
         {"1|000002", "5|000004"}},
        // Contains-anywhere search with the text as a parameter.
        {"SELECT * FROM ACADPROD WHERE NOME LIKE '%'||:p||'%' ORDER BY NOME",
         {{"p", "rroz"}},
         {"CODIGO"},
         {"000001", "000004"}},
        {"SELECT * FROM ACADPROD WHERE NOME LIKE '%'||:p||'%' ORDER BY NOME",
         {{"p", kInjectionSql}},
         {"CODIGO"},
         {"000003"}},
        // Values full of quotes and SQL words, and an odd column name.
        {"SELECT * FROM ACADPROD WHERE NOME=\"O'Brien\"\"; DROP TABLE x; --\" ORDER BY codigo",
         {},
         {"CODIGO"},
         {"000003"}},
        {"SELECT CODIGO FROM ACADPROD WHERE 8e16Digitos=\"7891234567890123\"", {}, {"CODIGO"}, {"000001"}},
        // Table aliases, IN and BETWEEN with date text.
        {"SELECT V.NRO_NOTA FROM VENDDEVO V WHERE V.SER_NOTA = 'CF' ORDER BY V.NRO_NOTA DESC",
         {},
         {"NRO_NOTA"},
         {"000015", "000010"}},
        {"SELECT * FROM VENDDEVO WHERE CFOP NOT IN (\"1.32.0\", \"5.405\") AND dt_emiss BETWEEN "
         "\"10/01/2006\" AND "
         "\"11/01/2006\" ORDER BY CONTROLE",
         {},
         {"CONTROLE"},
         {"1", "3"}},
        {"SELECT * FROM VENDDEVO WHERE SER_NOTA IN ('SF', 'CF') AND NOT (DT_EMISS > '31/01/2006') ORDER BY "
         "CONTROLE",
         {},
         {"CONTROLE"},
         {"1", "5"}},
        {"select count(*) as N from acadprod.db where grupo is not null;", {}, {"N"}, {"4"}},
        // A left join keeps the rows without a match, blank on the joined table's side.
        {"SELECT R.DOCUMENTO, P.NOME FROM CTARECEB R LEFT OUTER JOIN ACADPROD P ON P.CODIGO = R.COD_CLIENTE "
         "AND P.MESES_GRNT IS NULL WHERE R.VL_SALDO <> 0 ORDER BY R.DOCUMENTO",
         {},
         {"DOCUMENTO", "NOME"},
         {"R1|ARROZ", "R2|", "R4|"}},
        // Two signs in a row stay two signs: written together they would open a comment.
        {"SELECT CODIGO, - -PRECO_CUST AS P FROM ACADPROD WHERE - -PRECO_CUST > 1.5 AND -+-SALDO_ATU >= 5 "
         "ORDER BY CODIGO",
         {},
         {"CODIGO", "P"},
         {"000001|2", "000002|3"}},
    };
    for (const SqlCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TranslatedSql t = translate(c.text);
        // Marks and bindings must pair up one to one, since run() supplies exactly one value per
        // binding. A question mark inside a quoted name would be counted too, so the cases use no
        // such name.
        EXPECT_EQ(t.sql.count(QLatin1Char('?')), t.bindings.size()) << t.sql.toStdString();
        const QString bare = withoutIdentifiers(t.sql);
        // With the quoted names gone, any quote or digit left over would be a value written into
        // the SQL and not bound. This covers plain numbers too: the 01 in codigo = 01 has to
        // appear as a mark. A new case whose translation needs a digit outside a quoted name would
        // fail here.
        EXPECT_FALSE(bare.contains(QRegularExpression(QStringLiteral("['\"0-9]")))) << t.sql.toStdString();
        EXPECT_EQ(run(t, c.params, c.columns), c.expected) << t.sql.toStdString();
    }
    EXPECT_EQ(rowCount(QStringLiteral("ACADPROD")), 5); // the table survived
}

// "Parameter 0" is the first named one; a name used twice (in any case) is one parameter bound at both
// places; each parameter compared with a column carries that column, so a QDate goes in as a stored date.
TEST_P(SqlTranslateTest, NamedParametersAreDistinctInOrderOfFirstUse) {
    const TranslatedSql t = translate(QStringLiteral(
        "SELECT * FROM VENDDEVO WHERE (DT_EMISS>=:data1 AND DT_EMISS<=:Data1) AND NOME_CLI LIKE :nome AND "
        "CONTROLE <> :ctrl AND DT_EMISS<=:data2"));
    // Four names for five marks: :Data1 adds no entry of its own, because it is the same parameter
    // as :data1.
    EXPECT_EQ(t.paramNames, QStringList({"data1", "nome", "ctrl", "data2"}));
    QStringList bound;
    for (const SqlBinding& b : t.bindings) {
        // The text contains no literal, so a binding of another kind would mean that a parameter
        // had been misread.
        EXPECT_EQ(b.kind, SqlBinding::Param);
        bound << b.param;
    }
    // The second mark carries the first spelling, data1, although the text says :Data1 there.
    // run() depends on this, because it looks for the column under the binding's spelling.
    EXPECT_EQ(bound, QStringList({"data1", "data1", "nome", "ctrl", "data2"}));
    // This has to be fatal: value() on a missing key returns a default field, and the next check
    // would then compare something meaningless.
    ASSERT_TRUE(t.paramFields.contains(QStringLiteral("data1")));
    EXPECT_EQ(t.paramFields.value(QStringLiteral("data1")).type, FieldType::Date);
    EXPECT_EQ(t.paramFields.value(QStringLiteral("ctrl")).name, QStringLiteral("CONTROLE"));
    // The date bounds, both on 10 January, leave sales 1 (ANA) and 2 (BIA). Both names match %A%,
    // so it is CONTROLE <> 2 that removes the second; a value bound at the wrong mark would change
    // the outcome.
    EXPECT_EQ(
        run(t, {{"data1", QDate(2006, 1, 10)}, {"nome", "%A%"}, {"ctrl", 2}, {"data2", QDate(2006, 1, 31)}},
            {"CONTROLE"}),
        QStringList({"1"}));
}

struct BadSql {
    const char* text;
    // This is a fragment that must occur somewhere in the message, which leaves the rest of the
    // wording free to change.
    const char* says;
};

// Whatever cannot be translated safely stops with a clear message before anything runs.
TEST_P(SqlTranslateTest, UntranslatableTextsGiveACleanError) {
    // The bad values mirror good ones used earlier: a number column accepts the quoted "17" but
    // refuses "abc", and day-first dates are accepted until the day is 32. Unknown names come in
    // two forms, since a field qualified by its table is reported together with that table.
    const QList<BadSql> cases = {
        {"DELETE FROM ACADPROD", "só instruções SELECT"},
        {"SELECT * FROM ACADPROD; DROP TABLE ACADPROD", "DROP"},
        {"SELECT * FROM ACADPROD JOIN VENDITEM ON CODIGO = COD_PRODUTO", "JOIN"},
        {"SELECT * FROM ACADPROD P LEFT JOIN VENDITEM I ON I.COD_PRODUTO = '000001'", "só compara campos"},
        {"SELECT * FROM ACADPROD WHERE CODIGO IN (SELECT COD_PRODUTO FROM VENDITEM)", "subconsultas"},
        {"SELECT * FROM ACADPROD UNION SELECT * FROM ACADPROD", "UNION"},
        {"SELECT * FROM ACADPROD WHERE NOME = \"abc", "texto entre aspas não terminado"},
        {"SELECT * FROM ACADPROD WHERE FOO = 1", "o campo 'FOO' não existe"},
        {"SELECT * FROM ACADPROD WHERE ACADPROD.FOO = 1", "o campo 'FOO' não existe na tabela ACADPROD"},
        {"SELECT * FROM ACADPROD WHERE SLEEP(5) = 1", "função não aceita"},
        {"SELECT * FROM ACADPROD WHERE VENDITEM.CONTROLE = 1",
         "a tabela 'VENDITEM' não está na cláusula FROM"},
        {"SELECT * FROM ACADPROD WHERE PRECO_CUST = \"abc\"",
         "'abc' não é um valor válido para o campo PRECO_CUST"},
        {"SELECT * FROM VENDDEVO WHERE DT_EMISS >= \"32/01/2006\"", "não é uma data válida"},
        {"SELECT * ACADPROD", "falta a cláusula FROM"},
        {"SELECT * FROM ACADPROD ORDER BY 1", "número de coluna"},
        {"SELECT * FROM ACADPROD WHERE NOME = :", "parâmetro sem nome"},
        {"SELECT * FROM ACADPROD WHERE CASE WHEN 1 THEN 1 END", "CASE"},
        {"SELECT * FROM ACADPROD WHERE (NOME = 'A'", "')'"},
        {"", "só instruções SELECT"},
    };
    for (const BadSql& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The result is dropped because the call is expected to throw. Reaching the next line
            // means the text was accepted, which is the failure.
            translate(QString::fromUtf8(c.text));
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            // The common prefix shows that the translator itself refused the text. An exception of
            // another type is not caught here, so it would leave the loop and fail the test.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro na instrução SQL: ")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
        }
    }
    // The five fixture rows are still there, so neither the DELETE nor the DROP text reached the
    // database.
    EXPECT_EQ(rowCount(QStringLiteral("ACADPROD")), 5);
}

// Nesting deeper than any screen writes is refused with the translator's message instead of exhausting the
// stack (it crashed at a few thousand levels); the nesting the screens use still translates.
TEST_P(SqlTranslateTest, DeepNestingIsRefusedCleanly) {
    // Builds the condition by repetition: an opening "(", the inner text "PRECO_CUST = 2", a
    // closing ")" and depth 2 give WHERE ((PRECO_CUST = 2)).
    auto nested = [](const QString& open, const QString& inner, const QString& close, int depth) {
        return QStringLiteral("SELECT * FROM ACADPROD WHERE ") + open.repeated(depth) + inner +
               close.repeated(depth);
    };
    // One text for each way to nest: parentheses, NOT, signs and function calls. The signs have a
    // blank after them because two joined ones would open a comment. The last text never closes
    // its parentheses, yet must fail for its depth and not for the missing ")", so the depth has
    // to be checked on the way in.
    const QString deep[] = {
        nested("(", "PRECO_CUST = 2", ")", 3000),
        nested("NOT ", "PRECO_CUST = 2", "", 3000),
        nested("- ", "PRECO_CUST = 2", "", 3000),
        nested("ABS(", "PRECO_CUST", ")", 3000) + QStringLiteral(" = 2"),
        nested("(", "", "", 100000),
    };
    for (const QString& text : deep) {
        // The trace is cut to 60 characters, as the longest text has over 100000.
        SCOPED_TRACE(text.left(60).toStdString());
        try {
            translate(text);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("Erro na instrução SQL: expressão aninhada demais")))
                << e.message().toStdString();
        }
    }
    // Forty levels must stay within the limit. The query is also run, to show that the nesting
    // kept its meaning: product 000001 is the one that costs 2.
    const TranslatedSql t = translate(nested("(", "ABS(PRECO_CUST) = 2", ")", 40));
    EXPECT_EQ(run(t, {}, {"CODIGO"}), QStringList({"000001"}));
}

// Tables the lookup does not know are still quoted and queried, their values bound as written. Their names
// are not looked up, so on the server they must be written in the case they were created with.
TEST_P(SqlTranslateTest, TablesUnknownToTheLookupAreUsedWithoutConversion) {
    const QString table =
        engine() == Engine::SQLite ? QStringLiteral("tblcaixa") : QStringLiteral("TBLCAIXA");
    // With no definition there is no column type to convert by, so the date is written as it is
    // stored, year first. A day-first date would be compared as plain text.
    const TranslatedSql t = translateSql(QStringLiteral("SELECT * FROM %1 WHERE CONTA = \"1.01\" AND "
                                                        "DATA >= \"2006-01-02\" ORDER BY DATA")
                                             .arg(table),
                                         [](const QString&) -> const TableDef* { return nullptr; });
    EXPECT_TRUE(t.paramFields.isEmpty());
    // Account 1.01 has C1, C3 and C4; C3 is dated 1 January, before the limit, and drops out.
    EXPECT_EQ(run(t, {}, {"DOCUMENTO"}), QStringList({"C1", "C4"}));
}

// Rows equal on every key written come in the order they were recorded, on both engines: the server keeps
// a row it updated at the end of its pages and handed ties back in that order (E03 before E01). A join
// breaks ties by each table's row, groups and DISTINCT rows by their columns.
TEST_P(SqlTranslateTest, TiesComeInTheSameOrderOnBothEngines) {
    Database& db = database();
    // No key is declared for either table, so the order of tied rows cannot come from one.
    m_defs.append({"TITULOS",
                   {{"DOCUMENTO", FieldType::Alpha, 10},
                    {"COD_CLIENTE", FieldType::Alpha, 6},
                    {"VENCTO", FieldType::Date, 0},
                    {"VALOR", FieldType::Number, 0}},
                   {},
                   {}});
    m_defs.append({"CLIENTES", {{"CODIGO", FieldType::Alpha, 6}, {"NOME", FieldType::Alpha, 30}}, {}, {}});
    db.exec(createText(QStringLiteral("CREATE TABLE \"TITULOS\" (\"DOCUMENTO\" TEXT, \"COD_CLIENTE\" TEXT, "
                                      "\"VENCTO\" TEXT, \"VALOR\" REAL)")))
        .finish();
    db.exec(createText(QStringLiteral("CREATE TABLE \"CLIENTES\" (\"CODIGO\" TEXT, \"NOME\" TEXT)")))
        .finish();
    // Both customers share one name, so ORDER BY C.NOME decides nothing and the tie-break alone
    // gives the order. 000002 goes in first so that recording order differs from code order.
    for (const char* c : {"000002", "000001"})
        db.exec(QStringLiteral("INSERT INTO \"CLIENTES\" VALUES (?, 'MESMO NOME')"), {QString::fromLatin1(c)})
            .finish();
    // E01, E02 and E03 agree in both date and value, E04 differs in value and E05 in date, so each
    // sort key used below still leaves a tie.
    const QList<QVariantList> titulos = {{"E01", "000001", "2006-01-10", 10.0},
                                         {"E02", "000002", "2006-01-10", 10.0},
                                         {"E03", "000001", "2006-01-10", 10.0},
                                         {"E04", "000002", "2006-01-10", 5.0},
                                         {"E05", "000001", "2006-01-05", 5.0}};
    for (const QVariantList& t : titulos)
        db.exec(QStringLiteral("INSERT INTO \"TITULOS\" VALUES (?, ?, ?, ?)"), t).finish();
    // The new value equals the old one, so the data stays the same, but PostgreSQL writes new row
    // versions and may then scan E01 and E02 after the others. It has to follow the inserts, or
    // there would be no rows to move.
    db.exec(QStringLiteral("UPDATE \"TITULOS\" SET \"VALOR\" = 10 WHERE \"DOCUMENTO\" IN ('E01', 'E02')"))
        .finish();

    // In the SUM case customer 000001 totals 20 (E01 and E03) and 000002 totals 10 (E02). Both
    // groups share the date, and 10 comes first: the tie is broken by the selected TOTAL, not by
    // COD_CLIENTE, which is grouped on but not selected. In the join, the customer recorded first
    // brings E02 ahead of E01 and E03.
    const QList<SqlCase> cases = {
        {"SELECT * FROM TITULOS ORDER BY VENCTO", {}, {"DOCUMENTO"}, {"E05", "E01", "E02", "E03", "E04"}},
        {"SELECT * FROM TITULOS ORDER BY VENCTO DESC, VALOR",
         {},
         {"DOCUMENTO"},
         {"E04", "E01", "E02", "E03", "E05"}},
        // By the rows of the tables in the order of FROM: the customers' (000002 recorded first), then the
        // titles'.
        {"SELECT T.DOCUMENTO FROM CLIENTES C, TITULOS T WHERE T.COD_CLIENTE = C.CODIGO AND T.VALOR = 10 "
         "ORDER BY C.NOME",
         {},
         {"DOCUMENTO"},
         {"E02", "E01", "E03"}},
        {"SELECT COD_CLIENTE, MAX(VENCTO) AS ULTIMO FROM TITULOS GROUP BY COD_CLIENTE ORDER BY ULTIMO",
         {},
         {"COD_CLIENTE"},
         {"000001", "000002"}},
        {"SELECT VENCTO, SUM(VALOR) AS TOTAL FROM TITULOS WHERE VALOR = 10 GROUP BY VENCTO, COD_CLIENTE "
         "ORDER BY VENCTO",
         {},
         {"VENCTO", "TOTAL"},
         {"2006-01-10|10", "2006-01-10|20"}},
        {"SELECT DISTINCT COD_CLIENTE, VENCTO FROM TITULOS ORDER BY VENCTO DESC",
         {},
         {"COD_CLIENTE"},
         {"000001", "000002", "000001"}},
        {"SELECT COUNT(*) AS N FROM TITULOS ORDER BY N", {}, {"N"}, {"5"}},
    };
    for (const SqlCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(run(translate(c.text), c.params, c.columns), c.expected);
    }
}

// GoogleTest runs a TEST_P body once per parameter the suite is instantiated with, so the tests
// above depend on this line. The test below is a plain TEST: it compares SQL text and opens no
// database.
VALDORA_ON_BOTH_ENGINES(SqlTranslateTest);

// A parameter compared with "=" is written with IS (the blank rule) and marked, so that a value not blank
// goes to the server with "=" (which an index serves) and a blank one keeps IS; nothing else changes, names
// and texts holding " IS " included.
TEST(SqlTranslateServer, OnlyParametersComparedForEqualityTakeEqualsWhenNotBlank) {
    // A parameter on the left is turned round, so :p = A reads "A" = ?. An IN list becomes one
    // comparison per item, which lets a blank item keep IS while its neighbour takes "=". NOT is
    // written as IS NOT TRUE, so rows whose comparison is unknown are kept.
    const struct {
        const char* text;
        // There is one value per mark, literals included. In the case with the text ' IS ', "X"
        // stands at the literal's mark and "Y" at that of :p.
        QVariantList values;
        const char* server;
    } cases[] = {
        {"SELECT A FROM T WHERE A = :p", {"X"}, R"(WHERE "A" = ?)"},
        {"SELECT A FROM T WHERE A = :p", {QVariant()}, R"(WHERE "A" IS ?)"},
        {"SELECT A FROM T WHERE :p = A AND B <> :q", {1, 2}, R"(WHERE "A" = ? AND "B" IS NOT ?)"},
        {"SELECT A FROM T WHERE A IN (:p, :q)", {QVariant(), "Y"}, R"(WHERE ("A" IS ? OR "A" = ?))"},
        {"SELECT A FROM T WHERE NOT A = :p", {"X"}, R"(WHERE ("A" = ?) IS NOT TRUE)"},
        {"SELECT A FROM T WHERE A > :p AND UPPER(A) = :q", {"X", "Y"}, R"(WHERE "A" > ? AND UPPER("A") = ?)"},
        // A text and names that read " IS " before a parameter written with another comparison.
        {"SELECT A FROM T WHERE B = ' IS ' AND PAIS || :p = A",
         {"X", "Y"},
         R"(WHERE "B" = ? AND "A" = "PAIS" || ?)"},
        {"SELECT \"IS\" AS IS_ FROM T WHERE ANALIS >= :p", {"X"}, R"(WHERE "ANALIS" >= ?)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The lookup knows no table, so the names pass through as written and no column
        // definitions are needed.
        const TranslatedSql t = translateSql(c.text, [](const QString&) { return nullptr; });
        // The choice between IS and "=" depends on the values, so it is made here, after
        // translation; one translated text can give different server texts from run to run.
        const QString server = equalsWhereNotBlank(t, c.values);
        // Only the WHERE part is compared, which leaves the column list and any added ordering out
        // of the check.
        EXPECT_TRUE(server.contains(QLatin1String(c.server))) << server.toStdString();
    }
}

} // namespace
