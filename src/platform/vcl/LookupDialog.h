#pragma once
// Lookup dialogs: a modal search window over a table, and the code edit that opens it.
#include "LookupCombo.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace vcl {

// The search window: its caption, a grid over the lookup table, a search box "&Localizar:" that moves the
// grid as the user types (nearest key on the table's current order), and "OK"/"Cancelar". Enter in the
// search box or a double click on a row is OK; Up and Down in the search box move the grid.
class TwwLookupForm : public QDialog {
    Q_OBJECT
public:
    explicit TwwLookupForm(QWidget* parent = nullptr);
    ~TwwLookupForm() override;

    QLabel* SearchLabel;
    QLineEdit* SearchEdit;
    TLookupGrid* Grid;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Showing focuses the search box with its text unselected, so that typing goes on after a letter
    // that opened the window.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(const QString& text);
};

// The dialog as screens hold it: set it up, then Execute() shows it modally. OK leaves the lookup table
// on the chosen row and returns true; Cancel returns false. While it runs, tests reach the window
// through QApplication::activeModalWidget() (a TwwLookupForm).
class TwwLookupDialog : public QObject, public TLookupSource {
    Q_OBJECT
public:
    explicit TwwLookupDialog(QObject* parent = nullptr);
    ~TwwLookupDialog() override;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }

    // Shows the window over `over` (its window is the dialog's parent); `search` starts the search box.
    bool Execute(QWidget* over = nullptr, const QString& search = {});

private:
    QString m_caption;
};

// The code edit with a button that opens the search window. F2 makes the next character typed open it,
// with that text in the search box; closing the window switches this off. OK writes the chosen code as
// the lookup combo does.
class TwwDBLookupComboDlg : public TwwLookupEdit {
    Q_OBJECT
public:
    explicit TwwDBLookupComboDlg(QWidget* parent = nullptr);
    ~TwwDBLookupComboDlg() override;

    QString Caption() const { return m_dialog->Caption(); }
    void SetCaption(const QString& caption) { m_dialog->SetCaption(caption); }

    // Opens the search window; true when a row was chosen.
    bool Execute();
    TwwLookupDialog* Dialog() const { return m_dialog; }

    // Runs as the search window is about to open (a screen may put the lookup table in another order).
    std::function<void()> OnBeforeDropDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void lookupTableChanged() override;
    void onTyped() override;

private:
    bool run(const QString& search);
    TwwLookupDialog* m_dialog;
    bool m_running = false;
};

} // namespace vcl
