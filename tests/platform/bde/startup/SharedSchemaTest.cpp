// The start-up on a fresh database creates every shared table the same on both engines: the same fields
// in the declared order with the same kinds of value, and the same named indexes over the same fields
// with the same uniqueness and collation, read back from each engine's own catalogue.
#include "../EngineTest.h"
#include "core/PrimeiroAcesso.h"
#include "core/SharedTables.h"
#include "platform/bde/Database.h"
#include "platform/bde/Schema.h"
#include "platform/bde/Session.h"
#include "platform/bde/Storage.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>

using namespace bde;

namespace {

// A table as its engine holds it, in words both engines share: "NAME kind" per field, and
// "INDEX [unique] field[/nocase], ..." per index.
using Shape = QMap<QString, QStringList>;

QString kindOf(const QString& engineType) {
    const QString t = engineType.toUpper();
    if (t == "REAL" || t == "DOUBLE PRECISION") return "number";
    if (t == "INTEGER" || t == "BIGINT") return "integer";
    if (t == "BLOB" || t == "BYTEA") return "blob";
    if (t == "TEXT") return "text";
    return "other:" + t;
}

QStringList rows(Database& db, const QString& sql, const QVariantList& values, int columns) {
    QStringList out;
    QSqlQuery& q = db.exec(sql, values);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < columns; ++i)
            cells << q.value(i).toString();
        out << cells.join('|');
    }
    q.finish();
    return out;
}

QStringList sqliteShape(Database& db, const QString& table) {
    QStringList shape;
    for (const QString& r :
         rows(db, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {table}, 2)) {
        const QStringList c = r.split('|');
        if (c[0] != "__rid") shape << c[0] + ' ' + kindOf(c[1]);
    }
    QStringList indexes;
    for (const QString& r : rows(db, "SELECT name, \"unique\" FROM pragma_index_list(?)", {table}, 2)) {
        const QStringList c = r.split('|');
        QStringList cols;
        for (const QString& k :
             rows(db, "SELECT name, coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno", {c[0]},
                  2)) {
            const QStringList kc = k.split('|');
            cols << kc[0] + (kc[1].compare("NOCASE", Qt::CaseInsensitive) == 0 ? "/nocase" : "");
        }
        indexes << c[0] + (c[1] == "1" ? " unique " : " ") + cols.join(", ");
    }
    indexes.sort();
    return shape + indexes;
}

QStringList serverShape(Database& db, const QString& table) {
    QStringList shape;
    for (const QString& r : rows(db,
                                 "SELECT column_name, data_type, coalesce(collation_name, '') FROM "
                                 "information_schema.columns WHERE table_schema = current_schema() AND "
                                 "table_name = ? ORDER BY ordinal_position",
                                 {table}, 3)) {
        const QStringList c = r.split('|');
        // Text compares by code point, as SQLite's binary collation does.
        if (c[0] != "__rid")
            shape << c[0] + ' ' + kindOf(c[1]) + (c[1] == "text" && c[2] != "C" ? "/" + c[2] : "");
    }
    QStringList indexes;
    const QStringList list =
        rows(db,
             "SELECT i.relname, x.indisunique, x.indnkeyatts, x.indexrelid FROM pg_index x "
             "JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
             "WHERE t.relname = ? AND t.relnamespace = current_schema()::regnamespace",
             {table}, 4);
    static const QRegularExpression folded(QStringLiteral("^__nocase\\((.*)\\)$"));
    for (const QString& r : list) {
        const QStringList c = r.split('|');
        if (c[0].endsWith("_pkey")) continue; // the hidden row id's own key
        QStringList cols;
        for (int k = 1; k <= c[2].toInt(); ++k) {
            QSqlQuery& q = db.exec("SELECT pg_get_indexdef(?::oid, ?, true)", {c[3].toLongLong(), k});
            QString col = q.next() ? q.value(0).toString() : QString();
            q.finish();
            const auto m = folded.match(col);
            const bool nocase = m.hasMatch();
            if (nocase) col = m.captured(1);
            if (col.startsWith('"')) col = col.mid(1, col.size() - 2).replace("\"\"", "\"");
            if (col == "__rid") continue; // the tie-breaker SQLite's indexes hold without saying
            cols << col + (nocase ? "/nocase" : "");
        }
        indexes << c[0] + (c[1] == "true" ? " unique " : " ") + cols.join(", ");
    }
    indexes.sort();
    return shape + indexes;
}

// Runs the start-up's table preparation on a fresh root (and, for the server, a fresh database), and reads
// back every shared table of the data folder.
Shape startUpShape(Engine engine) {
    testsupport::TestRoot root;
    std::unique_ptr<bdetest::ServerDatabase> server;
    if (engine == Engine::PostgreSQL) {
        server = std::make_unique<bdetest::ServerDatabase>();
        server->pointSettingsAtIt();
    }
    core::declareSharedTables();
    core::PreparaDadosIniciais();
    Shape shape;
    for (const TableDef& def : core::sharedTableDefs()) {
        if (core::sharedTableDatabase(def.name) != "KALMIRO") continue;
        Database& db = Session::instance().dataDatabase();
        EXPECT_EQ(db.engine(), engine);
        db.ensureTable(def);
        const QString physical = db.physicalName(def.name);
        shape[def.name] =
            engine == Engine::PostgreSQL ? serverShape(db, physical) : sqliteShape(db, physical);
    }
    Session::instance().closeAll();
    return shape;
}

TEST(SharedSchemaTest, StartUpCreatesEverySharedTableTheSameOnBothEngines) {
    const Shape onFile = startUpShape(Engine::SQLite);
    const Shape onServer = startUpShape(Engine::PostgreSQL);
    ASSERT_FALSE(onFile.isEmpty());
    EXPECT_EQ(onFile.keys(), onServer.keys());
    for (const TableDef& def : core::sharedTableDefs()) {
        if (!onFile.contains(def.name)) continue;
        SCOPED_TRACE(def.name.toStdString());
        EXPECT_EQ(onFile[def.name].join('\n').toStdString(), onServer[def.name].join('\n').toStdString());
        // And both as declared: every field, in order, of its kind.
        QStringList declared;
        for (const FieldDef& f : def.fields)
            declared << f.name + ' ' + kindOf(sqlColumnType(f.type));
        EXPECT_EQ(onFile[def.name].mid(0, declared.size()), declared);
    }
}

} // namespace
