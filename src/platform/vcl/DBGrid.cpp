#include "DBGrid.h"

#include "Dialogs.h"
#include "MaskEdit.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

namespace vcl {

using bde::DataSetState;

static QChar firstChar(const QString& s) {
    return s.isEmpty() ? QChar() : s[0];
}

// Keys typed into a cell editor: the grid's key handlers see them first, and "." becomes "," in number
// columns.
class DBGridEditorKeys : public QObject {
public:
    DBGridEditorKeys(TwwDBGrid* grid, bool decimalComma, QObject* parent)
        : QObject(parent), m_grid(grid), m_decimalComma(decimalComma) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || m_grid->m_resending) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QChar ch;
        if (!m_grid->runKeyHandlers(key, &ch)) return true; // swallowed
        if (m_decimalComma && ch == QLatin1Char('.')) ch = QLatin1Char(',');
        // Sent again, marked, so that the grid does not run its handlers when the editor passes the key
        // on to it (Enter, arrows).
        const bool changed = !ch.isNull() && ch != firstChar(key->text());
        QKeyEvent again(QEvent::KeyPress, changed ? int(ch.toUpper().unicode()) : key->key(),
                        key->modifiers(), changed ? QString(ch) : key->text(), key->isAutoRepeat(),
                        key->count());
        m_grid->m_resending = true;
        QApplication::sendEvent(watched, &again);
        m_grid->m_resending = false;
        return true;
    }

private:
    TwwDBGrid* m_grid;
    bool m_decimalComma;
};

// The in-cell editors, chosen per column.
class DBGridDelegate : public QStyledItemDelegate {
public:
    explicit DBGridDelegate(TwwDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const DBGridModel* model = m_grid->m_model;
        const int col = index.column();
        if (col < 0 || col >= int(model->Columns().size())) return nullptr;
        const GridColumn& c = model->Columns()[col];
        bde::Field* f = model->ColumnField(col);
        QWidget* editor = nullptr;
        switch (c.Editor) {
        case GridEditor::CheckBox:
            return nullptr; // toggled in place by click or space
        case GridEditor::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(!c.FixedList);
            combo->addItems(c.PickList);
            editor = combo;
            break;
        }
        case GridEditor::Control:
            if (!c.Control) return nullptr;
            c.Control->setParent(parent);
            c.Control->show();
            m_grid->m_editor = c.Control;
            return c.Control;
        case GridEditor::Default: {
            auto* edit = new TMaskEdit(parent);
            if (f && !f->EditMask.isEmpty()) edit->SetEditMask(f->EditMask);
            if (f && f->DataType() == bde::FieldType::Alpha && f->Size() > 0) edit->setMaxLength(f->Size());
            edit->setFrame(false);
            editor = edit;
            break;
        }
        }
        editor->installEventFilter(new DBGridEditorKeys(m_grid, m_grid->isNumberColumn(col), editor));
        m_grid->m_editor = editor;
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // An attached control belongs to the screen; it is only put away.
        for (const GridColumn& c : m_grid->m_model->Columns()) {
            if (c.Control == editor) {
                editor->hide();
                return;
            }
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* edit = qobject_cast<TMaskEdit*>(editor)) {
            edit->SetText(index.data(Qt::EditRole).toString());
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->isEditable()) {
            // The key that opened the editor replaces the text, as in a line edit.
            combo->setEditText(index.data(Qt::EditRole).toString());
            combo->lineEdit()->selectAll();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* edit = qobject_cast<TMaskEdit*>(editor)) {
            // A blank mask stores nothing rather than its literals.
            model->setData(index, edit->IsBlank() ? QString() : edit->Text(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() < m_grid->m_fixedCols && !index.data(Qt::BackgroundRole).isValid())
            option->backgroundBrush = m_grid->palette().button();
    }

private:
    TwwDBGrid* m_grid;
};

bool TwwDBGrid::WantsKey(int key) const {
    const bde::Table* t = DataSet();
    return key == Qt::Key_Escape && t && t->Active() &&
           (t->State() == bde::DataSetState::Edit || t->State() == bde::DataSetState::Insert);
}

namespace {
// The rows' header has a fixed width: its size hint is that width, not a measure of every row's mark, which
// the view would take again each time a row is added.
class CabecalhoDasLinhas : public QHeaderView {
public:
    explicit CabecalhoDasLinhas(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
        // As the view's own would be.
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    QSize sizeHint() const override {
        if (minimumWidth() != maximumWidth()) return QHeaderView::sizeHint();
        return {minimumWidth(), defaultSectionSize()};
    }
};
} // namespace

TwwDBGrid::TwwDBGrid(QWidget* parent)
    : QTableView(parent), m_model(new DBGridModel(this)), OnCalcRowColors(m_model->OnCalcRowColors),
      OnRowReadOnly(m_model->OnRowReadOnly), OnCheckCell(m_model->OnCheckCell),
      m_bar(new QScrollBar(Qt::Vertical)) {
    setVerticalHeader(new CabecalhoDasLinhas(this));
    setModel(m_model);
    setItemDelegate(new DBGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(true);
    // One line a row: a code or a name too long for its column is cut at its end, never broken in two.
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    horizontalHeader()->setSectionsClickable(false); // no sorting by title: the order combo sorts
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) + 8);
    // The view's own bar would count the window's rows; ours stands for the whole dataset. It takes the
    // place of the own one, which stays hidden inside the bar area.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->hide();
    verticalScrollBar()->setMaximumHeight(0);
    addScrollBarWidget(m_bar, Qt::AlignTop);
    m_bar->setRange(0, 2);
    m_bar->setPageStep(1);
    m_bar->setFocusPolicy(Qt::NoFocus);
    connect(m_bar, &QScrollBar::actionTriggered, this, &TwwDBGrid::barAction);
    SetReadOnly(false);

    connect(qApp, &QApplication::focusChanged, this, &TwwDBGrid::focusMoved);
    connect(m_model, &DBGridModel::currentRowChanged, this, &TwwDBGrid::syncCurrent);
    connect(m_model, &DBGridModel::error, this, [](const QString& message) { ShowMessage(message); });
    connect(m_model, &QAbstractItemModel::modelReset, this, &TwwDBGrid::applyWidths);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int, int) {
        if (o == Qt::Horizontal) applyWidths();
    });
}

TwwDBGrid::~TwwDBGrid() {
    // QWidget's destructor hands the focus on after this one: the slot must not run on what is left.
    disconnect(qApp, nullptr, this, nullptr);
    // Attached controls belong to the screen, not to the viewport they were shown in.
    for (const GridColumn& c : m_model->Columns())
        if (c.Control && c.Control->parentWidget() == viewport()) c.Control->setParent(nullptr);
}

void TwwDBGrid::SetDataSource(bde::DataSource* source) {
    m_model->SetDataSource(source);
    applyWidths();
}

bde::DataSource* TwwDBGrid::DataSource() const {
    return m_model->DataSource();
}

bde::Table* TwwDBGrid::DataSet() const {
    return m_model->DataSet();
}

void TwwDBGrid::SetColumns(std::vector<GridColumn> columns) {
    m_model->SetColumns(std::move(columns));
    m_widthsFor.clear();
    applyWidths();
}

const std::vector<GridColumn>& TwwDBGrid::Columns() const {
    return m_model->Columns();
}

void TwwDBGrid::SetColumnDisplayFormat(const QString& fieldName, const QString& format) {
    const int col = m_model->ColumnOfField(fieldName);
    if (col < 0) return;
    GridColumn c = m_model->Columns()[col];
    c.DisplayFormat = format;
    m_model->SetColumn(col, c);
}

void TwwDBGrid::SetColumnReadOnly(const QString& fieldName, bool readOnly) {
    const int col = m_model->ColumnOfField(fieldName);
    if (col < 0) return;
    GridColumn c = m_model->Columns()[col];
    c.ReadOnly = readOnly;
    m_model->SetColumn(col, c);
}

void TwwDBGrid::SetFixedCols(int count) {
    m_fixedCols = std::max(0, count);
    m_model->SetFixedCols(m_fixedCols);
    viewport()->update();
}

void TwwDBGrid::SetReadOnly(bool on) {
    m_model->SetReadOnly(on);
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::DoubleClicked);
}

bool TwwDBGrid::ReadOnly() const {
    return m_model->ReadOnly();
}

bool TwwDBGrid::editable() const {
    bde::Table* t = DataSet();
    return !ReadOnly() && t && t->Active();
}

bool TwwDBGrid::isNumberColumn(int column) const {
    bde::Field* f = m_model->ColumnField(column);
    return f && bde::isNumericType(f->DataType());
}

int TwwDBGrid::firstEditableColumn() const {
    // The model's answer first: asking the view whether a column is hidden lays out its header again after
    // rows came, and a list's columns are never editable.
    for (int c = m_fixedCols; c < m_model->columnCount(); ++c)
        if (m_model->ColumnEditable(c) && !isColumnHidden(c)) return c;
    return std::min(m_fixedCols, std::max(0, m_model->columnCount() - 1));
}

int TwwDBGrid::VisibleRowCount() const {
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1, viewport()->height() / rowHeight);
}

template <class F> bool TwwDBGrid::guarded(F&& action) {
    try {
        action();
        return true;
    } catch (const bde::EDatabaseError& e) {
        ShowMessage(e.message());
        m_model->Refresh();
        return false;
    }
}

int LarguraDaColuna(const QTableView& vista, int caracteres, const QString& legenda) {
    const QFontMetrics fm = vista.fontMetrics();
    const int porCaractere = std::max({1, fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0'))});
    const QHeaderView* cabecalho = vista.horizontalHeader();
    const int margem = 2 * vista.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho) + 6;
    return std::max(caracteres * porCaractere + 8,
                    cabecalho->fontMetrics().horizontalAdvance(legenda) + margem);
}

void TwwDBGrid::applyWidths() {
    QString key;
    for (int c = 0; c < m_model->columnCount(); ++c)
        key +=
            (m_model->ColumnField(c) ? m_model->ColumnField(c)->FieldName() : QString()) + QLatin1Char(';');
    if (key == m_widthsFor) return;
    m_widthsFor = key;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int chars = m_model->Columns()[c].Width;
        if (chars <= 0) {
            if (bde::Field* f = m_model->ColumnField(c)) {
                chars = f->DisplayWidth;
                if (chars <= 0 && f->DataType() == bde::FieldType::Alpha) chars = f->Size();
            }
        }
        if (chars <= 0) chars = 10;
        chars = std::min(chars, 80);
        setColumnWidth(c,
                       LarguraDaColuna(*this, chars,
                                       m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
    }
}

void TwwDBGrid::syncCurrent(int row) {
    updateBar();
    if (row < 0) return;
    const QModelIndex current = currentIndex();
    // The grid selects whole rows only (ClearAndSelect | Rows, by the view's own moves too): its current cell
    // selected is its row selected, told without asking every column.
    if (current.isValid() && current.row() == row && selectionModel()->isSelected(current)) return;
    const QModelIndex target =
        m_model->index(row, current.isValid() ? current.column() : firstEditableColumn());
    m_syncing = true;
    selectionModel()->setCurrentIndex(target,
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

void TwwDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (OnColExit && !m_inColExit && !m_model->Rebuilding() && previous.isValid() && current.isValid() &&
        previous.column() != current.column()) {
        const QScopedValueRollback<bool> once(m_inColExit, true);
        OnColExit();
    }
    if (m_syncing || m_model->Rebuilding() || !current.isValid() || current.row() == m_model->CurrentIndex())
        return;
    // A click or a key moved the view: the dataset follows, posting the row it leaves.
    const int col = current.column();
    guarded([&] { m_model->MoveToRow(current.row()); });
    if (m_model->CurrentIndex() >= 0 && currentIndex().row() != m_model->CurrentIndex()) {
        m_syncing = true;
        setCurrentIndex(m_model->index(m_model->CurrentIndex(), col));
        m_syncing = false;
    }
}

void TwwDBGrid::moveBy(int delta) {
    commitEdit();
    const int col = currentIndex().isValid() ? currentIndex().column() : firstEditableColumn();
    guarded([&] { m_model->MoveBy(delta); });
    if (m_model->CurrentIndex() >= 0) {
        m_syncing = true;
        setCurrentIndex(m_model->index(m_model->CurrentIndex(), col));
        m_syncing = false;
    }
}

void TwwDBGrid::nextCell() {
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) return;
    for (int c = cur.column() + 1; c < m_model->columnCount(); ++c) {
        if (isColumnHidden(c) || c < m_fixedCols) continue;
        setCurrentIndex(m_model->index(cur.row(), c));
        return;
    }
    // Past the last column: the first cell of the next row, which posts this one.
    bde::Table* t = DataSet();
    if (!t) return;
    const int col = firstEditableColumn();
    if (m_model->AtLast() && m_model->InsertIndex() < 0) {
        if (!(AllowInsert && editable())) return;
        guarded([&] { t->Append(); });
    } else if (m_model->InsertIndex() >= 0 && m_model->AtLast()) {
        // Enter on a new row left blank stays there: a blank row is never stored.
        if (t->State() == DataSetState::Insert && !t->Modified()) return;
        guarded([&] {
            t->Post();
            if (AllowInsert) t->Append();
        });
    } else {
        guarded([&] { m_model->MoveBy(1); });
    }
    if (m_model->CurrentIndex() >= 0) {
        m_syncing = true;
        setCurrentIndex(m_model->index(m_model->CurrentIndex(), col));
        m_syncing = false;
    }
}

bool TwwDBGrid::tabCell(bool forward) {
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) return false;
    const int step = forward ? 1 : -1;
    for (int c = cur.column() + step; c >= 0 && c < m_model->columnCount(); c += step) {
        if (isColumnHidden(c)) continue;
        setCurrentIndex(m_model->index(cur.row(), c));
        return true;
    }
    if (forward ? m_model->AtLast() : m_model->AtFirst()) return false;
    int col = forward ? 0 : m_model->columnCount() - 1;
    while (col >= 0 && col < m_model->columnCount() && isColumnHidden(col))
        col += step;
    guarded([&] { m_model->MoveBy(step); });
    if (m_model->CurrentIndex() >= 0) {
        m_syncing = true;
        setCurrentIndex(
            m_model->index(m_model->CurrentIndex(), std::clamp(col, 0, m_model->columnCount() - 1)));
        m_syncing = false;
    }
    return true;
}

void TwwDBGrid::updateBar() {
    const QSignalBlocker block(m_bar);
    bde::Table* t = DataSet();
    m_bar->setEnabled(t && t->Active() && !(m_model->AtFirst() && m_model->AtLast()));
    m_bar->setValue(m_model->AtFirst() ? 0 : m_model->AtLast() ? 2 : 1);
}

void TwwDBGrid::barAction(int action) {
    bde::Table* t = DataSet();
    if (!t || !t->Active()) return;
    commitEdit();
    const int page = std::max(1, VisibleRowCount() - 1);
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        moveBy(1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        moveBy(-1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        moveBy(page);
        break;
    case QAbstractSlider::SliderPageStepSub:
        moveBy(-page);
        break;
    case QAbstractSlider::SliderToMinimum:
        guarded([&] { t->First(); });
        break;
    case QAbstractSlider::SliderToMaximum:
        guarded([&] { t->Last(); });
        break;
    case QAbstractSlider::SliderMove: {
        const int pos = m_bar->sliderPosition();
        if (pos <= m_bar->minimum())
            guarded([&] { t->First(); });
        else if (pos >= m_bar->maximum())
            guarded([&] { t->Last(); });
        break;
    }
    default:
        break;
    }
    // The bar shows where the dataset is, not where the mouse left it.
    QMetaObject::invokeMethod(
        this, [this] { updateBar(); }, Qt::QueuedConnection);
}

// Runs OnKeyDown and OnKeyPress; false when they swallowed the key. `typed` gets the character to type
// (changed by OnKeyPress, or null).
bool TwwDBGrid::runKeyHandlers(QKeyEvent* event, QChar* typed) {
    int key = event->key();
    const QString text = event->text();
    *typed = text.size() == 1 && text[0].isPrint() ? text[0] : QChar();
    if (OnKeyDown) {
        OnKeyDown(key, event->modifiers());
        if (key == 0) return false;
    }
    if (OnKeyPress && !typed->isNull()) {
        OnKeyPress(*typed);
        if (typed->isNull()) return false;
    }
    return true;
}

void TwwDBGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers shift = event->modifiers();
    const QString text = event->text();
    if (!m_resending) {
        QChar ch;
        if (!runKeyHandlers(event, &ch)) return;
        if (!ch.isNull() && ch != firstChar(text)) {
            // The handler changed the key: the grid gets the new one instead.
            QKeyEvent replaced(QEvent::KeyPress, ch.toUpper().unicode(), shift, QString(ch));
            m_resending = true;
            keyPressEvent(&replaced);
            m_resending = false;
            return;
        }
    }
    bde::Table* t = DataSet();
    const bool ctrl = shift & Qt::ControlModifier;
    const bool active = t && t->Active();
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Insert:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        commitEdit();
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
        if (ctrl) commitEdit();
        break;
    default:
        break;
    }
    switch (key) {
    case Qt::Key_Up:
        // Leaving a new row nobody typed in drops it.
        if (active && t->State() == DataSetState::Insert && !t->Modified()) {
            guarded([&] { t->Cancel(); });
            return;
        }
        moveBy(-1);
        return;
    case Qt::Key_Down:
        if (active && m_model->AtLast() && AllowInsert && editable() &&
            !(t->State() == DataSetState::Insert && !t->Modified())) {
            guarded([&] { t->Append(); });
            return;
        }
        moveBy(1);
        return;
    case Qt::Key_PageDown:
        moveBy(std::max(1, VisibleRowCount() - 1));
        return;
    case Qt::Key_PageUp:
        moveBy(-std::max(1, VisibleRowCount() - 1));
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (ctrl) {
            if (active) guarded([&] { key == Qt::Key_Home ? t->First() : t->Last(); });
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (editable()) {
            nextCell();
            return;
        }
        event->ignore();
        return;
    case Qt::Key_Escape:
        if (active && (t->State() == DataSetState::Edit || t->State() == DataSetState::Insert)) {
            guarded([&] { t->Cancel(); });
            return;
        }
        event->ignore();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!tabCell(key == Qt::Key_Tab)) event->ignore(); // past the last cell the focus moves on
        return;
    case Qt::Key_Insert:
        if (active && AllowInsert && editable() && shift == Qt::NoModifier) guarded([&] { t->Insert(); });
        return;
    case Qt::Key_Delete:
        if (ctrl) {
            if (active && AllowDelete && editable() && !t->IsEmpty() &&
                MessageDlg(DeleteConfirmation, MsgDlgType::mtConfirmation, mbYesNo) == mrYes)
                guarded([&] { t->Delete(); });
            return;
        }
        break;
    default:
        break;
    }
    if (text == QLatin1String(".") && currentIndex().isValid() && isNumberColumn(currentIndex().column())) {
        QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, shift, QStringLiteral(","));
        const QScopedValueRollback<bool> handled(m_resending, true);
        QTableView::keyPressEvent(&comma);
        return;
    }
    // A character typed into an empty list starts its first row, as it starts an edit in a list with rows.
    if (active && t->IsEmpty() && t->State() == DataSetState::Browse && AllowInsert && editable() && !ctrl &&
        !text.isEmpty() && text.at(0).isPrint()) {
        if (!guarded([&] { t->Append(); })) return;
        if (m_model->CurrentIndex() >= 0) {
            m_syncing = true;
            setCurrentIndex(m_model->index(m_model->CurrentIndex(), firstEditableColumn()));
            m_syncing = false;
        }
    }
    // A key that opens a cell editor is handed to it: its handlers have run already.
    const QScopedValueRollback<bool> handled(m_resending, true);
    QTableView::keyPressEvent(event);
}

void TwwDBGrid::commitData(QWidget* editor) {
    if (editor == m_editor || m_committing) QTableView::commitData(editor);
}

// Writes the open cell editor's text into the row before the grid moves.
void TwwDBGrid::commitEdit() {
    QWidget* editor = m_editor;
    if (!editor || state() != QAbstractItemView::EditingState) return;
    m_editor = nullptr;
    m_committing = true;
    QTableView::commitData(editor);
    m_committing = false;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TwwDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor != m_editor) return; // already committed by a move; the delegate's own Enter comes after
    m_editor = nullptr;
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
    const bool escape = hint == QAbstractItemDelegate::RevertModelCache;
    QTableView::closeEditor(editor, enter || escape ? QAbstractItemDelegate::NoHint : hint);
    bde::Table* t = DataSet();
    if (escape && t && t->Active() &&
        (t->State() == DataSetState::Edit || t->State() == DataSetState::Insert))
        guarded([&] { t->Cancel(); });
    if (enter) nextCell();
}

void TwwDBGrid::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0) moveBy(-notches);
    event->accept();
}

void TwwDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick && indexAt(event->position().toPoint()).isValid()) OnDblClick();
}

// Enter and Exit follow the focus between the grid (or its cell editors) and the other controls of its
// window; a message box, a popup or another window taking the focus is neither.
void TwwDBGrid::focusMoved(QWidget* old, QWidget* now) {
    const bool inside = now && (now == this || isAncestorOf(now));
    if (inside && !m_focusInside) {
        m_focusInside = true;
        if (old && old->window() == window() && OnEnter) OnEnter();
    } else if (!inside && m_focusInside && now && now->window() == window()) {
        m_focusInside = false;
        if (OnExit) OnExit();
    }
}

void TwwDBGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    m_model->SetVisibleRows(VisibleRowCount());
}

void TwwDBGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    m_model->SetShown(true);
}

// A grid on a page not shown (or in a window put away) reads nothing while its dataset works.
void TwwDBGrid::hideEvent(QHideEvent* event) {
    QTableView::hideEvent(event);
    m_model->SetShown(false);
}

} // namespace vcl
