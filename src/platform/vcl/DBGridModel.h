#pragma once
// A table model that shows a window of a dataset's rows around its current row. It never reads the whole
// table: the rows on show are peeked from the dataset each time the cursor moves or the data changes, and
// the row number of a row is only its place in that window.
#include "platform/bde/RowView.h"
#include "platform/bde/SourceListener.h"
#include "platform/bde/Table.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace bde {
class DataSource;
class Field;
class Table;
enum class DataEvent;
} // namespace bde

class QTableView;

namespace vcl {

// How a column edits its field in a grid.
enum class GridEditor {
    Default,  // the field's EditMask when it has one, a line edit otherwise
    CheckBox, // stores CheckedValue / UncheckedValue ("Sim"/"Não")
    ComboBox, // picks from PickList (typed text is accepted unless the combo is a fixed list)
    Control,  // an attached control shown over the cell while editing (the caller owns it)
};

// The width of a grid column of `caracteres` characters: room for as many digits (codes, amounts and
// dates are digits, wider than the average letter), and never less than its caption in the header.
int LarguraDaColuna(const QTableView& vista, int caracteres, const QString& legenda);

struct GridColumn {
    GridColumn() = default;
    GridColumn(QString fieldName, QString title = {}, int width = 0, QString displayFormat = {},
               bool readOnly = false)
        : FieldName(std::move(fieldName)), Title(std::move(title)), Width(width),
          DisplayFormat(std::move(displayFormat)), ReadOnly(readOnly) {}

    QString FieldName;
    QString Title;         // empty: the field's DisplayLabel, or its name
    int Width = 0;         // in characters; 0: the field's DisplayWidth, or its size
    QString DisplayFormat; // overrides the field's for this column
    bool ReadOnly = false;
    GridEditor Editor = GridEditor::Default;
    QString CheckedValue = QStringLiteral("Sim");
    QString UncheckedValue = QStringLiteral("Não");
    QStringList PickList;
    bool FixedList = false;     // the combo takes only the values of PickList
    QWidget* Control = nullptr; // for GridEditor::Control
};

class DBGridModel : public QAbstractTableModel, private bde::SourceListener {
    Q_OBJECT
public:
    using RowColorsHook = std::function<void(const bde::RowView&, QColor& background, QColor& foreground)>;

    explicit DBGridModel(QObject* parent = nullptr);
    ~DBGridModel() override;

    void SetDataSource(bde::DataSource* source);
    bde::DataSource* DataSource() const;
    bde::Table* DataSet() const;

    // No columns given: one per visible field of the dataset.
    void SetColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& Columns() const { return m_columns; }
    // Changes one column in place (run-time format or read-only switches).
    void SetColumn(int column, const GridColumn& settings);
    bde::Field* ColumnField(int column) const;         // nullptr when the dataset lacks it
    int ColumnOfField(const QString& fieldName) const; // -1 when not shown

    // How many rows the view shows; the window holds at most this many.
    void SetVisibleRows(int rows);
    int VisibleRows() const { return m_visibleRows; }

    // The window: its row `CurrentIndex()` is the dataset's current row.
    int CurrentIndex() const { return m_currentIndex; }
    qint64 RowId(int row) const;
    const bde::RowView* RowAt(int row) const;

    // Cursor moves asked by the view: make window row `row` current; move the cursor by `delta` rows,
    // keeping the current row at the same place on screen when it can.
    bool MoveToRow(int row);
    void MoveBy(int delta);

    // Reads the window again around the dataset's current row.
    void Refresh();

    // Whether the view is on screen. A hidden view's model reads nothing when the dataset moves or
    // changes; it reads the window once, when shown again.
    void SetShown(bool shown);
    bool Shown() const { return m_shown; }

    // A read-only model refuses every edit; columns and fields may refuse their own.
    void SetReadOnly(bool on) { m_readOnly = on; }
    bool ReadOnly() const { return m_readOnly; }
    bool ColumnEditable(int column) const;
    // Leading columns that are never edited (a grid's fixed columns).
    void SetFixedCols(int count) { m_fixedCols = count; }
    // The window row of a row being inserted, -1 when none.
    int InsertIndex() const { return m_insertIndex; }
    // Whether the current row is the first (last) of the dataset, as the last read of the window saw it.
    bool AtFirst() const { return m_atFirst; }
    bool AtLast() const { return m_atLast; }
    // True while the window is being re-read: the view's own index moves then are not the user's.
    bool Rebuilding() const { return m_rebuilding; }

    RowColorsHook OnCalcRowColors;
    // Rows that refuse every edit, judged on the row as the window holds it.
    using RowReadOnlyHook = std::function<bool(const bde::RowView&)>;
    RowReadOnlyHook OnRowReadOnly;
    // A value typed in a cell, judged before it is stored (the dataset on its row): a text refuses it, shown
    // to the user, and the cell keeps what it held.
    using CellCheckHook = std::function<QString(const bde::Field&, const QVariant&)>;
    CellCheckHook OnCheckCell;
    bool CellEditable(const QModelIndex& index) const;

    // A count of the rows read from the dataset to fill the window, for tests.
    qint64 RowsFetched() const { return m_rowsFetched; }
    void ResetRowsFetched() { m_rowsFetched = 0; }

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The window was re-read; the dataset's current row is at `row`.
    void currentRowChanged(int row);
    // The dataset refused a value or a move (the message as the engine gives it).
    void error(const QString& message);

private:
    // bde::SourceListener: every event of the source, whatever field it touches.
    int listenedColumn() const override { return kEveryColumn; }
    void sourceDataChanged(bde::DataEvent event, int field) override { onDataChanged(event, field); }
    void sourceStateChanged() override {}
    void onDataChanged(bde::DataEvent event, int field);
    static constexpr int kNoWish = -1000000;
    void resolveFields();
    void rebuild(int wantedIndex);
    bool joinsOwnPost(bde::Table& t, const bde::RowView& cur, const bde::Table::RowsMark& now) const;
    void joinPosted(bde::RowView posted, bde::Table::RowsMark mark);
    void tellCurrent(int oldCurrent); // the current row's header marks and currentRowChanged
    QString cellText(const bde::RowView& row, int column, bool editing) const;
    QString currentMark() const; // the current row's header: inserting, editing or browsing

    QPointer<bde::DataSource> m_source;
    std::vector<GridColumn> m_columns;
    bool m_autoColumns = true;
    std::vector<bde::Field*> m_fields;
    std::vector<bde::RowView> m_rows;
    int m_currentIndex = -1;
    int m_insertIndex = -1;
    bool m_readOnly = false;
    int m_fixedCols = 0;
    bool m_atFirst = true, m_atLast = true;
    int m_visibleRows = 20;
    bool m_moving = false;
    bool m_rebuilding = false;
    bool m_shown = true;
    bool m_stale = false; // an event came while hidden
    qint64 m_rowsFetched = 0;
    bde::Table::RowsMark m_mark; // what the rows shown were read under
    int m_markRows = 0;          // and how many were asked
    bool m_lastJoined = false;   // the last rebuild joined the row just posted to the rows shown
    QString m_markShown;         // the current row's header as last told to the view
};

} // namespace vcl
