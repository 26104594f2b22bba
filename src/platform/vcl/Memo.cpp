/*
 * Adds a length limit to a plain text edit, and an Enter key that leaves the memo until its text
 * is edited. Focus clears m_changed, the document's change signal sets it, and keyPressEvent()
 * reads it to choose between moving on and a new line. Typing and pasting both ask room() before
 * they insert.
 */
#include "platform/vcl/Memo.h"

#include "platform/vcl/Form.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include <climits>

namespace vcl {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        // SetText() fires this signal too; m_loading keeps a loaded text from counting as an edit.
        if (!m_loading && hasFocus()) m_changed = true;
    });
}

void TMemo::SetText(const QString& text) {
    m_loading = true;
    setPlainText(m_maxLength > 0 ? text.left(m_maxLength) : text);
    m_loading = false;
}

QStringList TMemo::Lines() const {
    QStringList lines;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) lines << b.text();
    // An empty document still has one block, which would otherwise read as one empty line.
    if (lines.size() == 1 && lines.first().isEmpty()) lines.clear();
    return lines;
}

int TMemo::room() const {
    if (m_maxLength <= 0) return INT_MAX;
    // Selected text is about to be replaced, so it counts as free: a full memo with 3 characters
    // selected has room for 3.
    const int selected = static_cast<int>(textCursor().selectedText().size());
    return m_maxLength - static_cast<int>(toPlainText().size()) + selected;
}

void TMemo::focusInEvent(QFocusEvent* event) {
    m_changed = false;
    QPlainTextEdit::focusInEvent(event);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && plain && m_enterMoves && !m_changed) {
        // The form's walk skips what cannot take the focus; outside a form Qt's own tab order does.
        TForm* form = nullptr;
        // The window itself is still tested before the walk ends.
        for (QWidget* w = parentWidget(); w && !form; w = w->isWindow() ? nullptr : w->parentWidget())
            form = qobject_cast<TForm*>(w);
        if (form)
            form->SelectNext(this, true);
        else
            focusNextChild();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool inserts = enter || (!text.isEmpty() && text[0].isPrint() &&
                                   !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    if (inserts && !isReadOnly() && room() <= 0) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (m_maxLength <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const int left = room();
    // With 2 characters left, a paste of 5 inserts the first 2.
    if (left > 0) insertPlainText(source->text().left(left));
}

} // namespace vcl
