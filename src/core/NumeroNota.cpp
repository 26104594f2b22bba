#include "NumeroNota.h"

#include "Validac.h"
#include "controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

#include <QSqlQuery>

#include <algorithm>

namespace core {

QString ProximoNumeroNota(bde::Table& parametros, const QString& campo, const QString& serie) {
    // Cursors of their own: the caller's may be filtered, or stand in an edit of another screen.
    bde::Table p;
    p.SetDatabaseName(parametros.DatabaseName());
    p.SetTableName(parametros.TableName());
    p.Open();
    if (p.IsEmpty()) throw Exception(QStringLiteral("Parâmetros do sistema não cadastrados (PARAMETR)."));
    p.FieldByName(campo); // a counter the table does not have is refused before anything is written
    bde::Table notas;
    notas.SetDatabaseName(parametros.DatabaseName());
    notas.SetTableName(QStringLiteral("VENDDEVO.DB"));
    notas.Open();
    bde::Database& db = *p.database();
    const qint64 linha = p.CurrentRow().id;
    QString numero;
    {
        // The counter's row is locked from the number taken to the commit (the outermost transaction's):
        // the search past the used numbers and the number stored are one step for every other workstation.
        bde::Transaction t(db);
        const QString tabela = p.def().name;
        qint64 n = std::max<qint64>(db.takeNumber(tabela, campo, {QStringLiteral("_rowid_")}, {linha}), 1);
        numero = PreencheZeros(double(n), 6, 0);
        while (!notas.Lookup(QStringLiteral("NRO_NOTA;SER_NOTA"), {numero, serie}, QStringLiteral("CONTROLE"))
                    .isNull())
            numero = PreencheZeros(double(++n), 6, 0);
        // The counter holds the number given, not the one after it.
        db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE _rowid_ = ?")
                    .arg(db.physicalName(tabela), p.FieldByName(campo).FieldName()),
                {n, linha})
            .finish();
        t.commit();
    }
    db.touch();
    if (parametros.Active() && parametros.State() == bde::DataSetState::Browse) parametros.Refresh();
    return numero;
}

} // namespace core
