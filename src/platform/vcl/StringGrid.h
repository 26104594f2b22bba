#pragma once

#include <QHash>
#include <QTableWidget>

namespace vcl {

// A grid of texts. Cells are addressed (column, row) and the fixed rows and columns count among them:
// with one fixed row, Cells(0, 0) is the first title. Fixed cells are never edited. A column may have an
// edit mask, applied by its cell editor.
class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    int ColCount() const { return columnCount(); }
    void SetColCount(int n);
    int RowCount() const { return rowCount(); }
    void SetRowCount(int n);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int n);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // The texts of one row, all columns.
    QStringList Rows(int row) const;
    // The current cell.
    int Col() const { return currentColumn(); }
    int Row() const { return currentRow(); }
    void SetCell(int col, int row) { setCurrentCell(row, col); }

    // Cells may be typed into (off by default, as a list).
    bool Editing() const { return m_editing; }
    void SetEditing(bool on);
    void SetColumnEditMask(int col, const QString& mask);
    QString ColumnEditMask(int col) const { return m_masks.value(col); }

private:
    QTableWidgetItem* cellItem(int col, int row);
    void refreshFixed();

    QHash<int, QString> m_masks;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    bool m_editing = false;
};

} // namespace vcl
