#include "NumeroNota.h"

#include "Validac.h"
#include "controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

#include <QSqlQuery>

#include <algorithm>
#include <memory>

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

QString ContadorDaSerie(bde::Table& parametros, const QString& serie) {
    bde::Table p;
    p.SetDatabaseName(parametros.DatabaseName());
    p.SetTableName(parametros.TableName());
    p.Open();
    const QString primeira =
        p.IsEmpty() ? QString() : p.FieldByName(QStringLiteral("SERIE1")).AsString().trimmed();
    return !primeira.isEmpty() && serie.trimmed() == primeira ? QStringLiteral("PROX_S1")
                                                              : QStringLiteral("PROX_S2");
}

int TomaControle(bde::Table& mestre, const RegraDoControle& regra) {
    // Cursors of their own: the caller's may stand on another row, or in an edit of another screen.
    bde::Table m;
    m.SetDatabaseName(mestre.DatabaseName());
    m.SetTableName(mestre.TableName());
    m.Open();
    if (!m.Locate(QStringLiteral("MST_CADS"), {QStringLiteral("CTR")}))
        throw Exception(QStringLiteral("Numeração \"CTR\" não cadastrada em ACADMEST."));
    const qint64 linha = m.CurrentRow().id;
    auto tabela = [&m](const char* nome) {
        auto t = std::make_unique<bde::Table>();
        t->SetDatabaseName(m.DatabaseName());
        t->SetTableName(QLatin1String(nome));
        t->Open();
        return t;
    };
    // A title's CONTROLE ties it to the document of that number: neither may hold the one given.
    const std::unique_ptr<bde::Table> notas = tabela("VENDDEVO.DB"), titulos = tabela("CTARECEB.DB");
    auto em = [](bde::Table& t, qint64 n) {
        return !t.Lookup(QStringLiteral("CONTROLE"), {n}, QStringLiteral("CONTROLE")).isNull();
    };
    auto livre = [&](qint64 n) {
        n = std::max<qint64>(n, 1);
        while (em(*notas, n) || em(*titulos, n))
            ++n;
        return n;
    };
    bde::Database& db = *m.database();
    qint64 n = 0;
    {
        // Locked from the number read to the commit of the outermost transaction, as the nota numbers.
        bde::Transaction t(db);
        const QString nome = m.def().name;
        n = db.takeNumber(nome, QStringLiteral("MST_PROX"), {QStringLiteral("_rowid_")}, {linha}) +
            regra.primeiro;
        if (regra.acimaDoTitulo) {
            while (em(*titulos, n))
                ++n;
            ++n;
        }
        n = livre(n);
        const qint64 guardado = regra.guarda == RegraDoControle::Guarda::Dado       ? n
                                : regra.guarda == RegraDoControle::Guarda::Seguinte ? n + 1
                                                                                    : livre(n + 1);
        db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE _rowid_ = ?")
                    .arg(db.physicalName(nome), m.FieldByName(QStringLiteral("MST_PROX")).FieldName()),
                {guardado, linha})
            .finish();
        t.commit();
    }
    db.touch();
    if (mestre.Active() && mestre.State() == bde::DataSetState::Browse) mestre.Refresh();
    return int(n);
}

} // namespace core
