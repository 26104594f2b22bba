/*
 * Paints a coloured push button and turns left-button mouse input into a click signal. The setters
 * and mouse handlers store state and ask for a repaint; paintEvent later builds the whole picture
 * from the colours, the caption and the look. Entering raises a flat button, pressing sinks it,
 * and releasing raises or flattens it depending on where the pointer is.
 */
#include "core/controls/ButtonComps.h"

#include "core/controls/Cores.h"

#include <QMouseEvent>
#include <QPainter>

namespace core {

TAOLButton::TAOLButton(QWidget* parent) : QWidget(parent) {
    resize(89, 23);
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TAOLButton::SetCaption(const QString& value) {
    m_caption = value;
    update();
}

void TAOLButton::SetColor(const QColor& value) {
    m_color = value;
    update();
}

void TAOLButton::SetRaiseColor(const QColor& value) {
    m_raiseColor = value;
    update();
}

void TAOLButton::SetEnabled(bool value) {
    m_enabled = value;
    update();
}

void TAOLButton::SetLook(TLook value) {
    m_look = value;
    update();
}

void TAOLButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_color);
    if (m_look != lkFlat) {
        // The raised and sunken looks use the same two colours with the edges swapped, which makes
        // the light seem to come from the top left.
        const QColor light = m_look == lkRaised ? m_raiseColor : ClareiaCor(m_color, -50);
        const QColor dark = m_look == lkRaised ? ClareiaCor(m_color, -50) : m_raiseColor;
        p.setPen(light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    p.setFont(font());
    p.setPen(m_enabled ? palette().color(QPalette::Active, QPalette::ButtonText) : ClareiaCor(m_color, 50));
    const QRect text = m_look == lkSunken ? r.translated(1, 1) : r;
    p.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, m_caption);
}

void TAOLButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    m_down = true;
    SetLook(lkSunken);
}

void TAOLButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_down) return QWidget::mouseReleaseEvent(event);
    m_down = false;
    const bool inside = rect().contains(event->position().toPoint());
    // The look is settled before OnClick goes out, so a slot sees the button already released.
    SetLook(inside ? lkRaised : lkFlat);
    if (inside && m_enabled) emit OnClick();
}

void TAOLButton::enterEvent(QEnterEvent* event) {
    if (m_look == lkFlat) SetLook(lkRaised);
    QWidget::enterEvent(event);
}

void TAOLButton::leaveEvent(QEvent* event) {
    SetLook(lkFlat);
    emit OnMouseLeave();
    QWidget::leaveEvent(event);
}

} // namespace core
