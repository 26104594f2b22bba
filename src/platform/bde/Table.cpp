#include "Table.h"

#include "DataSource.h"
#include "Database.h"
#include "Dialect.h"
#include "Errors.h"
#include "Field.h"
#include "Filter.h"
#include "Session.h"
#include "Storage.h"
#include "VariantPeek.h"

#include <QMetaMethod>
#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <sqlite3.h>

namespace bde {

namespace {

// Rows fetched ahead of the cursor in one go; moves inside the window ask nothing of the engine. A search
// or a jump to an end reads its one row: most are not followed by a walk, and a walk fetches its window.
constexpr int kWindow = 48;
// A walk that went through a whole window is likely a long one (a report, an export): its next windows are
// larger, so it pays a statement's start and its index seek less often, while a short walk (a sale's items,
// a search's neighbours) reads no more than it did.
constexpr int kLongWindow = 192;
// The statements a cursor keeps for its shapes.
constexpr std::size_t kCursorStatements = 32;

// What a statement of a cursor asks; with the blank values and the row count it names the statement.
enum Shape : quint64 { kEnd = 1, kLevel, kSteps, kExact, kNearest, kGoto, kLocate, kReread, kCount };

quint64 shapeOf(Shape kind, bool flag, int a, int b, int limit, quint32 blanks) {
    return quint64(kind) | quint64(flag) << 4 | quint64(a & 0x3f) << 5 | quint64(b & 0x3f) << 11 |
           quint64(limit & 0x7fff) << 17 | quint64(blanks) << 32;
}

// Bit i set when values[i] is blank (NULL): a blank compares with IS NULL, so it changes the statement.
template <class Values> quint32 blanksOf(const Values& values, int count) {
    quint32 m = 0;
    for (int i = 0; i < count && i < 32; ++i)
        if (blankValue(values[i])) m |= 1u << i;
    return m;
}

// One way of finding the rows after (or before) a given one: equal on the first order fields and beyond on
// the next.
struct Level {
    QString where;
    QVariantList values;
};

QStringList splitNames(const QString& list) {
    QStringList out;
    for (const QString& s : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << s.trimmed();
    return out;
}

QString joinAnd(const QStringList& parts) {
    QStringList wrapped;
    for (const QString& p : parts)
        wrapped << QLatin1Char('(') + p + QLatin1Char(')');
    return wrapped.join(QStringLiteral(" AND "));
}

QVariantList literalValues(const SqlFragment& f) {
    QVariantList out;
    for (const SqlBinding& b : f.bindings)
        out << b.value;
    return out;
}

// "column equals value", NULL included, in a form both engines serve from an index.
QString sameAs(const QString& column, const QVariant& v, QVariantList* values) {
    if (v.isNull()) return column + QStringLiteral(" IS NULL");
    *values << v;
    return column + QStringLiteral(" = ?");
}

[[noreturn]] void notEditing() {
    throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode."));
}

// The rows of a statement whose first column is the row id: the ids, and an answer holding the `columns`
// columns after it from its column `first` on.
struct FetchedRows {
    std::vector<qint64> ids;
    std::shared_ptr<const Answer> answer;
    int first = 0;
};

// Rows as QtSql gave them, when the server's connection was busy with a read of its own.
class ValuesAnswer final : public Answer {
public:
    ValuesAnswer(int rows, int columns, std::vector<QVariant> values)
        : Answer(0, columns), m_held(std::move(values)) {
        m_rows = rows;
    }

private:
    QVariant decode(int row, int column) const override {
        return m_held[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
    }
    std::vector<QVariant> m_held;
};

// `rows` is what the statement gives at most, or 0 when unknown: room is made for them at once.
FetchedRows fetchRows(Database& db, const QString& sql, sqlite3_stmt* native, const QVariantList& values,
                      int columns, int rows) {
    FetchedRows out;
    if (native) {
        // Each column's bytes are kept as read; a value is made when a field reads it.
        out.ids.reserve(std::size_t(rows));
        auto answer = std::make_shared<FileAnswer>(columns, rows);
        // Told by one reference, the row's callback fits where it is kept, with nothing made on the heap.
        struct Into {
            std::vector<qint64>& ids;
            FileAnswer& answer;
        } into{out.ids, *answer};
        db.runRows(native, values, [&into](sqlite3_stmt* q) {
            into.ids.push_back(sqlite3_column_int64(q, 0));
            into.answer.add(q, 1);
        });
        out.answer = std::move(answer);
    } else if (auto answer = db.serverAnswer(sql, values)) {
        // The server's text stays as it came; a value is converted when a field reads it.
        out.ids.reserve(std::size_t(answer->rows()));
        for (int row = 0; row < answer->rows(); ++row)
            out.ids.push_back(answer->value(row, 0).toLongLong());
        out.answer = std::move(answer);
        out.first = 1;
    } else {
        QSqlQuery& q = db.exec(sql, values);
        std::vector<QVariant> held;
        while (q.next()) {
            out.ids.push_back(q.value(0).toLongLong());
            for (int i = 1; i <= columns; ++i)
                held.push_back(q.value(i));
        }
        q.finish();
        out.answer = std::make_shared<ValuesAnswer>(int(out.ids.size()), columns, std::move(held));
    }
    return out;
}

} // namespace

struct ColumnsRead {
    explicit ColumnsRead(int columns) : read(std::size_t(columns), 0) {}
    std::vector<char> read;
};

// Reads by row id the columns a window did not ask. It holds the database weakly: a row read after its
// database was let go gives blanks, as a row gone does.
class LateColumns {
public:
    LateColumns(const std::shared_ptr<Database>& db, const QString& physical, const TableDef& def)
        : m_db(db), m_physical(physical) {
        for (const FieldDef& f : def.fields)
            m_names << quoteIdent(f.name);
    }
    // The rows with these ids (at most kLongWindow), the columns given; fills `into` by row and column as the
    // ids and columns are given, a blank where a row is gone.
    void read(const std::vector<qint64>& ids, const std::vector<int>& columns, std::vector<QVariant>& into) {
        const QVariant blank(QMetaType::fromType<QString>());
        into.assign(ids.size() * columns.size(), blank);
        const std::shared_ptr<Database> db = m_db.lock();
        if (!db || ids.empty()) return;
        Q_ASSERT(ids.size() <= std::size_t(kLongWindow));
        // As many marks as a window of the walk's sizes has rows, so one statement serves every window of it.
        const int marks = ids.size() <= std::size_t(kWindow) ? kWindow : kLongWindow;
        QByteArray key(m_names.size() + 1, '\0');
        for (int c : columns)
            key[c] = 1;
        key[m_names.size()] = char(marks == kWindow);
        QString& sql = m_sql[key];
        if (sql.isEmpty()) {
            QStringList cols{QStringLiteral("_rowid_")};
            for (int c : columns)
                cols << m_names[c];
            sql = QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ IN (%3)")
                      .arg(cols.join(QStringLiteral(", ")), quoteIdent(m_physical),
                           QStringList(marks, QStringLiteral("?")).join(QStringLiteral(", ")));
        }
        QVariantList values;
        values.reserve(marks);
        for (int i = 0; i < marks; ++i)
            values << ids[std::min(std::size_t(i), ids.size() - 1)];
        FetchedRows got;
        try {
            const Database::NativeStatement native =
                db->engine() == Engine::SQLite ? db->native(sql) : Database::NativeStatement();
            got = fetchRows(*db, sql, native.get(), values, int(columns.size()), marks);
        } catch (const EDatabaseError&) {
            // A query's result let go since: its rows are gone. Any other failure is the engine's to tell.
            if (!db->tableExists(m_physical)) return;
            throw;
        }
        for (std::size_t r = 0; r < got.ids.size(); ++r) {
            const auto row = std::find(ids.begin(), ids.end(), got.ids[r]);
            if (row == ids.end()) continue;
            const std::size_t at = std::size_t(row - ids.begin()) * columns.size();
            for (std::size_t c = 0; c < columns.size(); ++c)
                into[at + c] = got.answer->value(int(r), got.first + int(c));
        }
    }

private:
    std::weak_ptr<Database> m_db;
    QString m_physical;
    QStringList m_names;
    QHash<QByteArray, QString> m_sql; // by the columns read and the marks
};

namespace {

// The rows of one statement of a cursor under the table's field columns: those the statement asked come from
// its answer; the others are read by row id when one is first asked, for every row of the answer at once.
// Each first read of a row's field marks its column as read, so the cursor's next windows ask it.
//
// A column read late is read as stored then, not as the window read the rest of its row: a row another
// workstation changed meanwhile shows its late columns as changed, as if the walk had reached it a moment
// later (a walk's windows are read at different moments anyway), and one deleted meanwhile shows them blank.
// Nothing is written from such a mix: an edit reads its row again unless no one could have changed it, and
// a post writes the fields it changed.
class WindowAnswer final : public Answer {
public:
    WindowAnswer(FetchedRows rows, std::shared_ptr<const std::vector<int>> position,
                 std::shared_ptr<ColumnsRead> read, std::shared_ptr<LateColumns> late)
        : Answer(int(rows.ids.size()), int(position->size())), m_ids(std::move(rows.ids)),
          m_inner(std::move(rows.answer)), m_first(rows.first), m_position(std::move(position)),
          m_read(std::move(read)), m_late(std::move(late)) {}
    qint64 id(int row) const { return m_ids[std::size_t(row)]; }

private:
    QVariant decode(int row, int column) const override {
        if (std::size_t(column) < m_read->read.size()) m_read->read[std::size_t(column)] = 1;
        const int at = (*m_position)[std::size_t(column)];
        if (at >= 0) return m_inner->value(row, m_first + at);
        if (m_lateColumn.empty()) readLate();
        return m_lateValues[std::size_t(row) * m_lateCount + std::size_t(m_lateColumn[std::size_t(column)])];
    }
    void readLate() const {
        std::vector<int> missing, place(m_position->size(), -1);
        for (int c = 0; c < int(m_position->size()); ++c)
            if ((*m_position)[std::size_t(c)] < 0) {
                place[std::size_t(c)] = int(missing.size());
                missing.push_back(c);
            }
        // A failed read is tried again at the next.
        m_late->read(m_ids, missing, m_lateValues);
        m_lateCount = missing.size();
        m_lateColumn = std::move(place);
    }
    std::vector<qint64> m_ids;
    std::shared_ptr<const Answer> m_inner;
    int m_first;
    std::shared_ptr<const std::vector<int>> m_position;
    std::shared_ptr<ColumnsRead> m_read;
    std::shared_ptr<LateColumns> m_late;
    mutable std::vector<int> m_lateColumn; // a column's place among those read late; empty until read
    mutable std::size_t m_lateCount = 0;
    mutable std::vector<QVariant> m_lateValues;
};

} // namespace

Table::Table(QObject* parent) : QObject(parent) {}

Table::~Table() {
    if (m_masterConn) disconnect(m_masterConn);
}

void Table::SetDatabaseName(const QString& name) {
    if (Active()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset."));
    m_databaseName = name;
}

void Table::SetTableName(const QString& name) {
    if (Active()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset."));
    if (Session::stripExtension(name).compare(Session::stripExtension(m_tableName), Qt::CaseInsensitive) != 0)
        m_fields.clear();
    m_tableName = name;
    if (m_fields.empty()) {
        if (const TableDef* def = Session::instance().tableDef(name)) {
            m_def = *def;
            noteKeyColumns();
            m_selectList.clear();
            for (int i = 0; i < m_def.fields.size(); ++i)
                m_fields.push_back(std::make_unique<Field>(this, m_def.fields[i], i));
        }
    }
    exposeFields();
}

void Table::noteKeyColumns() {
    m_keyColumns.clear();
    for (const QString& k : m_def.primaryKey)
        m_keyColumns.push_back(m_def.fieldIndex(k));
    m_autoIncColumns.clear();
    for (int i = 0; i < int(m_def.fields.size()); ++i)
        if (m_def.fields[i].type == FieldType::AutoInc) m_autoIncColumns.push_back(i);
}

void Table::prepareOpen() {
    const TableDef* def = Session::instance().tableDef(m_tableName);
    if (!def) throw EDatabaseError(QStringLiteral("Table does not exist: %1.").arg(m_tableName));
    auto db = Session::instance().share(m_databaseName);
    db->ensureTable(*def);
    setSource(db, db->physicalName(def->name), *def);
}

void Table::setSource(std::shared_ptr<Database> db, const QString& physical, const TableDef& def) {
    const bool sameFields = m_def.fields.size() == def.fields.size() && !m_fields.empty() &&
                            m_def.name.compare(def.name, Qt::CaseInsensitive) == 0;
    // Opened again on the same table: the statements built for it still serve.
    bool sameSource = sameFields && m_db == db && m_physical == physical;
    for (int i = 0; sameSource && i < def.fields.size(); ++i)
        sameSource = m_def.fields[i].name == def.fields[i].name && m_def.fields[i].type == def.fields[i].type;
    // Let go of the statements while their database is still held.
    if (!sameSource) {
        forgetStatements();
        m_ownPosts.clear();
        m_late.reset();
    }
    m_db = std::move(db);
    m_physical = physical;
    m_def = def;
    noteKeyColumns();
    m_held.reset();
    m_holding = false;
    if (!sameSource) {
        m_selectList.clear();
        m_projections.clear();
        m_everyColumn.reset();
    }
    if (!m_read || m_read->read.size() != std::size_t(m_def.fields.size())) forgetColumnsRead();
    forgetWhere();
    if (!sameFields) {
        std::vector<std::unique_ptr<Field>> lookups;
        for (auto& f : m_fields)
            if (f->IsLookup()) lookups.push_back(std::move(f));
        m_fields.clear();
        for (int i = 0; i < m_def.fields.size(); ++i)
            m_fields.push_back(std::make_unique<Field>(this, m_def.fields[i], i));
        for (auto& f : lookups)
            m_fields.push_back(std::move(f));
    }
    exposeFields();
}

void Table::Open() {
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(*this);
    prepareOpen();
    forgetColumnsRead();
    resolveOrder();
    m_filterDirty = true;
    forgetWhere();
    m_state = DataSetState::Browse;
    m_generation = m_db->knownGeneration();
    invalidate();
    try {
        First();
    } catch (...) {
        closeCursor();
        throw;
    }
    if (AfterOpen) AfterOpen(*this);
    notify(DataEvent::DataSetChange);
}

void Table::forgetColumnsRead() {
    m_read = std::make_shared<ColumnsRead>(m_def.fields.size());
}

void Table::closeCursor() {
    m_state = DataSetState::Inactive;
    m_window.clear();
    m_behind.clear();
    m_current = Row{};
    m_currentWrites.reset();
    m_buffer.clear();
    m_editUnread = false;
    m_empty = m_bof = m_eof = true;
    m_count = -1;
    // A closed result holds no rows.
    m_held.reset();
    m_holding = false;
}

namespace {
class RowsInMemory : public HeldRows {
public:
    explicit RowsInMemory(std::vector<RowValues> rows) : m_rows(std::move(rows)) {}
    qint64 count() override { return qint64(m_rows.size()); }
    const RowValues* at(qint64 id) override {
        return id >= 1 && id <= qint64(m_rows.size()) ? &m_rows[std::size_t(id - 1)] : nullptr;
    }

private:
    std::vector<RowValues> m_rows;
};
} // namespace

void Table::holdRows(std::vector<RowValues> rows) {
    holdRows(std::make_unique<RowsInMemory>(std::move(rows)));
}

void Table::holdRows(std::unique_ptr<HeldRows> rows) {
    m_held = std::move(rows);
    m_holding = true;
}

std::optional<Table::Row> Table::heldRow(qint64 id) {
    const RowValues* v = m_held->at(id);
    if (!v) return std::nullopt;
    return Row{id, *v};
}

bool Table::narrowed() const {
    return !m_indexName.trimmed().isEmpty() || !m_indexFieldNames.trimmed().isEmpty() || m_hasRange ||
           (m_filtered && !m_filterText.trimmed().isEmpty()) ||
           (m_masterSource && !m_masterFields.trimmed().isEmpty());
}

bool Table::servedHeld() {
    if (!m_holding) return false;
    if (m_order.empty() && !narrowed()) return true;
    leaveHeld();
    return false;
}

void Table::leaveHeld() {
    if (!m_holding) return;
    keepInEngine();
    if (m_holding) throw EDatabaseError(QStringLiteral("Cannot perform this operation on a query result."));
}

void Table::Close() {
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this);
    closeCursor();
    if (AfterClose) AfterClose(*this);
    notify(DataEvent::DataSetChange);
}

void Table::requireActive() const {
    if (!Active()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset."));
}

void Table::notify(DataEvent e, int field) {
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    tell(e, field);
}

void Table::tell(DataEvent e, int field) {
    if (signalsBlocked()) return;
    if (!m_sources.empty()) {
        const ListenerList<DataSource*>::Telling telling(m_sources);
        const size_t n = m_sources.size();
        for (size_t i = 0; i < n; ++i)
            if (DataSource* s = m_sources[i]) s->relay(e, field);
    }
    if (m_eventReceivers > 0) emit dataEvent(e, field);
}

void Table::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&Table::dataEvent)) ++m_eventReceivers;
}

void Table::disconnectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&Table::dataEvent)) --m_eventReceivers;
}

void Table::addSource(DataSource* source) {
    m_sources.add(source);
}

void Table::removeSource(DataSource* source) {
    m_sources.remove([source](DataSource* s) { return s == source; });
}

void Table::DisableControls() {
    ++m_disableCount;
}

void Table::EnableControls() {
    if (m_disableCount == 0) return;
    if (--m_disableCount == 0 && m_pendingNotify) {
        m_pendingNotify = false;
        tell(DataEvent::DataSetChange, -1);
    }
}

void Table::invalidate() {
    m_window.clear();
    m_behind.clear();
    m_count = -1;
}

void Table::checkGeneration() {
    const quint64 g = m_db->generation();
    if (g != m_generation) {
        m_generation = g;
        invalidate();
    }
}

// ---------------------------------------------------------------- order

void Table::SetIndexName(const QString& name) {
    changeOrder(name, QString());
}

void Table::SetIndexFieldNames(const QString& fields) {
    changeOrder(QString(), fields);
}

void Table::changeOrder(const QString& indexName, const QString& fieldNames) {
    const QString oldIndex = m_indexName, oldFields = m_indexFieldNames;
    m_indexName = indexName;
    m_indexFieldNames = fieldNames;
    if (!Active()) return;
    CheckBrowseMode();
    try {
        resolveOrder();
    } catch (...) {
        m_indexName = oldIndex;
        m_indexFieldNames = oldFields;
        resolveOrder();
        throw;
    }
    invalidate();
    First();
    notify(DataEvent::DataSetChange);
}

void Table::resolveOrder() {
    QStringList names;
    Collation collation = Collation::Binary;
    auto sameStart = [](const QStringList& a, const QStringList& b) {
        if (a.size() > b.size()) return false;
        for (int i = 0; i < a.size(); ++i)
            if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
        return true;
    };
    if (!m_indexFieldNames.trimmed().isEmpty()) {
        names = splitNames(m_indexFieldNames);
        for (const IndexDef& ix : m_def.indexes)
            if (sameStart(names, ix.fields)) {
                collation = ix.collation;
                break;
            }
    } else if (!m_indexName.trimmed().isEmpty() &&
               m_indexName.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) != 0) {
        const IndexDef* ix = m_def.index(m_indexName);
        if (!ix) throw EDatabaseError(QStringLiteral("Index not found: %1.").arg(m_indexName));
        names = ix->fields;
        collation = ix->collation;
    } else {
        names = m_def.primaryKey;
    }
    std::vector<OrderCol> order;
    for (const QString& n : names) {
        const int c = m_def.fieldIndex(n);
        if (c < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found.").arg(n));
        order.push_back({c, isTextType(m_def.fields[c].type) ? collation : Collation::Binary});
    }
    auto sameFields = [](const QStringList& a, const QStringList& b) {
        if (a.size() != b.size()) return false;
        for (int i = 0; i < a.size(); ++i)
            if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
        return true;
    };
    bool unique = !names.isEmpty() && sameFields(names, m_def.primaryKey);
    for (const IndexDef& ix : m_def.indexes)
        unique = unique || (ix.unique && sameFields(names, ix.fields));
    const bool sameOrder = unique == m_orderUnique && order.size() == m_order.size() &&
                           std::equal(order.begin(), order.end(), m_order.begin(), [](auto& a, auto& b) {
                               return a.column == b.column && a.collation == b.collation;
                           });
    m_order = std::move(order);
    m_orderUnique = unique;
    if (!sameOrder) forgetStatements();
    forgetWhere();
}

QStringList Table::IndexNames() const {
    QStringList names;
    for (const IndexDef& ix : m_def.indexes)
        names << ix.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

Field* Table::IndexFields(int i) const {
    if (i < 0 || i >= int(m_order.size())) return nullptr;
    return m_fields[m_order[i].column].get();
}

QString Table::colExpr(const OrderCol& c) const {
    QString e = quoteIdent(m_def.fields[c.column].name);
    if (c.collation == Collation::NoCase) e += QStringLiteral(" COLLATE NOCASE");
    return e;
}

QVariant Table::orderValue(const OrderCol& c, const QVariant& v) {
    // Folding changes nothing under NOCASE, and lets the server compare folded with folded.
    if (c.collation == Collation::NoCase && !blankValue(v) && valueType(v) == QMetaType::QString)
        return foldAsciiCase(v.toString());
    return v;
}

QString Table::orderSql(bool descending) const {
    QStringList parts;
    const QString dir = descending ? QStringLiteral(" DESC") : QString();
    for (const OrderCol& c : m_order)
        parts << colExpr(c) + dir;
    parts << QStringLiteral("_rowid_") + dir;
    return parts.join(QStringLiteral(", "));
}

QString Table::selectList() const {
    if (m_selectList.isEmpty()) {
        QStringList cols{QStringLiteral("_rowid_")};
        for (const FieldDef& f : m_def.fields)
            cols << quoteIdent(f.name);
        m_selectList = cols.join(QStringLiteral(", "));
    }
    return m_selectList;
}

// ---------------------------------------------------------------- conditions

QVariant Table::keyValue(int column, const QVariant& v) const {
    const FieldDef& f = m_def.fields[column];
    if (blankValue(v)) return QVariant();
    const int type = valueType(v);
    if (isTextType(f.type) && (type == QMetaType::QString || type == QMetaType::QByteArray)) {
        // Keys compare without trailing blanks and are not cut to the width (a range may end in char 255).
        QString s = v.toString();
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    QString error;
    QVariant stored = toStorage(f, v, &error);
    if (!error.isEmpty()) throw EDatabaseError(error);
    return stored;
}

SqlFragment Table::whereFragment(QVariantList* pinned) {
    QStringList parts;
    QVariantList values;
    QVariantList fixed; // the leading order fields the range or master link hold to one value
    bool fixing = true;
    auto fix = [&](int i, const QVariant& v) {
        if (fixing && i == fixed.size()) fixed << v;
    };
    auto add = [&](const QString& sql, const QVariantList& vals) {
        parts << sql;
        values += vals;
    };
    if (m_filtered && !m_filterText.trimmed().isEmpty()) {
        if (m_filterDirty) {
            m_filterSql = translateFilter(m_filterText, m_def, m_filterNoCase);
            m_filterDirty = false;
        }
        if (!m_filterSql.sql.isEmpty()) {
            QVariantList vals;
            for (const SqlBinding& b : m_filterSql.bindings)
                vals << b.value;
            add(m_filterSql.sql, vals);
        }
    }
    if (m_hasRange) {
        const int n = std::min<int>(std::max(m_rangeStart.size(), m_rangeEnd.size()), int(m_order.size()));
        for (int i = 0; i < n; ++i) {
            const OrderCol& c = m_order[i];
            const QVariant lo =
                orderValue(c, i < m_rangeStart.size() ? keyValue(c.column, m_rangeStart[i]) : QVariant());
            QVariant hi =
                orderValue(c, i < m_rangeEnd.size() ? keyValue(c.column, m_rangeEnd[i]) : QVariant());
            if (hi.typeId() == QMetaType::QString) {
                // Character 255 closes a prefix range; above it must come every character a name can hold.
                QString s = hi.toString();
                int k = s.size();
                while (k > 0 && s[k - 1] == QChar(0xFF))
                    --k;
                if (k < s.size()) hi = s.left(k) + QString::fromUcs4(U"\U0010FFFF", 1);
            }
            const bool last = i == n - 1;
            if (lo == hi) fix(i, lo);
            if (!last && lo == hi) {
                if (lo.isNull())
                    add(colExpr(c) + QStringLiteral(" IS NULL"), {});
                else
                    add(colExpr(c) + QStringLiteral(" = ?"), {lo});
                continue;
            }
            if (n == 1 || last) {
                if (lo == hi && !lo.isNull()) {
                    add(colExpr(c) + QStringLiteral(" = ?"), {lo});
                } else {
                    if (!lo.isNull()) add(colExpr(c) + QStringLiteral(" >= ?"), {lo});
                    if (!hi.isNull()) add(colExpr(c) + QStringLiteral(" <= ?"), {hi});
                    if (lo.isNull() && hi.isNull()) add(colExpr(c) + QStringLiteral(" IS NULL"), {});
                }
                break;
            }
            // A range whose leading fields differ: the later fields bound only the rows at its ends.
            fixing = fixing && lo == hi;
            QStringList tupleCols;
            QVariantList los, his;
            for (int j = i; j < n; ++j) {
                tupleCols << colExpr(m_order[j]);
                los << orderValue(m_order[j], j < m_rangeStart.size()
                                                  ? keyValue(m_order[j].column, m_rangeStart[j])
                                                  : QVariant());
                his << orderValue(m_order[j], j < m_rangeEnd.size()
                                                  ? keyValue(m_order[j].column, m_rangeEnd[j])
                                                  : QVariant());
            }
            const QString tuple = QLatin1Char('(') + tupleCols.join(QStringLiteral(", ")) + QLatin1Char(')');
            const QString marks = QLatin1Char('(') +
                                  QStringList(los.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                                  QLatin1Char(')');
            add(tuple + QStringLiteral(" >= ") + marks, los);
            add(tuple + QStringLiteral(" <= ") + marks, his);
            break;
        }
    }
    if (m_masterSource && !m_masterFields.trimmed().isEmpty()) {
        const QVariantList mv = masterValues();
        if (mv.isEmpty()) {
            // No master row: no detail row. A comparison, which the server takes as a condition (a bare 0
            // it refuses).
            add(QStringLiteral("1 = 0"), {});
        } else {
            const int n = std::min<int>(mv.size(), int(m_order.size()));
            fixing = true;
            for (int i = 0; i < n; ++i) {
                QVariantList vals;
                const QVariant v = orderValue(m_order[i], keyValue(m_order[i].column, mv[i]));
                fix(i, v);
                add(sameAs(colExpr(m_order[i]), v, &vals), vals);
            }
        }
    }
    if (pinned) *pinned = fixed;
    return {joinAnd(parts), [&] {
                QList<SqlBinding> b;
                for (const QVariant& v : values)
                    b << SqlBinding{SqlBinding::Literal, v, {}};
                return b;
            }()};
}

void Table::forgetStatements() {
    m_statements.clear();
    m_postStatements.clear();
    m_lastPost.reset();
    m_columnStores.clear();
}

const SqlFragment& Table::currentWhere() {
    // The master's values are read at every fetch: it may move or be edited without telling its details.
    const bool linked = m_masterSource && !m_masterFields.trimmed().isEmpty();
    if (m_whereValid && !linked) return m_where;
    QVariantList master;
    if (linked) {
        // Values of the same kinds, blank where they were blank, give the same SQL: only the values differ.
        master = masterValues();
        const auto same = [](const QVariantList& a, const QVariantList& b) {
            if (a.size() != b.size()) return false;
            for (qsizetype i = 0; i < a.size(); ++i)
                if (a[i].typeId() != b[i].typeId() || a[i].isNull() != b[i].isNull() || a[i] != b[i])
                    return false;
            return true;
        };
        if (m_whereValid && same(master, m_whereMaster)) return m_where;
    }
    SqlFragment w = whereFragment(&m_pinned);
    m_whereMaster = std::move(master);
    if (w.sql != m_where.sql) forgetStatements();
    m_where = std::move(w);
    m_whereValues = literalValues(m_where);
    m_whereValid = true;
    m_whereColumns.clear();
    for (int c = 0; c < m_def.fields.size(); ++c)
        if (m_where.sql.contains(quoteIdent(m_def.fields[c].name))) m_whereColumns.push_back(c);
    return m_where;
}

template <class Build> const Table::Stmt& Table::statement(quint64 shape, Build build, int columns) {
    leaveHeld();
    currentWhere();
    const StmtKey key{shape, columns};
    auto it = m_statements.find(key);
    if (it != m_statements.end()) return it->second;
    // A cursor asks in a few shapes; one that keeps asking new ones (grids peeking ever other row counts,
    // locates by many field lists) starts its list again rather than growing it.
    if (m_statements.size() >= kCursorStatements) m_statements.clear();
    Stmt st = build();
    st.columns = columns;
    st.rows = int(shape >> 17 & 0x7fff); // the limit, as shapeOf lays it
    if (m_db->engine() == Engine::SQLite) st.native = m_db->native(st.sql);
    return m_statements.emplace(key, std::move(st)).first->second;
}

int Table::windowColumns() {
    const std::size_t n = std::size_t(m_def.fields.size());
    std::vector<char> asked = m_read->read;
    for (const OrderCol& c : m_order)
        asked[std::size_t(c.column)] = 1;
    for (int c : m_whereColumns)
        asked[std::size_t(c)] = 1;
    if (std::all_of(asked.begin(), asked.end(), [](char a) { return a != 0; })) return 0;
    for (std::size_t i = 0; i < m_projections.size(); ++i)
        if (m_projections[i].asked == asked) return int(i) + 1;
    // A cursor reopened for ever other walks starts its list again.
    if (m_projections.size() >= 16) {
        m_projections.clear();
        forgetStatements();
    }
    Columns p;
    QStringList cols{QStringLiteral("_rowid_")};
    auto position = std::make_shared<std::vector<int>>(n, -1);
    int at = 0;
    for (std::size_t c = 0; c < n; ++c)
        if (asked[c]) {
            (*position)[c] = at++;
            cols << quoteIdent(m_def.fields[int(c)].name);
        }
    p.asked = std::move(asked);
    p.list = cols.join(QStringLiteral(", "));
    p.position = std::move(position);
    m_projections.push_back(std::move(p));
    return int(m_projections.size());
}

QString Table::selectSql(const QString& extraWhere, bool descending, int limit, int columns) {
    // The seek's own condition first: given two lower bounds on one column (a filter's "GRUPO>=" and the
    // seek's "GRUPO>"), SQLite starts the index search at the first it reads, and would otherwise walk every
    // row from the filter's bound to the seek's on each window.
    QStringList conds;
    if (!extraWhere.isEmpty()) conds << extraWhere;
    if (!m_where.sql.isEmpty()) conds << m_where.sql;
    return QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT %5")
        .arg(columns > 0 ? m_projections[std::size_t(columns - 1)].list : selectList(),
             quoteIdent(m_physical), conds.isEmpty() ? QString() : QStringLiteral(" WHERE ") + joinAnd(conds),
             orderSql(descending))
        .arg(limit);
}

std::vector<Table::Row> Table::runSelect(const Stmt& st, const QVariantList& extraValues) {
    // The caller's values, then the range's, as selectSql lays them; a statement without the range (a
    // post's, a row by its id) binds the caller's alone.
    QVariantList joined;
    const bool join = st.usesWhere && !m_whereValues.isEmpty();
    if (join) {
        joined.reserve(m_whereValues.size() + extraValues.size());
        joined += extraValues;
        joined += m_whereValues;
    }
    const QVariantList& values = join ? joined : extraValues;
    const int n = m_def.fields.size();
    if (!m_everyColumn) {
        auto every = std::make_shared<std::vector<int>>(std::size_t(n));
        std::iota(every->begin(), every->end(), 0);
        m_everyColumn = std::move(every);
    }
    const auto& position =
        st.columns > 0 ? m_projections[std::size_t(st.columns - 1)].position : m_everyColumn;
    const int asked =
        st.columns > 0
            ? int(std::count_if(position->begin(), position->end(), [](int at) { return at >= 0; }))
            : n;
    if (!m_late) m_late = std::make_shared<LateColumns>(m_db, m_physical, m_def);
    const auto answer = std::make_shared<WindowAnswer>(
        fetchRows(*m_db, st.sql, st.native.get(), values, asked, st.rows), position, m_read, m_late);
    std::vector<Row> rows;
    rows.reserve(std::size_t(answer->rows()));
    for (int at = 0; at < answer->rows(); ++at)
        rows.push_back({answer->id(at), RowValues(answer, at, 0, n)});
    noteFetched();
    // Counting here would take a post's own write, read back, for another's.
    m_fetchWrites = m_db->tableWritesSettled(m_physical);
    return rows;
}

void Table::noteFetched() {
    // SQLite tells for free, after a read, whether the file changed since the last one; a change drops the
    // count kept. A new window was just read, so nothing else is stale.
    if (m_db->engine() == Engine::SQLite) m_db->noteFileVersion();
    if (m_db->knownGeneration() != m_generation) {
        m_generation = m_db->knownGeneration();
        m_count = -1;
    }
}

bool Table::fetchAfter(const Row& from, bool forward, int limit, std::vector<Row>& out, bool window) {
    if (servedHeld()) {
        out.clear();
        for (qint64 at = from.rid + (forward ? 1 : -1); int(out.size()) < limit; at += forward ? 1 : -1) {
            std::optional<Row> r = heldRow(at);
            if (!r) break;
            out.push_back(std::move(*r));
        }
        return !out.empty();
    }
    // Deepest level first: rows with the whole key equal and a later row id, then equal on one field fewer
    // and beyond on the next, and so on. Each level is one index seek. On a unique order a key without
    // blanks names one row, so its deepest level is always empty and is not asked.
    const int n = int(m_order.size());
    QVariantList keys;
    for (const OrderCol& c : m_order)
        keys << orderValue(c, from.values[c.column]);
    const quint32 blanks = blanksOf(keys, n);
    const bool skipDeepest = m_orderUnique && blanks == 0;
    // A field the range or master link holds to the row's own value has no rows beyond it: its level is not
    // asked (a detail's items: nothing lies past its master's number).
    currentWhere();
    const int columns = window ? windowColumns() : 0;
    int pinned = 0;
    while (pinned < n && pinned < m_pinned.size() && keys[pinned] == m_pinned[pinned] &&
           keys[pinned].isNull() == m_pinned[pinned].isNull())
        ++pinned;
    if (forward && blanks == 0 && m_db->engine() == Engine::PostgreSQL) {
        // On the server, one query a window: the rows beyond the key as one row comparison, which its index
        // serves. A blank in the key would make the comparison unknown, so such a key goes level by level.
        QVariantList vals = keys;
        if (!m_orderUnique) vals << from.rid;
        const Stmt& st = statement(
            shapeOf(kLevel, true, 0x3f, 1, limit, 0),
            [&] {
                QStringList cols;
                for (const OrderCol& c : m_order)
                    cols << colExpr(c);
                if (!m_orderUnique) cols << QStringLiteral("_rowid_");
                return Stmt{selectSql(
                    QStringLiteral("(%1) > (%2)")
                        .arg(cols.join(QStringLiteral(", ")),
                             QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                    false, limit, columns)};
            },
            columns);
        out = runSelect(st, vals);
        return !out.empty();
    }
    // The levels in the order asked, each with its part: going back from a value, those below it, then the
    // blanks (they sort first).
    struct Arm {
        int level, part;
    };
    std::vector<Arm> arms;
    for (int level = n; level >= 0; --level) {
        if ((level == n && skipDeepest) || level < pinned) continue;
        const bool blank = level < n && keys[level].isNull();
        const int parts = !forward && level < n && !blank ? 2 : 1;
        if (forward || level == n || !blank)
            for (int part = 0; part < parts; ++part)
                arms.push_back({level, part});
    }
    const auto armValues = [&](const Arm& a, QVariantList& vals) {
        for (int i = 0; i < a.level; ++i)
            if (!keys[i].isNull()) vals << keys[i];
        if (a.level == n)
            vals << from.rid;
        else if (!keys[a.level].isNull() && a.part == 0)
            vals << keys[a.level];
    };
    const auto armSql = [&](const Arm& a) {
        QStringList eq;
        QVariantList ignored;
        for (int i = 0; i < a.level; ++i)
            eq << sameAs(colExpr(m_order[i]), keys[i], &ignored);
        if (a.level == n) {
            eq << QStringLiteral("_rowid_ %1 ?").arg(forward ? QLatin1Char('>') : QLatin1Char('<'));
        } else {
            const QString c = colExpr(m_order[a.level]);
            const bool blank = keys[a.level].isNull();
            if (forward)
                eq << c + (blank ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" > ?"));
            else
                eq << c + (a.part == 0 ? QStringLiteral(" < ?") : QStringLiteral(" IS NULL"));
        }
        return selectSql(eq.join(QStringLiteral(" AND ")), !forward, limit, columns);
    };
    if (arms.empty()) return false;
    if (m_db->engine() == Engine::SQLite && arms.size() > 1) {
        // One statement a step: the levels one after the other, each its own index seek; their rows come in
        // the order, and SQLite stops at the limit before it seeks the levels not needed.
        QVariantList vals;
        // Each arm binds as selectSql lays it out: its own values, then the range's.
        for (const Arm& a : arms) {
            armValues(a, vals);
            vals += m_whereValues;
        }
        const Stmt& st = statement(
            shapeOf(kSteps, forward, pinned, n, limit, blanks),
            [&] {
                QStringList selects;
                for (const Arm& a : arms)
                    selects << QStringLiteral("SELECT * FROM (%1)").arg(armSql(a));
                return Stmt{selects.join(QStringLiteral(" UNION ALL ")) +
                                QStringLiteral(" LIMIT %1").arg(limit),
                            nullptr, false};
            },
            columns);
        out = runSelect(st, vals);
        return !out.empty();
    }
    for (const Arm& a : arms) {
        QVariantList vals;
        armValues(a, vals);
        const Stmt& st = statement(
            shapeOf(kLevel, forward, a.level, a.part, limit, blanksOf(keys, std::min(a.level + 1, n))),
            [&] { return Stmt{armSql(a)}; }, columns);
        out = runSelect(st, vals);
        if (!out.empty()) return true;
    }
    return false;
}

// ---------------------------------------------------------------- navigation

void Table::setCurrent(Row r) {
    m_current = std::move(r);
    m_currentWrites.reset();
    m_empty = false;
}

void Table::takeFetched(Row r) {
    setCurrent(std::move(r));
    // Read inside a write transaction just now (not a query's held rows): an edit need not read it again.
    if (!m_holding) m_currentWrites = m_fetchWrites;
}

void Table::takeRows(std::vector<Row>& rows, bool forward) {
    takeFetched(std::move(rows.front()));
    m_window.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
    m_windowForward = forward;
    m_behind.clear();
}

void Table::setEmpty() {
    m_current = Row{};
    m_currentWrites.reset();
    m_current.values.resize(m_def.fields.size());
    m_empty = true;
    m_bof = m_eof = true;
    m_window.clear();
    m_behind.clear();
}

void Table::scrolled() {
    if (AfterScroll) AfterScroll(*this);
    notify(DataEvent::RecordChange);
}

void Table::First() {
    requireActive();
    CheckBrowseMode();
    std::vector<Row> rows;
    if (servedHeld()) {
        if (std::optional<Row> r = heldRow(1)) rows.push_back(std::move(*r));
    } else {
        rows = runSelect(
            statement(shapeOf(kEnd, false, 0, 0, 1, 0), [&] { return Stmt{selectSql({}, false, 1)}; }), {});
    }
    if (rows.empty()) {
        setEmpty();
    } else {
        takeRows(rows, true);
        m_bof = true;
        m_eof = false;
    }
    scrolled();
}

void Table::Last() {
    requireActive();
    CheckBrowseMode();
    std::vector<Row> rows;
    if (servedHeld()) {
        if (std::optional<Row> r = heldRow(m_held->count())) rows.push_back(std::move(*r));
    } else {
        rows = runSelect(
            statement(shapeOf(kEnd, true, 0, 0, 1, 0), [&] { return Stmt{selectSql({}, true, 1)}; }), {});
    }
    if (rows.empty()) {
        setEmpty();
    } else {
        takeRows(rows, false);
        m_eof = true;
        m_bof = false;
    }
    scrolled();
}

bool Table::step(bool forward) {
    if (m_empty) return false;
    // The rows just passed are kept too, so a step back (a report closing a group on its last row) and
    // forward again reads nothing.
    auto keepPassed = [this](std::deque<Row>& into) {
        into.push_front(std::move(m_current));
        if (int(into.size()) > kLongWindow) into.pop_back();
    };
    if (m_windowForward == forward && !m_window.empty()) {
        keepPassed(m_behind);
        setCurrent(std::move(m_window.front()));
        m_window.pop_front();
        return true;
    }
    if (m_windowForward != forward && !m_behind.empty()) {
        keepPassed(m_window);
        setCurrent(std::move(m_behind.front()));
        m_behind.pop_front();
        return true;
    }
    std::vector<Row> rows;
    // The rows passed in this direction since the last jump tell a long walk.
    const bool walking = m_windowForward == forward && int(m_behind.size()) + 1 >= kWindow;
    if (!fetchAfter(m_current, forward, walking ? kLongWindow : kWindow, rows, true)) {
        m_window.clear();
        return false;
    }
    // What lies behind the new current row: the old one, then the rows passed (or, on turning back, the
    // old window).
    std::deque<Row> behind = m_windowForward == forward ? std::move(m_behind) : std::move(m_window);
    keepPassed(behind);
    takeRows(rows, forward);
    m_behind = std::move(behind);
    return true;
}

void Table::Next() {
    requireActive();
    CheckBrowseMode();
    if (step(true)) {
        m_bof = false;
        m_eof = false;
        scrolled();
    } else {
        m_eof = true;
    }
}

void Table::Prior() {
    requireActive();
    CheckBrowseMode();
    if (step(false)) {
        m_bof = false;
        m_eof = false;
        scrolled();
    } else {
        m_bof = true;
    }
}

int Table::RecordCount() {
    requireActive();
    if (servedHeld()) return int(m_held->count());
    checkGeneration();
    if (m_count < 0) {
        const Stmt& st = statement(shapeOf(kCount, false, 0, 0, 0, 0), [&] {
            return Stmt{QStringLiteral("SELECT COUNT(*) FROM %1%2")
                            .arg(quoteIdent(m_physical), m_where.sql.isEmpty()
                                                             ? QString()
                                                             : QStringLiteral(" WHERE ") + m_where.sql)};
        });
        int count = 0;
        if (st.native) {
            m_db->runRows(st.native.get(), m_whereValues,
                          [&count](sqlite3_stmt* q) { count = sqlite3_column_int(q, 0); });
        } else if (!m_db->serverRows(st.sql, m_whereValues, [&count](const pg_result* q, int at) {
                       count = int(Database::serverValue(q, at, 0).toLongLong());
                   })) {
            QSqlQuery& q = m_db->exec(st.sql, m_whereValues);
            count = q.next() ? q.value(0).toInt() : 0;
            q.finish();
        }
        m_count = count;
    }
    return m_count;
}

bool Table::reread(qint64 rid, Row* out, bool forEdit) {
    if (!forEdit && servedHeld()) {
        std::optional<Row> r = heldRow(rid);
        if (!r) return false;
        *out = std::move(*r);
        return true;
    }
    // Inside a transaction SQLite holds the write lock from its start, so the row read for an edit cannot
    // change before the commit; the server is told to keep the row for us until then.
    const bool lock = forEdit && m_db->engine() == Engine::PostgreSQL && m_db->transactionDepth() > 0;
    const Stmt& st = statement(shapeOf(kReread, lock, 0, 0, 0, 0), [&] {
        return Stmt{
            QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?%3")
                .arg(selectList(), quoteIdent(m_physical), lock ? QStringLiteral(" FOR UPDATE") : QString()),
            nullptr, false};
    });
    std::vector<Row> rows = runSelect(st, {rid});
    if (rows.empty()) return false;
    *out = std::move(rows.front());
    return true;
}

// ---------------------------------------------------------------- searches

bool Table::positionByKey(const QVariantList& values, bool nearest) {
    requireActive();
    CheckBrowseMode();
    const int n = std::min<int>(values.size(), int(m_order.size()));
    if (n == 0) return false;
    QVariantList keys;
    for (int i = 0; i < n; ++i) {
        QVariant k = keyValue(m_order[i].column, values[i]);
        // An exact key longer than its field is cut to the field, as a stored value would be.
        const FieldDef& f = m_def.fields[m_order[i].column];
        if (!nearest && f.type == FieldType::Alpha && f.size > 0 && k.typeId() == QMetaType::QString)
            k = k.toString().left(f.size);
        keys << orderValue(m_order[i], k);
    }
    std::vector<Row> rows;
    if (!nearest) {
        QVariantList vals;
        for (int i = 0; i < n; ++i)
            if (!keys[i].isNull()) vals << keys[i];
        const Stmt& st = statement(shapeOf(kExact, false, n, 0, 1, blanksOf(keys, n)), [&] {
            QStringList eq;
            QVariantList ignored;
            for (int i = 0; i < n; ++i)
                eq << sameAs(colExpr(m_order[i]), keys[i], &ignored);
            return Stmt{selectSql(eq.join(QStringLiteral(" AND ")), false, 1)};
        });
        rows = runSelect(st, vals);
    } else {
        // The first row whose key is at or after the values: equal on the leading fields and at or beyond
        // on the next, shallower levels strictly beyond.
        for (int level = n - 1; level >= 0 && rows.empty(); --level) {
            QVariantList vals;
            for (int i = 0; i <= level; ++i)
                if (!keys[i].isNull()) vals << keys[i];
            const Stmt& st = statement(shapeOf(kNearest, false, level, n, 1, blanksOf(keys, level + 1)), [&] {
                QStringList eq;
                QVariantList ignored;
                for (int i = 0; i < level; ++i)
                    eq << sameAs(colExpr(m_order[i]), keys[i], &ignored);
                const QString c = colExpr(m_order[level]);
                if (keys[level].isNull()) {
                    if (level != n - 1) eq << c + QStringLiteral(" IS NOT NULL");
                } else {
                    eq << c + (level == n - 1 ? QStringLiteral(" >= ?") : QStringLiteral(" > ?"));
                }
                return Stmt{selectSql(eq.join(QStringLiteral(" AND ")), false, 1)};
            });
            rows = runSelect(st, vals);
        }
        if (rows.empty()) {
            Last();
            return false;
        }
    }
    if (rows.empty()) return false;
    takeRows(rows, true);
    m_bof = m_eof = false;
    scrolled();
    return true;
}

SqlFragment Table::exactMatch(const QString& fields, const QVariantList& values) const {
    SqlFragment out;
    QStringList eq;
    const QStringList names = splitNames(fields);
    for (int i = 0; i < names.size(); ++i) {
        Field& f = FieldByName(names[i]);
        const QVariant v = keyValue(f.column(), values.value(i));
        if (v.isNull()) {
            eq << quoteIdent(f.FieldName()) + QStringLiteral(" IS NULL");
        } else {
            eq << quoteIdent(f.FieldName()) + QStringLiteral(" = ?");
            out.bindings << SqlBinding{SqlBinding::Literal, v, {}};
        }
    }
    out.sql = eq.join(QStringLiteral(" AND "));
    return out;
}

std::vector<RowView> Table::PeekRows(int count, bool forward) {
    requireActive();
    std::vector<RowView> out;
    if (m_empty || count <= 0) return out;
    const bool inserting = m_state == DataSetState::Insert;
    const Row& from = inserting && m_hadRowBeforeInsert ? m_beforeInsert : m_current;
    if (inserting && !m_hadRowBeforeInsert) return out;
    // Rows already in the window are not asked for again, unless the database changed since they were read;
    // rows read now are fresh anyway, so only a window that could answer asks for the data version.
    const auto windowAnswers = [&] {
        return !inserting && m_windowForward == forward && int(m_window.size()) >= count;
    };
    if (windowAnswers()) checkGeneration();
    std::vector<Row> rows;
    if (windowAnswers()) {
        rows.assign(m_window.begin(), m_window.begin() + count);
    } else {
        if (inserting && !forward) rows.push_back(from);
        // One seek stops where its level ends (blanks are a level of their own), so go on from the last row.
        std::vector<Row> more;
        const Row* last = &from;
        while (int(rows.size()) < count && fetchAfter(*last, forward, count - int(rows.size()), more)) {
            rows.insert(rows.end(), std::make_move_iterator(more.begin()),
                        std::make_move_iterator(more.end()));
            last = &rows.back();
        }
    }
    for (Row& r : rows)
        out.push_back({r.rid, std::move(r.values)});
    if (int(out.size()) > count) out.resize(count);
    return out;
}

QVarLengthArray<int, 4> Table::orderKey() const {
    QVarLengthArray<int, 4> out;
    for (const OrderCol& c : m_order)
        out.append(c.column * 2 + (c.collation == Collation::NoCase ? 1 : 0));
    return out;
}

Table::RowsMark Table::MarkRows() {
    RowsMark m;
    // A held result is read from memory anyway.
    if (!Active() || m_db->engine() != Engine::SQLite || m_holding) return m;
    // The range and filter as last built (any change of them drops it), and the master's values now, which
    // may move without telling.
    if (!m_whereValid) currentWhere();
    m.valid = true;
    m.db = m_db.get();
    m.physical = m_physical;
    m.where = m_where.sql;
    m.whereValues = m_whereValues;
    // As the field list trimmed is not empty, without making it.
    m.linked = m_masterSource && std::any_of(m_masterFields.cbegin(), m_masterFields.cend(),
                                             [](QChar c) { return !c.isSpace(); });
    if (m.linked) m.masterValues = masterValues();
    m.order = orderKey();
    m.writes = m_db->tableWrites(m_physical);
    return m;
}

bool Table::OwnPostsBetween(const RowsMark& before, const RowsMark& now, std::vector<qint64>* posted) const {
    if (!before.valid || !now.valid || before.db != now.db || before.physical != now.physical ||
        before.where != now.where || before.whereValues != now.whereValues || before.linked != now.linked ||
        before.masterValues != now.masterValues || before.order != now.order ||
        before.writes.outside != now.writes.outside || before.writes.other != now.writes.other ||
        now.writes.table < before.writes.table)
        return false;
    posted->clear();
    for (const auto& [count, rid] : m_ownPosts)
        if (count > before.writes.table && count <= now.writes.table) posted->push_back(rid);
    // Every write to the table between the marks is one of ours (none by another cursor, none forgotten).
    return posted->size() == now.writes.table - before.writes.table;
}

namespace {

// Stored values in the engine's order: blanks first, numbers by value, text by code point. Nothing for
// kinds compared otherwise (a number against text, dates kept as other types, text beyond the BMP).
std::optional<int> compareStored(const QVariant& x, const QVariant& y) {
    if (x.isNull() || y.isNull()) return int(y.isNull()) - int(x.isNull());
    const auto integral = [](const QVariant& v) {
        const int t = v.typeId();
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt ||
               t == QMetaType::ULongLong || t == QMetaType::Bool;
    };
    const auto numeric = [&](const QVariant& v) { return integral(v) || v.typeId() == QMetaType::Double; };
    if (integral(x) && integral(y)) {
        const qint64 a = x.toLongLong(), b = y.toLongLong();
        return a < b ? -1 : a > b ? 1 : 0;
    }
    if (numeric(x) && numeric(y)) {
        const double a = x.toDouble(), b = y.toDouble();
        return a < b ? -1 : a > b ? 1 : 0;
    }
    if (x.typeId() != QMetaType::QString || y.typeId() != QMetaType::QString) return std::nullopt;
    const QString a = x.toString(), b = y.toString();
    // UTF-16 units order as code points only inside the BMP.
    const auto bmp = [](const QString& t) {
        return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isSurrogate(); });
    };
    if (!bmp(a) || !bmp(b)) return std::nullopt;
    const int r = a.compare(b, Qt::CaseSensitive);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

} // namespace

std::optional<int> Table::CompareInOrder(const RowView& a, const RowView& b) const {
    for (const OrderCol& c : m_order) {
        if (c.column >= a.values.size() || c.column >= b.values.size()) return std::nullopt;
        const std::optional<int> r =
            compareStored(orderValue(c, a.values[c.column]), orderValue(c, b.values[c.column]));
        if (!r || *r != 0) return r;
    }
    // The row id breaks every tie.
    return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

std::optional<RowView> Table::ReadRowId(qint64 id) {
    requireActive();
    Row r;
    if (!reread(id, &r)) return std::nullopt;
    return RowView{r.rid, std::move(r.values)};
}

RowView Table::CurrentRow() const {
    if (m_editUnread) {
        // Asked on the way out of a step too (controls drawn again): a row gone or unreadable now shows as
        // this cursor read it, and the post reports it.
        try {
            const_cast<Table*>(this)->readEditedRow();
        } catch (const EDatabaseError&) {
        }
    }
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) return {m_current.rid, m_buffer};
    return {m_current.rid, m_current.values};
}

bool Table::GotoRowId(qint64 id) {
    requireActive();
    CheckBrowseMode();
    if (servedHeld()) {
        std::optional<Row> r = heldRow(id);
        if (!r) return false;
        return gotoFirstMatch({std::move(*r)});
    }
    const Stmt& st = statement(shapeOf(kGoto, false, 0, 0, 1, 0),
                               [&] { return Stmt{selectSql(QStringLiteral("_rowid_ = ?"), false, 1)}; });
    return gotoFirstMatch(runSelect(st, {id}));
}

bool Table::TakeRowOf(const Table& other, bool storedNow) {
    if (&other == this || !Active() || !other.Active() || m_state != DataSetState::Browse ||
        other.m_state != DataSetState::Browse || other.m_empty || m_holding || other.m_holding ||
        m_db != other.m_db || m_physical != other.m_physical || m_hasRange ||
        (m_filtered && !m_filterText.trimmed().isEmpty()) ||
        (m_masterSource && !m_masterFields.trimmed().isEmpty()) ||
        m_def.fields.size() != other.m_def.fields.size() ||
        other.m_current.values.size() != m_def.fields.size())
        return false;
    for (int i = 0; i < int(m_def.fields.size()); ++i)
        if (m_def.fields[i].name != other.m_def.fields[i].name) return false;
    // As a search that found it; not marked as read under this cursor's writes, so an edit reads it again,
    // unless the caller vouches for it.
    noteFetched();
    setCurrent(other.m_current);
    if (storedNow) m_currentWrites = m_db->tableWritesHeld(m_physical);
    m_window.clear();
    m_behind.clear();
    m_bof = m_eof = false;
    scrolled();
    return true;
}

bool Table::gotoFirstMatch(std::vector<Row> rows) {
    // The rows that match are not a run of the order, so no window is kept.
    if (rows.empty()) return false;
    takeFetched(rows.front());
    m_window.clear();
    m_behind.clear();
    m_bof = m_eof = false;
    scrolled();
    return true;
}

bool Table::FindKey(const QVariantList& values) {
    return positionByKey(values, false);
}

void Table::FindNearest(const QVariantList& values) {
    positionByKey(values, true);
}

bool Table::Locate(const QString& fields, const QVariantList& values) {
    requireActive();
    // A screen locates by the same few lists row after row: each is split and its fields found once.
    auto known = m_locateShapes.find(fields);
    QVarLengthArray<Field*, 4> located;
    int id;
    if (known != m_locateShapes.end() && !known->fields.isEmpty()) {
        located = known->fields;
        id = known->id;
    } else {
        for (const QString& name : splitNames(fields))
            located.push_back(&FieldByName(name));
        if (known != m_locateShapes.end()) {
            known->fields = located;
            id = known->id;
        } else {
            id = int(m_locateShapes.size());
            m_locateShapes.insert(fields, {id, located});
        }
    }
    QVariantList keys, vals;
    for (int i = 0; i < int(located.size()); ++i) {
        keys << keyValue(located[i]->column(), values.value(i));
        if (!blankValue(keys.back())) vals << keys.back();
    }
    CheckBrowseMode();
    // On SQLite a search asks the columns this cursor has read so far; the others are read by the row's id
    // when the first of them is asked, and asked from then on. On the server such a read is a round trip
    // more, which an edit that only sets fields would pay: there the search asks every column.
    leaveHeld();
    currentWhere();
    const int columns = m_db->engine() == Engine::SQLite ? windowColumns() : 0;
    const Stmt& st = statement(
        shapeOf(kLocate, false, id & 0x3f, id >> 6, 1, blanksOf(keys, int(keys.size()))),
        [&] {
            QStringList eq;
            for (int i = 0; i < int(located.size()); ++i)
                eq << quoteIdent(located[i]->FieldName()) +
                          (keys[i].isNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
            return Stmt{selectSql(eq.join(QStringLiteral(" AND ")), false, 1, columns)};
        },
        columns);
    return gotoFirstMatch(runSelect(st, vals));
}

QVariant Table::Lookup(const QString& keyFields, const QVariantList& values, const QString& resultFields) {
    requireActive();
    leaveHeld();
    const SqlFragment match = exactMatch(keyFields, values);
    const SqlFragment w = whereFragment(nullptr);
    QStringList conds;
    QVariantList all;
    if (!w.sql.isEmpty()) {
        conds << w.sql;
        all = literalValues(w);
    }
    conds << match.sql;
    all += literalValues(match);
    const QStringList results = splitNames(resultFields);
    QStringList cols;
    QList<const FieldDef*> defs;
    for (const QString& r : results) {
        Field& f = FieldByName(r);
        cols << quoteIdent(f.FieldName());
        defs << &f.def();
    }
    QSqlQuery& q =
        m_db->exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                       .arg(cols.join(QStringLiteral(", ")), quoteIdent(m_physical), joinAnd(conds)),
                   all);
    QVariant out;
    if (q.next()) {
        if (defs.size() == 1) {
            out = fromStorage(*defs[0], q.value(0));
        } else {
            QVariantList list;
            for (int i = 0; i < defs.size(); ++i)
                list << fromStorage(*defs[i], q.value(i));
            out = list;
        }
    }
    q.finish();
    return out;
}

// ---------------------------------------------------------------- ranges, filters, master

void Table::SetRange(const QVariantList& start, const QVariantList& end) {
    m_hasRange = true;
    m_rangeStart = start;
    m_rangeEnd = end;
    forgetWhere();
    if (!Active()) return;
    CheckBrowseMode();
    invalidate();
    First();
    notify(DataEvent::DataSetChange);
}

void Table::CancelRange() {
    m_hasRange = false;
    m_rangeStart.clear();
    m_rangeEnd.clear();
    forgetWhere();
    if (!Active()) return;
    CheckBrowseMode();
    invalidate();
    First();
    notify(DataEvent::DataSetChange);
}

void Table::SetFilter(const QString& expression) {
    m_filterText = expression;
    m_filterDirty = true;
    forgetWhere();
    if (Active() && m_filtered) {
        CheckBrowseMode();
        invalidate();
        First();
        notify(DataEvent::DataSetChange);
    }
}

void Table::SetFiltered(bool on) {
    if (m_filtered == on) return;
    m_filtered = on;
    forgetWhere();
    if (Active()) {
        CheckBrowseMode();
        invalidate();
        First();
        notify(DataEvent::DataSetChange);
    }
}

void Table::SetFilterCaseInsensitive(bool on) {
    m_filterNoCase = on;
    m_filterDirty = true;
    forgetWhere();
    if (Active() && m_filtered) {
        invalidate();
        First();
        notify(DataEvent::DataSetChange);
    }
}

void Table::SetMasterSource(DataSource* source) {
    if (m_masterConn) disconnect(m_masterConn);
    m_masterSource = source;
    forgetWhere();
    if (source)
        m_masterConn = connect(source, &DataSource::dataSetScrolled, this, [this] { masterChanged(); });
    if (Active()) masterChanged();
}

void Table::SetMasterFields(const QString& fields) {
    m_masterFields = fields;
    m_masterFieldList.clear();
    forgetWhere();
    if (Active()) masterChanged();
}

QVariantList Table::masterValues() const {
    Table* master = m_masterSource ? m_masterSource->DataSet() : nullptr;
    if (!master || !master->Active()) return {};
    // A master row being inserted links its details even when it is the table's first row.
    if (master->IsEmpty() && master->State() != DataSetState::Insert) return {};
    QVariantList out;
    if (m_masterFieldList.isEmpty()) m_masterFieldList = splitNames(m_masterFields);
    for (const QString& name : m_masterFieldList)
        out << master->FieldByName(name).Value();
    return out;
}

void Table::masterChanged() {
    if (!Active()) return;
    // A new row nobody typed in (only the link to the master filled) is dropped, never stored blank.
    if (m_state == DataSetState::Insert && !m_modified)
        Cancel();
    else if (m_state != DataSetState::Browse)
        Post();
    invalidate();
    First();
    notify(DataEvent::DataSetChange);
}

void Table::fillMasterLinks() {
    if (!m_masterSource || m_masterFields.trimmed().isEmpty()) return;
    const QVariantList mv = masterValues();
    for (int i = 0; i < std::min<int>(mv.size(), int(m_order.size())); ++i) {
        QString error;
        m_buffer[m_order[i].column] = toStorage(m_def.fields[m_order[i].column], mv[i], &error);
    }
}

// ---------------------------------------------------------------- editing

void Table::readEditedRow() {
    if (!m_editUnread || m_state != DataSetState::Edit) return;
    Row fresh;
    if (!reread(m_current.rid, &fresh, true)) throw EDatabaseError(QStringLiteral("Record/Key deleted."));
    m_editUnread = false;
    for (int i = 0; i < m_buffer.size(); ++i)
        if (!m_assigned[i]) m_buffer[i] = fresh.values[i];
    setCurrent(fresh);
    m_currentWrites = m_db->tableWritesHeld(m_physical);
}

QVariant Table::storedValue(int column) const {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        // The row is read on the first look, on a cursor whose readers see it unchanged.
        if (m_editUnread) const_cast<Table*>(this)->readEditedRow();
        return m_buffer.at(column);
    }
    if (column < 0 || column >= m_current.values.size()) return QVariant();
    return m_current.values.at(column);
}

void Table::setStoredValue(int column, const QVariant& v) {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) notEditing();
    m_buffer[column] = v;
    if (column < m_assigned.size()) m_assigned[column] = true;
    m_modified = true;
    notify(DataEvent::FieldChange, column);
}

void Table::CheckBrowseMode() {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) Post();
}

void Table::Edit() {
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) return;
    if (m_empty) {
        Insert();
        return;
    }
    if (BeforeEdit) BeforeEdit(*this);
    leaveHeld();
    // Inside a write transaction the row is read again only when it may have changed since this cursor
    // read or wrote it (inside a write transaction too): another connection committed since (their data
    // version moved), or this connection wrote the table otherwise or rolled back. The lock keeps the
    // other workstations out until the commit.
    // On the server a read is a round trip: outside a posting the read waits until the edit first looks at a
    // field, so an edit that only sets fields is one statement, its post.
    const bool stale = !m_currentWrites || m_currentWrites != m_db->tableWritesHeld(m_physical);
    const bool later = stale && m_db->engine() == Engine::PostgreSQL && m_db->transactionDepth() == 0;
    if (stale && !later) {
        Row fresh;
        if (!reread(m_current.rid, &fresh, true)) throw EDatabaseError(QStringLiteral("Record/Key deleted."));
        setCurrent(fresh);
        m_currentWrites = m_db->tableWritesHeld(m_physical);
    }
    m_buffer = m_current.values;
    m_editUnread = later;
    m_assigned.fill(false, m_buffer.size());
    m_modified = false;
    m_state = DataSetState::Edit;
    notify(DataEvent::StateChange);
    notify(DataEvent::RecordChange);
    if (AfterEdit) AfterEdit(*this);
}

void Table::Insert() {
    requireActive();
    CheckBrowseMode();
    leaveHeld();
    if (BeforeInsert) BeforeInsert(*this);
    m_beforeInsert = m_current;
    m_hadRowBeforeInsert = !m_empty;
    m_buffer = QVector<QVariant>(m_def.fields.size());
    m_editUnread = false;
    fillMasterLinks();
    m_state = DataSetState::Insert;
    m_modified = false;
    if (OnNewRecord) OnNewRecord(*this);
    notify(DataEvent::StateChange);
    notify(DataEvent::RecordChange);
    if (AfterInsert) AfterInsert(*this);
}

void Table::Append() {
    Insert();
}

std::optional<bool> Table::postOneStatement() {
    // A post that takes no number and needs no blank-key check is one statement: it takes the write lock,
    // writes, commits and gives the row back as stored. Inside a transaction SQLite undoes a statement that
    // fails and nothing else, so there the post needs no savepoint either; on the server a failed statement
    // spoils the whole transaction, so there a post in a transaction keeps its savepoint.
    if (m_db->transactionDepth() > 0 && m_db->engine() != Engine::SQLite) return std::nullopt;
    const bool inserting = m_state == DataSetState::Insert;
    const int n = int(m_def.fields.size());
    // Read only: no copy of the row is made on the way.
    const QVector<QVariant>& buffer = m_buffer;
    const QVector<bool>& assigned = m_assigned;
    if (inserting)
        for (const int i : m_autoIncColumns)
            if (blankValue(buffer[i])) return std::nullopt;
    for (const int k : m_keyColumns)
        if (blankValue(buffer[k])) return std::nullopt;
    // An edit that never read its row again writes every field it set: the row read before may be old.
    const bool unread = !inserting && m_editUnread;
    // The row as read, where it lies when it is held.
    QVariant read;
    const auto was = [&](int i) -> const QVariant& {
        if (const QVariant* held = m_current.values.held(i)) return *held;
        read = m_current.values[i];
        return read;
    };
    // A field an edit did not set still holds the row as read; one set back to its value is not written.
    const auto left = [&](int i) {
        if (inserting) return blankValue(buffer[i]);
        if (unread || !assigned[i]) return !assigned[i];
        const QVariant& before = was(i);
        return buffer[i] == before && blankValue(buffer[i]) == blankValue(before);
    };
    // The row as stored after the post is known here but for what only the engine can tell: the row id, a
    // value it stores otherwise than given, a default. An edit knows the fields it leaves only while no one
    // can have changed the row since it was read (inside a write transaction, nothing written since).
    const bool rowKnown =
        !inserting && !unread && m_currentWrites && m_currentWrites == m_db->tableWritesHeld(m_physical);
    if (m_columnStores.size() != std::size_t(n)) {
        m_columnStores.clear();
        for (const FieldDef& f : m_def.fields)
            m_columnStores.push_back(m_db->columnStore(m_physical, f.name));
    }
    // A new row writes its filled fields; an edit only the fields it changed, so two workstations editing
    // different fields of one row both keep their changes.
    QByteArray& written = m_postWritten;
    written.fill('\0', n + 1);
    written[0] = inserting ? 'I' : 'U';
    // The values bound where they lie, the row id last for an edit.
    QVarLengthArray<const QVariant*, 64> bound;
    // The row as stored is the buffer but for these fields, which the engine keeps otherwise than the
    // buffer holds them (a conversion) or an edit left as read; and a new row's blanks, which it keeps as
    // its blanks.
    QVarLengthArray<std::pair<int, QVariant>, 16> differ;
    QVarLengthArray<int, 64> blanks;
    QVariant other; // left empty again each time it is taken
    for (int i = 0; i < n; ++i) {
        const Database::ColumnStore store = m_columnStores[std::size_t(i)];
        if (left(i)) {
            if (inserting) {
                if (store.hasDefault || store.kind == 0)
                    written[i + 1] = 2;
                else
                    blanks.push_back(i);
            } else if (!rowKnown) {
                written[i + 1] = 2;
            } else if (assigned[i]) {
                differ.push_back({i, was(i)});
            }
            continue;
        }
        bound.push_back(&buffer[i]);
        Database::Stored as = Database::Stored::Unknown;
        if (inserting || rowKnown) {
            as = m_db->storedForm(store, buffer[i], &other);
            if (as == Database::Stored::Other) differ.push_back({i, std::move(other)});
        }
        written[i + 1] = char(as != Database::Stored::Unknown ? 1 : 3);
    }
    // The row gone since the cursor read it: what the edit's read would have said.
    const auto gone = [] { return EDatabaseError(QStringLiteral("Record/Key deleted.")); };
    if (bound.isEmpty()) {
        if (inserting) return std::nullopt;
        Row fresh;
        if (!reread(m_current.rid, &fresh)) {
            if (unread) throw gone();
            return false;
        }
        setCurrent(fresh);
        return true;
    }
    const QVariant rowId = inserting ? QVariant() : QVariant(m_current.rid);
    if (!inserting) bound.push_back(&rowId);
    const PostStmt& st = postStatement(written);
    qint64 rid = 0;
    bool found = false;
    FetchedRows got;
    if (!st.returning) {
        const Database::RowWrite w = m_db->writeRow(st.native.get(), bound.constData(), bound.size());
        found = w.changes > 0;
        rid = inserting ? w.rowId : m_current.rid;
    } else {
        QVariantList& vals = m_postValues;
        vals.clear();
        vals.reserve(bound.size());
        for (const QVariant* v : bound)
            vals << *v;
        got = fetchRows(*m_db, st.sql, st.native.get(), vals, int(st.returned.size()), 1);
        found = !got.ids.empty();
        if (found) rid = got.ids.front();
    }
    m_db->touch();
    noteFetched();
    // Counting here would take a post's own write, read back, for another's.
    m_fetchWrites = m_db->tableWritesSettled(m_physical);
    if (!found && unread) throw gone();
    if (!found) return false;
    if (st.returning && m_db->engine() == Engine::PostgreSQL && st.returned.size() == std::size_t(n)) {
        // The whole row as the server gave it back, read as the fields ask.
        setCurrent({rid, RowValues(got.answer, 0, got.first, n)});
        return true;
    }
    // The buffer is done with: the post went through, and the dataset leaves editing next.
    QVector<QVariant> stored = std::move(m_buffer);
    stored.resize(n);
    QVariant* out = stored.data();
    for (const int i : blanks)
        out[i] = m_db->storedBlank(m_columnStores[std::size_t(i)]);
    for (auto& [i, v] : differ)
        out[i] = std::move(v);
    if (st.returning) {
        for (std::size_t k = 0; k < st.returned.size(); ++k) {
            const int i = st.returned[k];
            out[i] = got.answer->value(0, got.first + int(k));
            // SQLite gives back a whole number a real column keeps as an integer on disk as that integer;
            // a read gives it as the real it is.
            if (m_columnStores[std::size_t(i)].kind == 'R' && out[i].typeId() == QMetaType::LongLong)
                out[i] = QVariant(double(out[i].toLongLong()));
        }
    }
    setCurrent({rid, RowValues(std::move(stored))});
    return true;
}

const Table::PostStmt& Table::postStatement(const QByteArray& written) {
    // A cursor mostly posts its rows in one shape, the one it posted last.
    if (m_lastPost && m_lastPost->first == written) return *m_lastPost->second;
    if (const auto known = m_postStatements.constFind(written); known != m_postStatements.constEnd()) {
        // A copy of its own: the caller fills its shape again in place for the next post.
        m_lastPost.emplace(QByteArray(written.constData(), written.size()), &*known);
        return *known;
    }
    const bool inserting = written[0] == 'I';
    const QString table = quoteIdent(m_physical), lock = m_db->writeLockCondition();
    PostStmt st;
    QStringList cols, marks, back{QStringLiteral("_rowid_")};
    QString sql;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        if (written[i + 1] & 2) {
            st.returned.push_back(i);
            back << quoteIdent(m_def.fields[i].name);
        }
        if (!(written[i + 1] & 1)) continue;
        if (!inserting) {
            cols << quoteIdent(m_def.fields[i].name) + QStringLiteral(" = ?");
            continue;
        }
        cols << quoteIdent(m_def.fields[i].name);
        // Values selected rather than listed take no type from their column: the server is told it.
        marks << (lock.isEmpty() ? QStringLiteral("?")
                                 : QStringLiteral("CAST(? AS %1)")
                                       .arg(m_db->columnType(m_def.fields[i].type)
                                                .section(QStringLiteral(" COLLATE"), 0, 0)));
    }
    if (inserting)
        sql = lock.isEmpty()
                  ? QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                  : QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE %4")
                        .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), lock);
    else
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?%3")
                  .arg(table, cols.join(QStringLiteral(", ")),
                       lock.isEmpty() ? QString() : QStringLiteral(" AND ") + lock);
    // SQLite tells the row id and the rows changed without a RETURNING, which it would buffer.
    const bool sqlite = m_db->engine() == Engine::SQLite;
    st.returning = !sqlite || !st.returned.empty();
    if (st.returning) sql += QStringLiteral(" RETURNING ") + back.join(QStringLiteral(", "));
    st.sql = sql;
    if (sqlite) st.native = m_db->native(sql);
    // Rows are posted with a few shapes; one that keeps writing new ones starts its list again.
    if (std::size_t(m_postStatements.size()) >= kCursorStatements) m_postStatements.clear();
    const PostStmt& made = *m_postStatements.insert(written, std::move(st));
    m_lastPost.emplace(QByteArray(written.constData(), written.size()), &made);
    return made;
}

bool Table::postRow() {
    if (const std::optional<bool> readBack = postOneStatement()) return *readBack;
    // The fields this post writes are those that differ from the row as stored.
    readEditedRow();
    const bool inserting = m_state == DataSetState::Insert;
    Transaction t(*m_db);
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const FieldDef& f = m_def.fields[i];
        if (f.type != FieldType::AutoInc || !(inserting && m_buffer[i].isNull())) continue;
        const QString col = quoteIdent(f.name), table = quoteIdent(m_physical);
        m_buffer[i] = m_db->nextSequence(
            QStringLiteral("autoinc:%1.%2").arg(m_physical.toLower(), f.name.toLower()), [&] {
                QSqlQuery& q = m_db->exec(QStringLiteral("SELECT MAX(%1) FROM %2").arg(col, table));
                const qint64 top = q.next() ? q.value(0).toLongLong() : 0;
                q.finish();
                return top + 1;
            });
    }
    // Blank key fields are not caught by the engine's unique index, so they are checked here.
    if (!m_def.primaryKey.isEmpty()) {
        QStringList eq;
        QVariantList vals;
        bool anyBlank = false;
        for (const QString& k : m_def.primaryKey) {
            const int c = m_def.fieldIndex(k);
            anyBlank = anyBlank || m_buffer[c].isNull();
            eq << quoteIdent(m_def.fields[c].name) + QStringLiteral(" IS ?");
            vals << m_buffer[c];
        }
        if (anyBlank) {
            eq << QStringLiteral("_rowid_ IS NOT ?");
            vals << (inserting ? QVariant() : QVariant(m_current.rid));
            QSqlQuery& q = m_db->exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                          .arg(quoteIdent(m_physical), eq.join(QStringLiteral(" AND "))),
                                      vals);
            const bool clash = q.next();
            q.finish();
            if (clash) throw EDatabaseError(QStringLiteral("Key violation."));
        }
    }
    qint64 rid = m_current.rid;
    if (inserting) {
        QStringList cols, marks;
        QVariantList vals;
        for (int i = 0; i < m_def.fields.size(); ++i) {
            if (m_buffer[i].isNull()) continue;
            cols << quoteIdent(m_def.fields[i].name);
            marks << QStringLiteral("?");
            vals << m_buffer[i];
        }
        const QString sql = cols.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(m_physical))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoteIdent(m_physical), cols.join(QStringLiteral(", ")),
                                           marks.join(QStringLiteral(", ")));
        if (m_db->engine() == Engine::PostgreSQL) {
            QSqlQuery& q = m_db->exec(sql + QStringLiteral(" RETURNING \"__rid\""), vals);
            rid = q.next() ? q.value(0).toLongLong() : 0;
            q.finish();
        } else {
            QSqlQuery& q = m_db->exec(sql, vals);
            rid = q.lastInsertId().toLongLong();
            q.finish();
        }
    } else {
        // Only the fields this edit changed are written, so two workstations editing different fields of one
        // row both keep their changes.
        QStringList sets;
        QVariantList vals;
        for (int i = 0; i < m_def.fields.size(); ++i) {
            if (m_buffer[i] == m_current.values[i] && m_buffer[i].isNull() == m_current.values[i].isNull())
                continue;
            sets << quoteIdent(m_def.fields[i].name) + QStringLiteral(" = ?");
            vals << m_buffer[i];
        }
        if (!sets.isEmpty()) {
            vals << rid;
            m_db->exec(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?")
                           .arg(quoteIdent(m_physical), sets.join(QStringLiteral(", "))),
                       vals)
                .finish();
        }
    }
    t.commit();
    m_db->touch();
    Row fresh;
    if (!reread(rid, &fresh)) return false;
    setCurrent(fresh);
    return true;
}

void Table::Post() {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) notEditing();
    if (BeforePost) BeforePost(*this);
    m_db->beginTableWrite();
    const bool readBack = postRow();
    m_ownPosts.emplace_back(m_db->endTableWrite(m_physical), m_current.rid);
    if (m_ownPosts.size() > 16) m_ownPosts.pop_front();
    // The row as stored, when the post gave it back.
    m_currentWrites.reset();
    if (readBack) m_currentWrites = m_db->tableWritesHeld(m_physical);
    m_state = DataSetState::Browse;
    m_modified = false;
    m_buffer.clear();
    m_editUnread = false;
    invalidate();
    m_generation = m_db->knownGeneration();
    m_bof = m_eof = false;
    notify(DataEvent::StateChange);
    notify(DataEvent::RecordChange);
    if (AfterPost) AfterPost(*this);
}

void Table::Cancel() {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;
    if (BeforeCancel) BeforeCancel(*this);
    const bool inserting = m_state == DataSetState::Insert;
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_editUnread = false;
    m_modified = false;
    if (inserting) {
        if (m_hadRowBeforeInsert)
            setCurrent(m_beforeInsert);
        else
            setEmpty();
    }
    notify(DataEvent::StateChange);
    notify(DataEvent::RecordChange);
    if (AfterCancel) AfterCancel(*this);
}

void Table::Delete() {
    requireActive();
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (m_state == DataSetState::Edit) Cancel();
    if (m_empty) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset."));
    if (BeforeDelete) BeforeDelete(*this);
    leaveHeld();
    const Row gone = m_current;
    {
        // In a transaction, so the server's write lock covers it as SQLite's covers every write.
        Transaction t(*m_db);
        m_db->exec(QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(quoteIdent(m_physical)), {gone.rid})
            .finish();
        t.commit();
    }
    m_db->touch();
    invalidate();
    m_generation = m_db->knownGeneration();
    // The row after the deleted one becomes current; at the end, the one before it.
    std::vector<Row> rows;
    if (fetchAfter(gone, true, 1, rows)) {
        takeRows(rows, true);
        m_bof = m_eof = false;
    } else if (fetchAfter(gone, false, 1, rows)) {
        setCurrent(rows.front());
        m_eof = true;
        m_bof = false;
    } else {
        setEmpty();
    }
    if (AfterDelete) AfterDelete(*this);
    notify(DataEvent::DataSetChange);
    scrolled();
}

void Table::Refresh() {
    requireActive();
    CheckBrowseMode();
    const quint64 before = m_generation;
    checkGeneration();
    if (m_generation == before && !m_empty) return; // nothing changed anywhere: nothing to re-read
    invalidate();
    if (m_empty) {
        First();
        notify(DataEvent::DataSetChange);
        return;
    }
    Row fresh;
    std::vector<Row> rows;
    if (reread(m_current.rid, &fresh)) {
        setCurrent(fresh);
    } else if (fetchAfter(m_current, true, 1, rows)) {
        setCurrent(rows.front());
    } else if (fetchAfter(m_current, false, 1, rows)) {
        setCurrent(rows.front());
    } else {
        setEmpty();
    }
    notify(DataEvent::DataSetChange);
}

void Table::EmptyTable() {
    requireActive();
    leaveHeld();
    if (m_state != DataSetState::Browse) Cancel();
    {
        Transaction t(*m_db);
        m_db->exec(QStringLiteral("DELETE FROM %1").arg(quoteIdent(m_physical))).finish();
        t.commit();
    }
    m_db->touch();
    invalidate();
    m_generation = m_db->knownGeneration();
    setEmpty();
    notify(DataEvent::DataSetChange);
}

// ---------------------------------------------------------------- fields

Field* Table::Fields(int i) const {
    return i >= 0 && i < int(m_exposed.size()) ? m_exposed[i] : nullptr;
}

namespace {

// A field name's length and its first and last two characters tell most names of a table apart; the rest
// is compared. A name written in the code hashes as its text does.
template <class Unit> Q_ALWAYS_INLINE quint32 nameHash(const Unit* p, qsizetype n) {
    quint32 h = quint32(n) * 0x9E3779B9u;
    if (n > 0) h = (h ^ quint32(p[0])) * 16777619u ^ quint32(p[n - 1]);
    if (n > 1) h = (h * 16777619u ^ quint32(p[1])) * 16777619u ^ quint32(p[n - 2]);
    return h ^ h >> 15;
}

// A field's name against a name asked, unit by unit: names are short, and a call to compare memory costs
// more than the comparison.
Q_ALWAYS_INLINE bool sameUnits(const char16_t* a, const char16_t* b, qsizetype n) {
    const auto four = [](const char16_t* p) {
        quint64 x;
        std::memcpy(&x, p, sizeof x);
        return x;
    };
    if (n < 4) {
        for (; n > 0; --n)
            if (*a++ != *b++) return false;
        return true;
    }
    // Four units at a time, the last four read where they end (over some already compared).
    for (qsizetype i = 0; i < n - 4; i += 4)
        if (four(a + i) != four(b + i)) return false;
    return four(a + n - 4) == four(b + n - 4);
}

// The same against a name in ASCII (any other byte is no match here).
Q_ALWAYS_INLINE bool sameUnits(const char16_t* a, const unsigned char* b, qsizetype n) {
    for (; n > 0; --n, ++a, ++b)
        if (*b >= 0x80 || *a != char16_t(*b)) return false;
    return true;
}

} // namespace

template <class Unit> const Table::NameSlot* Table::slotOf(const Unit* units, qsizetype n) const {
    if (m_nameSlots.empty()) return nullptr;
    const quint32 hash = nameHash(units, n);
    const std::size_t mask = m_nameSlots.size() - 1;
    for (std::size_t i = hash & mask; m_nameSlots[i].field; i = (i + 1) & mask) {
        const NameSlot& slot = m_nameSlots[i];
        if (slot.hash == hash && slot.name.size() == n &&
            sameUnits(reinterpret_cast<const char16_t*>(slot.name.constData()), units, n))
            return &slot;
    }
    return nullptr;
}

Field* Table::FindField(const QString& name) const {
    const char16_t* units = reinterpret_cast<const char16_t*>(name.constData());
    const qsizetype n = name.size();
    // Code asks for the same names again and again, mostly through the same texts: the slot a text at that
    // place found last is tried first, its name compared as ever.
    RecentName& recent =
        m_recentNames[(quintptr(units) >> 3 ^ quintptr(units) >> 9) % std::size(m_recentNames)];
    if (recent.units == units && recent.slot && recent.slot->name.size() == n &&
        sameUnits(reinterpret_cast<const char16_t*>(recent.slot->name.constData()), units, n))
        return recent.slot->field;
    if (const NameSlot* slot = slotOf(units, n)) {
        recent = {units, slot};
        return slot->field;
    }
    return searchField(name);
}

Field* Table::FindField(const char* name) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    RecentName& recent =
        m_recentNames[(quintptr(name) >> 3 ^ quintptr(name) >> 9) % std::size(m_recentNames)];
    if (recent.units == name && recent.slot) {
        const qsizetype size = recent.slot->name.size();
        if (sameUnits(reinterpret_cast<const char16_t*>(recent.slot->name.constData()), bytes, size) &&
            bytes[size] == 0)
            return recent.slot->field;
    }
    qsizetype n = 0;
    bool ascii = true;
    for (; bytes[n]; ++n)
        ascii = ascii && bytes[n] < 0x80;
    if (ascii)
        if (const NameSlot* slot = slotOf(bytes, n)) {
            recent = {name, slot};
            return slot->field;
        }
    return searchField(QString::fromUtf8(name, n));
}

Field& Table::FieldByName(const char* name) const {
    Field* f = FindField(name);
    if (!f) missingField(QString::fromUtf8(name));
    return *f;
}

Field* Table::searchField(const QString& name) const {
    const QString n = name.trimmed();
    for (Field* f : m_exposed)
        if (f->FieldName().compare(n, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

void Table::missingField(const QString& name) {
    throw EDatabaseError(QStringLiteral("Field '%1' not found.").arg(name));
}

QStringList Table::FieldNames() const {
    QStringList out;
    for (Field* f : m_exposed)
        out << f->FieldName();
    return out;
}

Field* Table::AddLookupField(const QString& name, FieldType type, int size, Table* lookupDataSet,
                             const QString& keyFields, const QString& lookupKeyFields,
                             const QString& resultField) {
    auto f = std::make_unique<Field>(this, FieldDef{name, type, size}, -1);
    f->SetLookup(lookupDataSet, keyFields, lookupKeyFields, resultField);
    m_fields.push_back(std::move(f));
    exposeFields();
    return m_fields.back().get();
}

void Table::SetFieldList(const QStringList& names) {
    m_fieldList = names;
    exposeFields();
}

void Table::exposeFields() {
    m_exposed.clear();
    for (LocateShape& shape : m_locateShapes)
        shape.fields.clear();
    for (const auto& f : m_fields) {
        bool shown = m_fieldList.isEmpty() || f->IsLookup();
        for (const QString& n : m_fieldList)
            shown = shown || n.compare(f->FieldName(), Qt::CaseInsensitive) == 0;
        if (shown) m_exposed.push_back(f.get());
    }
    // Each name finds what the search in any case finds for it (the first field of that name).
    std::size_t size = 8;
    while (size < 2 * m_exposed.size())
        size *= 2;
    m_nameSlots.assign(size, {});
    std::fill(std::begin(m_recentNames), std::end(m_recentNames), RecentName{});
    for (Field* f : m_exposed) {
        const QString& name = f->FieldName();
        const quint32 hash = nameHash(reinterpret_cast<const char16_t*>(name.constData()), name.size());
        std::size_t i = hash & (size - 1);
        bool known = false;
        for (; m_nameSlots[i].field; i = (i + 1) & (size - 1))
            known = known || m_nameSlots[i].name == name;
        if (!known) m_nameSlots[i] = {name, searchField(name), hash};
    }
}

int Table::BatchAppend(Table& source) {
    requireActive();
    leaveHeld();
    CheckBrowseMode();
    std::vector<std::pair<Field*, Field*>> pairs;
    for (Field* to : m_exposed)
        if (Field* from = source.FindField(to->FieldName());
            from && !to->IsLookup() && to->DataType() != FieldType::AutoInc)
            pairs.emplace_back(from, to);
    int n = 0;
    DisableControls();
    try {
        Transaction t(*m_db);
        for (source.First(); !source.Eof(); source.Next()) {
            Append();
            for (auto& [from, to] : pairs)
                to->SetValue(from->Value());
            Post();
            ++n;
        }
        t.commit();
    } catch (...) {
        Cancel();
        EnableControls();
        throw;
    }
    EnableControls();
    return n;
}

} // namespace bde
