/*
 * Runs a modal search straight on the lookup table and gives the result back as that table's
 * current row. The code edit's button, Alt+Down and, with AutoDropDown() on, typed text all end in
 * run(), which refreshes the dialog's setup and calls its Execute(). That builds the form on the
 * stack, points its grid at the table and blocks until the window closes. No value is passed back,
 * just whether a row was chosen, and finishCloseUp() gets that answer afterwards.
 */
#include "LookupDialog.h"

#include "DBGridModel.h"
#include "Dialogs.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace vcl {

// ---- TwwLookupForm

TwwLookupForm::TwwLookupForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TwwLookupForm"));
    auto* layout = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    SearchLabel = new QLabel(QStringLiteral("&Localizar:"), this);
    SearchEdit = new QLineEdit(this);
    SearchEdit->setObjectName(QStringLiteral("Localizar"));
    SearchLabel->setBuddy(SearchEdit);
    searchRow->addWidget(SearchLabel);
    searchRow->addWidget(SearchEdit, 1);
    layout->addLayout(searchRow);

    Grid = new TLookupGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    layout->addWidget(Grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, OK is what Enter presses from the search box.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancelar"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &TLookupGrid::rowDoubleClicked, this, &QDialog::accept);
    // textEdited comes from the user's edits and not from setText(), so Execute() has to emit it
    // by hand for a starting text.
    connect(SearchEdit, &QLineEdit::textEdited, this, &TwwLookupForm::search);
    SearchEdit->installEventFilter(this);
    setTabOrder(SearchEdit, Grid);
    setTabOrder(Grid, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
}

TwwLookupForm::~TwwLookupForm() = default;

// The base class goes first because showing a dialog can give the box the focus and select its
// text. Cleared any earlier, the selection could come back and the next keystroke would replace
// the text.
void TwwLookupForm::setVisible(bool visible) {
    QDialog::setVisible(visible);
    if (!visible) return;
    SearchEdit->setFocus();
    SearchEdit->deselect();
    SearchEdit->end(false);
}

void TwwLookupForm::search(const QString& text) {
    bde::Table* t = Grid->DataSet();
    if (!t || !t->Active() || t->IndexFieldCount() == 0) return;
    try {
        // An emptied box goes back to the first row of the current order.
        if (text.isEmpty())
            t->First();
        else
            t->FindNearest({text});
    } catch (const bde::EDatabaseError&) {
        // A partial text the key field cannot take yet: the row stays.
    }
}

bool TwwLookupForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SearchEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool paging = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                            key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
        if (paging) {
            try {
                Grid->NavigateKey(key->key(), key->modifiers());
            } catch (const bde::EDatabaseError& e) {
                MessageDlg(e.message(), MsgDlgType::mtError, mbOK);
            }
            // The key is used up even when the move failed, so the line edit does not act on it
            // and the focus stays in the box. The error is shown above because an exception must
            // not leave through Qt's event dispatch.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- TwwLookupDialog

TwwLookupDialog::TwwLookupDialog(QObject* parent) : QObject(parent) {}

TwwLookupDialog::~TwwLookupDialog() = default;

bool TwwLookupDialog::Execute(QWidget* over, const QString& search) {
    bde::Table* t = LookupTable();
    if (!t || !t->Active()) return false;
    TwwLookupForm form(over ? over->window() : nullptr);
    form.setWindowTitle(m_caption);
    form.Grid->SetColumns(Columns());
    form.Grid->SetDataSet(t);
    // Columns 500 wide give 524; columns 200 wide give the minimum of 360.
    const int width = std::max(360, form.Grid->ColumnsWidth() + 24);
    form.resize(width, 360);
    if (!search.isEmpty()) {
        form.SearchEdit->setText(search);
        emit form.SearchEdit->textEdited(search);
        form.SearchEdit->setCursorPosition(int(search.size()));
    }
    form.SearchEdit->setFocus();
    // OK over an empty table counts as no choice, since there is no row to take.
    return form.exec() == QDialog::Accepted && !t->IsEmpty();
}

// ---- TwwDBLookupComboDlg

TwwDBLookupComboDlg::TwwDBLookupComboDlg(QWidget* parent)
    : TwwLookupEdit(parent), m_dialog(new TwwLookupDialog(this)) {
    QAction* button =
        addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    connect(button, &QAction::triggered, this, [this] { Execute(); });
}

TwwDBLookupComboDlg::~TwwDBLookupComboDlg() = default;

void TwwDBLookupComboDlg::lookupTableChanged() {
    m_dialog->SetLookupTable(LookupTable());
    m_dialog->SetLookupField(LookupField());
    m_dialog->SetColumns(Columns());
}

bool TwwDBLookupComboDlg::Execute() {
    return run(QString());
}

bool TwwDBLookupComboDlg::run(const QString& search) {
    // The modal window runs its own event loop, so a second request can arrive while it is open;
    // it returns false at once.
    if (m_running) return false;
    m_running = true;
    if (OnBeforeDropDown) OnBeforeDropDown();
    // Copied again after OnBeforeDropDown, so that what the handler changed in the lookup setup
    // reaches the dialog.
    lookupTableChanged();
    const bool chosen = m_dialog->Execute(this, search);
    // Cleared before finishCloseUp(), so that code run from there may open the window again.
    m_running = false;
    finishCloseUp(chosen);
    setFocus();
    return chosen;
}

// With AutoDropDown() on, the whole text typed so far starts the window's search box. An emptied
// edit does not open it and goes to searchLookup() like any text when the option is off.
void TwwDBLookupComboDlg::onTyped() {
    if (AutoDropDown() && !text().isEmpty()) {
        run(text());
        return;
    }
    searchLookup(text());
}

void TwwDBLookupComboDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        Execute();
        return;
    }
    TwwLookupEdit::keyPressEvent(event);
}

} // namespace vcl
