/*
 * Implements a code edit with a lookup list, shown either as a drop-down grid or as a search
 * window. Typed text moves the lookup table's cursor to the nearest key, and the grid merely
 * displays that cursor; a choice is therefore read from the table's current row, not from the
 * grid's selection. Closing the list ends in finishCloseUp(), which puts the code into the edit
 * and the data field or restores the earlier text. A code typed without choosing stays pending in
 * the data link until the focus leaves the edit.
 */
#include "LookupCombo.h"

#include "DBGridModel.h"
#include "DataLink.h"
#include "Dialogs.h"
#include "LookupDialog.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace vcl {

// "NOME\t30\tNome do cliente" gives field NOME, width 30 and that title. With "NOME" alone,
// value() returns empty strings for the absent parts, so the width becomes 0, which applyWidths()
// takes as not given. Entries without a field name are dropped.
std::vector<GridColumn> ParseSelected(const QStringList& selected) {
    std::vector<GridColumn> out;
    for (const QString& entry : selected) {
        const QStringList parts = entry.split(QLatin1Char('\t'));
        GridColumn c;
        c.FieldName = parts.value(0).trimmed();
        if (c.FieldName.isEmpty()) continue;
        c.Width = parts.value(1).trimmed().toInt();
        c.Title = parts.value(2);
        c.ReadOnly = true;
        out.push_back(c);
    }
    return out;
}

// ---- TLookupGrid

TLookupGrid::TLookupGrid(QWidget* parent)
    : QTableView(parent), m_source(new bde::DataSource(this)), m_model(new DBGridModel(this)),
      m_columns(std::make_shared<std::vector<GridColumn>>()) {
    m_model->SetDataSource(m_source);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model holds a window of rows around the cursor, so a scroll bar would measure that
    // window and not the table.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // resizeEvent() divides by one default row height, which holds only while the rows all keep
    // it.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One line a row: a code is never broken in two.
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(false); // no sorting by the titles
    horizontalHeader()->setHighlightSections(false);
    connect(m_model, &DBGridModel::currentRowChanged, this, &TLookupGrid::showCurrent);
    // A reset clears the view's selection and can bring other columns, so widths and current row
    // are set again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        showCurrent(m_model->CurrentIndex());
    });
}

TLookupGrid::~TLookupGrid() = default;

void TLookupGrid::SetDataSet(bde::Table* table) {
    m_source->SetDataSet(table);
    // The model is refreshed before the widths are worked out, because applyWidths() may need the
    // new table's fields. A null table is accepted and is how unbindList() releases the list.
    m_model->Refresh();
    applyWidths();
    showCurrent(m_model->CurrentIndex());
}

bde::Table* TLookupGrid::DataSet() const {
    return m_source->DataSet();
}

void TLookupGrid::SetColumns(const std::vector<GridColumn>& columns) {
    *m_columns = columns;
    m_model->SetColumns(columns);
    applyWidths();
}

int TLookupGrid::ColumnsWidth() const {
    // Counts the frame on both sides; the row header and vertical scroll bar are hidden and take
    // no room.
    int w = 2 * frameWidth();
    for (int c = 0; c < m_model->columnCount(); ++c)
        w += columnWidth(c);
    return w;
}

void TLookupGrid::applyWidths() {
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int chars = 0;
        if (c < int(m_columns->size())) chars = (*m_columns)[c].Width;
        // Without a given width the field's DisplayWidth is used, then its size held between 4 and
        // 40: size 60 gives 40, size 2 gives 4. A column with no field falls through to 10.
        if (chars <= 0)
            if (bde::Field* f = m_model->ColumnField(c))
                chars = f->DisplayWidth > 0 ? f->DisplayWidth : std::clamp(f->Size(), 4, 40);
        if (chars <= 0) chars = 10;
        setColumnWidth(c,
                       LarguraDaColuna(*this, chars,
                                       m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
    }
}

void TLookupGrid::showCurrent(int row) {
    // A row outside the model's window leaves nothing selected, so the grid never marks a row that
    // is not the table's current one.
    if (row < 0 || row >= m_model->rowCount()) {
        clearSelection();
        return;
    }
    // With no current cell the column is -1, which max() turns into the first column.
    const QModelIndex at = m_model->index(row, std::max(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Moves the table's cursor, not the view's; the selection follows through currentRowChanged. The
// result tells the caller whether the key was used up or still has to be handled.
bool TLookupGrid::NavigateKey(int key, Qt::KeyboardModifiers modifiers) {
    bde::Table* t = DataSet();
    if (!t || !t->Active()) return false;
    // One row less than fits, so a row stays in sight as a landmark: with 10 visible rows a page
    // moves 9. It never drops below 1.
    const int page = std::max(1, m_model->VisibleRows() - 1);
    switch (key) {
    case Qt::Key_Up:
        m_model->MoveBy(-1);
        return true;
    case Qt::Key_Down:
        m_model->MoveBy(1);
        return true;
    case Qt::Key_PageUp:
        m_model->MoveBy(-page);
        return true;
    case Qt::Key_PageDown:
        m_model->MoveBy(page);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Plain Home and End are left to the caller, so in the combo they move the text cursor of
        // the edit.
        if (!(modifiers & Qt::ControlModifier)) return false;
        key == Qt::Key_Home ? t->First() : t->Last();
        return true;
    default:
        return false;
    }
}

void TLookupGrid::keyPressEvent(QKeyEvent* event) {
    // Qt does not support exceptions leaving an event handler, so a database error ends here as a
    // message.
    try {
        if (NavigateKey(event->key(), event->modifiers())) return;
    } catch (const bde::EDatabaseError& e) {
        MessageDlg(e.message(), MsgDlgType::mtError, mbOK);
        return;
    }
    QTableView::keyPressEvent(event);
}

void TLookupGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid()) {
        QTableView::mousePressEvent(event);
        return;
    }
    // The base class is not called for a valid row; the selection comes from the moved cursor. The
    // signal must follow a successful move, since its receiver reads the code from the table's
    // current row.
    if (m_model->MoveToRow(at.row())) emit rowClicked();
}

void TLookupGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this event in place of the second press, so the cursor is set here too before
    // signalling.
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && m_model->MoveToRow(at.row())) emit rowDoubleClicked();
}

void TLookupGrid::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch is 120, which gives 3 rows; turning it away from the user is positive
    // and moves up. Deltas smaller than 40 round to 0 and move nothing.
    const int steps = event->angleDelta().y() / 40;
    if (steps != 0 && DataSet() && DataSet()->Active()) m_model->MoveBy(-steps);
    event->accept();
}

void TLookupGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    // A row that fits only in part is not counted: 200 pixels with rows of 24 give 8.
    m_model->SetVisibleRows(std::max(1, viewport()->height() / rowHeight));
}

// ---- TLookupSource

TLookupSource::TLookupSource() : m_columns(std::make_shared<std::vector<GridColumn>>()) {}

TLookupSource::~TLookupSource() = default;

void TLookupSource::SetLookupTable(bde::Table* table) {
    // Held by a QPointer and not owned: once the table is destroyed LookupTable() returns null,
    // which the methods here check for.
    m_lookupTable = table;
    // Called after the new table is stored, so an override already reads the new state.
    lookupTableChanged();
}

bde::Table* TLookupSource::LookupTable() const {
    return m_lookupTable;
}

void TLookupSource::SetColumns(const std::vector<GridColumn>& columns) {
    *m_columns = columns;
    lookupTableChanged();
}

void TLookupSource::SetSelected(const QStringList& selected) {
    SetColumns(ParseSelected(selected));
}

QString TLookupSource::LookupValue() const {
    bde::Table* t = m_lookupTable;
    if (!t || !t->Active() || t->IsEmpty()) return {};
    QString name = m_lookupField;
    if (name.isEmpty() && !m_columns->empty()) name = m_columns->front().FieldName;
    bde::Field* f = name.isEmpty() ? t->Fields(0) : t->FindField(name);
    // An empty result may mean an empty table or an empty code, which is why finishCloseUp() tests
    // the table and not this value.
    return f ? f->AsString() : QString();
}

// ---- TwwLookupEdit

TwwLookupEdit::TwwLookupEdit(QWidget* parent) : QLineEdit(parent), m_link(new DataLink(this)) {
    m_link->SetKeepModified(true);
    m_link->OnDataChange = [this] { loadFromField(); };
    m_link->OnStateChange = [this] {
        // Posted or cancelled: the field is what it shows now.
        if (m_link->State() == bde::DataSetState::Browse) loadFromField();
    };
    // textEdited is emitted for the user's edits and not for setText(), so loading the field does
    // not mark it as modified.
    connect(this, &QLineEdit::textEdited, this, [this] {
        // Must come before onTyped(), which can run a whole search window; that window's
        // finishCloseUp() clears the mark, and setting it afterwards would leave a chosen code
        // pending.
        m_link->Modify();
        onTyped();
    });
}

TwwLookupEdit::~TwwLookupEdit() {
    // The link outlives this part of the edit; the source's signals must not reach it.
    m_link->OnDataChange = nullptr;
    m_link->OnStateChange = nullptr;
}

void TwwLookupEdit::SetDataSource(bde::DataSource* source) {
    m_link->SetDataSource(source);
}

bde::DataSource* TwwLookupEdit::DataSource() const {
    return m_link->DataSource();
}

void TwwLookupEdit::SetDataField(const QString& field) {
    m_link->SetFieldName(field);
}

QString TwwLookupEdit::DataField() const {
    return m_link->FieldName();
}

bde::Field* TwwLookupEdit::dataField() const {
    return m_link->Field();
}

void TwwLookupEdit::loadFromField() {
    // Writing to the field can call back into this method, and reloading then would replace the
    // text being written.
    if (m_writing) return;
    if (bde::Field* f = dataField()) {
        setText(f->AsString());
        // Reads the text back from the edit, so that what is remembered is what the edit really
        // holds.
        m_committedText = text();
        m_link->ClearModified();
    }
}

void TwwLookupEdit::writeToField(const QString& code) {
    bde::Field* f = dataField();
    if (!f) return;
    bde::Table* t = f->DataSet();
    // Set before Edit(), since entering edit state may already notify the link while the field
    // still holds its old value.
    m_writing = true;
    try {
        // A table already being edited or inserted into takes the value as it is; one in Browse is
        // first put into edit state.
        if (t->State() == bde::DataSetState::Browse) t->Edit();
        f->SetAsString(code);
    } catch (const bde::EDatabaseError& e) {
        // Cleared before loadFromField(), which would otherwise return without showing the field's
        // value again.
        m_writing = false;
        MessageDlg(e.message(), MsgDlgType::mtError, mbOK);
        loadFromField();
        return;
    }
    m_writing = false;
}

void TwwLookupEdit::acceptLookupValue() {
    const QString code = LookupValue();
    setText(code);
    writeToField(code);
    // Takes text() and not code: if the field refused the code, writeToField() has put the field's
    // own value back in the edit, and that is what must be remembered.
    m_committedText = text();
    m_link->ClearModified();
}

// The remembered text serves an edit without a field; where there is a field, the load at the end
// has the last word.
void TwwLookupEdit::restoreText() {
    setText(m_committedText);
    m_link->ClearModified();
    loadFromField();
}

void TwwLookupEdit::finishCloseUp(bool modified) {
    m_autoDropDown = false;
    bde::Table* t = LookupTable();
    modified = modified && t && t->Active() && !t->IsEmpty(); // an empty list chooses nothing
    if (modified)
        acceptLookupValue();
    else
        restoreText();
    // Runs last, when edit and field are settled. It gets the corrected flag: Enter on an empty
    // list reports false.
    if (OnCloseUp) OnCloseUp(modified);
}

void TwwLookupEdit::searchLookup(const QString& typed) {
    bde::Table* t = LookupTable();
    // Empty text leaves the row where it is, and an order without key fields offers nothing to
    // search by.
    if (!t || !t->Active() || typed.isEmpty() || t->IndexFieldCount() == 0) return;
    try {
        t->FindNearest({typed});
    } catch (const bde::EDatabaseError&) {
        // A partial text the key field cannot take yet: the row stays.
    }
}

void TwwLookupEdit::keyPressEvent(QKeyEvent* event) {
    // F2 does not open the list itself; it sets the flag that onTyped() reads at the next
    // character.
    if (event->key() == Qt::Key_F2 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_autoDropDown = true;
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TwwLookupEdit::focusOutEvent(QFocusEvent* event) {
    // Leaving the control (not for its own list) writes a code typed by hand.
    // Only the code written as it leaves now can be taken back by the Exit check that follows.
    if (event->reason() != Qt::PopupFocusReason) m_fieldBefore.reset();
    if (event->reason() != Qt::PopupFocusReason && m_link->Modified()) {
        if (bde::Field* f = dataField(); f && f->AsString() != text()) {
            // Kept as a value and not as text, so TakeBackTyped() can compare and restore exactly
            // what was there. A text equal to the field's is not written at all, which avoids
            // putting the table into edit state for nothing.
            m_fieldBefore = f->Value();
            writeToField(text());
        }
        m_committedText = text();
        m_link->ClearModified();
    }
    // QLineEdit emits editingFinished from here, so the field is written first.
    QLineEdit::focusOutEvent(event);
}

void TwwLookupEdit::TakeBackTyped() {
    // Emptied as it is read, so a second call does nothing.
    const std::optional<QVariant> antes = std::exchange(m_fieldBefore, std::nullopt);
    bde::Field* f = dataField();
    if (!antes || !f || f->Value() == *antes) return;
    bde::Table* t = f->DataSet();
    if (t->State() == bde::DataSetState::Browse) return; // posted since: not the typing's any more
    // Keeps the restored value out of the edit: if the field held 7 and 12 was refused, the field
    // returns to 7 while the edit still shows 12.
    m_writing = true;
    try {
        f->SetValue(*antes);
    } catch (const bde::EDatabaseError& e) {
        MessageDlg(e.message(), MsgDlgType::mtError, mbOK);
    }
    m_writing = false;
}

// ---- TwwDBLookupCombo

TwwDBLookupCombo::TwwDBLookupCombo(QWidget* parent) : TwwLookupEdit(parent), m_grid(new TLookupGrid(this)) {
    m_grid->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_grid->setObjectName(QStringLiteral("LookupList"));
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &TLookupGrid::rowClicked, this, [this] { CloseUp(true); });
    QAction* button = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(button, &QAction::triggered, this, [this] {
        if (m_dropped)
            CloseUp(false);
        else
            DropDown();
    });
}

TwwDBLookupCombo::~TwwDBLookupCombo() {
    // The list is deleted with this edit's QWidget part; it must not call back into this one then.
    m_grid->removeEventFilter(this);
    m_grid->viewport()->removeEventFilter(this);
    m_dropped = false;
}

void TwwDBLookupCombo::lookupTableChanged() {
    // An open list shows the rows of the table or columns just replaced, so it closes without a
    // choice. The search window was given its own table and columns and is left alone.
    if (m_dropped && !m_inWindow) CloseUp(false);
    m_grid->SetColumns(Columns());
}

void TwwDBLookupCombo::unbindList() {
    // A closed list is bound to nothing: the table's moves (a code located on every item) would read a
    // window of rows around each for a list nobody sees.
    if (!m_dropped && m_grid->DataSet()) m_grid->SetDataSet(nullptr);
}

void TwwDBLookupCombo::DropDown() {
    bde::Table* t = LookupTable();
    if (m_dropped || !t || !t->Active()) return;
    if (!m_caption.isEmpty()) {
        runWindow(QString());
        return;
    }
    // Bound before the columns are set, so their widths can come from the table's fields;
    // ColumnsWidth() below depends on them.
    m_grid->SetDataSet(t);
    m_grid->SetColumns(Columns());
    const int rowHeight = m_grid->verticalHeader()->defaultSectionSize();
    const int height =
        m_rows * rowHeight + m_grid->horizontalHeader()->sizeHint().height() + 2 * m_grid->frameWidth();
    const int width = std::max(this->width(), m_grid->ColumnsWidth());
    QPoint at = mapToGlobal(QPoint(0, this->height()));
    if (const QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        // A list that would pass the bottom of the screen goes above the edit: with a height of
        // 268 and the edit's top at 976, it starts at 708.
        if (at.y() + height > avail.bottom()) at.setY(mapToGlobal(QPoint(0, 0)).y() - height);
        // On a screen from 0 to 1919, a list 800 wide starts at 1119 at most. The inner max()
        // keeps the upper bound from falling under the lower one, which std::clamp does not allow,
        // when the list is wider than the screen.
        at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() - width)));
    }
    m_grid->setGeometry(QRect(at, QSize(width, height)));
    // Set before the handler runs, so a DropDown() called from it returns at once.
    m_dropped = true;
    if (OnDropDown) OnDropDown();
    // The list takes the keyboard focus, so the form's key routing leaves the keys to the list;
    // the keys typed there come back to this edit.
    m_grid->setFocus(Qt::PopupFocusReason);
    m_grid->show();
    m_grid->raise();
}

void TwwDBLookupCombo::runWindow(const QString& search) {
    TwwLookupDialog window;
    window.SetCaption(m_caption);
    // Window and combo work on the same table, so the row current when the window closes is the
    // one finishCloseUp() reads.
    window.SetLookupTable(LookupTable());
    window.SetLookupField(LookupField());
    window.SetColumns(Columns());
    m_dropped = true;
    // Makes CloseUp() and focusOutEvent() stand back while the window has the focus.
    m_inWindow = true;
    if (OnDropDown) OnDropDown();
    // Events go on being handled while the modal window is open, and the combo may be deleted
    // meanwhile; its members must not be touched then.
    const QPointer<TwwDBLookupCombo> self(this);
    const bool chosen = window.Execute(this, search);
    if (!self) return;
    m_inWindow = false;
    m_dropped = false;
    finishCloseUp(chosen);
    setFocus();
}

void TwwDBLookupCombo::CloseUp(bool modified) {
    // The search window closes itself, with its OK or Cancel.
    if (m_inWindow) return;
    if (m_dropped) {
        // Cleared before hide(), whose Hide event passes through eventFilter() and would otherwise
        // count as closing without a choice, ahead of the real result.
        m_dropped = false;
        m_grid->hide();
    }
    finishCloseUp(modified);
    unbindList();
}

void TwwDBLookupCombo::onTyped() {
    // With a caption, the first character after F2 is handed to the window as its search text, and
    // the edit does no search of its own.
    if (!m_caption.isEmpty() && AutoDropDown() && !m_dropped && !text().isEmpty()) {
        bde::Table* t = LookupTable();
        if (t && t->Active()) runWindow(text());
        return;
    }
    // Searching comes first, so the list opens on the row found.
    searchLookup(text());
    if (AutoDropDown() && !m_dropped && !text().isEmpty()) DropDown();
}

void TwwDBLookupCombo::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (m_dropped) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            CloseUp(true);
            // Enter stops here while the list is open: QLineEdit does not see it and emits no
            // returnPressed.
            return;
        case Qt::Key_Escape:
            CloseUp(false);
            return;
        default:
            break;
        }
        try {
            // Keys the grid does not use go on to the edit as typing, which searches again through
            // onTyped().
            if (m_grid->NavigateKey(key, event->modifiers())) return;
        } catch (const bde::EDatabaseError& e) {
            MessageDlg(e.message(), MsgDlgType::mtError, mbOK);
            return;
        }
    } else if (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        DropDown();
        return;
    }
    TwwLookupEdit::keyPressEvent(event);
}

void TwwDBLookupCombo::focusOutEvent(QFocusEvent* event) {
    // The search window is the combo's own list: the letters typed are a search, not a code.
    if (m_inWindow) {
        // Calls QLineEdit directly, passing over the base class that would write the search
        // letters to the field.
        QLineEdit::focusOutEvent(event);
        return;
    }
    // Closing first restores the text and clears the modified mark, so the base class finds
    // nothing to write and a half-typed search does not end up in the field.
    if (m_dropped && event->reason() != Qt::PopupFocusReason) CloseUp(false);
    TwwLookupEdit::focusOutEvent(event);
}

bool TwwDBLookupCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_grid && watched != m_grid->viewport()) return TwwLookupEdit::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        // Keys typed while the list is open belong to the edit: it searches, moves the list or closes it.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab)
            CloseUp(true);
        // Returning true afterwards keeps the grid from handling the same key, or Down would move
        // two rows. On Tab the list is already closed here, with its row chosen, and the edit
        // receives the key as usual.
        QApplication::sendEvent(this, event);
        return true;
    case QEvent::Hide:
        // Closed from outside (a click elsewhere): no choice.
        if (watched == m_grid && m_dropped) {
            // Cleared before finishCloseUp(), so an OnCloseUp handler finds the list closed.
            m_dropped = false;
            finishCloseUp(false);
            unbindList();
        }
        return false;
    default:
        return false;
    }
}

} // namespace vcl
