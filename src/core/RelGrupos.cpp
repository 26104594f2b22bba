/*
 * Describes one work table to the session, with no primary key and with two orders, by code and by
 * name, so that it can be opened afterwards.
 */
#include "RelGrupos.h"

#include "platform/bde/Schema.h"
#include "platform/bde/Session.h"

namespace core {

void DeclaraRelGrupos() {
    using enum bde::FieldType;
    // The field list also serves as the index name: "VENDEDOR;GRUPO" becomes an index of that name
    // over VENDEDOR, then GRUPO.
    const auto indice = [](const QString& lista) {
        return bde::IndexDef{lista, lista.split(QLatin1Char(';')), bde::Collation::Binary, false};
    };
    bde::Session::instance().declare(
        {QStringLiteral("RelGrupos"),
         {{QStringLiteral("CIDADE"), Alpha, 40},
          {QStringLiteral("QTDE"), Number},
          {QStringLiteral("TOTAL"), Number},
          {QStringLiteral("VENDEDOR"), Alpha, 6},
          {QStringLiteral("GRUPO"), Alpha, 6},
          {QStringLiteral("NOME_VENDEDOR"), Alpha, 40},
          {QStringLiteral("NOME_GRUPO"), Alpha, 40},
          {QStringLiteral("QUANTIDADE"), Number}},
         {},
         {indice(QStringLiteral("VENDEDOR;GRUPO")), indice(QStringLiteral("NOME_VENDEDOR;NOME_GRUPO"))}});
}

} // namespace core
