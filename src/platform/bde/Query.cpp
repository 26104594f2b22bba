#include "Query.h"

#include "Database.h"
#include "Errors.h"
#include "Session.h"
#include "SqlTranslate.h"
#include "Storage.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <atomic>

namespace bde {

namespace {
std::atomic<int> g_results{0};

// Parameters go in as the tables store their values: dates as ISO text, logicals as 0/1.
QVariant paramStorage(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: return v;
    }
}
}  // namespace

Query::Query(QObject* parent) : Table(parent) {}

Query::~Query() { dropResult(); }

void Query::SetSQL(const QString& sql) {
    if (Active()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset."));
    m_sql = sql;
    m_translated.reset();
}

void Query::AddSQL(const QString& line) { SetSQL(m_sql.isEmpty() ? line : m_sql + QLatin1Char('\n') + line); }

void Query::Prepare() {
    if (m_translated) return;
    auto lookup = [](const QString& name) { return Session::instance().tableDef(name); };
    m_translated = std::make_unique<TranslatedSql>(translateSql(m_sql, lookup));
    std::vector<Param> params;
    for (const QString& name : m_translated->paramNames) {
        Param p{name, {}};
        for (const Param& old : m_params)
            if (old.Name.compare(name, Qt::CaseInsensitive) == 0) p.Value = old.Value;
        params.push_back(p);
    }
    m_params = std::move(params);
}

int Query::ParamCount() {
    Prepare();
    return int(m_params.size());
}

Param& Query::Params(int index) {
    Prepare();
    if (index < 0 || index >= int(m_params.size()))
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1).").arg(index));
    return m_params[index];
}

Param& Query::ParamByName(const QString& name) {
    Prepare();
    QString n = name.trimmed();
    if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
    for (Param& p : m_params)
        if (p.Name.compare(n, Qt::CaseInsensitive) == 0) return p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found.").arg(name));
}

void Query::dropResult() {
    if (m_resultTable.isEmpty() || !m_resultDb) return;
    try {
        m_resultDb->exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(quoteIdent(m_resultTable))).finish();
    } catch (const EDatabaseError&) {
    }
    m_resultTable.clear();
}

void Query::prepareOpen() {
    Prepare();
    auto db = Session::instance().share(DatabaseName());
    // Tables the text names are brought up to their declared schema first, as a table dataset would.
    QList<const TableDef*> sources;
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    for (auto it = word.globalMatch(m_sql); it.hasNext();) {
        const TableDef* def = Session::instance().tableDef(it.next().captured());
        if (def && !sources.contains(def)) {
            db->ensureTable(*def);
            sources << def;
        }
    }
    dropResult();
    m_resultDb = db;
    m_resultTable = QStringLiteral("__q%1").arg(++g_results);
    QVariantList values;
    for (const SqlBinding& b : m_translated->bindings) {
        if (b.kind == SqlBinding::Literal) {
            values << b.value;
            continue;
        }
        const Param& p = ParamByName(b.param);
        auto field = m_translated->paramFields.constFind(p.Name);
        QString error;
        QVariant v = field != m_translated->paramFields.constEnd() ? toStorage(*field, p.Value, &error) : QVariant();
        values << (error.isEmpty() && field != m_translated->paramFields.constEnd() ? v : paramStorage(p.Value));
    }
    db->exec(QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(quoteIdent(m_resultTable), m_translated->sql), values)
        .finish();

    // The result's fields take their types from the source tables' fields of the same name.
    TableDef def;
    def.name = m_resultTable;
    QSqlQuery& info = db->exec(QStringLiteral("SELECT name, type FROM pragma_table_info(?, 'temp')"), {m_resultTable});
    while (info.next()) {
        FieldDef f{info.value(0).toString(), FieldType::Number, 0};
        const QString declared = info.value(1).toString().toUpper();
        const FieldDef* known = nullptr;
        for (const TableDef* src : sources)
            if ((known = src->field(f.name))) break;
        if (known) {
            f.type = known->type;
            f.size = known->size;
        } else if (declared.startsWith(QLatin1String("TEXT"))) {
            f.type = FieldType::Memo;
        } else if (declared.startsWith(QLatin1String("INT"))) {
            f.type = FieldType::LongInt;
        } else if (declared.startsWith(QLatin1String("BLOB"))) {
            f.type = FieldType::Blob;
        }
        def.fields << f;
    }
    info.finish();
    setSource(db, m_resultTable, def);
}

}  // namespace bde
