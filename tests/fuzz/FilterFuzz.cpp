// Feeds arbitrary text to the filter parser: it must give a safe WHERE fragment or its own error, never
// crash, hang or exhaust the stack. The first byte chooses the case-insensitive option.
#include "SqlOutputCheck.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Filter.h"
#include "platform/bde/Schema.h"

#include <cstdint>

namespace {

const bde::TableDef& filterFuzzTable() {
    static const bde::TableDef def = [] {
        using bde::FieldType;
        bde::TableDef t;
        t.name = QStringLiteral("NOTAS");
        t.fields = {{"ID", FieldType::LongInt, 0},         {"SER_NOTA", FieldType::Alpha, 3},
                    {"CARGA", FieldType::Number, 0},       {"VL_SALDO", FieldType::BCD, 2},
                    {"DATA", FieldType::Date, 0},          {"HORA", FieldType::Time, 0},
                    {"ATIVO", FieldType::Logical, 0},      {"OBS", FieldType::Memo, 0},
                    {"8e16Digitos", FieldType::Alpha, 16}, {"INSTRUCAO_CODIGO-1", FieldType::LongInt, 0}};
        return t;
    }();
    return def;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    try {
        const bde::SqlFragment f = bde::translateFilter(text, filterFuzzTable(), data[0] & 1);
        fuzzcheck::requireSafeSql(f.sql, f.bindings.size());
    } catch (const bde::EDatabaseError&) {
    }
    return 0;
}
