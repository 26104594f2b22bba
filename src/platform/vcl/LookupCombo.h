#pragma once
// Lookup combos: an edit holding a code, with a list over a lookup table to choose it from.
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace bde {
class DataSource;
class Field;
class Table;
} // namespace bde

namespace vcl {

class DataLink;
class DBGridModel;
struct GridColumn;

// Reads a column list as the screens write it: "FIELD\tWIDTH\tTITLE" per column (width in characters;
// width and title may be left out).
std::vector<GridColumn> ParseSelected(const QStringList& selected);

// The read-only grid of a lookup list or dialog: a window of the table's rows around its current row,
// with the given columns. The keys and clicks move the table's cursor.
class TLookupGrid : public QTableView {
    Q_OBJECT
public:
    explicit TLookupGrid(QWidget* parent = nullptr);
    ~TLookupGrid() override;

    void SetDataSet(bde::Table* table);
    bde::Table* DataSet() const;
    void SetColumns(const std::vector<GridColumn>& columns);
    DBGridModel* GridModel() const { return m_model; }
    // The width the columns ask for, in pixels.
    int ColumnsWidth() const;

    // Up, Down, Page Up, Page Down, Ctrl+Home and Ctrl+End move the cursor; false for other keys.
    bool NavigateKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

signals:
    void rowClicked();
    void rowDoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCurrent(int row);
    void applyWidths();

    bde::DataSource* m_source;
    DBGridModel* m_model;
    std::shared_ptr<std::vector<GridColumn>> m_columns;
};

// What a lookup list or dialog is over: the table listed and searched, in its current order (it may be
// swapped at run time), the columns shown and the field whose value is the code.
class TLookupSource {
public:
    TLookupSource();
    virtual ~TLookupSource();

    void SetLookupTable(bde::Table* table);
    bde::Table* LookupTable() const;
    // Empty: the first column's field (or the table's first field without columns).
    void SetLookupField(const QString& field) { m_lookupField = field; }
    QString LookupField() const { return m_lookupField; }
    void SetColumns(const std::vector<GridColumn>& columns);
    void SetSelected(const QStringList& selected);
    const std::vector<GridColumn>& Columns() const { return *m_columns; }

    // The code of the lookup table's current row ("" when the table is closed or empty).
    QString LookupValue() const;

protected:
    // The table or the columns changed.
    virtual void lookupTableChanged() {}

private:
    QPointer<bde::Table> m_lookupTable;
    QString m_lookupField;
    std::shared_ptr<std::vector<GridColumn>> m_columns;
};

// What the lookup combos share: the code edit, its binding to a data field, and the lookup table.
// With a data source and field the chosen code is written to that field (the dataset goes into edit
// state) and the edit shows the field; without them the edit's text is the code. A code typed by hand is
// written to the field when the focus leaves the edit, before the form's Exit handler runs.
// Enter, Exit and key handlers are the form's (TForm::OnEnter/OnExit/OnKeyDown on this control).
class TwwLookupEdit : public QLineEdit, public TLookupSource {
    Q_OBJECT
public:
    explicit TwwLookupEdit(QWidget* parent = nullptr);
    ~TwwLookupEdit() override;

    void SetDataSource(bde::DataSource* source);
    bde::DataSource* DataSource() const;
    void SetDataField(const QString& field);
    QString DataField() const;

    // On (F2 in the edit, or a screen's handler), the next character typed opens the list; closing the
    // list switches it off again.
    bool AutoDropDown() const { return m_autoDropDown; }
    void SetAutoDropDown(bool on) { m_autoDropDown = on; }

    // Runs when the list closes: modified is true when a row was chosen (Enter or a click), false on Esc.
    std::function<void(bool modified)> OnCloseUp;

    // A screen's Exit check refused the code typed by hand: the field gets back the value it held before
    // the code was written, and the edit goes on showing the code, to be corrected.
    void TakeBackTyped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // A row was chosen: the code goes into the edit and the data field.
    void acceptLookupValue();
    // The list closed without a choice: the edit shows the field (or its text from before) again.
    void restoreText();
    void finishCloseUp(bool modified);
    // Moves the lookup table to the nearest key of the text, on its current order.
    void searchLookup(const QString& text);
    bde::Field* dataField() const;
    virtual void onTyped() {}

private:
    void loadFromField();
    void writeToField(const QString& code);

    // Its pending value is a code typed by hand, kept until the edit is left.
    DataLink* m_link;
    bool m_autoDropDown = false;
    bool m_writing = false;
    QString m_committedText;
    std::optional<QVariant> m_fieldBefore; // the field's value before the last code typed by hand
};

// The lookup combo: the list drops down under the edit as a grid over the lookup table. While it is
// open, typing goes on searching, Up/Down/Page keys move the row, Enter or a click chooses it, Esc closes
// it without a change.
class TwwDBLookupCombo : public TwwLookupEdit {
    Q_OBJECT
public:
    explicit TwwDBLookupCombo(QWidget* parent = nullptr);
    ~TwwDBLookupCombo() override;

    void DropDown();
    // Closes the list; with modified, the current row's code is chosen.
    void CloseUp(bool modified);
    bool DroppedDown() const { return m_dropped; }
    // The drop-down list (a frameless popup window).
    TLookupGrid* Grid() const { return m_grid; }
    int DropDownRows() const { return m_rows; }
    void SetDropDownRows(int rows) { m_rows = rows; }

    std::function<void()> OnDropDown;

    // With a caption the list is a search window of that caption (as TwwDBLookupComboDlg opens) in place
    // of the drop-down: F2 and a letter, the button or Alt+Down open it, modal, the letters typed searched.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void lookupTableChanged() override;
    void onTyped() override;

private:
    void unbindList();
    void runWindow(const QString& search);

    TLookupGrid* m_grid;
    bool m_dropped = false;
    bool m_inWindow = false;
    int m_rows = 10;
    QString m_caption;
};

} // namespace vcl
