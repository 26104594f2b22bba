/*
 * Presents a dataset that has a cursor but no row numbers as a Qt table holding one screen of rows
 * around the current row. Dataset events arrive in onDataChanged, which either replaces the
 * current row alone or calls rebuild to read the window again; view movements go through MoveBy,
 * which steps the dataset's cursor and then rebuilds once. The row copies, the current index and
 * the insert index change together in rebuild or joinPosted, and tellCurrent then informs the
 * view. Edits take the opposite path: setData moves the cursor to the row, checks the value and
 * writes it to the field.
 */
#include "DBGridModel.h"

#include "RotulosCampos.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

#include <algorithm>

namespace vcl {

using bde::DataEvent;
using bde::DataSetState;

DBGridModel::DBGridModel(QObject* parent) : QAbstractTableModel(parent) {}

DBGridModel::~DBGridModel() {
    // The source holds a plain pointer to this listener, so it has to be dropped before the model
    // goes away.
    if (m_source) m_source->RemoveListener(this);
}

void DBGridModel::SetDataSource(bde::DataSource* source) {
    if (m_source) m_source->RemoveListener(this);
    m_source = source;
    // The old source was left first, so events of one source at most reach this model.
    if (source) source->AddListener(this, true);
    Refresh();
}

bde::DataSource* DBGridModel::DataSource() const {
    return m_source;
}

bde::Table* DBGridModel::DataSet() const {
    return m_source ? m_source->DataSet() : nullptr;
}

void DBGridModel::SetColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    // An empty list switches to automatic columns, which resolveFields derives from the dataset's
    // visible fields. The fields found for the old columns are dropped here because they are
    // matched to columns by position; until Refresh looks them up again ColumnField returns null
    // and cells read as empty.
    m_autoColumns = columns.empty();
    m_columns = std::move(columns);
    m_fields.clear();
    endResetModel();
    Refresh();
}

void DBGridModel::SetColumn(int column, const GridColumn& settings) {
    if (column < 0 || column >= int(m_columns.size())) return;
    const bool refield = settings.FieldName != m_columns[column].FieldName;
    m_columns[column] = settings;
    // Automatic columns end here: otherwise a change in the dataset's visible fields would make
    // resolveFields replace the whole list and lose these settings.
    m_autoColumns = false;
    if (refield) m_fields.clear();
    resolveFields();
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (!m_rows.empty()) emit dataChanged(index(0, column), index(int(m_rows.size()) - 1, column));
}

bde::Field* DBGridModel::ColumnField(int column) const {
    return column >= 0 && column < int(m_fields.size()) ? m_fields[column] : nullptr;
}

// Names match without regard to case; with duplicates the first column wins, and -1 means no
// column shows the field.
int DBGridModel::ColumnOfField(const QString& fieldName) const {
    for (int i = 0; i < int(m_columns.size()); ++i)
        if (m_columns[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void DBGridModel::SetVisibleRows(int rows) {
    // At least one row, since the window has to hold the current row and rebuild clamps places to
    // 0..rows-1.
    rows = std::max(1, rows);
    if (rows == m_visibleRows) return;
    m_visibleRows = rows;
    if (m_shown)
        Refresh();
    else
        m_stale = true;
}

// Returns 0 both for a row outside the window and for a row being inserted, so 0 can't be used to
// tell them apart.
qint64 DBGridModel::RowId(int row) const {
    return row >= 0 && row < int(m_rows.size()) ? m_rows[row].id : 0;
}

// The pointer leads into m_rows, so it is good only until the window is next rebuilt.
const bde::RowView* DBGridModel::RowAt(int row) const {
    return row >= 0 && row < int(m_rows.size()) ? &m_rows[row] : nullptr;
}

// Makes a shown row the dataset's current one. The window is read again after the steps, so the
// result compares the index actually reached: false means the cursor ended somewhere else, for
// example because fewer rows were left than the window showed.
bool DBGridModel::MoveToRow(int row) {
    bde::Table* t = DataSet();
    if (!t || !t->Active() || row < 0 || row >= int(m_rows.size())) return false;
    if (row == m_currentIndex) return true;
    // Steps keep the dataset's own read-ahead; they are few, as the window is one screen.
    MoveBy(row - m_currentIndex);
    return m_currentIndex == row;
}

// Steps the cursor one row at a time and counts only the steps that landed on a row. With the
// current row at index 4, a delta of 5 and two rows left after it, the third Next reports Eof,
// steps stays 2 and the window is rebuilt with the current row wanted at index 6.
void DBGridModel::MoveBy(int delta) {
    bde::Table* t = DataSet();
    if (!t || !t->Active() || delta == 0) return;
    int steps = 0;
    t->DisableControls();
    m_moving = true;
    try {
        for (; steps < std::abs(delta); ++steps) {
            if (delta > 0) {
                t->Next();
                if (t->Eof()) break;
            } else {
                t->Prior();
                if (t->Bof()) break;
            }
        }
    } catch (...) {
        t->EnableControls();
        m_moving = false;
        // The cursor may have moved before the failure, so the window is brought back in line with
        // it before the exception goes on.
        rebuild(kNoWish);
        throw;
    }
    // Controls are enabled while m_moving is still set: the change event this brings is then
    // ignored, and the one rebuild below uses the wanted place instead of a guessed one.
    t->EnableControls();
    m_moving = false;
    rebuild(m_currentIndex + (delta > 0 ? steps : -steps));
}

void DBGridModel::Refresh() {
    rebuild(kNoWish);
}

// Events that came while hidden only left the stale flag, so becoming visible costs at most one
// rebuild, and none if nothing changed.
void DBGridModel::SetShown(bool shown) {
    if (shown == m_shown) return;
    m_shown = shown;
    if (shown && m_stale) {
        m_stale = false;
        rebuild(kNoWish);
    }
}

void DBGridModel::onDataChanged(DataEvent event, int field) {
    bde::Table* t = DataSet();
    if (t && t->ControlsDisabled()) return; // the dataset says DataSetChange when enabled again
    if (!m_shown) {
        m_stale = true;
        return;
    }
    // A field change touches the current row only, so that copy is replaced and no neighbour is
    // read. A row still being inserted keeps id 0, as rebuild gave it.
    if (event == DataEvent::FieldChange && m_currentIndex >= 0 && t && t->Active() &&
        m_currentIndex < int(m_rows.size())) {
        m_rows[m_currentIndex] = t->CurrentRow();
        if (m_insertIndex >= 0) m_rows[m_currentIndex].id = 0;
        emit dataChanged(index(m_currentIndex, 0), index(m_currentIndex, columnCount() - 1));
        return;
    }
    if (m_moving) return; // MoveBy rebuilds once, at the place it asked for
    rebuild(kNoWish);
}

// Matches columns to the dataset's fields, and in automatic mode derives the columns first. A
// closed dataset leaves a null field in each column, which makes its cells empty and not editable.
void DBGridModel::resolveFields() {
    bde::Table* t = DataSet();
    const bool active = t && t->Active();
    if (m_autoColumns) {
        std::vector<GridColumn> cols;
        if (active) {
            for (int i = 0; i < t->FieldCount(); ++i) {
                bde::Field* f = t->Fields(i);
                if (!f->Visible) continue;
                GridColumn c;
                c.FieldName = f->FieldName();
                cols.push_back(c);
            }
        }
        // Only a different list of names resets the model; an equal list keeps the columns held
        // and spares the view a reset.
        const bool changed =
            cols.size() != m_columns.size() ||
            !std::equal(cols.begin(), cols.end(), m_columns.begin(),
                        [](const GridColumn& a, const GridColumn& b) { return a.FieldName == b.FieldName; });
        if (changed) {
            beginResetModel();
            m_columns = std::move(cols);
            // The rows go together with the columns, so the rebuild that called this starts from
            // an empty window and announces its rows as inserted.
            m_rows.clear();
            m_currentIndex = -1;
            endResetModel();
        }
    }
    // Looked up in place: the fields found are almost always those already held.
    bool changed = m_fields.size() != m_columns.size();
    m_fields.resize(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i) {
        bde::Field* f = active ? t->FindField(m_columns[i].FieldName) : nullptr;
        if (f != m_fields[i]) {
            m_fields[i] = f;
            changed = true;
        }
    }
    if (changed && !m_columns.empty()) emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

// Reads the window again and places the current row at the wanted index, or, with kNoWish, where
// it looks least moved to the user. The new rows are gathered first and then laid over the old
// ones, so the view hears of rows added or removed at the end and of changed contents, not of a
// reset.
void DBGridModel::rebuild(int wanted) {
    resolveFields();
    bde::Table* t = DataSet();
    std::vector<bde::RowView> rows;
    int current = -1, inserted = -1;
    bool atFirst = true, atLast = true;
    // The rows shown stay as they are, in their places, with one row after them: the view is told of that
    // row only.
    bool keptRows = false;
    // An empty dataset normally shows no rows, but during an insert it shows the new row alone.
    if (t && t->Active() && !(t->IsEmpty() && t->State() != DataSetState::Insert)) {
        const int n = m_visibleRows;
        const bool inserting = t->State() == DataSetState::Insert;
        bde::RowView cur = t->CurrentRow();
        // Taken before any read: a change landing during the reads shows at the next look.
        bde::Table::RowsMark mark = t->MarkRows();
        const bool joined = joinsOwnPost(*t, cur, mark);
        // The short way needs no wanted place and a window no larger than the screen; joinPosted
        // relies on that size to keep its row count right.
        if (joined && wanted == kNoWish && int(m_rows.size()) <= n) {
            joinPosted(std::move(cur), std::move(mark));
            return;
        }
        std::vector<bde::RowView> back, fwd;
        m_lastJoined = joined;
        if (joined) {
            // back runs from the nearest row outwards, as the loop filling rows expects, so the
            // shown rows are taken in reverse. fwd stays empty because the posted row is the last.
            back.assign(m_rows.rbegin(), m_rows.rend());
            back.resize(std::min<int>(int(back.size()), std::max(0, n - 1)));
        } else {
            // The current row may end up at either edge of the window, so up to n-1 rows are read
            // on each side.
            back = t->PeekRows(n - 1, false);
            fwd = t->PeekRows(n - 1, true);
            m_rowsFetched += qint64(back.size() + fwd.size());
        }
        m_mark = std::move(mark);
        m_markRows = n;
        atFirst = back.empty();
        atLast = fwd.empty();
        if (inserting) cur.id = 0; // the new row has no id yet; the one it follows keeps its own
        int place = wanted;
        if (place == kNoWish) {
            // Where the current row was relative to the old window decides where it is shown now.
            place = std::max(m_currentIndex, 0);
            const qint64 oldId = RowId(m_currentIndex);
            const bool wasInserting = m_insertIndex >= 0;
            if (inserting && !wasInserting) {
                // A new insert opens just below the row it was started from: from index 3 it
                // appears at 4. With no current row, -1 becomes 0.
                place = m_currentIndex + 1;
            } else if (!(cur.id == oldId && inserting == wasInserting) && oldId != 0) {
                auto at = [oldId](const std::vector<bde::RowView>& v) {
                    auto it = std::find_if(v.begin(), v.end(),
                                           [oldId](const bde::RowView& r) { return r.id == oldId; });
                    return it == v.end() ? -1 : int(it - v.begin());
                };
                // The old row is looked for among the new neighbours, so that it keeps its place
                // on screen while the cursor moves away. If the current index was 3 and the old
                // row is now back[1], two rows above, the new place is 3 + 1 + 1 = 5. Found in
                // fwd, the distance is subtracted; not found, a dataset end decides.
                if (const int k = at(back); k >= 0)
                    place = m_currentIndex + k + 1;
                else if (const int k2 = at(fwd); k2 >= 0)
                    place = m_currentIndex - k2 - 1;
                else if (back.empty())
                    place = 0;
                else if (fwd.empty())
                    place = n - 1;
            }
        }
        place = std::clamp(place, 0, n - 1);
        // Room left unused below is given to rows above. With n = 10, place 2, nine rows in back
        // and three in fwd: before is 2, after is 3, then before becomes 6, giving 6 + 1 + 3 = 10
        // rows with the current one at index 6 instead of 2.
        int before = std::min<int>(place, int(back.size()));
        const int after = std::min<int>(n - 1 - before, int(fwd.size()));
        before = std::min<int>(n - 1 - after, int(back.size()));
        rows.reserve(before + 1 + after);
        for (int i = before - 1; i >= 0; --i)
            rows.push_back(std::move(back[i]));
        current = int(rows.size());
        rows.push_back(std::move(cur));
        for (int i = 0; i < after; ++i)
            rows.push_back(std::move(fwd[i]));
        if (inserting) inserted = current;
        keptRows = joined && before == int(m_rows.size());
    } else {
        m_mark = {};
        m_lastJoined = false;
        // An empty dataset, marked: the first row this cursor posts joins the rows shown (none) unread.
        if (t && t->Active() && t->State() == DataSetState::Browse) {
            m_mark = t->MarkRows();
            m_markRows = m_visibleRows;
        }
    }

    const int oldCount = int(m_rows.size()), newCount = int(rows.size());
    const int oldCurrent = m_currentIndex;
    // While this is set the view is receiving row signals, but m_currentIndex still belongs to the
    // old window.
    m_rebuilding = true;
    // Rows are treated as slots: shrinking from 10 to 7 removes slots 7 to 9, whichever records
    // left, and the rest are overwritten below. Qt requires the size to change between the begin
    // and end calls.
    if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        m_rows.resize(newCount);
        endRemoveRows();
    }
    const int common = std::min(oldCount, newCount);
    if (!keptRows)
        for (int i = 0; i < common; ++i)
            m_rows[i] = std::move(rows[i]);
    if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        for (int i = oldCount; i < newCount; ++i)
            m_rows.push_back(std::move(rows[i]));
        endInsertRows();
    }
    m_currentIndex = current;
    m_insertIndex = inserted;
    m_atFirst = atFirst;
    m_atLast = atLast;
    m_rebuilding = false;
    if (common > 0 && !keptRows && !m_columns.empty())
        emit dataChanged(index(0, 0), index(common - 1, columnCount() - 1));
    tellCurrent(oldCurrent);
}

// The row just posted joins the rows shown after the last one, which is where the window leaves the current
// row; a full window lets its first row go, and every row shown changed place. The rows kept are neither
// read nor copied.
void DBGridModel::joinPosted(bde::RowView posted, bde::Table::RowsMark mark) {
    m_mark = std::move(mark);
    m_markRows = m_visibleRows;
    m_lastJoined = true;
    const int oldCount = int(m_rows.size()), oldCurrent = m_currentIndex;
    // With 10 visible rows and 10 shown, kept is 9: rows 1 to 9 move to 0 to 8 and the posted row
    // takes index 9. The count is unchanged, so dataChanged is enough. With 4 shown all are kept
    // and only index 4 is announced as inserted.
    const int kept = std::min(oldCount, m_visibleRows - 1);
    m_rebuilding = true;
    if (kept < oldCount) {
        std::move(m_rows.begin() + (oldCount - kept), m_rows.end(), m_rows.begin());
        m_rows.resize(kept);
        m_rows.push_back(std::move(posted));
    } else {
        beginInsertRows({}, oldCount, oldCount);
        m_rows.push_back(std::move(posted));
        endInsertRows();
    }
    m_currentIndex = kept;
    m_insertIndex = -1;
    m_atFirst = kept == 0;
    m_atLast = true;
    m_rebuilding = false;
    if (kept < oldCount && !m_columns.empty())
        emit dataChanged(index(0, 0), index(kept, columnCount() - 1));
    tellCurrent(oldCurrent);
}

// The signal covers the span between the old and new rows, cut to the rows that exist: from 8 to 5
// in a window now of 6 rows, only header 5 is repainted. A change of mark alone, as when editing
// begins, repaints the same row. currentRowChanged is sent even when the index is the same.
void DBGridModel::tellCurrent(int oldCurrent) {
    // Only the current row's header shows a mark: the rows it left and reached, when it moved or changed.
    const int current = m_currentIndex, count = int(m_rows.size());
    const QString mark = currentMark();
    const int firstMark = std::max(0, std::min(oldCurrent, current)),
              lastMark = std::max(oldCurrent, current);
    if ((oldCurrent != current || mark != m_markShown) && lastMark >= 0 && firstMark < count)
        emit headerDataChanged(Qt::Vertical, firstMark, std::min(lastMark, count - 1));
    m_markShown = mark;
    emit currentRowChanged(m_currentIndex);
}

// A row this dataset just posted that sorts after the last row shown, while that row was the last of the
// dataset and nothing else changed its rows since they were read (a new item at the end of a list), or the
// first row of a dataset seen empty: the rows before it are the rows shown, so they are not read again.
bool DBGridModel::joinsOwnPost(bde::Table& t, const bde::RowView& cur,
                               const bde::Table::RowsMark& now) const {
    // The window size must be that of the last read, since a larger one could need earlier rows
    // that were never fetched. An insert row still on show also rules this out, as it is not a
    // record to keep.
    if (m_markRows != m_visibleRows || m_insertIndex >= 0 || t.State() != DataSetState::Browse || !m_atLast ||
        m_currentIndex != int(m_rows.size()) - 1)
        return false;
    std::vector<qint64> posted;
    // Posts of any other row could have changed what is shown, so each id reported must be the
    // current row's.
    if (!t.OwnPostsBetween(m_mark, now, &posted) || posted.empty() ||
        std::any_of(posted.begin(), posted.end(), [&](qint64 id) { return id != cur.id; }))
        return false;
    // A row already shown was edited, not added, and joining it would show it twice.
    if (std::any_of(m_rows.begin(), m_rows.end(), [&](const bde::RowView& r) { return r.id == cur.id; }))
        return false;
    if (m_rows.empty()) return true;
    const std::optional<int> after = t.CompareInOrder(cur, m_rows.back());
    // No answer on the order, or an equal position, counts as not after the last row, and the
    // window is read normally.
    if (!after || *after <= 0) return false;
    // The last row shown was the dataset's current row then, which may have been read before another
    // workstation changed it: it is read again, and must be as shown. Not when it was itself the row posted
    // last time, seen with nothing else changed since the mark before that post.
    if (!m_lastJoined) {
        const std::optional<bde::RowView> last = t.ReadRowId(m_rows.back().id);
        if (!last || last->values != m_rows.back().values) return false;
    }
    return true;
}

int DBGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DBGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Formats through the field itself, lending it the column's format for the call, then putting its
// own back. Editing text uses no format at all, so that the user edits the plain value and setData
// compares like with like.
QString DBGridModel::cellText(const bde::RowView& row, int column, bool editing) const {
    bde::Field* f = ColumnField(column);
    if (!f) return {};
    const GridColumn& c = m_columns[column];
    if (editing) {
        const QString saved = f->DisplayFormat;
        f->DisplayFormat.clear();
        QString s = f->DisplayTextIn(row);
        f->DisplayFormat = saved;
        return s;
    }
    if (c.DisplayFormat.isEmpty()) return f->DisplayTextIn(row);
    const QString saved = f->DisplayFormat;
    f->DisplayFormat = c.DisplayFormat;
    QString s = f->DisplayTextIn(row);
    f->DisplayFormat = saved;
    return s;
}

QVariant DBGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= int(m_columns.size()))
        return {};
    const bde::RowView& row = m_rows[index.row()];
    const GridColumn& c = m_columns[index.column()];
    bde::Field* f = ColumnField(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // A check box column has no text; its state comes through CheckStateRole.
        if (c.Editor == GridEditor::CheckBox) return {};
        return cellText(row, index.column(), false);
    case Qt::EditRole:
        return cellText(row, index.column(), true);
    case Qt::CheckStateRole:
        if (c.Editor != GridEditor::CheckBox) return {};
        // The comparison is exact, so an empty value or any text other than CheckedValue shows as
        // unchecked, unless CheckedValue is that text.
        return cellText(row, index.column(), true) == c.CheckedValue ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (f && bde::isNumericType(f->DataType()))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The hook runs for each colour request of each cell, so it should be quick; an invalid
        // colour returns nothing and the view's default applies.
        if (!OnCalcRowColors) return {};
        QColor bg, fg;
        OnCalcRowColors(row, bg, fg);
        const QColor& chosen = role == Qt::BackgroundRole ? bg : fg;
        return chosen.isValid() ? QVariant(chosen) : QVariant();
    }
    default:
        return {};
    }
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical) return section == m_currentIndex ? currentMark() : QString();
    if (section < 0 || section >= int(m_columns.size())) return {};
    const GridColumn& c = m_columns[section];
    // A title that is only the field's internal name is shown as the staff call the field.
    const auto legivel = [&c](const QString& titulo) {
        return titulo.compare(c.FieldName, Qt::CaseInsensitive) == 0 && EhNomeDeCampo(titulo)
                   ? RotuloDoCampo(titulo)
                   : titulo;
    };
    // The column's own title comes first, then the field's label, then the field name, so a header
    // has text even before the dataset is open.
    if (!c.Title.isEmpty()) return legivel(c.Title);
    if (bde::Field* f = ColumnField(section); f && !f->DisplayLabel.isEmpty()) return legivel(f->DisplayLabel);
    return legivel(c.FieldName);
}

QString DBGridModel::currentMark() const {
    const bde::Table* t = DataSet();
    if (t && t->State() == DataSetState::Insert) return QStringLiteral("*");
    if (t && t->State() == DataSetState::Edit) return QStringLiteral("I");
    return QStringLiteral("\u25B6");
}

// Grid, fixed columns, field and column can each forbid editing. m_columns is indexed last, after
// ColumnField has ruled out positions without a field.
bool DBGridModel::ColumnEditable(int column) const {
    bde::Field* f = ColumnField(column);
    return !m_readOnly && column >= m_fixedCols && f && !f->ReadOnly && f->column() >= 0 &&
           !m_columns[column].ReadOnly;
}

bool DBGridModel::CellEditable(const QModelIndex& index) const {
    if (!index.isValid() || !ColumnEditable(index.column())) return false;
    const bde::RowView* row = RowAt(index.row());
    // The row hook answers true to forbid editing, and it can only narrow what the column allows.
    return !(OnRowReadOnly && row && OnRowReadOnly(*row));
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (CellEditable(index)) {
        fl |= Qt::ItemIsEditable;
        if (m_columns[index.column()].Editor == GridEditor::CheckBox) fl |= Qt::ItemIsUserCheckable;
    }
    return fl;
}

// Writes one cell to the dataset. m_rows is not touched here: the shown copy is replaced when the
// dataset reports the change to onDataChanged. Refusals and database errors are emitted as text
// and give false.
bool DBGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!CellEditable(index)) return false;
    if (role != Qt::EditRole && role != Qt::CheckStateRole) return false;
    bde::Table* t = DataSet();
    bde::Field* f = ColumnField(index.column());
    const GridColumn& c = m_columns[index.column()];
    try {
        // The dataset edits its current row only, so the cursor goes there first; from here on the
        // row is m_currentIndex.
        if (!MoveToRow(index.row())) return false;
        QVariant v = value;
        if (role == Qt::CheckStateRole) v = value.toInt() == Qt::Checked ? c.CheckedValue : c.UncheckedValue;
        if (role == Qt::EditRole && v.toString() == cellText(m_rows[m_currentIndex], index.column(), true))
            return true; // unchanged: the row does not go into edit state
        if (OnCheckCell) {
            // The check sees the value as it would be stored, with a check box already turned into
            // its text, and runs before Edit so that a refusal doesn't put a browsed row into edit
            // state.
            if (const QString recusa = OnCheckCell(*f, v); !recusa.isEmpty()) {
                emit error(recusa);
                return false;
            }
        }
        // A row already in edit or insert state just takes the further value.
        if (t->State() == DataSetState::Browse) t->Edit();
        f->SetValue(v);
        return true;
    } catch (const bde::EDatabaseError& e) {
        emit error(e.message());
        return false;
    }
}

} // namespace vcl
