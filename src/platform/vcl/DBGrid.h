#pragma once
#include "Form.h"
// The data grid of the screens: a read-only list or an in-place editor over a dataset, showing one screen
// of rows around the dataset's current row. Scrolling moves the dataset's cursor.
#include "DBGridModel.h"

#include <QPointer>
#include <QTableView>

class QKeyEvent;
class QScrollBar;

namespace vcl {

class TwwDBGrid : public QTableView, public TKeyClaim {
    Q_OBJECT
    DBGridModel* m_model; // first: the colour hook below refers into it

public:
    explicit TwwDBGrid(QWidget* parent = nullptr);
    // Esc cancels the row being edited before the form's Cancel button sees it.
    bool WantsKey(int key) const override;
    ~TwwDBGrid() override;

    void SetDataSource(bde::DataSource* source);
    bde::DataSource* DataSource() const;
    bde::Table* DataSet() const;
    DBGridModel* GridModel() const { return m_model; }

    // No columns given: one per visible field.
    void SetColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& Columns() const;
    // Run-time changes of a column, by field name (e.g. unit prices with three decimals for some firms).
    void SetColumnDisplayFormat(const QString& fieldName, const QString& format);
    void SetColumnReadOnly(const QString& fieldName, bool readOnly);

    // Leading columns kept as labels: shown in the button colour, never edited. They scroll with the
    // others; the screens' grids fit their width.
    void SetFixedCols(int count);
    int FixedCols() const { return m_fixedCols; }

    // A read-only grid is a list: no editing, inserting or deleting.
    void SetReadOnly(bool on);
    bool ReadOnly() const;
    // Insert key inserts a row; Ctrl+Del deletes the current one after the grid's confirmation; Down on the
    // last row appends one. Both need an editable grid.
    bool AllowInsert = true;
    bool AllowDelete = true;
    QString DeleteConfirmation = QStringLiteral("Exclui o registro?");

    // Handlers, named as the screens name them. Key handlers get the key by reference: zero it to
    // swallow the key, or change it.
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    std::function<void()> OnDblClick;
    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(QChar& key)> OnKeyPress;
    // The current cell left its column (while the row it was in is still the dataset's current row when a
    // click moves to another row).
    std::function<void()> OnColExit;
    // Row colours; leave a colour invalid for the default.
    DBGridModel::RowColorsHook& OnCalcRowColors;
    // Rows never edited (e.g. one already settled elsewhere); the others as the grid and columns allow.
    DBGridModel::RowReadOnlyHook& OnRowReadOnly;
    DBGridModel::CellCheckHook& OnCheckCell;

    // The approximate scroll bar: at the top on the first row, at the bottom on the last, in the middle
    // elsewhere (the dataset has no row numbers).
    QScrollBar* RowScrollBar() const { return m_bar; }

    // Rows that fit in the view.
    int VisibleRowCount() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;

private:
    friend class DBGridDelegate;
    friend class DBGridEditorKeys;
    bool runKeyHandlers(QKeyEvent* event, QChar* typed);
    bool tabCell(bool forward);
    template <class F> bool guarded(F&& action);
    void syncCurrent(int row);
    void commitEdit();
    void moveBy(int delta);
    void nextCell();
    void applyWidths();
    void updateBar();
    void barAction(int action);
    void focusMoved(QWidget* old, QWidget* now);
    bool editable() const;
    int firstEditableColumn() const;
    bool isNumberColumn(int column) const;

    QScrollBar* m_bar;
    QPointer<QWidget> m_editor; // the open in-cell editor
    int m_fixedCols = 0;
    bool m_syncing = false;
    bool m_committing = false;
    bool m_resending = false; // a key sent again after the handlers ran
    bool m_focusInside = false;
    bool m_inColExit = false;
    QString m_widthsFor; // the fields the column widths were computed for
};

} // namespace vcl
