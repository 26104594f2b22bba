// The lists the label screens keep between sessions, shared by every workstation.
#include "SharedTablesBuild.h"

namespace core::tables {

QList<bde::TableDef> labelTables() {
    using enum bde::FieldType;
    return {
        // The product label queue: no key, so the rows print in the order they were queued.
        {"AcadBarras",
         {
             {"CODIGO", Alpha, 20},
             {"NOME", Alpha, 50},
             {"COD", Number},
             {"PRECO_VEND", Number},
         },
         {},
         {}},
        // The customers picked for the customer labels, in the order they were picked.
        {"Impressao",
         {
             {"Codigo", Number},
             {"Nome", Alpha, 40},
         },
         {},
         {}},
    };
}

} // namespace core::tables
