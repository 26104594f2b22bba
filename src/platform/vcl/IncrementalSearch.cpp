/*
 * Turns typing into row positioning: a user's edit is put into the chosen letter case, then looked
 * up in whatever table the data source holds at that moment.
 */
#include "IncrementalSearch.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"

namespace vcl {

namespace {

QString applyCharCase(const QString& text, TEditCharCase charCase) {
    switch (charCase) {
    case ecUpperCase:
        return text.toUpper();
    case ecLowerCase:
        return text.toLower();
    case ecNormal:
        break;
    }
    return text;
}

} // namespace

TwwIncrementalSearch::TwwIncrementalSearch(QWidget* parent) : QLineEdit(parent) {
    // textEdited fires for user edits only, so the setText calls below neither re-enter the
    // handler nor move the row.
    connect(this, &QLineEdit::textEdited, this, &TwwIncrementalSearch::onTextEdited);
}

void TwwIncrementalSearch::SetDataSource(bde::DataSource* source) {
    m_source = source;
}

bde::DataSource* TwwIncrementalSearch::DataSource() const {
    return m_source;
}

bde::Table* TwwIncrementalSearch::DataSet() const {
    // m_source turns null when the source is destroyed, so this then gives null.
    return m_source ? m_source->DataSet() : nullptr;
}

void TwwIncrementalSearch::SetCharCase(TEditCharCase c) {
    m_charCase = c;
    const QString cased = applyCharCase(text(), c);
    if (cased != text()) setText(cased);
}

void TwwIncrementalSearch::onTextEdited(const QString& typed) {
    const QString cased = applyCharCase(typed, m_charCase);
    if (cased != typed) {
        // setText sends the cursor to the end. With ecUpperCase, "b" typed between "A" and "C"
        // gives position 2, restored after "ABC" is set.
        const int pos = cursorPosition();
        setText(cased);
        setCursorPosition(pos);
    }
    Search();
}

void TwwIncrementalSearch::Search() {
    bde::Table* t = DataSet();
    if (!t || !t->Active()) return;
    try {
        // Without index fields, a non-empty text leaves the row alone.
        if (text().isEmpty())
            t->First();
        else if (t->IndexFieldCount() > 0)
            t->FindNearest({text()});
    } catch (const bde::EDatabaseError&) {
        // A partial text the key field cannot take yet ("12/0" in a date): the row stays.
    }
}

} // namespace vcl
