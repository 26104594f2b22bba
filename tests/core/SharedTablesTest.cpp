// The shared tables against their catalogue (data/shared-tables.json, the tables' fields, types and widths):
// the declarations, the tables they create in a fresh database, where each table lives, and the orders the
// screens ask for by name.
#include "core/SharedTables.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Schema.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "support/TestRoot.h"
#include "support/PastaDoFonte.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <sodium.h>

using bde::FieldType;

namespace {

struct CatalogueField {
    QString name;
    QString type;  // as the catalogue writes it: "Alpha", "Long integer", "Autoincrement"...
    QString width; // blank where the catalogue states none
};

using Catalogue = QMap<QString, QList<CatalogueField>>;

Catalogue loadCatalogue() {
    const QString path = testsupport::PastaDoFonte(__FILE__) + "/data/shared-tables.json";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    Catalogue out;
    for (auto it = root.begin(); it != root.end(); ++it) {
        QList<CatalogueField>& fields = out[it.key()];
        for (const QJsonValue& v : it.value().toArray()) {
            const QJsonObject f = v.toObject();
            fields.append({f["name"].toString(), f["type"].toString(), f["width"].toString()});
        }
    }
    // Fields the system adds at the end of a catalogue table, for what the catalogue has no field for: the
    // day a sale's commission was marked paid.
    out[QStringLiteral("VENDDEVO")].append(
        {QStringLiteral("DT_PAGCOMIS"), QStringLiteral("Date"), QString()});
    return out;
}

const Catalogue& catalogue() {
    static const Catalogue c = loadCatalogue();
    return c;
}

// The size a declaration must carry for a catalogue field: an Alpha without a stated width is 20 wide,
// except the password hashes, which must hold the whole hash text; BCD keeps 2 decimals.
int expectedSize(const CatalogueField& f) {
    if (f.type == QLatin1String("Alpha")) {
        if (!f.width.isEmpty()) return f.width.toInt();
        return f.name == QLatin1String("SENHA") ? int(crypto_pwhash_STRBYTES) : 20;
    }
    return f.type == QLatin1String("BCD") ? 2 : 0;
}

// How each type is stored: text, REAL, INTEGER (logicals as 0/1) or blob.
QString expectedSqlType(const QString& catalogueType) {
    static const QMap<QString, QString> types = {
        {"Alpha", "TEXT"},
        {"Memo", "TEXT"},
        {"Date", "TEXT"},
        {"Number", "REAL"},
        {"BCD", "REAL"},
        {"Long integer", "INTEGER"},
        {"Autoincrement", "INTEGER"},
        {"Logical", "INTEGER"},
        {"Graphic", "BLOB"},
    };
    return types.value(catalogueType, QStringLiteral("?") + catalogueType);
}

// Readable failure messages.
std::string str(const QString& s) {
    return s.toStdString();
}
std::string str(const QStringList& l) {
    return l.join(QStringLiteral("; ")).toStdString();
}
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

const bde::TableDef* findDef(const QList<bde::TableDef>& defs, const QString& name) {
    for (const bde::TableDef& d : defs)
        if (d.name == name) return &d;
    return nullptr;
}

// Every shared table as the system writes it: those the main form hosts, Maquina and Exporta included, and
// the orders' installments.
const QStringList kHostedTables = {
    "PARAMETR",    "AjusteSist", "TBLUSUAR",        "Admin",       "MODLSIST",   "ACADMEST", "Maquina",
    "CFOP",        "Log",        "Aniversariantes", "Exporta",     "ACADINDX",   "TABLINDX", "ACADCLIE",
    "ACADFORN",    "ACADVEND",   "Metas",           "ACADTRAN",    "Acadfun",    "ACADPROD", "APRDTRIB",
    "VENDDEVO",    "VENDITEM",   "VENDGRNT",        "LCOMPRAS",    "COMPITEM",   "COMPGRNT", "CTARECEB",
    "PARCRECE",    "CTAPAGAR",   "PARCPAGA",        "MVTOPROD",    "HistoPro",   "TBLCAIXA", "SLDCAIXA",
    "ACADMOVB",    "SALDOCTA",   "MovPatri",        "Sldconta",    "SldArmazem", "Armazem",  "Imobilizado",
    "ModuloProd",  "ACADGPRD",   "ACADCFOP",        "ACADSITT",    "ACADHIST",   "ACADOBSR", "ACADBANC",
    "ACADCTAC",    "ACADOPBC",   "ACADPRAC",        "ACADPADR",    "PADRITEM",   "TBLPRECO", "PRECOTBL",
    "TPMOEDAS",    "Indices",    "PLANOCTA",        "ACADFPGT",    "ACADPRZO",   "ACADATIV", "AcadTPagto",
    "Complemento", "Conceito",   "AcadCultura",     "AcadReceita", "Acadlocal",  "ACADPEDD", "PEDDITEM",
    "ProdPedi",    "NOTACAPA",   "NOTAITEM",        "Parcelas",
};

// Creates every shared table in the database it lives in; returns each table's columns as "NAME TYPE".
QMap<QString, QStringList> createAll() {
    bde::Session& session = bde::Session::instance();
    QMap<QString, QStringList> columns;
    for (const QString& name : core::sharedTableNames()) {
        bde::Database& db = session.database(core::sharedTableDatabase(name));
        db.ensureTable(*session.tableDef(name));
        const QString physical = db.physicalName(name);
        QSqlQuery& q =
            db.exec(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {physical});
        while (q.next())
            if (q.value(0).toString() != QLatin1String("__rid"))
                columns[name] << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        q.finish();
    }
    return columns;
}

// The whole schema of one database file as the engine keeps it (tables and indexes).
QStringList schemaOf(bde::Database& db) {
    QStringList out;
    QSqlQuery& q = db.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    while (q.next())
        out << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
    q.finish();
    return out;
}

class SharedTablesTest : public testsupport::RootTest {
protected:
    void SetUp() override { core::declareSharedTables(); }
};

} // namespace

// The catalogue is the one these tests were written against: 74 tables.
TEST(SharedTablesCatalogue, HoldsTheSeventyFourTables) {
    EXPECT_EQ(catalogue().size(), 74);
    EXPECT_EQ(str(catalogue().keys()), str(sorted(kHostedTables)));
}

// Every hosted table is declared once, under its exact name, and nothing else is.
TEST(SharedTablesNames, EveryHostedTableDeclaredOnce) {
    const QStringList names = core::sharedTableNames();
    // The loads' numbering table, the load transfer's standing list, the label queue and the customers picked
    // for labels are declared with them, outside the catalogue.
    QStringList esperadas = kHostedTables;
    esperadas << QStringLiteral("Cargas") << QStringLiteral("REMANEJO") << QStringLiteral("AcadBarras")
              << QStringLiteral("Impressao");
    EXPECT_EQ(names.size(), 78);
    QSet<QString> folded;
    for (const QString& n : names)
        folded.insert(n.toLower());
    EXPECT_EQ(folded.size(), names.size()) << "a table declared twice";
    EXPECT_EQ(str(sorted(names)), str(sorted(esperadas)));
}

// Field names (case included), order, types and sizes of each declaration match the catalogue.
TEST(SharedTablesDeclarations, MatchTheCatalogue) {
    const QList<bde::TableDef> defs = core::sharedTableDefs();
    for (auto it = catalogue().begin(); it != catalogue().end(); ++it) {
        const bde::TableDef* def = findDef(defs, it.key());
        ASSERT_NE(def, nullptr) << it.key().toStdString();
        const QList<CatalogueField>& fields = it.value();
        ASSERT_EQ(def->fields.size(), fields.size()) << it.key().toStdString();
        for (int i = 0; i < fields.size(); ++i) {
            const std::string where = (it.key() + '.' + fields[i].name).toStdString();
            const bde::FieldDef& f = def->fields[i];
            EXPECT_EQ(str(f.name), str(fields[i].name)) << where;
            FieldType type{};
            ASSERT_TRUE(bde::fieldTypeFromName(fields[i].type, &type)) << where;
            EXPECT_EQ(str(bde::fieldTypeName(f.type)), str(bde::fieldTypeName(type))) << where;
            EXPECT_EQ(f.size, expectedSize(fields[i])) << where;
        }
    }
}

// The label queue and the customers picked for labels, outside the catalogue: the fields their screens
// write, in order, and no key (the rows print in the order they came).
TEST(SharedTablesDeclarations, LabelListsHaveTheirFields) {
    const struct {
        const char* tabela;
        QStringList campos; // "NAME Type size"
    } casos[] = {
        {"AcadBarras", {"CODIGO Alpha 20", "NOME Alpha 50", "COD Number 0", "PRECO_VEND Number 0"}},
        {"Impressao", {"Codigo Number 0", "Nome Alpha 40"}},
    };
    const QList<bde::TableDef> defs = core::sharedTableDefs();
    for (const auto& c : casos) {
        const bde::TableDef* def = findDef(defs, QLatin1String(c.tabela));
        ASSERT_NE(def, nullptr) << c.tabela;
        QStringList campos;
        for (const bde::FieldDef& f : def->fields)
            campos << QStringLiteral("%1 %2 %3").arg(f.name, bde::fieldTypeName(f.type)).arg(f.size);
        EXPECT_EQ(str(campos), str(c.campos)) << c.tabela;
        EXPECT_TRUE(def->primaryKey.isEmpty()) << c.tabela;
        EXPECT_EQ(core::sharedTableDatabase(QLatin1String(c.tabela)), "KALMIRO") << c.tabela;
    }
}

// Keys, indexes and their fields are consistent: every field named exists, no two indexes of a table share a
// name (names are matched without regard to case), and none takes the name the primary index is shown by.
TEST(SharedTablesDeclarations, KeysAndIndexesNameRealFields) {
    for (const bde::TableDef& def : core::sharedTableDefs()) {
        const std::string table = def.name.toStdString();
        for (const QString& k : def.primaryKey)
            EXPECT_NE(def.field(k), nullptr) << table << " key " << k.toStdString();
        QSet<QString> names;
        for (const bde::IndexDef& ix : def.indexes) {
            EXPECT_FALSE(ix.name.isEmpty()) << table;
            EXPECT_NE(ix.name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive), 0) << table;
            EXPECT_FALSE(ix.unique) << table << " " << ix.name.toStdString();
            EXPECT_FALSE(names.contains(ix.name.toLower())) << table << " " << ix.name.toStdString();
            names.insert(ix.name.toLower());
            ASSERT_FALSE(ix.fields.isEmpty()) << table << " " << ix.name.toStdString();
            for (const QString& f : ix.fields)
                EXPECT_NE(def.field(f), nullptr)
                    << table << " " << ix.name.toStdString() << " " << f.toStdString();
        }
    }
}

// Exactly these tables are keyed, on these fields; all others have no key (their rows may repeat).
TEST(SharedTablesDeclarations, KeysAreTheStatedOnes) {
    QMap<QString, QStringList> keyed = {
        {"TBLUSUAR", {"NOME"}},     {"MODLSIST", {"PAS"}},      {"ACADMEST", {"MST_CADS"}},
        {"ACADCLIE", {"CODIGO"}},   {"ACADFORN", {"CODIGO"}},   {"ACADVEND", {"CODIGO"}},
        {"ACADTRAN", {"CODIGO"}},   {"Acadfun", {"CODIGO"}},    {"ACADPROD", {"CODIGO"}},
        {"VENDDEVO", {"CONTROLE"}}, {"CTARECEB", {"CONTROLE"}}, {"ACADGPRD", {"CODIGO"}},
        {"ACADCFOP", {"CODIGO"}},   {"ACADSITT", {"CODIGO"}},   {"ACADHIST", {"CODIGO"}},
        {"ACADOBSR", {"CODIGO"}},   {"ACADBANC", {"CODIGO"}},   {"ACADOPBC", {"CODIGO"}},
        {"ACADPRAC", {"CODIGO"}},   {"ACADPADR", {"CODIGO"}},   {"TBLPRECO", {"CODIGO"}},
        {"TPMOEDAS", {"CODIGO"}},   {"PLANOCTA", {"CODIGO"}},   {"ACADFPGT", {"CODIGO"}},
        {"ACADATIV", {"CODIGO"}},   {"Acadlocal", {"CODIGO"}},  {"ACADPEDD", {"CODIGO"}},
    };
    // A sale's installments share its control number.
    keyed["CTARECEB"] = QStringList{"CONTROLE", "DOCUMENTO"};
    // A print layout by its name.
    keyed["NOTACAPA"] = QStringList{"NOME_NOTA"};
    // An order by its code within its load; a load by its number.
    keyed["ACADPEDD"] = QStringList{"CODIGO", "CARGA"};
    keyed["Cargas"] = QStringList{"CARGA"};
    keyed["REMANEJO"] = QStringList{"CODIGO"};
    for (const bde::TableDef& def : core::sharedTableDefs())
        EXPECT_EQ(str(def.primaryKey), str(keyed.value(def.name))) << str(def.name);
}

// The orders the screens ask for by a name that is not a field, and the named ones, cover these fields
// with this collation (names typed by the user ignore case; codes do not).
TEST(SharedTablesDeclarations, NamedIndexesCoverTheirFields) {
    struct Case {
        const char* table;
        const char* index;
        QStringList fields;
        bde::Collation collation;
    } cases[] = {
        {"VENDITEM", "NOTA", {"NRO_NOTA"}, bde::Collation::Binary},
        {"VENDITEM", "PRODUTO", {"COD_PRODUTO"}, bde::Collation::Binary},
        {"VENDITEM", "CONTROLE;SEQ_PRODUTO", {"CONTROLE", "SEQ_PRODUTO"}, bde::Collation::Binary},
        {"HistoPro", "CONT", {"CONTROLE"}, bde::Collation::Binary},
        {"HistoPro", "NOTA", {"NRO_NOTA"}, bde::Collation::Binary},
        {"PEDDITEM", "PRODUTO", {"COD_PRODUTO"}, bde::Collation::Binary},
        {"PEDDITEM", "DESCRICAO", {"DESCRICAO"}, bde::Collation::NoCase},
        {"Indices", "IsMoeda", {"MOEDA"}, bde::Collation::Binary},
        {"Indices", "Moeda/Data", {"MOEDA", "DATA"}, bde::Collation::Binary},
        {"MODLSIST", "PAS", {"PAS"}, bde::Collation::Binary},
        {"MODLSIST", "NOME", {"NOME"}, bde::Collation::NoCase},
        {"TBLCAIXA", "DATAMOV;REG", {"DATAMOV", "REG"}, bde::Collation::Binary},
        {"ACADMOVB", "DATAMOV;REG", {"DATAMOV", "REG"}, bde::Collation::Binary},
        {"MVTOPROD", "PRODUTO;DATA", {"PRODUTO", "DATA"}, bde::Collation::Binary},
        {"Metas", "VENDEDOR;NOME_GRUPO", {"VENDEDOR", "NOME_GRUPO"}, bde::Collation::Binary},
        {"ACADCLIE", "NOME", {"NOME"}, bde::Collation::NoCase},
        {"ACADPROD", "NOME", {"NOME"}, bde::Collation::NoCase},
        {"PARAMETR", "RAZAO_SOCIAL", {"RAZAO_SOCIAL"}, bde::Collation::Binary},
        {"Log", "CODIGO", {"CODIGO"}, bde::Collation::Binary},
        {"Aniversariantes", "NOME", {"NOME"}, bde::Collation::Binary},
    };
    const QList<bde::TableDef> defs = core::sharedTableDefs();
    for (const Case& c : cases) {
        const std::string where = std::string(c.table) + " " + c.index;
        const bde::TableDef* def = findDef(defs, c.table);
        ASSERT_NE(def, nullptr) << where;
        const bde::IndexDef* ix = def->index(c.index);
        ASSERT_NE(ix, nullptr) << where;
        EXPECT_EQ(str(ix->name), c.index) << where;
        EXPECT_EQ(str(ix->fields), str(c.fields)) << where;
        EXPECT_EQ(ix->collation, c.collation) << where;
    }
}

// Each table lives in the data folder, except the workstation's number and export time, kept on drive C.
TEST(SharedTablesNames, DatabaseOfEachTable) {
    const struct {
        const char* table;
        const char* database;
    } cases[] = {
        {"Maquina", "c:\\"},
        {"Maquina.db", "c:\\"},
        {"MAQUINA.DB", "c:\\"},
        {"Exporta", "c:\\Sistema\\"},
        {"exporta.DB", "c:\\Sistema\\"},
        {"PARAMETR.DB", "KALMIRO"},
        {"AjusteSist.db", "KALMIRO"},
        {"histopro", "KALMIRO"},
        {"MapaRes.db", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(core::sharedTableDatabase(c.table)), c.database) << c.table;
    for (const QString& n : core::sharedTableNames())
        EXPECT_FALSE(core::sharedTableDatabase(n).isEmpty()) << n.toStdString();
}

// Created in a fresh database, every table has the catalogue's columns in order, each stored as its type.
TEST_F(SharedTablesTest, CreatedColumnsMatchTheCatalogue) {
    const QMap<QString, QStringList> created = createAll();
    for (auto it = catalogue().begin(); it != catalogue().end(); ++it) {
        QStringList expected;
        for (const CatalogueField& f : it.value())
            expected << f.name + QLatin1Char(' ') + expectedSqlType(f.type);
        EXPECT_EQ(str(created.value(it.key())), str(expected)) << str(it.key());
    }
}

// Maquina and Exporta go to the workstation's own databases, not to the shared data folder.
TEST_F(SharedTablesTest, WorkstationTablesStayOutOfTheDataFolder) {
    createAll();
    bde::Session& session = bde::Session::instance();
    bde::Database& data = session.dataDatabase();
    bde::Database& driveC = session.database("c:\\");
    bde::Database& sistema = session.database("c:\\Sistema\\");
    EXPECT_NE(driveC.filePath(), data.filePath());
    EXPECT_NE(sistema.filePath(), data.filePath());
    EXPECT_NE(sistema.filePath(), driveC.filePath());
    EXPECT_TRUE(driveC.tableExists("Maquina"));
    EXPECT_TRUE(sistema.tableExists("Exporta"));
    EXPECT_FALSE(data.tableExists("Maquina"));
    EXPECT_FALSE(data.tableExists("Exporta"));
    EXPECT_TRUE(data.tableExists("PARAMETR"));
    EXPECT_FALSE(driveC.tableExists("PARAMETR"));
}

// Declaring again and reopening the databases leaves the declarations and every created table and index as
// they were.
TEST_F(SharedTablesTest, DeclaringTwiceChangesNothing) {
    createAll();
    bde::Session& session = bde::Session::instance();
    const QStringList folders = {"KALMIRO", "c:\\", "c:\\Sistema\\"};
    QStringList before;
    for (const QString& f : folders)
        before << schemaOf(session.database(f));
    const QList<bde::TableDef> defsBefore = core::sharedTableDefs();

    core::declareSharedTables();
    session.closeAll();
    createAll();
    QStringList after;
    for (const QString& f : folders)
        after << schemaOf(session.database(f));
    EXPECT_EQ(str(after), str(before));

    for (const bde::TableDef& d : defsBefore) {
        const bde::TableDef* now = session.tableDef(d.name + ".DB");
        ASSERT_NE(now, nullptr) << d.name.toStdString();
        EXPECT_EQ(str(now->name), str(d.name));
        EXPECT_EQ(str(now->primaryKey), str(d.primaryKey));
        ASSERT_EQ(now->fields.size(), d.fields.size());
        for (int i = 0; i < d.fields.size(); ++i)
            EXPECT_EQ(str(now->fields[i].name), str(d.fields[i].name));
        ASSERT_EQ(now->indexes.size(), d.indexes.size());
        for (int i = 0; i < d.indexes.size(); ++i)
            EXPECT_EQ(str(now->indexes[i].fields), str(d.indexes[i].fields));
    }
}

// The named orders search what the screens expect: a document's items by the nota number alone, history
// lines by control number, order items by product, and customers by a name typed in capitals.
TEST_F(SharedTablesTest, NamedOrdersFindTheirRows) {
    struct Case {
        const char* table;
        const char* index;
        QStringList fields; // set on each new row, in order
        QList<QVariantList> rows;
        QVariant search;
        const char* expectField;
        QVariant expectValue; // null when nothing must be found
    } cases[] = {
        {"VENDITEM",
         "NOTA",
         {"NRO_NOTA", "SER_NOTA", "CONTROLE"},
         {{"000012", "CF", 7}, {"000010", "1", 8}, {"000010", "CF", 9}},
         "000010",
         "CONTROLE",
         8},
        {"HistoPro",
         "CONT",
         {"CONTROLE", "COD_PRODUTO"},
         {{30, "P1"}, {12, "P2"}, {20, "P3"}},
         20,
         "COD_PRODUTO",
         "P3"},
        {"PEDDITEM",
         "PRODUTO",
         {"COD_PRODUTO", "PEDIDO"},
         {{"B7", "000001"}, {"A3", "000002"}},
         "A3",
         "PEDIDO",
         "000002"},
        {"ACADCLIE",
         "NOME",
         {"CODIGO", "NOME"},
         {{"000001", "Bruno"}, {"000002", "ana maria"}},
         "ANA MARIA",
         "CODIGO",
         "000002"},
        {"PARAMETR",
         "RAZAO_SOCIAL",
         {"RAZAO_SOCIAL"},
         {{"Loja Modelo"}},
         "LOJA MODELO",
         "RAZAO_SOCIAL",
         QVariant()},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.table) + " " + c.index;
        bde::Table t;
        t.SetDatabaseName(core::sharedTableDatabase(c.table));
        t.SetTableName(QString::fromLatin1(c.table) + ".DB");
        t.Open();
        for (const QVariantList& row : c.rows) {
            t.Append();
            for (int i = 0; i < c.fields.size(); ++i)
                t.FieldByName(c.fields[i]).SetValue(row[i]);
            t.Post();
        }
        t.SetIndexName(c.index);
        const bool found = t.FindKey({c.search});
        EXPECT_EQ(found, !c.expectValue.isNull()) << where;
        if (found) {
            EXPECT_EQ(str(t.FieldByName(c.expectField).AsString()), str(c.expectValue.toString())) << where;
        }
    }
}

// A password hash as the login stores it fits the SENHA fields whole and still verifies when read back.
TEST_F(SharedTablesTest, PasswordHashFitsWhole) {
    ASSERT_GE(sodium_init(), 0);
    char hash[crypto_pwhash_STRBYTES];
    const QByteArray password = "SEGREDO";
    ASSERT_EQ(crypto_pwhash_str(hash, password.constData(), password.size(),
                                crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
    for (const char* table : {"TBLUSUAR", "Admin"}) {
        bde::Table t;
        t.SetTableName(table);
        t.Open();
        t.Append();
        t.FieldByName("NOME").SetAsString("GERAL");
        t.FieldByName("SENHA").SetAsString(QString::fromLatin1(hash));
        t.Post();
        t.First();
        const QByteArray stored = t.FieldByName("SENHA").AsString().toLatin1();
        EXPECT_EQ(stored.toStdString(), std::string(hash)) << table;
        EXPECT_EQ(crypto_pwhash_str_verify(stored.constData(), password.constData(), password.size()), 0)
            << table;
    }
}
