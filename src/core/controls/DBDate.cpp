/*
 * Lets the user type a date under an edit mask and turns the text into a field value. Normalize
 * pads the parts, IsValidDate checks them, and Complete fills the gaps from today and pulls the
 * day back to the month's length. CanExit and writeField both run this chain, the first to correct
 * the text shown, the second to store the date. Digits, separators and the deleting or pasting
 * keys must first pass BeginEdit. m_loading is raised around text the control sets itself.
 */
#include "core/controls/DBDate.h"

#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/vcl/DataLink.h"
#include "platform/win/Clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace core {

namespace {

bool isLeap(int year) {
    // Century years are leap only when divisible by 400: 1900 is not, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysIn(int month, int year) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must be 1 to 12; both callers check or correct it before
    // they call.
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

struct Parts {
    int day = 0, month = 0, year = 0;
};

Parts split(const QString& normalized, QChar separator) {
    const QStringList p = normalized.split(separator);
    Parts r;
    // Text without exactly three parts leaves all zeros, which IsValidDate rejects.
    if (p.size() == 3) {
        r.day = p[0].toInt();
        r.month = p[1].toInt();
        r.year = p[2].toInt();
    }
    return r;
}

} // namespace

TDBDateEdit::TDBDateEdit(QWidget* parent) : vcl::TDBEdit(parent) {
    ApplyMask();
}

// The typed date waits for the exit: a half-typed one is no date for the field.
void TDBDateEdit::textTyped() {
    Link().Modify();
}

void TDBDateEdit::SetBaseChar(QChar value) {
    m_baseChar = value;
    ApplyMask();
}

void TDBDateEdit::SetCentury(bool value) {
    m_century = value;
    ApplyMask();
}

QDate TDBDateEdit::Today() const {
    return m_today.isValid() ? m_today : win::Clock::today();
}

// The program's date texts are fixed as dd/mm/yyyy, whatever the machine's locale says.
QChar TDBDateEdit::DateSeparator() {
    return QLatin1Char('/');
}

void TDBDateEdit::ApplyMask() {
    const QString sep = DateSeparator();
    // With the default blank character this gives "!99/99/9999;1;_" with century and
    // "!99/99/99;1;_" without.
    const QString mask = QStringLiteral("!99") + sep + QStringLiteral("99") + sep + QStringLiteral("99") +
                         (m_century ? QStringLiteral("99") : QString()) + QStringLiteral(";1;") + m_baseChar;
    m_loading = true;
    // The text is read before the mask changes so that it can be set again under the new one.
    const QString text = Text();
    SetEditMask(mask);
    SetText(text);
    m_loading = false;
}

// Brings any typed text to fixed width without checking it. With today in 2025, "5/3/24" becomes
// "05/03/2024"; mask blanks drop out because they are neither digits nor separators.
QString TDBDateEdit::Normalize(const QString& text, QChar separator, const QDate& today) {
    QString kept;
    for (QChar c : text)
        if (c.isDigit() || c == separator) kept += c;
    QStringList parts = kept.split(separator);
    while (parts.size() < 3)
        parts << QString();
    auto twoDigits = [](const QString& s) { return s.right(2).rightJustified(2, QLatin1Char('0')); };
    QString year = parts[2];
    // A missing year becomes "0000", which Complete later reads as not given. A short one borrows
    // its leading digits from today's year: in 2025, "7" becomes "2027" and "98" becomes "2098".
    if (year.isEmpty())
        year = QStringLiteral("0000");
    else if (year.size() < 4)
        year = QString::number(today.year()).left(4 - year.size()) + year;
    else
        year = year.right(4);
    return twoDigits(parts[0]) + separator + twoDigits(parts[1]) + separator + year;
}

bool TDBDateEdit::IsEmptyText(const QString& text) {
    for (QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return false;
    return true;
}

bool TDBDateEdit::IsValidDate(const QString& normalized, QChar separator) {
    const Parts p = split(normalized, separator);
    // The month is tested before daysIn is reached, since && stops at the first failure and daysIn
    // would index outside its table.
    return p.day != 0 && p.month >= 1 && p.month <= 12 && p.year != 0 && p.day <= daysIn(p.month, p.year);
}

// Zero parts come from today, and then excess is cut back. With today 15/07/2025, "31/02/0000"
// gets the year 2025 and then the day 28, giving "28/02/2025".
QString TDBDateEdit::Complete(const QString& normalized, QChar separator, const QDate& today, bool century) {
    Parts p = split(normalized, separator);
    if (p.year == 0) p.year = today.year();
    if (p.month == 0) p.month = today.month();
    if (p.month > 12) p.month = 12;
    if (p.day == 0) p.day = today.day();
    // The day comes last because its limit depends on the final month and year; today's own day
    // may also be too large for the typed month.
    p.day = qMin(p.day, daysIn(p.month, p.year));
    const QString year = century ? QStringLiteral("%1").arg(p.year, 4, 10, QLatin1Char('0'))
                                 : QStringLiteral("%1").arg(p.year % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1%2%3%2%4")
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(year);
}

void TDBDateEdit::load() {
    updateReadOnly();
    // Typed text that has not been written yet stays; loading the field here would overwrite it.
    if (Link().Modified()) return;
    const bde::Field* f = Field();
    // A null field gives an invalid date, which shows as empty text.
    const QDate date = f && !f->IsNull() ? f->AsDate() : QDate();
    m_loading = true;
    SetText(date.isValid()
                ? date.toString(m_century ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yy"))
                      .replace(QLatin1Char('/'), DateSeparator())
                : QString());
    m_loading = false;
    update();
}

// Tells the user, then selects the text and takes the focus back so that the date can be retyped
// at once.
void TDBDateEdit::Reject() {
    if (OnDateError)
        OnDateError(this);
    else
        QApplication::beep();
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

void TDBDateEdit::writeField() {
    bde::Field* f = Field();
    if (!f) return;
    const QChar sep = DateSeparator();
    const QString normalized = Normalize(EditText(), sep, Today());
    // An empty date is a legal value and makes the field null, so it is handled before the
    // validity check would reject it.
    if (IsEmptyText(normalized)) {
        f->Clear();
        return;
    }
    // With m_assumeDefault set, a wrong date is not rejected: Complete repairs it below.
    if (!IsValidDate(normalized, sep) && !m_assumeDefault) {
        Reject();
        throw EAbort();
    }
    // The year is written with four digits here even when the control shows two, because the
    // format parsed below expects yyyy.
    const QString complete = Complete(normalized, sep, Today(), true);
    f->SetAsDate(QDate::fromString(complete, QStringLiteral("dd") + sep + QStringLiteral("MM") + sep +
                                                 QStringLiteral("yyyy")));
}

bool TDBDateEdit::CanExit() {
    const QChar sep = DateSeparator();
    const QString normalized = Normalize(EditText(), sep, Today());
    if (!IsEmptyText(normalized)) {
        if (!IsValidDate(normalized, sep) && !m_assumeDefault) {
            Reject();
            return false;
        }
        // This is the form the user sees, so it follows m_century. It is set before UpdateRecord,
        // so the text read back for writing is the completed one.
        const QString complete = Complete(normalized, sep, Today(), m_century);
        if (complete != Text()) {
            m_loading = true;
            SetText(complete);
            m_loading = false;
        }
    }
    try {
        UpdateRecord();
    } catch (const EAbort&) {
        // writeField calls Reject before it throws, so the user has been told and returning false
        // is enough.
        return false;
    } catch (const bde::EDatabaseError&) {
        // The focus and the selection are restored before the error travels on to the caller.
        selectAll();
        setFocus(Qt::OtherFocusReason);
        throw;
    }
    update();
    return true;
}

// Tells whether the text may be changed now. A read-only control and a database refusal both give
// false, and the key handler then swallows the key.
bool TDBDateEdit::BeginEdit() {
    if (isReadOnly()) return false;
    try {
        const bool editing = Link().Edit();
        if (editing) Link().Modify();
        return editing;
    } catch (const bde::EDatabaseError&) {
        return false;
    }
}

void TDBDateEdit::keyPressEvent(QKeyEvent* event) {
    const QChar sep = DateSeparator();
    // Escape is handled before the edit check, so it does not itself start an edit.
    if (event->key() == Qt::Key_Escape) {
        Link().Reset();
        selectAll();
        event->accept();
        return;
    }
    QString typed = event->text();
    // A full stop counts as the separator, so "5.3.24" can be typed as it stands.
    if (typed == QLatin1String(".")) typed = sep;
    const bool ctrlVX =
        event->modifiers() & Qt::ControlModifier && (event->key() == Qt::Key_V || event->key() == Qt::Key_X);
    const bool shiftIns = event->modifiers() & Qt::ShiftModifier && event->key() == Qt::Key_Insert;
    // Cut and paste shortcuts change the text without typing a digit, so they need the same check
    // as the digits.
    const bool edits = (typed.size() == 1 && (typed[0].isDigit() || typed[0] == sep)) ||
                       event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || ctrlVX ||
                       shiftIns;
    if (edits && !BeginEdit()) {
        event->accept();
        return;
    }
    if (typed.size() == 1 && typed[0] == sep) {
        // The separator closes the part being typed: the cursor goes past the next separator.
        const int from = cursorPosition();
        // With separators at 2 and 5 and the cursor at 1, the search finds 2 and the cursor moves
        // to 3. After the last separator nothing is found and the cursor stays.
        const int at = EditText().indexOf(sep, from);
        if (at >= 0) setCursorPosition(at + 1);
        event->accept();
        return;
    }
    vcl::TMaskEdit::keyPressEvent(event);
}

void TDBDateEdit::focusInEvent(QFocusEvent* event) {
    // Focus gained by the keyboard leaves the flag down, so a later click just places the cursor.
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
    vcl::TMaskEdit::focusInEvent(event);
    update();
}

void TDBDateEdit::mousePressEvent(QMouseEvent* event) {
    // The base handler places the cursor and would undo a selection made before it, so it runs
    // first.
    vcl::TMaskEdit::mousePressEvent(event);
    // The click that brought the focus here selects the whole date.
    if (m_selectOnClick) {
        m_selectOnClick = false;
        selectAll();
    }
}

// Unfocused, the field's text with no mask blanks; focused, the mask.
void TDBDateEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        vcl::TMaskEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
    const bde::Field* f = Field();
    QString text;
    // Once the text is modified the field no longer matches it, so the typed text is drawn
    // instead; a blank mask draws nothing.
    if (f && !Link().Modified())
        text = f->DisplayText();
    else if (!IsEmptyText(EditText()))
        text = EditText();
    const QRect area =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace core
