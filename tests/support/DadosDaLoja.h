#pragma once
// The shop's data as a test reads it behind the program's back, on whichever engine the shop's settings
// name: the data file, or the server database.
#include <QSqlDatabase>
#include <QString>

namespace testsupport {

// The data of the shop whose root folder is `raiz`, opened under the connection name `conexao` (the data
// file read-only when `soLeitura`); see isOpen() and lastError(). The caller removes the connection.
QSqlDatabase AbreDadosDaLoja(const QString& raiz, const QString& conexao, bool soLeitura = true);
// A query written in the data file's SQL, as the engine of `db` reads it: on the server its bare names of
// tables and columns quoted as the server holds them.
QString SqlDaLoja(const QSqlDatabase& db, const QString& sql);

} // namespace testsupport
