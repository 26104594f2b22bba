/*
 * Gives report tests a database with known contents and a way to read the printed result back.
 * Before each test the fixture declares VENDAS and ITENS, opens VENDAS, fills it from a fixed list
 * and leaves it on the first row; ITENS is declared but gets no rows here. After a test has
 * produced a PDF, pdfLines turns it into lines of text that can be compared.
 */
#pragma once
// A small sales table (two sellers, customers under them) and its items, for the report engine's tests.
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "support/TestRoot.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace reporttest {

struct Venda {
    const char* controle;
    const char* vendedor;
    const char* cliente;
    const char* data;
    double valor;
};

// Built once and shared by reference, so a test can work out its expected totals from the same
// rows: ANA adds up to 150.51 and BIA to 1434.56. Customer 000010 occurs under both sellers, and
// the two 0.005 rows show whether a total is summed before or after rounding.
inline const std::vector<Venda>& vendas() {
    static const std::vector<Venda> rows = {
        {"0001", "ANA", "000010", "02/03/2026", 100.00}, {"0002", "ANA", "000010", "03/03/2026", 50.50},
        {"0003", "ANA", "000020", "04/03/2026", 0.005},  {"0004", "ANA", "000020", "05/03/2026", 0.005},
        {"0005", "BIA", "000010", "06/03/2026", 200.00}, {"0006", "BIA", "000030", "07/03/2026", 1234.56},
    };
    return rows;
}

class ReportFixture : public testsupport::RootTest {
protected:
    void SetUp() override {
        bde::TableDef d;
        d.name = QStringLiteral("VENDAS");
        d.fields = {{"CONTROLE", bde::FieldType::Alpha, 4},
                    {"VENDEDOR", bde::FieldType::Alpha, 10},
                    {"CLIENTE", bde::FieldType::Alpha, 6},
                    {"DATA", bde::FieldType::Date, 0},
                    {"VALOR", bde::FieldType::Number, 0}};
        d.primaryKey = {"CONTROLE"};
        bde::Session::instance().declare(d);
        bde::TableDef i;
        i.name = QStringLiteral("ITENS");
        i.fields = {{"CONTROLE", bde::FieldType::Alpha, 4},
                    {"SEQ", bde::FieldType::LongInt, 0},
                    {"PRODUTO", bde::FieldType::Alpha, 20}};
        i.primaryKey = {"CONTROLE", "SEQ"};
        bde::Session::instance().declare(i);
        vendasTbl.SetTableName(QStringLiteral("VENDAS.DB"));
        vendasTbl.setObjectName(QStringLiteral("tbl_vendas"));
        vendasTbl.Open();
        for (const Venda& v : vendas()) {
            vendasTbl.Append();
            vendasTbl.FieldByName(QStringLiteral("CONTROLE")).SetAsString(QLatin1String(v.controle));
            vendasTbl.FieldByName(QStringLiteral("VENDEDOR")).SetAsString(QLatin1String(v.vendedor));
            vendasTbl.FieldByName(QStringLiteral("CLIENTE")).SetAsString(QLatin1String(v.cliente));
            vendasTbl.FieldByName(QStringLiteral("DATA")).SetAsString(QLatin1String(v.data));
            // Goes in as a number, so 0.005 does not pass through any text form.
            vendasTbl.FieldByName(QStringLiteral("VALOR")).SetAsFloat(v.valor);
            vendasTbl.Post();
        }
        // The appends leave the table on the row added last.
        vendasTbl.First();
    }

    bde::Table vendasTbl;
};

// The text pdftotext reads from a PDF, page by page, each line with its runs of blanks made one.
inline std::vector<QStringList> pdfLines(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    std::vector<QStringList> pages;
    // A form feed separates pages. Pieces without text are dropped below, so a blank page shifts
    // the index of the pages after it, and a run that prints nothing yields an empty result.
    const QStringList raw = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    for (const QString& page : raw) {
        QStringList lines;
        for (const QString& l : page.split(QLatin1Char('\n'))) {
            const QString s = l.simplified();
            if (!s.isEmpty()) lines << s;
        }
        if (!lines.isEmpty()) pages.push_back(lines);
    }
    return pages;
}

} // namespace reporttest
