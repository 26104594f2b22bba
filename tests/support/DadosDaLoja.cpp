/*
 * Opens a shop's database from the shop's own settings and adapts SQL to the engine found there.
 * An empty Servidor/Banco selects SQLite on the data file, a filled one PostgreSQL, and SqlDaLoja
 * tells the two apart by the connection's driver name. SQL for SQLite passes through unchanged.
 */
#include "DadosDaLoja.h"

#include "ServidorDeTeste.h"

#include "platform/bde/Dialect.h"
#include "platform/win/Settings.h"

#include <QSqlQuery>

namespace testsupport {

QSqlDatabase AbreDadosDaLoja(const QString& raiz, const QString& conexao, bool soLeitura) {
    // The only use of `raiz`: it has to stand before the first settings read and live until the
    // last.
    RaizLida r(raiz);
    const QString banco = win::Settings::value(QStringLiteral("Servidor/Banco")).toString();
    QSqlDatabase db;
    if (banco.isEmpty()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
        db.setDatabaseName(win::Settings::dataFile());
        if (soLeitura) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexao);
        db.setHostName(win::Settings::value(QStringLiteral("Servidor/Host")).toString());
        db.setPort(win::Settings::value(QStringLiteral("Servidor/Porta"), 5432).toInt());
        db.setDatabaseName(banco);
        db.setUserName(win::Settings::value(QStringLiteral("Servidor/Usuario")).toString());
    }
    db.open();
    return db;
}

namespace {

// The server's tables and their columns as the program created them (quoted, in their own case).
bde::StoredNames nomesNoServidor(const QSqlDatabase& db) {
    bde::StoredNames nomes;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Positive attnum leaves out PostgreSQL's system columns, and attisdropped those removed from
    // a table. A failed query gives an empty map.
    if (!q.exec(QStringLiteral("SELECT c.relname, a.attname FROM pg_class c JOIN pg_attribute a ON a.attrelid = "
                               "c.oid WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN "
                               "('r', 'v') AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum")))
        return nomes;
    while (q.next())
        nomes[q.value(0).toString()] << q.value(1).toString();
    return nomes;
}

} // namespace

QString SqlDaLoja(const QSqlDatabase& db, const QString& sql) {
    if (db.driverName() != QLatin1String("QPSQL")) return sql;
    return bde::postgresSql(bde::quoteStoredNames(sql, nomesNoServidor(db)));
}

} // namespace testsupport
