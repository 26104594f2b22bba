#include "DadosDaLoja.h"

#include "ServidorDeTeste.h"

#include "platform/bde/Dialect.h"
#include "platform/win/Settings.h"

namespace testsupport {

QSqlDatabase AbreDadosDaLoja(const QString& raiz, const QString& conexao, bool soLeitura) {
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

QString SqlDaLoja(const QSqlDatabase& db, const QString& sql) {
    return db.driverName() == QLatin1String("QPSQL") ? bde::postgresSql(sql) : sql;
}

} // namespace testsupport
