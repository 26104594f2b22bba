/*
 * Edits one date field of a data source as masked text in day, month, year order, with a two- or
 * four-digit year. Load brings the field's value into the text but leaves pending typing alone,
 * and a key that edits first asks the link for edit mode. On leaving, CanExit normalizes, checks
 * and completes the text, then UpdateRecord has the link store it through WriteField, which
 * repeats the check and signals a refusal with EAbort. m_loading marks text changes made by the
 * code itself, so that they do not count as typing.
 */
#include "core/DBDate.h"

#include "core/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/vcl/DataLink.h"
#include "platform/win/Clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

namespace core {

namespace {

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table: IsValidDate tests the range first and
// Complete brings it into range before calling.
int daysIn(int month, int year) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

struct Parts {
    int day = 0, month = 0, year = 0;
};

Parts split(const QString& normalized, QChar separator) {
    const QStringList p = normalized.split(separator);
    Parts r;
    // Text that does not split into exactly three parts leaves zeros all round, which IsValidDate
    // refuses.
    if (p.size() == 3) {
        r.day = p[0].toInt();
        r.month = p[1].toInt();
        r.year = p[2].toInt();
    }
    return r;
}

} // namespace

TDBDateEdit::TDBDateEdit(QWidget* parent) : vcl::TMaskEdit(parent), m_link(new vcl::DataLink(this)) {
    m_link->OnDataChange = [this] { Load(); };
    m_link->OnStateChange = [this] { QLineEdit::setReadOnly(!m_link->CanModify()); };
    m_link->OnUpdateData = [this] { WriteField(); };
    // Nothing can be typed until the link reports, through a state or data change, that the field
    // may be modified.
    QLineEdit::setReadOnly(true);
    ApplyMask();
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_loading) m_link->Modify();
    });
}

bde::DataSource* TDBDateEdit::DataSource() const {
    return m_link->DataSource();
}
void TDBDateEdit::SetDataSource(bde::DataSource* source) {
    m_link->SetDataSource(source);
}
QString TDBDateEdit::DataField() const {
    return m_link->FieldName();
}
void TDBDateEdit::SetDataField(const QString& name) {
    m_link->SetFieldName(name);
}
bde::Field* TDBDateEdit::Field() const {
    return m_link->Field();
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

// With the century on the mask is !99/99/9999;1; followed by the blank character. The text is
// taken before the mask changes and put back through the new one.
void TDBDateEdit::ApplyMask() {
    const QString sep = DateSeparator();
    const QString mask = QStringLiteral("!99") + sep + QStringLiteral("99") + sep + QStringLiteral("99") +
                         (m_century ? QStringLiteral("99") : QString()) + QStringLiteral(";1;") + m_baseChar;
    m_loading = true;
    const QString text = Text();
    SetEditMask(mask);
    SetText(text);
    m_loading = false;
}

// Forces typed text into dd/mm/yyyy without judging it. Characters other than digits and
// separators go, missing parts become zeros, and a short year takes its leading digits from
// today's: in 2025, "5/3/24" gives "05/03/2024" and a year of "7" becomes 2027, while an absent
// year stays "0000" for Complete to fill.
QString TDBDateEdit::Normalize(const QString& text, QChar separator, const QDate& today) {
    QString kept;
    for (QChar c : text)
        if (c.isDigit() || c == separator) kept += c;
    QStringList parts = kept.split(separator);
    while (parts.size() < 3)
        parts << QString();
    auto twoDigits = [](const QString& s) { return s.right(2).rightJustified(2, QLatin1Char('0')); };
    QString year = parts[2];
    if (year.isEmpty())
        year = QStringLiteral("0000");
    else if (year.size() < 4)
        year = QString::number(today.year()).left(4 - year.size()) + year;
    else
        year = year.right(4);
    return twoDigits(parts[0]) + separator + twoDigits(parts[1]) + separator + year;
}

// Blanks, separators and zeros all count as empty, so the "00/00/0000" that Normalize makes of a
// blank mask means no date.
bool TDBDateEdit::IsEmptyText(const QString& text) {
    for (QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return false;
    return true;
}

bool TDBDateEdit::IsValidDate(const QString& normalized, QChar separator) {
    const Parts p = split(normalized, separator);
    // The month range is tested before daysIn uses it. 29/02/2024 passes; 29/02/2023 does not.
    return p.day != 0 && p.month >= 1 && p.month <= 12 && p.year != 0 && p.day <= daysIn(p.month, p.year);
}

// Turns a partial or impossible date into a real one: zero parts come from today, a month above 12
// becomes 12, and the day is cut to the month's length, so "31/02/2023" gives "28/02/2023". Year
// and month are settled before the day, whose limit depends on them.
QString TDBDateEdit::Complete(const QString& normalized, QChar separator, const QDate& today, bool century) {
    Parts p = split(normalized, separator);
    if (p.year == 0) p.year = today.year();
    if (p.month == 0) p.month = today.month();
    if (p.month > 12) p.month = 12;
    if (p.day == 0) p.day = today.day();
    p.day = qMin(p.day, daysIn(p.month, p.year));
    const QString year = century ? QStringLiteral("%1").arg(p.year, 4, 10, QLatin1Char('0'))
                                 : QStringLiteral("%1").arg(p.year % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1%2%3%2%4")
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(year);
}

void TDBDateEdit::Load() {
    QLineEdit::setReadOnly(!m_link->CanModify());
    // Typing not yet stored wins over a data change; without this a refresh would wipe it.
    if (m_link->Modified()) return;
    const bde::Field* f = m_link->Field();
    const QDate date = f && !f->IsNull() ? f->AsDate() : QDate();
    m_loading = true;
    SetText(date.isValid()
                ? date.toString(m_century ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yy"))
                      .replace(QLatin1Char('/'), DateSeparator())
                : QString());
    m_loading = false;
    update();
}

void TDBDateEdit::Reject() {
    if (OnDateError)
        OnDateError(this);
    else
        QApplication::beep();
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

void TDBDateEdit::WriteField() {
    bde::Field* f = m_link->Field();
    if (!f) return;
    const QChar sep = DateSeparator();
    const QString normalized = Normalize(EditText(), sep, Today());
    if (IsEmptyText(normalized)) {
        f->Clear();
        return;
    }
    if (!IsValidDate(normalized, sep) && !m_assumeDefault) {
        Reject();
        throw EAbort();
    }
    // The four-digit year is asked for whatever m_century says, because the yyyy format below
    // needs it.
    const QString complete = Complete(normalized, sep, Today(), true);
    f->SetAsDate(QDate::fromString(complete, QStringLiteral("dd") + sep + QStringLiteral("MM") + sep +
                                                 QStringLiteral("yyyy")));
}

void TDBDateEdit::UpdateRecord() {
    // Pending text needs the link in edit mode; if that is refused, nothing is written.
    if (m_link->Modified() && !m_link->Editing() && !m_link->Edit()) return;
    m_link->UpdateRecord();
}

bool TDBDateEdit::CanExit() {
    const QChar sep = DateSeparator();
    const QString normalized = Normalize(EditText(), sep, Today());
    if (!IsEmptyText(normalized)) {
        if (!IsValidDate(normalized, sep) && !m_assumeDefault) {
            Reject();
            return false;
        }
        const QString complete = Complete(normalized, sep, Today(), m_century);
        if (complete != Text()) {
            m_loading = true;
            SetText(complete);
            m_loading = false;
        }
    }
    // EAbort means WriteField has already refused the text and taken the focus back, so it becomes
    // a plain false; a database error also returns the focus here but goes on to the caller.
    try {
        UpdateRecord();
    } catch (const EAbort&) {
        return false;
    } catch (const bde::EDatabaseError&) {
        selectAll();
        setFocus(Qt::OtherFocusReason);
        throw;
    }
    update();
    return true;
}

bool TDBDateEdit::BeginEdit() {
    if (isReadOnly()) return false;
    try {
        const bool editing = m_link->Edit();
        if (editing) m_link->Modify();
        return editing;
    } catch (const bde::EDatabaseError&) {
        return false;
    }
}

void TDBDateEdit::keyPressEvent(QKeyEvent* event) {
    const QChar sep = DateSeparator();
    if (event->key() == Qt::Key_Escape) {
        m_link->Reset();
        selectAll();
        event->accept();
        return;
    }
    QString typed = event->text();
    if (typed == QLatin1String(".")) typed = sep;
    const bool ctrlVX =
        event->modifiers() & Qt::ControlModifier && (event->key() == Qt::Key_V || event->key() == Qt::Key_X);
    const bool shiftIns = event->modifiers() & Qt::ShiftModifier && event->key() == Qt::Key_Insert;
    const bool edits = (typed.size() == 1 && (typed[0].isDigit() || typed[0] == sep)) ||
                       event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || ctrlVX ||
                       shiftIns;
    // Editing must start before the mask sees the key; when it cannot, the key is swallowed and
    // the text stays unchanged.
    if (edits && !BeginEdit()) {
        event->accept();
        return;
    }
    if (typed.size() == 1 && typed[0] == sep) {
        // The separator closes the part being typed: the cursor goes past the next separator.
        const int from = cursorPosition();
        // From position 1 of "05/03/2024" the separator found is at 2, so the cursor lands on 3,
        // the month; past the last separator it stays put.
        const int at = EditText().indexOf(sep, from);
        if (at >= 0) setCursorPosition(at + 1);
        event->accept();
        return;
    }
    vcl::TMaskEdit::keyPressEvent(event);
}

void TDBDateEdit::focusInEvent(QFocusEvent* event) {
    // The selection waits for mousePressEvent, as the press that follows would move the cursor and
    // drop a selection made here.
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
    vcl::TMaskEdit::focusInEvent(event);
    update();
}

void TDBDateEdit::mousePressEvent(QMouseEvent* event) {
    vcl::TMaskEdit::mousePressEvent(event);
    // The click that brought the focus here selects the whole date.
    if (m_selectOnClick) {
        m_selectOnClick = false;
        selectAll();
    }
}

void TDBDateEdit::focusOutEvent(QFocusEvent* event) {
    vcl::TMaskEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    // A popup or a switch of window does not count as leaving the field.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    const QWidget* now = QApplication::focusWidget();
    if (!now || now->window() != window()) return;
    // A form asks CanExit itself before its exit handlers; alone, the check runs once the focus settled.
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const vcl::TForm*>(w)) return;
    QTimer::singleShot(0, this, [this] {
        if (!hasFocus()) {
            // No caller stands above the timer to take the error, and CanExit has already brought
            // the focus back.
            try {
                CanExit();
            } catch (const bde::EDatabaseError&) {
            }
        }
    });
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
    const bde::Field* f = m_link->Field();
    QString text;
    // An unedited field shows its own display format; pending typing shows as typed, and an empty
    // mask shows nothing.
    if (f && !m_link->Modified())
        text = f->DisplayText();
    else if (!IsEmptyText(EditText()))
        text = EditText();
    const QRect area =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace core
