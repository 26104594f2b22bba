/*
 * Keeps a masked field as a row of slots, one for each character position, and redraws the line
 * edit from them. setMaskText() parses the mask into slots, typing and setText() fill them, and
 * text() and editText() read them back for the program and for the screen. TMaskEdit feeds typed,
 * pasted and input-method characters one at a time to EditMask::type(), then calls refresh(), so
 * under a mask the widget's own text is just a picture of the slots. A mask without slots leaves
 * the widget a plain QLineEdit.
 */
#include "platform/vcl/MaskEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace vcl {

EditMask::EditMask(const QString& maskText) {
    setMaskText(maskText);
}

// Starts from scratch: characters held by the old slots are lost, so a caller that wants to keep
// the value must read it first.
void EditMask::setMaskText(const QString& maskText) {
    m_maskText = maskText;
    m_slots.clear();
    m_saveLiterals = true;
    m_keepBlanks = false;
    m_blank = QLatin1Char('_');

    // The mask proper ends at the first ';' that is not escaped.
    int end = 0;
    // A backslash takes its next character with it, so in "9\;9;0" the mask ends at index 4, not
    // at the escaped semicolon.
    while (end < maskText.size() && maskText[end] != QLatin1Char(';'))
        end += maskText[end] == QLatin1Char('\\') ? 2 : 1;
    // A backslash at the very end makes the step of two overshoot by one.
    end = qMin(end, static_cast<int>(maskText.size()));
    if (end < maskText.size()) {
        const QStringList fields = maskText.mid(end + 1).split(QLatin1Char(';'));
        // Empty fields keep the defaults. "99/99;0;*" drops the literals from the value and shows
        // blanks as "*"; a first field other than "0" keeps them.
        if (!fields.value(0).isEmpty()) m_saveLiterals = fields[0] != QLatin1String("0");
        if (fields.size() > 1 && !fields[1].isEmpty()) m_blank = fields[1][0];
    }

    Case charCase = Case::None;
    for (int i = 0; i < end; ++i) {
        const QChar c = maskText[i];
        Slot s;
        // Taken before the switch, so a case mark affects the slots after it: ">L<l<>a" gives an
        // upper-case letter, a lower-case one and one left as typed.
        s.charCase = charCase;
        switch (c.unicode()) {
        case '!':
            m_keepBlanks = true;
            continue;
        case '>':
            charCase = Case::Upper;
            continue;
        case '<':
            if (i + 1 < end && maskText[i + 1] == QLatin1Char('>')) {
                charCase = Case::None;
                ++i;
            } else {
                charCase = Case::Lower;
            }
            continue;
        case '\\':
            // A backslash with nothing after it adds no slot.
            if (++i >= end) continue;
            s.ch = maskText[i];
            break;
        case '0':
            s.kind = Kind::Digit;
            s.required = true;
            break;
        case '9':
            s.kind = Kind::Digit;
            break;
        case '#':
            s.kind = Kind::DigitOrSign;
            break;
        case 'L':
            s.kind = Kind::Letter;
            s.required = true;
            break;
        case 'l':
            s.kind = Kind::Letter;
            break;
        case 'A':
            s.kind = Kind::AlphaNum;
            s.required = true;
            break;
        case 'a':
            s.kind = Kind::AlphaNum;
            break;
        case 'C':
            s.kind = Kind::Any;
            s.required = true;
            break;
        case 'c':
            s.kind = Kind::Any;
            break;
        default:
            s.ch = c;
            break;
        }
        // Input slots go in with a null character, which means unfilled throughout. "!99/99/0000"
        // gives ten slots, with literals at 2 and 5.
        m_slots.append(s);
    }
}

// Changes ch to the slot's case before testing it, so the caller must store ch as it comes back.
// Digits are 0 to 9 only, while letters include accented ones.
bool EditMask::accepts(const Slot& s, QChar& ch) const {
    if (s.charCase == Case::Upper) ch = ch.toUpper();
    if (s.charCase == Case::Lower) ch = ch.toLower();
    const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    switch (s.kind) {
    case Kind::Literal:
        return false;
    case Kind::Digit:
        return digit;
    case Kind::DigitOrSign:
        return digit || ch == QLatin1Char('+') || ch == QLatin1Char('-');
    case Kind::Letter:
        return ch.isLetter();
    case Kind::AlphaNum:
        return ch.isLetterOrNumber();
    case Kind::Any:
        // A space is refused because an empty position is held as null, not as a space.
        return ch.isPrint() && ch != QLatin1Char(' ');
    }
    return false;
}

QString EditMask::editText() const {
    QString out;
    out.reserve(length());
    for (const Slot& s : m_slots)
        out += s.ch.isNull() ? m_blank : s.ch;
    return out;
}

QString EditMask::text() const {
    QString out;
    out.reserve(length());
    for (const Slot& s : m_slots) {
        if (s.kind == Kind::Literal && !m_saveLiterals) continue;
        out += s.ch.isNull() ? QChar(QLatin1Char(' ')) : s.ch;
    }
    // With literals saved nothing is trimmed, so each position keeps its index: "99/99" with just
    // a 1 typed first gives "1 /  ".
    if (m_saveLiterals) return out;
    // Bare values are stored without the padding; "!" keeps the leading blanks where they were typed.
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    // With "99/99;0" and a lone 5 in the third input position, the result is "5"; with "!" in
    // front it is "  5".
    if (!m_keepBlanks) out = out.trimmed();
    return out;
}

void EditMask::clear() {
    clearRange(0, length());
}

// Bounds outside the mask are cut to it, and literals inside the range stay.
void EditMask::clearRange(int from, int to) {
    for (int i = qMax(0, from); i < qMin(to, length()); ++i)
        if (m_slots[i].kind != Kind::Literal) m_slots[i].ch = QChar();
}

void EditMask::setText(const QString& value) {
    clear();
    // The value is read by position when it fits and has the mask's literal at each literal index
    // it reaches. For "99/99", "12/05" passes; "1205" has a 0 where the slash belongs, so its
    // characters go into input slots 0, 1, 3 and 4 instead.
    bool positional = value.size() <= length();
    for (int i = 0; positional && i < value.size(); ++i)
        if (m_slots[i].kind == Kind::Literal && value[i] != m_slots[i].ch) positional = false;

    auto put = [this](int i, QChar c) {
        // A blank or refused character leaves its slot empty but still uses up the position, so
        // those after it do not shift.
        if (c == QLatin1Char(' ') || c == m_blank) return;
        if (accepts(m_slots[i], c)) m_slots[i].ch = c;
    };
    if (positional) {
        for (int i = 0; i < value.size(); ++i)
            if (m_slots[i].kind != Kind::Literal) put(i, value[i]);
        return;
    }
    int pos = nextInput(0);
    for (QChar c : value) {
        if (pos >= length()) break;
        put(pos, c);
        pos = nextInput(pos + 1);
    }
}

bool EditMask::isLiteral(int pos) const {
    return pos >= 0 && pos < length() && m_slots[pos].kind == Kind::Literal;
}

int EditMask::nextInput(int pos) const {
    pos = qMax(0, pos);
    while (pos < length() && m_slots[pos].kind == Kind::Literal)
        ++pos;
    return pos;
}

int EditMask::firstBlankInput() const {
    for (int i = 0; i < length(); ++i)
        if (m_slots[i].kind != Kind::Literal && m_slots[i].ch.isNull()) return i;
    return length();
}

int EditMask::type(int pos, QChar ch) {
    pos = qMax(0, pos);
    // Typing the literal under the cursor just steps over it, so "12/05" can be typed with or
    // without its slash.
    if (isLiteral(pos) && ch == m_slots[pos].ch) return pos + 1;
    const int at = nextInput(pos);
    if (at >= length()) return -1;
    Slot& s = m_slots[at];
    // A space empties an optional position and moves on; at a required one it falls through to
    // accepts(), which refuses it.
    if (ch == QLatin1Char(' ') && !s.required) {
        s.ch = QChar();
        return at + 1;
    }
    if (!accepts(s, ch)) return -1;
    s.ch = ch;
    return at + 1;
}

// Skips literals to the left: from position 3 in "99/99" it clears slot 1 and returns 1.
// Characters to the right do not move up.
int EditMask::backspace(int pos) {
    for (int i = qMin(pos, length()) - 1; i >= 0; --i) {
        if (m_slots[i].kind == Kind::Literal) continue;
        m_slots[i].ch = QChar();
        return i;
    }
    return 0;
}

// The cursor stays where it was, even when the slot cleared lies beyond a literal.
int EditMask::erase(int pos) {
    const int at = nextInput(pos);
    if (at < length()) m_slots[at].ch = QChar();
    return qMax(0, pos);
}

bool EditMask::isBlank() const {
    for (const Slot& s : m_slots)
        if (s.kind != Kind::Literal && !s.ch.isNull()) return false;
    return true;
}

bool EditMask::isBlank(const QString& value) const {
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char(' ') || c == m_blank) continue;
        // A literal counts as blank only at its own index and when literals are saved; for a mask
        // with ";0" it is content.
        if (m_saveLiterals && isLiteral(i) && c == m_slots[i].ch) continue;
        return false;
    }
    return true;
}

bool EditMask::isComplete() const {
    for (const Slot& s : m_slots)
        if (s.required && s.ch.isNull()) return false;
    return true;
}

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {}

void TMaskEdit::SetEditMask(const QString& maskText) {
    // Read before the mask changes, because Text() answers through the old mask.
    const QString value = Text();
    m_mask.setMaskText(maskText);
    if (m_mask.isEmpty()) {
        setMaxLength(32767);
        QLineEdit::setText(value);
        return;
    }
    // The limit is set before refresh() writes the text, since QLineEdit cuts what is longer.
    setMaxLength(m_mask.length());
    m_mask.setText(value);
    refresh(0);
}

QString TMaskEdit::Text() const {
    return m_mask.isEmpty() ? QLineEdit::text() : m_mask.text();
}

void TMaskEdit::SetText(const QString& value) {
    if (m_mask.isEmpty()) {
        QLineEdit::setText(value);
        return;
    }
    m_mask.setText(value);
    refresh(0);
}

void TMaskEdit::cursorNoPreenchido() {
    // A selection is left alone, as moving the cursor would drop it.
    if (m_mask.isEmpty() || hasSelectedText()) return;
    const int limite = qMin(m_mask.firstBlankInput(), m_mask.length());
    // With "12/__/____" a click at 8 lands on 3, while a click at 1 stays there for correcting.
    if (cursorPosition() > limite) setCursorPosition(limite);
}

void TMaskEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    cursorNoPreenchido();
}

void TMaskEdit::mousePressEvent(QMouseEvent* event) {
    // The base class places the cursor from the click, so the correction has to come after it.
    QLineEdit::mousePressEvent(event);
    cursorNoPreenchido();
}

void TMaskEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    cursorNoPreenchido();
}

// setText() moves the cursor to the end, so it is put back afterwards. It does not emit textEdited
// either; the key handler does that itself.
void TMaskEdit::refresh(int cursor) {
    QLineEdit::setText(m_mask.editText());
    setCursorPosition(qBound(0, cursor, m_mask.length()));
}

void TMaskEdit::keyPressEvent(QKeyEvent* event) {
    if (m_mask.isEmpty() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int pos = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selEnd = hasSelectedText() ? selectionEnd() : pos;
    const auto clearSelection = [&] {
        if (selEnd > pos) m_mask.clearRange(pos, selEnd);
    };
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (selEnd > pos) {
            clearSelection();
            refresh(pos);
        } else {
            refresh(m_mask.backspace(pos));
        }
        emit textEdited(QLineEdit::text());
        return;
    case Qt::Key_Delete:
        if (selEnd > pos)
            clearSelection();
        else
            m_mask.erase(pos);
        refresh(pos);
        emit textEdited(QLineEdit::text());
        return;
    default:
        break;
    }
    QString typed = event->text();
    if (event->matches(QKeySequence::Cut)) {
        // Copied while the selection still exists; refresh() replaces the text and with it the
        // selection.
        copy();
        clearSelection();
        refresh(pos);
        emit textEdited(QLineEdit::text());
        return;
    }
    // Pasted text goes in as if typed, so it cannot break the mask.
    if (event->matches(QKeySequence::Paste))
        typed = QGuiApplication::clipboard()->text();
    else if (typed.isEmpty() || !typed[0].isPrint() ||
             (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event); // moves, selection, copy; typing is ours alone
        return;
    }
    clearSelection();
    // Typed past the last input position (a click right of the text): it goes into the first blank one.
    int cursor = selEnd == pos && m_mask.nextInput(pos) >= m_mask.length() ? m_mask.firstBlankInput() : pos;
    // Clearing a selection is a change in itself, even if the character that follows is refused.
    bool changed = selEnd > pos;
    for (QChar c : typed) {
        const int next = m_mask.type(cursor, c);
        // The first refused character ends the input: pasting "12a5" into "99/99" enters just 12.
        if (next < 0) break;
        cursor = next;
        changed = true;
    }
    refresh(cursor);
    if (changed) emit textEdited(QLineEdit::text());
    event->accept();
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (m_mask.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    int cursor = cursorPosition();
    for (QChar c : event->commitString()) {
        const int next = m_mask.type(cursor, c);
        // A refused character is skipped here and the rest are still tried.
        if (next >= 0) cursor = next;
    }
    refresh(cursor);
    event->accept();
}

} // namespace vcl
