#pragma once
// A table dataset: a cursor over one table of a database, in the order of an index or a field list,
// limited by a range, a filter and a master link. It never reads the whole table: every move asks the
// engine for the row next to the current one in the order, and keeps a small window of rows ahead.
#include "Database.h"
#include "ListenerList.h"
#include "RowView.h"
#include "Schema.h"
#include "SqlText.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

namespace bde {

class Database;
class DataSource;
class Field;
struct ColumnsRead;
class LateColumns;

// The rows of a result a query holds, by id 1..n in the result's order: in memory, or read on demand.
class HeldRows {
public:
    virtual ~HeldRows() = default;
    virtual qint64 count() = 0;
    // The row with this id, null past the end; good until the next call.
    virtual const RowValues* at(qint64 id) = 0;
};

enum class DataSetState { Inactive, Browse, Edit, Insert };

// What a dataset tells the controls bound to it.
enum class DataEvent {
    RecordChange,  // the current row moved or was re-read
    FieldChange,   // one field of the current row changed (field index given)
    StateChange,   // Browse/Edit/Insert/Inactive
    DataSetChange, // opened, closed, reordered, refiltered, refreshed: redraw everything
};

class Table : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(Table&)>;

    explicit Table(QObject* parent = nullptr);
    ~Table() override;

    // Where and what: DatabaseName is an alias ("KALMIRO") or a folder ("c:\Sistema\"); TableName as the
    // screens write it ("VENDDEVO.DB", "Venddevo.db").
    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString& name);
    QString TableName() const { return m_tableName; }
    void SetTableName(const QString& name);

    void Open();
    void Close();
    bool Active() const { return m_state != DataSetState::Inactive; }
    void SetActive(bool on) { on ? Open() : Close(); }
    DataSetState State() const { return m_state; }

    // Order: a named index ("CONT", "Produto/Indice"; empty for the primary index) or a field list
    // ("DATAMOV;REG"). Setting one replaces the other; the cursor goes to the first row.
    QString IndexName() const { return m_indexName; }
    void SetIndexName(const QString& name);
    QString IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& fields);
    QStringList IndexNames() const; // the named indexes, sorted; the primary index has no name
    int IndexFieldCount() const { return int(m_order.size()); }
    Field* IndexFields(int i) const;

    // Navigation. Moving posts a pending edit.
    void First();
    void Last();
    void Next();
    void Prior();
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    bool IsEmpty() const { return m_empty; }
    int RecordCount(); // under the range, filter and master link

    // Key searches on the current order (values for its first fields; text converted by the field type).
    // A failed search leaves the cursor where it was.
    bool FindKey(const QVariantList& values);
    void FindNearest(const QVariantList& values);
    // Exact match on any fields ("CONTROLE;COD_PRODUTO"), case-sensitive; the cursor stays on failure.
    bool Locate(const QString& fields, const QVariantList& values);
    // Reads fields of the first matching row without moving the cursor; null when none matches.
    QVariant Lookup(const QString& keyFields, const QVariantList& values, const QString& resultFields);

    // For grids: up to `count` rows after (or before) the current one, in the order, without moving the
    // cursor; nearest first. Each row is its id and its stored values (read them with Field::DisplayTextIn).
    std::vector<RowView> PeekRows(int count, bool forward);
    RowView CurrentRow() const; // the current row as stored (the edit buffer while editing)

    // For grids that keep the rows they read: a mark of what this cursor selects and of the writes so far,
    // taken before reading (SQLite only; elsewhere the mark is never valid).
    struct RowsMark {
        bool valid = false;
        const Database* db = nullptr;
        QString physical, where;
        QVariantList whereValues; // the cursor's own, shared
        bool linked = false;      // a master link narrows the rows: its values then
        QVariantList masterValues;
        QVarLengthArray<int, 4> order;
        Database::TableWrites writes;
    };
    RowsMark MarkRows();
    // The ids of the rows this cursor posted between two marks, when nothing else changed what it selects
    // (another connection, another cursor or the SQL of this program, a rollback, a table emptied, another
    // order, range, filter or master row); false otherwise.
    bool OwnPostsBetween(const RowsMark& before, const RowsMark& now, std::vector<qint64>* posted) const;
    // Where row a stands against row b in the order: negative before, positive after, 0 the same row;
    // nothing when their values are of kinds not compared here (then only the engine can tell).
    std::optional<int> CompareInOrder(const RowView& a, const RowView& b) const;
    // The row with this id as stored now, wherever the cursor stands; nothing when it is gone.
    std::optional<RowView> ReadRowId(qint64 id);
    // Makes the row with this id current, if it is among the dataset's rows; the cursor stays otherwise.
    bool GotoRowId(qint64 id);
    // Makes current, without reading it again, the row `other` stands on: for a row `other` has just read,
    // another cursor over the same table of the same database. Only where this cursor selects every row (no
    // range, filter or master link) and both browse; false otherwise, and the cursor stays. `storedNow`: the
    // caller knows nothing wrote the table since `other` read the row, so inside a write transaction an edit
    // need not read it again.
    bool TakeRowOf(const Table& other, bool storedNow = false);

    // Ranges on the current order's first fields.
    void SetRange(const QVariantList& start, const QVariantList& end);
    void CancelRange();

    // Filter in the system's expression syntax; only applied while Filtered is true.
    QString Filter() const { return m_filterText; }
    void SetFilter(const QString& expression);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool on);
    bool FilterCaseInsensitive() const { return m_filterNoCase; }
    void SetFilterCaseInsensitive(bool on);

    // Master-detail: the detail shows the rows whose first order fields equal the master's MasterFields.
    void SetMasterSource(DataSource* source);
    DataSource* MasterSource() const { return m_masterSource; }
    void SetMasterFields(const QString& fields);
    QString MasterFields() const { return m_masterFields; }

    // Editing.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void Refresh();
    void EmptyTable();      // deletes every row of the table (not only the range or filter)
    void CheckBrowseMode(); // posts a pending edit

    // Fields.
    int FieldCount() const { return int(m_exposed.size()); }
    Field* Fields(int i) const;
    Field* FindField(const QString& name) const;    // any case; nullptr when missing
    Field& FieldByName(const QString& name) const { // throws "Field 'X' not found."
        if (Field* f = FindField(name)) return *f;
        missingField(name);
    }
    // The same for a name written in the code, found again without making a text of it each time.
    Field* FindField(const char* name) const;
    Field& FieldByName(const char* name) const;
    QStringList FieldNames() const;
    Field* AddLookupField(const QString& name, FieldType type, int size, Table* lookupDataSet,
                          const QString& keyFields, const QString& lookupKeyFields,
                          const QString& resultField);
    bool Modified() const { return m_modified; }
    // The fields this dataset shows, as the screen declares them; the others are not found by name.
    // An empty list shows every field of the table.
    void SetFieldList(const QStringList& names);

    // Appends every row of `source` (from its first row, under its range and filter) to this table,
    // copying the fields of the same name, in one transaction. Returns the rows appended.
    int BatchAppend(Table& source);

    // Controls bound through data sources are not told of changes while disabled; calls nest.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    const TableDef& def() const { return m_def; }
    Database* database() const { return m_db.get(); }

    // Events, named as the screens name them.
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, AfterScroll, OnNewRecord;

    // Used by fields.
    QVariant storedValue(int column) const;
    // Where storedValue's value lies, when it lies in memory (the edit buffer, a row held); null when it is
    // made at each read. Good until the row or the buffer changes.
    const QVariant* storedIn(int column) const {
        if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
            if (m_editUnread) const_cast<Table*>(this)->readEditedRow();
            return &m_buffer.at(column);
        }
        return m_current.values.held(column);
    }
    void setStoredValue(int column, const QVariant& v);

signals:
    void dataEvent(bde::DataEvent event, int field);

protected:
    // A query supplies its own physical table and definition.
    virtual void prepareOpen();
    void setSource(std::shared_ptr<Database> db, const QString& physical, const TableDef& def);
    void closeCursor();
    // A result read whole when it opened, kept here in its own order (row ids 1..n, after setSource): walks,
    // counts and reads by row id are served from it, as long as no order, range, filter or master link
    // narrows it. Anything else first hands the rows to the engine (keepInEngine, which calls setSource
    // with a table holding them under the same ids), and the cursor goes on there where it stood.
    void holdRows(std::vector<RowValues> rows);
    void holdRows(std::unique_ptr<HeldRows> rows);
    bool holdingRows() const { return m_holding; }
    // An order, range, filter or master link is set: a held result would go to the engine at once.
    bool narrowed() const;
    template <class Each> void forEachHeld(Each each) const {
        for (qint64 id = 1; const RowValues* r = m_held->at(id); ++id)
            each(id, *r);
    }
    virtual void keepInEngine() {}

private:
    struct OrderCol {
        int column;
        Collation collation;
    };
    struct Row {
        qint64 rid = 0;
        RowValues values;
    };

    // A statement of this cursor, built once for its shape (what it asks, which values are blank, how many
    // rows) and kept while the order, range, filter and master link keep their SQL.
    struct Stmt {
        QString sql;
        std::shared_ptr<sqlite3_stmt> native =
            nullptr;           // SQLite's own statement; on the server, prepared by its text
        bool usesWhere = true; // the range, filter and master values are bound first
        int columns = 0;       // the field columns it asks (m_projections); 0 every one
        int rows = 0;          // the rows it gives at most; 0 unknown
    };
    template <class Build> const Stmt& statement(quint64 shape, Build build, int columns = 0);
    std::vector<Row> runSelect(const Stmt& st, const QVariantList& values);
    QString selectSql(const QString& extraWhere, bool descending, int limit, int columns = 0);
    // The columns a window asks now: those read since the cursor opened, its order's and its conditions'.
    int windowColumns();
    const SqlFragment& currentWhere();
    void forgetStatements();
    void forgetWhere() { m_whereValid = false; }
    void noteFetched();

    void requireActive() const;
    void notify(DataEvent e, int field = -1);
    // Tells the data sources on this dataset, then the signal's receivers.
    void tell(DataEvent e, int field);
    void invalidate();
    void checkGeneration();
    QString selectList() const;
    QString orderSql(bool descending) const;
    QString colExpr(const OrderCol& c) const;
    static QVariant orderValue(const OrderCol& c, const QVariant& v);
    SqlFragment whereFragment(QVariantList* pinned);
    void resolveOrder();
    bool step(bool forward);
    // A walk's window (`window`) asks only the columns read so far; the other reads ask every column.
    bool fetchAfter(const Row& from, bool forward, int limit, std::vector<Row>& out, bool window = false);
    void setCurrent(Row r);
    void takeFetched(Row r);                             // a row just read from the engine becomes current
    void takeRows(std::vector<Row>& rows, bool forward); // first becomes current, the rest the window
    void changeOrder(const QString& indexName, const QString& fieldNames);
    SqlFragment exactMatch(const QString& fields, const QVariantList& values) const;
    bool gotoFirstMatch(std::vector<Row> rows);
    void setEmpty();
    void scrolled();
    bool reread(qint64 rid, Row* out, bool forEdit = false);
    // An edit whose row is still to be read again reads it now, keeping the fields set since.
    void readEditedRow();
    bool positionByKey(const QVariantList& values, bool nearest);
    QVariant keyValue(int column, const QVariant& v) const;
    void masterChanged();
    QVariantList masterValues() const;
    void fillMasterLinks();
    // Each tells whether the row was read back as stored; the one statement nothing when it does not serve.
    bool postRow();
    std::optional<bool> postOneStatement();

    QString m_databaseName = QStringLiteral("KALMIRO");
    QString m_tableName;
    std::shared_ptr<Database> m_db;
    QString m_physical;
    TableDef m_def;
    mutable QString m_selectList; // built once per definition: every fetch names all columns
    // The sets of field columns the windows asked, numbered from 1 (0 is every column), each with its list.
    struct Columns {
        std::vector<char> asked;
        QString list;
        std::shared_ptr<const std::vector<int>> position; // a field's place among those asked, -1 not asked
    };
    std::vector<Columns> m_projections;
    std::shared_ptr<const std::vector<int>> m_everyColumn;
    std::shared_ptr<ColumnsRead> m_read; // the field columns read since the cursor opened
    std::shared_ptr<LateColumns> m_late;
    std::vector<int> m_whereColumns; // the field columns the range, filter and master link name
    void forgetColumnsRead();
    struct StmtKey {
        quint64 shape;
        int columns;
        bool operator==(const StmtKey&) const = default;
    };
    struct StmtKeyHash {
        std::size_t operator()(const StmtKey& k) const noexcept {
            return std::hash<quint64>()(k.shape ^ (quint64(k.columns) * 0x9E3779B97F4A7C15ull));
        }
    };
    std::unordered_map<StmtKey, Stmt, StmtKeyHash> m_statements;
    // A post's statement by what it writes and what it asks back: insert or update, and for each field
    // whether it is written (bit 1) and whether the engine gives its value back (bit 2).
    struct PostStmt {
        QString sql;
        std::shared_ptr<sqlite3_stmt> native; // SQLite's own statement; on the server, prepared by its text
        std::vector<int> returned;            // the field columns given back after the row id
        bool returning = true;                // false: nothing given back, not even the row id (SQLite)
    };
    QHash<QByteArray, PostStmt> m_postStatements;
    // The shape posted last and its statement (in m_postStatements, which keeps it until it changes).
    std::optional<std::pair<QByteArray, const PostStmt*>> m_lastPost;
    const PostStmt& postStatement(const QByteArray& written);
    // How the engine stores each field column, asked once per statement list.
    std::vector<Database::ColumnStore> m_columnStores;
    // The field lists located by, numbered for their statements' shapes, each with its fields once found
    // (found again after the fields change).
    struct LocateShape {
        int id = 0;
        QVarLengthArray<Field*, 4> fields;
    };
    QHash<QString, LocateShape> m_locateShapes;
    std::vector<int> m_keyColumns;     // the primary key's field columns
    std::vector<int> m_autoIncColumns; // the columns numbered by the layer
    void noteKeyColumns();
    QVariantList m_postValues; // a post's values where the engine gives some back, kept for the next's room
    QByteArray m_postWritten;  // a post's shape, kept for the next post's room
    SqlFragment m_where;                // the range, filter and master link, with their values
    QVariantList m_whereValues;
    QVariantList m_pinned; // the leading order fields the range or master link hold to one value
    bool m_whereValid = false;
    bool m_orderUnique = false; // the order is a unique index: its full key names one row
    DataSetState m_state = DataSetState::Inactive;

    QString m_indexName, m_indexFieldNames;
    std::vector<OrderCol> m_order;

    QString m_filterText;
    bool m_filtered = false, m_filterNoCase = false;
    SqlFragment m_filterSql;
    bool m_filterDirty = true;

    bool m_hasRange = false;
    QVariantList m_rangeStart, m_rangeEnd;

    DataSource* m_masterSource = nullptr;
    QString m_masterFields;
    mutable QStringList m_masterFieldList; // split once
    QVariantList m_whereMaster;            // the master's values the where was built with
    QMetaObject::Connection m_masterConn;

    bool servedHeld(); // the held rows answer; otherwise they go to the engine first
    void leaveHeld();
    std::optional<Row> heldRow(qint64 id);
    std::unique_ptr<HeldRows> m_held;
    bool m_holding = false;

    void exposeFields();
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<Field*> m_exposed; // what FieldByName and Fields see
    Field* searchField(const QString& name) const;
    // The exposed fields by their names as declared, each answering as the search in any case does, in a
    // table of their own: code asks for its fields by name row after row, and a short name is hashed and
    // compared here in a few steps.
    struct NameSlot {
        QString name;
        Field* field = nullptr;
        quint32 hash = 0; // of the name, told apart before the name is compared
    };
    std::vector<NameSlot> m_nameSlots; // a power of two long, at most half full
    template <class Unit> const NameSlot* slotOf(const Unit* units, qsizetype n) const;
    struct RecentName {
        const void* units = nullptr; // where the text asked lay
        const NameSlot* slot = nullptr;
    };
    mutable RecentName m_recentNames[64]; // the slot found last, by where the text asked lay
    [[noreturn]] static void missingField(const QString& name);
    QStringList m_fieldList;
    Row m_current;
    // The table's writes when the current row was read or written inside a write transaction: while they
    // stay the same, the row is as stored and an edit need not read it again.
    std::optional<Database::TableWrites> m_currentWrites;
    // The same at this cursor's last read from the engine, for the rows it takes from that read.
    std::optional<Database::TableWrites> m_fetchWrites;
    QVector<QVariant> m_buffer; // the row being edited or inserted
    // An edit on the server outside a posting reads its row again only when it first looks at a field; until
    // then it knows the fields it set, and a post writes those.
    bool m_editUnread = false;
    QVector<bool> m_assigned;
    Row m_beforeInsert;
    bool m_hadRowBeforeInsert = false;
    bool m_modified = false;
    bool m_bof = true, m_eof = true, m_empty = true;
    std::deque<Row> m_window; // rows following the current one, in the direction of m_windowForward
    bool m_windowForward = true;
    std::deque<Row> m_behind; // rows just passed, nearest first, opposite to m_windowForward
    int m_count = -1;
    quint64 m_generation = 0;
    int m_disableCount = 0;
    bool m_pendingNotify = false;
    // The data sources pointed at this dataset, told directly in the order they were pointed at it: an
    // event reaches them without the signal machinery. A source that leaves during a telling is blanked
    // until the last telling ends.
    friend class DataSource;
    void addSource(DataSource* source);
    void removeSource(DataSource* source);
    ListenerList<DataSource*> m_sources;
    // Connections to dataEvent, counted as they come and go (a disconnection of unknown signals counts
    // nothing): with none, the signal is not emitted.
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;
    int m_eventReceivers = 0;
    // This cursor's last posts: the table's count of cursor writes after each, and the row written.
    std::deque<std::pair<quint64, qint64>> m_ownPosts;
    QVarLengthArray<int, 4> orderKey() const;
};

} // namespace bde
