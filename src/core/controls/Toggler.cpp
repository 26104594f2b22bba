/*
 * Turns mouse, Space and mnemonic input into calls of Toggle, and paints a check box whose state
 * is a small lamp. Input handlers in TTogglerBase keep a pressed flag and a tracking flag; Toggle
 * reaches TCheckBoxBase::SetState, which stores the state, schedules a repaint and emits OnClick.
 * TLEDCheckBox then picks its lamp colour from that state when it paints.
 */
#include "core/controls/Toggler.h"

#include "core/controls/Cores.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionFocusRect>

namespace core {

TTogglerBase::TTogglerBase(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so a subclass's paintEvent has to cover
    // the whole widget, as TLEDCheckBox does with its first fillRect.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTogglerBase::SetCaption(const QString& value) {
    if (value == m_caption) return;
    m_caption = value;
    // The old mnemonic is released before a new one is grabbed, or the former key would go on
    // triggering this control. An id of 0 means that no shortcut is held.
    if (m_shortcut) releaseShortcut(m_shortcut);
    m_shortcut = 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(value);
    if (!mnemonic.isEmpty()) m_shortcut = grabShortcut(mnemonic);
    update();
}

void TTogglerBase::SetPressed(bool value) {
    if (value == m_pressed) return;
    m_pressed = value;
    update();
}

bool TTogglerBase::CanFocus() const {
    return isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus;
}

void TTogglerBase::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    if (CanFocus()) {
        setFocus(Qt::MouseFocusReason);
        SetPressed(rect().contains(event->position().toPoint()));
    }
    // Tracking marks a press that began here; the release toggles only when it is set.
    m_tracking = true;
}

// Each press of a double click counts as a press of its own, so a double click toggles twice.
void TTogglerBase::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void TTogglerBase::mouseMoveEvent(QMouseEvent* event) {
    // Dragging out of the control lifts the pressed look and dragging back restores it, while
    // tracking stays on until the button is released.
    if (m_tracking && hasFocus()) SetPressed(rect().contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void TTogglerBase::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    if (m_tracking) {
        // Tracking is cleared before Toggle, so handlers of OnClick already find the gesture
        // ended. Pressed still reads true for them when the press had set it, since it is reset
        // only afterwards.
        m_tracking = false;
        if (rect().contains(event->position().toPoint())) Toggle();
    }
    SetPressed(false);
}

void TTogglerBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        // Auto-repeat is swallowed, so holding Space down counts as one press.
        if (!event->isAutoRepeat()) SetPressed(true);
        return;
    }
    // Another key pressed while Space is down cancels the press: the later release of Space finds
    // m_pressed false and does not toggle.
    if (m_pressed) SetPressed(false);
    QWidget::keyPressEvent(event);
}

void TTogglerBase::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_pressed) {
        SetPressed(false);
        Toggle();
    }
}

void TTogglerBase::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void TTogglerBase::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

bool TTogglerBase::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(event)->shortcutId() == m_shortcut) {
        // A control that cannot take focus leaves the shortcut to QWidget. Otherwise it toggles
        // first and takes the focus afterwards, so OnClick handlers run before the focus moves.
        if (CanFocus()) {
            Toggle();
            setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return QWidget::event(event);
}

TCheckBoxBase::TCheckBoxBase(QWidget* parent) : TRadioCheckBase(parent) {}

void TCheckBoxBase::SetState(TCheckBoxState value) {
    if (value == m_state) return;
    // The new state is stored before the signal, so a handler reads the new value, and setting
    // that same value again from the handler returns early instead of recursing.
    m_state = value;
    update();
    emit OnClick();
}

TLEDCheckBox::TLEDCheckBox(QWidget* parent) : TCheckBoxBase(parent) {
    resize(113, 17);
    setAutoFillBackground(false);
}

void TLEDCheckBox::SetLitColor(const QColor& value) {
    if (value == m_lit) return;
    m_lit = value;
    if (State() == cbChecked) update();
}

void TLEDCheckBox::SetUnlitColor(const QColor& value) {
    if (value == m_unlit) return;
    m_unlit = value;
    if (State() != cbChecked) update();
}

void TLEDCheckBox::SetShape(TLEDShape value) {
    if (value == m_shape) return;
    m_shape = value;
    update();
}

void TLEDCheckBox::SetIgnoreEnabled(bool value) {
    if (value == m_ignoreEnabled) return;
    m_ignoreEnabled = value;
    // The flag only affects how a disabled control paints its caption, so an enabled one needs no
    // repaint.
    if (!isEnabled()) update();
}

QColor TLEDCheckBox::Color() const {
    return palette().color(QPalette::Window);
}

void TLEDCheckBox::SetColor(const QColor& value) {
    QPalette p = palette();
    p.setColor(QPalette::Window, value);
    setPalette(p);
}

QColor TLEDCheckBox::LampColor() const {
    switch (State()) {
    case cbChecked:
        return m_lit;
    case cbGrayed:
        return CorGradiente(m_unlit, m_lit, 100, 50);
    default:
        return m_unlit;
    }
}

QRect TLEDCheckBox::LampRect() const {
    // QRect built from two points includes both corners. At the default height of 17 the middle is
    // 8, so the lamp takes rows 2 to 14.
    return QRect(QPoint(1, height() / 2 - 6), QPoint(13, height() / 2 + 6)); // 13 x 13, right edge 14
}

void TLEDCheckBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

void TLEDCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Color());
    p.setFont(font());

    // Caption, word-wrapped from x = 18 and centred vertically.
    const int flags = Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop;
    // The wrapped text is measured first, because its height is needed to centre it and its box
    // also places the focus frame.
    QRect text = p.boundingRect(QRect(18, 0, qMax(0, width() - 18), height()), flags, Caption());
    text.moveTop(height() / 2 - text.height() / 2);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = text.adjusted(-1, 0, 1, 1);
        option.backgroundColor = Color();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
    QColor textColor = palette().color(QPalette::Active, QPalette::WindowText);
    if (!isEnabled() && !m_ignoreEnabled) textColor = ClareiaCor(textColor, 50);
    p.setPen(textColor);
    p.drawText(text, flags, Caption());

    // The lamp: light upper-left, dark lower-right, so that it looks raised.
    const QColor lamp = LampColor();
    const QColor light = ClareiaCor(lamp, 50);
    const QColor dark = ClareiaCor(lamp, -50);
    QRect box = LampRect();
    if (m_shape == shCircle) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(light, 2));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // light arc runs from 45 to 225 degrees, the upper-left half, and the dark one covers the
        // other half.
        p.drawArc(box, 45 * 16, 180 * 16);
        p.setPen(QPen(dark, 2));
        p.drawArc(box, 225 * 16, 180 * 16);
        box.adjust(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(lamp);
        p.drawEllipse(box);
        return;
    }
    // Draws a one-pixel frame. The dark lines come second, so the bottom-left and top-right corner
    // pixels end up dark.
    auto bevel = [&](const QRect& r) {
        p.setPen(light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(box);
    box.adjust(1, 1, -1, -1);
    bevel(box);
    // Two nested frames take two pixels on each side, so the 13 x 13 box leaves 9 x 9 for the lamp
    // colour.
    p.fillRect(box.adjusted(1, 1, -1, -1), lamp);
}

} // namespace core
