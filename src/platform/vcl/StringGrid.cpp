/*
 * Keeps a table of texts whose leading rows and columns act as titles. Changes to the size or to
 * the fixed counts end in refreshFixed, which sets the flags and background of the existing items
 * and creates the missing title ones; an ordinary cell can stay without an item until it is
 * written. When an editor opens, the delegate asks the grid for the column's mask. Callers give
 * column then row, Qt takes row then column, so the order is swapped at each call into Qt.
 */
#include "platform/vcl/StringGrid.h"

#include "platform/vcl/MaskEdit.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace vcl {

namespace {

// The cell editor: a mask edit when the column has a mask, the usual line edit otherwise.
class MaskDelegate : public QStyledItemDelegate {
public:
    explicit MaskDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QString mask = m_grid->ColumnEditMask(index.column());
        if (mask.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* edit = new TMaskEdit(parent);
        edit->SetEditMask(mask);
        edit->setFrame(false);
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The editor decides the path here and in setModelData, not the column's present mask, so
        // changing the mask while a cell is open does not upset that editor.
        if (auto* edit = dynamic_cast<TMaskEdit*>(editor); edit && !edit->EditMask().isEmpty()) {
            edit->SetText(index.data(Qt::EditRole).toString());
            // Typing starts at the first position of the mask, not after the text just set.
            edit->setCursorPosition(0);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* edit = dynamic_cast<TMaskEdit*>(editor); edit && !edit->EditMask().isEmpty()) {
            // The base class would store the editor's user property rather than what Text() gives.
            model->setData(index, edit->Text(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TStringGrid* m_grid;
};

} // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(5, 5, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(SingleSelection);
    setItemDelegate(new MaskDelegate(this));
    SetEditing(false);
    // With the default single fixed row and column this makes nine title items in the 5 x 5 grid
    // and puts the current cell at (1, 1).
    refreshFixed();
}

void TStringGrid::SetColCount(int n) {
    setColumnCount(qMax(0, n));
    refreshFixed();
}

void TStringGrid::SetRowCount(int n) {
    setRowCount(qMax(0, n));
    refreshFixed();
}

void TStringGrid::SetFixedRows(int n) {
    // Not capped at the row count: with more fixed rows than rows, every cell is a title.
    m_fixedRows = qMax(0, n);
    refreshFixed();
}

void TStringGrid::SetFixedCols(int n) {
    m_fixedCols = qMax(0, n);
    refreshFixed();
}

void TStringGrid::SetEditing(bool on) {
    m_editing = on;
    // Applies to the whole grid; title cells stay closed even when on, because their flags lack
    // ItemIsEditable.
    setEditTriggers(on ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void TStringGrid::SetColumnEditMask(int col, const QString& mask) {
    if (mask.isEmpty())
        m_masks.remove(col);
    else
        m_masks.insert(col, mask);
}

QTableWidgetItem* TStringGrid::cellItem(int col, int row) {
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
        // A new item starts with Qt's default flags, editable among them, so one in the title area
        // must go through refreshFixed.
        if (row < m_fixedRows || col < m_fixedCols) refreshFixed();
    }
    return it;
}

QString TStringGrid::Cells(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    // A cell never written has no item and reads as an empty text.
    return it ? it->text() : QString();
}

void TStringGrid::SetCells(int col, int row, const QString& text) {
    // cellItem checks no bounds itself, so a cell outside the grid is dropped here.
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
    cellItem(col, row)->setText(text);
}

QStringList TStringGrid::Rows(int row) const {
    QStringList texts;
    for (int c = 0; c < columnCount(); ++c) texts << Cells(c, row);
    return texts;
}

// Fixed cells look like titles and take neither the focus nor an editor.
void TStringGrid::refreshFixed() {
    const QBrush title = palette().button();
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            const bool fixed = r < m_fixedRows || c < m_fixedCols;
            QTableWidgetItem* it = item(r, c);
            if (!it) {
                // Qt treats a cell without an item as enabled and editable, so an ordinary one
                // needs none.
                if (!fixed) continue;
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            const Qt::ItemFlags open = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
            // Ordinary items are set as well: going from two fixed rows to one must reopen row 1.
            // This also clears a background given to them elsewhere.
            it->setFlags(fixed ? Qt::ItemIsEnabled : open);
            it->setBackground(fixed ? title : QBrush());
        }
    }
    // Also true when there is no current cell (-1). If the titles fill the grid, the current cell
    // stays as it is.
    if (currentRow() < m_fixedRows || currentColumn() < m_fixedCols) {
        if (m_fixedRows < rowCount() && m_fixedCols < columnCount()) setCurrentCell(m_fixedRows, m_fixedCols);
    }
}

} // namespace vcl
