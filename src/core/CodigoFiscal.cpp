/*
 * Compares fiscal codes by their digits alone and looks them up in the register on that basis. The
 * lookup tries cheap exact searches first and reads the whole table only when those fail.
 */
#include "CodigoFiscal.h"

#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

#include <QVariant>

namespace core {

QString DigitosDoCfop(const QString& codigo) {
    QString d;
    for (QChar c : codigo)
        if (c.isDigit()) d += c;
    return d;
}

// "2.102" and "2.10.2" both reduce to 2102 and match; two empty codes do not.
bool MesmoCfop(const QString& a, const QString& b) {
    const QString d = DigitosDoCfop(a);
    return !d.isEmpty() && d == DigitosDoCfop(b);
}

QString CfopCadastrado(bde::Table& cfops, const QString& codigo) {
    const QString digitos = DigitosDoCfop(codigo);
    if (digitos.isEmpty()) return {};
    if (!cfops.Active()) cfops.Open();
    cfops.CheckBrowseMode();
    const QString campo = QStringLiteral("CODIGO");
    // As typed, as the bare digits, then any row whose digits are the same (the register is short).
    for (const QString& forma : {codigo.trimmed(), digitos})
        if (cfops.Locate(campo, {forma})) return cfops.FieldByName(campo).AsString().trimmed();
    // With "2.102" typed and "2.10.2" stored, both searches above miss and this scan matches on
    // 2102. The separate cursor leaves the caller's row alone until there is a match.
    bde::Table todos;
    todos.SetDatabaseName(cfops.DatabaseName());
    todos.SetTableName(cfops.TableName());
    todos.Open();
    for (todos.First(); !todos.Eof(); todos.Next()) {
        const QString registrado = todos.FieldByName(campo).AsString().trimmed();
        if (DigitosDoCfop(registrado) != digitos) continue;
        // Moves the caller's table to the row found, using the stored spelling.
        cfops.Locate(campo, {registrado});
        return registrado;
    }
    return {};
}

// The refusal comes back unchanged when the firm's state has any text; blanks count as not given.
QString RecusaPeloEstado(const QString& recusa, const QString& ufEmpresa) {
    if (!ufEmpresa.trimmed().isEmpty()) return recusa;
    return recusa + QStringLiteral("\n\nA UF da empresa não foi informada, e o código fiscal depende dela: "
                                   "informe-a em Utilitários, Parâmetros, página \"Parâmetros da Empresa\".");
}

} // namespace core
