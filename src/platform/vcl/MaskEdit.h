#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>

namespace vcl {

// An edit mask as the screens write it: "mask;save-literals;blank-char", e.g. "!99/99/0000;1;_".
// Our own reading of the mask letters (Qt's input masks give the same letters other meanings).
class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString& maskText);

    void setMaskText(const QString& maskText);
    const QString& maskText() const { return m_maskText; }
    bool isEmpty() const { return m_slots.isEmpty(); }

    int length() const { return static_cast<int>(m_slots.size()); }
    bool saveLiterals() const { return m_saveLiterals; }
    QChar blankChar() const { return m_blank; }
    bool keepLeadingBlanks() const { return m_keepBlanks; }

    // The text as the edit shows it: literals in place, unfilled positions as the blank character.
    QString editText() const;
    // The text the screens read and compare: unfilled positions are spaces; without saved literals only the
    // input positions are returned.
    QString text() const;
    // Fills the positions from a text with the literals in place or from the bare input characters.
    void setText(const QString& value);
    void clear();

    // A keystroke at cursor position pos. Returns the new cursor position, or -1 when the key is refused.
    int type(int pos, QChar ch);
    // Backspace before pos and Delete at pos; both return the new cursor position.
    int backspace(int pos);
    int erase(int pos);
    // Clears the input positions in [from, to).
    void clearRange(int from, int to);

    // True when no input position holds a character.
    bool isBlank() const;
    // True when the given text holds nothing but this mask's literals and blanks; a shorter text (a stored
    // value whose trailing blanks were cut) counts the same.
    bool isBlank(const QString& value) const;
    // True when every required position is filled.
    bool isComplete() const;

    bool isLiteral(int pos) const;
    // The first input position at or after pos, or length() when there is none.
    int nextInput(int pos) const;
    // The first input position holding no character, or length() when every one is filled.
    int firstBlankInput() const;

private:
    enum class Kind { Literal, Digit, DigitOrSign, Letter, AlphaNum, Any };
    enum class Case { None, Upper, Lower };
    struct Slot {
        Kind kind = Kind::Literal;
        bool required = false;
        Case charCase = Case::None;
        QChar ch; // the literal, or the typed character; null when unfilled
    };
    bool accepts(const Slot& s, QChar& ch) const;

    QString m_maskText;
    QList<Slot> m_slots;
    bool m_saveLiterals = true;
    bool m_keepBlanks = false;
    QChar m_blank = QLatin1Char('_');
};

// A line edit driven by an EditMask; without a mask it is a plain edit.
class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    void SetEditMask(const QString& maskText);
    QString EditMask() const { return m_mask.maskText(); }
    const vcl::EditMask& Mask() const { return m_mask; }

    QString Text() const;
    void SetText(const QString& value);
    QString EditText() const { return QLineEdit::text(); }
    bool IsBlank() const {
        return m_mask.isEmpty() ? QLineEdit::text().trimmed().isEmpty() : m_mask.isBlank();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh(int cursor);
    // A click or an entry past what is filled puts the cursor where typing goes on: the first blank
    // position, the start of an empty field.
    void cursorNoPreenchido();
    vcl::EditMask m_mask;
};

} // namespace vcl
