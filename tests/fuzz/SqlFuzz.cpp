// Feeds arbitrary text to the SQL translator: it must give one safe SELECT or its own error, never crash,
// hang or exhaust the stack. Two tables are known to it; any other name is used without conversion.
#include "SqlOutputCheck.h"
#include "platform/bde/Dialect.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Schema.h"
#include "platform/bde/SqlText.h"
#include "platform/bde/SqlTranslate.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const bde::TableDef* sqlFuzzTable(const QString& name) {
    using bde::FieldType;
    static const QList<bde::TableDef> defs = [] {
        bde::TableDef prod;
        prod.name = QStringLiteral("ACADPROD");
        prod.fields = {{"CODIGO", FieldType::Alpha, 6},      {"NOME", FieldType::Alpha, 40},
                       {"PRECO_CUST", FieldType::Number, 0}, {"SALDO_ATU", FieldType::BCD, 2},
                       {"ATIVO", FieldType::Logical, 0},     {"8e16Digitos", FieldType::Alpha, 16}};
        bde::TableDef nota;
        nota.name = QStringLiteral("VENDDEVO");
        nota.fields = {{"CONTROLE", FieldType::LongInt, 0},
                       {"DT_EMISS", FieldType::Date, 0},
                       {"CODIGO", FieldType::Alpha, 6},
                       {"OBSERV1", FieldType::Memo, 0},
                       {"INSTRUCAO_CODIGO-1", FieldType::LongInt, 0}};
        return QList<bde::TableDef>{prod, nota};
    }();
    for (const bde::TableDef& d : defs)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const bde::TranslatedSql t = bde::translateSql(text, &sqlFuzzTable);
        fuzzcheck::requireSafeSql(t.sql, t.bindings.size());
        // The server's dialect keeps every value where it was: as many marks as the server numbers, which
        // leaves a '?' inside a quoted name alone.
        const QString server = bde::postgresSql(t.sql);
        qsizetype marks = 0;
        bde::rewritePlaceholders(server, [&marks](QString&, int) { ++marks; });
        if (marks != t.bindings.size()) {
            std::fprintf(stderr, "dialect moved the values: %s\n", qPrintable(server));
            std::abort();
        }
    } catch (const bde::EDatabaseError&) {
    }
    return 0;
}
